// The refinancing orders through their real pages: the promise orders of the credit counter
// reached from the margin home's grid, "转融通约定" (financing 9013, securities 9014,
// extension 9015, return 9016), and the lending orders of the securities counter reached
// from the stock trade pages' menu "转融通出借" (lending 9051, early termination 9053,
// extension consent 9054).
#include "RefinanceRoads.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using axtest::openRefinance;
using axtest::refChoose;
using axtest::refRetype;

template <class P>
bool refConfirm(MoneyRoadFixture& f)
{
    auto* p = f.shown<P>();
    return p && f.driver->tap(p->confirmButton());
}

int refDone(MoneyRoadFixture& f, int system, int function) { return f.refinance->done(system, function); }

// --- financing promise: 9013 ------------------------------------------------------------------

bool fillFinancePromise(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxPromiseCreditPage>();
    if (!p)
        return false;
    return refChoose(f, p->currencyPicker(), p->currencyField(), 0) && refChoose(f, p->termPicker(), p->termField(), 0) && refChoose(f, p->modePicker(), p->modeField(), 0) &&
           refRetype(f, p->amountField(), QStringLiteral("20000"));
}

const axtest::MoneyRoadRegistration kFinancePromise{axtest::readingItsListAgain(MoneyRoad{
    "refinance.financePromise",
    "2001",
    {},
    [](MoneyRoadFixture& f) { return openRefinance<ax::AxPromiseCreditPage>(f, "融资融券", "2001", "融资约定申报"); },
    fillFinancePromise,
    refConfirm<ax::AxPromiseCreditPage>,
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxPromiseCreditPage>();
        return p && p->amountField()->text() == QLatin1String("20000") && !p->termField()->text().isEmpty();
    },
    // Under the modal confirmation no finger reaches the form.
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 112, 9013); },
    true,
    QStringLiteral("申请已提交"),
})};

// --- securities promise: 9014 -----------------------------------------------------------------

bool fillSecuritiesPromise(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxPromiseCreditPage>();
    if (!p)
        return false;
    // The term and the mode first (a form emptied by a placed promise has none): the
    // promisable amount of the code is asked for them.
    if (!refChoose(f, p->termPicker(), p->termField(), 0) || !refChoose(f, p->modePicker(), p->modeField(), 0))
        return false;
    if (p->exchangeType().isEmpty() || p->codeField()->text().isEmpty()) {
        if (!refRetype(f, p->codeField(), QStringLiteral("600000")) ||
            !f.waitFor([p] { return !p->promisableLabel()->text().isEmpty() && !p->accountField()->text().isEmpty(); }))
            return false;
    }
    return refRetype(f, p->amountField(), QStringLiteral("1000"));
}

const axtest::MoneyRoadRegistration kSecuritiesPromise{MoneyRoad{
    "refinance.securitiesPromise",
    "2001",
    {},
    [](MoneyRoadFixture& f) { return openRefinance<ax::AxPromiseCreditPage>(f, "融资融券", "2001", "融券约定申报"); },
    fillSecuritiesPromise,
    refConfirm<ax::AxPromiseCreditPage>,
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxPromiseCreditPage>();
        return p && p->amountField()->text() == QLatin1String("1000") && p->codeField()->text() == QLatin1String("600000");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 112, 9014); },
    true,
    QStringLiteral("申请已提交"),
}};

// --- promise extension and return: 9015, 9016 --------------------------------------------------

template <int Function>
bool fillPromiseContract(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxPromisExtendAndReturnPage>();
    return p && refRetype(f, p->contractField(), QStringLiteral("C9001")) &&
           refRetype(f, p->quantityField(), QStringLiteral("100"));
}

bool promiseContractKept(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxPromisExtendAndReturnPage>();
    return p && p->contractField()->text() == QLatin1String("C9001") && p->quantityField()->text() == QLatin1String("100");
}

const axtest::MoneyRoadRegistration kPromiseExtend{MoneyRoad{
    "refinance.promiseExtend",
    "2001",
    {},
    [](MoneyRoadFixture& f) { return openRefinance<ax::AxPromisExtendAndReturnPage>(f, "融资融券", "2001", "约定展期"); },
    fillPromiseContract<9015>,
    refConfirm<ax::AxPromisExtendAndReturnPage>,
    promiseContractKept,
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 112, 9015); },
    true,
    QStringLiteral("申请已提交"),
}};

const axtest::MoneyRoadRegistration kPromiseReturn{MoneyRoad{
    "refinance.promiseReturn",
    "2001",
    {},
    [](MoneyRoadFixture& f) { return openRefinance<ax::AxPromisExtendAndReturnPage>(f, "融资融券", "2001", "约定归还"); },
    fillPromiseContract<9016>,
    refConfirm<ax::AxPromisExtendAndReturnPage>,
    promiseContractKept,
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 112, 9016); },
    true,
    QStringLiteral("申请已提交"),
}};

