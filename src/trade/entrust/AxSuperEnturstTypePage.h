#pragma once
// The base of the order pages whose kind is a fixed type given at creation (the
// convertible-bond conversion page; the connect order page of the cross-border
// business): stockholder account, code with its search drop-down, available amount,
// volume with the four fraction buttons and the confirm button on the left; the
// bid/ask pane and the limit rows on the right; below, the pager of the order forms (the
// positions list, and the price header over the intraday trend). The base takes the
// security (account per exchange, quotes, pushes,
// automatic price), keeps the volume and price rules and the error rule of the
// available-amount answers. What is ordered, how the amount is asked, the confirmation
// and the layout are the subclass's, through the hook operations below; the subclass
// builds the page by calling buildPage() from its constructor.
//
// Types: 0 buy, 1 sell, 3 odd-share sell (cross-border), 4 conversion, 5 put-back.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxFormKey.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QMap>
#include <QPointer>
#include <memory>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxStockAccountModel;

class AxSuperEnturstTypePage : public AxViewPage,
                               public AxTradePaneDelegate,
                               public AxTradeSearchDelegate,
                               public AxStockPositionDelegate,
                               public AxStockAccountListener,
                               public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kFieldSender = 1000, kTrendSender = 1002, kBuySender = 1004, kSellSender = 1005, kBuyQuietSender = 1006,
                  kSellQuietSender = 1007, kEntrustSender = 1008 };
    static constexpr int kConfirmTag = 2000, kNoticeTag = 2001;

    ~AxSuperEnturstTypePage() override;

    int type() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    bool isBuyType() const { return type_ == 0; }
    bool isSellType() const { return type_ == 1 || type_ == 4 || type_ == 5; }
    bool isHuGangTongType() const { return unsigned(type_) < 4; }
    const QString& exchangeType() const { return exchangeType_; }
    QString entrustProp() const { return entrustProp_; }
    QString targetName() const { return targetName_; }
    void setTargetName(const QString& name) { targetName_ = name; }

    // Takes a security: account of its exchange, code field, and (`request`) its quotes.
    virtual void setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, bool request);
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const { return basicInfo_; }
    void setCode(const QString& code);
    void updateCodeForSearchInfo(const AxSearchCodeInfo& info);
    void reset();
    void volumeCtrlPressed(int fraction);
    virtual void confirmButtonPressed();
    // The outcome of the page's order: refused, its words; placed, the volume emptied (and
    // the quote when the order was of the code shown) and "交易提示" with its number, whose
    // dismissal asks the positions again. A page whose outcome differs words its own.
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // 0 when the code, the price (where there is one) and the volume may be sent.
    virtual int checkFieldsValid();
    bool checkVolumeInput() const;
    void coloredVolumeInput();
    void chooseAccount(int index);
    virtual void showChoicePickerWithType(int kind);
    AxPickerViewSheet* pickerSheet() const { return pickerSheet_; }
    QString accountKey() const { return accountKey_; }

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::Label* accountLabel() const { return accountField_; }
    axp::Label* availableHint() const { return availableHint_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    AxTradePaneView* infoPane() const { return infoPane_; }
    AxTradeSearchView* searchView() const { return searchView_; }
    AxStockPositionView* positionView() const { return positionView_; }
    double availableVolume() const { return availableVolume_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxSuperEnturstTypePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    // The refresh of every display: quotes, the search of a typed code, positions, accounts.
    void sendRequest() override;
    void onStockAccountReceived() override;
    // The pane, the limit rows and the pager below the fields.
    AxEntrustForm& form() { return form_; }
    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedCode(const QString& code) override;
    void userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang) override;

protected:
    explicit AxSuperEnturstTypePage(const axp::Rect& frame);
    // Runs the hooks that build the screen, then lays it out.
    void buildPage();
    virtual void initVariable();
    virtual void initUpLeftView();
    virtual void initUpRightView();
    virtual void initDownView();
    virtual void layoutItems() {}
    virtual void setUpOptionArray() {}
    // The field answer of the security (1000): the price the automatic fill takes (the
    // ask or bid price 1, else the last, else the previous close; 0 when none) is offered
    // before the available amount is asked. A page with a price field puts it there.
    virtual void takeFieldQuote(const AxEntrustForm::FieldQuote& quote, std::int64_t fillPrice) { (void)quote, (void)fillPrice; }
    virtual void sendAvailableRequest(bool shown) { (void)shown; }
    // The confirmation of the order the form describes, sent through the request lifecycle.
    virtual void popConfirmView() {}
    virtual void resetStockQuote();
    // Error answers of the available amount (1004, 1005) and the rest; true: handled.
    void dealErrorEvent(AxNetEvent& event);
    // The quote answers (1000, 1002); true when the event was one.
    bool dealRightEvent(AxNetEvent& event);
    void getStockQuote();
    QString backCodeField() const;
    QString accountTextPart() const;
    AxStockAccountModel* accountModel() const;
    QString securityExchangeType() const;
    // The key of a figure of the code field's security held on `account`: the security, its
    // market and the stockholder account.
    AxFormKey securityKey(const AxStockAccountModel* account) const;
    // The available amount back to "--" (its key changed).
    void clearAvailable();
    void showAlert(const QString& title, const QString& message, int tag, const QStringList& others = {});
    // The context of an order of the code field's security on the chosen account: its name
    // only while the field still names the security it was looked up for, else "--".
    AxMoneyContext orderContext() const;
    // The notice of a placed order (`kNoticeTag`) asks the positions again.
    virtual void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);
    void clearVolumeButtonFoucs();

    int type_ = 0;
    QString exchangeType_;
    QString entrustProp_;
    QString targetName_;
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    double availableVolume_ = 0;
    bool autoFillPrice_ = true;
    bool autoReqVolume_ = false;
    int lastErrorID_ = 0;
    std::int64_t upLimitPrice_ = 0, downLimitPrice_ = 0;
    double upPartHeight_ = 280;
    int tFunctionId_ = 7766;
    int codeLength_ = 6;
    QString accountKey_;
    bool isChicangClicked_ = false;
    AxEntrustForm form_{this, this, this, [this](AxTradeInfoView* row) { limitTradeBtnClick(row); }};

    axp::Label* accountHint_ = nullptr;
    axp::Label* accountField_ = nullptr;
    axp::Button* accountButton_ = nullptr;
    axp::Label* codeHint_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::Label* availableHint_ = nullptr;
    axp::Label* availableLabel_ = nullptr;
    axp::Label* volumeHint_ = nullptr;
    axp::TextField* volumeField_ = nullptr;
    QList<axp::Button*> btnArray_;
    axp::Button* confirmButton_ = nullptr;
    AxTradePaneView* infoPane_ = nullptr;
    AxTradeInfoView* upLimitTradeView_ = nullptr;
    AxTradeInfoView* downLimitTradeView_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
    AxStockPositionView* positionView_ = nullptr;
    AxTradeStockInfoView* statusView_ = nullptr;

private:
    void codeChanged();
    void responseForField(AxNetEvent& event);
    void limitTradeBtnClick(AxTradeInfoView* row);
    void pickerDone(axp::View* content);

    struct AlertRelay : axp::AlertViewDelegate {
        AxSuperEnturstTypePage* page = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page->lastErrorID_ = 0;
            page->alertViewClickedButtonAtIndex(alert, index);
        }
    };
    AlertRelay alertRelay_;
    struct SheetRelay : AxPickerViewSheetDelegate {
        AxSuperEnturstTypePage* page = nullptr;
        void OnMultiSheetDidDone(axp::View* content) override { page->pickerDone(content); }
    };
    SheetRelay sheetRelay_;
    QPointer<AxPickerViewSheet> pickerSheet_;
    QStringList pickerKeys_;
};

} // namespace ax
