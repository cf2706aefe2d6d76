#pragma once
// The table through which a news column is read: given a column node it shows the
// column's sub-columns (menu mode; a tapped one drills down in place) or its titles,
// asked from the information server a page at a time (function 20526) with one probe
// row more than a page: a full answer means a further page exists. A tapped title
// opens its detail page through the bus (message 2003). Also the title and menu cells
// and the full-screen column page "informationListPage".
//
// Only the answer to the latest request counts, and a change of column forgets what was
// asked for the previous one. A page turn moves the position once its page has come: a
// failed turn leaves the table where it was.
//
// Ownership: the table is a view of its owner page; it answers its own paging and
// content questions and drops its pending requests when hidden or destroyed.
#include "MainFrame/framework/AxViewPage.h"
#include "info/centre/AxInformationMenuItem.h"
#include "info/messages/AxInformationTitleCellEx.h"
#include "network/AxNetworkListener.h"
#include "widgets/table/AxTableViewOne.h"

#include <QHash>
#include <QPointer>

namespace ax {

// One title row.
struct AxInformationTitleCellData {
    QString title, date, serialNO, url, vcFilePath;
    // yyyymmdd -> yyyy/mm/dd; a shorter text is kept as it is.
    static QString changeDateFormat(const QString& sendDate);
};

// The title cell: the news list row (title, date, "info_new" for today), opening its
// detail component (pageName, else "informationDetailPage") with every value the row has.
class AxInformationTitleCell : public AxInformationTitleCellEx {
    Q_OBJECT
public:
    static QString identifier() { return QStringLiteral("AxInformationTitleCell"); }
    explicit AxInformationTitleCell(const QString& reuseIdentifier = identifier());
    void setTitleData(const AxInformationTitleCellData& d);
    const AxInformationTitleCellData& titleData() const { return titleData_; }
    void setPageName(const QString& name) { pageName_ = name; }
    QString pageName() const { return pageName_; }
    void displayDetailPage();
    // The detail parameters of a row: each present value under its key.
    static QVariantMap detailParams(const AxInformationTitleCellData& d);

private:
    AxInformationTitleCellData titleData_;
    QString pageName_;
};

// A sub-column row.
class AxInformationMenuCell : public axp::TableViewCell {
    Q_OBJECT
public:
    static QString identifier() { return QStringLiteral("AxInformationMenuCell"); }
    AxInformationMenuCell();
    void setItem(const AxInformationMenuItemPtr& item);
    AxInformationMenuItemPtr item() const { return item_; }
    axp::Label* titleLabel() const { return title_; }
    // Opens the node as a page of its own ("informationListPage").
    void displayDetailPage();

private:
    AxInformationMenuItemPtr item_;
    axp::Label* title_;
};

// What the paged title tables share: the table is its own paging delegate, answers
// only its own requests and drops them when it goes.
class AxInfoPagedTable : public AxTableViewOne, public AxTableViewOneDelegate, public AxNetworkListener {
    Q_OBJECT
public:
    bool respondsTo(Sel s) const override { return s == Sel::scrollToPrePage || s == Sel::scrollToNextPage; }
    std::optional<double> rowHeight() override { return 44; }

protected:
    AxInfoPagedTable(const axp::Rect& frame, axp::View* superview, const QColor& background);
    ~AxInfoPagedTable() override;
    // A title cell showing `row`, opening `pageName` (empty: the information detail).
    AxInformationTitleCell* titleCell(const AxInformationTitleCellData& row, const QString& pageName);
    // The start position remembered for the current column index (0 when none).
    qint64 storedPosition() const { return positionInfoWithItem_.value(QString::number(itemIndex_)).toLongLong(); }
    // Hidden: the position is remembered and pending answers dropped, so no pull spins.
    void leave(qint64 beginPosition);
    // The rows of a title answer without the probe row (the `requestCount`-th row);
    // `fill` turns the answer's current row into a record. Returns the rows received.
    template <class Answer, class Fill>
    static int readTitles(Answer& answer, qint64 requestCount, QList<AxInformationTitleCellData>& rows, Fill fill)
    {
        rows.clear();
        int received = 0;
        answer.beforeFirst();
        while (answer.nextRow()) {
            if (++received == requestCount)
                continue; // the probe row: a further page exists
            AxInformationTitleCellData d;
            fill(d);
            rows.append(d);
        }
        return received;
    }

