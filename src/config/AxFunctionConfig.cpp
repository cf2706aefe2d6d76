#include "config/AxFunctionConfig.h"

#include "config/AxDebugLog.h"
#include "config/AxXmlNode.h"

#include <mutex>

namespace ax {

namespace {

const QString kTradeFile = QStringLiteral("trade_function_config.xml.encode");
const QString kQuoteFile = QStringLiteral("quote_more_item_config.xml.encode");
const QString kLayerGroup = QStringLiteral("1-48");

std::mutex& classMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<AxFunctionConfig>& instance() {
    static std::unique_ptr<AxFunctionConfig> p;
    return p;
}
std::function<QList<AxStockTransferLayer>()>& layerSource() {
    static std::function<QList<AxStockTransferLayer>()> f;
    return f;
}
std::function<std::unique_ptr<AxTradeFunctionMgr>()>& mgrFactory() {
    static std::function<std::unique_ptr<AxTradeFunctionMgr>()> f;
    return f;
}

QString attr(AxXmlNode* node, const char* name) {
    return node->getAttributeValueWithName(QString::fromLatin1(name)).value_or(QString());
}

bool isMenuMain(const QString& name) {
    return name == QLatin1String("general") || name == QLatin1String("margin") ||
           name == QLatin1String("futures") || name == QLatin1String("option");
}

} // namespace

AxFunctionConfig::AxFunctionConfig() = default;
AxFunctionConfig::~AxFunctionConfig() = default;

AxFunctionConfig& AxFunctionConfig::sharedManager() {
    std::lock_guard<std::mutex> lock(classMutex());
    if (!instance()) {
        std::unique_ptr<AxFunctionConfig> made(new AxFunctionConfig());
        if (mgrFactory()) made->tradeFunctionMgr_ = mgrFactory()();
        // A download that does not read has been set aside by the reader and the package's
        // copy read; only without that either is the tree empty. Nothing is thrown into the
        // pages that ask: they find no function, and the next enabled-item lookup reads again.
        if (!made->loadTradeFunctions()) AxDebugLog("function configuration: SysParam: empty item");
        made->loadQuoteItems();
        instance() = std::move(made);
    }
    return *instance();
}

void AxFunctionConfig::resetForTesting() {
    std::lock_guard<std::mutex> lock(classMutex());
    instance().reset();
}

void AxFunctionConfig::setStockTransferLayerSource(std::function<QList<AxStockTransferLayer>()> source) {
    layerSource() = std::move(source);
}

void AxFunctionConfig::setTradeFunctionMgrFactory(std::function<std::unique_ptr<AxTradeFunctionMgr>()> factory) {
    std::lock_guard<std::mutex> lock(classMutex());
    mgrFactory() = std::move(factory);
    if (instance() && mgrFactory()) instance()->tradeFunctionMgr_ = mgrFactory()();
}

// --- loading ------------------------------------------------------------------

void AxFunctionConfig::clearTradeTree() {
    // Every container the loader appends to: a reload must not repeat main functions.
    mainFunctionItemArray_.clear();
    menuItemsDic_.clear();
    functionItemArray_.clear();
    functionItemDic_.clear();
    functionUrlItemDic_.clear();
}

AxFunctionConfig::Item AxFunctionConfig::makeTradeItem(AxXmlNode* element, bool withItemAttributes) const {
    auto item = std::make_shared<AxFunctionItem>();
    item->_itemName = attr(element, "name");
    item->_itemCaption = attr(element, "caption");
    item->_itemHint = attr(element, "hint");
    if (!withItemAttributes) return item;
    item->_bEnable = attr(element, "enable").startsWith(QLatin1Char('t'));
    item->_itemUrl = attr(element, "url");
    if (auto action = element->getAttributeValueWithName(QStringLiteral("action"))) item->_functionId = *action;
    item->_datejug = attr(element, "datejug").startsWith(QLatin1Char('t'));
    const QString params = attr(element, "params");
    if (!params.isEmpty()) item->_params = AxFunctionItem::parseParams(params);
    return item;
}

void AxFunctionConfig::addEnabledItem(const Item& item) {
    functionItemArray_.append(item);
    functionItemDic_.insert(item->_itemName, item->_itemCaption);
    if (!item->_itemUrl.isEmpty()) functionUrlItemDic_.insert(item->_itemName, item->_itemUrl);
}

bool AxFunctionConfig::loadTradeFunctions() {
    clearTradeTree();
    std::unique_ptr<AxXmlNode> root = AxXmlNode::rootNodeWithEncodeFilePath(kTradeFile);
    if (!root) {
        AxDebugLog("function configuration: %s has no document element", qPrintable(kTradeFile));
        return false;
    }
    auto usable = [](const Item& it) { return !it->_itemName.isEmpty() && it->_bEnable; };
    for (AxXmlNode* mainNode : root->getALLElements()) {
        Item main = makeTradeItem(mainNode, false);
        if (!main->_itemName.isEmpty()) mainFunctionItemArray_.append(main);
        for (AxXmlNode* fnNode : mainNode->getALLElements()) {
            Item fn = makeTradeItem(fnNode, false);
            for (AxXmlNode* child : fnNode->getALLElements()) {
                if (child->tagName() == QLatin1String("tab")) {
                    Item tab = makeTradeItem(child, false);
                    for (AxXmlNode* tabChild : child->getALLElements()) {
                        Item it = makeTradeItem(tabChild, true);
                        if (!usable(it)) continue;
                        tab->_functionsArray.append(it);
                        addEnabledItem(it);
                    }
                    if (!tab->_itemName.isEmpty()) fn->_functionsArray.append(tab);
                } else if (child->tagName() == QLatin1String("item")) {
                    Item it = makeTradeItem(child, true);
                    if (!usable(it)) continue;
                    fn->_functionsArray.append(it);
                    addEnabledItem(it);
                }
            }
            if (fn->_itemName.isEmpty()) continue;
            main->_functionsArray.append(fn);
            if (isMenuMain(main->_itemName)) menuItemsDic_[main->_itemName].insert(fn->_itemName, fn->_functionsArray);
        }
    }
    return true;
}

void AxFunctionConfig::loadQuoteItems() {
    std::unique_ptr<AxXmlNode> root = AxXmlNode::rootNodeWithEncodeFilePath(kQuoteFile);
    if (!root) return;
    stockMarketItemArray_.clear();
    for (AxXmlNode* groupNode : root->getALLElements()) {
        auto group = std::make_shared<AxFunctionItem>();
        group->_itemName = attr(groupNode, "name");
        group->_itemCaption = attr(groupNode, "caption");
        for (AxXmlNode* entryNode : groupNode->getALLElements()) {
            auto entry = std::make_shared<AxFunctionItem>();
            entry->_itemName = attr(entryNode, "name");
            entry->_itemCaption = attr(entryNode, "caption");
            entry->_itemHint = attr(entryNode, "market_type");
            // Only "t" itself enables a quote entry (the trade tree takes any "t...").
            entry->_bEnable = attr(entryNode, "enable") == QLatin1String("t");
            if (!entry->_itemName.isEmpty() && entry->_bEnable) group->_functionsArray.append(entry);
        }
        addOtherMenuFunctionFromInitPacket(group);
        if (!group->_itemName.isEmpty()) stockMarketItemArray_.append(group);
    }
}

void AxFunctionConfig::addOtherMenuFunctionFromInitPacket(const Item& group) {
    if (!group || group->_itemName != kLayerGroup || !layerSource()) return;
    for (const AxStockTransferLayer& layer : layerSource()()) {
        auto entry = std::make_shared<AxFunctionItem>();
        entry->_itemName = kLayerGroup;
        entry->_itemCaption = layer.markerName.value_or(QString());
        entry->_itemHint = layer.markets.value_or(QString());
        entry->_codeId = layer.marker.value_or(QString());
        if (layer.marker) entry->_params.insert(QStringLiteral("marker"), *layer.marker);
        if (layer.markets) entry->_params.insert(QStringLiteral("markets"), *layer.markets);
        entry->_params.insert(QStringLiteral("pageType"), QStringLiteral("layerPage"));
        if (layer.codeNum) entry->_params.insert(QStringLiteral("codeNum"), *layer.codeNum);
        group->_functionsArray.append(entry);
    }
}

// --- lookups ------------------------------------------------------------------

bool AxFunctionConfig::isDisplayWithFunctionID(const QString& itemName) {
    AxFunctionConfig& self = sharedManager();
    if (self.functionItemArray_.isEmpty()) self.loadTradeFunctions();
    for (const Item& it : self.functionItemArray_)
        if (it->_itemName == itemName) return true;
    return false;
}

std::optional<QString> AxFunctionConfig::functionNameWithFunctionID(const QString& itemName) {
    if (itemName.isEmpty()) return std::nullopt;
    const AxFunctionConfig& self = sharedManager();
    auto it = self.functionItemDic_.constFind(itemName);
    if (it == self.functionItemDic_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QString> AxFunctionConfig::functionUrlWithFunctionID(const QString& itemName) {
    const AxFunctionConfig& self = sharedManager();
    auto it = self.functionUrlItemDic_.constFind(itemName);
    if (it == self.functionUrlItemDic_.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QList<AxFunctionConfig::Item>> AxFunctionConfig::menuItemsWithMainName(const QString& mainName,
                                                                                     const QString& menuName) {
    if (mainName.isEmpty() || menuName.isEmpty() || !isMenuMain(mainName)) return std::nullopt;
    const AxFunctionConfig& self = sharedManager();
    auto menus = self.menuItemsDic_.constFind(mainName);
    if (menus == self.menuItemsDic_.constEnd()) return std::nullopt;
    auto menu = menus->constFind(menuName);
    if (menu == menus->constEnd()) return std::nullopt;
    return *menu;
}

void AxFunctionConfig::refreshMoreQuoteItemsData() { sharedManager().loadQuoteItems(); }

std::optional<AxFunctionConfig::Item> AxFunctionConfig::findFunction(const QString& functionName,
                                                                    const std::optional<QString>& mainName) const {
    std::optional<Item> found;
    for (const Item& main : mainFunctionItemArray_) {
        if (mainName && !mainName->isEmpty() && main->_itemName != *mainName) continue;
        for (const Item& fn : main->_functionsArray) {
            if (fn->_itemName == functionName) {
                found = fn; // the last main function that has it wins
                break;
            }
        }
    }
    return found;
}

std::optional<QString> AxFunctionConfig::getMainFunctionNameWithFunctionID(const QString& functionName) {
    return getMainFunctionNameWithFunctionID(functionName, std::nullopt);
}

std::optional<QString> AxFunctionConfig::getMainFunctionNameWithFunctionID(const QString& functionName,
                                                                          const std::optional<QString>& mainName) {
    if (auto fn = sharedManager().findFunction(functionName, mainName)) return (*fn)->_itemCaption;
    return std::nullopt;
}

bool AxFunctionConfig::isExistDataWithFunctionID(const QString& functionName, const std::optional<QString>& mainName) {
    return sharedManager().findFunction(functionName, mainName).has_value();
}

} // namespace ax
