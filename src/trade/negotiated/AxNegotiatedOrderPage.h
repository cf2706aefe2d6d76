#pragma once
// The order pages of the OTC quote system: the six agreement-price pages (intent, fixed
// price and confirm, buy and sell), the market-maker page (both sides on one form) and the
// investor sell page. One page, configured by a row of AxNegotiatedPages.def: its order
// properties, the quotes it lists (query 6177 by trans_type), the amount it asks for each
// side, the price it proposes and what a listed quote fills in.
//
// The form: code with the code-search drop-down, name, per side a price and an amount with
// their steppers and the amount the counter allows, the agreement number on the confirm
// pages; beside it the bid/ask pane and the limit rows, below it the quotes list and the
// security's header over its intraday trend (AxEntrustForm: the field quote, the trend
// and the push of the chosen security). The holder account on the OTC quote system
// (13016) is asked on every display and configures the quotes list.
//
// Every order is a deal-to-order request (13019, exchange type "O1") confirmed and sent
// through the one request lifecycle; both sides of the market-maker form go as two
// requests, buy first, each judged and reported on its own.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxFormView;
class AxStockBasicInfo;

// One page of the family (a row of AxNegotiatedPages.def).
struct AxNegotiatedVariant {
    enum Prefill { None, BestAsk, BestBid };
    // What a tapped row of the quotes list does.
    enum RowUse {
        FillQuote,  // code, price, amount and agreement number from the row; its code searched
        IntentCode, // an intent quote ("HB"/"HS") gives its code; any other row is refused
        CodeOnly,   // the row's code, when it has one, is searched (6177 rows carry none)
    };
    const char* component;
    const char* title;
    const char* buyProp;   // "" without a buy side
    const char* sellProp;  // "" without a sell side
    const char* transType; // the quotes listed (6177 "trans_type")
    Prefill prefill;
    RowUse rowUse;
    bool agreementNumber; // the confirm pages' "协议编号"
    bool holderAccount;   // the 13016 holder account configures the list (all but the investor sell)

    bool hasBuy() const { return *buyProp != '\0'; }
    bool hasSell() const { return *sellProp != '\0'; }
    bool bothSides() const { return hasBuy() && hasSell(); }
    static const AxNegotiatedVariant* byComponent(const QString& component);
    static const std::vector<AxNegotiatedVariant>& all();
};

// The steppers of the negotiated forms (one rule for every price and amount button).
namespace negotiatedstep {
// A price text one `step` up (+1) or down (-1), written with `places` decimals. Down never
// raises a price and never goes below one step: 0.50 gives 0.49, 0.01 stays, and an empty
// or zero price stays as it is (nothing is written).
std::optional<QString> price(const QString& text, int direction, double step, int places);
// An amount text `lot` up or down, never below 0; down on an empty amount writes nothing.
std::optional<QString> amount(const QString& text, int direction, long long lot);
// Whether a price is outside the day's limits (quote units; both 0 when unknown): red.
bool priceOutsideLimits(const QString& text, int priceUnit, std::int64_t upLimit, std::int64_t downLimit);
} // namespace negotiatedstep

