// The questionnaire kept in the settings ("answer_from_qurn"): marks added up on the device,
// the first level whose range holds the total, the level set on the counter (240) and kept in
// the session record; and the plain e-contract pop-up of "trade_electronic_contract".
#include "SuitabilityFixture.h"

#include "config/AxConfigration.h"
#include "platform/ui/Screen.h"
#include "peer/startup/StartupServer.h"
#include "support/AgreementReading.h"
#include "trade/suitability/ContractConfirmView.h"
#include "trade/suitability/AxTradeSuitableTestPageForDUNM.h"

#include <QPointer>

using namespace ax;
using namespace axtest;

namespace {

// Marks as numbers and as texts; levels with an empty object, one without a range (total 0
// only) and two overlapping ranges.
const char* kQuestionnaire = R"({
  "Question": [
    {"QuestionContent": "您的年龄", "SelectionContent": [
      {"SelectionContent": "30岁以下", "mark": 2}, {"SelectionContent": "60岁以上", "mark": 0},
      {"SelectionContent": "30到60岁", "mark": "18分"}]},
    {"QuestionContent": "投资经验", "SelectionContent": [
      {"SelectionContent": "5年以上", "mark": "3"}, {"SelectionContent": "没有", "mark": "无"}]}],
  "Level_Num": [{}, {"Level": "9", "LevelName": "零分"},
    {"Level": 1, "LevelName": "保守型", "minmark": 0, "maxmark": "4"},
    {"Level": "3", "LevelName": "积极型", "minmark": 5, "maxmark": 10},
    {"Level": 4.0, "LevelName": "激进型", "minmark": "5", "maxmark": 20}],
  "Other": 1
})";

struct Told : CallBackTestDelegate {
    int n = 0;
    void testCommitSuccess() override { ++n; }
};

struct EditionQuestionnaire : SuitabilityTest {
    void SetUp() override
    {
        SuitabilityTest::SetUp();
        rt("answer_from_qurn", QString::fromUtf8(kQuestionnaire));
        connectBoth();
        login(stockForm());
    }
    QString result(int total, const QString& name) const
    {
        return QStringLiteral("投资有风险，入市须谨慎！\r您的得分为%1分,风险等级为%2\r您是否认可？[点击否进入设置]").arg(total).arg(name);
    }
};

} // namespace

TEST_F(EditionQuestionnaire, AnsweredScoredHereAndTheLevelSetOnTheCounter)
{
    auto* p = open<AxTradeSuitableTestPageForDUNM>("tradeSuitableTestPageForDUNM");
    ASSERT_TRUE(p);
    Told told;
    p->setDelegate(&told);
    EXPECT_EQ(p->title(), QStringLiteral("风险承受能力评测"));
    EXPECT_EQ(p->menuStatus(), 2);
    ASSERT_EQ(p->testArray().size(), 2);
    EXPECT_EQ(p->testArray()[1].questionNO, QStringLiteral("2"));
    EXPECT_EQ(p->riskLevelArray().size(), 4); // the empty level object is left out
    EXPECT_TRUE(p->confirmShown());
    const auto cell = [&](int s, int r) { return p->tableView()->cellForRowAtIndexPath(axp::IndexPath{s, r}); };
    ASSERT_TRUE(ui.tap(cell(0, 0)));
    ASSERT_TRUE(ui.tap(cell(1, 0)));
    ui.record(QStringLiteral("h16-edition-questionnaire"));
    axp::TableView* t = p->tableView();
    t->setContentOffset(axp::Point(0, std::max<qreal>(0, t->contentSize().height() - t->height())));
    ui.settle();
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    // 2 + 3: both ends of a range hold, and the first of two overlapping ranges wins.
    EXPECT_EQ(frontAlertTitle(), QStringLiteral("测评结果"));
    EXPECT_EQ(frontAlertMessage(), result(5, QStringLiteral("积极型")));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("是")));
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage().startsWith(QStringLiteral("风险等级成功设置为")); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 240).last(), "corp_risk_level"), QStringLiteral("3"));
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("风险等级成功设置为：3级,积极型!"));
    EXPECT_EQ(p->step(), 0);
    const int asked = sent(7424);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(told.n, 1);
    AxUserTradeInfoModels* record = S::sharedManager().usermodels();
    EXPECT_EQ(record->corpRiskLevel, QStringLiteral("3"));
    ASSERT_TRUE(waitFor([&] { return sent(7424) > asked; }));
}

