#pragma once
// The futures quote list of one exchange ("futurelistpage", parameter "marketName":
// "上海期货", "大连期货", "郑州期货" or "股指期货"): the exchange's contracts in the
// horizontal quote table, ranked by change in pages of 20, the market's name as title.
// Pulling past the ends turns the page; a tapped row opens the contract's stock page.
// While shown, the page is asked again every refresh period.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "quote/market/AxHorverQuoteView.h"

namespace ax {

class AxFutureListPage : public AxViewPage, public AxHorverQuoteViewDelegate, public HorverScrollDelegate {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2303;
    // The bourse of a market name; the whole futures market for a name it does not know.
    static std::int16_t bourseOfMarket(const QString& marketName);

    static QObject* createFutureListPage(const QVariant& param);
    AxFutureListPage(const axp::Rect& frame, const QString& marketName);
    ~AxFutureListPage() override;

    std::int16_t marketType() const { return marketType_; }
    int beginPosition() const { return begin_; }
    AxHorverQuoteView* quoteView() const { return table_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    void setFrame(const axp::Rect& frame) override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    void selectRowIndex(int row) override;
    void scrollToPrePage() override;
    void scrollToNextPage() override;

private:
    AxHorverQuoteView* table_ = nullptr;
    std::int16_t marketType_ = 0;
    int begin_ = 0;
    // While shown, the page shown is asked again every refresh period.
    axp::Timer refreshTimer_;
};

} // namespace ax
