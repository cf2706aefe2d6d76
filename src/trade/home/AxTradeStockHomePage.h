#pragma once
// The home of ordinary stock trading ("tradestocklistpage", title "普通交易"): paged tabs
// buy, sell (the order page "stockentrustpage"), cancel, holdings, query and, when
// configured, more (AxTradeTabHomePage). What is its own: the search in its navigation
// bar and the trade-list button on its right (the trade home of the current type, "更多
// 交易"); "trade_default_tab_page" numbered from buy; the edition "lumKT", whose home
// keeps only a fast buy or sell or a "type" 1 opening and focuses by that "type".
#include "trade/home/AxTradeTabHomePage.h"

namespace ax {

class AxTradeStockHomePage : public AxTradeTabHomePage {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeStockHomePage(const axp::Rect& frame);

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeStockHomePage>(sel) || AxViewPage::respondsTo(sel); }

    static bool checkHasItem();

protected:
    QVariantMap orderTabParams(const QString& direction) const override;
    axp::Button* makeNavigationButton() override;

private:
    int type_ = 0;
    bool isAdjustBuyBtn_ = false;
};

} // namespace ax
