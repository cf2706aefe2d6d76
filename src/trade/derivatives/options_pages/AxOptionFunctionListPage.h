#pragma once
// The option trade home ("optionhome", "股票期权交易"): the option menu "1-21-24" of the
// function configuration as a tabbed list, one tab per group that resolves to rows
// (typically trade and queries); the rows open the order, exercise and covered pages,
// the cancel list and the generic queries of the option counter. "更多交易" opens the
// account page (switch account, log out, other trades).
//
// Two tabs show a page in place of rows: the edition "rosk" turns a plain item
// "option_hold" into the option holdings (the query page of 9123, "OptionHold"), and the
// option business's other functions (password change, transfers ...) stand in the option
// home grid under the last tab, "更多功能". Such a page is made when its tab is chosen
// or the home shown again, and goes when another tab is chosen.
#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxViewPage.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QPointer>

namespace ax {

class AxOptionFunctionListPage : public AxViewPage, public AxSimpleSegmentDelegate {
    Q_OBJECT
public:
    // One tab: its rows, or the component it shows in their place.
    struct Tab {
        QString title;
        QList<AxFuncObject::Ptr> rows;
        QString component;
        QVariantMap params;
        double height = 0; // of the page shown (0: the list's)
    };

    static QObject* createPage(const QVariant& params);
    explicit AxOptionFunctionListPage(const axp::Rect& frame);
    ~AxOptionFunctionListPage() override;

    axp::NavigationItem* navigationItem() override;
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    void componentWillDisplay() override;
    void componentWillDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOptionFunctionListPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    void moreTrade();

    AxFuncitonListView* listView() const { return listView_; }
    AxSimpleSegmentView* segment() const { return segment_; }
    const QStringList& tabTitles() const { return titles_; }
    const QList<Tab>& tabs() const { return tabs_; }
    int currentIndex() const { return currentIndex_; }
    // The page the current tab shows in place of rows (null for a tab of rows).
    AxViewPage* embeddedPage() const { return embedded_.data(); }

private:
    void showTab(int index);
    void removeEmbedded();

    AxSimpleSegmentView* segment_;
    AxFuncitonListView* listView_;
    QList<Tab> tabs_;
    QStringList titles_;
    int currentIndex_ = 0;
    QPointer<AxViewPage> embedded_;
    bool navigationBuilt_ = false;
};

} // namespace ax
