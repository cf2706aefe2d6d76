#pragma once
// The two-level browser of open-end funds from the mobile access server (system 104):
// - AxFundCompanyPage ("fundCompanyPage"): fund companies (650), fifteen a page; every
//   request asks one row more than it shows, and that look-ahead row tells that a next
//   page exists, which a pull at the end asks from the position after the shown rows and
//   appends. A pull at the top reloads from the first company.
// - AxOpenFundListPage ("openfundlistPage"): the funds of one company (651), each row
//   with its net value and state, its detail on a tap, and "下单", which offers the
//   subscription, purchase and redemption pages for that fund.
// A refused or failed list answer says so and keeps the rows shown.
// The edition whose web home embeds the company list ("fundCompanyPageForDUNM", titled
// "基金理财") puts the partner bank's row first: its name, code and fund count from the
// bank's fund file. A row with that file's company code (while requirement "1-52" is on)
// opens the bank's own list ("openfundlistPageForTolbek"): the file's funds, whose "下单"
// leads by product to the repo list, the fund home or the bank's application.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "trade/fund/AxOpenFundCellData.h"
#include "widgets/table/AxTableViewModify.h"

#include <QVariantMap>

#include <functional>
#include "widgets/form/AxFormAnswers.h"

namespace ax {

struct AxFundCompanyCellData {
    QString companyName, companyCode;
    long long fundCount = 0;
};

// The partner bank's fund file as the edition's business support holds it; the support
// (a later library) installs these once at start. Absent, no page shows the bank.
struct AxFundCompanyBankProducts {
    // "company_name", "company_code" and "subnodes" (maps with "fund_name", "fund_code",
    // "status_name", "nav", "fund_fisklevel", "und_risklevel_name").
    std::function<QVariantMap()> fundList;
    // Asks the server for a newer copy of the file.
    std::function<void()> fetchAgain;
    // Whether the bank's rows open its own list (requirement "1-52").
    std::function<bool()> bankListOn;
};
void axSetFundCompanyBankProducts(AxFundCompanyBankProducts products);
const AxFundCompanyBankProducts& axFundCompanyBankProducts();

// A company row: name, code and the number of its funds.
class AxFundCompanyCell : public axp::TableViewCell {
public:
    AxFundCompanyCell();
    static double cellHeight() { return 44; }
    static QString identifier() { return QStringLiteral("AxFundCompanyCell"); }
    void setData(const AxFundCompanyCellData& d) { data_ = d; }
    const AxFundCompanyCellData& data() const { return data_; }
    // The row into the labels.
    void refresh();

private:
    AxFundCompanyCellData data_;
    axp::Label *companyName_, *companyCode_, *fundCount_;
};

// A fund row: name over code, NAV over state (an open fund's state in orange), "下单".
class AxOpenFundCell : public axp::TableViewCell {
public:
    AxOpenFundCell();
    static double cellHeight() { return 44; }
    static QString identifier() { return QStringLiteral("AxOpenFundCell"); }
    void setData(const AxOpenFundCellData& d) { data_ = d; }
    const AxOpenFundCellData& data() const { return data_; }
    void refresh();
    axp::Button* orderButton() const { return order_; }

private:
    AxOpenFundCellData data_;
    axp::Label *name_, *code_, *price_, *state_;
    axp::Button* order_;
};

class AxFundCompanyTableView : public AxTableViewModify, public AxTableViewOneDelegate1, public AxNetworkListener {
    Q_OBJECT
public:
    explicit AxFundCompanyTableView(const axp::Rect& frame, axp::View* superview = nullptr, bool forDunm = false);
    ~AxFundCompanyTableView() override;
    bool isForDunm() const { return forDunm_; }
    // Rows asked per request: n + 1.
    void setPageCount(int n) { requestCount_ = n + 1; }
    void getFundCompany();
    void viewDidDisappear();

    const QList<AxFundCompanyCellData>& tableItemArray() const { return items_; }
    long long beginPosition() const { return beginPosition_; }
    long long requestCount() const { return requestCount_; }

    bool onNetResponse(AxNetEvent& event) override;
    bool respondsTo(Sel s) const override { return s == Sel::scrollToNextPage || s == Sel::scrollToPrePage; }
    std::optional<std::uint64_t> currentPageNumber() override;
    std::optional<bool> willScrollToPrePage() override { return beginPosition_ > 0; }
    bool scrollToPrePage() override;
    std::optional<bool> willScrollToNextPage() override { return receiveCount_ >= requestCount_; }
    bool scrollToNextPage() override;
    std::optional<std::int64_t> rowCount() override { return items_.size(); }
    std::optional<double> rowHeight() override { return 44; }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

private:
    QList<AxFundCompanyCellData> items_;
    long long beginPosition_ = 0, requestCount_ = 8, receiveCount_ = 0;
    AxFormAnswers answers_; // the page of companies asked last, for its position
    bool forDunm_ = false;
    bool bankRowFirst_ = false; // the first row is the bank's
};

class AxFundCompanyPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createFundCompanyPage(const QVariant& params);
    static QObject* createFundCompanyPageForDUNM(const QVariant& params);
    explicit AxFundCompanyPage(bool forDunm = false);
    AxFundCompanyTableView* tableView() const { return tableView_; }
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundCompanyPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    // A refresh (the embedding web home's): the companies from the table's position again.
    void sendRequest() override;
    void adjustForContentSize(const axp::Size& size) override;

private:
    AxFundCompanyTableView* tableView_;
};

// The table of a company's funds (one answer, no paging): a tap on a row shows its detail.
class AxOpenFundTableView : public AxTableViewOne {
    Q_OBJECT
public:
    using AxTableViewOne::AxTableViewOne;
    std::function<void(int)> selected;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
};

class AxOpenFundListPage : public AxViewPage,
                           public AxTableViewOneDelegate,
                           public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static QObject* createOpenFundListPage(const QVariant& params);
    static QObject* createOpenFundListPageForTolbek(const QVariant& params);
    explicit AxOpenFundListPage(const QString& companyCode, bool forTolbek = false);
    bool isForTolbek() const { return forTolbek_; }
    // The store page of the bank's application when it is not installed (a setting).
    static constexpr char kBankAppUrl[] = "tolbekdirect://weixin";
    static constexpr char kBankAppStoreSetting[] = "app_store_url_tolbekdirect";
    AxOpenFundTableView* tableView() const { return tableView_; }
    // One record per fund (the "funddata" the order pages take).
    const QList<AxOpenFundCellData>& tableItemArray() const { return items_; }
    using AxTableViewOneDelegate::respondsTo; // the table's question, beside the page's
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOpenFundListPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    std::optional<std::int64_t> rowCount() override { return items_.size(); }
    std::optional<double> rowHeight() override { return 44; }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    // "下单" of a row: the three order pages.
    void showMenu(int row);
    // The titled detail of a row.
    void displayDetailPage(int row);
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

private:
    QString companyCode_;
    AxOpenFundTableView* tableView_;
    QList<AxOpenFundCellData> items_;
    AxFormAnswers answers_; // the company's funds, asked last
    QString menuFund_;      // the fund whose order menu is open, by its code
    bool forTolbek_ = false;
};

} // namespace ax
