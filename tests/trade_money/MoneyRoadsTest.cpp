// Every money-moving function through its real page: the outcomes the counter can make
// (refused, silent, no body, accepted and lost, an expired token, late while the page
// leaves) and the taps of a customer (twice, cancel, an edit under the confirmation), each
// worded truthfully and each request sent once.
#include "MoneyRoad.h"

#include "network/AxNetworkController.h"
#include "widgets/hint/AxSimpleViewManager.h"

#include <QDebug>

namespace axtest {

std::vector<MoneyRoad>& moneyRoads()
{
    static std::vector<MoneyRoad> roads;
    return roads;
}

std::map<QString, QString>& moneyExemptions()
{
    static std::map<QString, QString> exemptions;
    return exemptions;
}

} // namespace axtest

namespace {

using axpeer::FunctionFault;
using axpeer::FunctionFaultSpec;

const ax::AxMoneyFunction& functionOf(const axtest::MoneyRoad& road)
{
    const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(road.key));
    if (!fn)
        qFatal("a money road names no row of the table: %s", road.key);
    return *fn;
}

class MoneyRoads : public axtest::MoneyRoadFixture, public ::testing::WithParamInterface<axtest::MoneyRoad> {
protected:
    const axtest::MoneyRoad& road() const { return GetParam(); }
    const ax::AxMoneyFunction& fn() const { return functionOf(road()); }
    int sent() const { return int(peer.requestsFor(fn().system, fn().function).size()); }
    int listAsked() const
    {
        return fn().listFunction ? int(peer.requestsFor(fn().listSystem, fn().listFunction).size()) : 0;
    }
    void fault(FunctionFault mode, int count = 1, int lateMs = 0, int errorNo = -51,
               const QString& info = QStringLiteral("柜台拒绝"))
    {
        FunctionFaultSpec spec;
        spec.mode = mode;
        spec.count = count;
        spec.lateMs = lateMs;
        spec.errorNo = errorNo;
        spec.errorInfo = info;
        peer.setFunctionFault(fn().system, fn().function, spec);
    }
    // Fills the form and submits it; with a confirmation, waits for it and presses "确定".
    ::testing::AssertionResult submitConfirmed(const char* step)
    {
        // The last outcome's re-reading first: the form is filled from what it brought.
        if (!answersIn())
            return ::testing::AssertionFailure() << step << ": a request of the page was never answered";
        if (!road().fill(*this))
            return ::testing::AssertionFailure() << step << ": the form could not be filled";
        if (!road().submit(*this))
            return ::testing::AssertionFailure() << step << ": nothing to submit on "
                                                 << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        if (!road().confirmed)
            return ::testing::AssertionSuccess();
        if (!waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) || !alerts().isEmpty(); }))
            return ::testing::AssertionFailure() << step << ": no confirmation";
        driver->screenshot(QStringLiteral("money_%1_%2_confirm").arg(QString::fromLatin1(road().key), QString::fromLatin1(step)));
        if (!press(road().confirmTitle))
            return ::testing::AssertionFailure() << step << ": no " << road().confirmTitle.toStdString() << " on "
                                                 << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        return ::testing::AssertionSuccess();
    }
    bool shows(const QString& text) { return waitFor([&] { return alertSays(text); }); }
    // The system's wait view stands on a page on screen.
    static bool waitViewShown()
    {
        axp::View* box = ax::AxSimpleViewManager::sharedInstance().baseWaitView();
        bool shown = box && box->window();
        for (axp::View* v = box; v && shown; v = v->superview())
            shown = !v->isHidden();
        return shown;
    }
    // A request of the page is still out.
    bool answersOut() const { return ax::AxMoneyLifecycle::sharedManager().inFlightCount() > 0; }
    // Lets `ms` of virtual time pass in small steps, serving the loop on the way, so that
    // answers on the wire come in their time (one jump would run every time-out first).
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 200) {
            clock->clock.advance(200);
            axtest::pumpEvents(nullptr, 15);
        }
        driver->settle();
    }
    void shot(const char* step)
    {
        driver->screenshot(QStringLiteral("money_%1_%2").arg(QString::fromLatin1(road().key), QString::fromLatin1(step)));
    }
};

} // namespace

