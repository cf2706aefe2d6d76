#include "MainFrame/registration/AxRegLayout.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"

namespace ax::reglayout {

void styleCaption(axp::Label* label)
{
    label->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    label->setTextColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("actioncss"), QStringLiteral("fc")));
    label->setBackgroundColor(Qt::transparent);
}

void styleActionButton(axp::Button* button)
{
    button->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("active_btn")), axp::ControlStateNormal);
    button->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("active_btn_high")),
                               axp::ControlStateHighlighted);
    button->setTitleColor(Qt::white);
    button->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
    // Without the images (a package without them) the button still reads as one.
    button->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc")));
    button->setCornerRadius(4);
}

qreal helpHeight(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QSizeF need =
        AxConfigrationHelpers::getHeightSizeFormString(text, AxConfigrationHelpers::systemFontOfSize(14), 300);
    const qreal limit = 14.0 * (text.toUtf8().size() / 21);
    return qMin(need.height(), limit);
}

void styleHelp(axp::Label* label)
{
    styleCaption(label);
    label->setNumberOfLines(0);
    label->setLineBreakMode(axp::LineBreakMode::CharWrap);
}

QString deviceId() { return AxSysConfig::readDeviceUUID(); }

} // namespace ax::reglayout
