#pragma once
// The fund conversion page ("基金转换", fundtransfer, 7405): the investor enters the fund
// to convert from (its convertible shares come from 7411, its company from its own
// look-up 7413 on this page), the fund to convert into and the shares (above zero), and
// confirms. With the risk steps (requirement "1-21-5-13") the target is looked up through
// the fund support, its risk is matched against the client's (7423, business flag "36")
// between the confirmation and the sending, and the conversion carries the target's risk
// values; without them it carries none and goes out at once. The conversion goes through
// the request lifecycle: what is confirmed is what is sent, once.
#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include <QPointer>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class AxKeyboardForm;

class AxFundTransferPage : public AxViewPage,
                           public CallBackDateResolveFinishedDelegate,
                           public AxMoneyObserver,
                           public axp::TextFieldDelegate,
                           public axp::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag { kConfirmTag = 2020, kDefaultRiskTag = 1, kExpiredTag = 2, kVosKelTag = 3, kTradeRiskTag = 4, kNeverDoneTag = 5 };
    enum Sender { kSharesSender = 100, kSourceSender = 300 };
    static QObject* createPage(const QVariant& params);
    AxFundTransferPage();
    ~AxFundTransferPage() override;

    // The field rules: codes up to six characters of letters and digits, shares digits and dots.
    static bool acceptsChange(bool codeField, const QString& current, const QString& replacement);
    void resetInputs();
    void confirm();
    // Drawn from the conversion that will be sent.
    static QString confirmationText(const AxMoneyRequest& order, bool riskLines);
    // The company of the source fund, once its look-up answered (empty before).
    const QString& sourceCompany() const { return sourceCompany_; }

    axp::TextField* outputCodeField() const { return outputCode_; }
    axp::TextField* inputCodeField() const { return inputCode_; }
    axp::TextField* transferField() const { return transfer_; }
    axp::Label* enableLabel() const { return enable_; }
    axp::Button* confirmButton() const { return confirmBtn_; }
    axp::Button* resetButton() const { return resetBtn_; }
    // The form's area: 576 points tall and scrolling while the keyboard is up, at its top
    // and still when it hides.
    AxKeyboardForm* form() const { return scroll_; }

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundTransferPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    void exceedTradeRiskAlert(const QString& text) override;
    void confirmTradeRiskSumbit() override;
    void fundRiskVosKel(qint64 opStatus) override;
    void systemDefalutFundRiskAlert() override;
    void showFundRiskAlert() override;
    void fundFlowFailed() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    void textFieldDidBeginEditing(axp::TextField* f) override;
    void textFieldDidEndEditing(axp::TextField* f) override;
    bool textFieldShouldReturn(axp::TextField* f) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void willPresentAlertView(axp::AlertView* alert) override;
    bool onNetResponse(AxNetEvent& event) override;

private:
    axp::TextField* field(int row, const QString& caption, const QString& placeholder);
    void showAlert(const QString& message, int tag, const QStringList& others = {QStringLiteral("取消")});
    void leave();
    void askSource(const QString& code);
    void proceed();
    void abandon();
    QString fundRiskName_;
    qint64 vosKelOpStatus_ = 0;
    // The source fund's look-ups: a new source code starts a new cycle.
    AxAnswerGate sourceGate_;
    QString sourceCode_, sourceCompany_;
    // The conversion between its confirmation and its sending.
    std::shared_ptr<AxTablePacket> gated_;
    std::function<void()> proceed_, abandon_;
    AxComponentRef keepAlive_; // the page while its confirmed conversion waits for the match
    AxKeyboardForm* scroll_;
    axp::TextField* outputCode_;
    axp::TextField* inputCode_;
    axp::Label* enable_;
    axp::TextField* transfer_;
    axp::Button* confirmBtn_;
    axp::Button* resetBtn_;
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
