// The money-moving roads of shareholder voting and the daily cash product: the vote from
// the stock trade home's "其他" tab, the purchase, the agreement signing, the early
// termination and the reserved withdrawal from the trade home's "日日丰储" menu, each
// logged in as 1001 against the peer's vote and daily cash desk.
#include "VoteCashRoads.h"
#include "support/AgreementReading.h"

#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"
#include "trade/etf_hk_vote/AxHuGangTongReportPage.h"
#include "trade/etf_hk_vote/AxShareholderVoteDetailPage.h"
#include "trade/etf_hk_vote/AxShareholderVoteListPage.h"
#include "trade/repo/AxNelkAdvanceTerminatepage.h"
#include "trade/repo/AxNelkBuyPage.h"
#include "trade/repo/AxNelkPreDrawDownPage.h"
#include "trade/repo/AxNelkProtocolSignPage.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using namespace axtest::votecash;

// The first contract of the termination page's list, once the list has one.
axp::View* firstContract(ax::AxNelkAdvanceTerminatepage* page)
{
    return page->positionView()->model().count() > 0 ? page->positionView()->tableView()->cellForRowAtIndexPath({0, 0}) : nullptr;
}

const axtest::MoneyRoadRegistration kVote{MoneyRoad{
    "vote.submit",
    "1001",
    {QStringLiteral("trade_net_vote_type=1")},
    openVote,
    fillVote,
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        return page && tapIfNoAlert(f, page->submitButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        return page && !page->choices().isEmpty() && page->choices().first().voteStatus == 1;
    },
    // Another choice under the open confirmation withdraws it.
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxShareholderVoteDetailPage>();
        if (!page)
            return false;
        auto* cell = dynamic_cast<ax::AxShareholderVoteCell*>(page->tableView()->cellForRowAtIndexPath({1, 0}));
        if (!cell)
            return false;
        cell->actionView()->buttonAt(1)->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
        return true;
    },
    [](MoneyRoadFixture& f) { return int(f.voteCash->batches().size()); },
    true,
    QStringLiteral("申请已提交"),
}};


const axtest::MoneyRoadRegistration kBuy{MoneyRoad{
    "nelk.buy",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        f.voteCash->sign(QStringLiteral("1001"), kShenzhen, QStringLiteral("702"));
        return openBuy(f);
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkBuyPage>();
        return page && f.waitFor([&] { return !page->productCodeLabel()->text().isEmpty() && page->chosenAccount(); }) &&
               retypeAmount(f, page->amountField(), QStringLiteral("5000"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkBuyPage>();
        return page && tapIfNoAlert(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkBuyPage>();
        return page && page->amountField()->text() == QLatin1String("5000");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkBuyPage>();
        if (!page)
            return false;
        page->setNelkQueryRowData(QStringLiteral("131991"));
        return true;
    },
    [](MoneyRoadFixture& f) { return f.voteCash->purchases(); },
    true,
    QStringLiteral("委托请求已提交"),
}};

// The quote-repo agreement of the Shenzhen account, signed on its page.
const axtest::MoneyRoadRegistration kSign{MoneyRoad{
    "nelk.agreementSign",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        return openNelk<ax::AxNelkProtocolSignPage>(f, "报价回购协议") && f.waitFor([&] {
            auto* page = f.shown<ax::AxNelkProtocolSignPage>();
            return page && page->chosenAccount();
        });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkProtocolSignPage>();
        if (!page)
            return false;
        // Each signing wants a fresh consent, given once the agreements are read; a signed
        // agreement is signed again.
        if (!page->agreementsRead() &&
            !axtest::readAgreements(*f.driver, [&](const std::function<bool()>& d) { return f.waitFor(d, 600); },
                                    page->readButtons()))
            return false;
        return page->consentBox()->isChecked() || tapIfNoAlert(f, page->consentBox());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkProtocolSignPage>();
        return page && tapIfNoAlert(f, page->signButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkProtocolSignPage>();
        return page && page->consentBox()->isChecked();
    },
    nullptr,
    [](MoneyRoadFixture& f) { return f.voteCash->signings(); },
    true,
    QStringLiteral("签署成功"),
}};

// An early termination of a contract of the unexpired list.
const axtest::MoneyRoadRegistration kTerminate{MoneyRoad{
    "row.cashProductTerminate",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 12; ++i)
            f.voteCash->contracts(QStringLiteral("1001"))
                << axpeer::QueryRow{{QStringLiteral("component_name"), QStringLiteral("日日丰储1天")},
                                    {QStringLiteral("component_code"), QStringLiteral("131991")},
                                    {QStringLiteral("entrust_balance"), QStringLiteral("20000.00")},
                                    {QStringLiteral("entrust_date"), QStringLiteral("20261201")},
                                    {QStringLiteral("serial_no"), QStringLiteral("C%1").arg(i)},
                                    {QStringLiteral("exchange_type"), QStringLiteral("2")},
                                    {QStringLiteral("stock_account"), kShenzhen}};
        return openNelk<ax::AxNelkAdvanceTerminatepage>(f, "提前终止");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        if (!page)
            return false;
        if (!page->codeField()->text().isEmpty())
            return true;
        return f.tapFound([&] { return firstContract(page); }) && f.waitFor([&] { return !page->codeField()->text().isEmpty(); });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        return page && !f.alerts().isEmpty() ? true : page && f.tapText(QStringLiteral("确定"));
    },
    nullptr,
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        return page && (page->resetPressed(), true);
    },
    [](MoneyRoadFixture& f) { return f.voteCash->terminations(); },
    true,
    QStringLiteral("提前终止请求已提交"),
}};

