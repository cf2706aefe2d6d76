#pragma once
// The order form of the brokerage's OTC financial products: one page whose variants are
// rows of data (AxOtcOrderVariant) - subscription, purchase and redemption of securities
// products, the reserved subscription of trust products, subscription, purchase and
// redemption of bank products, and the three reservations of securities products for a
// processing date ("AxOTCReservationPage").
//
// The customer types a product code (or taps a product in the list under the form, or a
// page hands one in as "funddata"); six characters look the product up on its channel
// (AxOtcChannel: the counter, the OPWA back office when "trade_otc_aisle" is "opwa",
// 5003 in edition "vbak"). Every lookup replaces the records and finds the account at
// the product's registrar again; a product that names a registrar where the customer
// holds no account is not ordered ("您在该产品登记机构没有账户，请先开户").
//
// Another product in the code field (typed or tapped in the list) takes the amount typed
// for the last one away. "提交" checks the form (code, a whole amount above zero, a shown
// product, a picked processing date, an order that pays now within the available money
// shown: "…超过可用资金！"), then runs the gate of a subscription or purchase (e-signature right
// "e" added by 207, the product's e-contract asked for the code ordered (28385) and
// signed (28384), the risk levels compared as numbers) and last the confirmation
// "交易确认" drawn from the order that will be sent. The right, the signing and the order
// go through the one request lifecycle with the page as observer: placed, refused or
// unknown, never a time-out read as a placed order. An edit of the form while the gate
// runs ends the gate; nothing is sent.
#include "trade/otc/pages/AxOtcFormPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/otc/AxOtcChannel.h"
#include "trade/otc/AxOtcProductInfoData.h"
#include "trade/otc/pages/AxOtcGateRunner.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <optional>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFormView;

struct AxOtcOrderVariant {
    const char* component;    // component and target name
    const char* title;
    AxOtcProduct product;
    AxOtcOperation op;
    const char* amountLabel;  // "认购金额" …
    bool redeem;              // shares from the holdings ("可赎份额") instead of money
    bool startMoney;          // the "起购金额" row
    const char* listStatus;   // the product list's "en_prod_status" ("" none)
    bool reservation;         // the processing date row; 10070 / 10077 lists
    bool gate;                // e-signature, e-contract and risk before the confirmation
};

class AxOTCSPRPage : public AxOtcFormPage {
    Q_OBJECT
public:
    enum Sender {
        kCodeSender = 100, kOpenDateSender = 110, kCapitalSender = 300, kHoldingSender = 400, kClientInfoSender = 415,
        kRiskSender = 1003, kAccountsSender = 500
    };

    // The variants: 0-6 the orders, 7-9 the reservations.
    static const QList<AxOtcOrderVariant>& variants();
    static QObject* create(int pageType, const QVariant& params);
    AxOTCSPRPage(const axp::Rect& frame, int pageType);
    ~AxOTCSPRPage() override;

    int pageType() const { return pageType_; }
    const AxOtcOrderVariant& variant() const { return variants()[pageType_]; }
    const QString& targetName() const { return targetName_; }
    // "funddata" (an AxOpenFundCellData map): its code and name, then the lookup.
    void setData(const QVariant& data);
    // "提交".
    void submitPressed();

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::TextField* hopeDateField() const { return hopeDateField_; }
    // The redemption flag of a reserved redemption in edition vbak ("取消" or "顺延": what
    // becomes of a redemption beyond the large-redemption limit); null elsewhere.
    AxFormPicker<QString>* exceedFlag() const { return exceedFlag_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Label* yieldLabel() const { return yieldLabel_; }
    axp::Label* startMoneyLabel() const { return startMoneyLabel_; }
    axp::Label* expireLabel() const { return expireLabel_; }
    axp::Button* submitButton() const { return submit_; }
    AxStockPositionView* productList() const { return list_; }
    const QList<AxOtcProductInfoData>& records() const { return records_; }
    const std::optional<QVariantMap>& otcAccount() const { return account_; }
    bool gateRunning() const { return gate_.has_value(); }
    AxOtcGateRunner* gate() const { return runner_; }

    // Page lifecycle.
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOTCSPRPage>(sel) || AxOtcFormPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;

    // Delegates.
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldClear(axp::TextField* f) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    // What "提交" took from the form; the gate and the order work on it.
    struct Gate {
        QString code, amount, hopeDate;
        QString exceedFlag; // "0" cancelled, "1" carried over; empty without the flag
        AxOtcProductInfoData product;
        std::optional<QVariantMap> account;
        QString availableText;
    };
    void buildForm();
    void codeChanged() override;
    axp::TextField* productCodeField() const override;
    void lookUp();
    void clearProduct();
    void resetForm();
    void ask(const std::shared_ptr<AxTablePacket>& p, int sender, int system = 0);
    void sendCapital();
    void sendList();
    void codeAnswer(AxTablePacket& answer);
    void showMessage(const QString& text) const;
    void endGate();
    void confirmOrder();
    std::unique_ptr<AxMoneyRequest> orderRequest() const;

    int pageType_;
    QString targetName_;
    QString organProp_;
    bool organKnown_ = false;
    QString prodOpenDate_;
    // The product's answers (lookup, holdings, open date) belong to the code asked: a new
    // lookup starts a new cycle and the answers of the old one are dropped.
    QList<AxOtcProductInfoData> records_;
    std::optional<AxOtcProductInfoData> shown_;
    std::optional<QVariantMap> account_;
    QString allotNo_;
    std::optional<Gate> gate_;
    AxOtcGateRunner* runner_;

    AxFormAnswers answers_;
    axp::ScrollView* scroll_;
    AxFormView* form_;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::Label* expireLabel_;
    axp::Label* yieldLabel_;
    axp::Label* startMoneyLabel_ = nullptr;
    axp::Label* availableLabel_;
    axp::TextField* amountField_;
    axp::TextField* hopeDateField_ = nullptr;
    AxFormPicker<QString>* exceedFlag_ = nullptr;
    axp::Button* submit_;
    QPointer<AxPickerViewSheet> dateSheet_;
};

} // namespace ax
