#include "config/AxXmlDomPaser.h"
#include "config/detail/AxConfigLog.h"
#include <QXmlStreamReader>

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
    QXmlStreamReader reader(data_);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: configLog(QStringLiteral("parser start")); break;
        case QXmlStreamReader::EndDocument: configLog(QStringLiteral("parser end")); break;
        case QXmlStreamReader::StartElement:
            if (!didStartElement(reader)) { clean_ = false; return; }
            break;
        case QXmlStreamReader::EndElement:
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