// A large reserved termination of a contract (the "大额预约" box of the termination page);
// its cancel is the row action of the reserved terminations.
const axtest::MoneyRoadRegistration kReserveTermination{MoneyRoad{
    "row.cashTerminationCancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        f.voteCash->contracts(QStringLiteral("1001"))
            << axpeer::QueryRow{{QStringLiteral("component_name"), QStringLiteral("日日丰储1天")},
                                {QStringLiteral("component_code"), QStringLiteral("131991")},
                                {QStringLiteral("entrust_balance"), QStringLiteral("800000.00")},
                                {QStringLiteral("entrust_date"), QStringLiteral("20261201")},
                                {QStringLiteral("serial_no"), QStringLiteral("L1")},
                                {QStringLiteral("exchange_type"), QStringLiteral("2")},
                                {QStringLiteral("stock_account"), kShenzhen}};
        if (!openNelk<ax::AxNelkAdvanceTerminatepage>(f, "提前终止"))
            return false;
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        return f.driver->tap(page->checkBox()) && page->pageType() == 1;
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        if (!page || page->pageType() != 1)
            return false;
        if (!page->codeField()->text().isEmpty())
            return true;
        return f.tapFound([&] { return firstContract(page); }) &&
               f.waitFor([&] { return !page->codeField()->text().isEmpty() && !page->dateField()->text().isEmpty(); });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        return page && !f.alerts().isEmpty() ? true : page && f.tapText(QStringLiteral("确定"));
    },
    nullptr,
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkAdvanceTerminatepage>();
        return page && (page->resetPressed(), true);
    },
    [](MoneyRoadFixture& f) { return f.voteCash->reservations(); },
    true,
    QStringLiteral("预约终止请求已提交"),
}};

