#pragma once
// Where the password of the OTC-channel login is kept for the automatic login at
// start-up: the platform's credential store (never the settings file) under the
// service "AxRegistration" and the account "reg_password".
#include <QString>
#include <optional>

namespace ax {

class AxRegPassword {
public:
    static QString service() { return QStringLiteral("AxRegistration"); }
    static QString account() { return QStringLiteral("reg_password"); }
    static std::optional<QString> read();
    static bool store(const QString& password);
    static void remove();
    // The fixed image code every OTC-channel login sends (setting "opwa_image_code").
    static QString imageCode();
};

} // namespace ax
