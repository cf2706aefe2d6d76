#pragma once
// The drop-down menu list under the navigation bar: plain titles (style 0) or
// titles with icons (style 1) in a white list on a half-transparent black
// backdrop. Touching the backdrop outside the list closes it; choosing a row
// reports it and closes the menu. Made once per owner and shown repeatedly.
//
// Ownership: the backdrop (with the list) belongs to the host view while shown
// and to the widget otherwise; the widget deletes it when it goes. The delegate
// is never owned.
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"

#include <QObject>
#include <QPointer>

namespace ax {

class AxPopViewWidget;

class AxPopViewWidgetDelegate : public virtual axp::Observed {
public:
    virtual void popViewWidgetDidSelectRow(AxPopViewWidget* widget, qint64 row) {}
};

class AxPopViewWidget : public QObject, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    enum Style { PlainTitles = 0, TitlesWithIcons = 1 };
    AxPopViewWidget() : AxPopViewWidget(PlainTitles) {}
    explicit AxPopViewWidget(int style);
    ~AxPopViewWidget() override;

    int widgtStyle() const { return widgtStyle_; }
    axp::Control* rootView() const { return rootView_; }
    axp::TableView* contentTableView() const { return contentTableView_; }
    const QStringList& titleArray() const { return titleArray_; }
    // Both show the menu again (animated) when it is on screen.
    void setTitleArray(const QStringList& titles);
    // Ignored unless the style is 1.
    void setIconArray(const QStringList& icons);
    const QStringList& iconArray() const { return iconArray_; }
    AxPopViewWidgetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxPopViewWidgetDelegate* d) { delegate_ = d; }
    qint64 newestClickedRow() const { return newestClickedRow_; }

    void showPopViewInView(axp::View* host, bool animated);
    void dismissPopViewAnimated(bool animated);
    bool checkSuperviewIsView(axp::View* view) const;

    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kTopOffset = 64; // below the status strip and the navigation bar
    static constexpr double kAnimation = 0.1;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(titleArray_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) override;

private:
    void showAgainIfShown();
    int widgtStyle_;
    QPointer<axp::Control> rootView_;
    QPointer<axp::TableView> contentTableView_;
    QStringList titleArray_, iconArray_;
    axp::WeakRef<AxPopViewWidgetDelegate> delegate_;
    qint64 newestClickedRow_ = -1;
};

} // namespace ax
