#pragma once
// The stock's information titles (104/207) and its company profile, as the classic
// single-stock page reaches them. Both belong to the information subsystem, which is
// built after these screens: its title list is made by its registered class and its
// pages by the component factory, so a client without that subsystem keeps the page's
// own forms.
#include "platform/ui/View.h"

#include <QColor>
#include <QVariant>

namespace ax {

class AxTablePacket;
class AxNetworkListener;

namespace stockinfo {

// A title list of the information subsystem at `frame` in `parent` (null when the
// client carries none); a tapped title opens its detail.
axp::View* makeTitleList(const axp::Rect& frame, axp::View* parent, const QColor& titleColor = {},
                         const QColor& dateColor = {});
// The rows of a 104/207 answer in the list's shape, in the answer's order.
QVariantList titleRows(AxTablePacket& answer);
void setTitleRows(axp::View* list, const QVariantList& rows);

// Whether the setting "information_source_url" chooses the web company profile: its
// first item's part before "-" is "2X". Otherwise the profile is the native
// "informationF10Page".
bool webProfileChosen();

} // namespace stockinfo
} // namespace ax
