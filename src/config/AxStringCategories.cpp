#include "config/AxStringCategories.h"
#include <QNetworkInterface>
#include <QRegularExpression>
#include <cstdio>

namespace ax {

QString trim(const QString& text) { return text.trimmed(); }

QMap<QString, QString> parametersWithSeparator(const QString& text, const QString& separator,
                                               const QString& delimiter) {
    QMap<QString, QString> out;
    if (text.isEmpty() || separator.isEmpty()) return out;
    const QStringList pieces = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    for (const QString& piece : pieces) {
        const qsizetype at = piece.indexOf(separator);
        if (at < 0) continue;
        out.insert(piece.left(at), piece.mid(at + separator.size()));
    }
    return out;
}

bool isInt(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return re.match(text).hasMatch();
}

bool isFloat(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return re.match(text).hasMatch();
}

bool isShort(const QString& text) { return isInt(text); }

QString AxStandardFormater::timeStringWithMevkTime(const std::optional<QString>& time) {
    if (!time) return QStringLiteral("--");
    QString t = time->trimmed();
    while (t.size() < 6) t.prepend(QLatin1Char('0'));
    if (t.size() == 6) return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.mid(4, 2);
    return t;
}

std::optional<QString> macAddress(const QString& interfaceName) {
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(interfaceName);
    if (!iface.isValid()) {
        std::puts("Error: if_nametoindex error");
        return std::nullopt;
    }
    QString hw = iface.hardwareAddress();
    hw.remove(QLatin1Char(':'));
    if (hw.size() != 12) return std::nullopt;
    return hw.toUpper();
}

} // namespace ax
