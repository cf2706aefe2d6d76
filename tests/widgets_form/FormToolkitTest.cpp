// The business form toolkit: the typing rules judge the whole text an edit leaves (keys
// and pastes alike), the one amount rule reads what a request may carry, rows show by
// mode, checks run in order, the confirmation is drawn from its source, answers go by
// sender id with one failure path, and a picker keeps the model object it chose.
#include "../widgets_keyboard/Fixture.h"
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "platform/ui/AlertView.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerView.h"

using namespace ax;
using axtest::Phone;

namespace {

struct Edit {
    const char* text;
    int location, length;
    const char* replacement;
    const char* result; // nullptr: refused
};

void check(AxTypingKind kind, const char* name, std::initializer_list<Edit> edits)
{
    const AxTypingRule& rule = AxTypingRule::of(kind);
    for (const Edit& e : edits) {
        const std::optional<QString> got =
            rule.judge(QString::fromLatin1(e.text), {e.location, e.length}, QString::fromLatin1(e.replacement));
        if (e.result)
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(e.result)))
                << name << ": \"" << e.text << "\" + \"" << e.replacement << "\"";
        else
            EXPECT_FALSE(got) << name << ": \"" << e.text << "\" + \"" << e.replacement << "\" gave " << got->toStdString();
    }
}

// Every row: "1", ".", "." never gives "1.."; a pasted "12a" never goes in; a deletion
// leaves what a number left.
void commonEdits(AxTypingKind kind, const char* name)
{
    const bool decimals = AxTypingRule::of(kind).places > 0;
    check(kind, name,
          {{"", 0, 0, "1", "1"},
           {"1", 1, 0, ".", decimals ? "1." : nullptr},
           {"1.", 2, 0, ".", nullptr},
           {"", 0, 0, "12a", nullptr},
           {"5", 1, 0, "12a", nullptr},
           {"", 0, 0, "-1", nullptr},
           {"1", 1, 0, "e2", nullptr},
           {"1", 0, 0, " ", nullptr},
           {"12", 1, 1, "", "1"},
           {"12", 0, 2, "", ""},
           {"12", 5, 0, "3", nullptr}}); // a range beyond the text
}

TEST(TypingRules, BankMoneyTakesTwoPlacesNoLeadingPointAndReplacesALoneZero)
{
    const auto k = AxTypingKind::BankMoney;
    commonEdits(k, "F1");
    check(k, "F1",
          {{"", 0, 0, ".", nullptr},
           {"0", 1, 0, "5", "5"},
           {"0", 1, 0, "0", nullptr},
           {"", 0, 0, "05", nullptr},
           {"0", 1, 0, ".", "0."},
           {"1.2", 3, 0, "3", "1.23"},
           {"1.23", 4, 0, "4", nullptr},
           {"123456789012", 12, 0, "3", "1234567890123"},
           {"1234567890123", 13, 0, "4", nullptr},
           {"", 0, 0, "12.50", "12.50"}});
}

TEST(TypingRules, ReservedFundsTakeThreePlacesWithoutALengthCap)
{
    const auto k = AxTypingKind::ReservedFunds;
    commonEdits(k, "F1'");
    check(k, "F1'",
          {{"1.23", 4, 0, "4", "1.234"}, {"1.234", 5, 0, "5", nullptr}, {"0", 1, 0, "7", "7"},
           {"12345678901234", 14, 0, "5", "123456789012345"}, {"", 0, 0, ".", nullptr}});
}

TEST(TypingRules, RepoMoneyNeedsDigitsBeforeThePoint)
{
    const auto k = AxTypingKind::RepoMoney;
    commonEdits(k, "F2");
    check(k, "F2", {{"", 0, 0, ".", nullptr}, {"", 0, 0, ".5", nullptr}, {"0", 1, 0, "5", "05"}, {"10", 2, 0, ".99", "10.99"},
                    {"10.9", 4, 0, "99", nullptr}});
}

TEST(TypingRules, PlanMoneyTakesTenWholeDigits)
{
    const auto k = AxTypingKind::PlanMoney;
    commonEdits(k, "F3");
    check(k, "F3", {{"", 0, 0, ".", "."}, {".", 1, 0, "5", ".5"}, {"1234567890", 10, 0, "1", nullptr},
                    {"1234567890", 10, 0, ".12", "1234567890.12"}, {"1.12", 4, 0, "3", nullptr}});
}

TEST(TypingRules, CashSharesTakeNinePlacesAndFourteenCharacters)
{
    const auto k = AxTypingKind::CashShares;
    commonEdits(k, "F4");
    check(k, "F4", {{"", 0, 0, "0.123456789", "0.123456789"}, {"0.123456789", 11, 0, "1", nullptr},
                    {"1234567890123", 13, 0, "4", "12345678901234"}, {"12345678901234", 14, 0, "5", nullptr},
                    {"0", 1, 0, "0", "00"}, {"00", 2, 0, "2", "002"}, {"", 0, 0, "00.1", "00.1"}});
}

