#include "platform/Zip.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <sys/stat.h>
#include <unzip.h>
#include <vector>

namespace axp {

namespace {

struct Entry {
    QStringList parts; // normalised path below the target
    bool isDir = false;
};

// The unzip handle, closed on every path out.
class UnzHandle {
public:
    explicit UnzHandle(const QString& path) : h_(unzOpen64(QFile::encodeName(path).constData())) {}
    ~UnzHandle() { if (h_) unzClose(h_); }
    UnzHandle(const UnzHandle&) = delete;
    UnzHandle& operator=(const UnzHandle&) = delete;
    unzFile get() const { return h_; }
private:
    unzFile h_;
};

constexpr unsigned kTypeMask = 0170000;
constexpr unsigned kTypeRegular = 0100000;
constexpr unsigned kTypeDir = 0040000;
constexpr unsigned long kDosDirAttribute = 0x10;

bool isAbsoluteName(const QString& name) {
    if (name.startsWith(QLatin1Char('/'))) return true;
    // A drive letter ("C:...") means nothing here but is never a relative name.
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

// Splits the entry name into components; false when it is absolute or climbs out.
bool normaliseName(QString name, QStringList* parts) {
    name.replace(QLatin1Char('\\'), QLatin1Char('/')); // archives made on Windows
    if (isAbsoluteName(name)) return false;
    parts->clear();
    for (const QString& p : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) return false;
        parts->append(p);
    }
    return true;
}

enum class WalkResult { Fine, Unsafe, CannotCreate };

// Walks the components below `target`. Any symbolic link or special file on the way
// could lead outside, so it is unsafe; a missing folder is created when `create` is
// set (the final component of a file entry is left to the writer).
WalkResult walk(const QString& target, const QStringList& parts, bool lastIsFile, bool create) {
    QString path = target;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const bool last = i == parts.size() - 1;
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            if (!create || (last && lastIsFile)) {
                if (!create) return WalkResult::Fine; // nothing further exists yet
                continue;
            }
            if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0) return WalkResult::CannotCreate;
            continue;
        }
        if (S_ISLNK(st.st_mode)) return WalkResult::Unsafe;
        if (last && lastIsFile) {
            if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? WalkResult::CannotCreate : WalkResult::Unsafe;
        } else if (!S_ISDIR(st.st_mode)) {
            return S_ISREG(st.st_mode) ? WalkResult::CannotCreate : WalkResult::Unsafe;
        }
    }
    return WalkResult::Fine;
}

struct CurrentInfo {
    unz_file_info64 info {};
    QString name;
};

