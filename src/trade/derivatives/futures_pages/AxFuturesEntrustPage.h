#pragma once
// The futures order page ("futsentrustpage", "普通委托"): contract, price and lots of one
// order, opened or closed, speculation or hedge, with the contract's live quote (best ask
// and bid, last, limits, previous settlement) and the account's available funds, risk
// and long and short holdings beside the form.
//
// A chosen contract brings its realtime quote, then its pushes; its check (1002) gives
// the price step and the exchange; the capital (1508) and positions (1503) follow every
// display. Prices are counted in the contract's own quote units, never in floats. An
// order is whole lots only and goes through the one request lifecycle (1004): the
// confirmation ("交易确认") is drawn from the order that is sent, for the chosen contract;
// a new contract or an edit of the form closes it, and a second tap while it is open or
// out sends nothing. The answers of the page's queries are taken only for the contract
// they were asked for (a late one is dropped).
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "network/AxAutoPushManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "widgets/button/AxCheckBoxWidgets.h"

#include <QPointer>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>

namespace axp {
class Button;
class Label;
class ScrollView;
struct KeyboardNotice;
} // namespace axp

namespace ax {

class AxStockBasicInfo;

class AxFuturesEntrustPage : public AxFutsMenuPage,
                             public AxAutoPushDelegate,
                             public axp::TextFieldDelegate,
                             public AxMenuBarDelegate,
                             public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kRealtimeSender = 1001, kContractSender = 1002, kCapitalSender = 1003, kPositionSender = 1004,
                  kEntrustSender = 1008 };
    // The order buttons, by tag: buy open, sell open, buy close, sell close.
    enum OrderKind { kBuyOpen = 0, kSellOpen = 1, kBuyClose = 2, kSellClose = 3 };
    // The labels of the right-hand column, by index.
    enum Value { kEnable = 0, kLong, kShort, kRisk, kAsk, kAskVolume, kBid, kBidVolume, kLast, kUpLimit, kPreSettle,
                 kDownLimit, kValueCount };

    // "basicInfo" (a security), "EntrustPrice" (whole quote units), "EntrustVolume" (lots);
    // "contract_code" names a contract to search (a position row's).
    static QObject* createPage(const QVariant& params);
    explicit AxFuturesEntrustPage(const axp::Rect& frame);
    ~AxFuturesEntrustPage() override;

    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    void setContractCode(const QString& code);
    void setEntrustPrice(const QString& price);
    void setEntrustVolume(const QString& volume);
    QString exchangeType() const { return exchangeType_; }
    // The price step in quote units (0 until the contract check answers).
    std::int64_t priceStepUnits() const { return priceStep_; }
    bool autoFillPrice() const { return autoFillPrice_; }
    bool orderPending() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }

    // The request sequence: search (when asked), quote, check, positions, capital.
    void requestSequence();
    void confirmPressed(int kind);
    // The order of button `kind` as it would be sent now (null without a contract or a
    // futures session).
    std::unique_ptr<AxMoneyRequest> orderRequest(int kind) const;
    // The confirmation's text, drawn from the order.
    static QString confirmationText(const AxMoneyRequest& order);
    // The input check's message ("" when the order may go on).
    QString checkAllInput() const;
    void changePrice(int direction);
    void changeVolume(int direction);
    void priceRowPressed(int tag);

    axp::TextField* contractField() const { return contractField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    AxCheckBoxWidgets* hedgeBox() const { return hedgeBox_; }
    AxCheckBoxWidgets* closeTodayBox() const { return closeTodayBox_; }
    axp::Button* orderButton(int kind) const { return orderButtons_[std::size_t(kind)]; }
    axp::Label* valueLabel(int index) const { return values_[std::size_t(index)]; }
    AxTradeSearchView* searchView() const { return searchView_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFuturesEntrustPage>(sel) || AxFutsMenuPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results);
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info);
    bool textFieldShouldReturn(axp::TextField* field) override;
    void textFieldDidBeginEditing(axp::TextField* field) override;
    void textFieldDidEndEditing(axp::TextField* field) override;
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void keyboardWillShow(const axp::KeyboardNotice& notice);
    void keyboardWillHide();
    struct Quote {
        std::int64_t ask = 0, askVolume = 0, bid = 0, bidVolume = 0, last = 0, upLimit = 0, preSettle = 0,
                     downLimit = 0;
    };
    void contractChanged();
    void takeHit(const AxSearchCodeInfo& hit);
    void sendRealtime();
    void sendContractCheck();
    void sendCapital();
    void sendPositions();
    void responseForRealtime(AxNetEvent& event);
    void responseForContract(AxNetEvent& event);
    void responseForCapital(AxNetEvent& event);
    void responseForPositions(AxNetEvent& event);
    void refreshQuote();
    // The long and short holdings of the contract of the hedge type the box ticks.
    void showHoldings();
    // The form changed under an open confirmation: it closes, nothing goes out.
    void formChanged();
    void endEditing();
    std::int64_t effectiveStep();
    // Decimals of a price the buttons make: the contract's, or the step's when it has more.
    int priceDecimals() const;

    // The code drop-down's answers (a delegate of its own: the page is the text fields').
    struct SearchRelay : AxTradeSearchDelegate {
        AxFuturesEntrustPage* page = nullptr;
        void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& r) override { page->searchResultRecievedWithArray(r); }
        void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override { page->userSelectedRowWithInfo(info); }
    };
    SearchRelay searchRelay_;
    axp::ScrollView* form_ = nullptr;
    QMetaObject::Connection keyboardShow_;
    QMetaObject::Connection keyboardHide_;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::optional<Quote> quote_;
    QString exchangeType_;
    QString pendingCode_; // searched on the next request sequence
    bool needSearch_ = false;
    bool autoFillPrice_ = false;
    bool subscribed_ = false;
    int entrustType_ = 0;
    // One cycle per contract: answers asked for another contract are dropped.
    AxAnswerGate gate_;
    // The positions answer's rows (contract, side, hedge type, lots), kept so that the
    // hedge box shows its own holdings.
    struct Holding {
        QString contract, side, hedge;
        std::int64_t lots = 0;
    };
    QList<Holding> holdings_;
    bool holdingsKnown_ = false;
    struct HedgeRelay : AxCheckBoxWidgetsDelegate {
        AxFuturesEntrustPage* page = nullptr;
        void onCheckBoxClick(AxCheckBoxWidgets*) override;
    };
    HedgeRelay hedgeRelay_;
    std::int64_t priceStep_ = 0;
    int stepDecimals_ = 0;
    QList<AxSearchCodeInfo> searchResults_;
    QPointer<axp::AlertView> notFound_;
    axp::TextField* contractField_;
    axp::TextField* priceField_;
    axp::TextField* volumeField_;
    AxCheckBoxWidgets* hedgeBox_;
    AxCheckBoxWidgets* closeTodayBox_;
    std::array<axp::Button*, 4> orderButtons_{};
    std::array<axp::Label*, kValueCount> values_{};
    AxTradeSearchView* searchView_;
};

} // namespace ax
