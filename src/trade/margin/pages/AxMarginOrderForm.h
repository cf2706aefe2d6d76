#pragma once
// The order form every order page of the credit account shares: the stockholder
// account (picker by market), the code with its drop-down search, the order type by the
// security's market, the price with its step buttons, the volume with the quick
// fractions and the available amount, the bid/ask pane with the limit rows, the status
// line and the credit positions (112/403) below. A page of this form says only what
// differs: its order kinds, the amount request and the order request it sends, and how
// it titles the result. The form asks the amount after every price or security change,
// checks price and volume against the limits and the unit, and hands the order to the one
// request lifecycle: the "交易确认" it shows is drawn from the request that is sent; the
// outcome (placed, refused, unknown) comes back here, or as a notice when the form is not
// on screen; an edit, a new security or account under the open confirmation closes it.
// The amounts it asks are taken only for the security, account and direction they were
// asked for.
// Its code is in three files: set-up and inputs (AxMarginOrderForm.cpp), the quote and
// amount it asks with their answers (AxMarginOrderFormFigures.cpp), the price and volume
// checks, the order and its outcome (AxMarginOrderFormOrder.cpp).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxEntrustQuoteFeed.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/keyboards/AxKeyTitleObject.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxSubmitWait;

class AxTablePacket;

class AxMarginOrderForm : public AxViewPage,
                          public AxTradePaneDelegate,
                          public AxTradeSearchDelegate,
                          public AxStockPositionDelegate,
                          public AxStockAccountListener,
                          public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kFieldSender = 1000, kRealtimeSender = 1002, kBuyableSender = 1004, kSellableSender = 1005,
                  kBuyableQuietSender = 1006, kSellableQuietSender = 1007, kEntrustSender = 1008 };
    static constexpr int kConfirmTag = 2000;
    static constexpr int kNoticeTag = 2001;
    enum Picker { kAccountPicker = 0, kMarketAccountPicker = 1, kKindPicker = 2 };

    AxMarginOrderForm(const axp::Rect& frame, int direction);
    ~AxMarginOrderForm() override;

    int direction() const { return direction_; }
    void setDirection(int direction);
    bool isBuy() const { return direction_ == 0; }
    // Applies a caller's "basicInfo", "EntrustPrice" (integer price units), "EntrustVolume".
    void applyParams(const QVariantMap& params);

    // The security; its quotes and the amount follow.
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    QString exchangeType() const { return exchangeType_; }
    // Another page's code: searched, and the result of that exchange taken.
    void setCodeAndExchangeType(const QString& code, const QString& exchangeType);
    // Clears the security and the form; the account and the order kind stay.
    void reset();

    // The order types of the security's market for this direction (index 0 the limit order).
    const QList<AxKeyTitleObject>& optionArray() const { return optionArray_; }
    int optionIndex() const { return optionIndex_; }
    void chooseOption(int index);
    bool isLimitOrder() const { return optionIndex_ == 0; }
    QString entrustProp() const;
    // The price text of a limit order, "1" for the other types.
    QString entrustPrice() const;
    QString stockAccount() const { return stockAccount_; }
    QString accountExchangeType() const { return accountExchangeType_; }
    // The chosen account's key in the session ("沪A-E0001").
    QString accountKey() const { return accountKey_; }
    void chooseAccountAt(int row);

    void showChoicePickerWithType(int type);
    virtual void confirmButtonPressed();
    virtual void volumeCtrlPressed(int fraction);
    void changePriceBtnClick(int tag);
    void limitTradeBtnClick(int tag);
    bool checkPriceInput() const;
    bool checkVolumeInput() const;
    // Asks the amount the page may order now (flag: the market is known).
    void sendAvailableRequest(bool flag = true);

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::TextField* kindField() const { return kindField_; }
    axp::Button* accountButton() const { return accountButton_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxSubmitWait* submitWait() const { return submitWait_; }
    // The wait of an order out stands on the order button.
    axp::View* moneyWaitHost() override;
    QList<axp::Button*> fractionButtons() const { return fractionButtons_; }
    AxTradePaneView* infoPane() const { return infoPane_; }
    AxTradeInfoView* upLimitView() const { return upLimitView_; }
    AxTradeInfoView* downLimitView() const { return downLimitView_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxStockPositionView* positionView() const { return positionView_; }
    double availableVolume() const { return availableVolume_; }
    QString messageInfo() const { return messageInfo_; }
    AxPickerViewSheet* pickerSheet() const { return sheet_; }
    // An order of the form is being confirmed or is out.
    bool entrustPending() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }
    // A market order type was asked for when the form opened: a security of another market
    // keeps a market type.
    void setMarketIntent(bool on) { marketIntent_ = on; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginOrderForm>(sel) || AxViewPage::respondsTo(sel);
    }
    // The account list of a login that has just succeeded came after the form showed.
    void onStockAccountReceived() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    void userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang) override;
    // The alerts' and the picker sheet's answers (their relays call them).
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);
    bool onSheetDidDone();
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;

