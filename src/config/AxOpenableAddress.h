#pragma once
// Addresses that a server gives (the information server's titles and articles, the
// start-up's update page, the store's lookup) are handed to the system opener only
// when they are web addresses, or phone numbers where the page means to dial.
#include <QString>

namespace ax {

// http or https with a host; "tel:" with at least one digit only when `telAllowed`.
bool isOpenableServerAddress(const QString& address, bool telAllowed = false);

} // namespace ax
