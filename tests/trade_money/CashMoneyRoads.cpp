// The cash-management product's money-moving requests through their real pages, reached
// from the trade home's "现金管理" menu: the status change (7471), the redemption (7473),
// the fast withdrawal (7488), the reserved withdrawals booked, changed and cancelled
// (511, 28412, 512) and the retained amount (28503).
#include "MoneyRoad.h"

#include "trade/listedfund_cash/AxCashOrderDeposit.h"
#include "trade/listedfund_cash/AxCashRegisterPage.h"
#include "trade/listedfund_cash/AxCashTermPages.h"
#include "trade/listedfund_cash/AxCashWithdrawPages.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

const QString kCashClient = QStringLiteral("1001");

bool tapCashControl(MoneyRoadFixture& f, axp::View* v) { return v && f.driver->tap(v); }

// The trade home's cash-management menu, logged in as 1001, then `entry` of "业务".
template <class P>
bool openCashEntry(MoneyRoadFixture& f, const char* entry)
{
    if (!f.cash->registration(kCashClient))
        f.cash->registerFor(kCashClient);
    const QString name = QString::fromUtf8(entry);
    return f.walk("money_cashpage_", {
                                         {"home", nullptr, {"首页", "交易"}, nullptr},
                                         {"trade", f.tap("交易"), {"普通交易"}, nullptr},
                                         {"group", [&f] {
                                              for (int i = 0; i < 8; ++i) {
                                                  if (f.tapText(QStringLiteral("现金管理")))
                                                      return true;
                                                  f.driver->drag(axp::Point(160, 420), axp::Point(160, 260));
                                                  f.waitFor([] { return false; }, 3);
                                              }
                                              return false;
                                          }, {}, [&f] {
                                              return f.driver->views([](axp::View* v) {
                                                         return axtest::UiDriver::textOf(v) == QStringLiteral("现金管理");
                                                     }).size() > 1;
                                          }},
                                         {"login", [&f] {
                                              axp::View* lowest = nullptr;
                                              for (axp::View* v : f.driver->views([](axp::View* v) {
                                                       return axtest::UiDriver::textOf(v) == QStringLiteral("现金管理") && v->window();
                                                   }))
                                                  if (!lowest || v->convertToWindow(v->bounds().center()).y() >
                                                                     lowest->convertToWindow(lowest->bounds().center()).y())
                                                      lowest = v;
                                              for (axp::View* up = lowest; up; up = up->superview())
                                                  if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                                                      return f.driver->tap(up);
                                              return false;
                                          }, {"登录"}, nullptr},
                                         {"menu", [&f] { return f.login("1001"); }, {"业务"}, nullptr},
                                         {"entry", [&f, name] { return f.tapText(QStringLiteral("业务")) && f.tapText(name); }, {}, [&f] { return f.shown<P>() != nullptr; }},
                                     });
}

// --- status maintenance: 7471 --------------------------------------------------------------

// After a placed change the page reads the registration again and shows the status that
// stands: one more 设定 sets it again, a new request.
const axtest::MoneyRoadRegistration kCashModify{axtest::showingWhatStands(MoneyRoad{
    "cash.modify",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openCashEntry<ax::AxCashProtocolStatusMaintain>(f, "状态维护"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashProtocolStatusMaintain>();
        return p && f.waitFor([p] { return p->loaded() && p->setButton()->isEnabled(); });
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashProtocolStatusMaintain>();
        return p && tapCashControl(f, p->setButton());
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashProtocolStatusMaintain>();
        return p && !p->statusField()->text().isEmpty();
    },
    // Under the modal confirmation no finger reaches the form.
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(7471); },
    true,
    QStringLiteral("申请已提交"),
}, {103, 7470})};

// --- redemption: 7473 -----------------------------------------------------------------------

const axtest::MoneyRoadRegistration kCashRedeem{MoneyRoad{
    "cash.redeem",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openCashEntry<ax::AxCashRegisterPage>(f, "退出"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        if (!p)
            return false;
        if (p->codeField()->text().isEmpty() && !p->codes().isEmpty())
            p->chooseCode(p->codes().first());
        return f.waitFor([p] { return !p->redeemableLabel()->text().isEmpty(); }) &&
               axtest::retypeField(f, p->amountField(), QStringLiteral("10"));
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        return p && tapCashControl(f, p->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        return p && p->amountField()->text() == QLatin1String("10");
    },
    // Under the modal confirmation no finger reaches the form.
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(7473); },
    true,
    QStringLiteral("赎回请求已提交"),
}};

// --- fast withdrawal: 7488, its agreement signed, confirmed from the filled form -------------

const axtest::MoneyRoadRegistration kCashFastWithdraw{MoneyRoad{
    "cash.fastWithdraw",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        f.cash->signAgreement(kCashClient);
        return openCashEntry<ax::AxCashFastWithdrawPage>(f, "快速取现");
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        if (!p || !f.waitFor([p] { return p->confirmButton()->isEnabled(); }))
            return false;
        if (p->codeField()->text() != QLatin1String("000009") || p->fundCompany().isEmpty())
            axtest::retypeField(f, p->codeField(), QStringLiteral("000009"));
        return f.waitFor([p] { return !p->shareLabel()->text().isEmpty(); }) && axtest::retypeField(f, p->shareField(), QStringLiteral("1"));
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        return p && tapCashControl(f, p->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        return p && p->codeField()->text() == QLatin1String("000009");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(7488); },
    true,
    QStringLiteral("赎回请求已提交"),
}};

// --- reserved withdrawals: 511, 28412, 512 from the booking page -----------------------------

