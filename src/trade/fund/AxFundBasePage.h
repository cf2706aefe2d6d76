#pragma once
// The base of the open-end fund order pages (subscription, purchase, redemption, dividend
// method; the cancel list derives from it too but shows its own table): a scrolling form
// of rows found by tag (code 3301, name 3302, NAV 3303, then the subclass rows), the order
// button "下单", the optional dividend check boxes (2000 "  现金分红", 2001 the other
// method), the six-character code entry that looks the fund up through the fund support
// and the validation of the shared rows.
//
// While shown, the page is the fund support's delegate; when it goes away it detaches and
// the support drops its pending look-ups, so no answer reaches a page that is gone. The
// orders go through the request lifecycle with the page as their observer: an edit of the
// code or the amount, or another fund handed in, closes an open confirmation.
//
// A fund handed in by a list or another page arrives as the parameter "funddata": an
// AxOpenFundCellData as its map (code, name and NAV are taken).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "widgets/button/AxCheckBoxWidgets.h"

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFundBasePage : public AxViewPage,
                       public CallBackDateResolveFinishedDelegate,
                       public AxMoneyObserver,
                       public axp::TextFieldDelegate,
                       public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    enum Tag {
        kCodeTag = 3301, kNameTag = 3302, kNavTag = 3303, kMoneyTag = 3304, kEnableTag = 3305,
        kLeastTag = 2002, kSharesTag = 2003, kRedeemTag = 2004, kCashBoxTag = 2000, kOtherBoxTag = 2001
    };
    enum PageType { kSubscribe = 0, kPurchase = 1, kRedeem = 2, kDividend = 3 };

    explicit AxFundBasePage(const axp::Rect& frame);
    ~AxFundBasePage() override;

    // Completes the form for the page type (placeholders, separators, background).
    void getPageType(int type);
    // "funddata": code, name and NAV fields from the fund record; anything else changes nothing.
    // A fund handed in under an open confirmation closes it.
    void setFundData(const QVariant& data);
    // The outcome of the page's order (pages that send none leave it to the lifecycle).
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override
    {
        (void)outcome;
        return false;
    }
    // The order button's action: the shared rows, then the subclass's own checks.
    virtual bool inputFieldValidate();
    // Empties code, name and NAV (the support calls it after an accepted order).
    void resetInputField() override;
    virtual void resetLabels();

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* fundNameField() const { return fundNameField_; }
    axp::TextField* fundNavField() const { return fundNavField_; }
    axp::TextField* moneyField() const { return moneyField_; }
    axp::Button* confirmButton() const { return confirmBtn_; }
    AxCheckBoxWidgets* dividendBox(int tag) const;
    int dividendFlag() const { return dividendFlag_; }
    axp::ScrollView* scrollView() const { return scroll_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFundBasePage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;

    // Text fields and check boxes.
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldClear(axp::TextField* f) override;
    bool textFieldShouldReturn(axp::TextField* f) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

protected:
    // A row: label at (10, y, 100, 45), field at (120, y, W - 120, 45).
    axp::TextField* createLabelTitle(const QString& title, double y, bool numeric, bool enabled, int tag);
    void createDividendsType(const axp::Rect& r);
    void placeConfirmButton(double y);
    // The code field changed (cut to six characters; six send the look-up).
    virtual void codeEditingChanged();
    // The amount field of this page (3304, or 2004 on the redemption page).
    virtual int amountTag() const { return kMoneyTag; }
    // The page's first requests when shown, after it attached to the support.
    virtual void displayRequests() {}
    // The form changed (code, amount, another fund): a confirmation of the old form closes.
    virtual void formChanged();
    // The fund state of the support belongs to the code shown; otherwise it is asked again
    // and false is answered (the order waits for the fund).
    bool fundStateMatches();
    void showMessage(const QString& text) const;

    double W_ = 0, H_ = 0;
    int pageType_ = kPurchase;
    int dividendFlag_ = 1;
    bool hasDividend_ = false;
    QString etcContractProcedure_;
    bool ignoreETCProcedure_ = false;
    axp::ScrollView* scroll_;
    axp::View* bgView_;
    axp::TextField* codeField_;
    axp::TextField* fundNameField_;
    axp::TextField* fundNavField_;
    axp::TextField* moneyField_ = nullptr;
    axp::Button* confirmBtn_;
    QString lastCode_;
};

// The page area of the fund pages: the screen's page size less the bottom bar.
axp::Rect fundPageFrame();

} // namespace ax
