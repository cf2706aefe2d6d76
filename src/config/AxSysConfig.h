#pragma once
// The process-wide helper that turns settings into answers many pages need, and
// that keeps a little process-wide state: the device id, the registration-state
// rules, edition and counter checks, server-site list parsing, version checks,
// the custom-keyboard cache and the futures keys, the stock-block list, the
// login input kinds of the trade login pages, an account list in the run-time
// settings layer, and small view and text helpers.
//
// Class operations read the settings store afresh on every call. Higher layers
// plug in what config cannot know: the keyboards (widgets), the self-stock store
// and hot-key database (code search). The self-stock operations themselves live
// with the code search.
//
// Main thread, except the registration checks and the device id, which the
// start-up thread also calls; the singleton's creation is guarded.
#include "platform/ui/Geometry.h"
#include "platform/ui/Text.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QPainter;

namespace axp {
class View;
class Label;
} // namespace axp

namespace ax {

// Base of the first-level stock block records (the market pages' block model).
class AxStockBlockRecord {
public:
    virtual ~AxStockBlockRecord() = default;
};

// The trade login's second factors.
enum class AxTradeSafetyType : int { None = 0, CheckCode = 1, CommPassword = 2, DynamicToken = 3, Sms = 6 };

// Services of the code search that the singleton drives.
struct AxSelfStockHooks {
    std::function<void()> resetMyStock;  // reload the self-stock list from the settings
    std::function<void()> closeDatabase; // close the hot-key database
};

class AxSysConfig {
public:
    // Makes a custom keyboard of a type 0 (stock v2), 1 (system), 2 (futures),
    // 3 (stock) or 5 (number) with the given frame; the widgets register it.
    using KeyboardFactory = std::function<std::unique_ptr<axp::View>(int type, const axp::Rect& frame)>;
    // IPv4 addresses of the network interfaces as (interface name, dotted address)
    // pairs in system order; nothing when the list cannot be read.
    using InterfaceLister = std::function<std::optional<QList<std::pair<QString, QString>>>()>;

    static AxSysConfig& sharedManager();
    // Releases the singleton (asks the code search to close its database first).
    static void freeInstance();
    // Resets the self-selected stock list through the code search.
    static void resetConfigs();

    static void setKeyboardFactory(KeyboardFactory factory);
    static void setSelfStockHooks(AxSelfStockHooks hooks);
    // Test hook: replaces the system's interface list (an empty function restores it).
    static void setInterfaceLister(InterfaceLister lister);

    // --- device ------------------------------------------------------------
    // The installation's id (upper-case UUID) kept in user defaults "deviceId";
    // made and stored on first use, never replaced once stored.
    static QString readDeviceUUID();
    // Dotted IPv4 address of the interface (the last when there are several);
    // "error" when there is none or the list cannot be read.
    static QString getAxDeviceIPAddress(const QString& interfaceName = QStringLiteral("en0"));

    // --- registration state -------------------------------------------------
    static bool isRegActive();
    static bool isShowActivePage();
    static bool isShowRegWhenLogin();

    // --- edition and back office ----------------------------------------------
    static int counterType();
    static bool isCounterCorlane(int type);
    static bool isCustomer(const QString& code);
    static int homeIndexShowMode();

    // --- server-site lists ------------------------------------------------------
    static bool checkIPAddress(const QString& entry);
    // The acceptable, trimmed entries of a ","-separated list; nothing when none.
    static std::optional<QStringList> ipListWithString(const QString& text);
    static void addIpListWithString(const QString& text, QStringList& list);

    // --- versions and updates ------------------------------------------------------
    // Whether version A is older than version B ("5.6" is older than "5.6.0").
    static bool versionA(const QString& a, const QString& b);
    static bool couldUpdateToVersion(const QString& version);
    static bool shouldForceUpdate();
    static bool haveUpdate();
    static bool haveUpdateApple();