ax::AxCashOrderDeposit* depositPage(MoneyRoadFixture& f) { return f.shown<ax::AxCashOrderDeposit>(); }

bool tapDialogButton(MoneyRoadFixture& f, ax::AxCashOrderDeposit* p, const QString& title)
{
    for (axp::View* v : f.driver->views([&](axp::View* v) {
             return dynamic_cast<axp::Button*>(v) && axtest::UiDriver::textOf(v) == title && v->isDescendantOfView(p->dialog());
         }))
        return f.driver->tap(v);
    return false;
}

// The row button `title` of the first booking the counter still holds.
bool tapBookingButton(MoneyRoadFixture& f, const QString& title)
{
    if (!depositPage(f))
        return false;
    return f.tapFound([&]() -> axp::View* {
        QStringList held;
        for (const auto& b : f.cash->bookings(kCashClient))
            held << b.validDate;
        for (axp::View* row : f.driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("cashBookingRow"); })) {
            QString line;
            for (axp::View* c : row->subviews())
                if (auto* l = dynamic_cast<axp::Label*>(c))
                    line = l->text();
            if (!held.contains(line.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('-'))))
                continue;
            for (axp::View* c : row->subviews())
                if (dynamic_cast<axp::Button*>(c) && axtest::UiDriver::textOf(c) == title)
                    return c;
        }
        return nullptr;
    });
}

bool fillBookingAmount(MoneyRoadFixture& f, ax::AxCashOrderDeposit* p, const QString& amount)
{
    return p && p->dialog()->superview() && axtest::retypeField(f, p->amountField(), amount) && tapDialogButton(f, p, QStringLiteral("确定"));
}

bool openDeposit(MoneyRoadFixture& f, int bookings)
{
    f.cash->registerFor(kCashClient);
    f.cash->clearBookings(kCashClient);
    const QStringList days = axpeer::CashDesk::comingDays();
    for (int i = 0; i < bookings && i < days.size(); ++i)
        f.cash->book(kCashClient, days[i], QStringLiteral("100"));
    return openCashEntry<ax::AxCashOrderDeposit>(f, "预约取款") &&
           f.waitFor([&f, bookings] { return depositPage(f) && depositPage(f)->dataArray().size() == bookings; });
}

const axtest::MoneyRoadRegistration kCashReserve{axtest::readingItsListAgain(axtest::choosingOnSubmit(MoneyRoad{
    "cash.reserve",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openDeposit(f, 0); },
    [](MoneyRoadFixture& f) {
        ax::AxCashOrderDeposit* p = depositPage(f);
        return p && f.waitFor([p] { return !p->dateArray().isEmpty() && !p->fundCode().isEmpty(); });
    },
    [](MoneyRoadFixture& f) {
        ax::AxCashOrderDeposit* p = depositPage(f);
        return p && tapCashControl(f, p->applyButton()) && fillBookingAmount(f, p, QStringLiteral("500"));
    },
    [](MoneyRoadFixture& f) { return depositPage(f) && !depositPage(f)->dateArray().isEmpty(); },
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(511); },
    true,
    QStringLiteral("申请已提交"),
}))};

const axtest::MoneyRoadRegistration kCashReserveChange{axtest::readingItsListAgain(axtest::choosingOnSubmit(MoneyRoad{
    "cash.reserveChange",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openDeposit(f, 1); },
    [](MoneyRoadFixture& f) { return depositPage(f) && f.waitFor([&f] { return !depositPage(f)->dataArray().isEmpty(); }); },
    [](MoneyRoadFixture& f) {
        return tapBookingButton(f, QStringLiteral("变更")) && fillBookingAmount(f, depositPage(f), QStringLiteral("300"));
    },
    [](MoneyRoadFixture& f) { return depositPage(f) && !depositPage(f)->dataArray().isEmpty(); },
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(28412); },
    true,
    QStringLiteral("申请已提交"),
}))};

const axtest::MoneyRoadRegistration kCashReserveCancel{axtest::readingItsListAgain(axtest::choosingOnSubmit(MoneyRoad{
    "cash.reserveCancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openDeposit(f, 5); },
    [](MoneyRoadFixture& f) {
        ax::AxCashOrderDeposit* p = depositPage(f);
        return p && f.waitFor([&f, p] {
                   for (const auto& b : p->dataArray())
                       for (const auto& held : f.cash->bookings(kCashClient))
                           if (QString(b.validDate).remove(QLatin1Char('-')) == held.validDate)
                               return true;
                   return false;
               });
    },
    [](MoneyRoadFixture& f) { return tapBookingButton(f, QStringLiteral("取消")); },
    [](MoneyRoadFixture& f) { return depositPage(f) && !depositPage(f)->dataArray().isEmpty(); },
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(512); },
    true,
    QStringLiteral("撤单请求已提交"),
}))};

// --- retained amount: 28503 ------------------------------------------------------------------

const axtest::MoneyRoadRegistration kCashRetained{MoneyRoad{
    "cash.retained",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openCashEntry<ax::AxCashRetainShare>(f, "保留金额设置"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRetainShare>();
        return p && f.waitFor([p] { return p->loaded(); }) && axtest::retypeField(f, p->amountField(), QStringLiteral("200"));
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRetainShare>();
        return p && tapCashControl(f, p->setButton());
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRetainShare>();
        return p && p->amountField()->text() == QLatin1String("200");
    },
    // Under the modal confirmation no finger reaches the form.
    nullptr,
    [](MoneyRoadFixture& f) { return f.cash->done(28503); },
    true,
    QStringLiteral("设置已提交"),
}};

} // namespace