protected:
    // --- what a page of the form says -------------------------------------------------
    // The order types of a market (0x1100 Shanghai, 0x1200 Shenzhen, else 0) for the page's direction.
    virtual QList<AxKeyTitleObject> optionsFor(int market) const;
    // The amount request (stamped already) or null when none may go now.
    virtual std::shared_ptr<AxTablePacket> amountRequest() = 0;
    // The order request (stamped already).
    virtual std::shared_ptr<AxTablePacket> entrustRequest() = 0;
    // The text of an amount failure without a text of its own.
    virtual QString amountFailureText(int sender) const;
    // The text of an amount the counter refused without words of its own.
    virtual QString amountRefusalText(int sender) const;
    QString codeText() const;
    QString volumeText() const;
    // A sale of held shares may take their odd remainder along (selling all of them); a buy
    // and a sale of borrowed shares go in whole lots.
    virtual bool sellsOddLots() const { return !isBuy(); }
    // `v` shares are an amount of whole lots, or may be odd.
    bool inWholeLots(std::int64_t v) const;
    // What the available amount is called in front of its figure ("可买", "可卖").
    virtual QString availableHint() const { return isBuy() ? QStringLiteral("可买") : QStringLiteral("可卖"); }
    // Hooks of the pages that add rows to the form (the repayment pages): a stock was
    // loaded with its requests; the stock was cleared; a refusal of the form before the
    // confirmation (empty: none); a line after the account in the confirmation ("\n"
    // ended), drawn from the request; an order was accepted; its notice was dismissed.
    virtual void stockLoaded() {}
    virtual void stockCleared() {}
    virtual QString formRefusal() const { return QString(); }
    virtual QString confirmationWayLine(const AxMoneyRequest& request) const
    {
        (void)request;
        return QString();
    }
    virtual void orderAccepted() {}
    virtual void noticeDismissed() {}
    // The confirmation of `request`, drawn from what it carries (and the texts captured
    // with it); `warning` ends it.
    virtual QString confirmationText(const AxMoneyRequest& request, const QString& warning) const;
    // What the confirmation calls the order ("融资买入", "融券卖出", "买入", "卖出").
    static QString sideText(const AxMoneyRequest& request);
    // A price put on the form by the page (not refilled from the quotes); the amount follows.
    void fillPrice(const QString& text);
    // Builds the order types again: a page whose own types the form's construction could
    // not ask yet calls it from its constructor.
    void reloadOptions();
    // Builds the order request of the form and hands it to the lifecycle with its
    // confirmation (`warning` ends the text); the account's absence is told instead.
    void confirmOrder(const QString& warning);
    // Sends a query of the form's security whose answer only counts for the security,
    // account and direction it was asked for (`kind` names it; the latest of a kind counts).
    void sendGated(const std::shared_ptr<AxTablePacket>& packet, int sender, int kind);
    // True when `event` answers the latest query of its kind for what the form shows now.
    bool takeGated(const AxNetEvent& event) { return amountGate_.take(event); }
    // The form now shows another security, account or direction: what was confirmed is
    // not sent and earlier answers go.
    void formChanged();
    // The inputs a gated query's answer belongs to.
    AxFormKey gatedKey() const;
    bool shownOnScreen() const { return !isHidden() && window(); }
    // An alert of the form ("确定" only unless `buttons` say more).
    void showFormAlert(const QString& title, const QString& message) { showAlert(title, message, 0, {QStringLiteral("确定")}); }
    static QList<AxKeyTitleObject> kindsOf(std::initializer_list<std::pair<const char*, const char*>> rows);

private:
    void codeChanged();
    void takeSearchInfo(const AxSearchCodeInfo& info);
    void loadOptions();
    void chooseAccountFor(const QString& exchangeType);
    void showAccount();
    void sendQuoteRequests();
    void responseForField(AxNetEvent& event);
    void responseForRealtime(AxNetEvent& event);
    // A realtime record of the security, asked or pushed.
    void takeRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record);
    void responseForAvailable(AxNetEvent& event, const AxTradeAnswerVerdict& verdict);
    void resetStockQuote();
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& buttons);
    std::int64_t enteredPriceUnits() const;
    int priceUnit() const;

    struct AlertRelay : axp::AlertViewDelegate {
        AxMarginOrderForm* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page->alertViewClickedButtonAtIndex(alert, index);
        }
    };
    struct SheetRelay : AxPickerViewSheetDelegate {
        AxMarginOrderForm* page = nullptr;
        bool onSheetDidDone() override { return page->onSheetDidDone(); }
        bool onSheetDidCancel() override { return true; }
    };
    AlertRelay alertRelay_;
    SheetRelay sheetRelay_;
    int direction_ = -1;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    QString exchangeType_;
    QString stockAccount_, accountExchangeType_, accountKey_;
    QMap<QString, QString> lastAccountForExchange_; // exchange type -> stock account
    QString pendingCode_, pendingExchange_;
    bool autoFillPrice_ = true;
    bool autoReqVolume_ = false;
    bool chicangClicked_ = false;
    bool marketIntent_ = false;
    AxAnswerGate amountGate_;
    int lastErrorID_ = 0;
    int optionMarket_ = -1;
    QList<AxKeyTitleObject> optionArray_;
    int optionIndex_ = 0;
    double availableVolume_ = 0;
    std::int64_t upLimitPrice_ = 0, downLimitPrice_ = 0;
    QString messageInfo_;
    int pickerType_ = 0;
    QStringList pickerAccounts_; // account keys of the rows the account picker shows
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<class AxPickerView> picker_;
    axp::Button* accountButton_;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::TextField* kindField_;
    axp::TextField* priceField_;
    axp::TextField* volumeField_;
    axp::Label* availableLabel_;
    QList<axp::Button*> fractionButtons_;
    axp::Button* confirmButton_;
    AxSubmitWait* submitWait_ = nullptr;
    AxTradePaneView* infoPane_;
    AxTradeInfoView* upLimitView_;
    AxTradeInfoView* downLimitView_;
    AxTradeSearchView* searchView_;
    AxTradeStockInfoView* statusView_;
    AxStockPositionView* positionView_;
    // The security's quote push, from its field answer until it is cleared or the form hidden.
    AxEntrustQuoteFeed quoteFeed_{[this](const std::shared_ptr<const AxBaseRealtimeData>& record) {
        if (basicInfo_)
            takeRealtime(record);
    }};
};

} // namespace ax
