#pragma once
// The home of ordinary stock trading ("tradestocklistpage"): paged tabs buy, sell,
// cancel, holdings, query and, when configured, more. Each tab holds a page made by
// component name through the factory, so a page built later serves its tab with no
// change here. The holdings page switches it to buy or sell with a security through
// AxTradeNotificationForSwitchToStockEntrust.
#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/container/AxScrollInfoView.h"

#include <QMetaObject>
#include <QStringList>
#include <QVariantMap>

namespace ax {

class AxTradeStockHomePage : public AxViewPage, public scrollInfoViewDelegate {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxTradeStockHomePage(const axp::Rect& frame);
    ~AxTradeStockHomePage() override;

    // The trade bar's button that opens the root's trade list (the trade home of the
    // current type, "更多交易").
    axp::NavigationItem* navigationItem() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeStockHomePage>(sel) || AxViewPage::respondsTo(sel); }

    static bool checkHasItem();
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
    // The page of the tab in view (null while none is made).
    QObject* currentTabPage() const { return scrollView_->currentPage(); }

private:
    void focus(std::int64_t index);

    AxScrollInfoView* scrollView_ = nullptr;
    QStringList titleArray_;
    std::int64_t currentIndex_ = 0;
    QVariantMap paramsDic_;
    QStringList pageCacheArray_;
    int type_ = 0;
    bool isAdjustBuyBtn_ = false;
    QMetaObject::Connection notification_;
    bool navigationBuilt_ = false;
    // The tab pages: buy and sell share their component id in the root's children, so
    // the page keeps its own reference to each tab's page while it shows it.
    QList<AxComponentRef> tabPages_;
};

} // namespace ax
