#include "network/AxOPWATradePacket.h"

#include "platform/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace ax {

namespace {

std::optional<QString> textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers as integers ("100", not "100.0" or "1e+02").
        if (d == static_cast<double>(static_cast<qint64>(d)) && d > -9.0e15 && d < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

// A cursor over a valid JSON text.
struct Scan {
    const QByteArray& s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    char peek() const { return atEnd() ? '\0' : s[i]; }
    void blanks()
    {
        while (!atEnd() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
            ++i;
    }
    // The string token at the cursor, decoded; the cursor after it.
    std::optional<QString> string()
    {
        if (peek() != '"')
            return std::nullopt;
        const qsizetype begin = i++;
        bool escaped = false;
        while (!atEnd() && s[i] != '"') {
            if (s[i] == '\\') {
                escaped = true;
                ++i;
            }
            ++i;
        }
        if (atEnd())
            return std::nullopt;
        ++i;
        const QByteArray token = s.mid(begin, i - begin);
        if (!escaped)
            return QString::fromUtf8(token.constData() + 1, token.size() - 2);
        // Escapes decoded by the parser itself.
        const QJsonDocument d = QJsonDocument::fromJson("[" + token + "]");
        if (!d.isArray() || d.array().isEmpty())
            return std::nullopt;
        return d.array().first().toString();
    }
    // Skips the value at the cursor.
    bool value()
    {
        blanks();
        if (peek() == '"')
            return string().has_value();
        if (peek() == '{' || peek() == '[') {
            int depth = 0;
            while (!atEnd()) {
                const char c = s[i];
                if (c == '"') {
                    if (!string())
                        return false;
                    continue;
                }
                ++i;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return true;
            }
            return false;
        }
        while (!atEnd() && s[i] != ',' && s[i] != '}' && s[i] != ']')
            ++i;
        return true;
    }
};

} // namespace

QString AxOPWATradePacket::textNoJsonObject() { return QStringLiteral("应答数据格式错误"); }

AxOPWATradePacket::AxOPWATradePacket(AxFromStream tag, const AxByteData& body) : AxTradePacket(tag, body)
{
    parseContent();
}

std::unique_ptr<AxOPWATradePacket> AxOPWATradePacket::initWithStream(const AxByteData& body)
{
    return std::make_unique<AxOPWATradePacket>(AxFromStream{}, body);
}

QString AxOPWATradePacket::jsonColumn() const
{
    static const QString kColumn = QStringLiteral("json_result");
    if (isExistsColumn(kColumn))
        return kColumn;
    return getColumnCount() > 0 ? getColumnNameWithIndex(0) : QString();
}

void AxOPWATradePacket::parseContent()
{
    if (isBrokenAnswer() || getColumnCount() == 0)
        return;
    const QString column = jsonColumn();
    const int index = bizTable().findColumn(column);
    std::optional<QString> text;
    for (int r = 1; r < getRowCount() && r <= 3 && !text; ++r) {
        locateRow(r);
        if (std::optional<QString> t = bizTable().getStringWithIndex(index); t && !t->isEmpty())
            text = t;
    }
    locateRow(0); // the getters start from the first row, as on every answer
    if (!text || text->size() > kMaxJsonLength)
        return;
    const QByteArray utf8 = text->toUtf8();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return;
    content_ = doc.object();
    const QJsonValue errors = content_->value(QStringLiteral("errors"));
    if (errors.isObject() && errors.toObject().size() > 1)
        firstErrorKey_ = firstKeyOfMember(utf8, QLatin1String("errors"));
    else if (errors.isObject() && !errors.toObject().isEmpty())
        firstErrorKey_ = errors.toObject().begin().key();
}

void AxOPWATradePacket::setPDataContent(const std::optional<QJsonObject>& content)
{
    content_ = content;
    firstErrorKey_.reset();
    if (content_) {
        const QJsonValue errors = content_->value(QStringLiteral("errors"));
        if (errors.isObject() && !errors.toObject().isEmpty())
            firstErrorKey_ = errors.toObject().begin().key();
    }
}

std::optional<QString> AxOPWATradePacket::firstKeyOfMember(const QByteArray& json, QLatin1String member)
{
    Scan sc{json};
    sc.blanks();
    if (sc.peek() != '{')
        return std::nullopt;
    ++sc.i;
    std::optional<QString> found;
    for (;;) {
        sc.blanks();
        if (sc.peek() != '"')
            return found;
        const std::optional<QString> key = sc.string();
        sc.blanks();
        if (!key || sc.peek() != ':')
            return found;
        ++sc.i;
        sc.blanks();
        if (*key == member && sc.peek() == '{') {
            // The member's first key, then the rest of the member skipped.
            const qsizetype at = sc.i;
            ++sc.i;
            sc.blanks();
            found = sc.peek() == '"' ? sc.string() : std::nullopt;
            sc.i = at;
        }
        if (!sc.value())
            return found;
        sc.blanks();
        if (sc.peek() != ',')
            return found;
        ++sc.i;
    }
}

int AxOPWATradePacket::getErrorNO()
{
    if (isBrokenAnswer())
        return kErrBrokenData;
    if (!content_)
        return kErrNoJsonObject;
    const QJsonValue v = content_->value(QStringLiteral("error_no"));
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A number that is no whole number (-0.5, 0.9) names no result: a malformed answer,
        // never truncated to the 0 of success.
        if (d != std::trunc(d))
            return kErrNoJsonObject;
        return (d >= -2147483648.0 && d <= 2147483647.0) ? static_cast<int>(d) : -1;
    }
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return 0;
        qsizetype digits = (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) ? 1 : 0;
        if (digits >= t.size() || !t[digits].isDigit())
            return -1; // a text that names no number is still a refusal, never success
        const std::int64_t n = axp::leadingInteger(t);
        qsizetype end = digits;
        while (end < t.size() && t[end].isDigit())
            ++end;
        // Digits of zero with more after them ("0abc", "0.5", "-0.5") are no whole number
        // either: malformed, never success.
        if (n == 0 && end < t.size())
            return kErrNoJsonObject;
        return (n >= INT32_MIN && n <= INT32_MAX) ? static_cast<int>(n) : -1;
    }
    if (v.isUndefined())
        return 0;
    return -1; // an object, array, truth value or null is no error number of success
}

std::optional<QString> AxOPWATradePacket::getErrorInfo()
{
    if (isBrokenAnswer())
        return textBrokenData();
    if (std::optional<QString> dataset = getStringValue(QStringLiteral("error_info")))
        return dataset;
    if (!content_)
        return textNoJsonObject();
    return textOf(content_->value(QStringLiteral("error_info")));
}

std::optional<QString> AxOPWATradePacket::getErrorInfoDetail() const
{
    if (!content_ || !firstErrorKey_)
        return std::nullopt;
    const QJsonValue errors = content_->value(QStringLiteral("errors"));
    if (!errors.isObject())
        return std::nullopt;
    return textOf(errors.toObject().value(*firstErrorKey_));
}

std::optional<QString> AxOPWATradePacket::getJsonString(const QString& key) const
{
    if (!content_)
        return std::nullopt;
    return textOf(content_->value(key));
}

} // namespace ax
