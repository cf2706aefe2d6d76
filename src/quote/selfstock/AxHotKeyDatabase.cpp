#include "quote/selfstock/AxHotKeyDatabase.h"

#include "config/AxDebugLog.h"
#include "platform/Sandbox.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace ax {

namespace {

QString& pathOverride()
{
    static QString path;
    return path;
}

// Both sets are limited before the union, the union is ordered and limited again,
// and duplicates go last (DISTINCT over the ordered, limited rows keeps their order).
const char* const kQuery =
    "SELECT DISTINCT * FROM ("
    " SELECT * FROM (SELECT * FROM (SELECT * FROM hotkey_table WHERE hotkey_code LIKE :t || '%' LIMIT :n)"
    "  UNION ALL SELECT * FROM (SELECT * FROM hotkey_table WHERE hotkey_code LIKE '_%' || :t || '%' LIMIT :n))"
    " ORDER BY hotkey_code LIMIT :n)";

} // namespace

AxHotKeyDatabase& AxHotKeyDatabase::sharedManager()
{
    static AxHotKeyDatabase db;
    return db;
}

void AxHotKeyDatabase::setDatabasePathForTesting(const QString& path) { pathOverride() = path; }

AxHotKeyDatabase::~AxHotKeyDatabase() { closeDatabase(); }

bool AxHotKeyDatabase::openLocked()
{
    if (!connection_.isEmpty())
        return true;
    const QString path = pathOverride().isEmpty() ? axp::Sandbox::bundleDir() + QStringLiteral("/hotkey.sqlite")
                                                  : pathOverride();
    if (!QFileInfo::exists(path))
        return false;
    const QString name = QStringLiteral("ax_hotkey_%1").arg(reinterpret_cast<quintptr>(this));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
    }
    connection_ = name;
    return true;
}

bool AxHotKeyDatabase::openDatabase()
{
    std::lock_guard guard(lock_);
    return openLocked();
}

bool AxHotKeyDatabase::closeDatabase()
{
    std::lock_guard guard(lock_);
    if (connection_.isEmpty())
        return false;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
    return true;
}

std::optional<QList<AxHotKey>> AxHotKeyDatabase::queryHotkeyWithCondition(const QString& text, int limit)
{
    std::lock_guard guard(lock_);
    if (!openLocked())
        return std::nullopt;
    QList<AxHotKey> out;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.prepare(QString::fromLatin1(kQuery))) {
        AxDebugLog("Error: failed to prepare statement with message:get hotkeys.");
        return out;
    }
    q.bindValue(QStringLiteral(":t"), text);
    q.bindValue(QStringLiteral(":n"), limit < 1 ? -1 : limit);
    if (!q.exec())
        return out;
    while (q.next()) {
        AxHotKey k;
        k.code = q.value(0).toString();
        k.name = q.value(1).toString();
        k.target = q.value(2).toString();
        out.append(k);
    }
    return out;
}

} // namespace ax
