#include "config/AxWebPackage.h"

#include "config/AxConfigration.h"
#include "config/AxDebugLog.h"
#include "platform/FileUtil.h"
#include "platform/Sandbox.h"
#include "platform/Zip.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ax {

namespace {
// The settings file's record of the folders that hold a checked package.
const QString kCheckedKey = QStringLiteral("web_package_checked");

void setChecked(const QString& folder, bool checked)
{
    QStringList list = AxWebPackage::checkedFolders();
    list.removeAll(folder);
    if (checked)
        list.append(folder);
    AxConfigration::writeConfigWithKey(kCheckedKey, list.isEmpty() ? QVariant() : QVariant(list));
    AxConfigration::sharedManager().saveFileDic();
}
} // namespace

QStringList AxWebPackage::folderNames() { return {QStringLiteral("zortum"), QStringLiteral("lmkt")}; }

QString AxWebPackage::editionFolder()
{
    return configText("business_type_flag") == QLatin1String("lumKT") ? QStringLiteral("lmkt") : QStringLiteral("zortum");
}

QString AxWebPackage::folderPath(const QString& folder) { return QDir(axp::Sandbox::documentsDir()).filePath(folder); }

QString AxWebPackage::fileDigest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

AxWebPackage::Result AxWebPackage::unpackChecked(const QString& archivePath, const QString& sha256Hex, const QString& folder)
{
    if (!folderNames().contains(folder))
        return Result::Refused;
    const QString expected = sha256Hex.trimmed().toLower();
    if (expected.isEmpty()) {
        AxDebugLog("web package %s: no digest configured, not unpacked", qPrintable(archivePath));
        return Result::NoDigest;
    }
    const QString actual = fileDigest(archivePath);
    if (actual.isEmpty() || actual != expected) {
        AxDebugLog("web package %s: digest %s is not the configured one", qPrintable(archivePath), qPrintable(actual));
        return Result::DigestMismatch;
    }
    // Unpacked into a fresh folder beside the package's, then swapped in whole: the folder
    // then holds exactly this archive (no page of an earlier package stays behind), and a
    // refused archive leaves the package before it as it was.
    const QString target = folderPath(folder);
    const QString fresh = target + QStringLiteral(".unpacking");
    const QString old = target + QStringLiteral(".replaced");
    axp::removeFile(fresh);
    axp::removeFile(old);
    const axp::UnzipResult r = axp::unzipArchive(archivePath, fresh);
    if (!r.ok()) {
        axp::removeFile(fresh);
        AxDebugLog("web package refused: %s %s", axp::unzipErrorName(r.error), qPrintable(r.entry));
        return Result::Refused;
    }
    // From here the folder changes: it is trusted again only once the new package is in.
    const bool wasChecked = isChecked(folder);
    setChecked(folder, false);
    QDir docs(axp::Sandbox::documentsDir());
    const bool hadOne = QFileInfo::exists(target);
    const bool movedAside = hadOne && docs.rename(folder, QFileInfo(old).fileName());
    if ((hadOne && !movedAside) || !docs.rename(QFileInfo(fresh).fileName(), folder)) {
        axp::removeFile(fresh);
        // The package before stays where it was, and as trusted as it was.
        const bool restored = !movedAside || docs.rename(QFileInfo(old).fileName(), folder);
        setChecked(folder, wasChecked && restored);
        AxDebugLog("web package %s: the folder %s could not be replaced", qPrintable(archivePath), qPrintable(target));
        return Result::Refused;
    }
    axp::removeFile(old);
    setChecked(folder, true);
    return Result::Unpacked;
}

QStringList AxWebPackage::checkedFolders()
{
    QStringList out;
    const QStringList names = folderNames();
    for (const QString& f : AxConfigration::readConfigWithKey(kCheckedKey).toStringList())
        if (names.contains(f) && !out.contains(f))
            out.append(f);
    return out;
}

bool AxWebPackage::isChecked(const QString& folder) { return checkedFolders().contains(folder); }

} // namespace ax
