#pragma once
// The daily cash product's buy form ("nelkBuyEntrustPage", title given by its opener):
// the Shenzhen stockholder account, the product (from the product list 28516, fetched
// once by a positions list that is never shown), its terms, the available funds (405)
// and the amount. "提交" checks the form, then asks whether the account has signed the
// quote-repo agreement "702" (28524): signed, the purchase (28517) is confirmed and sent
// through the request lifecycle; not signed, "未签署协议" leads to the agreement page
// ("nelkBjhgProtolSignPage") for that account. The success message
// "委托成功,委托编号为:…" follows only an answer whose dataset says success.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"

#include <QMap>

namespace ax {

struct AxNelkQueryRowData {
    QString productCode, productName, tradeUnit, repurchasePeriod, minBuyUnit, maturityPurchaseProfit,
        advancePurchaseProfit, availableMoney, stockCode;
};

class AxNelkBuyPage : public AxViewPage,
                      public AxMoneyObserver,
                      public AxStockPositionDelegate {
    Q_OBJECT
public:
    enum Sender { kProtocolSender = 203, kCapitalSender = 204 };
    static constexpr int kUnsignedTag = 102;
    static QObject* createPage(const QVariant& params);
    explicit AxNelkBuyPage(const axp::Rect& frame);
    ~AxNelkBuyPage() override;

    void setCurStockCode(const QString& code) { curStockCode_ = code; }
    void initPrepareData();
    void sendBankCapitalQuery();
    void confirmPressed();
    void resetPressed();
    void setNelkQueryRowData(const QString& productCode);

    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* productField() const { return productField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* productCodeLabel() const { return values_[0]; }
    axp::Label* tradeUnitLabel() const { return values_[1]; }
    axp::Label* minimumLabel() const { return values_[3]; }
    axp::Label* availableLabel() const { return available_; }
    axp::Button* confirmButton() const { return confirm_; }
    const AxStockAccountModel* chosenAccount() const { return accounts_->chosen(); }

    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxNelkBuyPage>(sel) || AxViewPage::respondsTo(sel); }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void getReturnPacket(AxTablePacket& answer) override;


private:
    void protocolAnswered(AxTablePacket& answer);
    void confirmPurchase();
    void openSignPage();
    bool amountOutOfRange() const { return amountRefusal().has_value(); }
    // Why the amount cannot be bought (above the funds, below the minimum purchase, off the
    // trade unit), in words that name the product's own figure; nothing when it can.
    std::optional<QString> amountRefusal() const;

    QString curStockCode_;
    bool loadingProducts_ = false;
    QList<AxNelkQueryRowData> products_;
    AxFormAnswers answers_;
    nelk::AmountField amountKit_;
    axp::TextField* accountField_;
    axp::TextField* productField_;
    axp::TextField* amountField_;
    axp::Label* values_[6];
    axp::Label* available_;
    axp::Button* confirm_;
    AxFormPicker<AxStockAccountModel>* accounts_;
    AxFormPicker<AxNelkQueryRowData>* productPicker_;
    AxStockPositionView* fetcher_;
    struct AlertRelay : axp::AlertViewDelegate {
        AxNelkBuyPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    };
    AlertRelay alertRelay_;
};

} // namespace ax
