#pragma once
// The quoted repo buy page ("openbjhg"): the products on offer (7700, rows with "buy_flag"
// "0" left out), the chosen product's terms with the customer's quota and funds (7701),
// the rate of the amount tier the typed amount reaches (28427), renewal and its end date,
// and the order (7702) through the one request lifecycle: the confirmation is drawn from
// the order that will be sent. Opened with a product ("bjhgCodeModel") from the product
// list, or without one from the menu, when it shows the first product of the list.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/repo/AxBjhgCodeModel.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QDate>
#include <QPointer>
#include <memory>

namespace axp {
class Button;
class DatePicker;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFormView;
class AxStockAccountModel;

class AxBjhgEntrustPage : public AxViewPage,
                          public AxMoneyObserver,
                          public AxTradeQueryOperationDelegate,
                          public AxCheckBoxWidgetsDelegate,
                          public AxPickerViewSheetDelegate,
                          public axp::TextFieldDelegate {
    Q_OBJECT
public:
    enum Sender { kCodesSender = 1001, kBalanceSender = 1002, kTiersQuery = 1003 };
    static QObject* createPage(const QVariant& params);
    explicit AxBjhgEntrustPage(const QVariantMap& params = {});
    ~AxBjhgEntrustPage() override;

    // Money mode unless "trade_bjhg_entrust_mode" is "1".
    static bool entrustModeAmount();
    // The product shown (tier-adjusted while an amount reaches a tier) and its own terms.
    const AxBjhgCodeModel* codeModel() const { return shown_ ? &*shown_ : nullptr; }
    const AxBjhgRenewal& renewal() const { return renewal_; }
    const QList<AxBjhgCodeModel>& products() const { return products_; }
    const QList<AxBjhgCodeModel>& tiers() const { return tiers_; }
    axp::TextField* amountField() const { return amount_; }
    AxFormPicker<AxBjhgCodeModel>* codePicker() const { return codePicker_; }
    QDate endDate() const { return endDate_; }
    // Shows `m` (step B of the product rules) and keeps it as the base product.
    void chooseProduct(const AxBjhgCodeModel& m);
    void showTierOfAmount();
    AxFormKey balanceKey() const;
    void confirm();
    void clearDisplay();

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBjhgEntrustPage>(sel) || AxViewPage::respondsTo(sel);
    }
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    bool onSheetDidDone() override;
    bool onSheetDidCancel() override { return true; }
    bool textFieldShouldBeginEditing(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

private:
    void show(const AxBjhgCodeModel& m);
    void selectShownProduct();
    void layoutRows();
    void amountChanged();
    void sendCodes();
    void sendBalance();
    void sendTiers();
    void openEndDate();
    axp::Label* valueLabel();

    std::optional<AxBjhgCodeModel> shown_, base_;
    QList<AxBjhgCodeModel> products_, tiers_;
    AxBjhgRenewal renewal_;
    QDate endDate_;
    QString quotaShown_;
    QString accountWarned_;
    bool settingItems_ = false;
    AxFormAnswers answers_;
    AxNumberFilter amountFilter_;
    std::unique_ptr<AxTradeQueryOperation> tierQuery_;
    AxFormAnswers::Ticket tierTicket_ = 0;
    axp::ScrollView* scroll_ = nullptr;
    AxFormView* form_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::TextField* accountField_ = nullptr;
    AxFormPicker<AxBjhgCodeModel>* codePicker_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accountPicker_ = nullptr;
    axp::Label *name_ = nullptr, *term_ = nullptr, *rate_ = nullptr, *earlyRate_ = nullptr, *quota_ = nullptr,
               *funds_ = nullptr, *renewText_ = nullptr;
    axp::View* renewRow_ = nullptr;
    AxCheckBoxWidgets* renewSwitch_ = nullptr;
    axp::TextField* endDateField_ = nullptr;
    axp::TextField* amount_ = nullptr;
    axp::Button* confirmButton_ = nullptr;
    axp::Button* clearButton_ = nullptr;
    QPointer<axp::DatePicker> datePicker_;
};

} // namespace ax
