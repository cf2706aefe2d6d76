#pragma once
// The margin trade grid ("marginTradeSudokuListPage", "交易"): the functions of the margin
// main function as a grid of icons; a tapped cell opens its page through the root
// controller's menu ids. The navigation bar carries the account's sub-title on the left
// and a log-out button on the right, which asks before logging the current account out.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "trade/home/AxSudokuWidget.h"

namespace ax {

class AxTradeSubTitleWidgets;

class AxMarginTradeSudokuListPage : public AxViewPage, public AxSudokuWidgetDelegate, public axp::AlertViewDelegate {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxMarginTradeSudokuListPage(const axp::Rect& frame);
    ~AxMarginTradeSudokuListPage() override;

    axp::NavigationItem* navigationItem() override;
    void OnSudokuClick(const QString& requirementId) override;
    void logoutTrade();
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

    AxSudokuWidget* widget() const { return widget_; }
    axp::Button* logoutButton() const { return logoutButton_; }

private:
    AxSudokuWidget* widget_ = nullptr;
    AxTradeSubTitleWidgets* subTitle_ = nullptr;
    axp::Button* logoutButton_ = nullptr;
    bool navigationBuilt_ = false;
    axp::Timer logoutTimer_;
};

} // namespace ax