// --- lending order: 9051 -----------------------------------------------------------------------

bool fillLending(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxLendingPage>();
    if (!p)
        return false;
    if (p->stockName().isEmpty() || p->lendableLabel()->text().isEmpty()) {
        if (!refRetype(f, p->codeField(), QStringLiteral("000001")) ||
            !f.waitFor([p] { return !p->lendableLabel()->text().isEmpty(); }))
            return false;
    }
    return refRetype(f, p->quantityField(), QStringLiteral("100"));
}

const axtest::MoneyRoadRegistration kLending{MoneyRoad{
    "refinance.lendingOrder",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openRefinance<ax::AxLendingPage>(f, "普通交易", "1001", "出借委托"); },
    fillLending,
    refConfirm<ax::AxLendingPage>,
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxLendingPage>();
        return p && p->quantityField()->text() == QLatin1String("100") && p->codeField()->text() == QLatin1String("000001");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 103, 9051); },
    true,
    QStringLiteral("委托请求已提交"),
}};

// --- early termination: 9053 -------------------------------------------------------------------

// The counter takes one termination per contract: the road has a few to end, one for each
// outcome the counter acts on.
void addLendingContracts(MoneyRoadFixture& f, int n)
{
    QList<axpeer::RefinanceDesk::Contract>& book = f.refinance->lendingContracts(QStringLiteral("1001"));
    const axpeer::RefinanceDesk::Contract first = book.value(0);
    for (int i = 1; i <= n; ++i) {
        axpeer::RefinanceDesk::Contract c = first;
        c.id = QStringLiteral("L71%1").arg(i, 2, 10, QLatin1Char('0'));
        book << c;
    }
}

// The contract the road ends next: the first one the counter still lends under.
QString openLendingContract(MoneyRoadFixture& f)
{
    for (const axpeer::RefinanceDesk::Contract& c : f.refinance->lendingContracts(QStringLiteral("1001")))
        if (!c.terminating())
            return c.id;
    return {};
}

bool fillPrepayment(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxPrepaymentPage>();
    if (!p)
        return false;
    // A contract the counter took the termination of is not asked again: the next one's row.
    const QString next = openLendingContract(f);
    if (next.isEmpty())
        return false;
    if (p->contractField()->text() != next && !f.waitFor([&f, next] { return f.tapText(next); }))
        return false;
    if (p->dateOfEnd()->text().isEmpty()) {
        f.waitFor([] { return false; }, 5);
        if (!f.driver->tap(p->dateOfEnd()) || !f.waitFor([p] { return p->datePicker() != nullptr; }))
            return false;
        for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; }))
            if (!v->isHidden() && v->window())
                static_cast<ax::AxPickerViewSheet*>(v)->doOK();
        if (!f.waitFor([p] { return !p->dateOfEnd()->text().isEmpty(); }))
            return false;
        // The date sheet has gone (it slides out before it leaves the window).
        if (!f.waitFor([&f] {
                return f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) && v->window(); }).isEmpty();
            }))
            return false;
    }
    return refChoose(f, p->reasonPicker(), p->reasonField(), 3);
}

const axtest::MoneyRoadRegistration kPrepayment{axtest::readingItsListAgain(MoneyRoad{
    "refinance.lendingTerminate",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        addLendingContracts(f, 4);
        return openRefinance<ax::AxPrepaymentPage>(f, "普通交易", "1001", "提前终止");
    },
    fillPrepayment,
    refConfirm<ax::AxPrepaymentPage>,
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxPrepaymentPage>();
        return p && p->contractField()->text() == openLendingContract(f) && !p->reasonField()->text().isEmpty() &&
               !p->dateOfEnd()->text().isEmpty();
    },
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 103, 9053); },
    true,
    QStringLiteral("委托请求已提交"),
})};

// --- extension consent: 9054 -------------------------------------------------------------------

bool fillAgreeExtend(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxAgreeExtendPage>();
    if (!p)
        return false;
    if (p->contractField()->text().isEmpty() && !f.waitFor([&f] { return f.tapText(QStringLiteral("L7001")); }))
        return false;
    return refRetype(f, p->quantityField(), QStringLiteral("12")) && refRetype(f, p->oppositeField(), QStringLiteral("M5566"));
}

const axtest::MoneyRoadRegistration kAgreeExtend{axtest::readingItsListAgain(MoneyRoad{
    "refinance.lendingExtendConsent",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openRefinance<ax::AxAgreeExtendPage>(f, "普通交易", "1001", "同意展期"); },
    fillAgreeExtend,
    refConfirm<ax::AxAgreeExtendPage>,
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxAgreeExtendPage>();
        return p && p->quantityField()->text() == QLatin1String("12") && p->oppositeField()->text() == QLatin1String("M5566");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return refDone(f, 103, 9054); },
    true,
    QStringLiteral("委托请求已提交"),
})};

} // namespace