    // --- keyboards ------------------------------------------------------------------
    // The cached keyboard of the type, made on first request (full page width,
    // 216 points high); nothing for type 4, unknown types or without a factory.
    axp::View* keyboardOfType(int type);
    void loadKeyboards(); // types 0, 1 and 2
    // Product codes of a futures keyboard page; an index above 3 reads page 0.
    std::optional<QStringList> futuresKeysOfIndex(std::int64_t index);
    // Rebuilds the futures keys from "keyboard_futures" and the defaults.
    void readKeysFromConfig();

    // --- stock blocks -----------------------------------------------------------------
    using Block = std::shared_ptr<AxStockBlockRecord>;
    QList<Block> stockBlocks() const { return stockBlocks_; } // a copy
    QList<Block>& stockBlocksOriginally() { return stockBlocks_; }
    QString getBlockNameWithLevel(std::int64_t level) const;
    void setBlockName(const QString& name, std::int64_t level);

    // --- trade login inputs --------------------------------------------------------------
    // Kinds ({"name", "type", "value"}) for trade type 0 stock, 1 futures, 2 margin.
    static QList<QVariantMap> getInfoFromConfig(int tradeType);
    static std::optional<QVariantMap> getInputContent(const std::optional<QString>& caption, int tradeType);
    static AxTradeSafetyType tradeSafetyTypeOfInt(std::int64_t value);
    static QString getTradeTypeText(AxTradeSafetyType type);
    static AxTradeSafetyType getTradeSafetyType(const QString& caption);

    // --- account list (run-time settings layer) -------------------------------------------
    // An account record is a map whose "fundAccount" is its key.
    static QString keyOfAccount(const QVariantMap& account);
    static void saveAccount(const QVariantMap& account);
    static void removeAccount(const QVariantMap& account);
    static QVariantList accountList() { return {}; }
    static std::optional<QVariantMap> currentAccount();
    static void setCurrentAccount(const QVariantMap& account);

    // --- view and text helpers -------------------------------------------------------------
    static axp::View* separateView(const axp::Rect& frame, double alpha);
    static axp::View* separateView(const axp::Rect& frame, const QColor& color, double alpha);
    static axp::Label* generateHintLabelInSuperView(axp::View* superView);
    static axp::Label* generateHintLabelWithFrame(const axp::Rect& frame, const QString& text, axp::View* superView);
    // Text measuring and drawing, one way for every page. Sizes in points; the
    // drawing forms paint with the painter's pen colour and return the size drawn.
    static axp::Size sizeForString(const std::optional<QString>& text, const std::optional<QFont>& font);
    static axp::Size sizeForString(const QString& text, const QFont& font, double width, axp::LineBreakMode mode);
    // One line shrunk down to `minFontSize` to fit `width`; the size used is written back.
    static axp::Size sizeForString(const QString& text, const QFont& font, double minFontSize, double* actualFontSize,
                                   double width, axp::LineBreakMode mode);
    static axp::Size drawString(QPainter& painter, const QString& text, const axp::Point& at, const QFont& font);
    static axp::Size drawString(QPainter& painter, const QString& text, const axp::Point& at, double width,
                                const QFont& font, double minFontSize, double* actualFontSize, axp::LineBreakMode mode);
    static axp::Size drawString(QPainter& painter, const QString& text, const axp::Rect& rect, const QFont& font,
                                axp::LineBreakMode mode, axp::TextAlignment alignment);

    ~AxSysConfig();
    AxSysConfig(const AxSysConfig&) = delete;
    AxSysConfig& operator=(const AxSysConfig&) = delete;

private:
    AxSysConfig();

    QHash<QString, QStringList> futuresMarketKeys_; // page "0".."3" -> product codes
    bool futuresKeysMade_ = false;
    // type -> keyboard. Owned here while unparented; a text field that adopts one
    // as its input view may outlive it, so the cache holds guarded pointers.
    std::map<int, QPointer<axp::View>> keyboardDic_;
    QList<Block> stockBlocks_;
    std::optional<QString> firstBlock_;
    std::optional<QString> secondBlock_;
};

} // namespace ax
