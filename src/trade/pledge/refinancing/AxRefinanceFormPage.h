#pragma once
// The shape the refinancing order pages share, on the business form base (the rows, the
// answers by sender id, the money-moving requests through the one request lifecycle):
// choice fields over tables of text and code (terms, currencies, modes, reasons), date
// fields that open a date sheet, the "确定" / "重置" pair under the form and the counter's
// list below it (the customer's contracts, applications or holdings), whose chosen row
// the page reads by column name.
//
// The form meets the keyboard as each page says (heard while the page is in a window): a
// page's keyboardShown() runs when the keyboard comes up and when a field begins editing
// while it is up, keyboardHidden() when it goes down.
//
// The counter's figures (a rate, a lendable or promisable amount, a stock's name) belong to
// the inputs they were asked for (answers() keyed queries): a changed input (another code,
// term, mode, account) takes them off the form, withdraws an open confirmation and asks
// them again; "确定" confirms only figures of the form as it is, and while one of them is
// on its way the confirmation opens once it answers.
//
// Every order confirms in "交易确认" with a text drawn from the request that will be sent;
// a placed order reads "委托成功,申请编号为:<n>！" (credit counter) or "委托成功,委托编号为:<n>！"
// (securities counter) and resets the form.
#include "platform/ui/Keyboard.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/listedfund_cash/AxCashFormPage.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/DatePicker.h"
#include "platform/ui/ScrollView.h"

namespace ax {

class AxPageControl;

// One entry of a choice list: what the field shows and the code the request carries.
struct AxRefChoice {
    QString text;
    QString code;
};
using AxRefChoices = QList<AxRefChoice>;
using AxRefPicker = AxFormPicker<AxRefChoice>;

// The tables of the refinancing forms.
struct AxRefTables {
    static const AxRefChoices& terms();        // "3天" → "3" … "182天" → "182"
    static const AxRefChoices& currencies();   // "人民币" → "0", "美元" → "1", "港币" → "2"
    static const AxRefChoices& promiseModes(); // "T+0约定" → "0", "T+1约定" → "1", "混合" → "2"
    static const AxRefChoices& declarations(); // "意向委托", "确定委托"
    static const AxRefChoices& preendReasons(); // "司法冻结" → "01" … "其它原因" → "99"
    // The code of the entry showing `text`; empty for a text no entry shows.
    static QString codeOf(const AxRefChoices& list, const QString& text);
    // The text of the entry of `code`; `code` itself when no entry has it.
    static QString textOf(const AxRefChoices& list, const QString& code);
};

class AxRefinanceFormPage : public AxCashFormPage,
                            public AxStockPositionDelegate,
                            public axp::TextFieldDelegate,
                            public AxPickerViewSheetDelegate {
    Q_OBJECT
public:
    enum class Counter { Credit, Securities };

    AxRefinanceFormPage(const axp::Rect& frame, Counter counter, qreal pitch = 40, qreal labelWidth = 110);
    ~AxRefinanceFormPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxRefinanceFormPage>(sel) || AxCashFormPage::respondsTo(sel);
    }
    void componentWillDisplay() override;
    void componentDidDisappear() override;
    void willMoveToWindow(axp::Window* window) override;
    // The list (and the paged area) reach the bottom of the frame the page is given.
    void setFrame(const axp::Rect& frame) override;

    const QString& targetName() const { return targetName_; }
    void setTargetName(const QString& name) { targetName_ = name; }

    virtual void confirmPressed() = 0;
    // "重置": an open confirmation closes, the form empties (clearForm).
    void resetPressed();

    axp::Button* confirmButton() const { return confirm_; }
    axp::Button* resetButton() const { return reset_; }
    AxStockPositionView* listView() const { return list_; }
    // The open date sheet's picker, or null.
    axp::DatePicker* datePicker() const { return datePicker_; }
    // The scrolling area of the form (and, on a paged layout, of the list under it).
    axp::ScrollView* formScroll() const { return scroll_; }
    // The paged area holding the list and its two-dot indicator; null unless paged.
    axp::ScrollView* pagedArea() const { return pager_; }
    AxPageControl* pageIndicator() const { return pageDots_; }
    bool keyboardUp() const { return keyboardUp_; }

    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    void textFieldDidBeginEditing(axp::TextField* field) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool onNetResponse(AxNetEvent& event) override;
    bool onSheetDidDone() override;
    bool onSheetDidCancel() override;

