#pragma once
// Where the application's files live: the package (read-only bundle), the
// Documents and Caches folders of the sandbox. A file in the Documents folder
// overrides the package file of the same name (last path component) for every
// reader, so a downloaded configuration replaces the shipped one. Names ending in
// ".encode" are read through the file coder with the key file "ax20120918.txt".
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace ax {

class AxURLUtil {
public:
    // Folder numbers of the platform's search paths.
    enum DirType : int { DocumentDirectory = 9, CachesDirectory = 13 };

    // The folder's path joined with the last path component of `name`.
    static QString dataFilePathWithFileName(const QString& name, int dirType);
    // The folder's path joined with the whole relative `path`.
    static QString dataFilePathWithFilePath(const QString& path, int dirType);
    // The package folder joined with the last path component of `name`.
    static QString appPathWithFileName(const QString& name);
    // The package folder joined with the relative `path`.
    static QString appPathWithFilePath(const QString& path);

    // Bytes of `url` (a name, a relative path or "file://" + name): the Documents
    // copy (looked up by last component) when there is one, else the package file.
    static std::optional<QByteArray> dataFromAxUrl(const QString& url);
    // dataFromAxUrl, then decoded with the file coder and the key file (unless
    // encoded files are read plain, see setSysfileEncode). A missing key file gives
    // the bytes as read; a malformed encoding gives nothing.
    static std::optional<QByteArray> encryptDataFromAxUrl(const QString& name);
    // The decoded file as UTF-8 text, ending at the first zero byte.
    static std::optional<QString> encryptStringFromFileAxUrl(const QString& name);

    // The two copies of a resource apart, for readers that judge a download before they
    // use it (AxXmlNode::rootNodeWithEncodeFilePath). The Documents copy's path, empty
    // when there is none; the package copy's bytes; `bytes` decoded as
    // encryptDataFromAxUrl decodes (nothing for a malformed encoding).
    static QString documentsCopyPath(const QString& name);
    static std::optional<QByteArray> packageData(const QString& name);
    static std::optional<QByteArray> decodeResource(const QByteArray& bytes);
    // Moves the Documents copy of `name` aside, to "<name>.unreadable" beside it (an
    // earlier one replaced), so that no later read takes it again and the package's copy
    // serves; the file stays for a look at what came. False when nothing was moved.
    static bool setAsideDocumentsCopy(const QString& name);
    static QString setAsideSuffix() { return QStringLiteral(".unreadable"); }

    // The setting "sysfile_encode" as the settings store holds it: present, not
    // empty and false as a boolean ("0", "NO", "false") makes encoded files read
    // as plain data. The store calls this whenever it (re)loads; until then files
    // are decoded. Thread-safe.
    static void setSysfileEncode(const QVariant& settingValue);
    static bool readsEncodedFilesPlain();

    // The part of the credential store's access group before the first ".", or nothing.
    static std::optional<QString> bundleSeedID();

    // --- the store page of the application (update) ---
    // A waiting HTTPS GET of the store's lookup service, installed at start by the
    // layer that has the HTTP client: the answer body, or nothing when unreachable.
    using StoreLookup = std::function<std::optional<QByteArray>(const QString& url)>;
    static void setStoreLookup(StoreLookup lookup);
    // Store addresses: the setting "appstore_base_url" (default the platform
    // store's own), "/cn/app/id<id>" for the product page, "/lookup?id=<id>[&country=cn]".
    static QString storeBaseURL();
    // trackViewUrl and version of the first entry of a lookup answer whose
    // resultCount is above 0; nothing otherwise (malformed answers included).
    struct StoreEntry {
        QString trackViewUrl;
        QString version;
    };
    static std::optional<StoreEntry> parseStoreLookup(const QByteArray& json);
    // Remembers the running version, picks c_update_url, else the store page of
    // apple_id (refined by a lookup), and opens it when it is an http(s) address with
    // a host; alerts when there is none, it is not such an address, or the system
    // cannot open it.
    static void gotoAppUpdatePage();
    // The store address of a newer version than the package's CFBundleVersion, or
    // nothing; writes appstore_version. Waits for the network: call off the main thread.
    static std::optional<QString> updatePargamURL();

    // Name of the file-coder key file in the package.
    static QString fileCoderKeyName() { return QStringLiteral("ax20120918.txt"); }
};

} // namespace ax
