#include "info/centre/AxInformationMenuItem.h"

#include "info/requests/AxInfoPackets.h"

#include <QHash>

namespace ax {

AxInformationMenuItemPtr AxInformationMenuItem::menuItemWithPacket(AxInfoCategory& answer)
{
    const QString site = answer.getServiceSite().value_or(QString());
    const QString name = answer.getServiceName().value_or(QString());
    if (site.isEmpty() || name.isEmpty())
        return nullptr;
    auto item = std::make_shared<AxInformationMenuItem>();
    item->serviceSite = site;
    item->serviceName = name;
    item->parentServiceSite = site.left(site.size() - 1);
    if (const auto no = answer.getServiceNo(); no && !no->isEmpty())
        item->serviceNO = *no;
    return item;
}

QList<AxInformationMenuItemPtr> AxInformationMenuItem::menuListWithPacket(AxInfoCategory& answer)
{
    QList<AxInformationMenuItemPtr> all;
    QHash<QString, AxInformationMenuItemPtr> bySite;
    answer.beforeFirst();
    while (answer.nextRow()) {
        AxInformationMenuItemPtr item = menuItemWithPacket(answer);
        if (!item)
            continue;
        if (const auto parent = bySite.value(item->parentServiceSite))
            parent->childMenus.append(item);
        bySite.insert(item->serviceSite, item);
        all.append(item);
    }
    return all;
}

QList<AxInformationMenuItemPtr> AxInformationMenuItem::menuListWithInfoPacket(AxInfoCategory& answer)
{
    QList<AxInformationMenuItemPtr> columns;
    for (const AxInformationMenuItemPtr& item : menuListWithPacket(answer))
        if (item->serviceSite.size() == 3)
            columns.append(item);
    return columns;
}

AxInformationMenuItemPtr AxInformationMenuItem::withServiceNO(const QString& serviceNO, const QString& name)
{
    auto item = std::make_shared<AxInformationMenuItem>();
    item->serviceNO = serviceNO;
    item->serviceName = name;
    return item;
}

} // namespace ax
