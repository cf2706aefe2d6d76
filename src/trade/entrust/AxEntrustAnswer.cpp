#include "trade/entrust/AxEntrustAnswer.h"

#include "network/AxTradeAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"

namespace ax {

const QString AxEntrustAnswer::kUnknownOutcomeText = QStringLiteral("委托结果未知，请查询当日委托");
const QString AxEntrustAnswer::kRefusedFallbackText = QStringLiteral("委托失败");

AxEntrustOutcome AxEntrustAnswer::readOrderAnswer(const AxNetEvent& answer)
{
    AxEntrustOutcome out;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(answer);
    const AxByteData* body = answer.getMessageBody();
    const bool hasBody = body && body->getDatalen() > 0;
    out.errorNo = v.errorNo;
    if (v.transportFailure || (v.success && !hasBody)) {
        out.kind = AxEntrustOutcome::Unknown;
        out.text = kUnknownOutcomeText;
        return out;
    }
    if (!v.success) {
        out.kind = AxEntrustOutcome::Refused;
        out.text = v.errorInfo.isEmpty() ? kRefusedFallbackText : v.errorInfo;
        return out;
    }
    out.kind = AxEntrustOutcome::Placed;
    std::unique_ptr<AxEntrustConfirmPacket> p = AxEntrustConfirmPacket::initWithStream(*body);
    out.entrustNo = p->getEntrustNo().value_or(QString());
    return out;
}

AxAmountAnswer AxEntrustAnswer::readAmountAnswer(const AxNetEvent& answer)
{
    AxAmountAnswer out;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(answer);
    const AxByteData* body = answer.getMessageBody();
    out.text = v.errorInfo;
    if (!v.success || !body || body->getDatalen() == 0)
        return out;
    std::unique_ptr<AxEntrustPricePacket> p = AxEntrustPricePacket::initWithStream(*body);
    out.success = true;
    out.enableAmount = p->getEnableAmount().value_or(QString());
    return out;
}

} // namespace ax
