#pragma once
// The order pages of listed funds and warrants, one page over the listed-fund base
// (AxFundLOFBasePage) read from one table of variants (AxListedFundVariants.def):
//   the listed-fund purchase, subscription and redemption (ordinary orders 302 with
//   "entrust_prop" "L" or "3", price "1"), the warrant exercise (302, "P"), the Shanghai
//   listed-fund purchase, subscription, redemption, custody transfer, split and merge
//   (28901 with "LFC", "LFS", "LFR", "LFT", "LFP", "LFM") and the structured-fund split
//   (7604) and merge (7603).
//
// A six-character code is searched (the query support's code search); the account row
// follows the fund's exchange; the fund's name comes with the match or from the fund
// information (7413); then the row of the variant's limit is asked (301, 403, 300, 28900,
// 7800 after the latest price, 7610) and the latest price filled in (field 49 over the
// price unit of the code's type, "%0.3f"). Each answer goes to its own row by the request
// that asked it (the sender id), never by the order the answers come in; a new code drops
// what was still asked for the previous one.
//
// Orders go through the request lifecycle: the confirmation is drawn from the request
// that is sent, the outcome (placed, refused, unknown) reaches the page while it lives,
// and an edit of the form closes an open confirmation. Every typed quantity or amount is
// judged whole (a plain decimal above zero) before anything is confirmed.
#include "network/AxNetEvent.h"
#include "quote/selfstock/AxSearchCodeInfo.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/listedfund_cash/AxFundLOFBasePage.h"
#include "trade/query/AxSearchPageSupport.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxTypingRule.h"

#include <cstdint>

namespace ax {

// One listed-fund order page.
struct AxListedFundVariant {
    enum class Order { Stock, SZLOF, DiskSplit, DiskMerge };
    // Maximum: 28900's largest quantity; Affordable: the same request where the counter
    // counts what the funds buy at the market's price (the request names no price).
    enum class Limit { Purchase, Subscribe, Holding, Warrant, Maximum, Affordable, ChangeMerge, ChangeSplit, DiskSplit, DiskMerge };
    enum class Price { None, Field, Hidden };

