#pragma once
// Extraction of zip archives (downloaded web packages) into one target folder.
//
// Archives come from outside and are treated as hostile: an archive is checked
// whole before anything is written, and it is refused when any entry has an
// absolute name, a ".." component, is a symbolic link or another special file,
// or would land outside the target once the folders on its way are resolved
// (a symbolic link already inside the target included). The entry count and the
// total uncompressed size are capped; the size is also counted while inflating,
// so a header that understates it does not get past the cap.
#include <QString>
#include <cstdint>

namespace axp {

struct UnzipLimits {
    std::int64_t maxTotalBytes = 256LL * 1024 * 1024; // sum of all uncompressed entries
    int maxEntries = 20000;
};

enum class UnzipError {
    None = 0,
    CannotOpen,    // missing file or not a zip archive
    Corrupt,       // unreadable entry, bad CRC, encrypted entry
    UnsafeEntry,   // absolute name, "..", link or special file, resolves outside the target
    TooManyEntries,
    TooLarge,
    CannotWrite,   // the target or a file in it cannot be written
};

struct UnzipResult {
    UnzipError error = UnzipError::None;
    QString entry;        // the entry at fault, when there is one
    int filesWritten = 0; // regular files written (existing ones are replaced)
    bool ok() const { return error == UnzipError::None; }
};

// Extracts `archivePath` into `targetDir` (created when missing), replacing files
// of the same names. Unsafe entries and the caps are found before the first write,
// so such an archive leaves the target untouched; a failure while inflating
// (corrupt data, size beyond what the header said) stops there and leaves the files
// written so far, the one in progress removed.
UnzipResult unzipArchive(const QString& archivePath, const QString& targetDir,
                         const UnzipLimits& limits = UnzipLimits());

// Name of the error, for logs.
const char* unzipErrorName(UnzipError e);

} // namespace axp
