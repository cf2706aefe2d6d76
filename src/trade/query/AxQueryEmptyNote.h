#pragma once
// The note a query list shows while an answer holds no row: "暂无记录" under the list's
// header, so that an empty result is never a blank page. The root's banner still tells
// it once; the note stays until rows come.
#include <QString>

namespace axp {
class View;
}

namespace ax {

class AxQueryEmptyNote {
public:
    static QString text() { return QStringLiteral("暂无记录"); }
    // Shows (or hides) the note inside `list`, across its width near its top.
    static void setShown(axp::View* list, bool shown);
    static bool isShown(const axp::View* list);
};

} // namespace ax
