#include "trade/query/AxQueryEmptyNote.h"

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ax {

namespace {
const QString kName = QStringLiteral("queryEmptyNote");

axp::Label* noteOf(const axp::View* list)
{
    if (!list)
        return nullptr;
    for (axp::View* v : list->subviews())
        if (v->objectName() == kName)
            return dynamic_cast<axp::Label*>(v);
    return nullptr;
}
} // namespace

namespace {
void show(axp::View* list, bool shown, const QString& words)
{
    if (!list)
        return;
    axp::Label* note = noteOf(list);
    if (!note) {
        if (!shown)
            return;
        note = new axp::Label(axp::Rect(0, 30, list->width(), 30), list);
        note->setObjectName(kName);
        note->setTextAlignment(axp::TextAlignment::Center);
        note->setFont(axp::Font::systemFont(15));
        note->setTextColor(QColor(0x82, 0x82, 0x82));
        note->setBackgroundColor(Qt::transparent);
        note->setNumberOfLines(2);
        note->setAdjustsFontSizeToFitWidth(true);
    }
    note->setText(words);
    note->setFrame(axp::Rect(10, 30, std::max<qreal>(0, list->width() - 20), 36));
    note->setHidden(!shown);
}
} // namespace

void AxQueryEmptyNote::setShown(axp::View* list, bool shown) { show(list, shown, text()); }

QString AxQueryEmptyNote::failedText(const QString& reason)
{
    const QString r = reason.trimmed();
    if (r.isEmpty())
        return QStringLiteral("查询失败");
    // Words that already speak of the query ("查询超时…") stand alone.
    return r.startsWith(QStringLiteral("查询")) ? r : QStringLiteral("查询失败：") + r;
}

void AxQueryEmptyNote::setFailed(axp::View* list, const QString& reason) { show(list, true, failedText(reason)); }

QString AxQueryEmptyNote::shownText(const axp::View* list)
{
    const axp::Label* note = noteOf(list);
    return note && !note->isHidden() ? note->text() : QString();
}

bool AxQueryEmptyNote::isShown(const axp::View* list)
{
    const axp::Label* note = noteOf(list);
    return note && !note->isHidden();
}

} // namespace ax
