#include "config/AxXmlDomPaser.h"
#include "config/detail/AxConfigLog.h"
#include <QXmlStreamReader>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace ax {

using detail::configLog;

AxXmlDomPaser::AxXmlDomPaser(const QByteArray& data) : data_(data) {}
AxXmlDomPaser::~AxXmlDomPaser() = default;

AxXmlNode* AxXmlDomPaser::root() {
    if (!root_ && !parsed_) parse();
    return root_.get();
}

std::unique_ptr<AxXmlNode> AxXmlDomPaser::takeRoot() {
    root();
    curElement_ = nullptr;
    return std::move(root_);
}

void AxXmlDomPaser::parse() {
    parsed_ = true;
    if (!parseFast()) parseStream();
}

namespace {

// The length of the UTF-8 sequence at `p` when it is one the stream reader decodes
// and takes as a character (no overlong form, surrogate, code above U+10FFFF or the
// noncharacters U+FFFE and U+FFFF), else 0.
std::size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned c = p[0];
    std::size_t n;
    unsigned code;
    if (c >= 0xC2 && c <= 0xDF) n = 2, code = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, code = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, code = c & 0x07;
    else return 0;
    if (std::size_t(end - p) < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    if ((n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10FFFF))) return 0;
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return 0;
    return n;
}

// True when `ref` (after a '&') starts one of the five predefined entities or a
// reference to a character the stream reader takes.
bool knownReference(std::string_view rest) {
    if (rest.substr(0, 4) == "amp;" || rest.substr(0, 3) == "lt;" || rest.substr(0, 3) == "gt;" ||
        rest.substr(0, 5) == "quot;" || rest.substr(0, 5) == "apos;")
        return true;
    if (rest.empty() || rest.front() != '#') return false;
    std::size_t i = 1;
    const bool hex = rest.size() > 1 && rest[1] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[i])) : std::isdigit(static_cast<unsigned char>(rest[i]))))
        ++i;
    if (i == digits || i >= rest.size() || rest[i] != ';') return false;
    // A reference to a control character is refused by a stream reader.
    const unsigned long code = std::strtoul(std::string(rest.substr(digits, i - digits)).c_str(), nullptr, hex ? 16 : 10);
    return !(code == 0 || code > 0x10FFFF || (code < 0x20 && code != '\t' && code != '\n' && code != '\r') ||
             (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF);
}

