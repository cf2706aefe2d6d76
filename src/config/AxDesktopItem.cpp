#include "config/AxDesktopItem.h"
#include "config/AxXmlNode.h"

namespace ax {

AxDesktopItem AxDesktopItem::desktopItemFromNode(AxXmlNode* node) {
    AxDesktopItem item;
    if (!node) return item;
    auto attr = [node](const char* name) {
        return node->getAttributeValueWithName(QString::fromLatin1(name)).value_or(QString());
    };
    item.itemId = attr("id");
    item.itemName = attr("name");
    item.itemImg = attr("img");
    item.itemHimg = attr("himg");
    item.bEnable = attr("enable") != QLatin1String("false");
    if (item.itemId == QLatin1String("1-31")) item.bEnable = false;
    return item;
}

QString AxDesktopItem::description() const {
    return QStringLiteral("id=%1,name=%2,enable=%3").arg(itemId, itemName).arg(bEnable ? 1 : 0);
}

} // namespace ax
