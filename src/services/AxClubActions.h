#pragma once
// The club's three actions and "我的岱舟策", as one table used by the introduction and
// level pages: for a logged-in trade account the action's check goes to the information
// server (join 710107, upgrade 710116, trial 710117) and its success opens the next page
// (sign-up with the allowed packages, or the trial application); a club-verified user
// without a trade account goes to the my-club page; anybody else is sent to the login
// the club state chooses, and the action is kept to be resumed by the page's
// notification. The runner belongs to its page; answers for a gone page are dropped, and
// so is an answer asked for another customer than the one logged in now (an account
// switched while it was on its way): the club pages key their requests by
// clubCustomerKey().
//
// The club is a membership of the customer's stock account: with a stock account and a
// credit (or option) account logged in, the checks, the customer's data, the sign-up and
// the member's products are those of the stock account, whichever account is current.
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace ax {

class AxUserTradeInfoModels;

struct AxClubAction {
    const char* token;     // "joinBtn", "updateBtn", "experienceBtn", "myGoldBtn"
    int function;          // the check, 0 for none
    bool errorOffersMyClub; // a refusal alert offers "我的岱舟策"
    const char* next;      // the page a success opens
};

class AxClubActionRunner : public QObject, public AxNetworkListener, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static const AxClubAction* action(const QString& token);
    static const QList<AxClubAction>& table();

    AxClubActionRunner(QObject* page);
    ~AxClubActionRunner() override;
    // The action of `token` as a tap does it; `notification` names the page that resumes
    // it after a login.
    void run(const QString& token, const QString& notification);
    // After the login: the first kept action once more (a trade account checks, a club
    // user goes to the my-club page), then the kept actions are emptied.
    void resume();
    bool onNetResponse(AxNetEvent& event) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    static void openPage(const QString& name, const QVariantMap& params = {});
    // "申请体验卡": a trade customer's application; a card user is told no; anybody else
    // is told the application is for non-customers and goes on with "确定".
    void applyForTrialCard();
    // The member's products (710114, sender 710114): by the trade account's client id,
    // else by the card of a club-verified user (then *byCard is set), else by neither.
    static int sendMyClubRequest(AxNetworkListener* listener, bool* byCard = nullptr);
    // The trade account the club serves: the current account when it is a stock account,
    // else the stock account logged in last, else the current account (a session without
    // a stock account); null when no account with a client id is logged in.
    static const AxUserTradeInfoModels* clubCustomer();
    // The key of the club's answers: that account's client id, else a club-verified card.
    static AxFormKey clubCustomerKey();

private:
    void check(const AxClubAction& a);
    int eventId_ = -1;
    AxFormAnswers asked_; // the check, keyed by the customer it was asked for
    AxFormAnswers::Ticket ticket_ = 0;
    QPointer<axp::AlertView> refusal_;
    QPointer<axp::AlertView> cardNotice_;
};

} // namespace ax