// True when every byte and reference of `text` reads the same in pugixml as in the
// stream reader: no control character but tab and line ends and no byte that is not
// UTF-8 (a stream reader refuses them), no document type (its entities), every '&'
// one of the five predefined entities or a character reference, the declaration (if
// any) UTF-8; and none of what pugixml does not check: a name with a character beyond
// ASCII (the stream reader checks it against the characters names may hold), "--"
// inside a comment, "]]>" in text, another kind of '<!' than a comment or CDATA.
bool fastReadable(std::string_view text) {
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
    if (text.substr(0, 5) == "<?xml") {
        const std::size_t end = text.find("?>");
        if (end == std::string_view::npos) return false;
        const std::string_view decl = text.substr(0, end);
        const std::size_t enc = decl.find("encoding");
        if (enc != std::string_view::npos) {
            std::string_view v = decl.substr(enc + 8);
            while (!v.empty() && (v.front() == ' ' || v.front() == '=' || v.front() == '"' || v.front() == '\''))
                v.remove_prefix(1);
            if (v.size() < 5 || (v[0] | 0x20) != 'u' || (v[1] | 0x20) != 't' || (v[2] | 0x20) != 'f' || v[3] != '-' ||
                v[4] != '8' || (v.size() > 5 && v[5] != '"' && v[5] != '\''))
                return false;
        }
        if (decl.find("version") != std::string_view::npos && decl.find("1.0") == std::string_view::npos) return false;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    auto rest = [&](const unsigned char* at, std::size_t most) {
        return std::string_view(reinterpret_cast<const char*>(at), std::size_t(std::min<std::ptrdiff_t>(end - at, std::ptrdiff_t(most))));
    };
    // Where the bytes are: in text (or a comment, CDATA, a processing instruction),
    // inside a tag's names, or inside a quoted value.
    enum { Text, Tag, Value } where = Text;
    unsigned char quote = 0;
    const unsigned char* closing = nullptr; // the end of the comment, CDATA or instruction the bytes are in
    for (; p < end; ++p) {
        const unsigned char c = *p;
        if (c >= 0x80) {
            if (where == Tag) return false;
            const std::size_t n = utf8Length(p, end);
            if (n == 0) return false;
            p += n - 1;
            continue;
        }
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r') return false;
            continue;
        }
        if (closing) {
            if (p == closing) closing = nullptr;
            continue;
        }
        switch (where) {
        case Value:
            if (c == quote) where = Tag;
            else if (c == '&' && !knownReference(rest(p + 1, 12))) return false;
            break;
        case Tag:
            if (c == '"' || c == '\'') where = Value, quote = c;
            else if (c == '>') where = Text;
            break;
        case Text:
            if (c == '&') {
                if (!knownReference(rest(p + 1, 12))) return false;
            } else if (c == ']') {
                if (rest(p, 3) == "]]>") return false;
            } else if (c == '<') {
                const std::string_view r = rest(p, 9);
                std::string_view tail(reinterpret_cast<const char*>(p), std::size_t(end - p));
                std::size_t to;
                if (r.substr(0, 4) == "<!--") {
                    // The first "--" after the opening is the one that closes it.
                    to = tail.find("--", 4);
                    if (to == std::string_view::npos || to + 2 >= tail.size() || tail[to + 2] != '>') return false;
                    to += 2;
                } else if (r == "<![CDATA[") {
                    to = tail.find("]]>", 9);
                    if (to == std::string_view::npos) return false;
                    to += 2;
                } else if (r.substr(0, 2) == "<?") {
                    to = tail.find("?>", 2);
                    if (to == std::string_view::npos) return false;
                    // A target beyond ASCII: the stream reader checks its name.
                    for (std::size_t i = 2; i < to; ++i)
                        if (static_cast<unsigned char>(tail[i]) >= 0x80) return false;
                    to += 1;
                } else if (r.substr(0, 2) == "<!") {
                    return false; // a document type or a declaration of its
                } else {
                    where = Tag;
                    break;
                }
                closing = p + to;
            }
            break;
        }
    }
    return true;
}

} // namespace

