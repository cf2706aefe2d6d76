#include "hybrid/account_opening/SjkhProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRect>
#include <QRegularExpression>
#include <algorithm>

namespace ax::sjkh {

const QList<CommandSpec>& commandTable()
{
    static const QList<CommandSpec> table{
#define Q false
#define DQ true
#define SJKH_COMMAND(id, name, needs, split, script) {Command::id, name, needs, split, script},
#include "hybrid/account_opening/SjkhCommands.def"
#undef SJKH_COMMAND
#undef Q
#undef DQ
    };
    return table;
}

const CommandSpec& spec(Command c) { return commandTable().at(int(c)); }

std::optional<ParsedCommand> parseCommand(const QString& absoluteString)
{
    const qsizetype at = absoluteString.indexOf(QLatin1String("//"));
    if (at < 0)
        return std::nullopt;
    const QString rest = absoluteString.mid(at + 2);
    for (const CommandSpec& row : commandTable()) {
        const QStringList parts = rest.split(row.dollarSplit ? QStringLiteral("$?") : QStringLiteral("?"));
        const QString name = QString::fromLatin1(row.name);
        const QString& first = parts.first();
        // The web engine hands the address over with its first part (where a host would
        // stand) in lower case: names are compared without case, all 25 differ so.
        const bool match = name.endsWith(QLatin1Char('/')) ? first.compare(name, Qt::CaseInsensitive) == 0
                                                           : first.startsWith(name, Qt::CaseInsensitive);
        if (!match)
            continue;
        if (parts.size() < row.needs)
            return std::nullopt;
        return ParsedCommand{row.command, parts};
    }
    return std::nullopt;
}

QString quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

QString callbackName(const QString& given, const QString& fallback)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*$"));
    if (given.isEmpty() || given.size() > 128 || !name.match(given).hasMatch())
        return fallback;
    return given;
}

QList<axp::HttpCookie> parseCookieString(const QString& cookies, const QString& domain, const QString& path)
{
    QList<axp::HttpCookie> out;
    for (const QString& piece : cookies.split(QLatin1Char(';'))) {
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        out.append({piece.left(eq), piece.mid(eq + 1), domain, path});
    }
    return out;
}

namespace {
QByteArray formSafe(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return t.toUtf8();
}
} // namespace

QByteArray multipartContentType() { return QByteArray("multipart/form-data; boundary=") + kBoundary; }

QByteArray multipartBody(const QList<std::pair<QString, QString>>& fields, const std::optional<FilePart>& file)
{
    const QByteArray dash = QByteArray("--") + kBoundary + "\r\n";
    QByteArray body;
    for (const auto& [key, value] : fields) {
        body += dash;
        body += "Content-Disposition: form-data; name=\"" + formSafe(key) + "\"\r\n\r\n";
        // A value may hold line breaks; the boundary itself cannot appear in it.
        QByteArray v = value.toUtf8();
        v.replace(kBoundary, "");
        body += v + "\r\n";
    }
    if (file) {
        body += dash;
        body += "Content-Disposition: form-data; name=\"" + formSafe(file->field) + "\"; filename=\"" +
                formSafe(file->fileName) + "\"\r\n";
        body += file->typeLine;
        body += file->bytes;
    }
    body += QByteArray("\r\n--") + kBoundary + "--";
    return body;
}

UploadAnswer parseUploadAnswer(const QByteArray& body)
{
    UploadAnswer a;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return a;
    a.json = true;
    const QJsonValue res = doc.object().value(QLatin1String("resMap"));
    if (!res.isObject())
        return a;
    a.resMap = true;
    const QJsonObject m = res.toObject();
    const QJsonValue ft = m.value(QLatin1String("fileType"));
    a.fileType = ft.isString() ? ft.toString() : ft.isDouble() ? QString::number(ft.toDouble()) : QString();
    const QJsonValue en = m.value(QLatin1String("errorNo"));
    if (en.isDouble() && en.toDouble() == double(qint64(en.toDouble())))
        a.errorNo = qint64(en.toDouble());
    else if (en.isString()) {
        bool ok = false;
        const qint64 v = en.toString().toLongLong(&ok);
        if (ok)
            a.errorNo = v;
    }
    return a;
}

std::optional<std::pair<QString, QString>> parseGeocoderAnswer(const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue status = o.value(QLatin1String("status"));
    if (!status.isDouble() || status.toDouble() != 0)
        return std::nullopt;
    const QJsonObject c = o.value(QLatin1String("result")).toObject().value(QLatin1String("addressComponent")).toObject();
    return std::make_pair(c.value(QLatin1String("province")).toString(), c.value(QLatin1String("city")).toString());
}

std::pair<QString, QString> branchFromText(const std::optional<QString>& text)
{
    if (!text)
        return {};
    const QStringList parts = text->split(QLatin1Char('#'));
    if (parts.size() != 2)
        return {};
    return {parts.at(0), parts.at(1)};
}

QSize uploadSize(const QSize& picture)
{
    const int longer = std::max(picture.width(), picture.height());
    if (longer <= 500 || picture.isEmpty())
        return picture;
    const double k = 500.0 / longer;
    return QSize(std::max(1, int(std::lround(picture.width() * k))), std::max(1, int(std::lround(picture.height() * k))));
}

QRect cardCutOut(const QSize& picture)
{
    const int L = std::max(picture.width(), picture.height());
    const int S = std::min(picture.width(), picture.height());
    const QRect wanted(L / 2 - S / 2 - 50, S / 6 - 50, S + 100, 2 * S / 3 + 100);
    // The area asked for reaches past a near-square picture: only what the picture has.
    return wanted.intersected(QRect(QPoint(0, 0), picture));
}

int maxRecordSeconds(int prompts) { return 5 * std::max(0, prompts) + 5; }

bool isPortraitTransform(double a, double b, double c, double d)
{
    return (a == 0 && b == 1 && c == -1 && d == 0) || (a == 0 && b == -1 && c == 1 && d == 0);
}

QSize renderSize(const QSize& natural, bool portrait) { return portrait ? natural.transposed() : natural; }

} // namespace ax::sjkh
