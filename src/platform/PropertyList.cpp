#include "platform/PropertyList.h"

#include "platform/FileUtil.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <limits>

namespace axp {
namespace {

// Deeper documents are refused: the reader is recursive and its input untrusted.
constexpr int kMaxDepth = 256;

class PlistReader {
public:
    explicit PlistReader(const QByteArray& xml) : xml_(xml) {}

    std::optional<QVariant> parse(QString* error) {
        std::optional<QVariant> result;
        if (nextElement()) {
            if (xml_.name() == u"plist") {
                // <plist> holds exactly one value.
                if (nextElement()) {
                    result = readValue(1);
                    if (result && nextElement()) fail(QStringLiteral("more than one value in <plist>"));
                } else if (!xml_.hasError()) {
                    fail(QStringLiteral("empty <plist>"));
                }
            } else {
                result = readValue(1);
            }
        } else if (!xml_.hasError()) {
            fail(QStringLiteral("no root element"));
        }
        // Read to the end so trailing garbage is an error too.
        while (!xml_.hasError() && !xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) fail(QStringLiteral("content after the root element"));
        }
        if (xml_.hasError() || !result) {
            if (error) *error = errorText_.isEmpty() ? xml_.errorString() : errorText_;
            return std::nullopt;
        }
        return result;
    }

private:
    void fail(const QString& what) {
        if (errorText_.isEmpty())
            errorText_ = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(what);
        xml_.raiseError(what);
    }

    // Advances to the next start element at this level; false at the parent's end
    // (or on error). Text other than white space between elements is an error.
    bool nextElement() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                return false;
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace()) {
                    fail(QStringLiteral("unexpected text"));
                    return false;
                }
                break;
            default: // comments, processing instructions, DTD, document start
                break;
            }
        }
        return false;
    }

    // Text of a leaf element; nested elements are an error.
    std::optional<QString> leafText() {
        QString t = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) return std::nullopt;
        return t;
    }

    std::optional<QVariant> readValue(int depth) {
        if (depth > kMaxDepth) {
            fail(QStringLiteral("nesting too deep"));
            return std::nullopt;
        }
        const QStringView name = xml_.name();
        if (name == u"dict") return readDict(depth);
        if (name == u"array") return readArray(depth);
        if (name == u"string") {
            auto t = leafText();
            if (!t) return std::nullopt;
            return QVariant(*t);
        }
        if (name == u"integer") return readInteger();
        if (name == u"real") return readReal();
        if (name == u"true" || name == u"false") {
            const bool b = name == u"true";
            auto t = leafText();
            if (!t) return std::nullopt;
            if (!t->trimmed().isEmpty()) {
                fail(QStringLiteral("text inside a boolean"));
                return std::nullopt;
            }
            return QVariant(b);
        }
        if (name == u"data") return readData();
        if (name == u"date") return readDate();
        fail(QStringLiteral("unknown element <%1>").arg(name));
        return std::nullopt;
    }

    std::optional<QVariant> readDict(int depth) {
        QVariantMap map;
        while (nextElement()) {
            if (xml_.name() != u"key") {
                fail(QStringLiteral("<dict> entry without <key>"));
                return std::nullopt;
            }
            auto key = leafText();
            if (!key) return std::nullopt;
            if (!nextElement()) {
                if (!xml_.hasError()) fail(QStringLiteral("<key> without a value"));
                return std::nullopt;
            }
            auto value = readValue(depth + 1);
            if (!value) return std::nullopt;
            map.insert(*key, *value);
        }
        if (xml_.hasError()) return std::nullopt;
        return QVariant(map);
    }

    std::optional<QVariant> readArray(int depth) {
        QVariantList list;
        while (nextElement()) {
            auto value = readValue(depth + 1);
            if (!value) return std::nullopt;
            list.append(*value);
        }
        if (xml_.hasError()) return std::nullopt;
        return QVariant(list);
    }

    std::optional<QVariant> readInteger() {
        auto t = leafText();
        if (!t) return std::nullopt;
        const QString s = t->trimmed();
        bool ok = false;
        const qlonglong v = s.toLongLong(&ok);
        if (ok) return QVariant(v);
        // Values above the signed range are still valid plist integers.
        if (!s.startsWith(u'-')) {
            const qulonglong u = s.toULongLong(&ok);
            if (ok) return QVariant(u);
        }
        fail(QStringLiteral("bad <integer>"));
        return std::nullopt;
    }

    std::optional<QVariant> readReal() {
        auto t = leafText();
        if (!t) return std::nullopt;
        const QString s = t->trimmed().toLower();
        if (s == u"nan") return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (s == u"inf" || s == u"+inf" || s == u"infinity" || s == u"+infinity")
            return QVariant(std::numeric_limits<double>::infinity());
        if (s == u"-inf" || s == u"-infinity") return QVariant(-std::numeric_limits<double>::infinity());
        bool ok = false;
        const double d = s.toDouble(&ok); // C locale, whatever the user's locale
        if (!ok) {
            fail(QStringLiteral("bad <real>"));
            return std::nullopt;
        }
        return QVariant(d);
    }

    std::optional<QVariant> readData() {
        auto t = leafText();
        if (!t) return std::nullopt;
        QByteArray b64;
        b64.reserve(t->size());
        for (QChar c : *t)
            if (!c.isSpace()) b64 += static_cast<char>(c.unicode() < 0x80 ? c.unicode() : '!');
        auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            fail(QStringLiteral("bad Base64 in <data>"));
            return std::nullopt;
        }
        return QVariant(decoded.decoded);
    }

    std::optional<QVariant> readDate() {
        auto t = leafText();
        if (!t) return std::nullopt;
        QDateTime d = QDateTime::fromString(t->trimmed(), Qt::ISODate);
        if (!d.isValid()) {
            fail(QStringLiteral("bad <date>"));
            return std::nullopt;
        }
        return QVariant(d.toUTC());
    }

    QXmlStreamReader xml_;
    QString errorText_;
};

