#pragma once
// The stock order page ("stockentrustpage"): code, price and quantity of one limit buy
// or sell, with the bid/ask pane and the limit rows beside the form, the code drop-down
// under the code field, and below the pager of the order forms: the positions list, and
// the stock header over the security's intraday trend. A chosen security brings its
// field quote (previous close, limits, hand) and its trend with the realtime book;
// the buyable (301) or sellable (300) amount follows, and the fraction buttons divide
// it in whole hands. "买入"/"卖出" shows the "交易确认" text; its "确定" sends the order
// (302) once — a second tap while it is out sends nothing — and the answer is read by
// the order rule: placed (notice with the order number, form reset, positions
// refreshed), refused (the counter's text, form kept) or unknown (form kept).
// The page chooses a stockholder account per exchange (remembered while it lives) as
// soon as the session knows the accounts, follows the quote push of its security (the
// pane, the header and the positions list's price), splits a sell over the seats that
// hold the stock when the account trades on several seats, and in margin mode sends
// its amount and order requests to the margin counter.
// Its definitions are cut by concern: AxStockEntrustPage.cpp (creation, views, type, shown
// and hidden), AxStockEntrustPageChoices.cpp, AxStockEntrustPageSecurity.cpp,
// AxStockEntrustPageAmounts.cpp and AxStockEntrustPageOrder.cpp, each saying what it owns.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/keyboards/AxKeyTitleObject.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QMap>
#include <QVariant>
#include <functional>
#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxSubmitWait;

class AxBaseRealtimeData;
class AxEntrustConfirmPacket;
class AxStockAccountModel;
class AxTradePacket;

