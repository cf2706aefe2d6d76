// The risk questionnaires: questions built from the counter's rows, the answer texts the
// counter scores, the level list of the one level table, and the pages against the peer:
// answered, scored (28340), the level set (240), the record refreshed (7424) and shown.
#include "SuitabilityFixture.h"

#include "config/AxConfigration.h"
#include "network/AxTradePacket.h"
#include "platform/ui/Label.h"
#include "trade/suitability/AxSuitableQuestions.h"
#include "trade/suitability/AxTradeSuitablePages.h"
#include "trade/suitability/AxTradeSuitableTestPage.h"

using namespace ax;
using namespace axtest;

namespace {

// An answer of rows (number, text, remark, kind, choice, choice text, score).
std::unique_ptr<AxTablePacket> riskRows(const QList<QStringList>& rows)
{
    auto p = std::make_unique<AxTablePacket>(103, 28339);
    p->initTableColumn({"question_no", "question_text", "question_remark", "question_kind", "question_choice", "choice_text",
                        "choice_score"});
    for (const QStringList& r : rows)
        p->addRowData(r);
    return p;
}

void tick(QList<AxTradeQuestion>& qs, int q, const QStringList& choices)
{
    for (AxTradeChoice& a : qs[q].answers)
        a.checked = choices.contains(a.choiceID);
}

} // namespace

TEST(SuitableQuestions, RowsBecomeQuestionsInRowOrder)
{
    auto p = riskRows({{"7", "年龄", "", "0", "A", "30岁以下", "5"},
                                {"7", "年龄", "", "0", "A", "30岁以下", "5"}, // a repeated choice adds nothing
                                {"7", "年龄", "", "0", "B", "30岁以上", "2"},
                                {"2", "品种", "可多选", "1", "X", "股票", "1"},
                                {"2", "品种", "可多选", "1", "Y", "基金", "3"},
                                {"7", "年龄", "", "", "C", "其他", "0"}}); // not adjacent: a question of its own
    const QList<AxTradeQuestion> qs = AxSuitableQuestions::fromAnswer(*p, AxSuitableQuestions::kRiskColumns, true);
    ASSERT_EQ(qs.size(), 3);
    EXPECT_EQ(qs[0].text, QStringLiteral("1.年龄"));
    EXPECT_EQ(qs[0].answers.size(), 2);
    EXPECT_FALSE(qs[0].multiChecked);
    EXPECT_EQ(qs[1].text, QStringLiteral("2.品种(可多选)"));
    EXPECT_TRUE(qs[1].multiChecked);
    EXPECT_EQ(qs[2].questionNO, QStringLiteral("7"));
    EXPECT_EQ(qs[2].text, QStringLiteral("3.年龄"));
    EXPECT_FALSE(qs[2].multiChecked);
}

TEST(SuitableQuestions, ChoosingKeepsOneTickOrTogglesSeveral)
{
    AxTradeQuestion single{QStringLiteral("1"), {}, {}, false, {{"a", false, "1", "A"}, {"b", false, "2", "B"}}};
    EXPECT_EQ(single.choose(0), QList<int>{0});
    EXPECT_EQ(single.choose(1), (QList<int>{1, 0}));
    EXPECT_TRUE(single.choose(1).isEmpty()); // a ticked single choice stays ticked
    EXPECT_TRUE(single.answers[1].checked);
    AxTradeQuestion multi = single;
    multi.multiChecked = true;
    multi.choose(0);
    EXPECT_TRUE(multi.answers[0].checked && multi.answers[1].checked);
    multi.choose(1);
    EXPECT_FALSE(multi.answers[1].checked);
}

