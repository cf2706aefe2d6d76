#pragma once
// XML property lists on Qt's value types: dict -> QVariantMap, array -> QVariantList,
// string -> QString, integer -> qlonglong (qulonglong above its range), real -> double, true/false -> bool,
// data -> QByteArray, date -> QDateTime (UTC).
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace axp {

class PropertyList {
public:
    // Parses an XML property list; nothing on malformed input (error text in *error).
    static std::optional<QVariant> readXml(const QByteArray& xml, QString* error = nullptr);
    static std::optional<QVariant> readFile(const QString& path, QString* error = nullptr);
    // Writes the value as an XML property list (values of other types become strings;
    // characters XML cannot hold become U+FFFD).
    static QByteArray writeXml(const QVariant& value);
    // Atomic write of writeXml(value).
    static bool writeFile(const QString& path, const QVariant& value);
};

// The strings-file format: `"key" = "value";` entries with \" \\ \n \t escapes,
// /* */ and // comments. Nothing when the text is malformed.
std::optional<QVariantMap> parseStringsFile(const QString& text, QString* error = nullptr);

} // namespace axp
