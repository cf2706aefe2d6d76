#include "trade/entrust/AxEntrustForm.h"

#include "platform/ui/Text.h"

namespace ax::entrustform {

QString exchangeTypeOfCodeType(std::int32_t type)
{
    switch (type & 0xFF00) {
    case 0x1100: return QStringLiteral("1");
    case 0x1200: return QStringLiteral("2");
    default: return QString();
    }
}

axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder)
{
    auto* f = new axp::TextField(frame, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(15));
    f->setPlaceholder(placeholder);
    return f;
}

axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(QColor(QStringLiteral("#89898b")));
    l->setFont(axp::Font::systemFont(15));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

QString codePart(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace ax::entrustform
