#pragma once
// Pieces every order form of this folder builds the same way: its text fields and the
// grey label inside a field's right end, and the exchange of a code type.
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QString>
#include <cstdint>

namespace ax::entrustform {

// The exchange type of a security's market when no search result named one.
QString exchangeTypeOfCodeType(std::int32_t type);
axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder);
axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame);
// The code a counter is sent: the text up to its first blank.
QString codePart(const QString& text);

} // namespace ax::entrustform