// A reserved withdrawal (its cancel is the row action of the reserved withdrawals).
const axtest::MoneyRoadRegistration kDrawDown{MoneyRoad{
    "row.cashDrawDownCancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openNelk<ax::AxNelkPreDrawDownPage>(f, "预约取款"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkPreDrawDownPage>();
        return page && retypeAmount(f, page->amountField(), QStringLiteral("3000"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkPreDrawDownPage>();
        return page && !f.alerts().isEmpty() ? true : page && f.tapText(QStringLiteral("确定"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkPreDrawDownPage>();
        return page && !page->fundField()->text().isEmpty();
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxNelkPreDrawDownPage>();
        return page && (page->resetPressed(), true);
    },
    [](MoneyRoadFixture& f) { return f.voteCash->withdrawals(); },
    true,
    QStringLiteral("预约取款请求已提交"),
}};

// The connect declarations, from the connect trade home's "其他" list: a vote declaration
// (284) and a corporate-action declaration (282), both on the customer's connect holding.
ax::AxHuGangTongReportPage* reportPage(MoneyRoadFixture& f) { return f.shown<ax::AxHuGangTongReportPage>(); }

bool openDeclaration(MoneyRoadFixture& f, const char* caption, int type)
{
    if (!f.loginFromTradeTab("买入", "1001"))
        return stuck(f, "login");
    f.dismissAlerts();
    QObject* home = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("huGangTongTradeHomePage"),
                                                                 QVariantMap{{QStringLiteral("selectedIndex"), QStringLiteral("5")}},
                                                                 QStringLiteral("huGangTongTradeHomePage"));
    if (!home)
        return stuck(f, "connect home");
    ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(home)}});
    const QString cap = QString::fromUtf8(caption);
    if (!f.waitFor([&] { return f.showsText(cap); }) || !f.tapText(cap))
        return stuck(f, "declaration entry");
    if (!f.waitFor([&] { return reportPage(f) && reportPage(f)->type() == type && reportPage(f)->positionView()->model().count() > 0; }))
        return stuck(f, "declaration page with the holding");
    return true;
}

// Types `text` into field `i` of the declaration form when it does not hold it yet.
bool declare(MoneyRoadFixture& f, int i, const char* text)
{
    ax::AxHuGangTongReportPage* page = reportPage(f);
    if (!page)
        return false;
    axp::TextField* field = page->field(i);
    if (field->text() == QLatin1String(text))
        return true;
    field->setText(QString());
    const bool typed = f.driver->typeText(field, QString::fromLatin1(text));
    field->resignFirstResponder();
    return typed;
}

MoneyRoad declarationRoad(const char* key, const char* caption, int type, std::vector<std::pair<int, const char*>> fields,
                          const char* placed)
{
    using F = ax::AxHuGangTongReportPage;
    return MoneyRoad{
        key,
        "1001",
        {},
        [caption, type](MoneyRoadFixture& f) { return openDeclaration(f, caption, type); },
        [fields](MoneyRoadFixture& f) {
            ax::AxHuGangTongReportPage* page = reportPage(f);
            if (!page)
                return false;
            // The code from the holding's row, as the customer takes it.
            if (page->field(F::kCode)->text().isEmpty()) {
                f.driver->tap(page->positionView()->tableView()->cellForRowAtIndexPath({0, 0}));
                if (!f.waitFor([&] { return !page->field(F::kCode)->text().isEmpty(); }))
                    return false;
            }
            for (const auto& [i, text] : fields)
                if (!declare(f, i, text))
                    return false;
            return true;
        },
        [](MoneyRoadFixture& f) {
            ax::AxHuGangTongReportPage* page = reportPage(f);
            return page && tapIfNoAlert(f, page->confirmButton());
        },
        [](MoneyRoadFixture& f) {
            ax::AxHuGangTongReportPage* page = reportPage(f);
            return page && page->field(F::kCode)->text() == QLatin1String("00700");
        },
        // Typing under the open confirmation withdraws it.
        [](MoneyRoadFixture& f) {
            ax::AxHuGangTongReportPage* page = reportPage(f);
            return page && (page->textFieldShouldChangeCharactersInRangeReplacementString(page->field(F::kCode), {5, 0}, QString()), true);
        },
        [](MoneyRoadFixture& f) { return f.voteCash->declarations(); },
        true,
        QString::fromUtf8(placed),
    };
}

const axtest::MoneyRoadRegistration kVoteDeclare{declarationRoad(
    "connect.voteDeclare", "投票申报", 0,
    {{ax::AxHuGangTongReportPage::kNotice, "2026"}, {ax::AxHuGangTongReportPage::kMotion, "1"}, {ax::AxHuGangTongReportPage::kAgree, "100"}},
    "申请已提交")};
const axtest::MoneyRoadRegistration kCompanyDeclare{declarationRoad(
    "connect.companyDeclare", "公司行为申报", 1,
    {{ax::AxHuGangTongReportPage::kCorpCode, "700001"}, {ax::AxHuGangTongReportPage::kAmount, "100"}}, "申请已提交")};

} // namespace
