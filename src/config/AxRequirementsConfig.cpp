#include "config/AxRequirementsConfig.h"

#include "config/AxConfigration.h"
#include "config/AxXmlNode.h"
#include "platform/TextValues.h"

#include <QRegularExpression>
#include <mutex>

namespace ax {

namespace {

const QString kEmptyItem = QStringLiteral("empty item");

std::mutex& instanceMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<AxRequirementsConfig>& instanceSlot() {
    static std::unique_ptr<AxRequirementsConfig> slot;
    return slot;
}

QString text(const QVariantMap& record, const char* key) {
    return axp::stringValue(record.value(QString::fromLatin1(key)));
}

} // namespace

AxRequirementsConfig& AxRequirementsConfig::sharedManager() {
    std::lock_guard lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot) {
        std::unique_ptr<AxRequirementsConfig> created(new AxRequirementsConfig());
        created->load();
        slot = std::move(created);
    }
    return *slot;
}

void AxRequirementsConfig::resetForTesting() {
    std::lock_guard lock(instanceMutex());
    instanceSlot().reset();
}

AxRequirementsConfig::AxRequirementsConfig() = default;
AxRequirementsConfig::~AxRequirementsConfig() = default;

void AxRequirementsConfig::load() {
    // A Documents copy is taken only when it reads whole; one that does not is set aside
    // and the package's read, so a broken file there cannot stop every start.
    std::unique_ptr<AxXmlNode> root =
        AxXmlNode::rootNodeWithEncodeFilePath(QStringLiteral("requirementscfg.xml.encode"), [](AxXmlNode& r) {
            AxRequirementsConfig probe;
            try {
                probe.read(r);
                return true;
            } catch (const AxConfigFailure&) {
                return false;
            }
        });
    if (!root) throw AxConfigFailure(QStringLiteral("requirementsCfg"), kEmptyItem);
    read(*root);
    appendLocalSaveItem();
}

void AxRequirementsConfig::read(AxXmlNode& rootNode) {
    AxXmlNode* root = &rootNode;
    AxXmlNode* appTypeNode = root->getElementWithName(QStringLiteral("apptype"));
    if (!appTypeNode) throw AxConfigFailure(QStringLiteral("apptype"), kEmptyItem);
    const QString type = appTypeNode->getAttributeValueWithName(QStringLiteral("type")).value_or(QString());
    if (type.isEmpty()) {
        appType_ = AppTypeStock;
        throw AxConfigFailure(QStringLiteral("apptype"), QStringLiteral("empty attribute value"));
    }
    if (type == QLatin1String("future"))
        appType_ = AppTypeFuture;
    else if (type == QLatin1String("stock"))
        appType_ = AppTypeStock;
    else if (type == QLatin1String("cultural"))
        appType_ = AppTypeCultural;
    else
        appType_ = AppTypeOther;

    AxXmlNode* edition = root->getElementWithName(type);
    if (!edition) throw AxConfigFailure(type, kEmptyItem);

    AxXmlNode* desktop = edition->getElementWithName(QStringLiteral("desktop"));
    if (!desktop) throw AxConfigFailure(QStringLiteral("desktop"), kEmptyItem);
    for (AxXmlNode* node : desktop->getALLElements()) {
        auto item = std::make_shared<AxDesktopItem>(AxDesktopItem::desktopItemFromNode(node));
        desktopItemArray_.append(item);
        desktopItemDic_.insert(item->itemId, item);
    }

    AxXmlNode* added = edition->getElementWithName(QStringLiteral("function-added"));
    if (!added) throw AxConfigFailure(QStringLiteral("function-added"), kEmptyItem);
    for (AxXmlNode* node : added->getALLElements()) {
        const QString id = node->getAttributeValueWithName(QStringLiteral("id")).value_or(QString());
        valueAddedDic_.insert(id, node->getAttributeValueWithName(QStringLiteral("name")).value_or(QString()));
    }
}

bool AxRequirementsConfig::checkFunctionAddedWithId(const QString& reqId) const {
    return !reqId.isEmpty() && valueAddedDic_.contains(reqId);
}

std::optional<QString> AxRequirementsConfig::functionAddedNameWithID(const QString& reqId) const {
    if (reqId.isEmpty()) return std::nullopt;
    auto it = valueAddedDic_.constFind(reqId);
    if (it == valueAddedDic_.constEnd()) return std::nullopt;
    return *it;
}

QStringList AxRequirementsConfig::functionAddedIds() const {
    QStringList ids = valueAddedDic_.keys();
    ids.sort();
    return ids;
}

std::optional<QString> AxRequirementsConfig::desktopNameWithID(const QString& itemId) const {
    const Item item = desktopItemDic_.value(itemId);
    if (!item || item->itemName.isEmpty()) return std::nullopt;
    return item->itemName;
}

std::optional<QList<AxRequirementsConfig::Item>> AxRequirementsConfig::getDesktopItems() const {
    const QString setting = axp::stringValue(AxConfigration::readConfigWithKey(QStringLiteral("desktop_function")));
    if (setting.isEmpty()) return desktopItemArray_;

    static const QRegularExpression separators(QStringLiteral("[,:]"));
    QStringList parts = setting.split(separators);
    for (QString& p : parts) p = p.trimmed();
    if (!parts.isEmpty() && parts.first().isEmpty()) parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    if (parts.isEmpty() || parts.size() % 2 != 0) return std::nullopt;

    QList<Item> result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& id = parts[i];
        const QString& name = parts[i + 1];
        if (id == QLatin1String("1-10") || id == QLatin1String("1-21-31")) {
            auto item = std::make_shared<AxDesktopItem>();
            item->itemId = id;
            item->itemName = name;
            item->bEnable = true;
            if (id == QLatin1String("1-10"))
                item->itemImg = QStringLiteral("home_blockstock");
            else if (name == QStringLiteral("沪港通"))
                item->itemImg = QStringLiteral("home_hugangtong");
            else if (name == QStringLiteral("沪深"))
                item->itemImg = QStringLiteral("home_stockindex");
            result.append(item);
        } else if (Item item = desktopItemDic_.value(id)) {
            result.append(item);
        }
    }
    return result;
}

void AxRequirementsConfig::enableRequireItem(const QVariantMap& record) {
    const QString id = text(record, "id");
    if (id.isEmpty()) return;
    const QString type = text(record, "type");
    const bool enable = text(record, "enable") != QLatin1String("false");
    if (type == QLatin1String("a")) {
        if (enable)
            valueAddedDic_.insert(id, text(record, "name"));
        else
            valueAddedDic_.remove(id);
        enableDesktopItem(record, enable, false);
    } else if (type == QLatin1String("d")) {
        enableDesktopItem(record, enable, enable);
    }
}

void AxRequirementsConfig::enableDesktopItem(const QVariantMap& record, bool enable, bool addIfNotExist) {
    const QString id = text(record, "id");
    if (id.isEmpty()) return;
    Item item;
    for (const Item& candidate : desktopItemArray_) {
        if (candidate->itemId == id) {
            item = candidate;
            break;
        }
    }
    if (!item) {
        if (!addIfNotExist) return;
        item = std::make_shared<AxDesktopItem>();
        item->itemId = id;
        desktopItemArray_.append(item);
        desktopItemDic_.insert(id, item);
    }
    item->bEnable = enable && id != QLatin1String("1-31");
    item->itemName = text(record, "name");
}

void AxRequirementsConfig::appendLocalSaveItem() {
    const QVariantList records = AxConfigration::readConfigWithKey(QStringLiteral("localRequireParam")).toList();
    for (const QVariant& r : records) enableRequireItem(r.toMap());
}

} // namespace ax
