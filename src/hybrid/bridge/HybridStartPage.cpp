#include "hybrid/bridge/HybridStartPage.h"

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

} // namespace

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
    const qsizetype docs = path.indexOf(QLatin1String("Documents/"));
    const QString candidate = docs >= 0 ? path.mid(docs + 10) : QFileInfo(path).fileName();
    QString file;
    if (!candidate.isEmpty())
        file = inside(axp::Sandbox::documentsDir(), QDir(axp::Sandbox::documentsDir()).filePath(candidate));
    if (file.isEmpty())
        file = inside(axp::Sandbox::bundleDir(), packagePath(startPage, wwwFolder));
    if (file.isEmpty())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(file);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

bool HybridStartPage::isLocalPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    return !inside(axp::Sandbox::bundleDir(), path).isEmpty() || !inside(axp::Sandbox::documentsDir(), path).isEmpty();
}

} // namespace ax