class AxNegotiatedOrderPage : public AxViewPage,
                              public AxTradePaneDelegate,
                              public AxTradeSearchDelegate,
                              public AxStockPositionDelegate,
                              public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kFieldSender = AxEntrustForm::kFieldSender, kTrendSender = AxEntrustForm::kTrendSender,
                  kHolderSender = 2001, kBuyableSender = 101, kSellableSender = 102 };
    enum Side { Buy = 0, Sell = 1 };

    static QObject* createPage(const AxNegotiatedVariant& variant, const QVariant& params);
    AxNegotiatedOrderPage(const axp::Rect& frame, const AxNegotiatedVariant& variant);
    ~AxNegotiatedOrderPage() override;

    const AxNegotiatedVariant& variant() const { return variant_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    // The side's controls (null where the page has no such side).
    axp::TextField* priceField(Side s) const { return sides_[s].price; }
    axp::TextField* amountField(Side s) const { return sides_[s].amount; }
    axp::Label* availableLabel(Side s) const { return sides_[s].available; }
    axp::Button* stepButton(Side s, bool price, int direction) const;
    axp::TextField* agreementField() const { return agreementField_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxStockPositionView* quotesList() const { return form_.positions(); }
    AxEntrustForm& form() { return form_; }
    const std::shared_ptr<AxStockBasicInfo>& security() const { return security_; }
    const QString& exchangeType() const { return exchangeType_; }
    const QString& holderStockAccount() const { return stockAccount_; }

    void stepPrice(Side s, int direction);
    void stepAmount(Side s, int direction);
    void confirmButtonPressed();

    bool respondsTo(AxSel sel) const override { return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentWillDisappear || AxViewPage::respondsTo(sel); }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void getReturnPacket(AxTablePacket& answer) override;
    void userSelectedRowData(const AxPositionRowData& row) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    struct SideControls {
        axp::TextField* price = nullptr;
        axp::TextField* amount = nullptr;
        axp::Label* available = nullptr;
        axp::Button* buttons[4] = {nullptr, nullptr, nullptr, nullptr}; // price -, +, amount -, +
    };
    bool hasSide(Side s) const { return s == Buy ? variant_.hasBuy() : variant_.hasSell(); }
    QString propOf(Side s) const;
    axp::TextField* stepperRow(AxFormView* rows, const QString& label, Side s, bool price);
    void codeChanged();
    void take(const AxSearchCodeInfo& info);
    void clearForm(bool keepCode);
    // Empties the name, each side's price, amount and available amount (asking the
    // available amounts again when `askAgain`) and the agreement number.
    void clearFigures(bool askAgain);
    void sendHolderAccount();
    void configureQuotes();
    void askAmount(Side s);
    void enableAmount(Side s);
    void fieldAnswer(AxNetEvent& event);
    void amountAnswer(AxNetEvent& event, Side s);
    void colourPrice(Side s);
    bool sideComplete(Side s) const;
    std::unique_ptr<AxMoneyRequest> orderOf(Side s) const;
    QString confirmationOf(const std::vector<std::unique_ptr<AxMoneyRequest>>& orders) const;

    const AxNegotiatedVariant& variant_;
    std::shared_ptr<AxStockBasicInfo> security_;
    QString exchangeType_;
    int priceUnit_ = 1000;
    qreal pagerTop_ = 282;
    std::int64_t upLimit_ = 0, downLimit_ = 0;
    QString fundAccount_, stockAccount_;
    // A quote taken from the list waits for its code's search: its price and amount are
    // written once the security is taken, and the field answer keeps them.
    std::optional<AxPositionRowData> pendingRow_;
    bool rowFilled_ = false;
    // The quotes list's rows by answer position, each as column → text.
    std::vector<QMap<QString, QString>> listRows_;
    const QMap<QString, QString>* cellsOf(const AxPositionRowData& row) const;
    // The quotation rows' columns by place (the counter's own bj… columns): the security,
    // the price, the amount and the agreement number.
    static constexpr int kQuoteCodeColumn = 0, kQuotePriceColumn = 2, kQuoteAmountColumn = 3, kQuoteAgreementColumn = 13;
    static QString quoteCode(const AxPositionRowData& row);
    // The buyable and sellable amounts, each of the security, market, account (and the buy
    // price) it was asked for.
    AxAnswerGate amountGate_{this};
    AxFormKey amountKey() const;
    axp::TextField* codeField_ = nullptr;
    axp::Label* nameLabel_ = nullptr;
    SideControls sides_[2];
    axp::TextField* agreementField_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
    AxEntrustForm form_{this, this, this, [this](AxTradeInfoView* row) { userClickedOn(row, row->price()); }};
};

} // namespace ax
