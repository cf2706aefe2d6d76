#pragma once
// A zip archive written the way a server packs a web package: regular files, deflated,
// entries named as given (a hostile archive names them as it likes).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <zip.h>
#include <zlib.h>

namespace axtest {

inline bool makeZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& items)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    for (const auto& [name, data] : items) {
        zip_fileinfo zi{};
        zi.external_fa = uLong(0100644) << 16;
        if (zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                    -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20, 0, 0) != ZIP_OK) {
            zipClose(zf, nullptr);
            return false;
        }
        if (zipWriteInFileInZip(zf, data.constData(), unsigned(data.size())) != ZIP_OK) {
            zipClose(zf, nullptr);
            return false;
        }
        zipCloseFileInZip(zf);
    }
    return zipClose(zf, nullptr) == ZIP_OK;
}

} // namespace axtest