class AxStockEntrustPage : public AxViewPage,
                           public AxStockEntrustTab,
                           public AxTradePaneDelegate,
                           public AxTradeSearchDelegate,
                           public AxStockPositionDelegate,
                           public AxStockAccountListener,
                           public AxMoneyObserver {
    Q_OBJECT
public:
    // Sender ids of the page's own requests; the amount requests come in pairs, one
    // whose failure is shown and one silent.
    // 1002 is the trend, whose answer carries the realtime book (kRealtimeSender names it
    // for the pages that came before the trend).
    enum Sender { kFieldSender = 1000, kTrendSender = 1002, kRealtimeSender = kTrendSender, kBuyableSender = 1004,
                  kBuyableSilentSender = 1006,
                  kSellableSender = 1005, kSellableSilentSender = 1007, kSeatSender = 1010, kSeatSilentSender = 1009,
                  kEntrustSender = 1008, kBondSender = 1011 };
    static constexpr int kConfirmTag = 2000;
    static constexpr int kNoticeTag = 2001;
    static constexpr int kWarningTag = 2002;
    static constexpr int kAccountPicker = 0, kKindPicker = 2;

    // The factory's creation: "EntrustDirection" gives the type (0 buy, 1 sell, 2 market
    // buy, 3 market sell, 4 and 5 the bond repo sides), "EntrustTradeType" "2" margin
    // mode, a "basicInfo" security the code. Creates the page class named by `make`.
    static QObject* createPage(const QVariant& params);
    static QObject* createPageForMargin(const QVariant& params);
    explicit AxStockEntrustPage(const axp::Rect& frame, int type = 0);
    ~AxStockEntrustPage() override;

    int type() const { return type_; }
    virtual void setType(int type);
    // Margin mode: the amount (301, 300) and order (302) requests and the positions list
    // go to the margin counter; the per-seat query stays on the stock counter.
    void changeIntoMargin();
    bool isForMargin() const { return isForMargin_; }
    bool isBuy() const { return type_ == 0 || type_ == 2; }
    // Types 2 and 3: the price field holds a market-order kind of the security's market.
    bool isMarket() const { return type_ == 2 || type_ == 3; }
    const QList<AxKeyTitleObject>& marketKinds() const { return optionArray_; }
    // The kind picker's choice: the order property and the field's title.
    void chooseMarketKind(int index);
    // The "选择交易类型" sheet over the kinds; Done chooses the picked row.
    void showMarketKindPicker();
    AxPickerViewSheet* marketKindSheet() const { return kindSheet_; }
    // What the order carries: the chosen kind's key (else "0") and, for market orders, price "1".
    QString entrustProp() const;
    QString entrustPrice() const;
    // Makes the security current and asks its quotes (and then its amount).
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    // The security's quote push (benchmarks deliver pushes through it without a network).
    AxEntrustQuoteFeed& quoteFeed() { return form_.quoteFeed(); }
    // The pane, the limit rows and the pager below the fields.
    AxEntrustForm& form() { return form_; }
    // Fills from another page: the code is searched and the matching result chosen.
    void setCodeAndExchangeType(const QString& code, const QString& exchangeType);
    // Clears the security and the form (the code too when asked).
    void reset(bool clearCode);
    // As a tab of the stock trade home: cleared, then handed the security of a switch.
    void reset() override { reset(true); }
    void setCode(const QString& code, const QString& exchangeType) override
    {
        setCodeAndExchangeType(code, exchangeType);
    }
    virtual void confirmButtonPressed();
    // A check that a later business (the board agreements) runs on a confirmed buy before it
    // goes out: it gets the page, the security as the buyable answer described it and the
    // sending step, and calls that step only when the order may go. Without one the order
    // goes at once.
    using BuyCheck = std::function<void(AxStockEntrustPage& page, const QVariantMap& stock, std::function<void()> send)>;
    static void setBuyCheck(BuyCheck check);
    // "stockcode", "stockname", "exchangetype", "stockaccount", "stockplate", "tradedeadline", "riskinfo".
    QVariantMap buyCheckStock() const;
    void volumeCtrlPressed(int fraction);
    virtual void changePriceBtnClick(int direction);
    // The stockholder account in use, by its key ("沪A-A0001"); empty when none.
    const QString& accountKey() const { return accountKey_; }
    // Chooses the account of that key (the account picker's Done).
    void chooseAccount(const QString& key);
    // The "选择股东账户" sheet over every account of the session.
    void showAccountPicker();
    AxPickerViewSheet* pickerSheet() const { return kindSheet_; }

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::TextField* volumeField() const { return volumeField_; }
    const QList<axp::Button*>& fractionButtons() const { return fractionButtons_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Label* accountLabel() const { return accountLabel_; }
    axp::Button* accountButton() const { return accountButton_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxSubmitWait* submitWait() const { return submitWait_; }
    // The wait of an order out stands on the order button.
    axp::View* moneyWaitHost() override;
    // The lumKT edition's "杠杆炒股" (leveraged trading) and the tip under it; null in the others.
    axp::Button* leverageButton() const { return gangangBtn_; }
    axp::Label* leverageTip() const { return tradeLeverageInfo_; }
    AxTradePaneView* infoPane() const { return infoPane_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxStockPositionView* positionView() const { return positionView_; }
    AxTradeStockInfoView* statusView() const { return statusView_; }
    // The cultural application's labelled form: "代码", "名称", "价格", the available hint and
    // "数量" before their rows; empty in the other applications.
    const QList<axp::Label*>& hintLabels() const { return hintLabels_; }
    double availableVolume() const { return availableVolume_; }
    QString messageInfo() const { return messageInfo_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxStockEntrustPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void onStockAccountReceived() override;
    bool onNetResponse(AxNetEvent& event) override;
    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    void userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang) override;
    void userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row) override;
    // The page's own alerts (warning, notice).
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // An order of unknown outcome settled: found in today's orders (or answered late) the
    // form lets go of it as after a placed order; not found, the form stays.

    void resignAllFieldResponder();

protected:
    void applyParams(const QVariantMap& params);
    // The amount that can be bought or sold (`report`: a failure is shown).
    virtual void sendAvailableRequest(bool report = true);
    void sendAmountPacket(const std::shared_ptr<AxTradePacket>& packet, int sender, bool margin);
    // The code sent to the counter: the code field up to its first blank.
    QString codeText() const;
    // The account field's text split at "-": the stock account shown and sent.
    QString accountTextPart() const;
    AxStockAccountModel* accountModel() const;
    QString stockAccount() const;
    QString securityExchangeType() const;
    // The exchange of the buyable and sellable amounts: the security's, on the cultural page
    // its account's.
    QString amountExchangeType() const;
    bool hasSecurity() const { return bool(basicInfo_); }
    // The price field as quote units are counted (value × unit + 0.01, whole).
    std::int64_t priceUnits() const;
    bool checkPriceInput() const;
    bool checkVolumeInput() const;
    // Red for a price outside the limits, a quantity off the hand or above the amount.
    void coloredPriceInput();
    void coloredVolumeInput();
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& others = {});
    // The confirmation of the order the form describes now, drawn from the requests that
    // will be sent (one, or one per seat of a split sell).
    void showConfirmation();
    // The order(s) of the form as they will be sent; empty with the refusal shown.
    virtual std::vector<std::unique_ptr<AxMoneyRequest>> buildOrders();
    // The confirmation's text, drawn from the first order and the amount of all together.
    virtual QString confirmationText(const AxMoneyRequest& first, const QString& totalAmount);
    axp::Label* availableHintLabel() const { return availableLabel_; }
    // What the label inside the code field's right end shows for the security: its name.
    virtual QString nameText(const AxStockBasicInfo& security) const;
    void setAvailableHint(const QString& hint) { availableHint_ = hint; }
    void setConfirmTitle(const QString& title, const char* image);
    void setAutoFillPrice(bool on) { autoFillPrice_ = on; }
    // Starts a confirmation: the notes of the last order go.
    void clearOrderNotes() { alertArray_.clear(); }
    bool orderPending() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }
    // One order of the form (amount and seat given), stamped, as it will be sent.
    std::unique_ptr<AxMoneyRequest> orderRequest(const QString& amount, const QString& seatNo);
    // The per-seat holdings (403) asked on the margin counter too (the credit pages whose
    // seats the credit counter keeps).
    void setSeatsOnMarginCounter(bool on) { seatsOnMarginCounter_ = on; }
    // The quantity text of one part of a split sell.
    virtual QString splitAmountText(double amount) const;
    // The words of an amount the counter refused without words of its own (`buy`: the
    // buyable amount, else the sellable one).
    virtual QString amountRefusalText(bool buy) const;
    QString eligRiskMatchFlag_;

private:
    // The lumKT edition's row: the confirm button and "杠杆炒股" side by side when the page
    // was opened from the trade home's buy ("TradeBtnClicked") or a quick buy ("fastBuy").
    void adjustBtnFrame();
    // The cultural application's form (left column width L): hints before the rows, the
    // name on a row of its own, no account row.
    void layOutCultural(double L);
    void arrangeEditionButtons();
    // Opens the leveraged-trading account opening (the account-opening entry, "btnTag" "1").
    void gangGanChaoGuButtonPressed();
    void codeChanged();
    void sendQuoteRequests();
    void sendAvailableBuyRequest(bool report);
    void sendAvailableSellRequest(bool report);
    void sendAvailableSellRequestFor403(bool report);
    void responseForField(AxNetEvent& event);
    void loadMarketKinds();
    void responseForTrend(AxNetEvent& event);
    void responseForAvailableBuy(AxNetEvent& event);
    void responseForAvailableSell(AxNetEvent& event);
    void responseForAvailableSellFor403(AxNetEvent& event);
    void responseForBond(AxNetEvent& event);
    void failedAmount(AxNetEvent& event, int sender);
    void showAmount(const QString& text);
    // The inputs every amount answer belongs to, and what a change of them clears.
    AxFormKey amountKey() const;
    void clearSecurityNotes();
    void clearAmountFigures();
    // The account for an exchange: the one chosen last for it, else the session's.
    void takeAccountFor(const QString& exchangeType, bool firstWhenNone);
    // The parts of a sell: amount and seat of each from the seat list (one part without a
    // seat when none is listed); empty when no listed seat holds the shares.
    struct SellPart {
        QString amount, seatNo, record;
    };
    std::vector<SellPart> splitSell(double volume, const QString& referenceSeat) const;
    void showPicker(int kind);
    void pickerDone(axp::View* contentView);

    struct AlertRelay : axp::AlertViewDelegate {
        AxStockEntrustPage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page->alertViewClickedButtonAtIndex(alert, index);
        }
    };
    AlertRelay alertRelay_;
    struct SheetRelay : AxPickerViewSheetDelegate {
        AxStockEntrustPage* page = nullptr;
        void OnMultiSheetDidDone(axp::View* contentView) override { page->pickerDone(contentView); }
    };
    SheetRelay sheetRelay_;
    QPointer<AxPickerViewSheet> kindSheet_;
    int pickerType_ = kKindPicker;
    QStringList pickerKeys_;
    int type_ = 0;
    bool isForMargin_ = false;
    bool cultural_ = false;
    QList<axp::Label*> hintLabels_;
    bool seatsOnMarginCounter_ = false;
    QString accountKey_;
    bool chicangClicked_ = false;
    QString availableHint_;
    // The multi-seat sell: seats holding the stock, what is still to send, the records
    // and numbers of the parts sent.
    struct Seat {
        QString stockAccount, seatNo;
        double enableAmount = 0;
    };
    QList<Seat> seats_;
    QStringList alertArray_;
    QString curQty_;
    QString fillPriceStr_;
    QString alertInfo_, stockPlate_, tradeDeadLine_, warningInfo_;
    int lastErrorID_ = 0;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    QString exchangeType_;
    QString pendingCode_; // a code handed over by another page, chosen when its search answers
    bool autoFillPrice_ = true;
    bool priceEdited_ = false; // the price was typed since editing began
    QString pricePlaceholder_; // the limit group's placeholder while the market group shows its own
    // The amount queries' answers count only for the security they were asked for.
    AxAnswerGate amountGate_{this};
    QList<AxKeyTitleObject> optionArray_;
    int optionIndex_ = 0;
    QString entrustProp_;
    double availableVolume_ = 0;
    // Whether availableVolume_ is the counter's buyable amount of the current key.
    bool buyableKnown_ = false;
    std::int64_t upLimitPrice_ = 0, downLimitPrice_ = 0;
    QString messageInfo_;
    axp::Label* accountLabel_;
    axp::Button* accountButton_;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::TextField* priceField_;
    axp::TextField* volumeField_;
    axp::Label* availableLabel_;
    QList<axp::Button*> fractionButtons_;
    axp::Button* confirmButton_;
    AxSubmitWait* submitWait_ = nullptr;
    axp::Button* gangangBtn_ = nullptr;
    axp::Label* tradeLeverageInfo_ = nullptr;
    QString tradeBtnClicked_, fastBuy_; // the edition's page parameters
    AxTradeSearchView* searchView_;
    // The pane, the limit rows, the positions and the trend; the quote push of the
    // security from its field answer until reset or hidden.
    AxEntrustForm form_{this, this, this, [this](AxTradeInfoView* row) { userClickedOn(row, row->price()); }};
    AxTradePaneView* infoPane_ = form_.pane();
    AxTradeStockInfoView* statusView_ = form_.header();
    AxStockPositionView* positionView_ = form_.positions();
};

} // namespace ax
