#include "network/AxTradeAnswer.h"

#include "network/AxOPWATradePacket.h"
#include "platform/NumberText.h"


namespace ax {

bool AxTradeAnswer::isSuccessErrorNo(const std::optional<QString>& errorNo)
{
    if (!errorNo)
        return true;
    const QString t = errorNo->trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

AxTradeAnswerVerdict AxTradeAnswer::judge(const AxNetEvent& answer) { return judgeShaped(answer, false); }

AxTradeAnswerVerdict AxTradeAnswer::judgeTitled(const AxNetEvent& answer) { return judgeShaped(answer, true); }

AxTradeAnswerVerdict AxTradeAnswer::judgeShaped(const AxNetEvent& answer, bool titled)
{
    AxTradeAnswerVerdict v;
    const int rc = answer.getReturnCode();
    const int eventError = answer.getErrorNO();
    v.errorInfo = answer.getErrorInfo();
    const bool local = eventError == kErrTimeout || eventError == kErrUnreachable ||
                       eventError == kErrUnavailable || eventError == kErrConnectFailure;
    if (rc > 0 || local) {
        v.transportFailure = true;
        v.errorNo = eventError != 0 ? eventError : kErrTimeout;
        return v;
    }
    std::optional<QString> bodyError;
    std::optional<QString> bodyInfo;
    const bool json = answer.getSubSystemNo() == kJsonSystemNo;
    std::optional<int> jsonError;
    const AxByteData* body = answer.getMessageBody();
    if (body) {
        // The product channel (system 14) answers one JSON object beside its columns.
        std::unique_ptr<AxTradePacket> p = json ? std::make_unique<AxOPWATradePacket>(AxFromStream{}, *body)
                                                : std::make_unique<AxTradePacket>(AxFromStream{}, *body);
        if (p->isBrokenAnswer()) {
            v.transportFailure = true;
            v.errorNo = AxTablePacket::kErrBrokenData;
            v.errorInfo = AxTablePacket::textBrokenData();
            return v;
        }
        // The row the error columns are read from: the first record, or past the title
        // records (the name row counts as row 0).
        constexpr int kFirstContentRow = 3;
        const bool titleRecords = titled && p->getRowCount() >= kFirstContentRow;
        if (!titleRecords || p->getRowCount() > kFirstContentRow) {
            if (titleRecords)
                p->locateRow(kFirstContentRow);
            bodyError = p->getStringValue(QStringLiteral("error_no"));
            bodyInfo = p->getStringValue(QStringLiteral("error_info"));
        }
        if (json) {
            auto* o = static_cast<AxOPWATradePacket*>(p.get());
            if (o->hasJsonObject()) {
                jsonError = o->getErrorNO();
                if (!bodyInfo)
                    bodyInfo = o->getErrorInfo();
            }
        }
    }
    if (bodyInfo && !bodyInfo->isEmpty())
        v.errorInfo = *bodyInfo;
    if (eventError != 0 || rc != 0) {
        v.errorNo = eventError != 0 ? eventError : -1;
        return v;
    }
    // An answer of the channel without its JSON object (no body, malformed, an array, an
    // empty text) is no result at all: a protocol error, never error number 0.
    if (json && !jsonError) {
        v.transportFailure = true;
        v.errorNo = AxOPWATradePacket::kErrNoJsonObject;
        v.errorInfo = AxOPWATradePacket::textNoJsonObject();
        return v;
    }
    // An object whose error number is no whole number names no result either: its
    // outcome is unknown, whatever text stands beside it.
    if (jsonError && *jsonError == AxOPWATradePacket::kErrNoJsonObject) {
        v.transportFailure = true;
        v.errorNo = AxOPWATradePacket::kErrNoJsonObject;
        if (v.errorInfo.isEmpty())
            v.errorInfo = AxOPWATradePacket::textNoJsonObject();
        return v;
    }
    if (jsonError && *jsonError != 0) {
        v.errorNo = *jsonError;
        return v;
    }
    if (!isSuccessErrorNo(bodyError)) {
        const QString t = bodyError->trimmed();
        bool numeric = !t.isEmpty();
        for (qsizetype i = 0; i < t.size(); ++i)
            numeric = numeric && (t[i].isDigit() || (i == 0 && t[i] == QLatin1Char('-') && t.size() > 1));
        v.errorNo = numeric ? static_cast<int>(axp::leadingInteger(t)) : -1;
        return v;
    }
    v.success = true;
    return v;
}

} // namespace ax
