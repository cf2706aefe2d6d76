#pragma once
// Small shared pieces of the registration views: the look of their captions, buttons
// and help labels, and the phone-number and code field rules.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <QString>

namespace ax::reglayout {

// A caption in the "actioncss"/"fc" colour, system font 14, clear background.
void styleCaption(axp::Label* label);
// A button on "active_btn"/"active_btn_high" with a white title of size 16.
void styleActionButton(axp::Button* button);
// The height a help text gets: what it needs in font 14 within 300 points, at most 14
// points for every whole 21 bytes of its UTF-8 form.
qreal helpHeight(const QString& text);
// A help label below the controls.
void styleHelp(axp::Label* label);

// The stored device id, or nothing.
QString deviceId();

} // namespace ax::reglayout
