#pragma once
// Builds an AxXmlNode tree from a document. The reader keeps the document bytes and
// parses them once, on the first call of root(). It owns the root until takeRoot()
// hands it over.
// A plain UTF-8 document is parsed in place by pugixml (several times faster than a
// stream reader); anything it might read more leniently than Qt's stream reader (a
// document type, another encoding, control characters, an unknown entity, a parse
// error) is read by QXmlStreamReader, whose reading (and error stop) is the rule.
#include "config/AxXmlNode.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QXmlStreamReader;

namespace ax {

class AxXmlDomPaser {
public:
    // initWithData:
    explicit AxXmlDomPaser(const QByteArray& data);
    ~AxXmlDomPaser();
    AxXmlDomPaser(const AxXmlDomPaser&) = delete;
    AxXmlDomPaser& operator=(const AxXmlDomPaser&) = delete;

    // Parses on first use; the document element, or nullptr when none was read.
    // After a parse error the tree read up to the error remains.
    AxXmlNode* root();
    // root() and hand the tree to the caller (nullptr when none).
    std::unique_ptr<AxXmlNode> takeRoot();
    // False when the parse stopped early (malformed input or a refused node).
    bool finishedCleanly() const { return clean_; }

private:
    void parse();
    // False (nothing built) when the document is not one the fast reader may take.
    bool parseFast();
    void parseStream();
    bool didStartElement(QXmlStreamReader& reader);
    bool didEndElement(QStringView name);
    void foundCharacters(const QString& piece);
    // The same text for every repeat of a name in one document.
    QString shared(QStringView text);

    QByteArray data_;
    bool parsed_ = false;
    bool clean_ = true;
    std::unique_ptr<AxXmlNode> root_;
    AxXmlNode* curElement_ = nullptr; // non-owning
    bool bReadingText_ = false;
    QString TextBuffer_;
    static constexpr std::size_t kSharedNames = 8;
    std::vector<QString> shared_;
};

} // namespace ax