void writeValue(QXmlStreamWriter& w, const QVariant& v);

// XML 1.0 cannot carry most control characters, even as references; a stored
// text with one would make the whole file unreadable, so they become U+FFFD.
QString xmlSafe(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        // A surrogate half without its partner cannot be encoded at all: the writer
        // would give up mid-document.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode());
        const bool bad = (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF ||
                         (QChar::isSurrogate(c) && !pair);
        if (bad) {
            if (out.isNull()) out = s.left(i);
            out += QChar(0xFFFD);
        } else if (pair) {
            if (!out.isNull()) out += s.mid(i, 2);
            ++i;
        } else if (!out.isNull()) {
            out += QChar(c);
        }
    }
    return out.isNull() ? s : out;
}


// A text element whose carriage returns survive: XML readers turn a raw CR into
// LF, so each one goes out as a character reference.
void writeText(QXmlStreamWriter& w, const QString& name, const QString& text) {
    const QString safe = xmlSafe(text);
    if (!safe.contains(u'\r')) {
        w.writeTextElement(name, safe);
        return;
    }
    w.writeStartElement(name);
    const QStringList parts = safe.split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) w.writeEntityReference(QStringLiteral("#13"));
        if (!parts[i].isEmpty()) w.writeCharacters(parts[i]);
    }
    w.writeEndElement();
}

void writeMap(QXmlStreamWriter& w, const QVariantMap& map) {
    w.writeStartElement(QStringLiteral("dict"));
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        writeText(w, QStringLiteral("key"), it.key());
        writeValue(w, it.value());
    }
    w.writeEndElement();
}

QString realText(double d) {
    if (std::isnan(d)) return QStringLiteral("nan");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeValue(QXmlStreamWriter& w, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QVariantMap:
        writeMap(w, v.toMap());
        return;
    case QMetaType::QVariantHash: {
        const QVariantHash h = v.toHash();
        QVariantMap sorted;
        for (auto it = h.cbegin(); it != h.cend(); ++it) sorted.insert(it.key(), it.value());
        writeMap(w, sorted);
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        w.writeStartElement(QStringLiteral("array"));
        for (const QVariant& item : v.toList()) writeValue(w, item);
        w.writeEndElement();
        return;
    }
    case QMetaType::Bool:
        w.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Long:
    case QMetaType::Short: case QMetaType::SChar: case QMetaType::Char:
        w.writeTextElement(QStringLiteral("integer"), QString::number(v.toLongLong()));
        return;
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::ULong:
    case QMetaType::UShort: case QMetaType::UChar:
        w.writeTextElement(QStringLiteral("integer"), QString::number(v.toULongLong()));
        return;
    case QMetaType::Double: case QMetaType::Float:
        w.writeTextElement(QStringLiteral("real"), realText(v.toDouble()));
        return;
    case QMetaType::QByteArray:
        w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(v.toByteArray().toBase64()));
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        QDateTime d = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay(Qt::UTC) : v.toDateTime();
        if (d.isValid()) {
            w.writeTextElement(QStringLiteral("date"), d.toUTC().toString(Qt::ISODate));
            return;
        }
        break;
    }
    default:
        break;
    }
    writeText(w, QStringLiteral("string"), v.toString());
}

} // namespace

std::optional<QVariant> PropertyList::readXml(const QByteArray& xml, QString* error) {
    return PlistReader(xml).parse(error);
}

std::optional<QVariant> PropertyList::readFile(const QString& path, QString* error) {
    auto data = axp::readFile(path);
    if (!data) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return std::nullopt;
    }
    return readXml(*data, error);
}

