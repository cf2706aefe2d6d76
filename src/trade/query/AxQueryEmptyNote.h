#pragma once
// The note a query list shows while an answer holds no row: "暂无记录" under the list's
// header, so that an empty result is never a blank page. The root's banner still tells
// it once; the note stays until rows come. A failed query shows its failure there instead.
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
    // A list whose query failed says so in the same place, with the counter's words (the
    // transport's when the counter gave none): never "暂无记录", which would tell the
    // customer there is nothing.
    static QString failedText(const QString& reason);
    static void setFailed(axp::View* list, const QString& reason);
    // The note's words now ("" when it is hidden).
    static QString shownText(const axp::View* list);
};

} // namespace ax
