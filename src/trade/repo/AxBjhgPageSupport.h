#pragma once
// The quoted repo actions on a row of the repo query lists: cancel an order (7703), buy a
// contract back at once (7704), reserve an early buy-back or cancel the reservation
// (7705), renew, stop renewing or change a renewal (7706).
//
// AxBjhgAlertView offers the actions the row's flags allow; AxBjhgPageSupport makes the
// request of the row (stamped with the logged-in account) and asks "确定要[...]吗?" for
// that request (unless the row's "ASK_FLAG" is "0"), through the one request lifecycle
// (AxMoneyLifecycle), which sends that very request on "确定". A placed action is reported
// in "交易提示" and dismissing that report makes the list query again; a refused or unknown
// one says so and the list queries again at once. One action at a time: while one is
// being confirmed or answered another is refused.
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "platform/ui/TextField.h"
#include "widgets/alert/AxAlertViewManager.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace axp {
class DatePicker;
}

namespace ax {

class AxNetEvent;

// The action chooser of one row: "关闭" first, then the actions by "business_type".
class AxBjhgAlertView : public axp::AlertView, public axp::AlertViewDelegate {
public:
    enum Tag {
        AheadCommit = 860, ReserveAhead = 861, CancelReserve = 862, Renew = 863, StopRenew = 864, ChangeRenew = 865,
        CancelEntrust = 866, Close = 867, CancelReserveShort = 869, ReserveShort = 870,
    };
    AxBjhgAlertView(const QString& title, const QVariantMap& params);

    // The action tags in button order (entry 0 is Close).
    const QList<int>& btnTags() const { return btnTags_; }
    static QString nameOfTag(int tag);
    QVariantMap& params() { return params_; }

    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

    // The reservation (7705) and the renewal (7706) of `row`: with the date alert when
    // the product asks for a date, else through the confirmation.
    static void reservationAheadCommit(QVariantMap row);
    static void renewalChange(QVariantMap row);

private:
    QList<int> btnTags_;
    QVariantMap params_;
};

// The shared date alert: a field with today's date (yyyyMMdd) that opens a date sheet
// when tapped (never a keyboard). "确认" stores the date in the row and sends, without
// asking again: tag 30 the reservation with "pre_date", tag 31 the renewal with "end_date".
class AxBjhgDateInputAlertPage : public AxAlertViewManagerDelegate,
                                 public axp::TextFieldDelegate,
                                 public AxPickerViewSheetDelegate {
public:
    static constexpr int kReservationDate = 30;
    static constexpr int kRenewalEndDate = 31;
    static AxBjhgDateInputAlertPage& shareInstance();

    QString title, message;
    int tag = 0;
    QVariantMap params;
    void show();
    axp::TextField* focusTextField() const;
    bool isShown() const;

    void alertViewManagerClickedButtonAtIndex(AxAlertViewManager* manager, qint64 index) override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool onSheetDidDone() override;
    bool onSheetDidCancel() override { return true; }
    // Test only: closes what is open.
    void resetForTesting();

private:
    AxBjhgDateInputAlertPage() = default;
    // The first date offered: a renewal's end lies after the contract's own expiry.
    std::optional<QDate> earliest_;
    std::unique_ptr<AxAlertViewManager> alert_;
    QPointer<axp::DatePicker> picker_;
};

class AxBjhgPageSupport : public AxNetworkListener, public axp::AlertViewDelegate, public AxMoneyObserver {
public:
    enum Kind { CancelEntrust = 7703, AheadCommit = 7704, ReservationAhead = 7705, RenewalChange = 7706 };
    static AxBjhgPageSupport& sharedManager();

    // Asks for (or, with "ASK_FLAG" "0", runs at once) action `kind` of `row`; another
    // kind does nothing.
    void askConfirmToCommit(int kind, const QVariantMap& row);
    // The requests of `row`, stamped with the logged-in account (null without a session).
    static std::unique_ptr<AxMoneyRequest> cancelEntrustRequest(const QVariantMap& row);
    static std::unique_ptr<AxMoneyRequest> aheadCommitRequest(const QVariantMap& row);
    static std::unique_ptr<AxMoneyRequest> reservationAheadCommitRequest(const QVariantMap& row);
    static std::unique_ptr<AxMoneyRequest> renewalChangeRequest(const QVariantMap& row);
    static std::unique_ptr<AxMoneyRequest> requestOf(int kind, const QVariantMap& row);
    // Sends at once (what asked the customer was the date alert); false when nothing went
    // out (another action still being confirmed or answered, or no session).
    bool sendCancelEntrustRequest(const QVariantMap& row);
    bool sendAheadCommitRequest(const QVariantMap& row);
    bool sendReservationAheadCommitRequest(const QVariantMap& row);
    bool sendRenewalChangeRequest(const QVariantMap& row);
    bool isPending() const { return AxMoneyLifecycle::sharedManager().isBusy(this); }
    // Asks the counter (7700) whether the product of `row` takes a date for `opType`
    // (7705: "appterm_date_flag", 7706: "end_date_flag") and hands the answer on; a
    // refused, empty or missing answer, or none within four seconds, stops the action
    // with a message. One check at a time.
    void showApptermDateInput(const QVariantMap& row, int opType, std::function<void(bool)> then);

    // The report of an accepted action (number: the answer's entrust_no or serial_no).
    QString successText(int kind, const QString& number) const;

    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

    // Test only: forgets a waiting action and the open alerts.
    void resetForTesting();

private:
    AxBjhgPageSupport();
    bool submit(std::unique_ptr<AxMoneyRequest> request);
    void refreshBjhgTable();
    void show(axp::AlertView* alert);

    static constexpr int kResultTag = 299;
    int qrpPreType_ = 0;
    int qrpChangeType_ = 0;
    // The product's date flags (7700), asked for the product and action under way.
    AxFormAnswers dates_;
    QString dateProduct_;
    int dateOpType_ = 0;
    static constexpr int kDateCheckWaitMs = 4000;
    void dateCheckFailed(const QString& why);
    axp::Timer dateTimer_;
    std::function<void(bool)> dateThen_;
    QList<QPointer<axp::AlertView>> alerts_;
};

} // namespace ax
