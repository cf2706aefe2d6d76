#pragma once
// Builds an AxXmlNode tree from a document. The reader keeps the document bytes and
// parses them once, on the first call of root(). It owns the root until takeRoot()
// hands it over.
// A plain UTF-8 document is parsed in place by pugixml (several times faster than a
// stream reader); anything it might read more leniently than Qt's stream reader (a
// document type, another encoding, control characters, an unknown entity, a parse
// error) is read by QXmlStreamReader, whose reading (and error stop) is the rule.
//
// A document nested deeper than kMaxDepth elements is refused whole: it gives no tree
// (the system's files are a few levels deep; a download nested thousands deep is not
// one of them, and neither reader nor tree walks it).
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
    // False when the parse stopped early (malformed input, a refused node, too deep).
    bool finishedCleanly() const { return clean_; }
    // The deepest nesting of elements a document may have, its root counted as 1.
    static constexpr int kMaxDepth = 256;

private:
    void parse();
    // False (nothing built) when the document is not one the fast reader may take.
    bool parseFast();
    void parseStream();
    bool didStartElement(QXmlStreamReader& reader);
    bool didEndElement(QStringView name);
    void foundCharacters(const QString& piece);
    // Logs the refusal of a document deeper than kMaxDepth and drops what was built.
    void refuseDepth();
    // The same text for every repeat of a name in one document.
    QString shared(QStringView text);

    QByteArray data_;
    bool parsed_ = false;
    bool clean_ = true;
    std::unique_ptr<AxXmlNode> root_;
    AxXmlNode* curElement_ = nullptr; // non-owning
    int depth_ = 0;                   // elements open in the stream reader's parse
    bool bReadingText_ = false;
    QString TextBuffer_;
    static constexpr std::size_t kSharedNames = 8;
    std::vector<QString> shared_;
};

} // namespace ax
