#pragma once
// The ETF order page ("etfEntrustPage"): subscription during the offer period ("认购",
// a stock order 302 at price "1", property "N"), purchase ("申购", 7709, the amount as
// entrust_balance and entrust_amount) and redemption ("赎回", 7710) of ETF units, the kind
// fixed at creation ("type"). On the typed order base: stockholder account, code with its
// drop-down, the security's name, the available funds (405) or redeemable units (300),
// the amount, the order and reset buttons, the bid/ask pane and the pager of positions
// and trend with the security's pushes. The order goes through the request lifecycle.
//
// The edition variant ("etfEntrustPageForPavt") sends the purchase and redemption as the
// exchange money fund's 28526 and 28527 instead.
#include "trade/entrust/AxSuperEnturstTypePage.h"
#include "trade/session/AxAnswerGate.h"
#include "widgets/form/AxTypingRule.h"

namespace ax {

class AxEtfEntrustPage : public AxSuperEnturstTypePage {
    Q_OBJECT
public:
    enum EtfType { kSubscribe = 0, kPurchase = 1, kRedeem = 2 };
    static constexpr int kCapitalSender = 1004, kRedeemableSender = 1005;

    static QObject* createEtfEntrustPage(const QVariant& params);
    AxEtfEntrustPage(const axp::Rect& frame, int etfType, int market);

    int etfType() const { return etfType_; }
    int market() const { return market_; }
    QString operationName() const;
    // The amount row's label, used in the page's messages.
    virtual QString volumnHitName() const;
    axp::Label* nameLabel() const { return nameValue_; }
    axp::Button* resetButton() const { return clearButton_; }
    void clearButtonPressed();

    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // After an unknown outcome, once its list has answered: the funds are asked again.
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;
    int checkFieldsValid() override;

protected:
    void initVariable() override;
    void initUpLeftView() override;
    void layoutItems() override;
    void sendAvailableRequest(bool shown) override;
    void popConfirmView() override;
    void resetStockQuote() override;
    void takeFieldQuote(const AxEntrustForm::FieldQuote& quote, std::int64_t fillPrice) override;
    // The order the form describes, stamped (null without a stockholder account).
    virtual std::shared_ptr<AxTablePacket> orderPacket(const AxStockAccountModel& account) const;

    int etfType_ = kSubscribe;
    int market_ = 0;

private:
    void sendAvailableOnce(bool shown);

    axp::Label* nameHint_ = nullptr;
    axp::Label* nameValue_ = nullptr;
    axp::Button* clearButton_ = nullptr;
    AxNumberFilter amountFilter_;
    AxAnswerGate availableGate_{this};
    QString shownCode_;
};

class AxEtfEntrustPageForPavt : public AxEtfEntrustPage {
    Q_OBJECT
public:
    static QObject* createEtfEntrustPage(const QVariant& params);
    using AxEtfEntrustPage::AxEtfEntrustPage;
    QString volumnHitName() const override;

protected:
    std::shared_ptr<AxTablePacket> orderPacket(const AxStockAccountModel& account) const override;
};

} // namespace ax