QByteArray PropertyList::writeXml(const QVariant& value) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(-1); // tabs
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(w, value);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool PropertyList::writeFile(const QString& path, const QVariant& value) {
    return writeFileAtomically(path, writeXml(value));
}

// ---- strings files ----------------------------------------------------------

namespace {

class StringsParser {
public:
    explicit StringsParser(const QString& text) : s_(text) {}

    std::optional<QVariantMap> parse(QString* error) {
        QVariantMap map;
        if (i_ < s_.size() && s_.at(i_) == QChar(0xFEFF)) ++i_;
        while (true) {
            if (!skipSpaceAndComments()) return failed(error);
            if (i_ >= s_.size()) break;
            auto key = token();
            if (!key) return failed(error);
            if (!skipSpaceAndComments()) return failed(error);
            QString value;
            if (peek() == u';') {
                value = *key; // `"key";` stands for `"key" = "key";`
            } else {
                if (peek() != u'=') return failed(error, QStringLiteral("expected '='"));
                ++i_;
                if (!skipSpaceAndComments()) return failed(error);
                auto v = token();
                if (!v) return failed(error);
                value = *v;
                if (!skipSpaceAndComments()) return failed(error);
            }
            if (peek() != u';') return failed(error, QStringLiteral("expected ';'"));
            ++i_;
            map.insert(*key, value);
        }
        return map;
    }

private:
    QChar peek() const { return i_ < s_.size() ? s_.at(i_) : QChar(); }

    std::nullopt_t failed(QString* error, const QString& what = QString()) {
        if (!what.isEmpty() && why_.isEmpty()) why_ = what;
        if (error) {
            const qsizetype line = s_.left(i_).count(u'\n') + 1;
            *error = QStringLiteral("line %1: %2").arg(line).arg(why_.isEmpty() ? QStringLiteral("malformed") : why_);
        }
        return std::nullopt;
    }

    bool skipSpaceAndComments() {
        while (i_ < s_.size()) {
            const QChar c = s_.at(i_);
            if (c.isSpace()) {
                ++i_;
            } else if (c == u'/' && i_ + 1 < s_.size() && s_.at(i_ + 1) == u'*') {
                const qsizetype end = s_.indexOf(QStringLiteral("*/"), i_ + 2);
                if (end < 0) {
                    why_ = QStringLiteral("unterminated comment");
                    return false;
                }
                i_ = end + 2;
            } else if (c == u'/' && i_ + 1 < s_.size() && s_.at(i_ + 1) == u'/') {
                const qsizetype end = s_.indexOf(u'\n', i_ + 2);
                i_ = end < 0 ? s_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    static int hexDigit(QChar c) {
        if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
        return -1;
    }

    static bool isBareChar(QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'.' || c == u'-' || c == u'$' || c == u':' || c == u'/';
    }

    // A quoted string or a bare word of letters, digits and _ . - $ : /
    std::optional<QString> token() {
        if (peek() == u'"') return quoted();
        const qsizetype start = i_;
        while (i_ < s_.size() && isBareChar(s_.at(i_))) {
            // "//" or "/*" starts a comment, not part of the word
            if (s_.at(i_) == u'/' && i_ + 1 < s_.size() && (s_.at(i_ + 1) == u'/' || s_.at(i_ + 1) == u'*'))
                break;
            ++i_;
        }
        if (i_ == start) {
            why_ = QStringLiteral("expected a string");
            return std::nullopt;
        }
        return s_.mid(start, i_ - start);
    }

    std::optional<QString> quoted() {
        ++i_; // opening quote
        QString out;
        while (i_ < s_.size()) {
            const QChar c = s_.at(i_++);
            if (c == u'"') return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) break;
            const QChar e = s_.at(i_++);
            switch (e.unicode()) {
            case u'n': out += u'\n'; break;
            case u't': out += u'\t'; break;
            case u'r': out += u'\r'; break;
            case u'U':
            case u'u': {
                if (i_ + 4 > s_.size()) {
                    why_ = QStringLiteral("short \\U escape");
                    return std::nullopt;
                }
                uint code = 0;
                bool ok = true;
                for (qsizetype k = i_; k < i_ + 4; ++k) {
                    const int d = hexDigit(s_.at(k));
                    if (d < 0) ok = false;
                    code = code * 16 + uint(d < 0 ? 0 : d);
                }
                if (!ok) {
                    why_ = QStringLiteral("bad \\U escape");
                    return std::nullopt;
                }
                out += QChar(static_cast<char16_t>(code));
                i_ += 4;
                break;
            }
            default: out += e; break; // \" \\ and any other character stand for themselves
            }
        }
        why_ = QStringLiteral("unterminated string");
        return std::nullopt;
    }

    const QString& s_;
    qsizetype i_ = 0;
    QString why_;
};

} // namespace

std::optional<QVariantMap> parseStringsFile(const QString& text, QString* error) {
    return StringsParser(text).parse(error);
}

} // namespace axp