bool AxXmlDomPaser::parseFast() {
    const std::string_view text(data_.constData(), std::size_t(data_.size()));
    if (!fastReadable(text)) return false;
    pugi::xml_document doc;
    // In place over a copy of its own: the bytes stay the reader's.
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
    if (!doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8)) return false;
    // One document element and no text beside it; an attribute named twice, a '<' in an
    // attribute's value: all as a stream reader would refuse them, by it.
    pugi::xml_node top;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element) {
            if (top) return false;
            top = n;
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            return false;
        }
    }
    if (!top) return false;
    int depth = 1; // of the element n (its ancestors below the document, n counted)
    for (pugi::xml_node n = top; n;) {
        if (n.type() == pugi::node_element) {
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                if (std::strchr(a.value(), '<')) return false;
                for (pugi::xml_attribute b = n.first_attribute(); b != a; b = b.next_attribute())
                    if (std::strcmp(a.name(), b.name()) == 0) return false;
            }
            if (depth > kMaxDepth) {
                refuseDepth();
                return true;
            }
            if (n.first_child()) {
                n = n.first_child();
                ++depth;
                continue;
            }
        }
        while (n != top && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n == top) break;
        n = n.next_sibling();
    }

    configLog(QStringLiteral("parser start"));
    // The names of one document, each made once: the elements and attributes repeat them.
    struct Name {
        const char* bytes;
        QString text;
    };
    std::vector<Name> names;
    auto nameOf = [&](const char* bytes) -> const QString& {
        // The last few, as a document uses a handful of names.
        const std::size_t from = names.size() > kSharedNames ? names.size() - kSharedNames : 0;
        for (std::size_t i = names.size(); i-- > from;)
            if (std::strcmp(names[i].bytes, bytes) == 0) return names[i].text;
        names.push_back({bytes, QString::fromUtf8(bytes)});
        return names.back().text;
    };
    QString value;
    // The walk in document order, as the stream reader's events come.
    auto start = [&](pugi::xml_node e) {
        auto element = std::make_unique<AxXmlNode>(nameOf(e.name()), AxXmlNodeTypeElement);
        std::size_t count = 0, bytes = 0;
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            ++count;
            bytes += std::strlen(a.value());
        }
        if (count) {
            element->lazyAttributes_.reserve(count);
            element->lazyValues_.reserve(qsizetype(bytes));
            for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
                value = QString::fromUtf8(a.value());
                element->addParsedAttribute(nameOf(a.name()), value);
            }
        }
        if (!root_) {
            root_ = std::move(element);
            curElement_ = root_.get();
            return true;
        }
        if (bReadingText_) {
            curElement_->addText(TextBuffer_);
            bReadingText_ = false;
        }
        AxXmlNode* raw = element.get();
        if (!curElement_->addElementNode(std::move(element))) {
            const AxXmlError& err = curElement_->errorInfo();
            configLog(QStringLiteral("AxXmlDomPaser parse didStartElement error [%1]").arg(err.name));
            configLog(QStringLiteral("[%1]").arg(err.reason));
            return false;
        }
        curElement_ = raw;
        return true;
    };
    auto end = [&] {
        if (bReadingText_) {
            curElement_->addText(TextBuffer_);
            bReadingText_ = false;
        }
        if (curElement_->nodeParent()) curElement_ = curElement_->nodeParent();
        else configLog(QStringLiteral("AxXmlDomPaser parse should finished, nothing error."));
    };
    for (pugi::xml_node n = top; n;) {
        if (n.type() == pugi::node_element) {
            if (!start(n)) {
                clean_ = false;
                return true;
            }
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            end();
        } else if (n.type() == pugi::node_pcdata) {
            // CDATA sections leave nothing in the tree, as with the stream reader.
            foundCharacters(QString::fromUtf8(n.value()));
        }
        while (n != top && !n.next_sibling()) {
            n = n.parent();
            end();
        }
        if (n == top) break;
        n = n.next_sibling();
    }
    configLog(QStringLiteral("parser end"));
    return true;
}

void AxXmlDomPaser::parseStream() {
    QXmlStreamReader reader(data_);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: configLog(QStringLiteral("parser start")); break;
        case QXmlStreamReader::EndDocument: configLog(QStringLiteral("parser end")); break;
        case QXmlStreamReader::StartElement:
            if (++depth_ > kMaxDepth) {
                refuseDepth();
                return;
            }
            if (!didStartElement(reader)) { clean_ = false; return; }
            break;
        case QXmlStreamReader::EndElement:
            --depth_;
            if (!didEndElement(reader.qualifiedName())) { clean_ = false; return; }
            break;
        case QXmlStreamReader::Characters:
            // CDATA sections leave nothing in the tree, and white space between
            // elements trims to nothing.
            if (!reader.isCDATA() && !reader.isWhitespace()) foundCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::Invalid:
            configLog(QStringLiteral("AxXmlDomPaser parseErrorOccurred [%1]").arg(reader.errorString()));
            clean_ = false;
            return;
        default: break; // comments, processing instructions, DTD, unresolved entities
        }
    }
}