TEST_F(EditionQuestionnaire, TotalsLevelsAndTheLevelList)
{
    auto* p = open<AxTradeSuitableTestPageForDUNM>("tradeSuitableTestPageForDUNM");
    ASSERT_TRUE(p);
    // The first question answered and the last one not, and the other way round.
    for (int answered : {0, 1}) {
        SCOPED_TRACE(answered);
        p->choose(answered, 0);
        p->confirmPressed();
        ui.settle();
        EXPECT_EQ(frontAlertMessage(), QStringLiteral("问卷尚未完成，请检查！"));
        ASSERT_TRUE(ui.pressAlertButton(0));
        displayLikeTheRoot(p);
    }
    struct Case {
        int first, second, total;
        const char* level;
        const char* name;
    };
    const Case cases[] = {
        {0, 1, 2, "1", "保守型"},
        {1, 1, 0, "9", "零分"},   // a level without a range holds the total 0 alone
        {2, 1, 18, "4", "激进型"}, // "18分" counts 18, "无" counts 0
        {2, 0, 21, "", "未找到对应等级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        displayLikeTheRoot(p); // read again: no ticks, no level carried over
        ASSERT_EQ(p->testArray().size(), 2);
        EXPECT_FALSE(p->testArray()[0].answered());
        EXPECT_TRUE(p->riskLevel().isEmpty());
        p->choose(0, c.first);
        p->choose(1, c.second);
        p->confirmPressed();
        EXPECT_EQ(frontAlertMessage(), result(c.total, QString::fromUtf8(c.name)));
        EXPECT_EQ(p->riskLevel(), QString::fromLatin1(c.level));
        // "否": the level list offers every level of the text, in its order, whatever the
        // answers gave (also when they gave none).
        ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("否")));
        EXPECT_EQ(p->step(), 1);
        ASSERT_EQ(p->testArray().size(), 1);
        QStringList offered;
        for (const AxTradeChoice& a : p->testArray()[0].answers)
            offered << a.score + a.text;
        EXPECT_EQ(offered, (QStringList{"9零分", "1保守型", "3积极型", "4激进型"}));
    }
    // Outside every range "是" sends nothing and the page stays.
    displayLikeTheRoot(p);
    p->choose(0, 2);
    p->choose(1, 0);
    p->confirmPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("是")));
    EXPECT_EQ(p->step(), 0);
    EXPECT_EQ(sent(240), 0);

    // From the list: a refusal keeps the list for another try.
    displayLikeTheRoot(p);
    p->choose(0, 0);
    p->choose(1, 0);
    p->confirmPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("否")));
    p->confirmPressed();
    ui.settle();
    EXPECT_EQ(frontAlertMessage(), QStringLiteral("请选择风险等级"));
    ASSERT_TRUE(ui.pressAlertButton(0));
    p->choose(0, 0);
    counters->refuseNext(103, 240, axpeer::Counters::Refusal::DatasetOnly, -1, QString());
    p->confirmPressed();
    EXPECT_EQ(p->step(), 4);
    p->confirmPressed(); // waiting: nothing more
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage() == QStringLiteral("设置风险等级失败，请稍后重试！"); }));
    EXPECT_EQ(sent(240), 1);
    EXPECT_EQ(p->step(), 1);
    EXPECT_TRUE(p->testArray()[0].answers[0].checked);
    // Another level of the list, accepted by the counter, is the one set and kept.
    ASSERT_TRUE(ui.pressAlertButton(0));
    p->choose(0, 3);
    p->confirmPressed();
    ASSERT_TRUE(waitFor([&] { return frontAlertMessage() == QStringLiteral("风险等级成功设置为：4级,激进型!"); }));
    EXPECT_EQ(cellOf(peer.requestsFor(103, 240).last(), "corp_risk_level"), QStringLiteral("4"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_EQ(S::sharedManager().usermodels()->corpRiskLevel, QStringLiteral("4"));
}

TEST_F(SuitabilityTest, AnUnreadableEditionQuestionnaireIsAnEmptyPage)
{
    for (const char* text : {"", "{\"Question\": [", "[1, 2]"}) {
        rt("answer_from_qurn", QString::fromUtf8(text));
        auto* p = open<AxTradeSuitableTestPageForDUNM>("tradeSuitableTestPageForDUNM");
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->testArray().isEmpty());
        EXPECT_TRUE(p->riskLevelArray().isEmpty());
        EXPECT_FALSE(p->confirmShown());
    }
}

