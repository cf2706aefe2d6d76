#pragma once
// The share-transfer market's quotes ("shareTransferPage") in the market pages' ranked
// quote table, 20 rows a page, asked again every refresh period while shown, each
// refresh reported in the status bar (" 行情更新成功 HH:mm:ss"). Two kinds of list:
//  - a market of the setting "share_transfer_market" ("name-hex code type", comma
//    separated), ranked by "涨幅" (sort 10057), the column its head marks "涨幅↓": the
//    parameter "marketType" or the first market; without any valid market the page
//    shows no table;
//  - a layer of the layered market (parameter "pageType" "layerPage" with the layer's
//    "marker", "markets" — hex code types, comma separated — and "codeNum"), ranked by
//    "涨幅" (sort 10057) over its "codeNum" securities.
// A strip above the table switches between the markets and then the layers the
// start-up data names.
#include "quote/market/AxRankedQuotePage.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariantMap>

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

class AxShareTransferMarketPage : public AxRankedQuotePage {
    Q_OBJECT
public:
    static constexpr int kSenderId = 2401;
    // Markets and layers alike by "涨幅", largest first, as the head's "涨幅↓" says.
    static constexpr int kSortId = 10057;
    static constexpr int kLayerSortId = 10057;
    static constexpr int kMarketPageType = 14, kLayerPageType = 15;
    static constexpr char kRefreshHint[] = " 行情更新成功 %1";
    static QObject* createShareTransferPage(const QVariant& params);
    AxShareTransferMarketPage(const axp::Rect& frame, const QVariantMap& params);

    const QList<AxMarketNameAndType>& markets() const { return markets_; }
    int marketIndex() const { return index_; }
    std::int32_t marketType() const { return marketType_; }
    int pageType() const { return pageType_; }
    int sortId() const { return pageType_ == kLayerPageType ? kLayerSortId : kSortId; }
    // The layer shown (its parameters), empty on a market list.
    const QVariantMap& layerParams() const { return layer_; }
    // Rows of the layer shown ("codeNum"), 0 on a market list.
    int layerRowCount() const { return layerRows_; }
    // The parameters of the layers the start-up data names, in order.
    static QList<QVariantMap> layerEntries();
    void selectMarket(int index);
    void selectLayer(const QVariantMap& layer);

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void selectRowIndex(int row) override;

protected:
    void askPage(int begin) override;
    std::optional<QList<AxHorverQuoteRow>> rowsOfAnswer(AxNetEvent& event) override;
    void rowsShown() override;
    bool hasNextPage() const override;

private:
    void buildStrip();
    void markStrip();

    QList<AxMarketNameAndType> markets_;
    QList<QVariantMap> layers_;
    int index_ = 0;
    std::int32_t marketType_ = 0;
    int pageType_ = kMarketPageType;
    QVariantMap layer_;
    int layerRows_ = 0;
    bool shown_ = false;
    QList<QPointer<axp::Button>> strip_;
};

} // namespace ax
