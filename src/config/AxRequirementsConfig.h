#pragma once
// Which kind of application this edition is, which added functions are switched
// on (by requirement id such as "1-21-39") and which items the home desktop
// offers. Read once per process from "requirementscfg.xml.encode" (a Documents
// copy overrides the package's), then adjusted by the feature records stored
// under the setting "localRequireParam". Used on the main thread.
#include "config/AxDesktopItem.h"
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <stdexcept>

namespace ax {

class AxXmlNode;

// A configuration file the application cannot run without is broken. `name`
// says which element (or file) failed, `reason` how ("empty item",
// "empty attribute value"). Raised only when the package's own copy is broken (a
// downloaded copy that is broken is set aside instead), while the application starts:
// it ends the start-up there.
class AxConfigFailure : public std::runtime_error {
public:
    AxConfigFailure(const QString& name, const QString& reason)
        : std::runtime_error((name + QStringLiteral(": ") + reason).toStdString()), name_(name), reason_(reason) {}
    const QString& name() const { return name_; }
    const QString& reason() const { return reason_; }

private:
    QString name_;
    QString reason_;
};

class AxRequirementsConfig {
public:
    using Item = std::shared_ptr<AxDesktopItem>;

    enum AppType : int { AppTypeOther = 0, AppTypeStock = 1, AppTypeFuture = 2, AppTypeCultural = 3 };

    // Created on first use under a class-wide lock; creation reads the file and
    // applies the stored feature records. Throws AxConfigFailure when the file is
    // broken (the next call tries again).
    static AxRequirementsConfig& sharedManager();
    // Test only: drops the instance so that the next sharedManager() reads the file
    // again. References obtained before are dangling afterwards.
    static void resetForTesting();

    int getAppType() const { return appType_; }
    // True when `reqId` is non-empty and switched on.
    bool checkFunctionAddedWithId(const QString& reqId) const;
    std::optional<QString> functionAddedNameWithID(const QString& reqId) const;
    // Every requirement id switched on, sorted (for diagnostics).
    QStringList functionAddedIds() const;
    // The desktop item's name when it has a non-empty one.
    std::optional<QString> desktopNameWithID(const QString& itemId) const;
    // A copy of the items by id (the items themselves are shared).
    QMap<QString, Item> getDesktopDic() const { return desktopItemDic_; }
    // The desktop to show: the configured items, or the items the setting
    // "desktop_function" names ("id,name,id,name", "," or ":" between elements).
    // Nothing when that setting has an odd number of elements.
    std::optional<QList<Item>> getDesktopItems() const;

    // Applies one feature record ("id", "name", "enable", "type" "a" or "d").
    void enableRequireItem(const QVariantMap& record);
    // Switches the desktop item of record["id"] on or off, adding it when asked.
    void enableDesktopItem(const QVariantMap& record, bool enable, bool addIfNotExist);
    // Applies every record stored under "localRequireParam", in stored order.
    void appendLocalSaveItem();

    ~AxRequirementsConfig();

private:
    AxRequirementsConfig();
    void load();
    // The edition's elements of the file; throws AxConfigFailure at the first one missing.
    void read(AxXmlNode& root);

    QHash<QString, QString> valueAddedDic_; // requirement id -> function name
    QMap<QString, Item> desktopItemDic_;
    QList<Item> desktopItemArray_;
    int appType_ = AppTypeStock;
};

} // namespace ax