TEST(TypingRules, PricesAndAmountsJudgeTheWholePasteNotItsFirstCharacter)
{
    const auto k = AxTypingKind::PriceOrAmount;
    commonEdits(k, "F5");
    check(k, "F5", {{"", 0, 0, ".5", ".5"}, {"", 0, 0, "1\\2", nullptr}, {"", 0, 0, "9.799.00", nullptr},
                    {"1.12", 4, 0, "3", "1.123"}, {"1.123", 5, 0, "4", nullptr}});
}

TEST(TypingRules, OrderDecimalsKeepOnePoint)
{
    const auto k = AxTypingKind::OrderDecimal;
    commonEdits(k, "F6");
    check(k, "F6", {{"1.5", 1, 0, ".", nullptr}, {"15", 1, 0, ".", "1.5"}, {"1.5", 1, 1, "", "15"}, {"", 0, 0, "．5", nullptr}});
}

TEST(TypingRules, FundSharesTakeNinePlaces)
{
    const auto k = AxTypingKind::FundShares;
    commonEdits(k, "F7");
    check(k, "F7", {{"", 0, 0, ".", "."}, {"0", 1, 0, "0", "00"}, {"0.", 2, 0, "000000001", "0.000000001"},
                    {"0.000000001", 11, 0, "1", nullptr}});
}

TEST(TypingRules, WholeAmountsAreDigitsOnlyTenAtMost)
{
    const auto k = AxTypingKind::WholeAmount;
    commonEdits(k, "F8");
    check(k, "F8", {{"", 0, 0, ".", nullptr}, {"100", 3, 0, "0", "1000"}, {"123456789", 9, 0, "0", "1234567890"},
                    {"1234567890", 10, 0, "1", nullptr}, {"", 0, 0, "0100", "0100"}});
}

TEST(AmountRule, OnlyPlainDecimalsAboveZeroGoOutNormalised)
{
    using K = AxAmount::Kind;
    const struct {
        const char* typed;
        K kind;
        const char* sent;
    } cases[] = {
        {"", K::Empty, ""},          {"  ", K::Empty, ""},        {"0", K::Zero, ""},            {".", K::Malformed, ""},
        {"00", K::Zero, ""},         {"0.0", K::Zero, ""},        {"-1", K::Malformed, ""},      {"12.345", K::Malformed, ""},
        {"1.50", K::Valid, "1.5"},   {"0.00", K::Zero, ""},       {"002", K::Valid, "2"},        {"1000", K::Valid, "1000"},
        {"01000.50", K::Valid, "1000.5"}, {"0.05", K::Valid, "0.05"}, {".5", K::Malformed, ""},  {"5.", K::Malformed, ""},
        {"1..2", K::Malformed, ""},  {"1e3", K::Malformed, ""},   {"12a", K::Malformed, ""},     {" 12 ", K::Valid, "12"},
        {"12345678901234567", K::Malformed, ""},
    };
    for (const auto& c : cases) {
        const AxAmount a = axReadAmount(QString::fromLatin1(c.typed));
        EXPECT_EQ(a.kind, c.kind) << c.typed;
        EXPECT_EQ(a.normalised, QString::fromLatin1(c.sent)) << c.typed;
    }
    // More places where the business has them.
    EXPECT_EQ(axReadAmount(QStringLiteral("12.345"), 3).normalised, QStringLiteral("12.345"));
    EXPECT_EQ(axReadWholeNumber(QStringLiteral("12")), 12);
    for (const char* bad : {"", "0", "1.5", "-1", "a", "١٢"})
        EXPECT_FALSE(axReadWholeNumber(QString::fromUtf8(bad))) << bad;
}

struct Form : Phone {
    axp::View* page = nullptr;
    Form()
    {
        page = new axp::View(axp::Rect(0, 0, 320, 480), window.get());
        page->setBackgroundColor(Qt::white);
    }
};

TEST_F(Form, AFilteredFieldTakesKeysAndPastesOnlyAsAWholeNumber)
{
    auto* field = new axp::TextField(axp::Rect(10, 10, 200, 30), page);
    AxNumberFilter filter(AxTypingRule::of(AxTypingKind::BankMoney));
    filter.apply(field);
    ASSERT_TRUE(ui->typeText(field, QStringLiteral("0")));
    field->insertText(QStringLiteral("5"));
    EXPECT_EQ(field->text(), QStringLiteral("5")) << "the lone zero replaced";
    field->insertText(QStringLiteral("."));
    field->insertText(QStringLiteral("."));
    EXPECT_EQ(field->text(), QStringLiteral("5."));
    EXPECT_FALSE(field->replaceRange({0, 2}, QStringLiteral("12a")));
    EXPECT_EQ(field->text(), QStringLiteral("5."));
    EXPECT_TRUE(field->replaceRange({0, 2}, QStringLiteral("12.3")));
    field->resignFirstResponder();
    EXPECT_EQ(field->text(), QStringLiteral("12.3"));
    EXPECT_EQ(axReadAmount(field->text()).normalised, QStringLiteral("12.3"));
}

