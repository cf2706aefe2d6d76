#include "MainFrame/registration/AxRegPassword.h"

#include "config/AxConfigration.h"
#include "platform/CredentialStore.h"

namespace ax {

std::optional<QString> AxRegPassword::read() { return axp::CredentialStore::get(service(), account()); }

namespace {
// An older build may have left the password in the settings file.
void dropSettingsCopy()
{
    if (AxConfigration::readConfigWithKey(AxRegPassword::account()).isValid())
        AxConfigration::writeConfigWithKey(AxRegPassword::account(), QVariant());
}
} // namespace

bool AxRegPassword::store(const QString& password)
{
    dropSettingsCopy();
    return axp::CredentialStore::set(service(), account(), password);
}

void AxRegPassword::remove()
{
    axp::CredentialStore::remove(service(), account());
    dropSettingsCopy();
}

QString AxRegPassword::imageCode()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("opwa_image_code")).toString();
}

} // namespace ax
