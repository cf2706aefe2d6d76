#pragma once
// The quoted repo function menu ("bjhgPageList", the page of "1-21-11"): the configured
// functions of the menu, a tab for each group and the loose items last, each opening
// its page. The agency services that need a privilege check first are not on the menu.
#include <QObject>
#include <QVariant>

namespace ax {

class AxBjhgPageList {
public:
    // A function list titled with the menu's configured caption.
    static QObject* createPage(const QVariant& param);
};

} // namespace ax
