#pragma once
// The share-transfer market's quotes ("shareTransferPage"): the markets of the setting
// "share_transfer_market" ("name-hex code type", comma separated) in the market pages'
// sortable grid, ranked by "涨跌" (sort 10050), 20 rows a page, asked again every refresh
// period while shown. The market page's "股转系统" opens it with the item's market type
// and title; without them the first market of the setting is shown. With more than one
// market a strip above the grid switches between them. Without any valid market the page
// shows no grid.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "quote/market/AxHorverQuoteView.h"

#include <QList>
#include <QPointer>

namespace axp {
class Button;
}

namespace ax {

struct AxMarketNameAndType {
    QString name;
    std::int32_t type = 0;
    // The markets of a setting text; entries without a name and a type are skipped.
    static QList<AxMarketNameAndType> parse(const QString& setting);
};

class AxShareTransferMarketPage : public AxViewPage, public AxHorverQuoteViewDelegate, public HorverScrollDelegate {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2401;
    static constexpr int kSortId = 10050;
    static QObject* createShareTransferPage(const QVariant& params);
    AxShareTransferMarketPage(const axp::Rect& frame, const QVariantMap& params);
    ~AxShareTransferMarketPage() override;

    const QList<AxMarketNameAndType>& markets() const { return markets_; }
    int marketIndex() const { return index_; }
    std::int32_t marketType() const { return marketType_; }
    AxHorverQuoteView* quoteView() const { return table_; }
    void selectMarket(int index);

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    void selectRowIndex(int row) override;
    void scrollToPrePage() override;
    void scrollToNextPage() override;

private:
    QList<AxMarketNameAndType> markets_;
    int index_ = 0;
    std::int32_t marketType_ = 0;
    int begin_ = 0;
    AxHorverQuoteView* table_ = nullptr;
    QList<QPointer<axp::Button>> strip_;
    axp::Timer refreshTimer_;
};

} // namespace ax
