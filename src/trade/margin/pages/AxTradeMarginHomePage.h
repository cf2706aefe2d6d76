#pragma once
// The trade home of the margin account ("marginhome", title "融资融券"): six tabs
// (AxTradeTabHomePage), buy and sell (the collateral order form "marginentrust"), cancel
// (the credit counter's cancellable orders, 112/401 with action_in "1", cancelled by 304),
// holdings ("tradeholdingpage" for trade type 2, made anew each time it is shown), and the
// margin function lists of query and more. What is its own: "trade_default_tab_page"
// numbered from holdings (0 is holdings here, not buy); its order page, the margin order
// form, takes the security of a switch; the grid button on the right of its navigation bar
// opens the margin trade grid ("marginTradeSudokuListPage"); it keeps its opening
// parameters until a tab other than buy or sell is made.
#include "trade/home/AxTradeTabHomePage.h"

namespace ax {

class AxTradeMarginHomePage : public AxTradeTabHomePage {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeMarginHomePage(const axp::Rect& frame);

    void openTradeGrid();
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeMarginHomePage>(sel) || AxViewPage::respondsTo(sel); }

protected:
    axp::Button* makeNavigationButton() override;
    void resetOrderPage(QObject* page) override;
    void showSecurityOnOrderPage(QObject* page, const QString& code, const QString& exchangeType,
                                 const QVariant& direction) override;
};

} // namespace ax
