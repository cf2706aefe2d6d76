#pragma once
// The functions of one configured child of the stock function "1-21-4" as a list
// ("tradefunctionwithsearch": the query list; "tradefunctionwithtrade": the other
// functions), or every child as a segment of its own. Taps are the list view's own:
// it opens the function's page.
#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxViewPage.h"
#include "config/AxFunctionItem.h"
#include "widgets/container/AxScrollInfoView.h"
#include "widgets/segment/AxSegmentViews.h"

#include <functional>

namespace ax {

class AxTradeFunctionListPage : public AxViewPage, public AxSimpleSegmentDelegate, public AxScrollInfoPage {
public:
    // The child named "general_stock_other", without buy, sell and cancel.
    static QObject* createTradeListPage(const QVariant& param);
    // The child named "general_stock_query".
    static QObject* createSearchListPage(const QVariant& param);
    // The second child, all its items.
    static QObject* createPage(const QVariant& param);
    // Every child as a segment.
    static QObject* createTestPage(const QVariant& param);

    AxTradeFunctionListPage(const axp::Rect& frame, const AxFunctionItem::Ptr& child, bool tradeForm);
    explicit AxTradeFunctionListPage(const axp::Rect& frame);
    // The same over `items`; the list starts `listTop` below the page's head (under the bar
    // when it shows). Items resolve through `resolve` (the menu lookup when none is given).
    AxTradeFunctionListPage(const axp::Rect& frame, const QList<AxFunctionItem::Ptr>& items, qreal listTop,
                            const std::function<AxFuncObject::Ptr(const AxFunctionItem&)>& resolve = {});

    void setFrame(const axp::Rect& frame) override;
    void componentWillDisplay() override;
    void componentDidDisplay() override { pageWillShow(); }
    void componentDidDisappear() override { pageWillDisappear(); }
    void pageWillShow() override;
    void pageWillDisappear() override {}
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeFunctionListPage>(sel) || AxViewPage::respondsTo(sel); }

    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;

    AxFuncitonListView* listView() const { return listView_; }
    const QList<QList<AxFuncObject::Ptr>>& listContent() const { return listContent_; }
    AxSimpleSegmentView* segment() const { return segment_; }

private:
    void setPageTitle();
    static QObject* childPage(const QString& childName, bool tradeForm);

    AxSimpleSegmentView* segment_ = nullptr;
    AxFuncitonListView* listView_ = nullptr;
    qreal listTop_ = 30;
    QList<QList<AxFuncObject::Ptr>> listContent_;
};

} // namespace ax
