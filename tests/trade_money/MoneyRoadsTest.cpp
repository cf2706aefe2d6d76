// Every money-moving function through its real page: the outcomes the counter can make
// (refused, silent, no body, accepted and lost, an expired token, late while the page
// leaves), the lookups it can spoil (a list refused, a list answered after its time-out)
// and the taps of a customer (twice, cancel, an edit under the confirmation, the same form
// once more after an outcome), each worded truthfully and each request sent once.
#include "MoneyRoad.h"

#include "config/AxFunctionConfig.h"
#include "config/AxFunctionItem.h"
#include "network/AxNetworkController.h"
#include "widgets/hint/AxSimpleViewManager.h"

#include <QDebug>
#include <QRegularExpression>
#include <cmath>
#include <set>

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

// The sender id of the lifecycle's own list queries.
constexpr int kRoadLookupSender = 7071;

// The "label:value" lines of a confirmation; a line without a colon (a warning, a
// question) names no column.
QList<QPair<QString, QString>> confirmationLines(const QString& message)
{
    QList<QPair<QString, QString>> out;
    const QStringList pieces = message.split(QRegularExpression(QStringLiteral("[\\r\\n]")), Qt::SkipEmptyParts);
    const auto colonOf = [](const QString& line) {
        const qsizetype ascii = line.indexOf(QLatin1Char(':')), wide = line.indexOf(QChar(0xff1a));
        return ascii < 0 ? wide : wide < 0 ? ascii : std::min(ascii, wide);
    };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const qsizetype colon = colonOf(pieces[i]);
        if (colon <= 0)
            continue;
        QString value = pieces[i].mid(colon + 1).trimmed();
        // "合约编号:" with its value on the line below.
        if (value.isEmpty() && i + 1 < pieces.size() && colonOf(pieces[i + 1]) < 0)
            value = pieces[i + 1].trimmed();
        out << qMakePair(pieces[i].left(colon).trimmed(), value);
    }
    return out;
}

// Two texts that say the same: equal, the same number (a unit or per cent sign after it
// aside), or the same date with or without "-".
bool sameValue(const QString& shown, const QString& sent)
{
    const QString a = shown.trimmed(), b = sent.trimmed();
    if (a == b)
        return !a.isEmpty();
    static const QRegularExpression unit(QStringLiteral("(%|元|股|份|张|手|天)$"));
    bool okA = false, okB = false;
    const double x = QString(a).remove(unit).toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB && !b.isEmpty())
        return std::abs(x - y) < 1e-9;
    static const QRegularExpression digits(QStringLiteral("^[0-9-]+$"));
    return digits.match(a).hasMatch() && QString(a).remove(QLatin1Char('-')) == QString(b).remove(QLatin1Char('-'));
}

