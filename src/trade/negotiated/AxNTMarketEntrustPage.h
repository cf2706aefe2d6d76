#pragma once
// The share-transfer order page ("ntmentrust"): intent, fixed-price and the further order
// kinds of the national share-transfer system, each a buy or a sell. entrustType (0 to 9)
// gives the kind (value / 2: "a", "b", "c", "cc", "d") and the direction (value mod 2).
//
// The form: stockholder account (a picker), code with the code-search drop-down, price
// with its steppers (the negotiated forms' one stepper rule), the buyable (301) or
// sellable (403) amount, the volume with the four fraction buttons, confirm and reset;
// beside it the bid/ask pane, below it the reported intent quotations (393) and the
// security's header over its intraday trend (AxEntrustForm). A tapped quotation fills the
// security, its price and its quantity, the quantity cut down to what can be bought (whole
// hands) or sold once that amount is known, in words that say so. The order (332) is
// confirmed and sent through the one request lifecycle; a volume or price outside the
// rules is warned in the confirmation with its cause, a zero one refused.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"

#include <QList>
#include <memory>
#include <optional>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxStockAccountModel;
class AxStockBasicInfo;
template <class T>
class AxFormPicker;

class AxNTMarketEntrustPage : public AxViewPage,
                              public AxTradePaneDelegate,
                              public AxTradeSearchDelegate,
                              public AxStockPositionDelegate,
                              public AxStockAccountListener,
                              public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kFieldSender = AxEntrustForm::kFieldSender, kTrendSender = AxEntrustForm::kTrendSender,
                  kBuyableSender = 1004, kSellableSender = 1005 };

    static QObject* createPage(const QVariant& params);
    // The second factory: entrustType 0 to 5 only (another value opens an intent buy); with
    // a named security the price comes as "EntrustPrice" in thousandths, written with the
    // security's places, and "PriceString" is read only without one.
    static QObject* createTestPage(const QVariant& params);
    AxNTMarketEntrustPage(const axp::Rect& frame, int entrustType);
    ~AxNTMarketEntrustPage() override;

    // The kind (0 "a", 1 "b", 2 "c", 3 "cc", 4 "d") and direction (0 buy, 1 sell).
    int kind() const { return kind_; }
    bool isSell() const { return direction_ == 1; }
    // The order property of the kind; the buyable request of kind "d" carries none.
    QString entrustProp() const;

    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Button* priceButton(int direction) const { return direction < 0 ? minus_ : plus_; }
    axp::Button* fractionButton(int n) const { return n >= 1 && n <= fractions_.size() ? fractions_[n - 1] : nullptr; }
    axp::Button* confirmButton() const { return confirmButton_; }
    axp::Button* resetButton() const { return resetButton_; }
    AxStockPositionView* quotationList() const { return form_.positions(); }
    const std::shared_ptr<AxStockBasicInfo>& security() const { return security_; }
    double availableVolume() const { return available_; }
    // Whether the typed volume obeys the rules (whole hands for a buy, never above what is
    // available, not 0, no leading "0"); whether the price lies within the day's limits.
    bool volumeValid() const;
    bool priceValid() const;
    // Why the typed volume breaks the rules, in the customer's words ("委托数量超过可买数量1011",
    // "委托数量须为100的整数倍", …); empty when it obeys them.
    QString volumeProblem() const;

    void setCode(const QString& code) { codeText_ = code; }
    void stepPrice(int direction);
    void pressFraction(int n);
    void confirmButtonPressed();
    void reset();

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    // A reported quotation tapped in the list below: its security is taken as if typed, then
    // its price and quantity fill the form.
    void userSelectedRowData(const AxPositionRowData& row) override;
    void onStockAccountReceived() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void codeChanged();
    void take(const AxSearchCodeInfo& info);
    void takeAccounts();
    const AxStockAccountModel* chosenAccount() const;
    void askAmount();
    void takeAmount(AxNetEvent& event, bool buy);
    void amountAnswer(AxNetEvent& event, bool buy);
    void fieldAnswer(AxNetEvent& event);
    void clearQuote();
    void showAvailable();
    int places() const;

    int kind_ = 0;
    int direction_ = 0;
    std::shared_ptr<AxStockBasicInfo> security_;
    QString exchangeType_;
    QString codeText_; // a code the opener gave, searched on display
    double available_ = 0;
    std::int64_t upLimit_ = 0, downLimit_ = 0;
    bool autoFill_ = true;
    // The tapped quotation's code, price and quantity, until its security is taken.
    struct TappedQuote {
        QString code, price, amount;
    };
    std::optional<TappedQuote> tapped_;
    // The tapped quotation's quantity while it stands in the volume field, until the
    // buyable (or sellable) amount and the security's hand have answered: more than the
    // amount allows is cut down to it.
    long long quoteVolume_ = 0;
    bool quoteAmountIn_ = false, quoteHandIn_ = false;
    void capQuoteVolume();
    bool priceTyped_ = false;
    AxAnswerGate gate_{this};
    axp::TextField* accountField_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::TextField* priceField_ = nullptr;
    axp::TextField* volumeField_ = nullptr;
    axp::Label* availableLabel_ = nullptr;
    axp::Button* minus_ = nullptr;
    axp::Button* plus_ = nullptr;
    QList<axp::Button*> fractions_;
    axp::Button* confirmButton_ = nullptr;
    axp::Button* resetButton_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
    bool withQuotations_ = true;
    qreal pagerTop_ = 300;
    AxEntrustForm form_{this, this, this, [this](AxTradeInfoView* row) { userClickedOn(row, row->price()); }};
};

} // namespace ax
