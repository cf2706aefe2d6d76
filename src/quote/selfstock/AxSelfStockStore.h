#pragma once
// The self-stock and recently browsed lists: the share of the settings helper
// (AxSysConfig) that keeps the user's watch list ("my_stocks") and the stocks looked at
// lately ("last_browse"), their list text, and the bus events 4001 (added), 4002
// (deleted) and 4003 (replaced, reordered or reset) that announce changes of the watch
// list. Everything that shows or changes self stocks goes through these operations.
//
// Entries are AxCodeInfo values; two entries are the same stock when code text and
// code type are equal. The key of an entry is "<signed type>-<code>", so types of
// 0x8000 and above are written negative (0x9000 with "ABC" is "-28672-ABC").
//
// Main thread only; bus listeners run inside the changing call.
#include "quote/protocol/frame/AxCodeInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace ax {

class AxSelfStockStore {
public:
    static constexpr int kEventAdded = 4001;
    static constexpr int kEventDeleted = 4002;
    static constexpr int kEventReplaced = 4003;
    static constexpr int kEventStockTop = 4005;

    static AxSelfStockStore& sharedManager();
    // Test only: forgets both lists (absent again) and the capacity.
    static void resetForTesting();

    // --- list text ------------------------------------------------------------------
    static QString keyOfCode(const QString& code, std::int16_t type);
    static QString keyOfCode(const AxCodeInfo& code) { return keyOfCode(code.getCode(), code.getCodeType()); }
    // Every entry's key followed by ","; "" for an empty list.
    static QString listTextOfStocks(const QList<AxCodeInfo>& stocks);
    // Reads list text: pieces split at ",", trimmed, "type-code" with anything after a
    // further hyphen ignored; malformed pieces are skipped. `keys` (optional) gets the
    // key of every entry as read.
    static QList<AxCodeInfo> stocksOfListText(const QString& text, QStringList* keys = nullptr);

    // --- self stocks --------------------------------------------------------------
    static QList<AxCodeInfo> myStocks(); // a snapshot
    static bool isMyStockContainCode(const AxCodeInfo& code);
    static bool isMyStockContainCode(const QString& code, std::int16_t type);
    static bool addMyStock(const AxCodeInfo& code);
    static bool addMyStockWithCode(const QString& code, std::int16_t type);
    static bool delMyStock(const AxCodeInfo& code);
    static bool delMyStockWithCode(const QString& code, std::int16_t type);
    static bool insertMyStockForTop(const AxCodeInfo& code);
    static void setMyStock(const QList<AxCodeInfo>& stocks);
    static void resetMyStock();
    static void saveMyStock();
    static bool exchangeMyStock(const AxCodeInfo& a, const AxCodeInfo& b);

    // --- recently browsed -----------------------------------------------------------
    static const QList<AxCodeInfo>& lastBrowseStocks();
    static void addLastBrowseStock(const AxCodeInfo& code);
    static void saveLastBrowseStocks();
    static void removeAllLastBrowseStocks();
    static void resetLastBrowseStocks();
    bool isLastBrowseStockContainCode(const AxCodeInfo& code);
    std::int64_t lastBrowseCount() const { return lastBrowseCount_; }

private:
    AxSelfStockStore() = default;
    void loadMyStocks();
    void loadLastBrowseStocks();
    void indexMyStocks();
    void removeEqual(QList<AxCodeInfo>& list, const AxCodeInfo& code);
    void announce(int event, const std::optional<AxCodeInfo>& code);

    std::optional<QList<AxCodeInfo>> myStocks_;
    QHash<QString, AxCodeInfo> myStocksDic_;
    std::optional<QList<AxCodeInfo>> lastBrowseStocks_;
    QHash<QString, AxCodeInfo> lastBrowseStocksDic_;
    std::int64_t lastBrowseCount_ = 20;
};

} // namespace ax
