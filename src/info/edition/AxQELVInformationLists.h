#pragma once
// The club edition's three lists of information titles over one paging table
// (AxInformationNewoneTable, pages of 20; a page that is not a multiple of 20 ends the
// list): the home page's two-level list (AxInformationNewTableView), the full list of
// one sub-column ("informationscrolllistpage") and "实时资讯"
// ("qelvrealtimeinformationpage"). All ask 730011 one service number after another and
// open a tapped item in "informationscrolldetailpage"; the home list and the sub-column
// list check the club's lock first (a row's lock is that of the column it came from)
// and lead to a login otherwise, resuming the tap after it.
#include "MainFrame/framework/AxViewPage.h"
#include "info/edition/AxInformationTitleContentCell.h"
#include "network/AxNetworkListener.h"
#include "widgets/table/AxTableViewModify.h"

#include <QList>
#include <QPointer>

namespace ax {

class AxInformationNewoneTableDelegate : public virtual axp::Observed {
public:
    virtual QList<AxInformationTitleContentCellData> getInitData() = 0;
    virtual QList<AxInformationTitleContentCellData> getMoreData() = 0;
    virtual void getScrollPrePage() {}
    virtual void getScrollNextPage() {}
    virtual void didSelectRowWithInfo(int row) { (void)row; }
};

class AxInformationNewoneTable : public AxTableViewModify, public AxTableViewOneDelegate1 {
    Q_OBJECT
public:
    static constexpr int kPage = 20;
    explicit AxInformationNewoneTable(const axp::Rect& frame, axp::View* superview = nullptr);
    void getInitData();
    void getMoreData();
    bool pageEnd() const { return pageEnd_; }
    const QList<AxInformationTitleContentCellData>& tableItemArray() const { return items_; }
    void setInfoDelegate(AxInformationNewoneTableDelegate* d) { infoDelegate_ = d; }

    // AxTableViewOneDelegate1
    bool respondsTo(Sel sel) const override;
    std::optional<std::uint64_t> currentPageNumber() override { return 1; }
    std::optional<bool> willScrollToPrePage() override { return multiPages(); }
    bool scrollToPrePage() override { return multiPages(); }
    std::optional<bool> willScrollToNextPage() override { return multiPages() && !pageEnd_; }
    bool scrollToNextPage() override { return multiPages() && !pageEnd_; }
    std::optional<std::int64_t> rowCount() override { return items_.size(); }
    std::optional<double> rowHeight() override { return 44; }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    void getScrollNextPage() override;
    void getScrollPrePage() override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

private:
    void takeRows(const QList<AxInformationTitleContentCellData>& rows);
    QList<AxInformationTitleContentCellData> items_;
    axp::WeakRef<AxInformationNewoneTableDelegate> infoDelegate_;
    bool pageEnd_ = false;
};

// The home page's list: one 730011 of 10 per pair (main column, sub-column).
class AxInformationNewTableView : public axp::View, public AxNetworkListener, public AxInformationNewoneTableDelegate {
    Q_OBJECT
public:
    explicit AxInformationNewTableView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxInformationNewTableView() override;
    void setTableMainIndexArray(const QStringList& a) { main_ = a; }
    void setTableSubIndexArray(const QStringList& a) { sub_ = a; }
    void setIsShowBottomView(bool on);
    void setBottomViewHeight(qreal h) { bottomViewHeight_ = h; }
    void viewDidDisplay();
    bool onNetResponse(AxNetEvent& event) override;
    QList<AxInformationTitleContentCellData> getInitData() override { return items_; }
    QList<AxInformationTitleContentCellData> getMoreData() override { return items_; }
    void didSelectRowWithInfo(int row) override;
    void validIsClickItem();
    AxInformationNewoneTable* tableView() const { return table_; }

private:
    void sendInformationTitle();
    void calcBottomViewHeight();
    AxInformationNewoneTable* table_;
    QList<AxInformationTitleContentCellData> items_;
    QStringList main_, sub_;
    int requestPageNum_ = 0;
    int currentRow_ = -1;
    int eventId_ = -1;
    bool isShowBottomView_ = false;
    qreal bottomViewHeight_ = 0;
    QPointer<axp::View> bottomView_;
};

class AxInformationScrollListPage : public AxViewPage, public AxInformationNewoneTableDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    AxInformationScrollListPage(const QString& serviceNo, const QString& serviceIndex);
    ~AxInformationScrollListPage() override;
    bool respondsTo(AxSel sel) const override;
    bool onNetResponse(AxNetEvent& event) override;
    QList<AxInformationTitleContentCellData> getInitData() override { return items_; }
    QList<AxInformationTitleContentCellData> getMoreData() override { return items_; }
    void getScrollPrePage() override;
    void getScrollNextPage() override;
    void didSelectRowWithInfo(int row) override;
    void validIsClickItem();
    AxInformationNewoneTable* table() const { return table_; }

private:
    void sendIndexQueryRequest();
    QString serviceNo_, serviceIndex_;
    AxInformationNewoneTable* table_;
    QList<AxInformationTitleContentCellData> items_;
    int beginPosition_ = 1;
    int eventId_ = -1;
};

class AxQELVRealtimeInformationPage : public AxViewPage, public AxInformationNewoneTableDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxQELVRealtimeInformationPage(const QStringList& tableServiceNo);
    bool respondsTo(AxSel sel) const override;
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    QList<AxInformationTitleContentCellData> getInitData() override { return items_; }
    QList<AxInformationTitleContentCellData> getMoreData() override { return items_; }
    void didSelectRowWithInfo(int row) override;
    AxInformationNewoneTable* table() const { return table_; }

private:
    void sendInformationTitle();
    QStringList tableServiceNo_;
    AxInformationNewoneTable* table_;
    QList<AxInformationTitleContentCellData> items_;
    int currentIndex_ = 0;
    int eventId_ = -1;
};

} // namespace ax