    int itemIndex_ = -1;
    QHash<QString, QString> positionInfoWithItem_;
};

class AxInformationTableView : public AxInfoPagedTable {
    Q_OBJECT
public:
    enum TableType { TitleMode = 0, MenuMode = 1 };
    explicit AxInformationTableView(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxInformationTableView() override;

    void setMenuItem(const AxInformationMenuItemPtr& item);
    void setMenuItem(const AxInformationMenuItemPtr& item, int index);
    void setCount(int pageSize, bool onlyOnePage);
    void setItemIndex(int index) { itemIndex_ = index; }
    int itemIndex() const { return itemIndex_; }
    // The detail component a title opens (empty: "informationDetailPage").
    void setTitlePageName(const QString& name) { titlePageName_ = name; }
    void setDarkStyle(bool dark) { dark_ = dark; }

    void viewDidDisplay();
    void viewDidDisappear();
    void getContent();
    void getInformationMenu();
    void displayMenuNameList();
    // The page at the current position, or at `position` (which becomes the current one
    // when its answer comes).
    void getInformationTitle();
    void getInformationTitle(int position);

    bool onNetResponse(AxNetEvent& event) override;

    // Paging.
    std::optional<bool> willScrollToPrePage() override;
    bool scrollToPrePage() override;
    std::optional<bool> willScrollToNextPage() override;
    bool scrollToNextPage() override;
    std::optional<std::int64_t> rowCount() override { return tableItems(); }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

    int tableType() const { return tableType_; }
    int beginPosition() const { return beginPosition_; }
    int endPosition() const { return endPosition_; }
    int requestCount() const { return requestCount_; }
    int receiveCount() const { return receiveCount_; }
    bool menuChanged() const { return menuChanged_; }
    AxInformationMenuItemPtr menuItem() const { return menuItem_; }
    const QList<AxInformationTitleCellData>& titles() const { return titles_; }
    const QList<AxInformationMenuItemPtr>& menuItems() const { return menuItemArray_; }
    int tableItems() const { return tableType_ == MenuMode ? int(menuItemArray_.size()) : int(titles_.size()); }

private:
    void receiveInformationMenu(AxNetEvent& event);
    void receiveInformationTitle(AxNetEvent& event);
    void enterMenuMode();
    void enterTitleMode();

    QList<AxInformationTitleCellData> titles_;
    QList<AxInformationMenuItemPtr> menuItemArray_;
    int beginPosition_ = 0;
    int requestedPosition_ = 0;
    int endPosition_ = 0;
    int requestCount_ = 21;
    int receiveCount_ = 0;
    bool onlyOnePage_ = false;
    int titleEventId_ = -1;
    int menuEventId_ = -1;
    AxInformationMenuItemPtr menuItem_;
    bool menuChanged_ = false;
    int tableType_ = TitleMode;
    QString titlePageName_;
    bool dark_ = false;
};

// One column full screen ("informationListPage", parameter "menuItem").
class AxInformationListPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createInformationListPage(const QVariant& param);
    AxInformationListPage();
    void setMenuItem(const AxInformationMenuItemPtr& item);
    void sendRequest() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    // The root frames view pages: the content follows the frame.
    void setFrame(const axp::Rect& frame) override;
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;
    AxInformationTableView* tableView() const { return tableView_; }

private:
    AxInformationMenuItemPtr menuItem_;
    QPointer<AxInformationTableView> tableView_;
};

} // namespace ax
