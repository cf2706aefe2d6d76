#pragma once
// The web packages the start-up downloads and unpacks into a folder of its own in the
// Documents folder ("zortum", or "lmkt" for the business "lumKT").
//
// A package is outside input: it is unpacked only when the SHA-256 of the archive is
// the digest the configuration gives with it, and only whole (the zip reader refuses an
// archive with any entry that leaves its folder, see platform/Zip.h), into a fresh folder
// that then replaces the package's folder whole: the folder holds exactly the archive
// that was checked, nothing of an earlier package. Once swapped in so the folder counts
// as the client's checked package, recorded in the settings file; web pages of the
// Documents folder are trusted (loaded as start pages, let call the bridge) only inside
// such a folder. A refused archive leaves the folder and its record as they were; the
// record is away only while the folders are swapped, so a folder half replaced is never
// trusted.
#include <QString>
#include <QStringList>

namespace ax {

class AxWebPackage {
public:
    enum class Result {
        Unpacked,
        NoDigest,       // the configuration gave no digest: nothing is unpacked
        DigestMismatch, // the archive is not the one the configuration names
        Refused,        // unreadable, unsafe or too large: see the zip reader
    };

    // The folders the client unpacks packages into.
    static QStringList folderNames();
    // The edition's folder: "lmkt" for the business "lumKT", else "zortum".
    static QString editionFolder();
    // The folder's path in the Documents folder.
    static QString folderPath(const QString& folder);

    // Checks the archive at `archivePath` against `sha256Hex` (hexadecimal, either case)
    // and unpacks it into the Documents folder `folder` (one of folderNames()).
    static Result unpackChecked(const QString& archivePath, const QString& sha256Hex, const QString& folder);
    // The SHA-256 of a file as lower-case hexadecimal; empty when it cannot be read.
    static QString fileDigest(const QString& path);

    // The folders of folderNames() that hold a checked package now.
    static QStringList checkedFolders();
    static bool isChecked(const QString& folder);
};

} // namespace ax
