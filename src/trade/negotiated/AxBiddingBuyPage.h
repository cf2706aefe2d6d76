#pragma once
// The auction buy order ("biddingBuyPage", "报价买单"): a quoted buy of an item of the
// auction market on the OTC quote system. The item comes from the code search (or from
// the auction quotation page with its code, name and latest price); the page shows its
// name, the add-price step the counter sets (13000 ref_value) and the deposit the counter
// asks at the amount (13001 prev_balance, asked again on every amount change). The amount
// starts at, and minus stops at, the reference price: the lowest bid the counter takes
// for an auction item (its latest bid raised by one step, else its listing price), so no
// proposed amount is one the counter must refuse. The order is 13003 "LB5": the amount as
// the price, the quantity 1, confirmed and sent through the one request lifecycle.
//
// Codes of another market take the field route: their previous close proposes the amount
// and the limit rows show the day's limits.
//
// Each answer belongs to the item it was asked for: the step and the listing to the item
// (code and market), the deposit to the item and the amount; a late answer of an item
// typed over sets nothing of the next one.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxStockBasicInfo;

class AxBiddingBuyPage : public AxViewPage,
                         public AxTradePaneDelegate,
                         public AxTradeSearchDelegate,
                         public AxStockPositionDelegate,
                         public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kStepSender = 101, kDepositSender = 102, kFieldSender = AxEntrustForm::kFieldSender,
                  kListingSender = 13005 };

    static QObject* createBiddingTradePage(const QVariant& params);
    explicit AxBiddingBuyPage(const axp::Rect& frame);
    ~AxBiddingBuyPage() override;

    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* stepLabel() const { return stepLabel_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* depositLabel() const { return depositLabel_; }
    axp::Button* minusButton() const { return minus_; }
    axp::Button* plusButton() const { return plus_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    const QString& referencePrice() const { return pNewPrice_; }

    // A code and a name from the auction quotation page; asks the add-price step only.
    void fastBiddingBuy(const QString& code, const QString& name);
    void changePriceBtnClick(int tag);
    void confirmButtonPressed();

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void userClickedOn(AxTradeInfoView*, const QString&) override {}
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void codeChanged();
    void take(const AxSearchCodeInfo& info);
    void resetTextField();
    void askStep();
    void askDeposit();
    // After the item or the amount changed: the figures of the last ones go.
    void inputsChanged();
    void colourAmount();
    // The reference of an auction item once its figures are known: its latest bid plus one
    // step (the step known), else its listing price; proposed as the amount on the listing
    // route while the customer has not changed it.
    void settleReference();

    QString pNewPrice_;
    // The auction item's latest bid and listing price (0: none), from its listing or the
    // quotation page that opened this one; whether they are known, and whether the amount
    // is still the page's proposal.
    double latest_ = 0, listing_ = 0;
    bool auctionKnown_ = false, proposing_ = false;
    QString code_, exchangeType_;
    std::int32_t type_ = 0;
    int priceUnit_ = 0;
    std::int64_t upLimit_ = 0, downLimit_ = 0;
    std::shared_ptr<AxStockBasicInfo> security_;
    AxAnswerGate gate_{this};
    axp::TextField* codeField_ = nullptr;
    axp::Label* nameLabel_ = nullptr;
    axp::Label* stepLabel_ = nullptr;
    axp::TextField* amountField_ = nullptr;
    axp::Label* depositLabel_ = nullptr;
    axp::Button* minus_ = nullptr;
    axp::Button* plus_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
    AxEntrustForm form_{this, this, this, [](AxTradeInfoView*) {}};
};

} // namespace ax
