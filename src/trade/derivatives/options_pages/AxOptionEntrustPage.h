#pragma once
// The option order page ("optionentrust", "期权买卖"): the customer types an underlying,
// picks a contract in the T-quote (or types its code) and places one of four orders:
// buy to open, sell to close, sell to open, buy to close; the "备兑" box turns the right
// pair into covered open and covered close. A contract code typed without its underlying
// is looked up (9100 by code) and brings its underlying. The contract's latest price is
// proposed (the quote server's, else the counter's), the price types are the contract's
// exchange's: only the limit types take a price, every other type is sent with "0".
// An order is checked and goes through the one request lifecycle (9111): the
// confirmation is drawn from the order that is sent, an edit of the form closes it, a
// second tap while it is open or out sends nothing. The page's queries are taken only
// for the underlying and contract they were asked for.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/options_pages/AxTradeTReport.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxKeyboardForm.h"
#include "widgets/keyboards/AxKeyTitleObject.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <array>
#include <optional>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxOptionEntrustPage : public AxViewPage,
                            public axp::TextFieldDelegate,
                            public AxTReportTableViewDelegate,
                            public AxPickerViewSheetDelegate,
                            public AxMoneyObserver {
    Q_OBJECT
public:
    enum Sender { kCodeInfoSender = 1001, kCodeTypeSender = 1002, kCounterQuoteSender = 1004, kRealtimeSender = 1005,
                  kContractLookupSender = 1006 };
    // The quote code type of option contracts when the code query gives none.
    static constexpr std::int16_t kDefaultStockType = 0x7102;

    // One contract of the underlying's list (9100).
    struct Contract {
        QString code, name, exchangeType, endDate, exercisePrice, optionType;
    };

    // "stockCodeValue" (underlying), "contractCode"; with "options" = "options" also
    // "holdType" ("2": a covered position).
    static QObject* createPage(const QVariant& params);
    explicit AxOptionEntrustPage(const axp::Rect& frame);
    ~AxOptionEntrustPage() override;

    // The price types of an exchange ("1" or none yet: Shanghai; "2": Shenzhen), or null.
    static const QList<AxKeyTitleObject>* priceTypesOf(const QString& exchangeType);
    // A type without a limit price: every type but the two limit types ("0", "OPA") of
    // either exchange (the Shanghai market types, the Shenzhen best-price and immediate
    // types Q, S, T, U, V). Its price field is disabled and the order carries "0".
    static bool isMarketType(const AxKeyTitleObject& type)
    {
        return type.key() != QLatin1String("0") && type.key() != QLatin1String("OPA");
    }
    // (entrust_bs, entrust_oc) of an order button's tag 1 to 4; nothing for another tag.
    static std::optional<std::pair<QString, QString>> tradeType(int tag);

    // What the order would carry as covered_flag now.
    QString coveredFlag() const;
    // The input check's message ("" when the order may go on).
    QString check() const;
    void submitButtonPressed(int tag);
    // The order of button `tag` as it would be sent now (null when the checks fail).
    std::unique_ptr<AxMoneyRequest> orderRequest(int tag) const;
    static QString confirmationText(const AxMoneyRequest& order);
    void resetButtonPressed();

    const QString& optionCode() const { return optionCode_; }
    const QString& exchangeType() const { return exchangeType_; }
    std::int16_t stockType() const { return stockType_; }
    const AxKeyTitleObject* currentPriceType() const;
    const QList<AxKeyTitleObject>& shownPriceTypes() const { return shownTypes_; }
    bool orderPending() const { return pending_ || AxMoneyLifecycle::sharedManager().isBusy(this); }
    const QList<Contract>& contracts() const { return contractsForStock_; }
    axp::TextField* stockCodeField() const { return stockCodeField_; }
    axp::TextField* optionCodeField() const { return optionCodeField_; }
    axp::Label* optionNameView() const { return optionNameView_; }
    AxCheckBoxWidgets* coveredCheckbox() const { return coveredCheckbox_; }
    axp::TextField* propField() const { return propField_; }
    axp::TextField* priceField() const { return priceField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* orderButton(int tag) const { return buttons_[std::size_t(tag - 1)]; }
    AxTradeTReportTableView* tReportTable() const { return tReportTable_; }
    AxPickerViewSheet* propSheet() const { return propSheet_; }
    // Chooses a price type by row, as Done of the sheet would.
    void choosePriceType(int row);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOptionEntrustPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    // The form scrolls within whatever area the root gives the page.
    void layoutSubviews() override;
    // The form's scroll view: it scrolls at rest, its content grows while the keyboard is
    // shown and is its resting height again, at its top, when it hides.
    AxKeyboardForm* scrollView() const { return scrollView_; }
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    void onReport(const QString& contractCode) override;
    bool onSheetDidDone() override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    void textFieldDidBeginEditing(axp::TextField* field) override;
    bool textFieldShouldClear(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // An order of unknown outcome settled: found in today's orders (or answered late) the
    // form lets go of its contract, price and quantity; not found, the form stays.

private:
    void stockCodeChanged();
    void clearTextField();
    void dropContracts();
    void requestContracts(const QString& stockCode);
    void requestCodeType(const QString& contractCode);
    void loadPriceTypes(const QString& exchangeType);
    void applyPriceType();
    void applyCovered();
    void showPriceTypePicker();
    void endEditing();
    void optionCodeChanged();
    void lookUpContract(const QString& code);
    void responseForContractLookup(AxNetEvent& event);
    // The form changed under an open confirmation: it closes, nothing goes out.
    void formChanged();
    void responseForContracts(AxNetEvent& event);
    void responseForCodeType(AxNetEvent& event);
    void responseForRealtime(AxNetEvent& event);
    void responseForCounterQuote(AxNetEvent& event);
    void setPending(bool on);
    const Contract* chosen() const;

    QString stockCode_, contractCode_, holdType_;
    bool prefilled_ = false;
    QList<Contract> contracts_;         // the list of the underlying typed last
    QList<Contract> contractsForStock_; // the list the T-quote was built from
    int chosenRow_ = -1;                // in contractsForStock_
    std::int16_t stockType_ = kDefaultStockType;
    QString optionCode_, exchangeType_;
    QList<AxKeyTitleObject> shownTypes_;
    int propRow_ = 0;
    bool pending_ = false;
    int bsoc_ = 0;
    // The newest request of each kind, one cycle per underlying and contract: an older
    // answer is not the current one's.
    AxAnswerGate gate_;
    // The contract code typed whose underlying is being looked up.
    QString lookingUp_;
    AxKeyboardForm* scrollView_;
    axp::TextField* stockCodeField_ = nullptr;
    AxTradeTReportTableView* tReportTable_;
    axp::TextField* optionCodeField_;
    axp::Label* optionNameView_;
    AxCheckBoxWidgets* coveredCheckbox_;
    // The covered box's taps reach the page through this relay (its delegate's
    // Observed base is virtual, the text field's is not).
    struct CoveredRelay : AxCheckBoxWidgetsDelegate {
        AxOptionEntrustPage* page = nullptr;
        void onCheckBoxClick(AxCheckBoxWidgets*) override { page->applyCovered(); }
    };
    CoveredRelay coveredRelay_;
    axp::TextField* propField_;
    axp::TextField* priceField_;
    axp::TextField* amountField_;
    std::array<axp::Button*, 4> buttons_{};
    QPointer<AxPickerViewSheet> propSheet_;
};

} // namespace ax
