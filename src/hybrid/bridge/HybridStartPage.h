#pragma once
// Where a hybrid start page lives. A start page is a path with an optional query
// ("./hoyb/IOS/caopan/index.html?id=1002"). Its file is the copy in a web package the
// client itself unpacked and checked (config/AxWebPackage: a folder of the Documents
// folder), at the page's own path there: "./x/y.html" is "<package>/x/y.html", and a path
// through "Documents/" names the file below it, which must lie in such a package. Else
// it is the copy in the application package's web folder ("./" standing for the web
// folder, ".app/" for the package). Nothing else is ever given: no other file of the
// Documents folder (a file of the same bare name there is no start page), no file of
// the package outside its web folder, no path with a ".." component, none that leads
// outside through a link.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ax {

class HybridStartPage {
public:
    // The file URL of the start page with its query, or an empty URL.
    static QUrl resolve(const QString& startPage, const QString& wwwFolder);
    // The package file the start page names (query cut), whether or not it exists;
    // empty when the path is refused.
    static QString packagePath(const QString& startPage, const QString& wwwFolder);
    // true for a file of the package's web folder or of a checked web package: the
    // pages that may call the application through the bridge.
    static bool isLocalPage(const QUrl& url);
    // The folders whose files the pages read, each page only its own: the package's web
    // folder and the checked web packages (see axp::WebView::setLocalFolders).
    static QStringList pageFolders();
    // false for a path with a ".." component.
    static bool isPlainPath(const QString& path);
    // The package's web folder ("<bundle>/www").
    static QString webFolder();
};

} // namespace ax
