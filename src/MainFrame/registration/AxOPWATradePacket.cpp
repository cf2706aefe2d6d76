#include "MainFrame/registration/AxOPWATradePacket.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ax {

namespace {
std::optional<QString> textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}
} // namespace

QJsonObject AxOPWATradePacket::jsonResult()
{
    if (parsed_)
        return json_;
    parsed_ = true;
    const std::optional<QString> text = getStringValue(QStringLiteral("json_result"));
    if (!text || text->size() > kMaxJsonLength)
        return json_;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &err);
    if (err.error == QJsonParseError::NoError && doc.isObject())
        json_ = doc.object();
    return json_;
}

int AxOPWATradePacket::getErrorNO()
{
    // A dataset that could not be read carries no json_result: that is broken data, not success.
    if (isBrokenAnswer())
        return kErrBrokenData;
    const QJsonValue v = jsonResult().value(QStringLiteral("error_no"));
    if (v.isDouble()) {
        const double d = v.toDouble();
        return (d >= -2147483648.0 && d <= 2147483647.0) ? static_cast<int>(d) : -1;
    }
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        // A text that is not a number still reports a failure, never success.
        return ok ? n : (v.toString().trimmed().isEmpty() ? 0 : -1);
    }
    return 0;
}

std::optional<QString> AxOPWATradePacket::getErrorInfo()
{
    if (isBrokenAnswer())
        return textBrokenData();
    std::optional<QString> t = textOf(jsonResult().value(QStringLiteral("error_info")));
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> AxOPWATradePacket::getErrorInfoDetail()
{
    const QJsonValue errors = jsonResult().value(QStringLiteral("errors"));
    if (!errors.isArray() || errors.toArray().isEmpty())
        return std::nullopt;
    const QJsonValue first = errors.toArray().first();
    std::optional<QString> t;
    if (first.isObject()) {
        t = textOf(first.toObject().value(QStringLiteral("message")));
        if (!t)
            t = textOf(first.toObject().value(QStringLiteral("error_info")));
    } else {
        t = textOf(first);
    }
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> AxOPWATradePacket::getJsonString(const QString& key)
{
    return textOf(jsonResult().value(key));
}

} // namespace ax