    // The text the request carries in `column` (empty when not written).
    static QString sent(const std::shared_ptr<AxTablePacket>& packet, const QString& column);

protected:
    // A choice field over `list` (sheet `sheetTitle`), showing entry `initial` (-1: none).
    AxRefPicker* choice(axp::TextField* field, const QString& sheetTitle, const AxRefChoices& list, int initial = 0);
    // A field that opens a date sheet titled `sheetTitle`; today (yyyyMMdd) at creation.
    axp::TextField* dateField(const QString& sheetTitle);
    // The chosen code of a choice field; empty when its field is empty.
    static QString codeOf(const AxRefPicker* picker);
    // The form placed inside a scrolling area `height` high (0: the form's own height),
    // the buttons under the rows, then the counter's list `system`/`function` from the
    // area's bottom to the screen height less 44.
    void finishLayout(qreal height, int system, int function);
    // The same with the form's scrolling area the whole page, the list in a paged area one
    // page wide from under the buttons to the page's bottom, and a two-dot page indicator
    // 10 high at that bottom: its second dot is current once the area's horizontal offset
    // reaches 200 points.
    void finishPagedLayout(int system, int function);
    // The keyboard came up (or a field began editing under it) / went down.
    virtual void keyboardShown() {}
    virtual void keyboardHidden() {}
    // Lays the buttons and the list out again after rows showed or hid.
    void layoutBelowForm() override;
    // The value of `column` in a row of the list.
    QString rowValue(const AxPositionRowData& row, const QString& column) const;
    // Confirms `packet` (made with stamped<P>(), so the session columns come first) in
    // "交易确认" with `text` (drawn from the packet and the words of its codes captured in
    // `context`) and sends it on "确定".
    bool confirmOrder(const std::shared_ptr<AxTablePacket>& packet, const QString& text, AxMoneyContext context = {});
    QString placedText(const AxMoneyOutcome& outcome) const override;
    void placed(const AxMoneyOutcome& outcome) override;
    // A text field of the form: number pad, rounded, clear button while editing.
    axp::TextField* numberField();
    // Ends editing of the typed fields (before a sheet opens).
    void endTyping() { endEditing(true); }
    // Empties what the page's reset empties (also after a placed order).
    virtual void clearForm() = 0;
    // `field` judged by `rule` on the whole text of every edit.
    void filterTyping(axp::TextField* field, const AxTypingRule& rule);
    // A stock code field: its sixth character ends editing and calls `complete` with the
    // code; a longer text (a paste) is cut back to six characters without a call.
    void followCode(axp::TextField* field, std::function<void(const QString& code)> complete);
    // The code lookup of the access server (217): `count` rows of type `type`, answered to
    // `senderId`; a failed lookup empties the form (clearForm) after its message.
    void sendCodeLookup(const QString& code, int type, int senderId);
    // After a date sheet wrote its field.
    virtual void dateChosen(axp::TextField* field) { (void)field; }
    // Sends `packet` as the form's query `kind` (declared with answers().on).
    void ask(const std::shared_ptr<AxTablePacket>& packet, int kind);
    // After an input changed: the figures of the last inputs go (and are asked again).
    void inputsChanged();
    // True when every figure of `kinds` shown belongs to the form as it is. Otherwise the
    // ones not on their way are asked (`askAgain`), and confirmPressed runs again once
    // they answered (nothing when one fails or an input changes first).
    bool figuresCurrent(const QList<int>& kinds, const std::function<void(int kind)>& askAgain);
    // From a figure's answer: a confirmation that waited for it goes on.
    void resumeConfirm();
    // Column `column` of the first row of query `kind`'s answer while that answer is the
    // form's current one, else "": a figure of the current key (a rate) that a confirmation
    // may show beside the request's columns, named as such.
    QString currentFigure(int kind, const QString& column);
    void failed() override { confirmWaits_ = false; }
    // A request of unknown outcome that no list tells apart (a promise's return or
    // extension, a lending contract's extension consent) may have been acted on: the page
    // takes its amount off the form (forgetAmount), so one more tap cannot send it again
    // unseen, and asks the list under the form again. A page whose request its business's
    // list tells keeps its form until that list has told.
    void moneyFailed(const AxMoneyOutcome& outcome) override;
    virtual void forgetAmount() {}

private:
    Counter counter_;
    QString targetName_;
    struct PagerWatch;
    axp::ScrollView* scroll_ = nullptr;
    qreal scrollHeight_ = 0;
    axp::ScrollView* pager_ = nullptr;
    AxPageControl* pageDots_ = nullptr;
    std::unique_ptr<PagerWatch> pagerWatch_;
    bool keyboardUp_ = false;
    axp::KeyboardWatch keyboard_;
    axp::Button* confirm_ = nullptr;
    axp::Button* reset_ = nullptr;
    AxStockPositionView* list_ = nullptr;
    QList<QPointer<axp::TextField>> dateFields_;
    QMap<axp::TextField*, QString> dateTitles_;
    QPointer<AxPickerViewSheet> dateSheet_;
    QPointer<axp::DatePicker> datePicker_;
    QPointer<axp::TextField> dateTarget_;
    std::map<axp::TextField*, std::unique_ptr<AxNumberFilter>> filters_;
    QList<int> clearingSenders_;
    bool confirmWaits_ = false;
};

} // namespace ax
