#include "trade/suitability/AxFundRiskModel.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"

namespace ax {

AxFundRiskModel AxFundRiskModel::fromAnswer(AxTablePacket& answer)
{
    AxFundRiskModel m;
    const auto text = [&](const char* c) { return answer.getStringValue(QString::fromLatin1(c)).value_or(QString()).trimmed(); };
    for (int r = 1; r < answer.getRowCount(); ++r) {
        answer.locateRow(r);
        m.hasRow = true;
        m.clientRisklevel = text("client_risklevel");
        m.clientRisklevelName = text("client_risklevel_name");
        if (m.clientRisklevelName.isEmpty() && !m.clientRisklevel.isEmpty())
            m.clientRisklevelName = AxConfigrationHelpers::getClientRiskNameWithLevel(m.clientRisklevel);
        m.validDate = text("valid_date");
        m.validFlag = text("valid_flag");
        m.opStatus = text("op_status").toInt();
    }
    return m;
}

AxRiskAssessment axAssessmentOf(const AxFundRiskModel& m)
{
    if (!m.hasRow || m.validFlag == QLatin1String("2"))
        return AxRiskAssessment::NeverAssessed;
    if (m.validFlag.isEmpty())
        return m.clientRisklevel.isEmpty() ? AxRiskAssessment::NeverAssessed : AxRiskAssessment::Valid;
    if (m.validFlag != QLatin1String("0"))
        return AxRiskAssessment::Valid;
    return m.clientRisklevel == QLatin1String("0") ? AxRiskAssessment::NeverAssessed : AxRiskAssessment::Expired;
}

AxRiskMatchVerdict axRiskMatchOf(const AxNetEvent& answer)
{
    AxRiskMatchVerdict v;
    const AxTradeAnswerVerdict judged = AxTradeAnswer::judge(answer);
    const auto packet = answer.getMessageBody() ? AxTradePacket::initWithStream(*answer.getMessageBody()) : nullptr;
    if (!judged.success || !packet || packet->getRowCount() < 2) {
        v.text = judged.errorInfo.isEmpty() ? QStringLiteral("风险匹配检查失败，请稍后重试") : judged.errorInfo;
        return v;
    }
    packet->locateRow(1);
    const auto text = [&](const char* c) { return packet->getStringValue(QString::fromLatin1(c)).value_or(QString()).trimmed(); };
    v.riskFlag = text("risk_flag");
    const std::optional<QString> flag = packet->getStringValue(QStringLiteral("enable_flag"));
    if (!flag) {
        v.text = QStringLiteral("风险匹配检查失败，请稍后重试");
        return v; // no flag, no match
    }
    if (flag->trimmed() == QLatin1String("0")) {
        v.kind = AxRiskMatchVerdict::OverRisk;
        v.text = text("error_info").isEmpty() ? QStringLiteral("目标基金风险级别超过您的风险承受能力") : text("error_info");
        return v;
    }
    v.kind = AxRiskMatchVerdict::Match;
    return v;
}

} // namespace ax
