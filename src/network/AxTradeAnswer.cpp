#include "network/AxTradeAnswer.h"

#include "network/AxTradePacket.h"
#include "platform/NumberText.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ax {

bool AxTradeAnswer::isSuccessErrorNo(const std::optional<QString>& errorNo)
{
    if (!errorNo)
        return true;
    const QString t = errorNo->trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

AxTradeAnswerVerdict AxTradeAnswer::judge(const AxNetEvent& answer)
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
    if (const AxByteData* body = answer.getMessageBody()) {
        AxTradePacket p(AxFromStream{}, *body);
        if (p.isBrokenAnswer()) {
            v.transportFailure = true;
            v.errorNo = AxTablePacket::kErrBrokenData;
            v.errorInfo = AxTablePacket::textBrokenData();
            return v;
        }
        bodyError = p.getStringValue(QStringLiteral("error_no"));
        bodyInfo = p.getStringValue(QStringLiteral("error_info"));
        // The product channel (system 14) answers one JSON object in "json_result".
        if (!bodyError && answer.getSubSystemNo() == kJsonSystemNo)
            if (const std::optional<QString> json = p.getStringValue(QStringLiteral("json_result"));
                json && json->size() <= kMaxJsonLength) {
                const QJsonObject o = QJsonDocument::fromJson(json->toUtf8()).object();
                const auto text = [&](const char* key) -> std::optional<QString> {
                    const QJsonValue v = o.value(QLatin1String(key));
                    if (v.isDouble())
                        return QString::number(static_cast<qint64>(v.toDouble()));
                    if (v.isString())
                        return v.toString();
                    return std::nullopt;
                };
                bodyError = text("error_no");
                bodyInfo = text("error_info");
            }
    }
    if (bodyInfo && !bodyInfo->isEmpty())
        v.errorInfo = *bodyInfo;
    if (eventError != 0 || rc != 0) {
        v.errorNo = eventError != 0 ? eventError : -1;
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
