#pragma once
// The information centre ("informationPage"): the strip of news columns the
// information server sends for the site "HA" (function 20018) and, below it, the column
// table. With "show_type_info" 1 the centre is a web page instead. Also the edition
// centre with its switch to the product mall and that edition's paged table of product
// information (function 730010 of the product server).
//
// Ownership: the page owns its strip and table (views); it asks for the columns once,
// when it is made, and drops pending answers when it goes away.
#include "MainFrame/framework/AxViewPage.h"
#include "info/centre/AxInformationMenuItem.h"
#include "info/centre/AxInformationSecondMenu.h"
#include "info/centre/AxInformationTableView.h"

#include <QPointer>

namespace ax {

class AxInformationPage : public AxViewPage, public AxInformationSecondMenuDelegate {
    Q_OBJECT
public:
    static QObject* createInformationPage(const QVariant& param);
    // The page of the web variant, or null when the native centre is configured.
    static QObject* createWebInformationPage(const QVariant& param);
    AxInformationPage();
    ~AxInformationPage() override;

    void getSecondMenuItems();
    bool onNetResponse(AxNetEvent& event) override;
    void onSecondMenuItemPressed(int index) override;
    void sendRequest() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    // The root frames view pages: the content follows the frame.
    void setFrame(const axp::Rect& frame) override;
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }
    int navigationStatus() const override { return 3; }
    void navSearch();

    AxInformationSecondMenu* secondMenu() const { return secondMenu_; }
    AxInformationTableView* tableView() const { return tableView_; }
    const QList<AxInformationMenuItemPtr>& columns() const { return secondMenuItemArray_; }
    QString targetName() const { return targetName_; }

    // Title and target from the desktop item named by "pagetitle" (else "1-18").
    void takeDesktopTitle(const QVariantMap& params);

private:
    void receiveSecondMenuItems(AxNetEvent& event);
    QPointer<AxInformationSecondMenu> secondMenu_;
    QPointer<AxInformationTableView> tableView_;
    QList<AxInformationMenuItemPtr> secondMenuItemArray_;
    int getSecondMenuItemsEventId_ = -1;
    QString targetName_;
};

// The edition centre: a switch "理财产品" | "综合资讯" in the navigation bar; the first
// opens the product mall on top.
class AxInformationPageForZORT : public AxInformationPage {
    Q_OBJECT
public:
    static QObject* createInformationPage(const QVariant& param);
    AxInformationPageForZORT();
    void setTitle(const QString& title) override;
    void segmentChanged(int index);
    int menuStatus() const override { return 0; }
    int selectedSegment() const { return selected_; }
    axp::View* segment() const { return segment_; }

private:
    QPointer<axp::View> segment_;
    QList<QPointer<axp::Button>> buttons_;
    int selected_ = 1;
};

// The edition's product information table: titles of one product-server column, a
// page of `count` titles and one probe row, the start position kept per column index.
// A change of column empties the rows and forgets the pending answer; only the answer
// to the latest request is shown, and a page turn moves the position when it comes.
class AxInformationTableViewForZORT : public AxInfoPagedTable {
    Q_OBJECT
public:
    static constexpr int kSender = 730010;
    explicit AxInformationTableViewForZORT(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxInformationTableViewForZORT() override;

    void setMenuItem(const AxInformationMenuItemPtr& item, int index);
    void setCount(int count) { requestCount_ = count + 1; }
    void viewDidDisplay();
    void viewDidDisappear();
    void getContent();
    void getInformationTitle();
    void getInformationTitle(qint64 position);
    void sendQueryInfoList();
    void sendQueryInfoList(qint64 position);
    bool onNetResponse(AxNetEvent& event) override;

    std::optional<bool> willScrollToPrePage() override { return beginPosition_ > 0; }
    bool scrollToPrePage() override;
    std::optional<bool> willScrollToNextPage() override { return receiveCount_ >= requestCount_; }
    bool scrollToNextPage() override;
    std::optional<std::int64_t> rowCount() override { return titles_.size(); }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

    qint64 beginPosition() const { return beginPosition_; }
    qint64 requestCount() const { return requestCount_; }
    const QList<AxInformationTitleCellData>& titles() const { return titles_; }

private:
    QList<AxInformationTitleCellData> titles_;
    qint64 beginPosition_ = 1;
    qint64 requestedPosition_ = 1;
    int pendingEventId_ = -1;
    qint64 requestCount_ = 9;
    qint64 receiveCount_ = 0;
    AxInformationMenuItemPtr menuItem_;
};

} // namespace ax
