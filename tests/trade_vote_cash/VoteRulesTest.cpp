// The motion rules of the vote page and the web vote address, as tables.
#include "trade/etf_hk_vote/AxHuGangTongReportPage.h"
#include "trade/etf_hk_vote/AxNetMeetingVoteForWebPage.h"
#include "trade/etf_hk_vote/AxShareholderVoteModel.h"

#include <gtest/gtest.h>

namespace {

using ax::AxShareholderVoteModel;
using ax::AxShareholderVoteRules;

QList<AxShareholderVoteModel> motions(std::initializer_list<const char*> numbers, const char* type = "0")
{
    QList<AxShareholderVoteModel> out;
    for (const char* n : numbers) {
        AxShareholderVoteModel m;
        m.voteMotion = QString::fromLatin1(n);
        m.voteType = QString::fromLatin1(type);
        out << m;
    }
    return out;
}

QList<int> statuses(const QList<AxShareholderVoteModel>& list)
{
    QList<int> out;
    for (const auto& m : list)
        out << m.voteStatus;
    return out;
}

TEST(VoteRules, Numbering)
{
    struct Case {
        const char* motion;
        bool title, main;
        const char* group;
    } cases[] = {
        {"1", true, true, "1"},     {"2.00", true, true, "2"},  {"3.00", true, true, "3"},
        {"3.10", false, false, "3"}, {"3.01", false, false, "3"}, {"", true, true, ""},
    };
    for (const Case& c : cases) {
        const QString m = QString::fromLatin1(c.motion);
        EXPECT_EQ(AxShareholderVoteRules::isGroupTitle(m), c.title) << c.motion;
        EXPECT_EQ(AxShareholderVoteRules::isMainMotion(m), c.main) << c.motion;
        EXPECT_EQ(AxShareholderVoteRules::mainNumber(m), QString::fromLatin1(c.group)) << c.motion;
    }
}

// Choices one after another on motions 1, 2, 3, 3.01, 3.02: (index, status) → every status.
TEST(VoteRules, CascadeAndBatch)
{
    struct Step {
        int index, status;
        QList<int> after;
    } steps[] = {
        {2, 1, {0, 0, 1, 1, 1}}, // agree on 3 sets 3.01 and 3.02
        {3, 2, {0, 0, 0, 2, 1}}, // against on 3.01 clears 3, leaves 3.02
        {0, 1, {1, 0, 0, 2, 1}},
        {1, 2, {1, 2, 0, 2, 1}},
        {3, 1, {1, 2, 0, 1, 1}},
        {4, 3, {1, 2, 0, 1, 3}},
    };
    QList<AxShareholderVoteModel> list = motions({"1", "2", "3", "3.01", "3.02"});
    for (const Step& s : steps) {
        AxShareholderVoteRules::choose(list, s.index, s.status);
        EXPECT_EQ(statuses(list), s.after) << "after choosing " << s.status << " on row " << s.index;
    }
    const ax::AxVoteBatch b = AxShareholderVoteRules::batch(list, {});
    EXPECT_TRUE(b.complete);
    EXPECT_EQ(b.batch, QStringLiteral("1,1;2,2;3.01,1;3.02,3;"));
}

TEST(VoteRules, Completeness)
{
    struct Case {
        std::initializer_list<const char*> numbers;
        QList<int> chosen;
        bool complete;
    } cases[] = {
        {{"1", "2"}, {1, 1}, true},
        {{"1", "5"}, {1, 0}, false},                // a motion without sub-motions and no choice
        {{"3", "3.01", "3.02"}, {0, 1, 0}, false},  // a sub-motion without a choice
        {{"3", "3.01", "3.02"}, {0, 1, 2}, true},   // the main motion may stay empty
        {{"3.00", "3.10"}, {0, 3}, true},
    };
    for (const Case& c : cases) {
        QList<AxShareholderVoteModel> list = motions(c.numbers);
        for (int i = 0; i < list.size(); ++i)
            list[i].voteStatus = c.chosen.value(i);
        EXPECT_EQ(AxShareholderVoteRules::batch(list, {}).complete, c.complete) << c.chosen.size();
    }
    // Cumulative motions: titles add nothing; an empty amount blocks, 0 does not.
    QList<AxShareholderVoteModel> cumulative = motions({"4", "4.01", "4.02"}, "1");
    cumulative[1].voteResult = QStringLiteral("100");
    EXPECT_FALSE(AxShareholderVoteRules::batch({}, cumulative).complete);
    cumulative[2].voteResult = QStringLiteral("0");
    const ax::AxVoteBatch b = AxShareholderVoteRules::batch({}, cumulative);
    EXPECT_TRUE(b.complete);
    EXPECT_EQ(b.batch, QStringLiteral("4.01,100;4.02,0;"));
    EXPECT_EQ(AxShareholderVoteRules::sum(cumulative), 100);
}

TEST(VoteRules, AllMotionsRowAndOrder)
{
    QList<AxShareholderVoteModel> list = motions({"3.02", "1", "3", "2", "3.01"});
    AxShareholderVoteRules::sortByMotion(list);
    QStringList order;
    for (const auto& m : list)
        order << m.voteMotion;
    EXPECT_EQ(order, (QStringList{"1", "2", "3", "3.01", "3.02"}));
    AxShareholderVoteRules::chooseAll(list, 3);
    EXPECT_EQ(statuses(list), (QList<int>{3, 3, 3, 3, 3}));
}

// Every value of the web vote address is percent-encoded; the two empty keys stay empty.
TEST(WebVote, AddressEscapesEveryValue)
{
    struct Case {
        const char *ticket, *check, *user, *branch, *query;
    } cases[] = {
        {"T", "K", "U", "N", "funcNo=10002&mac_address=&servticket_id=T&check_string=K&app_user_id=U&branch_no=N&auth_op_station="},
        {"T1&x=1", "a+b/=", "u 1", "#9",
         "funcNo=10002&mac_address=&servticket_id=T1%26x%3D1&check_string=a%2Bb%2F%3D&app_user_id=u%201&branch_no=%239&auth_op_station="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ax::AxNetMeetingVoteForWebPage::voteAddress(QStringLiteral("https://vote.example-sec.cn/v"), QString::fromUtf8(c.ticket),
                                                              QString::fromUtf8(c.check), QString::fromUtf8(c.user),
                                                              QString::fromUtf8(c.branch)),
                  QStringLiteral("https://vote.example-sec.cn/v?") + QString::fromLatin1(c.query));
}

TEST(ConnectDeclarations, KindsAndReportTypes)
{
    EXPECT_EQ(ax::AxHuGangTongReportPage::generateKindArray(false).size(), 12);
    const auto dunmere = ax::AxHuGangTongReportPage::generateKindArray(true);
    ASSERT_EQ(dunmere.size(), 8);
    for (const auto& k : dunmere)
        EXPECT_FALSE(k.key.startsWith(QLatin1Char('1'))) << k.key.toStdString();
    EXPECT_EQ(ax::AxHuGangTongReportPage::reportTypeOf(QStringLiteral("1H65")), QStringLiteral("HCD"));
    EXPECT_EQ(ax::AxHuGangTongReportPage::reportTypeOf(QStringLiteral("0H63")), QStringLiteral("HSB"));
    EXPECT_EQ(ax::AxHuGangTongReportPage::reportTypeOf(QStringLiteral("2H66")), QStringLiteral("HCX"));
}

} // namespace
