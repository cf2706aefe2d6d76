#pragma once
// The paged trade home of an account kind (the stock home, the margin home): tabs of buy,
// sell, cancel, holdings, query and more, each a page made by component name through the
// factory, so that a page built later serves its tab with no change here. The parameters
// it was opened with choose the tab it shows first and reach the order page of buy or
// sell; the holdings page switches it to buy or sell with a security through
// AxTradeNotificationForSwitchToStockEntrust; the button on the right of its navigation
// bar is its kind's. A home says only what its kind makes differ: its tabs (title,
// component, cached, parameters), how "trade_default_tab_page" numbers them, its trade
// type, its navigation button, and how its order page takes a security.
#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/container/AxScrollInfoView.h"

#include <QColor>
#include <QMetaObject>
#include <QStringList>
#include <QVariantMap>

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxTradeTabHomePage : public AxViewPage, public scrollInfoViewDelegate {
public:
    // One tab: its title, the component its page is made of, whether the scroll view keeps
    // the page made once, and the parameters the page is made with (buy and sell take the
    // direction, or the parameters the home was opened with for that direction).
    struct Tab {
        QString title;
        QString component;
        bool cached = true;
        QVariantMap params;
    };
    static const QString kBuy;
    static const QString kSell;
    static const QString kDirection; // "EntrustDirection": "0" buy, "1" sell
    static const QString kItemName;  // the tab to open by its title

    ~AxTradeTabHomePage() override;

    axp::NavigationItem* navigationItem() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;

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

protected:
    // tradeType: the session's trade type whose switch notifications this home takes.
    AxTradeTabHomePage(const axp::Rect& frame, int tradeType, const QColor& scrollBackground);

    // The tabs, and the titles "trade_default_tab_page" numbers from 0 (a value naming a
    // tab the home does not show opens the first). Called once by the home's constructor.
    void setTabs(const QList<Tab>& tabs, const QStringList& defaultTabByValue);
    void focus(std::int64_t index);
    // The tab the opening parameters name (a direction, or a tab title), else the current one.
    void focusByParams();
    // The current tab, when no tab's page is in view yet.
    void focusCurrentWhenNone();
    // The cancel tab's list: the cancellable orders (401 with action_in "1"), cancelled by 304.
    static QVariantMap cancelTabParams();

    // The buy or sell page's parameters when the home was not opened for that direction.
    virtual QVariantMap orderTabParams(const QString& direction) const { return {{kDirection, direction}}; }
    // The right button of the navigation bar, made once.
    virtual axp::Button* makeNavigationButton() = 0;
    // The order page of buy or sell: cleared before a switch, then given the security. The
    // stock home's order page is an AxStockEntrustTab, or takes the security through
    // updateWithParams.
    virtual void resetOrderPage(QObject* page);
    virtual void showSecurityOnOrderPage(QObject* page, const QString& code, const QString& exchangeType,
                                         const QVariant& direction);
    // The stock home forgets its opening parameters once shown; the margin home keeps them
    // until a tab other than buy or sell is made.
    bool forgetsParamsOnDisplay_ = true;

    QVariantMap paramsDic_;
    std::int64_t currentIndex_ = 0;

private:
    AxScrollInfoView* scrollView_ = nullptr;
    int tradeType_ = 0;
    QList<Tab> tabs_;
    QStringList titleArray_;
    QMetaObject::Connection notification_;
    bool navigationBuilt_ = false;
    // The tab pages: buy and sell share their component id in the root's children, so
    // the home keeps its own reference to each tab's page while it shows it.
    QList<AxComponentRef> tabPages_;
};

} // namespace ax
