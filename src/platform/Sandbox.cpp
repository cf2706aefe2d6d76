#include "platform/Sandbox.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <sys/stat.h>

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
        // The data folder is the user's alone (the settings file holds the access token, the
        // registered phone and remembered accounts): each folder is made for its owner only,
        // and one that is there already, or made with missing parents, is narrowed to that.
        for (const QString& dir : {r, r + QStringLiteral("/Documents"), r + QStringLiteral("/Library"),
                                   r + QStringLiteral("/Library/Caches"), r + QStringLiteral("/Library/Preferences")}) {
            const QByteArray path = QFile::encodeName(dir);
            if (::mkdir(path.constData(), S_IRWXU) != 0 && errno == ENOENT) QDir().mkpath(dir);
            struct stat st {};
            if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0)
                ::chmod(path.constData(), st.st_mode & ~mode_t(077));
        }
    }
    QWriteLocker l(&lock());
    paths() = Paths{bundle, r, true};
}

QString Sandbox::dataRootRefusal(const QString& dataRoot) {
    const QString r = cleanDir(dataRoot);
    if (r.isEmpty()) return QStringLiteral("no data folder given");
    const uid_t me = ::geteuid();
    struct stat st {};
    // The root may be a link the user gave; what it names is judged.
    const QByteArray root = QFile::encodeName(r);
    if (::stat(root.constData(), &st) != 0) {
        if (errno == ENOENT) return QString();
        return QStringLiteral("the data folder %1 cannot be read: %2").arg(r, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("the data folder %1 is not a folder").arg(r);
    if (st.st_uid != me)
        return QStringLiteral("the data folder %1 belongs to another user (uid %2): give a folder of your own").arg(r).arg(st.st_uid);
    for (const char* sub : {"/Documents", "/Library", "/Library/Caches", "/Library/Preferences"}) {
        const QString dir = r + QLatin1String(sub);
        if (::lstat(QFile::encodeName(dir).constData(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) return QStringLiteral("the data folder %1 is a symbolic link").arg(dir);
        if (st.st_uid != me)
            return QStringLiteral("the data folder %1 belongs to another user (uid %2): give a folder of your own").arg(dir).arg(st.st_uid);
    }
    return QString();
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
