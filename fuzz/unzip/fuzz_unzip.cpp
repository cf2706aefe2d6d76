// Downloaded web packages are unpacked with axp::unzipArchive: any bytes must give
// a result without writing anything outside the target folder.
#include "platform/FileUtil.h"
#include "platform/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir work;
    const QString archive = work.path() + QStringLiteral("/in.zip");
    const QString target = work.path() + QStringLiteral("/target");
    axp::writeFileAtomically(archive, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    axp::UnzipLimits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntries = 64;
    const axp::UnzipResult r = axp::unzipArchive(archive, target, limits);
    if (r.ok() != (r.error == axp::UnzipError::None)) std::abort();

    // Only the archive and the target may be in the work folder.
    for (const QString& name : QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (name != QLatin1String("in.zip") && name != QLatin1String("target")) std::abort();
    QDir(target).removeRecursively();
    return 0;
}
