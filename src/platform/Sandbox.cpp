#include "platform/Sandbox.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace axp {
namespace {

struct Paths {
    QString bundle;
    QString root;
    bool setUp = false;
};

QReadWriteLock& lock() {
    static QReadWriteLock l;
    return l;
}

Paths& paths() {
    static Paths p;
    return p;
}

QString cleanDir(const QString& dir) {
    if (dir.isEmpty()) return QString();
    QString p = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

QString root() {
    QReadLocker l(&lock());
    return paths().root;
}

} // namespace

void Sandbox::setup(const QString& bundleDir, const QString& dataRoot) {
    const QString bundle = cleanDir(bundleDir);
    const QString r = cleanDir(dataRoot);
    if (!r.isEmpty()) {
        QDir d;
        for (const char* sub : {"Documents", "Library", "Library/Caches", "Library/Preferences"})
            d.mkpath(r + u'/' + QLatin1String(sub));
    }
    QWriteLocker l(&lock());
    paths() = Paths{bundle, r, true};
}

bool Sandbox::isSetUp() {
    QReadLocker l(&lock());
    return paths().setUp;
}

QString Sandbox::bundleDir() {
    QReadLocker l(&lock());
    return paths().bundle;
}

QString Sandbox::dataRoot() { return root(); }
QString Sandbox::documentsDir() { return root() + QStringLiteral("/Documents"); }
QString Sandbox::libraryDir() { return root() + QStringLiteral("/Library"); }
QString Sandbox::cachesDir() { return root() + QStringLiteral("/Library/Caches"); }
QString Sandbox::preferencesDir() { return root() + QStringLiteral("/Library/Preferences"); }

QString Sandbox::pathForResource(const QString& name, const QString& type) {
    const QString bundle = bundleDir();
    if (bundle.isEmpty() || name.isEmpty()) return QString();
    QString file = name;
    if (!type.isEmpty()) file += (type.startsWith(u'.') ? QString() : QStringLiteral(".")) + type;
    const QString path = bundle + u'/' + file;
    return QFileInfo(path).isFile() ? path : QString();
}

QVariantMap Sandbox::infoDictionary() {
    const QString path = pathForResource(QStringLiteral("Info"), QStringLiteral("plist"));
    if (path.isEmpty()) return {};
    auto v = PropertyList::readFile(path);
    return v ? v->toMap() : QVariantMap();
}

} // namespace axp
