#pragma once
// The market entry's start page ("marketlistpage"): a strip of the peer's markets and
// rankings above the horizontal quote table. Each tab is a custom sort (market type,
// sort column, order) in pages of 20; pulling past the ends turns the page; a tapped
// row opens the stock page, a block row the block's member page. While shown, the page
// is asked again every refresh period (AxQuoteRows::refreshIntervalMs).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "quote/market/AxHorverQuoteView.h"

#include <QPointer>
#include <vector>

namespace axp {
class Button;
}

namespace ax {

class AxMarketListPage : public AxViewPage, public AxHorverQuoteViewDelegate, public HorverScrollDelegate {
    Q_OBJECT
public:
    // One tab: its title and the sort it asks for.
    struct Ranking {
        QString title;
        std::int16_t marketType = 0;
        std::int32_t colId = 0;
        std::uint8_t order = 1; // 1 largest first
        bool blocks = false;    // rows are blocks; a tap opens the member page
    };
    static const std::vector<Ranking>& rankings();
    static constexpr int kSenderId = 2301;
    static constexpr qreal kStripHeight = 37;

    static QObject* createMarketListPage(const QVariant& param);
    explicit AxMarketListPage(const axp::Rect& frame = axp::Rect());
    // A list of other rankings (one market's list: a single tab); only the market page's
    // own strip carries the share-transfer system's entry.
    AxMarketListPage(const axp::Rect& frame, std::vector<Ranking> ranks, bool shareTransferEntry = false);
    ~AxMarketListPage() override;

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    bool onNetResponse(AxNetEvent& event) override;

    void selectRanking(int index);
    int currentRanking() const { return current_; }
    int beginPosition() const { return begin_; }
    void sendRequest() override;

    // Table callbacks.
    void selectRowIndex(int row) override;
    void scrollToPrePage() override;
    void scrollToNextPage() override;

    AxHorverQuoteView* quoteView() const { return table_; }

private:
    void layoutStrip();

    std::vector<Ranking> ranks_;
    AxHorverQuoteView* table_ = nullptr;
    axp::View* strip_ = nullptr;
    QList<QPointer<axp::Button>> tabs_;
    QPointer<axp::Button> shareTransfer_;
    int current_ = 0;
    int begin_ = 0;
    // While shown, the page shown is asked again every refresh period.
    axp::Timer refreshTimer_;
};

} // namespace ax
