#include "trade/query/AxQueryEmptyNote.h"

#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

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

void AxQueryEmptyNote::setShown(axp::View* list, bool shown)
{
    if (!list)
        return;
    axp::Label* note = noteOf(list);
    if (!note) {
        if (!shown)
            return;
        note = new axp::Label(axp::Rect(0, 30, list->width(), 30), list);
        note->setObjectName(kName);
        note->setText(text());
        note->setTextAlignment(axp::TextAlignment::Center);
        note->setFont(axp::Font::systemFont(15));
        note->setTextColor(QColor(0x82, 0x82, 0x82));
        note->setBackgroundColor(Qt::transparent);
    }
    note->setFrame(axp::Rect(0, 30, list->width(), 30));
    note->setHidden(!shown);
}

bool AxQueryEmptyNote::isShown(const axp::View* list)
{
    const axp::Label* note = noteOf(list);
    return note && !note->isHidden();
}

} // namespace ax
