#include "config/AxLorvaneConfig.h"

#include "config/AxXmlNode.h"

#include <mutex>

namespace ax {

namespace {

const QString kFile = QStringLiteral("lorv_ane.xml");

std::mutex g_lock;
std::unique_ptr<AxLorvaneConfig> g_config;

// The text of the n-th node of an element (0-based), as the XML reader lists them:
// attributes first, then texts and children in file order.
QString nodeText(AxXmlNode* element, std::size_t n)
{
    if (!element)
        return QString();
    const std::vector<AxXmlNode*> nodes = element->getALLNodes();
    return n < nodes.size() && nodes[n] ? nodes[n]->tagName() : QString();
}

QMap<QString, QString> texts(AxXmlNode* section, std::initializer_list<const char*> keys)
{
    QMap<QString, QString> out;
    for (const char* k : keys) {
        const QString key = QString::fromLatin1(k);
        if (AxXmlNode* child = section->getElementWithName(key)) {
            // The child's first node is its text; an empty child has none.
            const std::vector<AxXmlNode*> nodes = child->getALLNodes();
            if (!nodes.empty() && nodes[0]->nodeType() == AxXmlNodeTypeText)
                out.insert(key, nodes[0]->tagName());
        }
    }
    return out;
}

QString attribute(AxXmlNode* e, const char* name)
{
    return e->getAttributeValueWithName(QString::fromLatin1(name)).value_or(QString());
}

} // namespace

AxLorvaneConfig& AxLorvaneConfig::sharedManager()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_config) {
        // A downloaded copy that cannot be read, or is not the club file, is set aside by
        // the reader: the package's copy serves until a good download arrives.
        const std::unique_ptr<AxXmlNode> root =
            AxXmlNode::rootNodeWithEncodeFilePath(kFile, [](AxXmlNode& r) { return !fromRoot(&r)->isEmpty(); });
        g_config = fromRoot(root.get());
    }
    return *g_config;
}

void AxLorvaneConfig::resetForTesting()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_config.reset();
}

std::unique_ptr<AxLorvaneConfig> AxLorvaneConfig::fromRoot(AxXmlNode* root)
{
    auto c = std::make_unique<AxLorvaneConfig>();
    if (!root)
        return c;
    for (AxXmlNode* section : root->getALLElements()) {
        const QString tag = section->tagName();
        if (tag == QLatin1String("product")) {
            c->product_ = texts(section, {"introduction", "apply", "use", "update"});
            c->hasProduct_ = true;
        } else if (tag == QLatin1String("card")) {
            c->card_ = texts(section, {"introduction", "feature"});
            c->hasCard_ = true;
        } else if (tag == QLatin1String("protocols")) {
            QList<AxLorvaneItem> list;
            for (AxXmlNode* p : section->getAllElementWithName(QStringLiteral("protocol"))) {
                AxLorvaneItem item;
                item.itemid = attribute(p, "id");
                item.itemName = attribute(p, "name");
                item.infoText = nodeText(p, 2); // after its two attribute nodes
                list.append(item);
            }
            if (!list.isEmpty())
                c->protocols_ = list;
        } else if (tag == QLatin1String("services")) {
            QMap<QString, QList<AxLorvaneItem>> table;
            for (AxXmlNode* s : section->getAllElementWithName(QStringLiteral("service"))) {
                QList<AxLorvaneItem> items;
                for (AxXmlNode* e : s->getAllElementWithName(QStringLiteral("item"))) {
                    AxLorvaneItem item;
                    item.itemName = QStringLiteral("item");
                    item.attrLevel = attribute(e, "level");
                    item.attrStar = attribute(e, "star");
                    item.attrTitle = attribute(e, "title");
                    item.infoText = nodeText(e, 3); // after its three attribute nodes
                    items.append(item);
                }
                if (!items.isEmpty())
                    table.insert(attribute(s, "name"), items);
            }
            c->services_ = table;
            c->hasServices_ = true;
        }
    }
    return c;
}

std::optional<QString> AxLorvaneConfig::getProductInfo(const QString& key) const
{
    const auto it = product_.find(key);
    return it == product_.end() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QString> AxLorvaneConfig::getCardInfo(const QString& key) const
{
    const auto it = card_.find(key);
    return it == card_.end() ? std::nullopt : std::optional<QString>(*it);
}

QList<QVariantMap> AxLorvaneConfig::getProtocalInfo() const
{
    QList<QVariantMap> out;
    for (const AxLorvaneItem& p : protocols_)
        out.append({{QStringLiteral("title"), p.itemName}, {QStringLiteral("content"), QStringList{p.infoText}}});
    return out;
}

QStringList AxLorvaneConfig::getServiceArray() const { return services_.keys(); }

std::optional<QList<AxLorvaneItem>> AxLorvaneConfig::getItemArray(const QString& service) const
{
    const auto it = services_.find(service);
    return it == services_.end() ? std::nullopt : std::optional<QList<AxLorvaneItem>>(*it);
}

} // namespace ax
