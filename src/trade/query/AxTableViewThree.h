#pragma once
// The result list of the catalogue query pages and of several business pages
// (AxTableViewThree): one result cell per row record, sections by date, a "更多" row at
// the end while a further page exists (AxMoreCellEx), follow-up pages appended in paging
// mode, and the generic detail page for a tapped row unless the page takes the tap.
//
// A follow-up continues from the position of the last row shown; a last row without a
// position offers no further page, and a failed follow-up ends the fetching so the user
// can ask again.
#include "platform/ui/TableView.h"
#include "trade/query/AxQueryResultShaping.h"

#include <QPointer>

namespace axp {
class ActivityIndicatorView;
}

namespace ax {

class AxTableViewThree;

class AxTableViewThreeDelegate : public virtual axp::Observed {
public:
    // false: the page handled the tap and no detail page opens.
    virtual bool tableViewThreeDidSelectRowAtIndexPath(AxTableViewThree* table, const axp::IndexPath& p)
    {
        (void)table, (void)p;
        return true;
    }
};

class AxMoreCellEx : public axp::TableViewCell {
    Q_OBJECT
public:
    AxMoreCellEx(qreal width, const QString& reuseIdentifier);
    axp::ActivityIndicatorView* getLoadView() const { return moreLoad_; }

private:
    axp::ActivityIndicatorView* moreLoad_ = nullptr;
};

class AxTableViewThree : public axp::TableView, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxTableViewThree(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxTableViewThree() override;

    // Shows a list answer (nothing: the list empties).
    void searchTableCallBack(const AxQueryListResult* result, int funId);
    // Asks for the next page (only while one exists and none is on its way).
    void getPagingData();
    // A follow-up page failed: the list stops fetching.
    void followUpFailed();
    void clearTableData();
    void reloadTable();

    bool multiPages = false;
    QString targetName;
    void setEventDelegate(AxTableViewThreeDelegate* d) { eventDelegate_ = d; }
    void setOwner(QObject* owner) { owner_ = owner; }

    const QList<QList<std::shared_ptr<AxTableCellContentDTO>>>& customCellArray() const { return sections_; }
    const QStringList& dateArray() const { return dateArray_; }
    const QList<QStringList>& fullTitle() const { return fullTitle_; }
    bool nextPage() const { return nextPage_; }
    bool isGetMore() const { return isGetMore_; }
    int reqCount() const { return reqCount_; }
    QString posStr() const { return posStr_; }
    int currentPage() const { return currentPage_; }
    int rowCount(int section) const;
    int returuWithSection(int section, int row) const;
    static QList<QList<std::shared_ptr<AxTableCellContentDTO>>>
    geTwoDimtArray(const QList<std::shared_ptr<AxTableCellContentDTO>>& rows);

    int numberOfSectionsInTableView(axp::TableView*) override { return static_cast<int>(sections_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override;
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

private:
    bool isMoreRow(const axp::IndexPath& p) const;

    QList<QList<std::shared_ptr<AxTableCellContentDTO>>> sections_;
    QStringList headTitles_;
    QStringList dateArray_;
    std::shared_ptr<AxTradeQueryDataModel> dataModel_;
    int functionId_ = 0;
    int subSysNo_ = 103;
    bool nextPage_ = false;
    int reqCount_ = 21;
    int currentPage_ = 0;
    QList<std::shared_ptr<AxTableCellContentDTO>> cellContent_;
    QList<QStringList> shorTitle_, fullTitle_;
    // Each accumulated row's position_str.
    QStringList positions_;
    bool isGetMore_ = false;
    QString posStr_;
    // The parameters of the query shown, repeated by a follow-up page.
    QMap<QString, QString> lastParams_;
    QPointer<AxMoreCellEx> moreCell_;
    axp::WeakRef<AxTableViewThreeDelegate> eventDelegate_;
    QObject* owner_ = nullptr;
};

} // namespace ax