// Each row is walked in one launch: the outcomes follow one another on the same page.
TEST_P(MoneyRoads, EveryOutcomeIsWordedTruthfullyAndEveryRequestGoesOnce)
{
    if (road().prepare)
        road().prepare(*this);
    launch(road().settings);
    ASSERT_TRUE(road().open(*this)) << "the page of " << road().key << " was not reached: "
                                    << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    const QString unknown = ax::AxMoneyFunctions::unknownText(fn());

    // Refused in the dataset: the counter's words, the form kept.
    fault(FunctionFault::RefuseInDataset, 1, 0, -51, QStringLiteral("柜台拒绝:资金不足"));
    int before = sent();
    ASSERT_TRUE(submitConfirmed("refused"));
    ASSERT_TRUE(shows(QStringLiteral("柜台拒绝:资金不足"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sent(), before + 1);
    EXPECT_FALSE(alertSays(QStringLiteral("请稍后重试")));
    if (road().formKept)
        EXPECT_TRUE(road().formKept(*this)) << "a refusal emptied the form";
    shot("refused");
    dismissAlerts();

    // Refused on the event: the same.
    fault(FunctionFault::RefuseOnEvent, 1, 0, -61, QStringLiteral("柜台拒绝:状态不符"));
    ASSERT_TRUE(submitConfirmed("refusedOnEvent"));
    ASSERT_TRUE(shows(QStringLiteral("柜台拒绝:状态不符")));
    dismissAlerts();

    // Silent, with the list silent too: unknown, the list asked, the business waits for it.
    // The page's own re-reading of the list is in before the list falls silent.
    ASSERT_TRUE(answersIn());
    fault(FunctionFault::Silent);
    if (fn().listFunction) {
        FunctionFaultSpec silentList;
        peer.setFunctionFault(fn().listSystem, fn().listFunction, silentList);
    }
    before = sent();
    const int listBefore = listAsked();
    ASSERT_TRUE(road().fill(*this));
    ASSERT_TRUE(road().submit(*this));
    if (road().confirmed) {
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        // A second tap while the confirmation is open shows no second one.
        road().submit(*this);
        driver->settle();
        EXPECT_EQ(alerts().size(), 1);
        ASSERT_TRUE(press(road().confirmTitle));
    }
    // While the request is out its page shows the wait view (started again when something
    // else took it away), and a second tap is answered in words (or meets a submit that
    // waits, disabled) and sends nothing more.
    ASSERT_TRUE(waitFor([&] { return answersOut(); }, 20)) << "the request never went";
    EXPECT_TRUE(waitFor([&] { return waitViewShown(); }, 5)) << "no wait view while the request is out";
    ax::AxSimpleViewManager::sharedInstance().clearWaitView(); // another page's own wait ends
    EXPECT_TRUE(waitFor([&] { return waitViewShown(); }, 6)) << "the wait view went while the request was still out";
    ASSERT_TRUE(answersOut()) << "the request came back before the second tap";
    const bool landed = road().submit(*this);
    EXPECT_TRUE(!landed || waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kInFlightText); }, 10))
        << "a second tap went unanswered: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr) << "a second confirmation while the first request is out";
    for (axp::AlertView* a : alerts())
        if (a->message() == ax::AxMoneyLifecycle::kInFlightText)
            a->pressButtonAtIndex(0);
    driver->settle();
    ASSERT_TRUE(shows(unknown)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sent(), before + 1);
    EXPECT_FALSE(alertSays(QStringLiteral("请稍后重试")));
    shot("unknown");
    dismissAlerts();
    if (fn().listFunction) {
        EXPECT_GT(listAsked(), listBefore) << "the list was not asked again";
        EXPECT_TRUE(lifecycle.isBlocked(fn()));
        // Submitting again says so and sends nothing (once the page has drawn again what
        // the outcome made it ask).
        if (road().formKept)
            waitFor([&] { return road().formKept(*this); }, 20);
        ASSERT_TRUE(road().fill(*this));
        ASSERT_TRUE(road().submit(*this));
        ASSERT_TRUE(shows(unknown));
        EXPECT_EQ(sent(), before + 1);
        dismissAlerts();
        // The silent list times out; the next submit asks it again, and its answer lets the
        // business go on.
        idle(20000);
        EXPECT_TRUE(lifecycle.isBlocked(fn())) << "a list that never answered let the business go on";
        const int listAgain = listAsked();
        ASSERT_TRUE(road().fill(*this));
        ASSERT_TRUE(road().submit(*this));
        ASSERT_TRUE(shows(unknown));
        EXPECT_EQ(sent(), before + 1);
        EXPECT_GT(listAsked(), listAgain);
        dismissAlerts();
        ASSERT_TRUE(waitFor([&] { return !lifecycle.isBlocked(fn()); })) << "the list never answered";
    }

    // Cancelled: nothing goes.
    if (road().confirmed) {
        ASSERT_TRUE(answersIn());
        before = sent();
        ASSERT_TRUE(road().fill(*this));
        ASSERT_TRUE(road().submit(*this));
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        ASSERT_TRUE(press(QStringLiteral("取消")));
        idle(1000);
        EXPECT_EQ(sent(), before);
    }

    // An edit under the open confirmation closes it: nothing unlike the confirmation goes.
    if (road().confirmed && road().editUnderConfirmation) {
        ASSERT_TRUE(answersIn());
        before = sent();
        ASSERT_TRUE(road().fill(*this));
        ASSERT_TRUE(road().submit(*this));
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        ASSERT_TRUE(road().editUnderConfirmation(*this));
        driver->settle();
        EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr);
        EXPECT_TRUE(alerts().isEmpty()) << "the confirmation stayed open under a changed form";
        EXPECT_EQ(sent(), before);
        dismissAlerts();
    }

    // An answer without a body: unknown, no crash.
    fault(FunctionFault::NoBody);
    ASSERT_TRUE(submitConfirmed("nobody"));
    ASSERT_TRUE(shows(unknown));
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return !lifecycle.isBlocked(fn()); }));

    // Accepted and the answer lost: unknown; the book holds it once; nothing is sent again.
    const int bookedBefore = road().booked ? road().booked(*this) : 0;
    fault(FunctionFault::AcceptLose);
    before = sent();
    ASSERT_TRUE(submitConfirmed("lost"));
    ASSERT_TRUE(shows(unknown));
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return !lifecycle.isBlocked(fn()); }));
    idle(20000);
    EXPECT_EQ(sent(), before + 1) << "a request whose answer was lost went again";
    if (road().booked)
        EXPECT_EQ(road().booked(*this), bookedBefore + 1);

    // An expired token: the customer is asked to submit again; the request is not re-sent.
    fault(FunctionFault::RefuseOnEvent, 1, 0, ax::AxNetworkController::kErrTokenInvalid, QStringLiteral("token invalid"));
    before = sent();
    ASSERT_TRUE(submitConfirmed("token"));
    ASSERT_TRUE(shows(ax::AxMoneyLifecycle::kSessionRenewedText));
    idle(20000);
    EXPECT_EQ(sent(), before + 1) << "the request went again after the token's renewal";
    dismissAlerts();

    // Late while the page leaves: the outcome is still shown.
    fault(FunctionFault::Late, 1, 3000);
    before = sent();
    ASSERT_TRUE(submitConfirmed("left"));
    ASSERT_TRUE(back()) << "no way back from the page";
    ASSERT_TRUE(shows(road().placedText)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    shot("left");
    EXPECT_EQ(sent(), before + 1);
}

// Every row of the money-moving table has its road (or says why it has none), so a new
// business cannot add a money-moving function without its outcomes walked.
TEST(MoneyTable, EveryRowIsWalkedOrExempted)
{
    QStringList missing;
    for (const ax::AxMoneyFunction& f : ax::AxMoneyFunctions::all()) {
        const QString key = QString::fromLatin1(f.key);
        const bool walked = std::any_of(axtest::moneyRoads().cbegin(), axtest::moneyRoads().cend(),
                                        [&](const axtest::MoneyRoad& r) { return key == QLatin1String(r.key); });
        if (!walked && !axtest::moneyExemptions().count(key))
            missing << key;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, MoneyRoads, ::testing::ValuesIn(axtest::moneyRoads()),
                         [](const ::testing::TestParamInfo<axtest::MoneyRoad>& info) {
                             std::string name = info.param.key;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             // A row walked by more than one page: the later roads are numbered.
                             int same = 0;
                             for (std::size_t i = 0; i < info.index; ++i)
                                 same += std::string(axtest::moneyRoads()[i].key) == info.param.key ? 1 : 0;
                             if (same > 0)
                                 name += "_" + std::to_string(same + 1);
                             return name;
                         });