TEST(SuitableQuestions, AnswerTexts)
{
    auto p = riskRows({{"1", "q1", "", "0", "A", "a", "2"}, {"1", "q1", "", "0", "B", "b", "4"},
                                {"2", "q2", "", "1", "X", "x", "1"}, {"2", "q2", "", "1", "Y", "y", "3"}});
    QList<AxTradeQuestion> qs = AxSuitableQuestions::fromAnswer(*p, AxSuitableQuestions::kRiskColumns, true);
    tick(qs, 0, {"A"});
    EXPECT_FALSE(AxSuitableQuestions::riskAnswerText(qs)); // the second question is open
    tick(qs, 1, {"X", "Y"});
    EXPECT_EQ(AxSuitableQuestions::riskAnswerText(qs), QStringLiteral("1,A,2;2,X,1Y,3"));

    // The fund record keeps its final ";", and texts cannot break its fields.
    QList<AxTradeQuestion> fund{{QStringLiteral("Q1"), QStringLiteral("T(R;1)"), QStringLiteral("R;1"), false,
                                 {{"H,h", true, "4", "A"}}},
                                {QStringLiteral("Q2"), QStringLiteral("T2"), QString(), false, {{"J", true, "1", "B"}}}};
    EXPECT_EQ(AxSuitableQuestions::fundAnswerText(fund), QStringLiteral("Q1,T(R；1),A,H，h,4,R；1;Q2,T2,B,J,1,;"));
    fund[1].answers[0].checked = false;
    EXPECT_FALSE(AxSuitableQuestions::fundAnswerText(fund));
}

// The levels behind "否": every level the counter knows. A counter of type "2" names its
// levels in the level-name table (in the order of their codes as numbers, entries without
// one "=" left out); any other counter has its five levels, whose codes leave out 4.
TEST(SuitableQuestions, TheLevelListIsEveryLevelTheCounterKnows)
{
    struct Case {
        const char* counterType;   // nullptr: no setting
        const char* levelTable;    // nullptr: the default table
        QStringList codes, names;
    } cases[] = {
        {"2", nullptr, {"0", "1", "2", "3", "4"}, {"保守型", "相对保守型", "稳健型", "相对积极型", "激进型"}},
        {"2", "1=低;10=高;2=中;x;3=a=b", {"1", "2", "10"}, {"低", "中", "高"}},
        {nullptr, nullptr, {"1", "2", "3", "5", "6"}, {"保守型", "稳健型", "积极型", "进取型", "激进型"}},
        {"1", "1=低;2=中", {"1", "2", "3", "5", "6"}, {"保守型", "稳健型", "积极型", "进取型", "激进型"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counterType ? c.counterType : "none");
        AxConfigration::resetForTesting();
        if (c.counterType)
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("counter_type"), QString::fromLatin1(c.counterType));
        if (c.levelTable)
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("risk_level_name_relationship"), QString::fromUtf8(c.levelTable));
        const AxTradeQuestion list = AxSuitableQuestions::levelList();
        EXPECT_EQ(list.text, QStringLiteral("   风险等级"));
        EXPECT_FALSE(list.multiChecked);
        QStringList codes, names;
        for (const AxTradeChoice& a : list.answers)
            codes << a.score, names << a.text;
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(names, c.names);
    }
    AxConfigration::resetForTesting();
}

using QuestionnairePage = SuitabilityTest;