bool readCurrentInfo(unzFile zf, CurrentInfo* out) {
    QByteArray nameBuf(65536, '\0'); // the format limits a name to 65535 bytes
    if (unzGetCurrentFileInfo64(zf, &out->info, nameBuf.data(), uLong(nameBuf.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    nameBuf.truncate(qsizetype(qMin<uLong>(out->info.size_filename, uLong(nameBuf.size()))));
    out->name = QString::fromUtf8(nameBuf);
    return true;
}

UnzipResult fail(UnzipError e, const QString& entry, int written = 0) {
    UnzipResult r;
    r.error = e;
    r.entry = entry;
    r.filesWritten = written;
    return r;
}

} // namespace

const char* unzipErrorName(UnzipError e) {
    switch (e) {
    case UnzipError::None: return "none";
    case UnzipError::CannotOpen: return "cannot open";
    case UnzipError::Corrupt: return "corrupt";
    case UnzipError::UnsafeEntry: return "unsafe entry";
    case UnzipError::TooManyEntries: return "too many entries";
    case UnzipError::TooLarge: return "too large";
    case UnzipError::CannotWrite: return "cannot write";
    }
    return "?";
}

UnzipResult unzipArchive(const QString& archivePath, const QString& targetDir, const UnzipLimits& limits) {
    UnzHandle zip(archivePath);
    unzFile zf = zip.get();
    if (!zf) return fail(UnzipError::CannotOpen, QString());

    // Pass 1: every entry checked before anything is written.
    std::vector<Entry> entries;
    std::int64_t declaredTotal = 0;
    for (int rc = unzGoToFirstFile(zf); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zf)) {
        if (rc != UNZ_OK) return fail(UnzipError::Corrupt, QString());
        if (qsizetype(entries.size()) >= limits.maxEntries) return fail(UnzipError::TooManyEntries, QString());
        CurrentInfo ci;
        if (!readCurrentInfo(zf, &ci)) return fail(UnzipError::Corrupt, QString());

        Entry e;
        if (!normaliseName(ci.name, &e.parts)) return fail(UnzipError::UnsafeEntry, ci.name);
        const unsigned mode = unsigned(ci.info.external_fa >> 16) & kTypeMask;
        if (mode != 0 && mode != kTypeRegular && mode != kTypeDir)
            return fail(UnzipError::UnsafeEntry, ci.name); // symbolic link, device, pipe
        e.isDir = ci.name.endsWith(QLatin1Char('/')) || ci.name.endsWith(QLatin1Char('\\')) || mode == kTypeDir
                  || (ci.info.external_fa & kDosDirAttribute);
        if (e.parts.isEmpty()) {
            if (!e.isDir) return fail(UnzipError::UnsafeEntry, ci.name);
            continue; // "./": the target itself
        }
        if (!e.isDir) {
            const auto size = std::int64_t(qMin<ZPOS64_T>(ci.info.uncompressed_size, ZPOS64_T(INT64_MAX)));
            if (size > limits.maxTotalBytes - declaredTotal) return fail(UnzipError::TooLarge, ci.name);
            declaredTotal += size;
        }
        if (QDir(targetDir).exists() && walk(targetDir, e.parts, !e.isDir, false) == WalkResult::Unsafe)
            return fail(UnzipError::UnsafeEntry, ci.name);
        entries.push_back(std::move(e));
    }

    if (!QDir().mkpath(targetDir)) return fail(UnzipError::CannotWrite, QString());
    const QString target = QDir(targetDir).absolutePath();

    // Pass 2: the same entries in the same order.
    int written = 0;
    std::int64_t total = 0;
    QByteArray buf(64 * 1024, '\0');
    std::size_t index = 0;
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        CurrentInfo ci;
        if (!readCurrentInfo(zf, &ci)) return fail(UnzipError::Corrupt, QString(), written);
        QStringList parts;
        normaliseName(ci.name, &parts);
        if (parts.isEmpty()) continue; // skipped in pass 1 as well
        if (index >= entries.size()) return fail(UnzipError::Corrupt, ci.name, written);
        const Entry& e = entries[index++];

        // Checked again now that earlier entries have made their folders.
        switch (walk(target, e.parts, !e.isDir, true)) {
        case WalkResult::Fine: break;
        case WalkResult::Unsafe: return fail(UnzipError::UnsafeEntry, ci.name, written);
        case WalkResult::CannotCreate: return fail(UnzipError::CannotWrite, ci.name, written);
        }
        if (e.isDir) continue;

        if (unzOpenCurrentFile(zf) != UNZ_OK) return fail(UnzipError::Corrupt, ci.name, written);
        QSaveFile out(target + QLatin1Char('/') + e.parts.join(QLatin1Char('/')));
        if (!out.open(QIODevice::WriteOnly)) {
            unzCloseCurrentFile(zf);
            return fail(UnzipError::CannotWrite, ci.name, written);
        }
        for (;;) {
            const int n = unzReadCurrentFile(zf, buf.data(), unsigned(buf.size()));
            if (n == 0) break;
            if (n < 0) {
                unzCloseCurrentFile(zf);
                out.cancelWriting();
                return fail(UnzipError::Corrupt, ci.name, written);
            }
            total += n;
            if (total > limits.maxTotalBytes) {
                unzCloseCurrentFile(zf);
                out.cancelWriting();
                return fail(UnzipError::TooLarge, ci.name, written);
            }
            if (out.write(buf.constData(), n) != n) {
                unzCloseCurrentFile(zf);
                out.cancelWriting();
                return fail(UnzipError::CannotWrite, ci.name, written);
            }
        }
        if (unzCloseCurrentFile(zf) != UNZ_OK) { // CRC mismatch
            out.cancelWriting();
            return fail(UnzipError::Corrupt, ci.name, written);
        }
        if (!out.commit()) return fail(UnzipError::CannotWrite, ci.name, written);
        ++written;
    }
    UnzipResult r;
    r.filesWritten = written;
    return r;
}

} // namespace axp
