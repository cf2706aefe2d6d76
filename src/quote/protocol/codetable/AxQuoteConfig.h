#pragma once
// The local quote database "quoteinitdata.db": the full code table kept on the device
// (markets, kinds, trading segments and securities with the pinyin initials of their
// names), code search by code or initials, name and kind lookups, clock texts of
// minute indexes and the market prefixes of code texts.
//
// Saving is all or nothing: an answered code table is saved in one transaction that
// either lands whole or, on any failure, leaves the previous table as it was; a cut
// answer is not saved at all. Every statement takes the server's codes and names and
// the user's search text as bound values. The store serialises its use: every call
// takes one lock, and each thread reaches the file through a connection of its own.
#include "quote/protocol/answers/AxQuoteCodeTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace ax {

struct TimeQuantum {
    std::int16_t kindCode = 0;
    std::int16_t openTime = 0;
    std::int16_t closeTime = 0;
};

struct StockInfo {
    QString stockCode;
    QString stockName;
    std::int16_t kindCode = 0;
    QString pinYin;
};

struct StockInitInfoModel {
    QString code;
    QString name;
    std::int64_t type = 0;
    QString pinyin;
};

// A character's 16-bit code in lower-case hexadecimal -> its initial letters.
using AxPyjcMap = QHash<QString, QString>;

class AxQuoteConfig {
public:
    // Initials variants kept per name, and the characters of a name looked at: a name
    // of many polyphonic characters would otherwise give exponentially many.
    static constexpr int kMaxVariants = 16;
    static constexpr int kMaxNameChars = 32;

    // The process-wide store: "quoteinitdata.db" in the Documents folder and the
    // package's "pyjc" list, created on first use.
    static AxQuoteConfig& instance();
    // A store on the given files (tests, tools).
    AxQuoteConfig(QString databasePath, QString pyjcPath);
    ~AxQuoteConfig();
    AxQuoteConfig(const AxQuoteConfig&) = delete;
    AxQuoteConfig& operator=(const AxQuoteConfig&) = delete;

    // Opens (or creates) the file and creates the missing tables; true when ready.
    bool checkDatabase();
    bool isReady() const;

    // Saves an answered full or update table; false (nothing changed) when the answer
    // is cut, the store is not ready or any statement fails.
    bool addInitPacket(const AxQuoteInitData& packet);
    bool saveMarkets(const std::vector<SecuMarketData>& markets);
    // Saves one market in its own transaction.
    bool saveSecuMarketData(const SecuMarketData& market, const AxPyjcMap& pyjc);

    static AxPyjcMap dealPYJCWithDic(const QVariantMap& dic);
    static QString getPYFromDic(const AxPyjcMap& pyjc, QChar c);
    // Every initials variant of a name, at most kMaxVariants.
    static QStringList getFirstPYLetterWithName(const QString& name, const AxPyjcMap& pyjc);
    // The loaded "pyjc" map (empty when the list is missing).
    const AxPyjcMap& pyjc();

    // Database queries; empty answers when the store is not ready.
    std::vector<SecuInfo> getSecuInfoList(std::int16_t kind);
    SecuInfo getSecuInfoFromCodeInfo(const AxCodeInfo& code);
    SecuInfo getSecuInfo(const QString& code, std::int16_t kind);
    std::vector<StockInitInfoModel> getStockInfoByCode(const QString& code);
    StockInitInfoModel getStockInfoByCode(const QString& code, std::int16_t kind);
    std::int16_t getMarketTypeWithCode(const QString& code);
    std::vector<SecuritiesCRC> getMarketCRCList();
    std::int16_t getStockQuantityWithMarkey(std::int16_t kind);
    std::vector<TimeQuantum> getTradingTimesWithMarket(std::int16_t kind);
    int getTotalTradingMinutesWithMarket(std::int16_t kind);
    bool isRefreshTime(std::int16_t kind, int index);
    // Code search by code or initials: codes beginning with the text, codes holding it
    // further in, initials beginning with it, initials holding it; rows [begin,
    // begin + count) of that list without repeats. "%" and "_" match themselves. Within a
    // kind: the kind's codes or first initials beginning with the text, then the other
    // kinds'. Each runs on the file's search index (kept with the table), so a keystroke
    // costs the rows found, not the table.
    std::vector<StockInfo> search(const QString& text, int begin, int count);
    std::vector<StockInfo> search(const QString& text, int begin, int count, std::int16_t kind);
    // The same search as a scan of the whole table with LIKE, as where the file's SQLite
    // cannot hold the index (no FTS5): the same rows in the same order.
    std::vector<StockInfo> scanSearch(const QString& text, int begin, int count,
                                      std::optional<std::int16_t> kind = std::nullopt);
    // Whether the file holds the search index.
    bool hasSearchIndex() const;
    std::vector<StockInitInfoModel> getInitInfoWithValue(const QString& text, int begin, int count);

    // The saved market tables (memory only).
    const std::vector<SecuMarketData>& getSecuMarketList() const { return initDataArray_; }
    const SecuType* getSecuType(std::int16_t codeType) const;
    std::vector<const SecuType*> getSecuTypes(std::int16_t marketKind) const;
    QVariantList getKindOfMarket(std::int16_t marketKind) const;
    QVariantList getBourseOfMarket(std::int16_t market) const;

    // Clock and date texts of a minute index of a kind's trading day; empty outside it.
    QString formatTime(int index, std::int16_t kind);
    QString formatStockTime(int index, int second, std::int16_t kind);
    static QString formatDate(int index, std::int16_t kind);

    static QString codeInfoToStr(const std::optional<AxCodeInfo>& code);
    static QString codeInfosToStr(const std::vector<AxCodeInfo>& codes);
    static std::int16_t strConvertType(const QString& text);

private:
    QSqlDatabase db();
    bool saveLocked(const std::vector<SecuMarketData>& markets, const AxPyjcMap& pyjc);
    bool writeMarket(QSqlDatabase& db, const SecuMarketData& m, const AxPyjcMap& pyjc);
    std::optional<int> clockMinute(std::int16_t kind, int index);
    std::vector<StockInfo> searchRows(const QString& text, int begin, int count, std::optional<std::int16_t> kind,
                                      bool scan);
    bool makeSearchIndex(QSqlDatabase& db);
    bool makeNewPieces(QSqlDatabase& db);
    // The statement of this text on the calling thread's connection, compiled once and kept;
    // null when it does not compile.
    QSqlQuery* prepared(const QString& sql);

    QString databasePath_;
    QString pyjcPath_;
    QString connectionPrefix_;
    mutable std::recursive_mutex lock_;
    std::set<QString> connections_;
    // Compiled search statements by connection and text; released before the connections.
    std::map<std::pair<QString, QString>, std::unique_ptr<QSqlQuery>> prepared_;
    bool ready_ = false;
    bool indexed_ = false;
    std::optional<AxPyjcMap> pyjc_;
    std::vector<SecuMarketData> initDataArray_;
};

} // namespace ax
