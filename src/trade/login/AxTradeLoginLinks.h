#pragma once
// The web links of the login pages. Their addresses come from the settings, so only a
// web address (http or https with a host) is opened, in the application's web page;
// anything else is refused and logged.
#include <QString>

namespace ax {

struct AxTradeLoginLinks {
    static bool isWebAddress(const QString& address);
    // The "webpage" component with "webUrl", titled when `title` is given, on top of
    // the current page. False, and nothing opens, for a refused address.
    static bool openWebPage(const QString& address, const QString& title = QString());
    // The firm's base address joined with a path (one "/" between).
    static QString siteAddress(const QString& base, const QString& path);
};

} // namespace ax