    const char* component;   // the registry's component name
    const char* className;   // the registry's class
    const char* selector;    // the class's create operation
    const char* targetName;  // the name the page gives itself
    const char* title;
    AxFundLOFBasePage::Form form;
    Order order;
    const char* entrustProp; // 302's or 28901's business code
    const char* entrustBs;   // 302's direction
    Limit limit;
    const char* limitLabel;
    const char* fundsLabel;  // "" without an available-funds row
    Price price;
    bool edition;            // the price row gives way in the editions priced "1"
    bool seat;               // the counterparty seat row
    bool positions;          // the holdings list under the buttons
    const char* positionsType; // the holdings' "stock_type" kept ("" all)
    const char* amountLabel;
    const char* amountPlaceholder;
    const char* codeEmpty;   // the message of an empty code
    const char* amountEmpty; // nothing typed, or zero
    const char* amountBad;   // not a plain decimal
    const char* wholeZero;   // "" or the message of an amount under one
    const char* orderTitle;  // the order button's title
    bool resetButton;
    bool resetAfterOrder;
    const char* confirmTitle;
    const char* confirmHead; // a first line of the confirmation ("" none)
    const char* confirmLines; // "label=key;..." of the request's columns and captured texts
    const char* confirmTail; // the last line ("" none)
    const char* placedText;  // "...请求已提交"
};

class AxListedFundOrderPage : public AxFundLOFBasePage,
                              public StockSearchDataResolveDelegate,
                              public CallBackDateResolveFinishedDelegate,
                              public AxStockPositionDelegate,
                              public AxMoneyObserver {
    Q_OBJECT
public:
    // Sender ids of the page's own requests.
    enum Sender { kPriceSender = 1100, kMergeAmountSender = 1012, kSplitAmountSender = 1013, kDiskAmountSender = 200,
                  kFundInfoQuery = 1014, kAffordableQuery = 1015 };
    // Tags of the page's rows.
    enum RowTag { kFundsTag = 2003, kLimitTag = 2005, kWarrantNameTag = 2006, kAmountTag = 1005, kPriceTag = 1008, kSeatTag = 1009 };

    AxListedFundOrderPage(const AxListedFundVariant& variant, const axp::Rect& frame, bool fromTrade);
    ~AxListedFundOrderPage() override;

    // Every variant, in the table's order; the one of `component`, or null.
    static const std::vector<AxListedFundVariant>& variants();
    static const AxListedFundVariant* variantOf(const QString& component);

    const AxListedFundVariant& variant() const { return variant_; }
    QString targetName() const { return QString::fromLatin1(variant_.targetName); }
    axp::TextField* amountField() const { return amountField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* seatField() const { return seatField_; }
    axp::Label* fundsLabel() const { return fundsLabel_; }
    // The warrant's name, as the code search names it (the warrant form only).
    axp::Label* warrantNameLabel() const { return warrantName_; }
    axp::Label* limitLabel() const { return limitLabel_; }
    AxStockPositionView* positionsView() const { return positions_; }
    // The latest price the custody transfer carries without showing it.
    QString entrustPrice() const { return entrustPrice_; }
    // The editions whose listed-fund orders are priced "1" ("rosk", counter type 7).
    static bool pricedByCounter();

    int navigationStatus() const override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxListedFundOrderPage>(sel) || AxFundLOFBasePage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool inputFieldValidate() override;
    void resetInputField() override;
    bool onNetResponse(AxNetEvent& event) override;

    // The supports' callbacks.
    void arrayDataCallBack(const QList<AxSearchCodeInfo>& found) override;
    void propertiesDataCallBack(const QString& value, int senderId) override;
    void dictionaryDataCallBack(const QVariantMap& fund) override;
    using CallBackDateResolveFinishedDelegate::dictionaryDataCallBack;
    using StockSearchDataResolveDelegate::dictionaryDataCallBack;
    using StockSearchDataResolveDelegate::arrayDataCallBack;
    using CallBackDateResolveFinishedDelegate::arrayDataCallBack;
    void propertiesDataCallBack(const QString& value) override { (void)value; }
    void refreshTableDate() override {}
    void userSelectedCode(const QString& code) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    void textFieldDidEndEditing(axp::TextField* f) override;
    bool textFieldShouldClear(axp::TextField* f) override;

protected:
    void codeEditingChanged() override;

private:
    void startLookup(const QString& code);
    void forgetFund();
    void askLimit();
    // The limit of the fund on the form asked again (after an order it moved).
    void askLimitAgain();
    void askPrice();
    void askChangeAmount();
    void askDiskAmount();
    void responseForField(AxNetEvent& event);
    void formChanged();
    // True while the price field shows the market's price (or none yet): the price the
    // counter's largest quantity is counted at.
    bool atMarketPrice() const;
    QString orderPrice() const;
    std::unique_ptr<AxMoneyRequest> buildOrder(const QString& amount);
    QString confirmationText(const AxMoneyRequest& order) const;
    void showFunds(const QString& value);

    const AxListedFundVariant& variant_;
    bool fromTrade_ = false;
    axp::TextField* amountField_ = nullptr;
    axp::TextField* priceField_ = nullptr;
    axp::TextField* seatField_ = nullptr;
    axp::Label* fundsLabel_ = nullptr;
    axp::Label* warrantName_ = nullptr;
    axp::Label* limitLabel_ = nullptr;
    AxStockPositionView* positions_ = nullptr;
    AxNumberFilter amountFilter_{AxTypingRule::of(AxTypingKind::FundShares)};
    AxNumberFilter priceFilter_{AxTypingRule::of(AxTypingKind::OrderDecimal)};
    AxFormAnswers answers_;
    AxFormAnswers::Ticket fundInfoTicket_ = 0;
    AxFormAnswers::Ticket affordableTicket_ = 0;
    // The fund of the last match: code, quote type and exchange.
    QString codeNo_, lookedUp_, fundExchange_;
    std::int16_t codeType_ = 0;
    QString entrustPrice_;
    long long maxWarrants_ = 0;
};

} // namespace ax
