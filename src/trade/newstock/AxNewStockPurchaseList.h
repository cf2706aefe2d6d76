#pragma once
// The new-stock function list: the configured items of trade menu "1-21-52", a segment per
// tab (tabs that resolve to nothing are disabled), the loose items in one list after the
// tabs; every row opens its page through the list view.
#include "trade/home/AxTradeFunctionListPage.h"

namespace ax {

class AxNewStockPurchaseList : public AxTradeFunctionListPage {
public:
    static QObject* createPage(const QVariant& params);
    explicit AxNewStockPurchaseList(const axp::Rect& frame);
    // The configuration's main function of the current trade type: "margin" (2), "general"
    // (0), otherwise none.
    static QString mainNameForTradeType(int tradeType);
};

} // namespace ax
