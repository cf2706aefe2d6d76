#pragma once
// "资讯产品" of the club edition (component "infoscrollpage"): the columns of the setting
// "qelvinfo_market_type" side by side in a paged view. Loading a column asks the club
// verification (710106) for its sub-columns and their locks, then one index query
// (730011, two items) per sub-column, strictly one after another; the column's page then
// shows a header picture over an expandable table with one section per sub-column.
//
// Every request carries the column (and sub-column) it was sent for: an answer of a
// column the customer has left, or of a request since replaced, is dropped, and every
// item keeps the sub-column it came from.
//
// A tap on an item opens the detail page when the sub-column is "20031" or "20032", or
// when the customer is logged in and the club opened it; without a login the tap is
// kept and the login chosen by the setting "experience_customer" opens; a successful
// verification posts "qelvInfoScrollPageClick" and the tap goes on. Main thread only.
#include "MainFrame/framework/AxViewPage.h"
#include "info/edition/AxExpansionTableWidget.h"
#include "widgets/container/AxScrollInfoView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <QVariantList>
#include <optional>
#include <vector>

namespace ax {

class AxScrollInfoView;

// What the club edition's information pages share: who is logged in, the login
// routing and the detail page.
struct AxQELVInfoAccess {
    // A trade account with a client id, or a club verification.
    static bool loggedIn();
    static bool hasTradeClient();
    // Who the club's requests are asked for now: the trade client, else the card of a
    // club-verified user, else nobody. An answer asked for another customer is not applied.
    static AxFormKey customerKey();
    // Keeps `pending` for after the login, names `notification`, and opens the login
    // the setting "experience_customer" chooses.
    static void routeToLogin(const QVariant& pending, const QString& notification);
    // After the login posted the notification: the login page goes (one step back on
    // its stack) when it is still shown.
    static void leaveLogin();
    // "informationscrolldetailpage" with {"data": item}, on top.
    static void openDetail(const AxInformationTitleContentCellData& item);
    static const QString kRefused; // "抱歉,您没有查看资讯详情的权限！"
};

class AxInfoScrollPage : public AxViewPage, public scrollInfoViewDelegate, public AxExpansionTableWidgetDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    AxInfoScrollPage();
    ~AxInfoScrollPage() override;
    bool respondsTo(AxSel sel) const override;
    void componentWillDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;

    // scrollInfoViewDelegate
    std::optional<QStringList> getScrollTitleArrays() override { return infoListTitleArray_; }
    QObject* getScrollContentViewIndex(int index) override;
    std::optional<int> getCurrentPageIndexNo() override { return currentPage_; }
    void sendInfoPageRequest(int index) override;
    void getCurrentPage(int index) override;

    // AxExpansionTableWidgetDelegate
    void clickMoreContent(int section) override;
    void clickDetailInfo(int section, int row) override;

    void scrollBtnClick();
    void validIsClickItem();

    // Read by tests.
    AxScrollInfoView* scrollInfoView() const { return scrollInfoView_; }
    const QStringList& columnNumbers() const { return infoListIndexArray_; }
    // The sections stored for a column once its lists arrived.
    std::optional<QVariantList> storedSections(int column) const;
    // The expandable table of a column's page when it shows one.
    AxExpansionTableWidget* tableOfColumn(int column) const;
    static const QString kBranchColumn; // "营业部岱舟策"

private:
    void setPageInfo();
    void initInfo();
    void sendExperienceCustomerLogin();
    void sendIndexQueryRequest();
    void finishColumn();
    axp::View* buildColumnView(int column);
    bool showsBranchPrompt(int column) const;
    struct Column {
        QStringList subNos, subNames;
        std::optional<QVariantList> stored;
        QPointer<axp::View> view;
        QPointer<AxExpansionTableWidget> table;
    };
    AxScrollInfoView* scrollInfoView_;
    QStringList infoListTitleArray_, infoListIndexArray_;
    std::vector<Column> columns_;
    int currentIndex_ = 0;  // the column being loaded
    int currentPage_ = 0;   // the column shown
    int currentSubIndex_ = 0;
    QVariantList infoCellData_; // the working sections of the column being loaded
    int pendingEvent_ = -1;     // the one answer this page waits for
    // Its key: the column (and sub-column) and the customer it was asked for.
    AxFormAnswers asked_;
    AxFormAnswers::Ticket ticket_ = 0;
};

} // namespace ax
