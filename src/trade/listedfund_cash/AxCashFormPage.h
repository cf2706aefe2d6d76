#pragma once
// The shape every cash-management page shares: a trade page without the bottom menu, its
// rows on one form (widgets/form), its queries answered by sender id through the one
// answer rule, and its money-moving requests through the one request lifecycle.
//
// A refusal whose text holds "未进行现金理财签约" (the customer has no cash-management
// registration) is final: an alert "提示" with "确定", whose dismissal leaves the page;
// any other refusal is shown in a message box and the page stays as it was. A time-out is
// always a failure (never a success), also of a request that moves no money.
//
// Ownership: pages are owned by the root's stacks; a page that disappears leaves the
// network listeners, so no late query answer reaches it (a money-moving request belongs
// to the lifecycle and its outcome is shown wherever the customer is).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxFormRows.h"

#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>

namespace ax {

class AxTablePacket;

class AxCashFormPage : public AxViewPage, public AxMoneyObserver, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static const QString kUnsignedMark; // "未进行现金理财签约"

    explicit AxCashFormPage(const axp::Rect& frame, qreal pitch = 40, qreal labelWidth = 100);
    ~AxCashFormPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxCashFormPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // An unknown request settled: placed (found in its list, or answered late) runs `placed`
    // as a placed request does (the form lets go of its inputs); the lifecycle's words show.
    void alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int index) override;

    AxFormView* form() const { return form_; }
    // The final alert of an unregistered customer, while it is shown.
    axp::AlertView* unsignedAlert() const { return unsignedAlert_; }

    // A request of the page's family, stamped with the logged-in account's session.
    template <class P>
    static std::shared_ptr<P> stamped()
    {
        auto p = std::make_shared<P>();
        stamp(*p);
        return p;
    }
    static void stamp(AxTablePacket& packet);
    // The session's client id (the counter's rows are matched by it).
    static QString sessionClientId();
    // The answer's data rows, column → text.
    static QList<QMap<QString, QString>> rowsOf(AxTablePacket& answer);

protected:
    // Sends a query of `kind`; its answer goes to the query declared with keyed() (applied
    // only while the form still has the key it was asked for), else to the row of `kind` in
    // answers(). `qt`: the event carries the reserved pair qt "true" (a typed request that
    // wants it).
    void query(const std::shared_ptr<AxTablePacket>& packet, int kind, bool qt = false);
    AxFormAnswers& answers() { return answers_; }
    // A query whose answer belongs to the inputs `key` reads: a failure goes down the
    // page's refusal path; a change of its key (refreshAnswers) runs its `clears`.
    AxFormAnswers::Query& keyed(int kind, AxFormAnswers::KeyOf key, AxFormAnswers::Success success);
    // After an input changed: what belonged to the old inputs goes, with an open confirmation.
    void refreshAnswers() { answers_.refresh(); }
    // Confirms and sends a money-moving request: the lifecycle's confirmation titled
    // `title`, one line per entry of `lines` read from the request (its column, or the text
    // captured in its context under that key); false when nothing was confirmed.
    // `cancelled` runs when the customer declines (or the confirmation is withdrawn).
    bool confirmMoney(std::unique_ptr<AxMoneyRequest> request, const QString& title, const QList<AxConfirmLine>& lines,
                      std::function<void()> cancelled = {});
    // The same with a text the page drew from the request itself (a layout of its own).
    bool confirmMoney(std::unique_ptr<AxMoneyRequest> request, const QString& title, const QString& text);
    // The list this page shows when it is not the business's (its agreement's status): the
    // lifecycle asks it too after an unknown outcome.
    virtual std::optional<AxMoneyRequest::List> pageList() const { return std::nullopt; }
    // The words of a placed request (empty: the lifecycle's own); `placed` then runs.
    virtual QString placedText(const AxMoneyOutcome& outcome) const { (void)outcome; return QString(); }
    virtual void placed(const AxMoneyOutcome& outcome) { (void)outcome; }
    // Any failure of a query or a money-moving request (after it was shown).
    virtual void failed() {}
    // A money-moving request refused or of unknown outcome (failed() by default).
    virtual void moneyFailed(const AxMoneyOutcome& outcome) { (void)outcome; failed(); }
    // Opens `url` in the in-app web page titled `title` (nothing for an empty address).
    void openWebPage(const QString& title, const QString& url);
    // Shows a refusal: the final alert for an unregistered customer, else a message box.
    void showRefusal(const QString& text);

    // Building blocks of the rows.
    axp::TextField* inputField(const QString& placeholder = QString());
    // A field that never takes the keyboard (a picker or a date opens instead).
    axp::TextField* pickerField();
    axp::Label* valueLabel();
    axp::Button* actionButton(const QString& title, const axp::Rect& frame, const char* image = "trade_btn_buy");
    // Lays the controls under the form out again (after rows showed or hid).
    virtual void layoutBelowForm() {}

    // The product look-up of the product forms (7413 of one code). lookUpProduct runs
    // `cleared` (what the page held of the previous product goes), clears every query keyed
    // by the product and asks. Only the answer for the code asked last is taken (a late one
    // of a code typed over is dropped); it goes to `found` when it names that product; one
    // without it runs `cleared`, forgets the product and says "基金代码表记录不存在", so
    // nothing of an earlier product can be sent. The product's key: productKey().
    static constexpr int kProductSender = 100;
    using ProductFound = std::function<void(const QMap<QString, QString>& row)>;
    void onProductLookUp(std::function<void()> cleared, ProductFound found);
    void lookUpProduct(const QString& code);
    // The code of the product asked last (empty after a failed look-up or forgetProduct).
    const QString& productAsked() const { return productAsked_; }
    void forgetProduct() { productAsked_.clear(); }
    AxFormKey productKey() const { return AxFormKey{{AxFormKey::Product, productAsked_}}; }
    // The key of what belongs to the customer alone (lists, agreements, registrations).
    static AxFormKey clientKey() { return AxFormKey{{AxFormKey::Client, sessionClientId()}}; }

private:
    AxFormView* form_;
    AxFormAnswers answers_;
    QString productAsked_;
    std::function<void()> productCleared_;
    QPointer<axp::AlertView> unsignedAlert_;
    qreal labelWidth_;
};

// The product status of a registration: "0" normal, "1" paused.
struct AxCashStatus {
    // "正常" or "暂停" (status maintenance), "正常开放" or "暂停" (register page).
    static QString maintenanceText(const QString& code);
    static QString registerText(const QString& code);
    // The code of a picker choice; nothing for any other text (nothing is sent then).
    static std::optional<QString> codeOfChoice(const QString& text);
    // "00000000": no end date.
    static bool isLongTerm(const QString& date) { return date == QLatin1String("00000000"); }
    // The date the status page shows: the pause's end for a normal registration, the
    // registration's for a paused one.
    static QString shownDate(const QString& status, const QString& expiryDate, const QString& pauseExpiryDate);
    // The days open for a booking: `offered` in its order less every day a booking holds
    // (the bookings' days may be written with "-").
    static QStringList reservableDays(const QStringList& offered, const QStringList& booked);
};

} // namespace ax
