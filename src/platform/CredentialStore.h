#pragma once
// Protected storage for passwords kept for automatic logins: a file of its own
// with 0600 permissions under Library, never the settings file.
#include <QString>
#include <optional>

namespace axp {

class CredentialStore {
public:
    static std::optional<QString> get(const QString& service, const QString& account);
    static bool set(const QString& service, const QString& account, const QString& secret);
    static bool remove(const QString& service, const QString& account);
    // Access-group prefix of the items (configurable; "" by default).
    static void setAccessGroup(const QString& group);
    static QString accessGroup();
};

} // namespace axp