TEST_F(QuestionnairePage, AnsweredScoredSetAndShownOnTheLevelPage)
{
    // The peer's counter names its levels in the level-name table.
    rt("counter_type", QStringLiteral("2"));
    connectBoth();
    login(stockForm());
    auto* p = open<AxTradeSuitableTestPage>("tradeSuitableTestPage");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("风险承受能力评测"));
    EXPECT_FALSE(p->confirmShown());
    ASSERT_TRUE(waitFor([&] { return p->testArray().size() == 3; }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 28339).last(), "organ_flag"), QStringLiteral("0"));
    EXPECT_TRUE(p->confirmShown());
    EXPECT_TRUE(p->testArray()[2].multiChecked);
    // Laid out again after the answer (the end of the push, a turn of the screen), the
    // button stays under the last question instead of going back over the first.
    const qreal foot = p->confirmButton()->superview()->frame().y();
    EXPECT_GT(foot, p->tableView()->rectForRowAtIndexPath(axp::IndexPath{2, int(p->testArray()[2].answers.size()) - 1}).bottom() - 1);
    p->setFrame(p->frame());
    ui.settle();
    EXPECT_EQ(p->confirmButton()->superview()->frame().y(), foot);
    const auto cell = [&](int s, int r) { return p->tableView()->cellForRowAtIndexPath(axp::IndexPath{s, r}); };
    // The page scrolled as a finger would: to its foot (the button) or its head.
    const auto scroll = [&](bool foot) {
        axp::TableView* t = p->tableView();
        t->setContentOffset(axp::Point(0, foot ? std::max<qreal>(0, t->contentSize().height() - t->height()) : 0));
        ui.settle();
    };
    ASSERT_TRUE(ui.tap(cell(0, 0)));
    ASSERT_TRUE(ui.tap(cell(1, 0)));
    EXPECT_EQ(cell(0, 0)->accessoryType(), axp::TableViewCellAccessory::Checkmark);

    // The third question is still open: nothing is sent.
    scroll(true);
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("问卷尚未完成，请检查！"));
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_EQ(sent(28340), 0);

    ASSERT_TRUE(ui.tap(cell(2, 0)));
    ASSERT_TRUE(ui.tap(cell(2, 1)));
    ui.record(QStringLiteral("h5-questionnaire"));
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return frontAlertTitle() == QStringLiteral("测评结果"); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 28340).last(), "batch_entrust_info"), QStringLiteral("1,A,5;2,A,5;3,A,3B,2"));
    EXPECT_EQ(frontAlertMessage(),
              QStringLiteral("投资有风险，入市须谨慎！\r您的得分为15分,风险等级为相对积极型\r风险等级需要设置，确定进入设置"));
    EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("确定")});
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));

    // The level list offers every level the counter knows, not only the one assessed.
    EXPECT_EQ(p->step(), 1);
    ASSERT_EQ(p->testArray().size(), 1);
    QStringList offered;
    for (const AxTradeChoice& a : p->testArray()[0].answers)
        offered << a.score + a.text;
    EXPECT_EQ(offered, (QStringList{"0保守型", "1相对保守型", "2稳健型", "3相对积极型", "4激进型"}));
    scroll(false);
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("请选择风险等级"));
    ASSERT_TRUE(ui.pressAlertButton(0));
    ui.record(QStringLiteral("h5-level-list"));
    // The customer takes another level than the assessed one.
    ASSERT_TRUE(ui.tap(cell(0, 4)));
    // The counter's answer is held, so the second confirm is surely made while it is out
    // (a round trip may otherwise end between two taps).
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Late;
    held.lateMs = 1000;
    peer.setFunctionFault(103, 240, held);
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_TRUE(ui.tap(p->confirmButton())); // waiting: a second confirm sends nothing
    ui.settle();
    EXPECT_EQ(sent(240), 1);
    vclock.clock.advance(held.lateMs);
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage().startsWith(QStringLiteral("风险等级成功设置为")); }));
    EXPECT_EQ(sent(240), 1);
    EXPECT_EQ(cellOf(peer.requestsFor(103, 240).last(), "corp_risk_level"), QStringLiteral("4"));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("风险等级成功设置为：4级,激进型!"));
    const int asked = sent(7424);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    AxUserTradeInfoModels* record = S::sharedManager().usermodels();
    EXPECT_EQ(record->corpRiskLevel, QStringLiteral("4"));
    // The counter's record of the assessment follows.
    ASSERT_TRUE(waitFor([&] { return sent(7424) > asked && record->corpEndDate == QStringLiteral("20271231"); }));
    EXPECT_EQ(record->corpRiskLevelName, QStringLiteral("激进型"));

    auto* level = open<AxTradeSuitableQueryPage>("tradeSuitableQueryPage");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->levelLabel()->text(), QStringLiteral("当前用户风险等级：4级，激进型"));
    EXPECT_EQ(level->expiryLabel()->text(), QStringLiteral("风险评测到期日期为20271231，请在此日期前再次参加风险评测。"));
    record->corpEndDate = QStringLiteral("--");
    displayLikeTheRoot(level);
    EXPECT_EQ(level->expiryLabel()->text(), QStringLiteral("请在券商规定时间内再次参加风险评测"));
    ui.record(QStringLiteral("h5-level-page"));
    rt("counter_type", QVariant());
}