namespace {
struct Confirmed : ConfirmViewProtocol {
    QList<int> tags;
    void OnConfirmed(int tag) override { tags << tag; }
};
} // namespace

TEST_F(SuitabilityTest, ThePlainContractPopUpAgreesOnlyWhenEveryDocumentIsAccepted)
{
    axpeer::StartupServer docs(peer);
    ASSERT_TRUE(docs.startHttp());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(docs.httpPort());
    rt("trade_electronic_contract", QStringLiteral("基金合同|%1/econtract/xxxx.html?f=xxxx;坏条目;招募说明书|%1/agreement/nelk.html;a|b|c;"
                                                   "风险揭示书|%1/agreement/nelk-risk.html")
                                        .arg(base));
    Confirmed confirmed;
    const axp::Rect panel(20, 40, 280, 380);
    auto* v = new ContractConfirmView(panel);
    QPointer<ContractConfirmView> alive(v);
    v->setDelegate(&confirmed);
    v->showInFront();
    ui.settle();
    EXPECT_EQ(v->frame(), axp::Rect(0, 0, axp::Screen::main().pageSize().width(), 480));
    EXPECT_EQ(v->titleLabel()->frame(), axp::Rect(20, 60, 280, 44));
    ASSERT_EQ(v->arrayChecks().size(), 3);
    EXPECT_EQ(v->titleButtons()[1]->currentTitle(), QStringLiteral("招募说明书"));
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(v->titleButtons()[0])); // no fund code: nothing opens
    EXPECT_TRUE(v->openedAddress().isEmpty());
    EXPECT_EQ(AxAgreementReader::current(), nullptr);
    // Nothing read: neither a consent text nor a box ticks.
    ASSERT_TRUE(ui.tap(v->consentButtons()[0]));
    ui.tap(v->arrayChecks()[1]);
    EXPECT_FALSE(v->arrayChecks()[0]->isChecked());
    EXPECT_FALSE(v->arrayChecks()[1]->isChecked());
    v->setFundCode(QStringLiteral("001"));
    const AgreementWait wait = [&](const std::function<bool()>& done) { return waitFor(done); };
    ASSERT_TRUE(readAgreement(ui, wait, v->titleButtons()[0]));
    EXPECT_EQ(v->openedAddress(), base + QStringLiteral("/econtract/001.html?f=001"));
    ASSERT_TRUE(readAgreement(ui, wait, v->titleButtons()[1]));
    ASSERT_TRUE(ui.tap(v->consentButtons()[0]));
    ASSERT_TRUE(ui.tap(v->arrayChecks()[1]));
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    ui.record(QStringLiteral("h16-contract-confirm"));
    EXPECT_FALSE(ui.tap(v->buttonOK())); // disabled: a finger does nothing
    v->onPanelButtonClicked(ConfirmViewBase::kAgree);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(confirmed.tags.isEmpty());
    ASSERT_TRUE(ui.tap(v->consentButtons()[2]));
    EXPECT_FALSE(v->arrayChecks()[2]->isChecked()) << "an unread document was accepted";
    ASSERT_TRUE(readAgreement(ui, wait, v->titleButtons()[2]));
    ASSERT_TRUE(ui.tap(v->consentButtons()[2]));
    EXPECT_TRUE(v->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(v->consentButtons()[2])); // untick again
    EXPECT_FALSE(v->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(v->arrayChecks()[2]));
    EXPECT_TRUE(v->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(v->buttonOK()));
    EXPECT_EQ(confirmed.tags, QList<int>{1});
    pump(nullptr, 20);
    EXPECT_FALSE(alive);

    // "取消" closes it without a word; without the setting there is no row to accept.
    rt("trade_electronic_contract", QString());
    auto* bare = new ContractConfirmView(panel);
    QPointer<ContractConfirmView> bareAlive(bare);
    bare->setDelegate(&confirmed);
    bare->showInFront();
    ui.settle();
    EXPECT_TRUE(bare->arrayChecks().isEmpty());
    EXPECT_FALSE(bare->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(bare->buttonCancel()));
    EXPECT_EQ(confirmed.tags, QList<int>{1});
    pump(nullptr, 20);
    EXPECT_FALSE(bareAlive);
}
