#pragma once
// The advisory club's texts and service catalogue, read once per run from
// "lorv_ane.xml": the downloaded copy in the Documents folder first, the package's copy
// when there is none or when it cannot be read or holds none of the club's sections (a
// broken download is set aside and never leaves the club without its texts). The file goes through the
// coder of enciphered resources unless the setting `sysfile_encode` is false.
//
// Sections (direct children of the root, in file order; a later one of the same tag
// wins): `product` (texts introduction, apply, use, update), `card` (introduction,
// feature), `protocols` (`protocol id= name=` with its text) and `services` (`service
// name=` with `item level= star= title=` and a description). Created on the first
// sharedManager() under a lock; read on the main thread afterwards.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace ax {

class AxXmlNode;

// One parsed node of the club file.
struct AxLorvaneItem {
    QString itemParentName;
    QString itemName;   // the tag; a protocol's `name`
    QString itemid;     // a protocol's `id`
    QString infoText;   // a protocol's or an item's text
    QString attrName;
    QString attrLevel, attrStar, attrTitle;
};

class AxLorvaneConfig {
public:
    static AxLorvaneConfig& sharedManager();
    // A configuration read from `root` (tests and the loader; null gives an empty one).
    static std::unique_ptr<AxLorvaneConfig> fromRoot(AxXmlNode* root);
    // Reads the file again on the next sharedManager() (tests).
    static void resetForTesting();

    std::optional<QString> getProductInfo(const QString& key) const;
    std::optional<QString> getCardInfo(const QString& key) const;
    int getProtocalCount() const { return int(protocols_.size()); }
    // One entry per agreement: "title" = its name, "content" = [its text].
    QList<QVariantMap> getProtocalInfo() const;
    // The service names (the table's own order).
    QStringList getServiceArray() const;
    // That service's items in file order; nothing for an unknown service.
    std::optional<QList<AxLorvaneItem>> getItemArray(const QString& service) const;
    // Whether the file gave any section at all.
    bool isEmpty() const { return !hasProduct_ && !hasCard_ && protocols_.isEmpty() && !hasServices_; }

private:
    QMap<QString, QString> product_, card_;
    bool hasProduct_ = false, hasCard_ = false, hasServices_ = false;
    QList<AxLorvaneItem> protocols_;
    QMap<QString, QList<AxLorvaneItem>> services_;
};

} // namespace ax