void AxXmlDomPaser::refuseDepth() {
    configLog(QStringLiteral("AxXmlDomPaser document nested deeper than %1 elements refused").arg(kMaxDepth));
    clean_ = false;
    curElement_ = nullptr;
    bReadingText_ = false;
    root_.reset(); // torn down level by level (~AxXmlNode)
}

QString AxXmlDomPaser::shared(QStringView text) {
    // A document uses a handful of names: the last few are looked at in turn.
    // Size and end characters first: most names differ there, without a call.
    const qsizetype n = text.size();
    for (const QString& s : shared_)
        if (s.size() == n && (n == 0 || (s.front() == text.front() && s.back() == text.back())) &&
            QStringView(s) == text)
            return s;
    QString s = text.toString();
    if (shared_.size() == kSharedNames) shared_.erase(shared_.begin());
    shared_.push_back(s);
    return s;
}

bool AxXmlDomPaser::didStartElement(QXmlStreamReader& reader) {
    const QString name = shared(reader.qualifiedName());
    const auto attrs = reader.attributes(); // const: walking it must not detach a copy

    auto report = [&](const AxXmlError& e) {
        configLog(QStringLiteral("AxXmlDomPaser parse didStartElement error [%1]").arg(e.name));
        configLog(QStringLiteral("[%1]").arg(e.reason));
        return false;
    };
    // The attributes in document order, kept on the element until someone asks for
    // them as nodes (refused as addAttributes would refuse them).
    auto addAttributes = [&](AxXmlNode& element) {
        if (attrs.isEmpty()) return true;
        qsizetype chars = 0;
        for (const auto& a : attrs) chars += a.value().size();
        element.lazyAttributes_.reserve(static_cast<std::size_t>(attrs.size()));
        element.lazyValues_.reserve(chars);
        for (const auto& a : attrs) {
            if (a.qualifiedName().isEmpty())
                return element.addNode(std::make_unique<AxXmlNode>(QString(), AxXmlNodeTypeAttribute));
            element.addParsedAttribute(shared(a.qualifiedName()), a.value());
        }
        return true;
    };

    if (!root_) {
        root_ = std::make_unique<AxXmlNode>(name, AxXmlNodeTypeElement);
        curElement_ = root_.get();
        if (!addAttributes(*root_)) return report(root_->errorInfo());
        return true;
    }
    if (!curElement_) return report({QStringLiteral("build Dom tree error"), QStringLiteral("element after the root")});
    if (bReadingText_) {
        curElement_->addText(TextBuffer_);
        bReadingText_ = false;
    }
    auto element = std::make_unique<AxXmlNode>(name, AxXmlNodeTypeElement);
    if (!addAttributes(*element)) return report(element->errorInfo());
    AxXmlNode* raw = element.get();
    if (!curElement_->addElementNode(std::move(element))) return report(curElement_->errorInfo());
    curElement_ = raw;
    return true;
}

bool AxXmlDomPaser::didEndElement(QStringView name) {
    if (!curElement_ || curElement_->tagName() != name) {
        configLog(QStringLiteral("AxXmlDomPaser parse didEndElement error [%1]").arg(QStringLiteral("build Dom tree error")));
        configLog(QStringLiteral("[%1]").arg(QStringLiteral("endTagName and startTagName do not march up")));
        return false;
    }
    if (bReadingText_) {
        curElement_->addText(TextBuffer_);
        bReadingText_ = false;
    }
    if (curElement_->nodeParent()) {
        curElement_ = curElement_->nodeParent();
    } else if (curElement_ == root_.get()) {
        configLog(QStringLiteral("AxXmlDomPaser parse should finished, nothing error."));
    }
    return true;
}

void AxXmlDomPaser::foundCharacters(const QString& piece) {
    const QString trimmed = piece.trimmed();
    if (trimmed.isEmpty() || !curElement_) return;
    if (bReadingText_) {
        TextBuffer_ += trimmed;
    } else {
        TextBuffer_ = trimmed;
        bReadingText_ = true;
    }
}

} // namespace ax
