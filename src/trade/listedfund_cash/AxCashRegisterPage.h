#pragma once
// The cash-management product's register, redeem and modify page ("cashRegisterPage",
// "cashRedeemPage", "cashModifyPage"): one form in three modes.
// - register (0): a money fund of the product list (7413 "m"), its retained amount and
//   status, agreement links and a consent box from "cash_register_protocol_content";
//   sends 7475;
// - redeem (1): a registered product, its redeemable quantity (7470's contract number,
//   7472), the quantity to redeem; sends 7473;
// - modify (2): the registration row it was opened for (its code, name, company,
//   accounts, status), a new retained amount and status; sends 7471.
// The status travels as "0" for "正常开放" and "1" for "暂停", nothing for any other text;
// amounts are judged by the one amount rule before the confirmation. A product look-up
// without a name clears the product: nothing is sent without one.
#include "trade/listedfund_cash/AxCashFormPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QVariantMap>

namespace ax {

class AxCashRegisterPage : public AxCashFormPage,
                           public axp::TextFieldDelegate,
                           public AxPickerViewSheetDelegate,
                           public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    enum Sender { kListSender = 720, kInfoSender = kProductSender, kRegQuerySender = 730, kRedeemableSender = 500 };
    static QObject* createCashRegisterPage(const QVariant& param);
    static QObject* createCashRedeemPage(const QVariant& param);
    static QObject* createCashModifyPage(const QVariant& param);
    AxCashRegisterPage(const axp::Rect& frame, int pageType, const QVariantMap& params = {});

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxCashRegisterPage>(sel) || AxCashFormPage::respondsTo(sel);
    }
    void componentDidDisplay() override;

    int pageType() const { return pageType_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* redeemableLabel() const { return redeemableLabel_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::TextField* statusField() const { return statusField_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxCheckBoxWidgets* consentBox() const { return consentBox_; }
    const QList<axp::Button*>& links() const { return links_; }
    bool agreementsRead() const { return reads_.allRead(); }
    QString fundCompany() const { return fundCompany_; }
    QStringList codes() const { return codes_; }

    void confirmPressed();
    void openLink(int index);
    void chooseCode(const QString& code);

    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool onSheetDidDone() override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

protected:
    QString placedText(const AxMoneyOutcome& outcome) const override;
    void placed(const AxMoneyOutcome& outcome) override;
    // A redemption of unknown outcome may have lowered the holding: its quantity goes and
    // the redeemable quantity is asked again.
    void moneyFailed(const AxMoneyOutcome& outcome) override;

private:
    void sendInfo(const QString& code);
    void onCodeChanged();
    void buildAgreement();
    void reset();
    void showStatusPicker();
    void showCodePicker();

    int pageType_;
    QVariantMap params_;
    axp::TextField* codeField_;
    axp::Button* dropDown_;
    axp::Label* nameLabel_;
    axp::Label* redeemableLabel_;
    axp::TextField* amountField_;
    axp::TextField* statusField_;
    axp::Button* confirmButton_;
    AxCheckBoxWidgets* consentBox_ = nullptr;
    QList<axp::Button*> links_;
    QStringList linkAddresses_;
    AxAgreementReads reads_; // the links' documents, read in the client before the consent
    AxNumberFilter amountFilter_;
    QStringList codes_;
    QString fundCompany_, contractNo_;
    QPointer<AxPickerViewSheet> sheet_;
    int sheetKind_ = 0; // 1 codes, 2 status
    bool judgeConfirm_ = false;
};

} // namespace ax
