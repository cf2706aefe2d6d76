// The reading of the counter's assessment (7424) and product-risk match (7423): a failed or
// flagless match never lets an order go on, and a never-assessed client is asked to assess.
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "trade/suitability/AxFundRiskModel.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

std::unique_ptr<AxTablePacket> rows(const QStringList& columns, const QList<QStringList>& values)
{
    auto p = std::make_unique<AxTablePacket>(103, 7424);
    p->initTableColumn(columns);
    for (const QStringList& v : values)
        p->addRowData(v);
    return p;
}

AxNetEvent answerOf(const QStringList& columns, const QList<QStringList>& values)
{
    auto p = rows(columns, values);
    const std::unique_ptr<AxByteData> body = p->pack();
    return AxNetEvent(103, 7423, body.get());
}

} // namespace

TEST(RiskRules, AssessmentOutcomes)
{
    struct Case {
        QList<QStringList> values; // client_risklevel, valid_flag
        AxRiskAssessment expected;
    };
    const Case cases[] = {
        {{}, AxRiskAssessment::NeverAssessed},
        {{{"", ""}}, AxRiskAssessment::NeverAssessed},
        {{{"3", ""}}, AxRiskAssessment::Valid},
        {{{"3", "1"}}, AxRiskAssessment::Valid},
        {{{"3", "2"}}, AxRiskAssessment::NeverAssessed}, // a stored level does not make an assessment
        {{{"0", "0"}}, AxRiskAssessment::NeverAssessed},
        {{{"3", "0"}}, AxRiskAssessment::Expired},
        {{{"3", "0"}, {"2", "1"}}, AxRiskAssessment::Valid}, // the last row wins
    };
    for (const Case& c : cases) {
        auto p = rows({"client_risklevel", "valid_flag"}, c.values);
        EXPECT_EQ(axAssessmentOf(AxFundRiskModel::fromAnswer(*p)), c.expected) << c.values.size();
    }
    auto p = rows({"client_risklevel", "client_risklevel_name", "valid_flag"}, {{"4", "", "1"}});
    EXPECT_EQ(AxFundRiskModel::fromAnswer(*p).clientRisklevelName, QStringLiteral("激进型"));
}

TEST(RiskRules, MatchVerdicts)
{
    using V = AxRiskMatchVerdict;
    EXPECT_EQ(axRiskMatchOf(answerOf({"enable_flag", "risk_flag", "error_info"}, {{"1", "0", "说明"}})).kind, V::Match);
    const V over = axRiskMatchOf(answerOf({"enable_flag", "risk_flag", "error_info"}, {{"0", "1", ""}}));
    EXPECT_EQ(over.kind, V::OverRisk);
    EXPECT_EQ(over.riskFlag, QStringLiteral("1"));
    EXPECT_EQ(over.text, QStringLiteral("目标基金风险级别超过您的风险承受能力"));
    // A refusal is no over-risk to accept; an answer without the flag is no match.
    EXPECT_EQ(axRiskMatchOf(answerOf({"error_no", "error_info"}, {{"-1", "暂停"}})).kind, V::Refused);
    EXPECT_EQ(axRiskMatchOf(answerOf({"risk_flag"}, {{"0"}})).kind, V::Refused);
    AxNetEvent timeout(103, 7423, nullptr);
    timeout.setRetunCode(1);
    timeout.setErrorNO(-102);
    EXPECT_EQ(axRiskMatchOf(timeout).kind, V::Refused);
}
