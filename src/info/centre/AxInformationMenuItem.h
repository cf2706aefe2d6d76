#pragma once
// The news column tree of the information server (function 20018): one node per answer
// row, linked to its parent by site code (each level adds one character; "HA" is the
// root of the information centre, whose columns have three characters).
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

namespace ax {

class AxInfoCategory;
class AxInformationMenuItem;
using AxInformationMenuItemPtr = std::shared_ptr<AxInformationMenuItem>;

class AxInformationMenuItem {
public:
    QString parentServiceSite; // serviceSite without its last character
    QString serviceSite;
    QString serviceName;
    std::optional<QString> serviceNO; // the key of the column's title list
    QList<AxInformationMenuItemPtr> childMenus;

    bool hasServiceNO() const { return serviceNO && !serviceNO->isEmpty(); }
    // A node of the answer's current row; none without a site code or a name.
    static AxInformationMenuItemPtr menuItemWithPacket(AxInfoCategory& answer);
    // Every node of the answer, in answer order, children linked to the latest earlier
    // node of their parent's code.
    static QList<AxInformationMenuItemPtr> menuListWithPacket(AxInfoCategory& answer);
    // The same tree; only the nodes of three-character codes (the centre's columns).
    static QList<AxInformationMenuItemPtr> menuListWithInfoPacket(AxInfoCategory& answer);
    // A node that carries only a service number (the home pages' tabs).
    static AxInformationMenuItemPtr withServiceNO(const QString& serviceNO, const QString& name = QString());
};

} // namespace ax
Q_DECLARE_METATYPE(ax::AxInformationMenuItemPtr)
