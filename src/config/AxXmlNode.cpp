#include "config/AxXmlNode.h"
#include "config/AxURLUtil.h"
#include "config/AxXmlDomPaser.h"
#include "config/detail/AxConfigLog.h"
#include "platform/FileUtil.h"

namespace ax {

struct AxXmlNode::Group {
    std::vector<AxXmlNode*> bySlot[3];
    int holes[3] = {0, 0, 0}; // removed entries below the last one, per slot
};

namespace {
const QString kInsertFailed = QStringLiteral("insert failed Exception");
const QString kGetFailed = QStringLiteral("get failed Exception");
const QString kRemoveFailed = QStringLiteral("remove failed Exception");

QString escapeText(QStringView s, bool attribute) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': if (attribute) out += QLatin1String("&quot;"); else out += c; break;
        case '\n': if (attribute) out += QLatin1String("&#10;"); else out += c; break;
        case '\r': out += QLatin1String("&#13;"); break;
        case '\t': if (attribute) out += QLatin1String("&#9;"); else out += c; break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

AxXmlNode::AxXmlNode() = default;
AxXmlNode::AxXmlNode(const QString& name, int type) : tagName_(name), nodeType_(type) {}
AxXmlNode::~AxXmlNode() {
    // A tree from outside may be deep: its nodes are taken down one after another from a
    // list of their own, never by one destructor calling the next (a stack frame a level).
    if (children_.empty()) return;
    std::vector<std::unique_ptr<AxXmlNode>> pending = std::move(children_);
    children_.clear();
    while (!pending.empty()) {
        std::unique_ptr<AxXmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->children_) pending.push_back(std::move(child));
        node->children_.clear();
        // `node` goes here with no children left.
    }
}

std::unique_ptr<AxXmlNode> AxXmlNode::initAttributeWithName(const QString& name, const QString& value) {
    auto n = std::make_unique<AxXmlNode>(name, AxXmlNodeTypeAttribute);
    n->value_ = value;
    return n;
}

std::optional<QString> AxXmlNode::tagValue() const {
    if (nodeType_ != AxXmlNodeTypeAttribute) return std::nullopt;
    return value_;
}

int AxXmlNode::slotOf(int type) {
    if (type == AxXmlNodeTypeElement) return SlotElement;
    if (type == AxXmlNodeTypeAttribute) return SlotAttribute;
    return SlotText;
}

QString AxXmlNode::suffixOf(int slot) {
    switch (slot) {
    case SlotElement: return QStringLiteral("_elmt");
    case SlotAttribute: return QStringLiteral("_attr");
    default: return QStringLiteral("_txt");
    }
}

bool AxXmlNode::fail(const QString& name, const QString& reason) const {
    errorInfo_ = {name, reason};
    return false;
}

// ---- adding ----

bool AxXmlNode::addNode(std::unique_ptr<AxXmlNode> node) {
    if (!node) return fail(kInsertFailed, QStringLiteral("the inserted node without a clear name"));
    if (nodeType_ != AxXmlNodeTypeElement)
        return fail(kInsertFailed, QStringLiteral("insert to a node with type not like AxXmlNodeTypeElement"));
    if (node->tagName_.isEmpty())
        return fail(kInsertFailed, QStringLiteral("the inserted node without a clear name"));
    const int slot = slotOf(node->nodeType_);
    node->parent_ = this;
    ++kindCount_[slot];
    children_.push_back(std::move(node));
    return true;
}

void AxXmlNode::addParsedAttribute(const QString& name, QStringView value) {
    lazyAttributes_.push_back({name, lazyValues_.size(), value.size()});
    lazyValues_.append(value);
    ++kindCount_[SlotAttribute];
}

void AxXmlNode::materialize() const {
    if (lazyAttributes_.empty()) return;
    std::vector<std::unique_ptr<AxXmlNode>> nodes;
    nodes.reserve(lazyAttributes_.size() + children_.size());
    for (const LazyAttribute& a : lazyAttributes_) {
        auto n = std::make_unique<AxXmlNode>(a.name, AxXmlNodeTypeAttribute);
        n->value_ = lazyValues_.mid(a.at, a.size);
        n->parent_ = const_cast<AxXmlNode*>(this);
        nodes.push_back(std::move(n));
    }
    lazyAttributes_.clear();
    lazyAttributes_.shrink_to_fit();
    lazyValues_ = QString();
    for (auto& c : children_) nodes.push_back(std::move(c));
    children_ = std::move(nodes);
}

void AxXmlNode::ensureIndex() const {
    materialize();
    for (; indexed_ < children_.size(); ++indexed_) indexChild(children_[indexed_].get());
}

void AxXmlNode::indexChild(AxXmlNode* node) const {
    const int slot = slotOf(node->nodeType_);
    auto& group = index_[node->tagName_];
    if (!group) group = std::make_unique<Group>();
    auto& depths = group->bySlot[slot];
    // The first free key depth, as probing "_1", "_2", ... on the growing key would find.
    std::size_t d = depths.size();
    if (group->holes[slot] > 0) {
        d = 0;
        while (depths[d]) ++d;
        --group->holes[slot];
    } else {
        depths.push_back(nullptr);
    }
    depths[d] = node;
    node->keyDepth_ = int(d);
}

bool AxXmlNode::addElementNode(std::unique_ptr<AxXmlNode> node) {
    if (!node || node->nodeType_ != AxXmlNodeTypeElement)
        return fail(kInsertFailed, QStringLiteral("the added element with type not like AxXmlNodeTypeElement"));
    return addNode(std::move(node));
}

bool AxXmlNode::addAttributeNode(std::unique_ptr<AxXmlNode> node) {
    if (!node || node->nodeType_ != AxXmlNodeTypeAttribute)
        return fail(kInsertFailed, QStringLiteral("the added attribute with type not like AxXmlNodeTypeAttribute"));
    return addNode(std::move(node));
}

bool AxXmlNode::addTextNode(std::unique_ptr<AxXmlNode> node) {
    if (!node || node->nodeType_ != AxXmlNodeTypeText)
        return fail(kInsertFailed, QStringLiteral("the added text with type not like AxXmlNodeTypeText"));
    return addNode(std::move(node));
}

bool AxXmlNode::addText(const QString& text) {
    if (text.isEmpty()) return fail(kInsertFailed, QStringLiteral("add textnode without a clear text"));
    return addNode(std::make_unique<AxXmlNode>(text, AxXmlNodeTypeText));
}

bool AxXmlNode::addAttributes(const QMap<QString, QString>& attributes) {
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        if (!addNode(initAttributeWithName(it.key(), it.value()))) return false;
    return true;
}

bool AxXmlNode::addAttributes(const QList<std::pair<QString, QString>>& attributes) {
    children_.reserve(children_.size() + static_cast<std::size_t>(attributes.size()));
    for (const auto& [name, value] : attributes)
        if (!addNode(initAttributeWithName(name, value))) return false;
    return true;
}

// ---- lookups ----

void AxXmlNode::collect(const QString& name, int slot, std::vector<std::pair<AxXmlNode*, int>>* out) const {
    ensureIndex();
    auto it = index_.find(name);
    if (it == index_.end()) return;
    const auto& depths = it->second->bySlot[slot];
    if (depths.empty()) return;
    if (depths[0]) out->push_back({depths[0], slot});
    for (std::size_t d = 1; d < depths.size() && depths[d]; ++d) out->push_back({depths[d], slot});
}

namespace {
// Kind 0 walks elements, then attributes, then texts, and ends at the first kind
// whose base key is not held.
template <class Collect, class BaseHeld>
void collectKinds(int type, Collect collect, BaseHeld baseHeld) {
    if (type == AxXmlNodeTypeNone) {
        for (int slot = 0; slot < 3; ++slot) {
            if (!baseHeld(slot)) break;
            collect(slot);
        }
    } else {
        collect(type == AxXmlNodeTypeElement ? 0 : type == AxXmlNodeTypeAttribute ? 1 : 2);
    }
}
} // namespace

std::vector<AxXmlNode*> AxXmlNode::getAllNodeWithName(const QString& name, int type) {
    materialize();
    if (children_.empty()) { fail(kGetFailed, QStringLiteral("there is nothing to get")); return {}; }
    if (name.isEmpty()) { fail(kGetFailed, QStringLiteral("the wanted node without a clear name")); return {}; }
    ensureIndex();
    std::vector<std::pair<AxXmlNode*, int>> found;
    const Group* group = nullptr;
    if (auto it = index_.find(name); it != index_.end()) group = it->second.get();
    collectKinds(
        type, [&](int slot) { collect(name, slot, &found); },
        [&](int slot) { return group && !group->bySlot[slot].empty() && group->bySlot[slot][0]; });
    std::vector<AxXmlNode*> result;
    result.reserve(found.size());
    for (auto& f : found) result.push_back(f.first);
    if (result.empty()) fail(kGetFailed, QString());
    return result;
}

AxXmlNode* AxXmlNode::getNodeWithName(const QString& name, int type) {
    const auto all = getAllNodeWithName(name, type);
    if (all.empty()) {
        fail(kGetFailed, QStringLiteral("could not found such a node with name [%1]").arg(name));
        return nullptr;
    }
    if (type != AxXmlNodeTypeNone && all.front()->nodeType_ != type) {
        fail(kGetFailed, QStringLiteral("the node with name [%1] has a wrong type [%2] which should be [%3]")
                             .arg(name).arg(all.front()->nodeType_).arg(type));
        return nullptr;
    }
    return all.front();
}

AxXmlNode* AxXmlNode::getNodeWithName(const QString& name) { return getNodeWithName(name, AxXmlNodeTypeNone); }

bool AxXmlNode::hasKind(int slot) const { return kindCount_[slot] > 0; }

AxXmlNode* AxXmlNode::getElementWithName(const QString& name) {
    if (!hasKind(SlotElement)) { fail(kGetFailed, QStringLiteral("there is no element to get")); return nullptr; }
    return getNodeWithName(name, AxXmlNodeTypeElement);
}

std::vector<AxXmlNode*> AxXmlNode::getAllElementWithName(const QString& name) {
    if (!hasKind(SlotElement)) { fail(kGetFailed, QStringLiteral("there is no element to get")); return {}; }
    return getAllNodeWithName(name, AxXmlNodeTypeElement);
}

AxXmlNode* AxXmlNode::getAttributeWithName(const QString& name) {
    if (!hasKind(SlotAttribute)) { fail(kGetFailed, QStringLiteral("there is no attribute to get")); return nullptr; }
    return getNodeWithName(name, AxXmlNodeTypeAttribute);
}

std::vector<AxXmlNode*> AxXmlNode::getAllAttributeWithName(const QString& name) {
    if (!hasKind(SlotAttribute)) { fail(kGetFailed, QStringLiteral("there is no attribute to get")); return {}; }
    return getAllNodeWithName(name, AxXmlNodeTypeAttribute);
}

AxXmlNode* AxXmlNode::getTextWithName(const QString& text) {
    if (!hasKind(SlotText)) { fail(kGetFailed, QStringLiteral("there is no text to get")); return nullptr; }
    return getNodeWithName(text, AxXmlNodeTypeText);
}

std::optional<QString> AxXmlNode::getAttributeValueWithName(const QString& name) {
    // Kept attributes come before every attribute node: the first of the name is the one.
    for (const LazyAttribute& a : lazyAttributes_)
        if (a.name == name) return lazyValues_.mid(a.at, a.size);
    AxXmlNode* a = getAttributeWithName(name);
    if (!a) return std::nullopt;
    return a->tagValue();
}

std::optional<QString> AxXmlNode::getTextStringWithName(const QString& text) {
    AxXmlNode* t = getTextWithName(text);
    if (!t) return std::nullopt;
    return t->tagName_;
}

std::vector<AxXmlNode*> AxXmlNode::getALLNodes() const {
    materialize();
    std::vector<AxXmlNode*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

namespace {
template <class Children>
std::vector<AxXmlNode*> ofSlot(const Children& children, int wanted, int (*slotOf)(int)) {
    std::vector<AxXmlNode*> out;
    for (const auto& c : children)
        if (slotOf(c->nodeType()) == wanted) out.push_back(c.get());
    return out;
}
} // namespace

std::vector<AxXmlNode*> AxXmlNode::getALLElements() const { return ofSlot(children_, SlotElement, &slotOf); }
std::vector<AxXmlNode*> AxXmlNode::getALLAttributes() const {
    materialize();
    return ofSlot(children_, SlotAttribute, &slotOf);
}
std::vector<AxXmlNode*> AxXmlNode::getALLTexts() const { return ofSlot(children_, SlotText, &slotOf); }

// ---- removing ----

bool AxXmlNode::removeMatching(const QString& name, int type, bool firstMatch) {
    materialize();
    if (children_.empty()) return fail(kRemoveFailed, QStringLiteral("there is nothing to remove"));
    if (name.isEmpty()) return fail(kRemoveFailed, QStringLiteral("the removed node without a clear name"));
    ensureIndex();
    auto it = index_.find(name);
    std::vector<std::pair<AxXmlNode*, int>> found;
    if (it != index_.end()) {
        Group* group = it->second.get();
        collectKinds(
            type, [&](int slot) { collect(name, slot, &found); },
            [&](int slot) { return !group->bySlot[slot].empty() && group->bySlot[slot][0]; });
    }
    if (found.empty())
        return fail(kRemoveFailed,
                    QStringLiteral("could not found such a node to remove with name [%1] type [%2]").arg(name).arg(type));
    Group* group = it->second.get();
    for (auto& [node, slot] : found) {
        auto& depths = group->bySlot[slot];
        depths[node->keyDepth_] = nullptr;
        ++group->holes[slot];
        while (!depths.empty() && !depths.back()) {
            depths.pop_back();
            --group->holes[slot];
        }
        --kindCount_[slot];
        for (auto c = children_.begin(); c != children_.end(); ++c)
            if (c->get() == node) { children_.erase(c); break; }
        indexed_ = children_.size();
        if (firstMatch) break;
    }
    if (group->bySlot[0].empty() && group->bySlot[1].empty() && group->bySlot[2].empty()) index_.erase(it);
    return true;
}

bool AxXmlNode::removeNodeWithName(const QString& name, int type, bool firstMatch) {
    return removeMatching(name, type, firstMatch);
}
bool AxXmlNode::removeNodeWithName(const QString& name) { return removeMatching(name, AxXmlNodeTypeNone, true); }
bool AxXmlNode::removeALLNodeWithName(const QString& name) { return removeMatching(name, AxXmlNodeTypeNone, false); }

bool AxXmlNode::removeElementWithName(const QString& name) {
    if (!hasKind(SlotElement)) return fail(kRemoveFailed, QStringLiteral("there is no element to remove"));
    return removeMatching(name, AxXmlNodeTypeElement, true);
}
bool AxXmlNode::removeALLElementWithName(const QString& name) {
    if (!hasKind(SlotElement)) return fail(kRemoveFailed, QStringLiteral("there is no element to remove"));
    return removeMatching(name, AxXmlNodeTypeElement, false);
}
bool AxXmlNode::removeAttributeWithName(const QString& name) {
    if (!hasKind(SlotAttribute)) return fail(kRemoveFailed, QStringLiteral("there is no attribute to remove"));
    return removeMatching(name, AxXmlNodeTypeAttribute, true);
}
bool AxXmlNode::removeALLAttributeWithName(const QString& name) {
    if (!hasKind(SlotAttribute)) return fail(kRemoveFailed, QStringLiteral("there is no attribute to remove"));
    return removeMatching(name, AxXmlNodeTypeAttribute, false);
}
bool AxXmlNode::removeTextWithName(const QString& text) {
    if (!hasKind(SlotText)) return fail(kRemoveFailed, QStringLiteral("there is no text to remove"));
    return removeMatching(text, AxXmlNodeTypeText, true);
}
bool AxXmlNode::removeALLTextWithName(const QString& text) {
    if (!hasKind(SlotText)) return fail(kRemoveFailed, QStringLiteral("there is no text to remove"));
    return removeMatching(text, AxXmlNodeTypeText, false);
}

// ---- keys ----

QString AxXmlNode::childKey(const AxXmlNode* child) const {
    if (!child || child->parent_ != this) return QString();
    ensureIndex();
    QString key = child->tagName_ + suffixOf(slotOf(child->nodeType_));
    for (int n = 1; n <= child->keyDepth_; ++n) key += QLatin1Char('_') + QString::number(n);
    return key;
}

QMap<QString, AxXmlNode*> AxXmlNode::dicNodes() const {
    materialize();
    QMap<QString, AxXmlNode*> out;
    for (const auto& c : children_) out.insert(childKey(c.get()), c.get());
    return out;
}

// ---- output ----

void AxXmlNode::writeXml(QString& out) const {
    switch (nodeType_) {
    case AxXmlNodeTypeText:
        out += escapeText(tagName_, false);
        out += QLatin1Char('\n');
        return;
    case AxXmlNodeTypeAttribute:
        out += tagName_;
        out += QLatin1String("=\"");
        out += escapeText(value_, true);
        out += QLatin1Char('"');
        return;
    case AxXmlNodeTypeElement: break;
    default: return;
    }
    out += QLatin1Char('<');
    out += tagName_;
    for (const LazyAttribute& a : lazyAttributes_) {
        out += QLatin1Char(' ');
        out += a.name;
        out += QLatin1String("=\"");
        out += escapeText(QStringView(lazyValues_).sliced(a.at, a.size), true);
        out += QLatin1Char('"');
    }
    for (const auto& c : children_)
        if (c->nodeType_ == AxXmlNodeTypeAttribute) {
            out += QLatin1Char(' ');
            c->writeXml(out);
        }
    if (kindCount_[SlotElement] + kindCount_[SlotText] > 0) {
        out += QLatin1String(" >\n");
        for (const auto& c : children_)
            if (c->nodeType_ != AxXmlNodeTypeAttribute) c->writeXml(out);
        out += QLatin1String("</");
        out += tagName_;
        out += QLatin1String(">\n");
    } else {
        out += QLatin1String(" />\n");
    }
}

QString AxXmlNode::fullXmlString() const {
    QString out;
    writeXml(out);
    return out;
}

QString AxXmlNode::description() const {
    return QStringLiteral("%1=%2").arg(tagName_, tagValue().value_or(QStringLiteral("(null)")));
}

// ---- loading ----

std::unique_ptr<AxXmlNode> AxXmlNode::rootNodeWithData(const QByteArray& bytes) {
    AxXmlDomPaser parser(bytes);
    return parser.takeRoot();
}

std::unique_ptr<AxXmlNode> AxXmlNode::rootNodeWithString(const QString& text) {
    return rootNodeWithData(text.toUtf8());
}

std::unique_ptr<AxXmlNode> AxXmlNode::rootNodeWithFilePath(const QString& path) {
    const QString resolved = AxURLUtil::appPathWithFilePath(path);
    const auto bytes = axp::readFile(resolved);
    if (!bytes || bytes->isEmpty()) {
        detail::configLog(QStringLiteral("Error Open file"));
        detail::configLog(QStringLiteral("Could not find file:[%1]").arg(resolved));
        return nullptr;
    }
    return rootNodeWithData(*bytes);
}

std::unique_ptr<AxXmlNode> AxXmlNode::rootNodeWithEncodeFilePath(const QString& name, const Usable& usable) {
    if (const QString downloaded = AxURLUtil::documentsCopyPath(name); !downloaded.isEmpty()) {
        std::unique_ptr<AxXmlNode> root;
        const auto bytes = axp::readFile(downloaded);
        const auto plain = bytes && !bytes->isEmpty() ? AxURLUtil::decodeResource(*bytes) : std::nullopt;
        if (plain && !plain->isEmpty()) {
            AxXmlDomPaser parser(*plain);
            root = parser.takeRoot();
            if (!parser.finishedCleanly()) root.reset(); // broken off: a download cut short
        }
        if (root && (!usable || usable(*root))) return root;
        root.reset();
        detail::configLog(QStringLiteral("Error_Open_file"));
        detail::configLog(QStringLiteral("downloaded %1 does not read: set aside, the package's copy used").arg(name));
        AxURLUtil::setAsideDocumentsCopy(name);
    }
    const auto packaged = AxURLUtil::packageData(name);
    const auto bytes = packaged ? AxURLUtil::decodeResource(*packaged) : std::nullopt;
    if (!bytes || bytes->isEmpty()) {
        detail::configLog(QStringLiteral("Error_Open_file"));
        detail::configLog(QStringLiteral("encrypt file read error"));
        return nullptr;
    }
    return rootNodeWithData(*bytes);
}

} // namespace ax
