#pragma once
// The "溪采联" auto-purchase agreement page ("bjhgXiCaiLianPage"): a stockholder account
// authorises the automatic buying of a quoted repo product with the money above a reserved
// amount. Three tabs: register (255, after the supplementary agreement, then privilege "P"
// with 225), modify the reserved amount (257) and cancel (256, then 226 withdrawing "P").
// Under the form, the products (7700) in the register tab, the customer's agency orders
// (258) in the other two; the register tab's caption "申请查询" shows the agency orders there
// too, "产品查询" the products again. The code field's drop-down filters the loaded products by code
// prefix without a request. The name (and the trigger state) belong to the product or row
// taken: a code edited away from it clears them, and only a code taken from the products
// or the list reaches the confirmation and the agreement. Every agency request goes through the one request lifecycle,
// stamped with the session first and then carrying the page's columns.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "network/AxTradePacket.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/repo/AxBjhgAgencyKit.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFormView;

// The drop-down under the code field: the loaded product rows whose code begins with the
// typed text, in their list order; a tapped row goes to the owner by its place in the list.
class AxTradeSearchViewXCLN : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxTradeSearchViewXCLN(const axp::Rect& frame, axp::View* superview = nullptr);
    struct Row {
        QString code, name;
    };
    void setOriginData(const QList<Row>& rows) { originData_ = rows; }
    void searchForString(const QString& prefix);
    int getSearchResultCount() const { return int(results_.size()); }
    // The place of search result `result` in the origin data (-1 outside the results).
    int originIndexOfResult(int result) const;
    void setOnSelected(std::function<void(int originIndex)> f) { onSelected_ = std::move(f); }
    axp::TableView* tableView() const { return table_; }

    void setFrame(const axp::Rect& frame) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(results_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 28; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

private:
    QList<Row> originData_;
    QList<int> results_; // places in originData_
    axp::TableView* table_;
    std::function<void(int)> onSelected_;
};

class AxBjhgXiCaiLianPage : public AxViewPage,
                            public AxMoneyObserver,
                            public AxSimpleSegmentDelegate,
                            public axp::TableViewDataSource,
                            public axp::TableViewDelegate,
                            public axp::TextFieldDelegate {
    Q_OBJECT
public:
    enum Tab { Register = 0, Modify = 1, Cancel = 2 };
    enum Sender { kProductSender = 7700, kAgencySender = 258, kCapitalSender = 1104 };
    static QObject* createBjhgXiCaiLianPage(const QVariant& params);
    AxBjhgXiCaiLianPage();
    ~AxBjhgXiCaiLianPage() override;

    int tab() const { return tab_; }
    void setTab(int tab);
    // The rows under the form: products in the register tab, agency orders in the others;
    // in the register tab the caption's "申请查询" lists the agency orders too ("产品查询"
    // the products again).
    const QList<QVariantMap>& rows() const { return rows_; }
    bool listsProducts() const { return listsProducts_; }
    AxSimpleSegmentView* listCaption() const { return caption_; }
    // Row `row` of the list becomes the form's.
    void chooseRow(int row);
    void confirm();
    void clearFields();
    QString stockAccount() const { return stockAccount_; }
    axp::TextField* codeField() const { return code_; }
    axp::TextField* reserveField() const { return reserve_; }
    axp::Label* nameLabel() const { return name_; }
    axp::Label* triggerLabel() const { return trigger_; }
    AxTradeSearchViewXCLN* dropDown() const { return dropDown_; }
    AxFormPicker<AxStockAccountModel>* accountPicker() const { return accounts_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBjhgXiCaiLianPage>(sel) || AxViewPage::respondsTo(sel);
    }
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The list asked again after an unknown outcome has answered: the page's own list
    // is read again too, so that it shows what the counter holds now.
    void moneyListDidAnswer(const AxMoneyFunction&) override { sendRequest(); }
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(rows_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 36; }
    std::optional<axp::IndexPath> tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

    void sendRequest() override;

private:
    void layoutTab();
    void codeChanged();
    void chooseProduct(int index);
    void showTrigger(const QString& status);
    std::unique_ptr<AxMoneyRequest> agencyRequest() const;
    void chooseFirstAccount();
    void offerProducts();
    axp::Label* valueLabel();

    int tab_ = Register;
    QString stockAccount_, triggerValue_;
    // The code of the product or row taken ("" while none is): what the name belongs to.
    QString taken_;
    bool codeEditing_ = false;
    // The list under the form: the products (the register tab's own) or the agency orders.
    bool listsProducts_ = true;
    QList<QVariantMap> rows_;
    QList<QVariantMap> allProducts_; // the product list as answered
    QList<QVariantMap> products_;    // those the chosen account may take: the register tab's list and the drop-down's
    AxFormAnswers answers_;
    AxNumberFilter reserveFilter_;
    AxSimpleSegmentView* segment_ = nullptr;
    AxSimpleSegmentView* caption_ = nullptr;
    axp::ScrollView* scroll_ = nullptr;
    AxFormView* form_ = nullptr;
    axp::TextField* accountField_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_ = nullptr;
    axp::TextField* code_ = nullptr;
    axp::Label *name_ = nullptr, *available_ = nullptr, *trigger_ = nullptr;
    axp::TextField* reserve_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
    axp::Button* resetButton_ = nullptr;
    axp::Label* listHead_ = nullptr;
    axp::TableView* table_ = nullptr;
    AxTradeSearchViewXCLN* dropDown_ = nullptr;
    AxBjhgSupplementaryAgreement agreement_;
    AxBjhgAgencyKit::Outcomes outcomes_;
};

} // namespace ax
