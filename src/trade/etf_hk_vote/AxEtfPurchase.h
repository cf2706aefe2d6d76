#pragma once
// The ETF exchange purchase page ("etfPurchase"): page type 0 "换购" hands over a
// component stock of the ETF (9837), page type 1 "认购" pays cash within the ETF's limits
// (9835). The ETF's name, exchange and cash limits come from its code information (6304,
// sent without the session stamp, only "stock_code_3"), asked when its sixth digit is
// typed. Two stockholder accounts: the one on the ETF's exchange receives the units, the
// one on the component's exchange hands over the stock. On the typed order base (the
// component code with its drop-down, the pane and the pager of positions and trend); the
// order goes through the request lifecycle. The account row and the exchangeable amount
// are of one account: a holding tapped keeps its account when the ETF is of its exchange,
// and whenever the account the shares go from changes, the amount is asked again for it.
#include "trade/entrust/AxSuperEnturstTypePage.h"
#include "trade/session/AxAnswerGate.h"

namespace ax {

class AxEtfPurchase : public AxSuperEnturstTypePage {
    Q_OBJECT
public:
    static constexpr int kCapitalSender = 1011, kPositionsSender = 1004, kPositionsQuietSender = 1005,
                         kEnableSender = 1008, kEnableQuietSender = 1009, kCodeInfoSender = 1010;

    static QObject* createPage(const QVariant& params);
    AxEtfPurchase(const axp::Rect& frame, int pageType);

    int pageType() const { return pageType_; }
    bool isCash() const { return pageType_ == 1; }
    axp::TextField* etfCodeField() const { return etfCodeField_; }
    axp::Label* etfNameLabel() const { return etfName_; }
    axp::Label* upperLabel() const { return upper_; }
    axp::Label* lowerLabel() const { return lower_; }
    axp::TextField* amountField() const { return isCash() ? cashAmount_ : volumeField_; }
    QString purchaseAccountKey() const { return purchaseKey_; }
    // The sheet of the ETF exchange's accounts, open on the share page while the customer
    // picks the one that receives the units (null when closed).
    AxPickerViewSheet* etfAccountSheet() const { return etfAccountSheet_; }
    void quickQuantity(int divisor);
    void resetForm();

    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // After an unknown outcome, once its list has answered: the funds are asked again.
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;
    int checkFieldsValid() override;
    void userSelectedCode(const QString& code) override;
    // The account row names the account that receives the ETF's units once the ETF is
    // known (the account the order and its confirmation name); its picker chooses it.
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, bool request) override;
    void onStockAccountReceived() override;
    void userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang) override;
    void showChoicePickerWithType(int kind) override;

protected:
    void initVariable() override;
    void initUpLeftView() override;
    void layoutItems() override;
    void sendAvailableRequest(bool shown) override;
    void popConfirmView() override;

private:
    void etfCodeChanged();
    void sendCodeInfo();
    void sendCapital();
    std::unique_ptr<AxMoneyRequest> orderRequest();
    void takeEtfAccount(const AxStockAccountModel* account);
    void offerEtfAccounts();
    void showEtfAccount();
    // The account the component shares are handed in from.
    const AxStockAccountModel* componentAccount() const;
    void etfAccountPicked(axp::View* content);
    const AxStockAccountModel* purchaseAccount() const;

    struct EtfAccountRelay : AxPickerViewSheetDelegate {
        explicit EtfAccountRelay(AxEtfPurchase* p) : page(p) {}
        AxEtfPurchase* page;
        void OnMultiSheetDidDone(axp::View* content) override { page->etfAccountPicked(content); }
    };

    int pageType_ = 0;
    axp::Label* etfCodeHint_ = nullptr;
    axp::TextField* etfCodeField_ = nullptr;
    axp::Label* etfNameHint_ = nullptr;
    axp::Label* etfName_ = nullptr;
    axp::Label* componentNameHint_ = nullptr;
    axp::Label* componentName_ = nullptr;
    axp::Label* upperHint_ = nullptr;
    axp::Label* upper_ = nullptr;
    axp::Label* lowerHint_ = nullptr;
    axp::Label* lower_ = nullptr;
    axp::TextField* cashAmount_ = nullptr;
    axp::Button* clearButton_ = nullptr;
    QList<axp::Button*> quickButtons_;
    QString etfExchangeType_;
    QString purchaseKey_;
    EtfAccountRelay etfAccountRelay_{this};
    QPointer<AxPickerViewSheet> etfAccountSheet_;
    QStringList etfAccountKeys_;
    QString askedEtfCode_;
    AxAnswerGate gate_{this};
    void clearEtfInfo();
    // After the ETF's account may have changed (`before` the amount's key then): the amount
    // of the account the shares go from now is asked again.
    void followComponentAccount(const AxFormKey& before);
};

} // namespace ax