// What a confirmation may show: the request's columns (a code shown with its name after it
// counts as the code), the texts the page captured with the request for them (the words
// of a column's code under the column's name, the name of what a sent code names under a
// "…_name" key), a figure of the form's current key under the label that names it (a rate
// beside the order), and a line naming what a sent code names ("…名称"). What the customer
// typed into a field (its code, when the field shows the code and a name) is sent and shown.
::testing::AssertionResult confirmationIsTheRequest(const ax::AxMoneyRequest* request, const QString& message,
                                                    const QList<axp::TextField*>& typed)
{
    if (!request)
        return ::testing::AssertionFailure() << "the confirmation shown is not one of a request: " << message.toStdString();
    const QStringList columns = request->packet().getTableHeadNames();
    const auto sent = [&](const QString& text) {
        const QString code = text.trimmed().section(QLatin1Char(' '), 0, 0);
        return std::any_of(columns.cbegin(), columns.cend(), [&](const QString& c) {
            return sameValue(text, request->value(c)) || sameValue(code, request->value(c));
        });
    };
    QStringList captured;
    const QMap<QString, QString>& shown = request->context().shown;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (columns.contains(it.key()) || it.key().endsWith(QLatin1String("_name")))
            captured << it.value().split(QLatin1Char('\n')); // a packed column's words: a line each
    const auto lines = confirmationLines(message);
    QStringList faults;
    for (const auto& line : lines) {
        const QString& label = line.first;
        const QString& value = line.second;
        const bool named = label.endsWith(QStringLiteral("名称")) && !value.isEmpty();
        const QString whole = label + QLatin1Char(':') + value;
        const bool heading = value.isEmpty() && label.endsWith(QStringLiteral("内容")); // heads the lines below
        const bool figure = request->context().figures.contains(label) && sameValue(value, request->context().figures.value(label));
        if (!named && !heading && !figure && !sent(value) &&
            std::none_of(captured.cbegin(), captured.cend(),
                         [&](const QString& c) { return sameValue(value, c) || sameValue(whole, c); }))
            faults << QStringLiteral("shown, not sent: %1:%2").arg(label, value);
    }
    for (axp::TextField* f : typed) {
        const QString text = f->text().trimmed();
        if (text.isEmpty() || f->isSecureTextEntry() || !f->window())
            continue;
        const QString code = text.section(QLatin1Char(' '), 0, 0);
        const bool onLine = std::any_of(lines.cbegin(), lines.cend(), [&](const auto& l) {
            return sameValue(l.second, text) || sameValue(l.second.section(QLatin1Char(' '), 0, 0), code);
        });
        if (!sent(text))
            faults << QStringLiteral("typed, not sent: %1").arg(text);
        else if (!onLine)
            faults << QStringLiteral("typed and sent, not shown: %1").arg(text);
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString() << "\n  confirmation: "
                                         << message.toStdString() << "\n  columns: " << columns.join(QLatin1Char(' ')).toStdString();
}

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
    // The row's requests act on a listed row (a cancel, a buy-back): their list is asked
    // when the confirmation opens.
    bool actsOnARow() const
    {
        ax::AxTablePacket request(fn().system, fn().function);
        request.appendRow();
        for (const char* when : {"", "qrp_pre_type=0", "qrp_pre_type=1", "action_in=1", "entrust_bs=2"}) {
            const QString w = QString::fromLatin1(when);
            if (!w.isEmpty())
                request.insertValue(w.section(QLatin1Char('='), 1), w.section(QLatin1Char('='), 0, 0));
            if (const ax::AxMoneyLookup* l = ax::AxMoneyFunctions::lookup(fn(), &request); l && l->mode == ax::AxMoneyLookup::Acts)
                return true;
        }
        return false;
    }
    int sent() const { return int(peer.requestsFor(fn().system, fn().function).size()); }
    // The request last sent carries an amount or quantity the customer typed: what a form
    // holds that a second tap would send again.
    bool amountOnTheForm() const
    {
        const QList<axpeer::Request> all = peer.requestsFor(fn().system, fn().function);
        if (all.isEmpty())
            return false;
        for (const char* column : {"entrust_amount", "entrust_balance", "occur_balance", "balance", "ipo_accancel_amount",
                                   "batch_entrust_info", "amount", "occur_amount", "approve_amount", "report_amount"})
            if (!all.last().value(QString::fromLatin1(column)).trimmed().isEmpty())
                return true;
        return false;
    }
    int listAsked() const
    {
        return fn().listFunction ? int(peer.requestsFor(fn().listSystem, fn().listFunction).size()) : 0;
    }
    // The lifecycle's own queries of the row's list (its sender id), not a page's.
    int lookupsAsked() const
    {
        int n = 0;
        if (fn().listFunction)
            for (const axpeer::Request& r : peer.requestsFor(fn().listSystem, fn().listFunction))
                n += r.senderId == kRoadLookupSender ? 1 : 0;
        return n;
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
    // How the request last sent is looked for in its list after an unknown outcome (null:
    // it is not looked for).
    const ax::AxMoneyLookup* lookupOfLastSent() const
    {
        const QList<axpeer::Request> all = peer.requestsFor(fn().system, fn().function);
        if (all.isEmpty())
            return nullptr;
        ax::AxTablePacket request(fn().system, fn().function);
        for (const QString& column : all.last().columns)
            request.insertValue(all.last().value(column), column);
        return ax::AxMoneyFunctions::lookup(fn(), &request);
    }
    // The words a refused lookup of the request last sent is told in: the counter's words,
    // then the request's unknown words, the outcome still unknown.
    QString refusalWordsOfLastSent(const QString& counterWords) const
    {
        const QList<axpeer::Request> all = peer.requestsFor(fn().system, fn().function);
        ax::AxTablePacket request(fn().system, fn().function);
        if (!all.isEmpty())
            for (const QString& column : all.last().columns)
                request.insertValue(all.last().value(column), column);
        QString words = ax::AxMoneyFunctions::wording(fn(), &request).unknown;
        words.replace(QStringLiteral("结果未知"), QStringLiteral("结果仍未知"));
        return QStringLiteral("查询失败：") + counterWords + QStringLiteral("，") + words;
    }
    // The words that tell what the list showed of the request: for a request that adds or
    // sets a row, found (placed) or not; for one that acts on a row, the row still there
    // (with its state) or gone.
    bool saysFound() { return waitFor([&] { return alertSays(QStringLiteral("已查到该")); }); }
    bool saysFoundOrGone()
    {
        return waitFor([&] { return alertSays(QStringLiteral("已查到该")) || alertSays(ax::AxMoneyLifecycle::kGoneText); });
    }
    QString foundWords() const
    {
        for (axp::AlertView* a : const_cast<MoneyRoads*>(this)->alerts())
            if (a->message().startsWith(QStringLiteral("已查到该")))
                return a->message();
        return QString();
    }
    // Fills the form and submits it; with a confirmation, waits for it and presses "确定".
    // `opened` runs once the confirmation is open and the rows it asked are in (without a
    // confirmation, before the submit, with the list queries the submit asks first to pass
    // over): a fault set there meets what the outcome makes the lifecycle ask.
    ::testing::AssertionResult submitConfirmed(const char* step, const std::function<void(int skip)>& opened = {})
    {
        // The last outcome's re-reading first: the form is filled from what it brought.
        if (!answersIn())
            return ::testing::AssertionFailure() << step << ": a request of the page was never answered";
        driver->forgetTyped();
        // A page that let go of its form once a request was found placed (went back to its
        // list, closed the form) is opened again.
        if (!road().fill(*this) && (!reopen() || !road().fill(*this)))
            return ::testing::AssertionFailure() << step << ": the form could not be filled";
        if (opened && !road().confirmed)
            opened(actsOnARow() ? 1 : 0);
        if (!road().submit(*this) && (!reopen() || !road().fill(*this) || !road().submit(*this)))
            return ::testing::AssertionFailure() << step << ": nothing to submit on "
                                                 << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        if (!road().confirmed)
            return ::testing::AssertionSuccess();
        if (!waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) || !alerts().isEmpty(); }))
            return ::testing::AssertionFailure() << step << ": no confirmation";
        if (opened) {
            if (!answersIn())
                return ::testing::AssertionFailure() << step << ": the confirmation's rows were never answered";
            opened(0);
        }
        driver->record(QStringLiteral("money_%1_%2_confirm").arg(QString::fromLatin1(road().key), QString::fromLatin1(step)));
        // The first confirmation of the walk shows exactly what is sent and what was typed,
        // but for a confirmation of several requests, whose later parts it cannot see: a
        // freeze with the transfer built from its answer, a run or batch of one request per
        // stock or account.
        static const std::set<std::string_view> kSeveral{"credit.collateralFreeze", "pledge.initEntrust",
                                                         "pledge.returnEntrust", "pledgeFinance.agreementSign"};
        if (std::string_view(step) == "refused" && !kSeveral.count(road().key)) {
            ax::AxMoneyLifecycle& l = ax::AxMoneyLifecycle::sharedManager();
            axp::AlertView* shown = l.openConfirmation(nullptr);
            EXPECT_TRUE(confirmationIsTheRequest(l.confirmingRequest(nullptr),
                                                 shown ? shown->message() : alerts().value(0) ? alerts().value(0)->message() : QString(),
                                                 driver->typedFields()));
        }
        if (!press(road().confirmTitle))
            return ::testing::AssertionFailure() << step << ": no " << road().confirmTitle.toStdString() << " on "
                                                 << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        return ::testing::AssertionSuccess();
    }
    bool shows(const QString& text) { return waitFor([&] { return alertSays(text); }); }
    // The road's page opened again from its business's home.
    bool reopen()
    {
        dismissAlerts();
        for (int i = 0; i < 6 && back(); ++i)
            driver->settle();
        return answersIn() && road().open(*this);
    }
    // The unknown words, or the words that replaced them once the list had told what it
    // shows of the request (one notice per request).
    bool toldUnknown(const QString& unknown)
    {
        return waitFor([&] {
            return alertSays(unknown) || alertSays(QStringLiteral("已查到该")) || alertSays(QStringLiteral("未查到该")) ||
                   alertSays(ax::AxMoneyLifecycle::kGoneText) || alertSays(QStringLiteral("已被受理"));
        });
    }
    // The alert on screen that says `part`, or null.
    axp::AlertView* alertWith(const QString& part)
    {
        for (axp::AlertView* a : alerts())
            if (a->message().contains(part))
                return a;
        return nullptr;
    }
    // A request of (system, function) reached the peer after the last one of the row's
    // list: what the page asked once the list had told what became of its request.
    bool askedAfterTheList(int system, int function) const
    {
        const QList<axpeer::Request> all = peer.requests();
        qsizetype last = -1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].system == fn().listSystem && all[i].function == fn().listFunction)
                last = i;
        for (qsizetype i = last + 1; i < all.size(); ++i)
            if (all[i].system == system && all[i].function == function)
                return true;
        return false;
    }
    // A request of (system, function) reached the peer after the row's request last sent:
    // what the page asked once that request's outcome came.
    bool askedAfterTheLastRequest(int system, int function) const
    {
        const QList<axpeer::Request> all = peer.requests();
        qsizetype last = -1;
        for (qsizetype i = 0; i < all.size(); ++i)
            if (all[i].system == fn().system && all[i].function == fn().function)
                last = i;
        for (qsizetype i = last + 1; last >= 0 && i < all.size(); ++i)
            if (all[i].system == system && all[i].function == function)
                return true;
        return false;
    }
    // What may name the request last sent: its security, fund, product or contract code,
    // or the number of the row it acts on.
    QStringList subjectsOfLastSent() const
    {
        const QList<axpeer::Request> all = peer.requestsFor(fn().system, fn().function);
        QStringList out;
        if (all.isEmpty())
            return out;
        for (const char* column : {"stock_code", "fund_code", "prod_code", "contract_code", "option_code", "component_code",
                                   "entrust_no", "serial_no", "allotno", "compact_id", "refpreapply_id"})
            if (const QString v = all.last().value(QString::fromLatin1(column)).trimmed(); !v.isEmpty())
                out << v;
        return out;
    }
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
            axtest::stepClock(clock->clock, 200);
        }
        driver->settle();
    }
    void shot(const char* step)
    {
        driver->record(QStringLiteral("money_%1_%2").arg(QString::fromLatin1(road().key), QString::fromLatin1(step)));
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
    // One refusal's box on every page: the counter's words and "确定".
    if (axp::AlertView* refusal = alertWith(QStringLiteral("柜台拒绝:资金不足")))
        EXPECT_EQ(refusal->buttonTitleAtIndex(refusal->numberOfButtons() - 1), QStringLiteral("确定"));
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

    // Silent, with the list late: unknown, the list asked, the business waits for it. The
    // counter answers the list after the link's time-out, before the query would be asked
    // again: the late answer is taken when it comes. The page's own re-reading of the list
    // is in before the list falls late.
    ASSERT_TRUE(answersIn());
    fault(FunctionFault::Silent);
    // An action is judged against its list's rows as they are when its confirmation opens:
    // those are answered, the look after the outcome is not.
    const auto silenceTheList = [&](int skip) {
        if (!fn().listFunction || !road().silentList)
            return;
        // Also for the page that reads the list again after the outcome: its answer would
        // otherwise settle the hold, as the lifecycle's own query would.
        FunctionFaultSpec lateList;
        lateList.mode = FunctionFault::Late;
        // After the trading link's time-out, within the second before the query is asked
        // again.
        lateList.lateMs = ax::AxNetworkController::kDefaultSslTimeout + 600;
        lateList.skip = skip;
        lateList.count = road().silentListReads;
        peer.setFunctionFault(fn().listSystem, fn().listFunction, lateList);
    };
    if (!road().confirmed)
        silenceTheList(actsOnARow() ? 1 : 0);
    before = sent();
    const int listBefore = listAsked();
    ASSERT_TRUE(road().fill(*this));
    ASSERT_TRUE(road().submit(*this));
    if (road().confirmed) {
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        // The rows asked as the confirmation opened are in before the list falls silent.
        ASSERT_TRUE(answersIn());
        silenceTheList(0);
        // A second tap while the confirmation is open shows no second one. The page's guard
        // is asked, not where the confirmation happens to lie over its button: the finger
        // reaches the page through the dimmed backdrop (and never a button of the alert).
        {
            axp::View* backdrop = alerts().last()->superview();
            if (backdrop)
                backdrop->setUserInteractionEnabled(false);
            road().submit(*this);
            if (backdrop && !alerts().isEmpty() && alerts().last()->superview() == backdrop)
                backdrop->setUserInteractionEnabled(true);
        }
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
    // With the list answering, what it shows may have replaced the unknown words already.
    ASSERT_TRUE(fn().listFunction && road().silentList ? shows(unknown) : toldUnknown(unknown))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sent(), before + 1);
    EXPECT_FALSE(alertSays(QStringLiteral("请稍后重试")));
    shot("unknown");
    dismissAlerts();
    if (fn().listFunction)
        EXPECT_GT(listAsked(), listBefore) << "the list was not asked again";
    if (fn().listFunction && road().silentList) {
        EXPECT_TRUE(lifecycle.isBlocked(fn()));
        // Submitting again says so and sends nothing (once the page has drawn again what
        // the outcome made it ask).
        if (road().formKept)
            waitFor([&] { return road().formKept(*this); }, 20);
        ASSERT_TRUE(road().fill(*this));
        ASSERT_TRUE(road().submit(*this));
        ASSERT_TRUE(shows(ax::AxMoneyLifecycle::kLookingUpText)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr) << "a confirmation while the list was still out";
        EXPECT_EQ(sent(), before + 1);
        dismissAlerts();
        // The late list times out; its answer, when it comes, lets the business go on,
        // without a tap (a time-out is no refusal: nothing is told of it).
        const int lookups = lookupsAsked();
        idle(16000);
        EXPECT_FALSE(lifecycle.isBlocked(fn())) << "the list's answer after its time-out was not taken when it came";
        EXPECT_EQ(lookupsAsked(), lookups) << "the list was asked again although its late answer had come";
        ASSERT_TRUE(waitFor([&] { return !lifecycle.isBlocked(fn()); })) << "the late list was never taken";
        EXPECT_EQ(sent(), before + 1);
        EXPECT_FALSE(alertSays(QStringLiteral("查询失败"))) << "a late list was told as refused";
        // What the list showed is said: the counter never saw the request, so it is not
        // there (a row it would have acted on is still there as it was: not found either,
        // never "found" for a row that shows nothing of the action).
        if (const ax::AxMoneyLookup* lookup = lookupOfLastSent()) {
            EXPECT_TRUE(shows(ax::AxMoneyFunctions::notFoundText(fn())))
                << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(alertSays(QStringLiteral("已查到该"))) << "a request the counter never saw was told found";
            EXPECT_FALSE(alertSays(QStringLiteral("正在查询"))) << "the looking-up words stayed after the list was told";
            // Not found is not sent: the form stays as the customer left it.
            if (lookup->mode != ax::AxMoneyLookup::Acts && road().formKept)
                EXPECT_TRUE(road().formKept(*this)) << "the form let go of a request the list showed nothing of";
            shot("notFound");
        }
        dismissAlerts();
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

    // The same form tapped once more, nothing typed anew, after an outcome that left nothing
    // to send again (placed, found, or an unknown one no list tells): no confirmation opens
    // and nothing goes.
    const auto tappedAgainSendsNothing = [&](const char* after, const char* step) {
        dismissAlerts();
        ASSERT_TRUE(answersIn());
        const int tapped = sent();
        if (!road().submitChooses)
            road().submit(*this);
        driver->settle();
        idle(1000);
        EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr)
            << "a second tap after " << after << " opened a confirmation: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(sent(), tapped) << "a second tap after " << after << " sent it again";
        shot(step);
        if (lifecycle.openConfirmation(nullptr))
            press(QStringLiteral("取消"));
        dismissAlerts();
    };

    // An answer without a body: unknown, no crash; the counter acted, and the list shows it.
    // The counter refuses the list once (and the page's own reading of it): the refusal is
    // told in the business's words in place of the unknown ones, never what the list did not
    // show; the list is asked again by itself, without a tap, and its answer tells the
    // request; the same form tapped once more then confirms nothing.
    fault(FunctionFault::NoBody);
    const bool refusedList = fn().listFunction && road().silentList;
    const auto refuseTheList = [&](int skip) {
        if (!refusedList)
            return;
        FunctionFaultSpec refused;
        refused.mode = FunctionFault::RefuseInDataset;
        refused.skip = skip;
        refused.count = road().silentListReads;
        peer.setFunctionFault(fn().listSystem, fn().listFunction, refused);
    };
    before = sent();
    ASSERT_TRUE(submitConfirmed("nobody", refuseTheList));
    ASSERT_TRUE(waitFor([&] { return sent() == before + 1; }));
    const ax::AxMoneyLookup* lookup = lookupOfLastSent();
    if (refusedList && lookup) {
        const QString refusal = refusalWordsOfLastSent(QStringLiteral("柜台拒绝"));
        ASSERT_TRUE(shows(refusal)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(alertSays(unknown)) << "the refusal's words joined the unknown ones";
        EXPECT_FALSE(alertSays(QStringLiteral("已查到该")) || alertSays(QStringLiteral("未查到该")) || alertSays(road().placedText))
            << "a refused list was told as an answer: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lifecycle.isBlocked(fn())) << "a refused list let the business go on";
        shot("lookupRefused");
    } else {
        ASSERT_TRUE(toldUnknown(unknown));
    }
    // No tap: the refused list is asked again by itself, and its answer lets the business go on.
    const int lookupsRefused = lookupsAsked();
    ASSERT_TRUE(waitFor([&] { return !lifecycle.isBlocked(fn()); }));
    if (refusedList && lookup)
        EXPECT_GT(lookupsAsked(), lookupsRefused) << "a refused list was not asked again by itself";
    QString foundFirst;
    if (lookup) {
        EXPECT_TRUE(lookup->mode == ax::AxMoneyLookup::Acts ? saysFoundOrGone() : saysFound())
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        foundFirst = foundWords();
        EXPECT_FALSE(alertSays(QStringLiteral("查询失败"))) << "the refusal's words stayed under what the list showed";
        // Once signed there is nothing left to sign (the road's submit taps what the signing
        // gates).
        if (fn().kind != ax::AxMoneyKind::Signing)
            tappedAgainSendsNothing("the request was found placed after a refused lookup", "lookupRefusedTappedAgain");
    } else if (!road().submitChooses && amountOnTheForm()) {
        tappedAgainSendsNothing("an unknown outcome no list tells (its list refused once)", "lookupRefusedTappedAgain");
    }
    dismissAlerts();

    // Accepted and the answer lost: unknown; the book holds it once; nothing is sent again;
    // the list shows it, and that is said.
    const int bookedBefore = road().booked ? road().booked(*this) : 0;
    fault(FunctionFault::AcceptLose);
    before = sent();
    ASSERT_TRUE(submitConfirmed("lost"));
    // What the page asked before the request is in at the peer with it (one link, in order).
    const auto fundsAsked = [&] { return int(peer.requestsFor(road().funds.first, road().funds.second).size()); };
    ASSERT_TRUE(waitFor([&] { return sent() == before + 1; }));
    const int fundsBefore = fundsAsked();
    ASSERT_TRUE(toldUnknown(unknown));
    // The request may have moved the money: the page's 可用资金 is asked again.
    if (road().funds.second)
        EXPECT_TRUE(waitFor([&] { return fundsAsked() > fundsBefore; })) << "可用资金 was not asked again after an unknown outcome";
    ASSERT_TRUE(waitFor([&] { return !lifecycle.isBlocked(fn()); }));
    if (lookup) {
        EXPECT_TRUE(lookup->mode == ax::AxMoneyLookup::Acts ? saysFoundOrGone() : saysFound())
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        // A list that gains a row per request: the row found for the request before is not this one.
        if (lookup->mode == ax::AxMoneyLookup::Adds && *lookup->number && !foundFirst.isEmpty())
            EXPECT_NE(foundWords(), foundFirst) << "the earlier request's row was taken for this one";
        // A list that words its rows' state names the found row's in words (a code column
        // by its code's words), never a bare code.
        if (lookup->mode == ax::AxMoneyLookup::Adds && *lookup->state) {
            static const QRegularExpression worded(QStringLiteral("，状态：[^0-9，]+$"));
            EXPECT_TRUE(worded.match(foundWords()).hasMatch()) << "the found row's state is not told: " << foundWords().toStdString();
        }
        shot("found");
        // The settling words replaced the unknown ones: one notice per request.
        EXPECT_FALSE(alertSays(unknown)) << "the unknown words stayed under what the list showed";
        // Found is placed: the page's placed path ran. Its figures are those the peer
        // answers now, and a second tap on the same form (nothing typed again) opens no
        // confirmation and sends nothing.
        dismissAlerts();
        ASSERT_TRUE(answersIn());
        if (road().funds.second)
            EXPECT_TRUE(waitFor([&] { return askedAfterTheList(road().funds.first, road().funds.second); }))
                << "the page's 可用资金 was not asked again after the list showed the request placed";
        tappedAgainSendsNothing("the request was found placed", "foundTappedAgain");
    } else if (!road().submitChooses && amountOnTheForm()) {
        // No list tells the request: its page took the amount off the form (or holds
        // nothing the same tap could send), so the same form tapped again once the list has
        // answered confirms nothing and sends nothing.
        tappedAgainSendsNothing("an unknown outcome no list tells", "unknownTappedAgain");
    }
    dismissAlerts();
    idle(20000);
    EXPECT_EQ(sent(), before + 1) << "a request whose answer was lost went again";
    if (road().booked)
        EXPECT_EQ(road().booked(*this), bookedBefore + 1);

    // An expired token: the customer is asked to submit again; the request is not re-sent.
    fault(FunctionFault::RefuseOnEvent, 1, 0, ax::AxNetworkController::kErrTokenInvalid, QStringLiteral("token invalid"));
    before = sent();
    ASSERT_TRUE(submitConfirmed("token"));
    ASSERT_TRUE(shows(ax::AxMoneyLifecycle::kSessionRenewedText)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    idle(20000);
    EXPECT_EQ(sent(), before + 1) << "the request went again after the token's renewal";
    dismissAlerts();

    // Placed: the form lets go of what went, so the same form tapped again (nothing typed
    // anew) confirms nothing and sends nothing. Not for a signing (once signed there is
    // nothing left to sign, and the walk signs again below) nor for a setting (sent again it
    // sets what stands). A form that shows the counter's standing values reads them again
    // after the outcome: the same tap then confirms what stands now, one new request.
    if (!road().submitChooses && fn().kind != ax::AxMoneyKind::Signing && fn().kind != ax::AxMoneyKind::Setting) {
        before = sent();
        ASSERT_TRUE(submitConfirmed("placed"));
        ASSERT_TRUE(waitFor([&] { return sent() == before + 1 && !answersOut(); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        driver->settle();
        EXPECT_FALSE(alertSays(QStringLiteral("失败"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        dismissAlerts();
        ASSERT_TRUE(answersIn());
        idle(1000);
        dismissAlerts();
        if (road().standing.second) {
            EXPECT_TRUE(askedAfterTheLastRequest(road().standing.first, road().standing.second))
                << "the form's standing values were not read again after the request was placed";
            const int tapped = sent();
            road().submit(*this);
            if (waitFor([&] { return lifecycle.openConfirmation(nullptr) != nullptr; }, 10)) {
                ASSERT_TRUE(press(road().confirmTitle));
                EXPECT_TRUE(waitFor([&] { return sent() == tapped + 1 && !answersOut(); }));
                driver->settle();
                EXPECT_FALSE(alertSays(QStringLiteral("失败"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
            }
            idle(1000);
            EXPECT_LE(sent(), tapped + 1) << "one tap on what stands sent more than one request";
            shot("placedTappedAgain");
        } else {
            const int tapped = sent();
            road().submit(*this);
            driver->settle();
            idle(1000);
            EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr)
                << "a second tap after the request was placed opened a confirmation: "
                << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(sent(), tapped) << "a second tap after the request was placed sent it again";
            shot("placedTappedAgain");
        }
        if (lifecycle.openConfirmation(nullptr))
            press(QStringLiteral("取消"));
        dismissAlerts();
    }

    // Late while the page leaves: the outcome is still shown.
    fault(FunctionFault::Late, 1, 3000);
    before = sent();
    ASSERT_TRUE(submitConfirmed("left"));
    ASSERT_TRUE(back()) << "no way back from the page";
    ASSERT_TRUE(shows(road().placedText)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    shot("left");
    EXPECT_EQ(sent(), before + 1);
    // Told away from its page, the outcome names its request, its number on its line.
    if (axp::AlertView* told = alertWith(road().placedText)) {
        if (const QStringList subjects = subjectsOfLastSent(); !subjects.isEmpty())
            EXPECT_TRUE(std::any_of(subjects.cbegin(), subjects.cend(), [&](const QString& s) { return told->message().contains(s); }))
                << told->message().toStdString();
        static const QRegularExpression number(QStringLiteral("编号[:：]\\s*\\n|编号:"));
        EXPECT_FALSE(number.match(told->message()).hasMatch()) << told->message().toStdString();
    }
}

// An unknown outcome names the list to look in, and that list is one the business's own
// menu offers (not a list of another business, not one no menu has). A request kind
// worded apart is the request with its column.
class MoneyWords : public axtest::MoneyRoadFixture {};

TEST_F(MoneyWords, AnUnknownOutcomeNamesAListOfItsBusinesssMenu)
{
    launch();
    struct Case {
        const char* key;
        const char* menu; // the business's menu under "general"
        const char* list; // the list its words name
        const char* when; // "column=value" of its kind of request, or ""
        const char* main = "general";
    };
    const Case cases[] = {
        // The credit pages' lists: the financing debts a repayment lowers, the short-sale
        // debts a return lowers.
        {"credit.cashRepayment", "1-21-9", "融资负债", "", "margin"},
        {"credit.stockReturn", "1-21-9", "融券负债", "", "margin"},
        // The covered lock and unlock: the lockable shares, never the day's orders.
        {"option.coveredTransfer", "1-21-24", "备兑可锁定", "", "option"},
        {"option.coveredTransfer", "1-21-24", "备兑可锁定", "entrust_bs=2", "option"},
        // The quoted repo's bank auto-transfer plans are listed on their own page.
        {"repo.planRegister", "1-21-11", "溪资联", ""},
        {"repo.planModify", "1-21-11", "溪资联", ""},
        {"repo.planCancel", "1-21-11", "溪资联", ""},
        {"cash.retained", "1-21-17", "保留金额设置", ""},
        {"fund.planAdd", "1-21-54", "定投基金", ""},
        {"nelk.buy", "1-21-23", "未到期合约", ""},
        {"row.cashProductTerminate", "1-21-23", "未到期合约", ""},
        {"row.cashTerminationCancel", "1-21-23", "撤销预约终止", ""},
        {"row.cashTerminationCancel", "1-21-23", "撤销预约终止", "qrp_pre_type=1"},
        {"row.cashDrawDownCancel", "1-21-23", "撤销预约取款", ""},
        {"row.cashDrawDownCancel", "1-21-23", "撤销预约取款", "action_in=2"},
        {"otc.reserveSubscribe", "1-21-21", "预约撤单", ""},
        {"otc.reservePurchase", "1-21-21", "预约撤单", ""},
        {"otc.reserveRedeem", "1-21-21", "预约撤单", ""},
        {"repo.order", "1-21-11", "当日委托", ""},
        {"repo.cancel", "1-21-11", "当日委托", ""},
        {"repo.buyBack", "1-21-11", "未到期合约", ""},
        {"repo.reservation", "1-21-11", "撤销预约", ""},
        {"repo.reservation", "1-21-11", "撤销预约", "qrp_pre_type=1"},
        {"repo.renewal", "1-21-11", "续约调整", ""},
        {"pledgeFinance.order", "1-21-50", "融资委托查询", ""},
        {"pledgeFinance.newStock", "1-21-50", "新股委托查询", ""},
        {"pledgeFinance.agreementSign", "1-21-50", "协议签署", ""},
        {"row.pledgeRepay", "1-21-49", "当日合约查询", ""},
        // The share-transfer system's orders and cancels: its menu's order list.
        {"thirdMarket.order", "1-21-30", "委托查询", ""},
        {"row.thirdMarketCancel", "1-21-30", "委托查询", ""},
        {"row.pledgeCancel", "1-21-49", "融资委托查询", ""},
        {"cash.redeem", "1-21-17", "产品持仓", ""},
        {"cash.fastWithdraw", "1-21-17", "产品持仓", ""},
        {"otc.transferOrder", "1-21-21", "转让撤单", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.when);
        const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(c.key));
        ASSERT_TRUE(fn);
        QStringList captions;
        std::function<void(const QList<ax::AxFunctionConfig::Item>&)> collect = [&](const QList<ax::AxFunctionConfig::Item>& items) {
            for (const auto& i : items) {
                captions << i->_itemCaption;
                collect(i->_functionsArray);
            }
        };
        collect(ax::AxFunctionConfig::menuItemsWithMainName(QString::fromLatin1(c.main), QString::fromLatin1(c.menu))
                    .value_or(QList<ax::AxFunctionConfig::Item>()));
        ASSERT_TRUE(captions.contains(QString::fromUtf8(c.list))) << captions.join(QLatin1Char(' ')).toStdString();
        ax::AxTablePacket request(fn->system, fn->function);
        request.appendRow();
        if (*c.when) {
            const QString when = QString::fromLatin1(c.when);
            request.insertValue(when.section(QLatin1Char('='), 1), when.section(QLatin1Char('='), 0, 0));
        }
        const QString words = ax::AxMoneyFunctions::wording(*fn, &request).unknown;
        // The list's name, less a trailing "查询" the menu's caption may carry.
        const QString list = QString::fromUtf8(c.list).remove(QRegularExpression(QStringLiteral("查询$")));
        EXPECT_TRUE(words.contains(list)) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("请稍后重试")));
    }
}

// Every row's unknown words, each of its kinds of request, name a list the menus offer (or,
// for a request no list shows, ask the customer not to send it again): never a list no menu
// has, never "请稍后重试".
TEST_F(MoneyWords, EveryRowsUnknownWordsNameAListOfTheMenus)
{
    launch();
    QStringList captions;
    std::function<void(const QList<ax::AxFunctionConfig::Item>&)> collect = [&](const QList<ax::AxFunctionConfig::Item>& items) {
        for (const auto& i : items) {
            captions << i->_itemCaption;
            collect(i->_functionsArray);
        }
    };
    collect(ax::AxFunctionConfig::sharedManager().functionItemArray());
    collect(ax::AxFunctionConfig::sharedManager().mainFunctionItemArray());
    ASSERT_FALSE(captions.isEmpty());
    static const QRegularExpression named(QStringLiteral("请查询([^，。]+)"));
    for (const ax::AxMoneyFunction& fn : ax::AxMoneyFunctions::all())
        for (const char* when : {"", "qrp_pre_type=1", "action_in=2", "entrust_bs=2", "entrust_prop=DB0", "entrust_oc=X"}) {
            SCOPED_TRACE(std::string(fn.key) + " " + when);
            ax::AxTablePacket request(fn.system, fn.function);
            request.appendRow();
            if (*when) {
                const QString w = QString::fromLatin1(when);
                request.insertValue(w.section(QLatin1Char('='), 1), w.section(QLatin1Char('='), 0, 0));
            }
            const QString words = ax::AxMoneyFunctions::wording(fn, &request).unknown;
            EXPECT_FALSE(words.contains(QStringLiteral("请稍后重试"))) << words.toStdString();
            const QRegularExpressionMatch m = named.match(words);
            if (!m.hasMatch()) {
                EXPECT_TRUE(words.contains(QStringLiteral("请勿重复提交")) || words.contains(QStringLiteral("请重新进入")))
                    << words.toStdString();
                continue;
            }
            const QString list = m.captured(1);
            EXPECT_TRUE(captions.contains(list) || captions.contains(list + QStringLiteral("查询")) ||
                        list.startsWith(QStringLiteral("我的质押"))) // the pledge home's own list (and its tabs), no menu item
                << words.toStdString();
        }
}

// The words that settle an unknown outcome are of the request's own kind: a cancel is told
// as a cancel, a lock as a lock, a setting as a setting; a lock has its lookup.
TEST(MoneyWordsOfAKind, TheSettlingWordsNameTheRequestsKind)
{
    const struct {
        const char* key;
        const char* when;
        const char* found;    // foundText of number 5, state "已撤"
        const char* notFound; // notFoundText
        const char* late;     // lateAcceptedText of number 5
    } cases[] = {
        {"stock.order", "", "已查到该委托，委托编号：5，状态：已撤", "未查到该委托，可重新提交", "该委托已被受理，委托编号：5"},
        {"stock.cancel", "", "已查到该撤单，委托编号：5，状态：已撤", "未查到该撤单，可重新提交", "该撤单已被受理，委托编号：5"},
        {"futures.cancel", "", "已查到该撤单，委托编号：5，状态：已撤", "未查到该撤单，可重新提交", "该撤单已被受理，委托编号：5"},
        {"bank.transfer", "", "已查到该转账，流水号：5，状态：已撤", "未查到该转账，可重新提交", "该转账已被受理，流水号：5"},
        {"option.coveredTransfer", "", "已查到该锁定", "未查到该锁定，可重新提交", "该锁定已被受理"},
        {"option.coveredTransfer", "entrust_bs=2", "已查到该解锁", "未查到该解锁，可重新提交", "该解锁已被受理"},
        {"credit.cashRepayment", "", "已查到该还款", "未查到该还款，可重新提交", "该还款已被受理"},
        {"credit.stockReturn", "", "已查到该还券", "未查到该还券，可重新提交", "该还券已被受理"},
        {"cash.retained", "", "已查到该设置", "未查到该设置，可重新提交", "该设置已被受理"},
        {"repo.buyBack", "", "已查到该购回", "未查到该购回，可重新提交", "该购回已被受理"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.when);
        const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(c.key));
        ASSERT_TRUE(fn);
        ax::AxTablePacket request(fn->system, fn->function);
        request.appendRow();
        if (*c.when) {
            const QString when = QString::fromLatin1(c.when);
            request.insertValue(when.section(QLatin1Char('='), 1), when.section(QLatin1Char('='), 0, 0));
        }
        EXPECT_TRUE(ax::AxMoneyFunctions::foundText(*fn, QStringLiteral("5"), QStringLiteral("已撤"), &request)
                        .startsWith(QString::fromUtf8(c.found)));
        EXPECT_EQ(ax::AxMoneyFunctions::notFoundText(*fn, &request), QString::fromUtf8(c.notFound));
        EXPECT_TRUE(ax::AxMoneyFunctions::lateAcceptedText(*fn, QStringLiteral("5"), &request).startsWith(QString::fromUtf8(c.late)));
    }
    // The covered lock and unlock are looked for in the lockable shares, by the amount they move.
    const ax::AxMoneyFunction* lock = ax::AxMoneyFunctions::byKey(QStringLiteral("option.coveredTransfer"));
    ASSERT_TRUE(lock);
    const ax::AxMoneyLookup* lookup = ax::AxMoneyFunctions::lookup(*lock, nullptr);
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->mode, ax::AxMoneyLookup::Acts);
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
                             std::string name = axtest::testNameOf(info.param.key);
                             // A row walked by more than one page: the later roads are numbered.
                             int same = 0;
                             for (std::size_t i = 0; i < info.index; ++i)
                                 same += std::string(axtest::moneyRoads()[i].key) == info.param.key ? 1 : 0;
                             if (same > 0)
                                 name += "_" + std::to_string(same + 1);
                             return name;
                         });
