#pragma once
// One item of the home desktop as the requirements configuration declares it:
// a requirement id, a title, two picture names and an enabled flag. This is the
// form the requirements configuration needs; the home pages add their own use of it.
#include <QString>

namespace ax {

class AxXmlNode;

class AxDesktopItem {
public:
    AxDesktopItem() = default;

    // From a node of the configuration's desktop list: attributes "id", "name",
    // "img", "himg"; enabled unless "enable" is "false"; "1-31" is always disabled.
    static AxDesktopItem desktopItemFromNode(AxXmlNode* node);

    QString itemId;
    QString itemName;
    QString itemImg;
    QString itemHimg;
    bool bEnable = false;

    // Items are the same item when their ids are equal.
    bool operator==(const AxDesktopItem& other) const { return itemId == other.itemId; }
    // "id=%@,name=%@,enable=%d".
    QString description() const;
};

} // namespace ax