TEST_F(Form, RowsShowByModeWithoutGapsAndChecksRunInOrder)
{
    auto* form = new AxFormView(axp::Rect(0, 0, 320, 300), 40, 90, page);
    auto* code = new axp::TextField();
    auto* status = new axp::TextField();
    auto* amount = new axp::TextField();
    form->addRow(QStringLiteral("产品代码"), code);
    form->addRow(QStringLiteral("产品状态"), status, 1u << 2); // mode 2 only
    form->addRow(QStringLiteral("金额"), amount, (1u << 0) | (1u << 1));
    form->setMode(0);
    EXPECT_FALSE(form->isRowShown(status));
    EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(amount->frame().y(), 40 + 4) << "the hidden row leaves no gap";
    EXPECT_EQ(form->contentHeight(), 80);
    form->setMode(2);
    EXPECT_TRUE(form->isRowShown(status));
    EXPECT_TRUE(amount->isHidden());
    EXPECT_EQ(form->labelOf(status)->text(), QStringLiteral("产品状态"));

    AxFormValidators checks;
    checks.add([&] { return !code->text().isEmpty(); }, QStringLiteral("产品代码不能为空"))
        .addAmount(amount, QStringLiteral("金额不能为空或0"), QStringLiteral("金额格式不正确"));
    EXPECT_EQ(checks.firstFailure(), QStringLiteral("产品代码不能为空"));
    code->setText(QStringLiteral("970001"));
    for (const char* typed : {"", "0", "00", "0.0"}) {
        amount->setText(QString::fromLatin1(typed));
        EXPECT_EQ(checks.firstFailure(), QStringLiteral("金额不能为空或0")) << typed;
    }
    for (const char* typed : {".", "-1", "12.345", "1.", "12a"}) {
        amount->setText(QString::fromLatin1(typed));
        EXPECT_EQ(checks.firstFailure(), QStringLiteral("金额格式不正确")) << typed;
    }
    amount->setText(QStringLiteral("1.50"));
    EXPECT_FALSE(checks.firstFailure());
    delete amount;
    EXPECT_EQ(checks.firstFailure(), QStringLiteral("金额不能为空或0")) << "a field that is gone passes nothing";
}

TEST(FormConfirmation, LinesAreDrawnFromTheSourceJoinedByReturns)
{
    const QMap<QString, QString> request{{"fund_code", "970001"}, {"balance", "1.5"}, {"fund_name", "现金宝"}};
    const auto source = [&](const QString& key) { return request.value(key); };
    const QList<AxConfirmLine> lines{{QStringLiteral("产品代码"), QStringLiteral("fund_code")},
                                     {QStringLiteral("产品名称"), QStringLiteral("fund_name")},
                                     {QStringLiteral("金额"), QStringLiteral("balance")}};
    EXPECT_EQ(AxFormConfirmation::text(lines, source), QStringLiteral("产品代码:970001\r产品名称:现金宝\r金额:1.5"));
    EXPECT_EQ(AxFormConfirmation::text(lines.mid(0, 1), source, QStringLiteral("产品代码")),
              QStringLiteral("产品代码:970001\n产品代码不合法，\n交易可能不成功"));
    // A line without a key states what an absent column means, with no value after it.
    EXPECT_EQ(AxFormConfirmation::text({lines[2], {QStringLiteral("长期有效"), QString()}}, source), QStringLiteral("金额:1.5\r长期有效"));
}

