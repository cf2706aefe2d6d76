#pragma once
// The financed new-stock subscription of both pledge-financing products
// ("vyxoNewStockEntrustPage", "duxaNewStockEntrustPage"; no request names the product):
// stockholder account, subscription code, price, quantity and the counter's amounts
// (28763: "可买", "可用", "自有可用", "专项可用"), the code's quote beside the form (bid/ask
// pane, limit tiles) and below it the counter's issues of the day (107) over the small
// intraday chart. A chosen code brings its issue price (107) and then its amounts; "买入"
// checks price and quantity (whole hands, never more than the counter allows), confirms
// the order drawn from the request and sends it (28761) through the one request
// lifecycle. Answers of a previous code or account are dropped (the form's cycle).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxKeyboardForm.h"

#include <memory>

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxStockAccountModel;
class AxStockBasicInfo;
template <class T>
class AxFormPicker;

// The quantity rule of the financed subscription: not 0, no leading "0"; whole hands, and
// above the available quantity only its whole hands.
bool axRzdxVolumeValid(const QString& text, long long hand, double available);

class AxRzdxNewStockEntrustPage : public AxViewPage,
                                  public AxTradePaneDelegate,
                                  public AxTradeSearchDelegate,
                                  public AxStockPositionDelegate,
                                  public AxStockAccountListener,
                                  public AxMoneyObserver,
                                  public axp::TextFieldDelegate {
    Q_OBJECT
public:
    enum Sender { kFieldSender = AxEntrustForm::kFieldSender, kTrendSender = AxEntrustForm::kTrendSender,
                  kAmountSender = 1004, kIssueSender = 2002 };

    // The parameter: "frame", "EntrustDirection" (0 subscribes; 1 to 3 neither fill the
    // issue price nor ask the amounts, and their order names no direction and no quantity;
    // anything else is 0), "basicInfo" (a code, or a security taken without quote
    // requests), "EntrustPrice" in quote units (below 1 none), else "PriceString".
    static QObject* createPage(const QVariant& params);
    explicit AxRzdxNewStockEntrustPage(const axp::Rect& frame, int direction = 0);
    ~AxRzdxNewStockEntrustPage() override;

    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* volumeField() const { return volumeField_; }
    axp::Label* buyableLabel() const { return buyable_; }
    axp::Label* balanceLabel() const { return balance_; }
    axp::Label* selfBalanceLabel() const { return selfBalance_; }
    axp::Label* ipoBalanceLabel() const { return ipoBalance_; }
    axp::Button* buyButton() const { return buyButton_; }
    AxStockPositionView* issues() const { return form_.positions(); }
    AxEntrustForm& form() { return form_; }
    // Everything on the page: it can scroll by the keyboard's height while one is up.
    AxKeyboardForm* keyboardForm() const { return scroll_; }
    int type() const { return type_; }
    const std::shared_ptr<AxStockBasicInfo>& security() const { return security_; }
    double availableVolume() const { return availableVolume_; }
    long long hand() const { return hand_; }

    // A code taken as the drop-down or an issue row gives it.
    void take(const QString& code, const QString& name, const QString& exchangeType, std::int32_t type);
    // A security handed over at creation: current, without quote requests.
    void setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& info, const QString& exchangeType);
    // A price handed over at creation: no issue price over it, the amounts asked for it
    // once the price field is left.
    void setGivenPrice(const QString& price);
    void stepPrice(int direction);
    void stepVolume(int direction);
    void buyButtonPressed();
    void reset();

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxRzdxNewStockEntrustPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void onStockAccountReceived() override;
    void userClickedOn(AxTradeInfoView* row, const QString& price) override;
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results) override;
    void userSelectedRowWithInfo(const AxSearchCodeInfo& info) override;
    void userSelectedRowData(const AxPositionRowData& row) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The code field: a letter or digit first, at most six; its clear button resets the page.
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldClear(axp::TextField* field) override;

private:
    axp::TextField* stepperRow(class AxFormView* rows, const QString& label, int tagBase, int places);
    void codeChanged();
    void accountFollowsExchange();
    void askIssuePrice();
    void askAmounts();
    void fieldAnswer(AxNetEvent& event);
    void issueAnswer(AxTablePacket& answer);
    void amountAnswer(AxTablePacket& answer);
    void colourVolume();
    const AxStockAccountModel* chosenAccount() const;

    std::shared_ptr<AxStockBasicInfo> security_;
    QString exchangeType_;
    int type_ = 0;
    bool autoRequest_ = false; // a typed or given price asks the amounts when the field is left
    bool issueAsked_ = false;  // the issue price of this security is asked
    double availableVolume_ = 0;
    long long hand_ = 100;
    std::int64_t upLimit_ = 0, downLimit_ = 0;
    int priceUnit_ = 1;
    bool autoFill_ = true;
    AxAnswerGate gate_{this};
    axp::TextField* accountField_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::TextField* priceField_ = nullptr;
    axp::TextField* volumeField_ = nullptr;
    axp::Label* buyable_ = nullptr;
    axp::Label* balance_ = nullptr;
    axp::Label* selfBalance_ = nullptr;
    axp::Label* ipoBalance_ = nullptr;
    axp::Button* buyButton_ = nullptr;
    AxTradeSearchView* searchView_ = nullptr;
    qreal pagerTop_ = 0;
    AxKeyboardForm* scroll_ = new AxKeyboardForm(axp::Rect(), this);
    AxEntrustForm form_{scroll_, this, this, [this](AxTradeInfoView* row) { userClickedOn(row, QString()); }};
};

} // namespace ax
