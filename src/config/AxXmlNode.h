#pragma once
// A small document tree for the system's XML files: elements, attributes and
// texts are all nodes held by their element. Each element owns its children;
// lookups hand out non-owning pointers that stay valid while the tree lives and
// the child is not removed.
//
// Children are kept in the order added, with an index from name to the
// children of each kind; the "name_elmt", "name_elmt_1", "name_elmt_1_2" key of
// a child is derived from its place in that index only when asked (childKey,
// dicNodes), so loading n same-named siblings stays linear. The index itself is
// brought up to date on the first look-up after children were added, so a tree that
// is loaded and walked never builds one. A tree is used by one thread at a time (its
// look-ups also record their failures).
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ax {

class AxXmlDomPaser;

enum AxXmlNodeType : std::int32_t {
    AxXmlNodeTypeNone = 0,      // a bare node; in lookups: any kind
    AxXmlNodeTypeElement = 1,
    AxXmlNodeTypeAttribute = 2,
    AxXmlNodeTypeText = 3,
};

// The failure record of the last failed operation on a node.
struct AxXmlError {
    QString name;
    QString reason;
};

class AxXmlNode {
public:
    // A bare node: kind 0, empty name, no value, no parent.
    AxXmlNode();
    // initWithName:WithType:
    AxXmlNode(const QString& name, int type);
    ~AxXmlNode();
    AxXmlNode(const AxXmlNode&) = delete;
    AxXmlNode& operator=(const AxXmlNode&) = delete;

    // initAttributeWithName:WithValue: an attribute node holding a copy of the value.
    static std::unique_ptr<AxXmlNode> initAttributeWithName(const QString& name, const QString& value);

    // Loaders; nothing when the input is missing, empty, not XML or has no root element.
    // A document that breaks off gives the tree read up to the error.
    static std::unique_ptr<AxXmlNode> rootNodeWithString(const QString& text);
    // Path relative to the application package (AxURLUtil::appPathWithFilePath).
    static std::unique_ptr<AxXmlNode> rootNodeWithFilePath(const QString& path);
    // Name of an encoded resource ("componentreg.xml.encode"); a Documents copy (a
    // download) wins over the package copy when it reads: decoded, parsed to its end,
    // no deeper than the reader takes, and accepted by `usable` when given (the reader's
    // own check of what it needs). A Documents copy that does not read is set aside
    // (AxURLUtil::setAsideDocumentsCopy) and the package's copy read instead, so a broken
    // download neither stops this start nor the next.
    using Usable = std::function<bool(AxXmlNode& root)>;
    static std::unique_ptr<AxXmlNode> rootNodeWithEncodeFilePath(const QString& name, const Usable& usable = {});
    // The root of the document in `bytes` (any encoding its declaration names).
    static std::unique_ptr<AxXmlNode> rootNodeWithData(const QByteArray& bytes);

    const QString& tagName() const { return tagName_; }
    // A child keeps the key it was indexed under (the parent indexes it before the rename).
    void setTagName(const QString& name)
    {
        if (parent_) parent_->ensureIndex();
        tagName_ = name;
    }
    // The value of an attribute node; nothing for every other kind.
    std::optional<QString> tagValue() const;
    std::int32_t nodeType() const { return nodeType_; }
    AxXmlNode* nodeParent() const { return parent_; }
    const AxXmlError& errorInfo() const { return errorInfo_; }

    // Adding. The node takes ownership of the child on success; a refused child is destroyed.
    bool addNode(std::unique_ptr<AxXmlNode> node);
    bool addElementNode(std::unique_ptr<AxXmlNode> node);
    bool addAttributeNode(std::unique_ptr<AxXmlNode> node);
    bool addTextNode(std::unique_ptr<AxXmlNode> node);
    bool addText(const QString& text);
    // One attribute node per entry in the map's key order; stops at the first failure.
    bool addAttributes(const QMap<QString, QString>& attributes);
    // The same for attributes in document order (what the parser uses).
    bool addAttributes(const QList<std::pair<QString, QString>>& attributes);

    // Lookups by name and kind (0 = any kind, elements before attributes before texts).
    std::vector<AxXmlNode*> getAllNodeWithName(const QString& name, int type);
    AxXmlNode* getNodeWithName(const QString& name, int type);
    AxXmlNode* getNodeWithName(const QString& name);
    AxXmlNode* getElementWithName(const QString& name);
    std::vector<AxXmlNode*> getAllElementWithName(const QString& name);
    AxXmlNode* getAttributeWithName(const QString& name);
    std::vector<AxXmlNode*> getAllAttributeWithName(const QString& name);
    AxXmlNode* getTextWithName(const QString& text);
    std::optional<QString> getAttributeValueWithName(const QString& name);
    std::optional<QString> getTextStringWithName(const QString& text);

    // Every child in the order added (attributes first for a parsed element).
    std::vector<AxXmlNode*> getALLNodes() const;
    // Empty when the node has no child of that kind.
    std::vector<AxXmlNode*> getALLElements() const;
    std::vector<AxXmlNode*> getALLAttributes() const;
    std::vector<AxXmlNode*> getALLTexts() const;

    // Removing; removed children are destroyed.
    bool removeNodeWithName(const QString& name, int type, bool firstMatch);
    bool removeNodeWithName(const QString& name);
    bool removeALLNodeWithName(const QString& name);
    bool removeElementWithName(const QString& name);
    bool removeALLElementWithName(const QString& name);
    bool removeAttributeWithName(const QString& name);
    bool removeALLAttributeWithName(const QString& name);
    bool removeTextWithName(const QString& text);
    bool removeALLTextWithName(const QString& text);

    // The key a child is stored under ("item_elmt_1_2"); empty when not a child of this node.
    QString childKey(const AxXmlNode* child) const;
    // Every child by its key.
    QMap<QString, AxXmlNode*> dicNodes() const;

    // The subtree as XML text; names are written as they are, values and texts escaped.
    QString fullXmlString() const;
    // "name=value".
    QString description() const;

private:
    friend class AxXmlDomPaser; // builds parsed attribute nodes in place
    struct Group;
    enum Slot { SlotElement = 0, SlotAttribute = 1, SlotText = 2 };
    static int slotOf(int type);
    static QString suffixOf(int slot);
    bool fail(const QString& name, const QString& reason) const;
    // Children of `name` in the given slot in key order; with keys when asked.
    void collect(const QString& name, int slot, std::vector<std::pair<AxXmlNode*, int>>* out) const;
    bool hasKind(int slot) const;
    bool removeMatching(const QString& name, int type, bool firstMatch);
    void writeXml(QString& out) const;
    // Brings the index up to date with children added since it was last read: a tree
    // that is loaded and only walked never builds one.
    void ensureIndex() const;
    void indexChild(AxXmlNode* node) const;
    // A parsed attribute, kept as a name and a value until a caller needs nodes.
    void addParsedAttribute(const QString& name, QStringView value);
    // Turns the kept attributes into nodes at the front of the children (where the
    // parser adds them): every operation that hands out, counts in order, indexes or
    // removes children calls it first.
    void materialize() const;

    QString tagName_;
    QString value_;
    std::int32_t nodeType_ = AxXmlNodeTypeNone;
    AxXmlNode* parent_ = nullptr;
    mutable AxXmlError errorInfo_{QStringLiteral("No Occur Exception"),
                                  QStringLiteral("finish init without any operation")};

    mutable std::vector<std::unique_ptr<AxXmlNode>> children_; // in the order added
    // Attributes of a parsed element not yet made nodes (most are only read through
    // the element, and one node each would dominate loading); they come before every
    // child in children_. While any are here the index is empty (indexed_ 0).
    struct LazyAttribute {
        QString name;
        qsizetype at, size; // its value in lazyValues_
    };
    mutable std::vector<LazyAttribute> lazyAttributes_;
    mutable QString lazyValues_; // the kept attributes' values, one after another
    int kindCount_[3] = {0, 0, 0};
    // Per name, per slot: the child at each key depth (depth d = base key plus
    // "_1" ... "_d"); nullptr where a removal left a hole. Kept null-free at the end.
    // Children from indexed_ on were added after the index was last brought up to
    // date (nothing is removed without it, so replaying their adds in order is exact).
    mutable std::unordered_map<QString, std::unique_ptr<Group>> index_;
    mutable std::size_t indexed_ = 0;
    int keyDepth_ = 0; // this node's depth in its parent's index
};

} // namespace ax
