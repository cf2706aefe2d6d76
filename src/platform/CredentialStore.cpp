#include "platform/CredentialStore.h"

#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QVariantList>
#include <QVariantMap>

namespace axp {
namespace {

// The file is an array of items {group, service, account, secret}. It is only
// ever readable by the owner: it exists with 0600 before any secret goes in, and
// the atomic rewrite keeps the permissions of the file it replaces.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QMutex& mutex() {
    static QMutex m;
    return m;
}

QString& groupRef() {
    static QString g;
    return g;
}

QString credentialFilePath() {
    return Sandbox::libraryDir() + QStringLiteral("/credentials.plist");
}

QVariantList loadItems(const QString& path) {
    auto v = PropertyList::readFile(path);
    return v ? v->toList() : QVariantList();
}

bool matches(const QVariant& item, const QString& group, const QString& service, const QString& account) {
    const QVariantMap m = item.toMap();
    return m.value(QStringLiteral("group")).toString() == group &&
           m.value(QStringLiteral("service")).toString() == service &&
           m.value(QStringLiteral("account")).toString() == account;
}

// Makes sure `path` exists with owner-only permissions before anything is written.
bool prepareFile(const QString& path) {
    if (!makeDirs(QFileInfo(path).absolutePath())) return false;
    if (!QFileInfo::exists(path)) {
        QFile f(path);
        // Created with 0600 in one step: never a moment with wider permissions.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) return false;
        f.close();
    }
    // An older file may have been widened by someone; narrow it before the rewrite.
    if (!QFile::setPermissions(path, kOwnerOnly)) return false;
    return (QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther)) == 0;
}

bool saveItems(const QString& path, const QVariantList& items) {
    if (!prepareFile(path)) return false;
    return PropertyList::writeFile(path, items);
}

} // namespace

std::optional<QString> CredentialStore::get(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex());
    for (const QVariant& item : loadItems(credentialFilePath()))
        if (matches(item, groupRef(), service, account))
            return item.toMap().value(QStringLiteral("secret")).toString();
    return std::nullopt;
}

bool CredentialStore::set(const QString& service, const QString& account, const QString& secret) {
    QMutexLocker lock(&mutex());
    const QString path = credentialFilePath();
    QVariantList items = loadItems(path);
    QVariantMap entry{{QStringLiteral("group"), groupRef()},
                      {QStringLiteral("service"), service},
                      {QStringLiteral("account"), account},
                      {QStringLiteral("secret"), secret}};
    bool replaced = false;
    for (QVariant& item : items) {
        if (matches(item, groupRef(), service, account)) {
            item = entry;
            replaced = true;
            break;
        }
    }
    if (!replaced) items.append(entry);
    return saveItems(path, items);
}

bool CredentialStore::remove(const QString& service, const QString& account) {
    QMutexLocker lock(&mutex());
    const QString path = credentialFilePath();
    QVariantList items = loadItems(path);
    const qsizetype before = items.size();
    items.removeIf([&](const QVariant& item) { return matches(item, groupRef(), service, account); });
    if (items.size() == before) return false;
    return saveItems(path, items);
}

void CredentialStore::setAccessGroup(const QString& group) {
    QMutexLocker lock(&mutex());
    groupRef() = group;
}

QString CredentialStore::accessGroup() {
    QMutexLocker lock(&mutex());
    return groupRef();
}

} // namespace axp
