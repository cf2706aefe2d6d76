#pragma once
// The "溪资联" bank auto-transfer plan page ("bjhgXiZiLianPage"): register a plan between a
// depository bank (the banks of 452) and the fund account, change a plan's reserved
// amount, or cancel a plan, over the list of plans (the generic query 9607). Register
// (9873, after the supplementary agreement, then privilege "Q" with 225), modify (9874)
// and cancel (9875, then 226 withdrawing "Q") go through the one request lifecycle; each
// is stamped with the session first and then carries the page's columns, so a cancel
// names the plan's own source account.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/repo/AxBjhgAgencyKit.h"
#include "trade/session/AxMoneyLifecycle.h"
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

class AxBjhgXiZiLianPage : public AxViewPage,
                           public AxMoneyObserver,
                           public AxTradeQueryOperationDelegate,
                           public AxSimpleSegmentDelegate,
                           public axp::TableViewDataSource,
                           public axp::TableViewDelegate,
                           public axp::TextFieldDelegate {
    Q_OBJECT
public:
    enum Mode { Register = 0, Modify = 1, Cancel = 2 };
    enum Sender { kBankSender = 452, kCapitalSender = 1104 };
    static QObject* createBjhgXiZiLianPage(const QVariant& params);
    AxBjhgXiZiLianPage();
    ~AxBjhgXiZiLianPage() override;

    int mode() const { return mode_; }
    void setMode(int mode);
    const QList<QVariantMap>& plans() const { return plans_; }
    // The plan of row `row` becomes the form's (modify and cancel modes).
    void choosePlan(int row);
    void confirm();
    void clearFields();
    // The requests the form would send now (null without a session).
    std::unique_ptr<AxMoneyRequest> registerRequest() const;
    std::unique_ptr<AxMoneyRequest> modifyRequest() const;
    std::unique_ptr<AxMoneyRequest> cancelRequest() const;
    axp::TextField* amountField() const { return amount_; }
    axp::TextField* passwordField() const { return password_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBjhgXiZiLianPage>(sel) || AxViewPage::respondsTo(sel);
    }
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The list asked again after an unknown outcome has answered: the page's own list
    // is read again too, so that it shows what the counter holds now.
    void moneyListDidAnswer(const AxMoneyFunction&) override { sendRequest(); }
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation& op) override;
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(plans_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 40; }
    std::optional<axp::IndexPath> tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

    void sendRequest() override;

private:
    struct Bank {
        QString no, name;
    };
    void setUpDefaultVars();
    void layoutMode();
    static std::shared_ptr<AxTradePacket> stamped(int function);
    axp::Label* valueLabel();

    int mode_ = Register;
    QString fundAccountSrc_, fundAccountDest_, planPeriod_, planDate_, bankNo_, occurBalance_, serialNo_, planTypeValue_,
        transStatusValue_, execTypeValue_, initDate_, moneyTypeValue_;
    QList<QVariantMap> plans_;
    AxFormAnswers answers_;
    AxNumberFilter amountFilter_;
    std::unique_ptr<AxTradeQueryOperation> planQuery_;
    AxSimpleSegmentView* segment_ = nullptr;
    axp::ScrollView* scroll_ = nullptr;
    AxFormView* form_ = nullptr;
    axp::Label *account_ = nullptr, *transType_ = nullptr, *money_ = nullptr, *available_ = nullptr, *begin_ = nullptr,
               *end_ = nullptr, *status_ = nullptr;
    axp::TextField* bankField_ = nullptr;
    AxFormPicker<Bank>* bankPicker_ = nullptr;
    axp::TextField* amount_ = nullptr;
    axp::TextField* password_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
    axp::Button* resetButton_ = nullptr;
    axp::Label* listHead_ = nullptr;
    axp::TableView* table_ = nullptr;
    AxBjhgSupplementaryAgreement agreement_;
    AxBjhgAgencyKit::Outcomes outcomes_;
};

} // namespace ax
