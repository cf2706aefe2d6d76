#pragma once
// The fund conversion page ("基金转换", fundtransfer, 7405): the investor enters the fund
// to convert from (its convertible shares come from 7411), the fund to convert into and
// the shares, and confirms. With the risk steps (requirement "1-21-5-13") the target's
// risk is matched against the client's first (7423, business flag "36") and the client's
// risk-assessment state is answered with the same prompts as the purchase page; without
// them the conversion goes out at once. A conversion goes out once per confirmation.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/fund_pages/AxFundBusinessSupport.h"
#include <QPointer>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFundTransferPage : public AxViewPage,
                           public CallBackDateResolveFinishedDelegate,
                           public axp::TextFieldDelegate,
                           public axp::AlertViewDelegate {
    Q_OBJECT
public:
    enum Tag { kConfirmTag = 2020, kDefaultRiskTag = 1, kExpiredTag = 2, kVosKelTag = 3, kTradeRiskTag = 4, kNeverDoneTag = 5 };
    enum Sender { kSharesSender = 100, kConvertSender = 200 };
    static QObject* createPage(const QVariant& params);
    AxFundTransferPage();
    ~AxFundTransferPage() override;

    // The field rules: codes up to six characters of letters and digits, shares digits and dots.
    static bool acceptsChange(bool codeField, const QString& current, const QString& replacement);
    void resetInputs();
    void confirm();
    QString confirmationText() const;
    void sendConversion();

    axp::TextField* outputCodeField() const { return outputCode_; }
    axp::TextField* inputCodeField() const { return inputCode_; }
    axp::TextField* transferField() const { return transfer_; }
    axp::Label* enableLabel() const { return enable_; }
    axp::Button* confirmButton() const { return confirmBtn_; }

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
    QString fundRiskName_;
    qint64 vosKelOpStatus_ = 0;
    bool sending_ = false;
    axp::ScrollView* scroll_;
    axp::TextField* outputCode_;
    axp::TextField* inputCode_;
    axp::Label* enable_;
    axp::TextField* transfer_;
    axp::Button* confirmBtn_;
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
