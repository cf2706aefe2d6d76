#pragma once
// Where a hybrid start page lives. A start page is a path with an optional query
// ("./hoyb/IOS/caopan/index.html?id=1002"); its file is a downloaded copy in the
// Documents folder when there is one (the text after "Documents/", else the bare file
// name), otherwise the copy in the application package ("./" standing for the web
// folder, ".app/" for the package). Only files inside the package or the Documents
// folder are ever given: a path with a ".." component, or one that leads outside
// through a link, resolves to nothing.
#include <QString>
#include <QUrl>

namespace ax {

class HybridStartPage {
public:
    // The file URL of the start page with its query, or an empty URL.
    static QUrl resolve(const QString& startPage, const QString& wwwFolder);
    // The package file the start page names (query cut), whether or not it exists;
    // empty when the path is refused.
    static QString packagePath(const QString& startPage, const QString& wwwFolder);
    // true for a file inside the package or the Documents folder: the pages that may
    // read and change settings through the bridge.
    static bool isLocalPage(const QUrl& url);
    // false for a path with a ".." component.
    static bool isPlainPath(const QString& path);
};

} // namespace ax