// Without the level-name table's counter type the list is the five levels 1, 2, 3, 5 and
// 6, and the counter sets the one taken: 激进型 is 6, beyond the table's codes.
TEST_F(QuestionnairePage, TheFiveLevelListSetsItsOwnCodes)
{
    connectBoth();
    login(stockForm());
    auto* p = open<AxTradeSuitableTestPage>("tradeSuitableTestPage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->testArray().size() == 3; }));
    const auto cell = [&](int s, int r) { return p->tableView()->cellForRowAtIndexPath(axp::IndexPath{s, r}); };
    ASSERT_TRUE(ui.tap(cell(0, 0)));
    ASSERT_TRUE(ui.tap(cell(1, 0)));
    axp::TableView* t = p->tableView();
    t->setContentOffset(axp::Point(0, std::max<qreal>(0, t->contentSize().height() - t->height())));
    ui.settle();
    ASSERT_TRUE(ui.tap(cell(2, 0)));
    ASSERT_TRUE(ui.tap(cell(2, 1)));
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return frontAlertTitle() == QStringLiteral("测评结果"); }));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_EQ(p->step(), 1);
    ASSERT_EQ(p->testArray().size(), 1);
    ASSERT_EQ(p->testArray()[0].answers.size(), 5u);
    t->setContentOffset(axp::Point(0, 0));
    ui.settle();
    ASSERT_TRUE(ui.tap(cell(0, 4)));
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return frontAlertTitle() == QStringLiteral("提示"); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 240).last(), "corp_risk_level"), QStringLiteral("6"));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("风险等级成功设置为：6级,激进型!"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(S::sharedManager().usermodels()->corpRiskLevel, QStringLiteral("6"));
}

// Edition vbak asks its questions of its own counter system, 5003.
TEST_F(QuestionnairePage, EditionVbakAsksTheQuestionsOnItsOwnSystem)
{
    connectBoth();
    login(stockForm());
    rt("custumer_type_flag", QStringLiteral("vbak"));
    auto* p = open<AxTradeSuitableTestPage>("tradeSuitableTestPage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(5003, 28339).isEmpty(); }));
    EXPECT_TRUE(peer.requestsFor(103, 28339).isEmpty());
    EXPECT_EQ(cellOf(peer.requestsFor(5003, 28339).last(), "organ_flag"), QStringLiteral("0"));
    rt("custumer_type_flag", QVariant());
}

TEST_F(QuestionnairePage, ACounterRefusalOfTheLevelKeepsTheListForAnotherTry)
{
    connectBoth();
    login(stockForm());
    auto* p = open<AxTradeSuitableTestPage>("tradeSuitableTestPage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->testArray().size() == 3; }));
    for (int s : {0, 1, 2})
        p->choose(s, 0);
    p->confirmPressed();
    ASSERT_TRUE(waitFor([&] { return frontAlertTitle() == QStringLiteral("测评结果"); }));
    ASSERT_TRUE(ui.pressAlertButton(0));
    p->choose(0, 0);
    counters->refuseNext(103, 240, axpeer::Counters::Refusal::DatasetOnly, -1, QString());
    p->confirmPressed();
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage() == QStringLiteral("设置风险等级失败，请稍后重试！"); }));
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_EQ(p->step(), 1);
    EXPECT_TRUE(p->testArray()[0].answers[0].checked);
    p->confirmPressed();
    ASSERT_TRUE(waitFor([&] { return sent(240) == 2; }));
}

// The fund menu's risk evaluation ("1-21-5-16" with fund_riskevaluation_type "1") names the
// local questionnaire "localfundevaluateTableView".
TEST_F(QuestionnairePage, TheFundQuestionnaireShowsTheCountersLevel)
{
    connectBoth();
    login(stockForm());
    auto* p = open<AxFundEvalueteTableView>("localfundevaluateTableView");
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->testArray().size() == 2; }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 28308).last(), "client_type"), QStringLiteral("0"));
    p->choose(0, 0);
    p->choose(1, 1);
    p->confirmPressed();
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage().contains(QStringLiteral("风险等级为")); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 28307).last(), "CommBatchEntrustInfo"),
              QStringLiteral("1,您的年龄,A,30岁以下,5,;2,投资经验,B,5年以下,1,;"));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("投资有风险，入市须谨慎！\r风险等级为相对保守型\r"));
}

TEST_F(QuestionnairePage, TheSuitabilityMenuListsTheQuestionnaireAndTheLevelPage)
{
    auto* p = open<AxTradeSuitableListPage>("tradeSuitableListPage");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("适当性管理"));
    EXPECT_TRUE(p->segment()->isHidden()); // no groups: one list from the top
    ASSERT_EQ(p->listContent().size(), 1);
    QStringList targets;
    for (const AxFuncObject::Ptr& f : p->listContent()[0])
        targets << f->target;
    EXPECT_EQ(targets, (QStringList{QStringLiteral("tradeSuitableTestPage"), QStringLiteral("tradeSuitableQueryPage")}));
    EXPECT_EQ(p->listView()->frame().y(), 0);
}
