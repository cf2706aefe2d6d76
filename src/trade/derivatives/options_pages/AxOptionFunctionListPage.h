#pragma once
// The option trade home ("optionhome", "股票期权交易"): the option menu "1-21-24" of the
// function configuration as a tabbed list, one tab per group that resolves to rows
// (typically trade and queries); the rows open the order, exercise and covered pages,
// the cancel list and the generic queries of the option counter. "更多交易" opens the
// account page (switch account, log out, other trades).
#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/segment/AxSegmentViews.h"

namespace ax {

class AxOptionFunctionListPage : public AxViewPage, public AxSimpleSegmentDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxOptionFunctionListPage(const axp::Rect& frame);

    axp::NavigationItem* navigationItem() override;
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    void componentWillDisplay() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOptionFunctionListPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    void moreTrade();

    AxFuncitonListView* listView() const { return listView_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    const QStringList& tabTitles() const { return titles_; }
    const QList<QList<AxFuncObject::Ptr>>& listContent() const { return listContent_; }

private:
    AxSimpleSegmentView* segment_;
    AxFuncitonListView* listView_;
    QList<QList<AxFuncObject::Ptr>> listContent_;
    QStringList titles_;
    bool navigationBuilt_ = false;
};

} // namespace ax
