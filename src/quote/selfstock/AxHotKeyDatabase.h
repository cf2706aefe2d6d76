#pragma once
// The hot-key database: the read-only file "hotkey.sqlite" of the application package
// (table "hotkey_table", first three columns code, name, target), one connection opened
// on demand and kept until closed. Opening, querying and closing share one lock, so the
// shell may open it on a background thread while the search queries on the main one.
#include "quote/selfstock/AxSearchCodeInfo.h"

#include <QList>
#include <QString>
#include <mutex>
#include <optional>

struct sqlite3;

namespace ax {

class AxHotKeyDatabase {
public:
    static AxHotKeyDatabase& sharedManager();

    // The file opened; the package's "hotkey.sqlite" unless a test names another.
    static void setDatabasePathForTesting(const QString& path);

    bool openDatabase();
    bool closeDatabase();
    // Rows whose key begins with `text`, then rows holding it after a first character
    // (each at most `limit`), ordered by key, first `limit` (none below 1), duplicates
    // dropped. The text is always a bound parameter. Nothing when the file cannot be
    // opened; an empty list when the statement cannot be prepared.
    std::optional<QList<AxHotKey>> queryHotkeyWithCondition(const QString& text, int limit);
    static std::optional<QList<AxHotKey>> queryHotkey(const QString& text, int limit)
    {
        return sharedManager().queryHotkeyWithCondition(text, limit);
    }

    ~AxHotKeyDatabase();

private:
    AxHotKeyDatabase() = default;
    bool openLocked();

    std::mutex lock_;
    struct sqlite3* db_ = nullptr; // the open connection, used under lock_ from any thread
};

} // namespace ax
