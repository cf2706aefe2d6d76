#include "hybrid/bridge/HybridStartPage.h"

#include "config/AxWebPackage.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>

namespace ax {

namespace {

// The canonical path of an existing file when it lies inside `root`.
QString inside(const QString& root, const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return QString();
    const QString canonical = file.canonicalFilePath();
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty() || !canonical.startsWith(base + QLatin1Char('/')))
        return QString();
    return canonical;
}

QString packageRelative(const QString& path, const QString& wwwFolder)
{
    const qsizetype app = path.indexOf(QLatin1String(".app/"));
    if (app >= 0)
        return path.mid(app + 5);
    if (path.startsWith(QLatin1String("./")))
        return wwwFolder.isEmpty() ? path.mid(2) : wwwFolder + QLatin1Char('/') + path.mid(2);
    return path;
}

// The copy in a checked web package: at the page's own path in the package, or the
// file below "Documents/" when that lies in one.
QString checkedPackageCopy(const QString& path)
{
    const QString docs = axp::Sandbox::documentsDir();
    const qsizetype at = path.indexOf(QLatin1String("Documents/"));
    if (at >= 0) {
        const QString rel = path.mid(at + 10);
        for (const QString& folder : AxWebPackage::checkedFolders())
            if (rel.startsWith(folder + QLatin1Char('/')))
                if (const QString file = inside(AxWebPackage::folderPath(folder), QDir(docs).filePath(rel)); !file.isEmpty())
                    return file;
        return QString();
    }
    if (!path.startsWith(QLatin1String("./")))
        return QString();
    QStringList folders = AxWebPackage::checkedFolders();
    // The edition's own package first.
    if (folders.removeAll(AxWebPackage::editionFolder()) > 0)
        folders.prepend(AxWebPackage::editionFolder());
    for (const QString& folder : folders) {
        const QString root = AxWebPackage::folderPath(folder);
        if (const QString file = inside(root, QDir(root).filePath(path.mid(2))); !file.isEmpty())
            return file;
    }
    return QString();
}

} // namespace

QString HybridStartPage::webFolder() { return QDir(axp::Sandbox::bundleDir()).filePath(QStringLiteral("www")); }

bool HybridStartPage::isPlainPath(const QString& path)
{
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

QString HybridStartPage::packagePath(const QString& startPage, const QString& wwwFolder)
{
    const QString path = startPage.section(QLatin1Char('?'), 0, 0);
    if (path.isEmpty() || !isPlainPath(path))
        return QString();
    QString rel = packageRelative(path, wwwFolder);
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return QDir(axp::Sandbox::bundleDir()).filePath(rel);
}

QUrl HybridStartPage::resolve(const QString& startPage, const QString& wwwFolder)
{
    const qsizetype q = startPage.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? startPage : startPage.left(q);
    const QString query = q < 0 ? QString() : startPage.mid(q + 1);
    if (path.isEmpty() || !isPlainPath(path))
        return QUrl();
    QString file = checkedPackageCopy(path);
    if (file.isEmpty())
        file = inside(webFolder(), packagePath(startPage, wwwFolder));
    if (file.isEmpty())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(file);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

QStringList HybridStartPage::pageFolders()
{
    QStringList folders{webFolder()};
    for (const QString& folder : AxWebPackage::checkedFolders())
        folders.append(AxWebPackage::folderPath(folder));
    return folders;
}

bool HybridStartPage::isLocalPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    if (!inside(webFolder(), path).isEmpty())
        return true;
    for (const QString& folder : AxWebPackage::checkedFolders())
        if (!inside(AxWebPackage::folderPath(folder), path).isEmpty())
            return true;
    return false;
}

} // namespace ax