TEST_F(Form, AnswersGoByTheirRequestAndEveryFailureShowsTheCountersWords)
{
    auto answer = [](const char* errorNo, const char* info) {
        AxTablePacket p(103, 7470);
        p.appendRow();
        p.insertValue(QString::fromLatin1(errorNo), QStringLiteral("error_no"));
        p.insertValue(QString::fromUtf8(info), QStringLiteral("error_info"));
        p.insertValue(QStringLiteral("970001"), QStringLiteral("fund_code"));
        std::unique_ptr<AxByteData> body = p.pack();
        auto e = std::make_unique<AxNetEvent>(103, 7470, body.get());
        e->setSenderId(11);
        return e;
    };
    AxFormAnswers answers;
    QStringList got;
    int failed = 0;
    answers.on(
        11, [] { return AxFormKey(); }, [&](AxTablePacket& a) { got << a.getStringValue(QStringLiteral("fund_code")).value_or(QString()); },
        QStringLiteral("查询失败"), [&](const AxTradeAnswerVerdict&) { ++failed; });
    auto ok = answer("0", "");
    answers.asked(*ok, 11);
    EXPECT_TRUE(answers.dispatch(*ok));
    EXPECT_EQ(got, QStringList{"970001"});
    ui->settle();
    EXPECT_TRUE(ui->alerts().isEmpty());

    // A refusal in the body is a failure although the event is clean.
    auto refused = answer("1234", "产品不存在");
    answers.asked(*refused, 11);
    EXPECT_TRUE(answers.dispatch(*refused));
    ui->settle();
    EXPECT_EQ(got.size(), 1);
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(ui->alerts().size(), 1);
    EXPECT_EQ(ui->alerts().last()->message(), QStringLiteral("产品不存在"));
    ui->pressAlertButton(0);

    // A time-out has no counter's words: the row's own.
    AxNetEvent timeout(103, 7470, nullptr);
    timeout.setSenderId(11);
    timeout.setRetunCode(1);
    timeout.setErrorNO(-102);
    answers.asked(timeout, 11);
    EXPECT_TRUE(answers.dispatch(timeout));
    ui->settle();
    EXPECT_EQ(failed, 2);
    ASSERT_EQ(ui->alerts().size(), 1);
    const QString words = AxTradeAnswer::judge(timeout).errorInfo;
    EXPECT_EQ(ui->alerts().last()->message(), words.isEmpty() ? QStringLiteral("查询失败") : words);
    ui->pressAlertButton(0);

    AxNetEvent other(103, 7470, nullptr);
    other.setSenderId(12);
    EXPECT_FALSE(answers.dispatch(other)) << "no query of that sender id";
    // The query's own sender id is not enough: an answer never asked through the form is not its.
    auto unasked = answer("0", "");
    EXPECT_FALSE(answers.dispatch(*unasked));
    EXPECT_EQ(got, QStringList{"970001"});
}

struct Account {
    QString key;
    QString shown;
    bool operator==(const Account&) const = default;
};

TEST_F(Form, APickerOpensOnALaterTurnAndKeepsTheObjectItChose)
{
    auto* field = new axp::TextField(axp::Rect(10, 10, 200, 30), page);
    auto* picker = new AxFormPicker<Account>(field, QStringLiteral("股东账号"), [](const Account& a) { return a.shown; },
                                             [](const Account& a) { return a.key; });
    // Two rows show the same text: the choice is the object, never found again by its text.
    picker->setItems({{"A1", "上海 A001"}, {"A2", "上海 A001"}, {"B1", "深圳 0001"}});
    EXPECT_EQ(picker->chosen()->key, QStringLiteral("A1"));
    EXPECT_EQ(field->text(), QStringLiteral("上海 A001"));

    EXPECT_FALSE(field->becomeFirstResponder()) << "a picker field never takes the keyboard";
    EXPECT_FALSE(picker->sheet()) << "the sheet opens on a later turn";
    ui->settle();
    ASSERT_TRUE(picker->sheet());
    auto* wheel = dynamic_cast<AxPickerView*>(picker->sheet()->currentView());
    ASSERT_TRUE(wheel);
    ASSERT_TRUE(ui->spin(wheel, 0, 1));
    ui->record(QStringLiteral("form_picker_sheet"));
    ASSERT_TRUE(ui->tap(QStringLiteral("确定")));
    ui->advance(400);
    EXPECT_EQ(picker->chosen()->key, QStringLiteral("A2"));

    // Cancel after turning the wheel: the previous choice stays.
    field->becomeFirstResponder();
    ui->settle();
    ASSERT_TRUE(picker->sheet());
    wheel = dynamic_cast<AxPickerView*>(picker->sheet()->currentView());
    ASSERT_TRUE(ui->spin(wheel, 0, 2));
    ASSERT_TRUE(ui->tap(QStringLiteral("取消")));
    ui->advance(400);
    EXPECT_EQ(picker->chosen()->key, QStringLiteral("A2"));
    EXPECT_EQ(field->text(), QStringLiteral("上海 A001"));

    // A list without the chosen row clears the choice; an empty one chooses nothing.
    picker->setItems({{"C1", "深圳 0002"}});
    EXPECT_EQ(picker->selectedIndex(), -1);
    EXPECT_EQ(picker->chosen(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    picker->setItems({});
    EXPECT_EQ(picker->chosen(), nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    field->becomeFirstResponder();
    ui->settle();
    EXPECT_FALSE(picker->sheet()) << "nothing to choose from";
}

} // namespace
