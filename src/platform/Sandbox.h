#pragma once
// The application's sandbox: a read-only bundle folder (the application package)
// and the Documents, Library, Library/Caches and Library/Preferences folders under
// a data root chosen at start. Tests set a temporary root.
#include <QString>
#include <QVariantMap>

namespace axp {

class Sandbox {
public:
    // Sets the bundle folder and the data root; creates the data folders, the root and each
    // of them for its owner only (0700, a looser folder narrowed to that).
    static void setup(const QString& bundleDir, const QString& dataRoot);
    // Why `dataRoot` cannot be this user's data folder, or empty when it can: the root (or
    // the link given for it) is not a folder of this user's, or one of its data folders
    // is another user's or a symbolic link. A root not yet there can be.
    static QString dataRootRefusal(const QString& dataRoot);
    static bool isSetUp();
    static QString bundleDir();      // no trailing slash
    static QString dataRoot();
    static QString documentsDir();   // <root>/Documents
    static QString libraryDir();     // <root>/Library
    static QString cachesDir();      // <root>/Library/Caches
    static QString preferencesDir(); // <root>/Library/Preferences
    // Path of `name.type` in the bundle (type may be empty), or empty when absent.
    static QString pathForResource(const QString& name, const QString& type);
    // The bundle's Info.plist as a dictionary (empty when absent or malformed).
    static QVariantMap infoDictionary();
};

} // namespace axp
