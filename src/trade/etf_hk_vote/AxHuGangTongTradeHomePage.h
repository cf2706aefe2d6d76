#pragma once
// The connect trade home ("huGangTongTradeHomePage"): six paged tabs, "买入" and "卖出"
// (the connect order page), "撤单" (today's cancellable connect orders, 7768 with
// query_kind "1", whose row cancels with 7765), "持仓" (the connect holdings), "查询" and
// "其他" (the connect menu's query and trade groups). Each tab's page is made through the
// factory when first shown and kept while the home lives. The trade home's connect
// entries open it on a tab ("selectedIndex"); "trade_default_tab_page" 1 opens it on
// "持仓". A holdings row's buy or sell (AxTradeNotificationForSwitchToStockEntrust)
// switches it to the buy or sell tab with that stock.
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/container/AxScrollInfoView.h"

#include <QMetaObject>
#include <QStringList>
#include <QVariantMap>

namespace ax {

class AxHuGangTongTradeHomePage : public AxViewPage, public scrollInfoViewDelegate {
public:
    static QObject* createPage(const QVariant& params);
    explicit AxHuGangTongTradeHomePage(const axp::Rect& frame);
    ~AxHuGangTongTradeHomePage() override;

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxHuGangTongTradeHomePage>(sel) || AxViewPage::respondsTo(sel);
    }

    std::optional<QStringList> getScrollTitleArrays() override { return titles(); }
    QObject* getScrollContentViewIndex(int index) override;
    std::optional<bool> isPageCache(int) override { return true; }

    static const QStringList& titles();
    void selectTab(int index);
    int currentIndex() const { return int(scrollView_->currentPageNum()); }
    QObject* currentTabPage() const { return scrollView_->currentPage(); }
    QObject* tabPage(int index) const;
    AxScrollInfoView* scrollView() const { return scrollView_; }
    void switchToStockEntrustNotification(const QVariantMap& info);

private:
    AxScrollInfoView* scrollView_ = nullptr;
    QString tapHold_;
    QString stockCode_;
    QVariantMap params_;
    QString selectedIndexStr_;
    int initialIndex_ = 0;
    QMetaObject::Connection notification_;
};

} // namespace ax
