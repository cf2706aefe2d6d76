#include "quote/selfstock/AxHotKeyDatabase.h"

#include "config/AxDebugLog.h"
#include "platform/Sandbox.h"

#include <QFileInfo>
#include <sqlite3.h>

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
    " SELECT * FROM (SELECT * FROM (SELECT * FROM hotkey_table WHERE hotkey_code LIKE ?1 || '%' LIMIT ?2)"
    "  UNION ALL SELECT * FROM (SELECT * FROM hotkey_table WHERE hotkey_code LIKE '_%' || ?1 || '%' LIMIT ?2))"
    " ORDER BY hotkey_code LIMIT ?2)";

QString columnText(sqlite3_stmt* st, int i)
{
    if (sqlite3_column_count(st) <= i || sqlite3_column_type(st, i) == SQLITE_NULL)
        return QString();
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, i)) : QString();
}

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
    if (db_)
        return true;
    const QString path = pathOverride().isEmpty() ? axp::Sandbox::bundleDir() + QStringLiteral("/hotkey.sqlite")
                                                  : pathOverride();
    if (!QFileInfo::exists(path))
        return false;
    sqlite3* db = nullptr;
    // Read-only, and usable from the thread that opened it and the main thread alike
    // (every use holds lock_).
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    db_ = db;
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
    if (!db_)
        return false;
    if (sqlite3_close(db_) != SQLITE_OK)
        return false;
    db_ = nullptr;
    return true;
}

std::optional<QList<AxHotKey>> AxHotKeyDatabase::queryHotkeyWithCondition(const QString& text, int limit)
{
    std::lock_guard guard(lock_);
    if (!openLocked())
        return std::nullopt;
    QList<AxHotKey> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, kQuery, -1, &st, nullptr) != SQLITE_OK) {
        AxDebugLog("Error: failed to prepare statement with message:get hotkeys.");
        sqlite3_finalize(st);
        return out;
    }
    const QByteArray t = text.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit < 1 ? -1 : limit);
    while (sqlite3_step(st) == SQLITE_ROW) {
        AxHotKey k;
        k.code = columnText(st, 0);
        k.name = columnText(st, 1);
        k.target = columnText(st, 2);
        out.append(k);
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace ax
