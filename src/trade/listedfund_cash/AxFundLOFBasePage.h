#pragma once
// The base of the listed-fund and warrant order pages: a scrolling form of label rows,
// the stockholder-account row with its picker, the code row (six characters at most), the
// name row of the fund form, the order button and the number check of the typed amounts.
// It sends nothing itself: finding the fund, asking for amounts and building the order
// belong to the page over it (AxListedFundOrderPage).
//
// The account row keeps the chosen account model (AxFormPicker): the order carries that
// model's account, never one read back from the text the field shows; the picker's "取消"
// leaves the previous choice, and a new, shorter list of accounts clamps the choice.
// Accounts that arrive after the page was made fill the list while the page is the trade
// session's stockholder-account lister (between componentWillDisplay and
// componentWillDisappear).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFundLOFBasePage : public AxViewPage, public axp::TextFieldDelegate, public AxStockAccountListener {
    Q_OBJECT
public:
    enum Tag { kCodeTag = 3301, kNameTag = 3302, kAccountTag = 3303 };
    enum class Form { Fund, Warrant };

    AxFundLOFBasePage(const axp::Rect& frame, Form form);
    ~AxFundLOFBasePage() override;

    // YES (true) when `text` is NOT a plain decimal: "0", or a digit 1 to 9 and digits,
    // optionally "." and one to nine digits, over the whole text. Callers refuse on true.
    static bool checkInputTextIsNumber(const QString& text);

    // Switches the account row to the session's account of `exchangeType` (nothing when
    // the session holds none).
    void dyncChangeStockAccount(const QString& exchangeType);
    // The chosen account, or null (no accounts yet).
    const AxStockAccountModel* chosenAccount() const { return accounts_->chosen(); }
    QString stockAccountStr() const;
    QString exchangeType() const;

    axp::TextField* stockAccountField() const { return accountField_; }
    axp::TextField* stockCodeField() const { return codeField_; }
    axp::TextField* stockNameField() const { return nameField_; }
    axp::Button* entrustBtn() const { return entrustBtn_; }
    AxFormPicker<AxStockAccountModel>* accountPicker() const { return accounts_; }
    AxFormView* form() const { return form_; }
    axp::ScrollView* scrollView() const { return scroll_; }

    // Code present ("代码不能为空！"), name present on the fund form ("基金名称不能为空！").
    virtual bool inputFieldValidate();
    // Code and name emptied; the account back to the first exchange's.
    virtual void resetInputField();

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundLOFBasePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentWillDisappear() override;
    void onStockAccountReceived() override;

    bool textFieldShouldClear(axp::TextField* f) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

protected:
    // A label row: the field (or value label) under the form's rows.
    axp::TextField* addFieldRow(const QString& title, int tag, bool numeric, unsigned modes = AxFormView::kAllModes);
    axp::Label* addValueRow(const QString& title, int tag, unsigned modes = AxFormView::kAllModes);
    // The buttons below the rows: the order button (retitled `orderTitle`) and, when
    // `reset` is set, "重置" beside it; returns the y below them.
    qreal placeButtons(const QString& orderTitle, bool reset);
    axp::Button* resetBtn() const { return resetBtn_; }
    // The code field changed (cut to six characters).
    virtual void codeEditingChanged();
    void showMessage(const QString& text) const;
    // The session's accounts in the order of its exchange types.
    void loadAccounts();

    double W_ = 0, H_ = 0;
    Form formKind_;
    axp::ScrollView* scroll_;
    AxFormView* form_;
    axp::TextField* accountField_;
    axp::TextField* codeField_;
    axp::TextField* nameField_ = nullptr;
    axp::Button* entrustBtn_;
    axp::Button* resetBtn_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_;
};

} // namespace ax
