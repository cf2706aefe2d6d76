#pragma once
// The trade home of the margin account ("marginhome", title "融资融券"): six tabs, buy
// and sell (the collateral order form "marginentrust"), cancel (the credit counter's
// cancellable orders, 112/401 with action_in "1", cancelled by 304), holdings
// ("tradeholdingpage" for trade type 2, made anew each time it is shown), and the margin
// function lists of query and more. The holdings page switches it to buy or sell with a
// security through AxTradeNotificationForSwitchToStockEntrust. The grid button on the
// right of its navigation bar opens the margin trade grid ("marginTradeSudokuListPage").
#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/container/AxScrollInfoView.h"

#include <QMetaObject>
#include <QStringList>
#include <QVariantMap>

namespace ax {

class AxTradeMarginHomePage : public AxViewPage, public scrollInfoViewDelegate {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeMarginHomePage(const axp::Rect& frame);
    ~AxTradeMarginHomePage() override;

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    axp::NavigationItem* navigationItem() override;
    void openTradeGrid();
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeMarginHomePage>(sel) || AxViewPage::respondsTo(sel); }

    int readIndexWithTitle(const QString& title) const { return int(titleArray_.indexOf(title)); }
    void switchToStockEntrustNotification(const QVariantMap& userInfo);

    std::optional<QStringList> getScrollTitleArrays() override { return titleArray_; }
    QObject* getScrollContentViewIndex(int index) override;
    std::optional<bool> isPageCache(int index) override;

    void setParamsDic(const QVariantMap& p) { paramsDic_ = p; }
    const QVariantMap& paramsDic() const { return paramsDic_; }
    const QStringList& titleArray() const { return titleArray_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    AxScrollInfoView* scrollView() const { return scrollView_; }
    QObject* currentTabPage() const { return scrollView_->currentPage(); }

private:
    void focus(std::int64_t index);

    AxScrollInfoView* scrollView_ = nullptr;
    QStringList titleArray_;
    QStringList pageCacheArray_;
    std::int64_t currentIndex_ = 0;
    QVariantMap paramsDic_;
    QMetaObject::Connection notification_;
    bool navigationBuilt_ = false;
    // Buy and sell share their component id in the root's children: the home keeps its
    // own reference to each tab's page.
    QList<AxComponentRef> tabPages_;
};

} // namespace ax
