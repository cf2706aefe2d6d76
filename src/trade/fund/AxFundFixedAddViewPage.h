#pragma once
// The plan editor of regular (fixed) investment in open-end funds (fundFixedAddViewPage):
// the plan form in add ("添加定投设置", 7432) or modify ("修改定投", 7433, parameter type
// "1") mode. The fields are checked one by one, the plan is built and confirmed, then the
// gate of the fund support (risk match 7423 with business flag "22", TA account,
// e-signature agreement whose answer is awaited, e-contract) runs inside the request
// lifecycle before the same plan goes out once. A successful add or modify opens a fresh
// plans' home after two seconds.
// One concern in one file: the form, its checks and the gate are the steps of the one plan
// the page sends.
#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/suitability/AxFundSignContractView.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"
#include "widgets/contract/AxSignContractView.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include <QPointer>

namespace axp {
class Button;
class DatePicker;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFundFixedAddViewPage : public AxViewPage,
                               public CallBackDateResolveFinishedDelegate,
                               public AxMoneyObserver,
                               public axp::TextFieldDelegate,
                               public AxPickerViewSheetDelegate,
                               public AxCheckBoxWidgetsDelegate,
                               public axp::AlertViewDelegate,
                               public AxFundSignContractProtocol,
                               public AxSignContractViewDelegate {
    Q_OBJECT
public:
    enum Tag { kConfirmTag = 100, kDayTag = 101, kDateTag = 102, kOpenAccountTag = 210, kAgreementTag = 207 };
    enum Expiry { kByDate = 0, kByAmount = 1, kByTimes = 2 };
    static QObject* createPage(const QVariant& params);
    AxFundFixedAddViewPage(const axp::Rect& frame, const QVariantMap& params);
    ~AxFundFixedAddViewPage() override;

    bool isModify() const { return type_ == QLatin1String("1"); }
    // The deduction day passes when its leading digits lie in 0...28.
    static bool validDay(const QString& text);
    // The plan's columns in sending order (one end column only).
    QList<std::pair<QString, QString>> planColumns() const;
    // The plan as it will be sent (7432, or 7433 in modify mode) and its confirmation.
    std::unique_ptr<AxMoneyRequest> planRequest() const;
    static QString confirmationText(const AxMoneyRequest& plan);
    // Step by step checks; the first failure is shown and stops.
    bool validate();
    void confirm();
    void chooseExpiry(int row);
    void pickEndDate(const QDate& date);

    axp::TextField* codeField() const { return codeField_; }
    axp::Label* fundNameLabel() const { return fundNameLabel_; }
    axp::Label* netValueLabel() const { return netValueLabel_; }
    axp::TextField* dayField() const { return dayField_; }
    axp::TextField* moneyField() const { return moneyField_; }
    axp::TextField* expiryField() const { return expiryField_; }
    axp::TextField* endField() const { return endField_; }
    axp::Label* endLabel() const { return endLabel_; }
    axp::Label* moneyUnitLabel() const { return moneyUnit_; }
    AxCheckBoxWidgets* checkBox() const { return checkBox_; }
    axp::Button* disclosureLink() const { return disclosureLink_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    int expiryRow() const { return expiryRow_; }
    const QString& endDate() const { return endDate_; }
    axp::View* panel() const { return panel_; }
    AxFundSignContractView* contractView() const { return contractView_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundFixedAddViewPage>(sel) || AxViewPage::respondsTo(sel);
    }
    // Support callbacks.
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    void propertiesDataCallBack(const QString& value) override;
    void exceedTradeRiskAlert(const QString& text) override;
    void confirmTradeRiskSumbit() override;
    void fundOpenAccountSuccess() override;
    void etcContractSignSuccess() override;
    void fundFlowFailed() override;
    void fundEContractStatusKnown() override;
    bool fundStepDidFinish(const AxMoneyOutcome& outcome) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // Fields, sheets, boxes, alerts, agreements, the e-contract pop-up.
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    void textFieldDidEndEditing(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldClear(axp::TextField* f) override;
    bool textFieldShouldReturn(axp::TextField* f) override;
    bool onSheetDidDone() override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index) override;
    void SignContract(AxFundSignContractViewBase* view, int tag) override;

private:
    // An input row; with a unit (its text at the row's right), the field ends before it.
    axp::TextField* row(int index, const QString& caption, const QString& placeholder, axp::Label** captionOut = nullptr,
                        const QString& unit = QString());
    axp::Label* labelRow(int index, const QString& caption);
    axp::Label* unitLabel(int index, const QString& text);
    void fillFromPlan();
    void codeChanged();
    // The disclosure's address: the first entry of "trade_electronic_contract", the fund's
    // code in place of "xxxx".
    QString disclosureAddress() const;
    void openDisclosure();
    void showPanel(const QString& title, const QString& message, const QString& button, const std::function<void()>& action);
    void closePanel();
    void continueAfterRisk();
    void agreementStep();
    void contractStep();
    void sendPlan();
    void endFlow();
    // A plan placed (or found placed): the form empties, its button off until the plans show.
    void letGo();
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& others = {});
    void keyboardWillShow(const axp::KeyboardNotice& notice);
    void keyboardWillHide();

    QString type_, fundCode_, serialNum_, fundDate_, endDate_, maxRationTimes_, maxRationBalance_, balance_, startDate_;
    QString availableMoney_, fundCompany_, fundCompanyName_, contracttype_, exchangeName_, fundRiskName_;
    QString etcContractProcedure_;
    bool isChecked_ = false;
    // The risk disclosure: the box ticks only once its text has been read in the reader.
    AxAgreementReads disclosureRead_;
    bool flowRunning_ = false;
    // The plan of this editor went (placed, or found so): nothing of it is shown again.
    bool planWent_ = false;
    bool waitingContract_ = false;
    // The plan between its confirmation and its sending, and the page kept meanwhile.
    std::function<void()> proceed_, abandon_;
    AxComponentRef keepAlive_;
    QMetaObject::Connection keyboardShow_, keyboardHide_;
    int pickerViewType_ = 0;
    int expiryRow_ = kByDate;
    double W_ = 0, H_ = 0;
    axp::ScrollView* scroll_;
    axp::TextField* codeField_;
    axp::Label* fundNameLabel_;
    axp::Label* netValueLabel_;
    axp::TextField* dayField_;
    axp::TextField* moneyField_;
    // The amount shows the fund's least plan amount the page put there (not the customer's).
    bool moneyFromFund_ = false;
    axp::Label* startDayLabel_;
    axp::TextField* expiryField_;
    axp::Label* endLabel_ = nullptr;
    axp::TextField* endField_;
    axp::Label* moneyUnit_;
    AxCheckBoxWidgets* checkBox_;
    axp::Button* disclosureLink_;
    axp::Button* confirmButton_;
    QPointer<axp::View> panel_, layer_;
    QPointer<axp::DatePicker> datePicker_;
    QPointer<class AxPickerView> expiryPicker_;
    QPointer<AxFundSignContractView> contractView_;
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
