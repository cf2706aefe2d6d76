// A form's figures belong to the moment that asked them: an answer is applied only for the
// latest request of its query and only while the form's key for it still equals the
// request's; a changed input clears what depended on it, asks again and withdraws the open
// confirmation; a figure is read only while its key holds; a choice in a list is kept by
// its row's identity.
#include "../widgets_keyboard/Fixture.h"
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxRowChoice.h"

using namespace ax;
using axtest::Phone;

namespace {

constexpr int kQuota = 7;

// An answer to `request` carrying `quota` (or refusing with `refusal`).
std::unique_ptr<AxNetEvent> answerTo(const AxNetEvent& request, const char* quota, const char* refusal = nullptr)
{
    AxTablePacket p(103, 7701);
    p.appendRow();
    p.insertValue(refusal ? QStringLiteral("-51") : QStringLiteral("0"), QStringLiteral("error_no"));
    p.insertValue(refusal ? QString::fromUtf8(refusal) : QString(), QStringLiteral("error_info"));
    p.insertValue(QString::fromLatin1(quota), QStringLiteral("enable_quota"));
    std::unique_ptr<AxByteData> body = p.pack();
    auto e = std::make_unique<AxNetEvent>(103, 7701, body.get());
    e->setEventID(request.getEventID());
    e->setSenderId(kQuota);
    return e;
}

// A form of one query (the quota of a product and account) with what it shows.
struct QuotaForm {
    QString product = QStringLiteral("204001"), account = QStringLiteral("A0001");
    QString shown;      // the label the answer fills
    int cleared = 0, reasked = 0, changes = 0;
    AxFormAnswers answers;
    QuotaForm()
    {
        answers
            .on(kQuota, [this] { return AxFormKey{{AxFormKey::Product, product}, {AxFormKey::Account, account}}; },
                [this](AxTablePacket& a) { shown = a.getStringValue(QStringLiteral("enable_quota")).value_or(QString()); },
                QStringLiteral("查询失败"))
            .clears([this] {
                ++cleared;
                shown = QStringLiteral("--");
            })
            .reasks([this] { ++reasked; });
        answers.setOnChange([this] { ++changes; });
    }
    std::unique_ptr<AxNetEvent> ask()
    {
        auto r = std::make_unique<AxNetEvent>(103, 7701, nullptr);
        answers.asked(*r, kQuota);
        return r;
    }
};

struct FormMoment : Phone {};

// Each row: what happens between the request and its answer, and whether the answer is
// what the form shows afterwards.
TEST_F(FormMoment, AnAnswerIsAppliedOnlyForTheLatestRequestWhileItsKeyHolds)
{
    const struct {
        const char* name;
        std::function<void(QuotaForm&, std::unique_ptr<AxNetEvent>& first)> between;
        bool applied;
    } cases[] = {
        {"nothing changed", [](QuotaForm&, auto&) {}, true},
        {"another product, not yet refreshed", [](QuotaForm& f, auto&) { f.product = QStringLiteral("204007"); }, false},
        {"another account", [](QuotaForm& f, auto&) { f.account = QStringLiteral("A0002"); }, false},
        {"away and back to the same inputs",
         [](QuotaForm& f, auto&) {
             f.product = QStringLiteral("204007");
             f.product = QStringLiteral("204001");
         },
         true},
        {"away, refreshed, and back: the old request is forgotten",
         [](QuotaForm& f, auto&) {
             f.product = QStringLiteral("204007");
             f.answers.refresh();
             f.product = QStringLiteral("204001");
         },
         false},
        {"asked again: only the latest counts", [](QuotaForm& f, auto&) { f.ask(); }, false},
        {"the page left", [](QuotaForm& f, auto&) { f.answers.forgetAsked(); }, false},
    };
    for (const auto& c : cases) {
        QuotaForm f;
        auto request = f.ask();
        c.between(f, request);
        auto answer = answerTo(*request, "50000");
        EXPECT_TRUE(f.answers.dispatch(*answer)) << c.name << ": the form's own request";
        EXPECT_EQ(f.shown == QStringLiteral("50000"), c.applied) << c.name << ": shows " << f.shown.toStdString();
        EXPECT_EQ(f.answers.figure(kQuota, QStringLiteral("enable_quota")).isEmpty(), !c.applied) << c.name;
    }

    QuotaForm f;
    AxNetEvent stranger(103, 7701, nullptr);
    auto answer = answerTo(stranger, "1");
    EXPECT_FALSE(f.answers.dispatch(*answer)) << "an answer the form never asked is not its own";
    EXPECT_TRUE(f.shown.isEmpty());
}

TEST_F(FormMoment, AChangedInputClearsItsFiguresAsksAgainAndTellsTheForm)
{
    QuotaForm f;
    auto request = f.ask();
    auto answer = answerTo(*request, "50000");
    f.answers.dispatch(*answer);
    ASSERT_EQ(f.shown, QStringLiteral("50000"));
    EXPECT_TRUE(f.answers.current(kQuota));

    EXPECT_FALSE(f.answers.refresh()) << "nothing changed";
    EXPECT_EQ(f.changes, 0);

    // Between the change and the refresh the figure is already not the form's.
    f.product = QStringLiteral("204007");
    EXPECT_TRUE(f.answers.figure(kQuota, QStringLiteral("enable_quota")).isEmpty());
    EXPECT_TRUE(f.answers.refresh());
    EXPECT_EQ(f.shown, QStringLiteral("--"));
    EXPECT_EQ(f.cleared, 1);
    EXPECT_EQ(f.reasked, 1);
    EXPECT_EQ(f.changes, 1);

    // An input no query depends on still tells the form (an open confirmation goes).
    QString quantity = QStringLiteral("100");
    f.answers.watch([&] { return AxFormKey{{AxFormKey::Amount, quantity}}; });
    f.answers.refresh();
    const int before = f.changes;
    quantity = QStringLiteral("200");
    EXPECT_TRUE(f.answers.refresh());
    EXPECT_EQ(f.changes, before + 1);
    EXPECT_EQ(f.reasked, 1) << "the quota does not depend on the quantity";
    EXPECT_EQ(f.answers.key().value(AxFormKey::Amount), QStringLiteral("200"));
    EXPECT_EQ(f.answers.key().value(AxFormKey::Product), QStringLiteral("204007"));
}

TEST_F(FormMoment, AFailedAnswerLeavesNoFigureOfItsMoment)
{
    QuotaForm f;
    auto first = f.ask();
    auto ok = answerTo(*first, "50000");
    f.answers.dispatch(*ok);
    auto second = f.ask();
    auto refused = answerTo(*second, "", "额度查询失败");
    f.answers.dispatch(*refused);
    ui->settle();
    EXPECT_EQ(f.shown, QStringLiteral("--"));
    EXPECT_FALSE(f.answers.current(kQuota));
    ASSERT_EQ(ui->alerts().size(), 1);
    EXPECT_EQ(ui->alerts().last()->message(), QStringLiteral("额度查询失败"));
    ui->pressAlertButton(0);
}

TEST_F(FormMoment, APageThatReadsItsAnswersTakesOnlyTheCurrentOnes)
{
    QString code = QStringLiteral("600036");
    AxFormAnswers answers;
    answers.declare(kQuota, [&] { return AxFormKey{{AxFormKey::Security, code}}; });
    AxNetEvent asked(103, 301, nullptr);
    answers.asked(asked, kQuota);
    EXPECT_TRUE(answers.waiting(kQuota));
    code = QStringLiteral("600000");
    auto late = answerTo(asked, "300");
    EXPECT_FALSE(answers.take(*late)) << "asked for 600036";
    EXPECT_FALSE(answers.waiting(kQuota));

    AxNetEvent again(103, 301, nullptr);
    answers.asked(again, kQuota);
    auto now = answerTo(again, "500");
    EXPECT_TRUE(answers.take(*now));
    EXPECT_EQ(answers.figure(kQuota, QStringLiteral("enable_quota")), QStringLiteral("500"));
    EXPECT_FALSE(answers.take(*now)) << "an answer is taken once";

    // A query sent by other means presents its ticket.
    const AxFormAnswers::Ticket t = answers.ask(kQuota);
    code = QStringLiteral("000001");
    EXPECT_FALSE(answers.take(kQuota, t));
    const AxFormAnswers::Ticket u = answers.ask(kQuota);
    EXPECT_TRUE(answers.take(kQuota, u));
}

TEST_F(FormMoment, TheGateWithdrawsAndConfirmsOnlyForTheKeyOfNow)
{
    struct Observer : AxMoneyObserver {
        bool moneyRequestDidFinish(const AxMoneyOutcome&) override { return true; }
    } page;
    AxMoneyLifecycle::resetForTesting();
    QString code = QStringLiteral("600036");
    AxAnswerGate gate(&page);
    gate.declare(kQuota, [&] { return AxFormKey{{AxFormKey::Security, code}}; });
    gate.refresh();
    auto order = [&] {
        auto p = std::make_shared<AxTablePacket>(103, 302);
        p->insertValue(code, QStringLiteral("stock_code"));
        AxMoneyContext c;
        gate.stamp(c);
        return std::make_unique<AxMoneyRequest>(p, c);
    };
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();

    // Built for 600036, confirmed after the form went to 600000: nothing shown.
    auto stale = order();
    code = QStringLiteral("600000");
    EXPECT_FALSE(gate.confirm(std::move(stale), {}));
    EXPECT_FALSE(lifecycle.openConfirmation(&page));
    gate.refresh();

    ASSERT_TRUE(gate.confirm(order(), {}));
    ASSERT_TRUE(lifecycle.openConfirmation(&page));
    gate.refresh();
    EXPECT_TRUE(lifecycle.openConfirmation(&page)) << "nothing changed";
    code = QStringLiteral("000001");
    gate.refresh();
    ui->settle();
    EXPECT_FALSE(lifecycle.openConfirmation(&page)) << "the confirmation of 600000 stayed over 000001";
    AxMoneyLifecycle::resetForTesting();
}

struct Contract {
    QString id, shown;
};

TEST_F(FormMoment, AChoiceIsKeptByItsRowsIdentityAndClearedWhenTheRowIsGone)
{
    auto* page = new axp::View(axp::Rect(0, 0, 320, 480), window.get());
    auto* field = new axp::TextField(axp::Rect(10, 10, 200, 30), page);
    auto* picker = new AxFormPicker<Contract>(field, QStringLiteral("选择合约编号"),
                                              [](const Contract& c) { return c.shown; },
                                              [](const Contract& c) { return c.id; });
    QList<int> told;
    picker->setOnChosen([&](int i) { told << i; });
    picker->setItems({{"C1", "合约 1"}, {"C2", "合约 2"}, {"C3", "合约 3"}});
    EXPECT_EQ(picker->chosen()->id, QStringLiteral("C1")) << "the first list chooses its first row";
    picker->setSelectedIndex(2);
    // The list again, in another order and shorter: the same contract, at its new place.
    picker->setItems({{"C3", "合约 3"}, {"C2", "合约 2"}});
    ASSERT_TRUE(picker->chosen());
    EXPECT_EQ(picker->chosen()->id, QStringLiteral("C3"));
    EXPECT_EQ(picker->selectedIndex(), 0);
    EXPECT_EQ(field->text(), QStringLiteral("合约 3"));
    told.clear();
    // Repaid and gone: nothing is chosen, also when other contracts come back.
    picker->setItems({{"C2", "合约 2"}});
    EXPECT_EQ(picker->chosen(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(told, QList<int>{-1});
    picker->setItems({{"C2", "合约 2"}, {"C4", "合约 4"}});
    EXPECT_EQ(picker->chosen(), nullptr);
    picker->setItems({});
    EXPECT_EQ(picker->chosen(), nullptr);

    // The accounts of a market: the market's first account stands in for one that is gone.
    auto* accountField = new axp::TextField(axp::Rect(10, 50, 200, 30), page);
    auto* accounts = new AxFormPicker<Contract>(accountField, QStringLiteral("选择股东账户"),
                                                [](const Contract& c) { return c.shown; }, [](const Contract& c) { return c.id; });
    accounts->setChoosesFirst(true);
    accounts->setItems({{"A1", "沪A-A1"}, {"A2", "沪A-A2"}});
    accounts->setSelectedIndex(1);
    accounts->setItems({{"Z1", "深A-Z1"}, {"Z2", "深A-Z2"}});
    ASSERT_TRUE(accounts->chosen());
    EXPECT_EQ(accounts->chosen()->id, QStringLiteral("Z1"));

    // The same rule for a list that is no picker.
    AxRowChoice choice;
    const QList<Contract> rows{{"C7", "合约 7"}, {"C8", "合约 8"}};
    choice.choose(QStringLiteral("C8"));
    EXPECT_EQ(choice.in(rows, &Contract::id), &rows[1]);
    EXPECT_EQ(choice.reconcile({QStringLiteral("C9"), QStringLiteral("C8")}), 1);
    EXPECT_EQ(choice.reconcile({QStringLiteral("C9")}), -1);
    EXPECT_FALSE(choice.isChosen());
    EXPECT_EQ(choice.in(rows, &Contract::id), nullptr);
}

} // namespace
