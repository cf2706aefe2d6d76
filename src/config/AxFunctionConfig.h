#pragma once
// The process-wide store of the trade function tree and of the quote "more"
// entries, read from "trade_function_config.xml.encode" and
// "quote_more_item_config.xml.encode" (a Documents copy, saved by the start-up
// sequence, wins over the package's).
//
// Trade tree: main functions ("general", "margin", "futures", "option", ...) ->
// functions (requirement ids) -> tabs and items -> items of a tab. Quote tree:
// groups -> entries; group "1-48" also gets one entry per stock-transfer layer
// of the quote start-up data.
//
// The store owns every item; the lists handed out share the items and must not
// be changed by their readers. Used on the main thread; creation is serialised.
#include "config/AxFunctionItem.h"
#include "config/AxRequirementsConfig.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ax {

class AxXmlNode;

// One stock-transfer layer as the quote start-up data gives it; each field may be absent.
struct AxStockTransferLayer {
    std::optional<QString> marker;
    std::optional<QString> markerName;
    std::optional<QString> markets;
    std::optional<QString> codeNum;
};

// Base of the trade function registry that turns a configured item into a trade
// page. The trade home subsystem derives it and registers a factory at start.
class AxTradeFunctionMgr {
public:
    virtual ~AxTradeFunctionMgr() = default;
};

class AxFunctionConfig {
public:
    using Item = AxFunctionItem::Ptr;

    // Created and loaded on first use under a class-wide lock. Never throws: a Documents
    // copy that does not read is set aside and the package's read (see
    // AxXmlNode::rootNodeWithEncodeFilePath); when neither gives a tree ("SysParam", "empty
    // item", logged) the store starts empty and isDisplayWithFunctionID reads again.
    static AxFunctionConfig& sharedManager();
    // Test only: drops the instance; references obtained before dangle.
    static void resetForTesting();

    // --- services of higher layers, registered at start ------------------
    // The stock-transfer layers of the quote start-up data (empty before it came).
    static void setStockTransferLayerSource(std::function<QList<AxStockTransferLayer>()> source);
    // Makes the trade function registry; called when the store is created (and at
    // once for a store that exists already). Runs under the class lock: the factory
    // must not use AxFunctionConfig itself.
    static void setTradeFunctionMgrFactory(std::function<std::unique_ptr<AxTradeFunctionMgr>()> factory);

    // --- class operations on the single instance ---------------------------
    // Whether an enabled item of that name exists. When no enabled item is known,
    // the trade tree is read again first.
    static bool isDisplayWithFunctionID(const QString& itemName);
    // Caption of the enabled item; nothing for an empty or unknown name.
    static std::optional<QString> functionNameWithFunctionID(const QString& itemName);
    // Url of the enabled item; nothing when it has none.
    static std::optional<QString> functionUrlWithFunctionID(const QString& itemName);
    // The menu (tabs and items) of a function under "general", "margin", "futures"
    // or "option"; nothing for an empty argument or another main name.
    static std::optional<QList<Item>> menuItemsWithMainName(const QString& mainName, const QString& menuName);
    // Reads the quote tree again; a missing file leaves the groups as they were.
    static void refreshMoreQuoteItemsData();
    // Caption of the level-2 function `functionName`, from the last main function
    // (or only the one named `mainName`) that has it.
    static std::optional<QString> getMainFunctionNameWithFunctionID(const QString& functionName);
    static std::optional<QString> getMainFunctionNameWithFunctionID(const QString& functionName,
                                                                    const std::optional<QString>& mainName);
    static bool isExistDataWithFunctionID(const QString& functionName, const std::optional<QString>& mainName);

    // --- instance --------------------------------------------------------
    const QList<Item>& mainFunctionItemArray() const { return mainFunctionItemArray_; }
    const QList<Item>& stockMarketItemArray() const { return stockMarketItemArray_; }
    // Every enabled, named item of the trade tree in file order.
    const QList<Item>& functionItemArray() const { return functionItemArray_; }
    // Nothing until a factory is registered.
    AxTradeFunctionMgr* tradeFunctionMgr() const { return tradeFunctionMgr_.get(); }
    // Appends the stock-transfer layers to `group` when it is "1-48".
    void addOtherMenuFunctionFromInitPacket(const Item& group);

    ~AxFunctionConfig();
    AxFunctionConfig(const AxFunctionConfig&) = delete;
    AxFunctionConfig& operator=(const AxFunctionConfig&) = delete;

private:
    AxFunctionConfig();
    // Clears every trade-tree container, then reads the file; false when it has no root.
    bool loadTradeFunctions();
    void loadQuoteItems();
    void clearTradeTree();
    Item makeTradeItem(AxXmlNode* element, bool withItemAttributes) const;
    void addEnabledItem(const Item& item);
    std::optional<Item> findFunction(const QString& functionName, const std::optional<QString>& mainName) const;

    QList<Item> mainFunctionItemArray_;
    // main name ("general", "margin", "futures", "option") -> function name -> menu
    QHash<QString, QHash<QString, QList<Item>>> menuItemsDic_;
    QList<Item> functionItemArray_;
    QHash<QString, QString> functionItemDic_;    // item name -> caption
    QHash<QString, QString> functionUrlItemDic_; // item name -> url
    QList<Item> stockMarketItemArray_;
    std::unique_ptr<AxTradeFunctionMgr> tradeFunctionMgr_;
};

} // namespace ax
