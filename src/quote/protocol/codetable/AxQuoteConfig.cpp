#include "quote/protocol/codetable/AxQuoteConfig.h"

#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <atomic>

namespace ax {

namespace {

const char* const kSchema[][2] = {
    {"bourseinfo", "CREATE TABLE bourseinfo (boursetype integer,boursename text,secuCRC integer,boursecount integer)"},
    {"timequantum", "CREATE TABLE timequantum (kindcode integer,opentime integer,closetime integer)"},
    {"kindinfo", "CREATE TABLE kindinfo (kindcode integer,kindname text,priceunit integer,stockcount integer,"
                 "totaltime integer,tradetimes integer,codelength integer,namelength integer)"},
    {"stockinfo", "CREATE TABLE stockinfo (stockcode text,stockname text,kindcode integer,pinyin text)"},
};

// The search index over the code table, kept with it in the same transaction:
// - "stocksearch": SQLite's FTS5 with its trigram tokenizer over the codes and the initials,
//   for texts of three characters or more (a trigram phrase finds every row holding the
//   text; the search's own LIKE tests then run on those rows only), kept by triggers;
// - "stockgram": for shorter texts, every one- and two-character piece of a code and of the
//   initials under its place in the search's order: part 1 the code's start, part 2 later in
//   the code (not also its start), part 3 the start of an initials variant, part 4 later in
//   the initials; each with the column the part is ordered by. The pieces are lower-cased
//   as LIKE compares them (ASCII letters only), so equal pieces are a LIKE match. A removed
//   row's pieces go with it (trigger); an added row is listed in "stockgram_new" and its
//   pieces are made for all such rows at once before the save commits (made row by row in a
//   trigger, a table of 20,000 took four times as long), or before a search if another
//   writer added rows.
// "stockgram_pos" numbers the characters of a column; initials run to 16 variants of 32
// letters.
constexpr int kGramPositions = 1024;

// The pieces of the rows listed in "stockgram_new".
QString gramRowsOfNew()
{
    const QString from =
        QStringLiteral(" FROM (SELECT rowid AS rid, stockcode AS c, pinyin AS p FROM stockinfo"
                       " WHERE rowid IN (SELECT rid FROM stockgram_new)) r,"
                       " stockgram_pos, (SELECT 1 AS l UNION ALL SELECT 2) w WHERE ");
    return QStringLiteral("INSERT OR IGNORE INTO stockgram (gram, part, k, rid)"
                          " SELECT lower(substr(r.c, n, l)), CASE WHEN n = 1 THEN 1 ELSE 2 END, r.c, r.rid") +
           from +
           QStringLiteral("n <= length(r.c) AND n + l - 1 <= length(r.c)"
                          " AND (n = 1 OR lower(substr(r.c, 1, l)) <> lower(substr(r.c, n, l)))"
                          " UNION ALL SELECT lower(substr(r.p, n, l)), 3, r.p, r.rid") +
           from +
           QStringLiteral("n <= length(r.p) AND n + l - 1 <= length(r.p) AND (n = 1 OR substr(r.p, n - 1, 1) = ',')"
                          " UNION ALL SELECT lower(substr(r.p, n, l)), 4, r.c, r.rid") +
           from + QStringLiteral("n BETWEEN 2 AND length(r.p) AND n + l - 1 <= length(r.p)");
}

// Names of every part of the index; the last is made last, so its presence means a whole index.
const char* const kIndexParts[][2] = {
    {"stockgram_pos", "table"},          {"stockgram", "table"},
    {"stockgram_new", "table"},          {"stocksearch", "table"},
    {"stockinfo_search_ad", "trigger"}, {"stockinfo_search_au", "trigger"},
    {"stockinfo_search_ai", "trigger"},
};

QStringList indexStatements()
{
    const QString forget = QStringLiteral(" INSERT INTO stocksearch (stocksearch, rowid, stockcode, pinyin)"
                                          "  VALUES ('delete', old.rowid, old.stockcode, old.pinyin);"
                                          " DELETE FROM stockgram WHERE rid = old.rowid;");
    const QString learn = QStringLiteral(" INSERT INTO stocksearch (rowid, stockcode, pinyin)"
                                         "  VALUES (new.rowid, new.stockcode, new.pinyin);"
                                         " INSERT OR IGNORE INTO stockgram_new VALUES (new.rowid);");
    return {
        QStringLiteral("CREATE TABLE stockgram_pos (n INTEGER PRIMARY KEY)"),
        QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1)"
                       " INSERT INTO stockgram_pos SELECT n FROM s")
            .arg(kGramPositions),
        QStringLiteral("CREATE TABLE stockgram (gram TEXT, part INTEGER, k TEXT, rid INTEGER,"
                       " PRIMARY KEY (gram, part, k, rid)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX stockgram_rid ON stockgram (rid)"),
        QStringLiteral("CREATE TABLE stockgram_new (rid INTEGER PRIMARY KEY)"),
        QStringLiteral("CREATE VIRTUAL TABLE stocksearch USING fts5(stockcode, pinyin, content='stockinfo',"
                       " content_rowid='rowid', tokenize='trigram')"),
        QStringLiteral("CREATE TRIGGER stockinfo_search_ad AFTER DELETE ON stockinfo BEGIN") + forget +
            QStringLiteral(" DELETE FROM stockgram_new WHERE rid = old.rowid; END"),
        QStringLiteral("CREATE TRIGGER stockinfo_search_au AFTER UPDATE ON stockinfo BEGIN") + forget + learn +
            QStringLiteral(" END"),
        // The rows already held (a file of an earlier build).
        QStringLiteral("INSERT INTO stocksearch (stocksearch) VALUES ('rebuild')"),
        QStringLiteral("INSERT INTO stockgram_new SELECT rowid FROM stockinfo"),
        QStringLiteral("CREATE TRIGGER stockinfo_search_ai AFTER INSERT ON stockinfo BEGIN") + learn +
            QStringLiteral(" END"),
    };
}

// Runs a statement with bound values; false on any failure.
bool exec(QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

bool exec(QSqlDatabase& db, const char* sql, std::initializer_list<QVariant> values)
{
    return exec(db, QString::fromLatin1(sql), values);
}

// A LIKE pattern of the user's text with its own "%" "_" and "\" taken literally.
QString escapeLike(const QString& t)
{
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

int bourseOf(std::int16_t type) { return static_cast<std::uint16_t>(type) & 0xFF00; }

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The initials shown for a found row: the first variant when the code holds the
// text, else the first variant holding it.
QString shownInitials(const QString& code, const QString& pinyin, const QString& text)
{
    const QStringList variants = pinyin.split(QLatin1Char(','));
    if (code.contains(text, Qt::CaseInsensitive))
        return variants.value(0);
    for (const QString& v : variants)
        if (v.contains(text, Qt::CaseInsensitive))
            return v;
    return QString();
}

} // namespace

AxQuoteConfig& AxQuoteConfig::instance()
{
    // Created once, under the lock of a function-local static.
    static AxQuoteConfig store(QDir(axp::Sandbox::documentsDir()).filePath(QStringLiteral("quoteinitdata.db")),
                               axp::Sandbox::pathForResource(QStringLiteral("pyjc"), QStringLiteral("plist")));
    return store;
}

AxQuoteConfig::AxQuoteConfig(QString databasePath, QString pyjcPath)
    : databasePath_(std::move(databasePath)), pyjcPath_(std::move(pyjcPath))
{
    static std::atomic<int> serial{0};
    connectionPrefix_ = QStringLiteral("axquoteconfig-%1-").arg(serial++);
    checkDatabase();
}

AxQuoteConfig::~AxQuoteConfig()
{
    std::lock_guard g(lock_);
    prepared_.clear();
    for (const QString& name : connections_)
        QSqlDatabase::removeDatabase(name);
}

QSqlDatabase AxQuoteConfig::db()
{
    // A connection may only be used by the thread that made it: one per thread.
    // Numbered per thread for the life of the process, so a later thread never meets a
    // dead thread's connection.
    static std::atomic<int> threads{0};
    thread_local const int thread = threads++;
    const QString name = connectionPrefix_ + QString::number(thread);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name, true);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    d.setDatabaseName(databasePath_);
    connections_.insert(name);
    d.open();
    return d;
}

bool AxQuoteConfig::checkDatabase()
{
    std::lock_guard g(lock_);
    QSqlDatabase d = db();
    if (!d.isOpen())
        return ready_ = false;
    const QStringList tables = d.tables();
    for (const auto& t : kSchema)
        if (!tables.contains(QString::fromLatin1(t[0])) && !exec(d, t[1], {}))
            return ready_ = false;
    indexed_ = makeSearchIndex(d);
    return ready_ = true;
}

bool AxQuoteConfig::makeSearchIndex(QSqlDatabase& d)
{
    QSqlQuery q(d);
    if (q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'stockinfo_search_ai'")) &&
        q.next())
        return true;
    q.finish();
    // Made whole in one transaction, or not at all: without it the search scans the table.
    if (!d.transaction())
        return false;
    bool ok = true;
    for (const auto& p : kIndexParts)
        ok = ok && exec(d, QStringLiteral("DROP %1 IF EXISTS %2").arg(QString::fromLatin1(p[1]), QString::fromLatin1(p[0])), {});
    for (const QString& sql : indexStatements())
        ok = ok && exec(d, sql, {});
    if (ok && makeNewPieces(d) && d.commit())
        return true;
    d.rollback();
    return false;
}

bool AxQuoteConfig::makeNewPieces(QSqlDatabase& d)
{
    return exec(d, gramRowsOfNew(), {}) && exec(d, "DELETE FROM stockgram_new", {});
}

QSqlQuery* AxQuoteConfig::prepared(const QString& sql)
{
    QSqlDatabase d = db();
    auto& q = prepared_[{d.connectionName(), sql}];
    if (!q) {
        q = std::make_unique<QSqlQuery>(d);
        if (!q->prepare(sql)) {
            q.reset(); // compiled again next time
            return nullptr;
        }
    }
    return q.get();
}

bool AxQuoteConfig::isReady() const
{
    std::lock_guard g(lock_);
    return ready_;
}

bool AxQuoteConfig::hasSearchIndex() const
{
    std::lock_guard g(lock_);
    return ready_ && indexed_;
}

const AxPyjcMap& AxQuoteConfig::pyjc()
{
    std::lock_guard g(lock_);
    if (!pyjc_) {
        auto v = axp::PropertyList::readFile(pyjcPath_);
        pyjc_ = v ? dealPYJCWithDic(v->toMap()) : AxPyjcMap();
    }
    return *pyjc_;
}

// ---------------------------------------------------------------------------------
AxPyjcMap AxQuoteConfig::dealPYJCWithDic(const QVariantMap& dic)
{
    AxPyjcMap map;
    for (auto it = dic.begin(); it != dic.end(); ++it) {
        const QString letter = it.key();
        for (const QVariant& v : it.value().toList()) {
            const QString text = v.toString();
            if (text.isEmpty())
                continue;
            const QString key = QString::number(text.at(0).unicode(), 16);
            auto found = map.find(key);
            if (found == map.end())
                map.insert(key, letter);
            else if (*found != letter)
                *found += letter;
        }
    }
    return map;
}

QString AxQuoteConfig::getPYFromDic(const AxPyjcMap& pyjc, QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return QString(c);
    if (u <= 128)
        return QString();
    return pyjc.value(QString::number(u, 16));
}

QStringList AxQuoteConfig::getFirstPYLetterWithName(const QString& name, const AxPyjcMap& pyjc)
{
    QStringList variants{QString()};
    const qsizetype n = std::min<qsizetype>(name.size(), kMaxNameChars);
    for (qsizetype i = 0; i < n; ++i) {
        const QString letters = getPYFromDic(pyjc, name.at(i));
        if (letters.isEmpty())
            continue;
        if (letters.size() == 1) {
            for (QString& v : variants)
                v += letters;
            continue;
        }
        // From the last variant to the first: the first reading extends it, further
        // readings add copies at the end while there is room.
        for (qsizetype k = variants.size() - 1; k >= 0; --k) {
            const QString base = variants[k];
            variants[k] = base + letters.at(0);
            for (qsizetype l = 1; l < letters.size(); ++l)
                if (variants.size() < kMaxVariants)
                    variants.append(base + letters.at(l));
        }
    }
    return variants;
}

// ---------------------------------------------------------------------------------
bool AxQuoteConfig::addInitPacket(const AxQuoteInitData& packet)
{
    const AxAnsInitData* ans = packet.getAns();
    if (!ans || !ans->isComplete() || ans->getData().empty())
        return false; // a cut table is never saved over the one held
    return saveMarkets(ans->getData());
}

bool AxQuoteConfig::saveMarkets(const std::vector<SecuMarketData>& markets)
{
    std::lock_guard g(lock_);
    return saveLocked(markets, pyjc());
}

bool AxQuoteConfig::saveSecuMarketData(const SecuMarketData& market, const AxPyjcMap& pyjc)
{
    std::lock_guard g(lock_);
    return saveLocked({market}, pyjc);
}

bool AxQuoteConfig::saveLocked(const std::vector<SecuMarketData>& markets, const AxPyjcMap& pyjc)
{
    if (!ready_)
        return false;
    QSqlDatabase d = db();
    if (!d.transaction())
        return false;
    for (const SecuMarketData& m : markets)
        if (!writeMarket(d, m, pyjc) || (indexed_ && !makeNewPieces(d))) {
            d.rollback();
            return false;
        }
    if (!d.commit()) {
        d.rollback();
        return false;
    }
    // The memory list follows what landed: a complete market replaces its earlier
    // table; updates only carry changes and leave it.
    for (const SecuMarketData& m : markets) {
        if (m.version > 0)
            continue;
        std::erase_if(initDataArray_, [&](const SecuMarketData& o) {
            return o.secuCRC.getMarketType() == m.secuCRC.getMarketType();
        });
        initDataArray_.push_back(m);
    }
    return true;
}

bool AxQuoteConfig::writeMarket(QSqlDatabase& d, const SecuMarketData& m, const AxPyjcMap& pyjc)
{
    auto insertKind = [&](const SecuType& t) {
        for (const SecuTimeType& s : t.secuTypeTimeList)
            if (s.openTime >= 0 && s.closeTime >= 0 &&
                !exec(d, "INSERT INTO timequantum (kindcode,opentime,closetime) VALUES (?,?,?)",
                      {t.stockType, s.openTime, s.closeTime}))
                return false;
        return exec(d,
                    "INSERT INTO kindinfo (kindcode,kindname,priceunit,stockcount,totaltime,tradetimes,codelength,"
                    "namelength) VALUES (?,?,?,?,?,?,?,?)",
                    {t.stockType, t.typeName, t.priceUnit, t.total, t.totalTime, t.typeTimeSize, t.codeLength,
                     t.nameLength});
    };
    auto insertStock = [&](const SecuType& t, const SecuInfo& s) {
        const QString pinyin = getFirstPYLetterWithName(s.stockName, pyjc).join(QLatin1Char(','));
        return exec(d, "INSERT INTO stockinfo (stockcode,stockname,kindcode,pinyin) VALUES (?,?,?,?)",
                    {s.stockCode, s.stockName, t.stockType, pinyin});
    };

    if (m.version <= 0) {
        // A complete table replaces everything held for the bourses it covers.
        std::set<int> bourses;
        for (const SecuType& t : m.secuTypeList)
            bourses.insert(bourseOf(t.stockType));
        const std::int16_t marketRow =
            m.secuTypeList.empty() ? m.secuCRC.getMarketType()
                                   : static_cast<std::int16_t>(m.secuTypeList.front().stockType & ~0xFF);
        if (!exec(d, "DELETE FROM bourseinfo WHERE boursetype = ?", {marketRow}))
            return false;
        for (int b : bourses)
            if (!exec(d, "DELETE FROM timequantum WHERE (kindcode & 65280) = ?", {b}) ||
                !exec(d, "DELETE FROM kindinfo WHERE (kindcode & 65280) = ?", {b}) ||
                !exec(d, "DELETE FROM stockinfo WHERE (kindcode & 65280) = ?", {b}))
                return false;
        if (!exec(d, "INSERT INTO bourseinfo (boursetype,boursename,secuCRC,boursecount) VALUES (?,?,?,?)",
                  {marketRow, m.typeName, m.secuCRC.getCRC(), m.count}))
            return false;
        for (const SecuType& t : m.secuTypeList) {
            if (!insertKind(t))
                return false;
            for (const SecuInfo& s : t.secuInfoList)
                if (!insertStock(t, s))
                    return false;
        }
        return true;
    }
    // An update: kinds are replaced by kind code, securities act on their flags.
    if (!exec(d, "UPDATE bourseinfo SET secuCRC = ? WHERE boursetype = ?",
              {m.secuCRC.getCRC(),
               m.secuTypeList.empty() ? m.secuCRC.getMarketType()
                                      : static_cast<std::int16_t>(m.secuTypeList.front().stockType & ~0xFF)}))
        return false;
    for (const SecuType& t : m.secuTypeList) {
        if (!exec(d, "DELETE FROM kindinfo WHERE kindcode = ?", {t.stockType}) ||
            !exec(d, "DELETE FROM timequantum WHERE kindcode = ?", {t.stockType}) || !insertKind(t))
            return false;
        for (const SecuInfo& s : t.secuInfoList) {
            switch (s.flag) {
            case 1:
                if (!insertStock(t, s))
                    return false;
                break;
            case 2:
                if (!exec(d, "DELETE FROM stockinfo WHERE stockcode = ?", {s.stockCode}) || !insertStock(t, s))
                    return false;
                break;
            case 3:
                if (!exec(d, "DELETE FROM stockinfo WHERE stockcode = ?", {s.stockCode}))
                    return false;
                break;
            default: break;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------
std::vector<SecuInfo> AxQuoteConfig::getSecuInfoList(std::int16_t kind)
{
    std::lock_guard g(lock_);
    std::vector<SecuInfo> out;
    if (!ready_)
        return out;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT stockcode,stockname,pinyin FROM stockinfo WHERE kindcode = ?"));
    q.addBindValue(kind);
    if (!q.exec())
        return out;
    while (q.next()) {
        SecuInfo s;
        s.stockCode = q.value(QStringLiteral("stockcode")).toString();
        s.stockName = q.value(QStringLiteral("stockname")).toString();
        s.pinyin = q.value(QStringLiteral("pinyin")).toString();
        s.code = s.stockCode.toUtf8();
        s.name = s.stockName.toUtf8();
        out.push_back(std::move(s));
    }
    return out;
}

SecuInfo AxQuoteConfig::getSecuInfoFromCodeInfo(const AxCodeInfo& code)
{
    return getSecuInfo(code.getCode(), code.getCodeType());
}

SecuInfo AxQuoteConfig::getSecuInfo(const QString& code, std::int16_t kind)
{
    std::lock_guard g(lock_);
    SecuInfo s;
    s.stockCode = code;
    s.code = code.toUtf8();
    if (!ready_)
        return s;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT stockname FROM stockinfo WHERE stockcode = ? AND kindcode = ? LIMIT 1"));
    q.addBindValue(code);
    q.addBindValue(kind);
    if (q.exec() && q.next()) {
        s.stockName = q.value(QStringLiteral("stockname")).toString();
        s.name = s.stockName.toUtf8();
    }
    return s;
}

std::vector<StockInitInfoModel> AxQuoteConfig::getStockInfoByCode(const QString& code)
{
    std::lock_guard g(lock_);
    std::vector<StockInitInfoModel> out;
    if (!ready_)
        return out;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT stockcode,stockname,kindcode,pinyin FROM stockinfo WHERE stockcode = ?"));
    q.addBindValue(code);
    if (!q.exec())
        return out;
    while (q.next())
        out.push_back({q.value(QStringLiteral("stockcode")).toString(), q.value(QStringLiteral("stockname")).toString(),
                       q.value(QStringLiteral("kindcode")).toLongLong(), q.value(QStringLiteral("pinyin")).toString()});
    return out;
}

StockInitInfoModel AxQuoteConfig::getStockInfoByCode(const QString& code, std::int16_t kind)
{
    std::lock_guard g(lock_);
    StockInitInfoModel m{code, QString(), kind, QString()};
    if (!ready_)
        return m;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT stockname,pinyin FROM stockinfo WHERE stockcode = ? AND kindcode = ? LIMIT 1"));
    q.addBindValue(code);
    q.addBindValue(kind);
    if (q.exec() && q.next()) {
        m.name = q.value(QStringLiteral("stockname")).toString();
        m.pinyin = q.value(QStringLiteral("pinyin")).toString();
    }
    return m;
}

std::int16_t AxQuoteConfig::getMarketTypeWithCode(const QString& code)
{
    std::lock_guard g(lock_);
    if (!ready_)
        return 0;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT kindcode FROM stockinfo WHERE stockcode = ? LIMIT 1"));
    q.addBindValue(code);
    return q.exec() && q.next() ? static_cast<std::int16_t>(q.value(0).toInt()) : 0;
}

std::vector<SecuritiesCRC> AxQuoteConfig::getMarketCRCList()
{
    std::lock_guard g(lock_);
    std::vector<SecuritiesCRC> out;
    if (!ready_)
        return out;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT boursetype,secuCRC FROM bourseinfo")))
        return out;
    while (q.next())
        out.emplace_back(static_cast<std::int16_t>(q.value(QStringLiteral("boursetype")).toInt()),
                         static_cast<std::int32_t>(q.value(QStringLiteral("secuCRC")).toLongLong()));
    return out;
}

std::int16_t AxQuoteConfig::getStockQuantityWithMarkey(std::int16_t kind)
{
    std::lock_guard g(lock_);
    if (!ready_)
        return 0;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT stockcount FROM kindinfo WHERE kindcode = ? LIMIT 1"));
    q.addBindValue(kind);
    return q.exec() && q.next() ? static_cast<std::int16_t>(q.value(0).toInt()) : 0;
}

std::vector<TimeQuantum> AxQuoteConfig::getTradingTimesWithMarket(std::int16_t kind)
{
    std::lock_guard g(lock_);
    std::vector<TimeQuantum> out;
    if (!ready_)
        return out;
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT opentime,closetime FROM timequantum WHERE kindcode = ? ORDER BY rowid"));
    q.addBindValue(kind);
    if (!q.exec())
        return out;
    while (q.next())
        out.push_back({kind, static_cast<std::int16_t>(q.value(QStringLiteral("opentime")).toInt()),
                       static_cast<std::int16_t>(q.value(QStringLiteral("closetime")).toInt())});
    return out;
}

int AxQuoteConfig::getTotalTradingMinutesWithMarket(std::int16_t kind)
{
    int total = 0;
    for (const TimeQuantum& t : getTradingTimesWithMarket(kind))
        total += t.closeTime - t.openTime;
    return total;
}

std::optional<int> AxQuoteConfig::clockMinute(std::int16_t kind, int index)
{
    int i = index;
    for (const TimeQuantum& t : getTradingTimesWithMarket(kind)) {
        if (t.openTime == -1)
            break;
        i += t.openTime;
        if (t.closeTime >= i)
            return i;
        i -= t.closeTime;
    }
    return std::nullopt;
}

bool AxQuoteConfig::isRefreshTime(std::int16_t kind, int index)
{
    std::lock_guard g(lock_);
    return ready_ && clockMinute(kind, index).has_value();
}

QString AxQuoteConfig::formatTime(int index, std::int16_t kind)
{
    std::lock_guard g(lock_);
    if (!ready_ && !checkDatabase())
        return QString();
    auto m = clockMinute(kind, index);
    if (!m)
        return QString();
    int minute = *m > 1439 ? *m - 1440 : *m;
    return two(minute / 60) + QLatin1Char(':') + two(minute % 60);
}

QString AxQuoteConfig::formatStockTime(int index, int second, std::int16_t kind)
{
    std::lock_guard g(lock_);
    if (!ready_ && !checkDatabase())
        return QString();
    if ((static_cast<std::uint16_t>(kind) & 0xF000) == 0x1000) {
        if (index == 0)
            return QStringLiteral("9:25:00");
        --index;
    }
    auto m = clockMinute(kind, index);
    if (!m)
        return QString();
    int minute = *m > 1439 ? *m - 1440 : *m;
    return two(minute / 60) + QLatin1Char(':') + two(minute % 60) + QLatin1Char(':') + two(second);
}

QString AxQuoteConfig::formatDate(int index, std::int16_t)
{
    // The exchange's date (UTC+8); the day before or after moves with the calendar.
    QDate date = axp::exchangeToday();
    if (index < 0)
        date = date.addDays(-1);
    else if (index > 1439)
        date = date.addDays(1);
    return two(date.month()) + QLatin1Char(':') + two(date.day());
}

// ---------------------------------------------------------------------------------
std::vector<StockInfo> AxQuoteConfig::searchRows(const QString& text, int begin, int count,
                                                 std::optional<std::int16_t> kind, bool scan)
{
    std::vector<StockInfo> out;
    if (!ready_ || text.isEmpty() || count <= 0)
        return out;
    begin = std::max(begin, 0);
    const QVariant limit(begin + count);
    const QString e = escapeLike(text);
    const QVariant starts(e + QLatin1Char('%'));
    const QVariant later(QStringLiteral("_%") + e + QLatin1Char('%'));
    const QVariant variant(QStringLiteral("%,") + e + QLatin1Char('%'));
    // The index narrows the rows each part's LIKE tests run on to those that may match, in
    // the table's order, so every part sorts the same rows as a scan of the whole table:
    // the same rows in the same order. A text of one or two characters (the trigrams need
    // three) is answered by its pieces, already in each part's order.
    const bool indexed = indexed_ && !scan;
    const bool trigram = text.toUcs4().size() >= 3;
    QString within;
    QVariant withinValue;
    if (indexed && trigram) {
        within = QStringLiteral("rowid IN (SELECT rowid FROM stocksearch WHERE stocksearch MATCH ?) AND ");
        QString phrase = text;
        withinValue = QString(QLatin1Char('"') + phrase.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'));
    } else if (indexed && kind) {
        within = QStringLiteral("rowid IN (SELECT rid FROM stockgram WHERE gram = lower(?) AND part IN (1, 3)) AND ");
        withinValue = text;
    }
    QVariantList values;
    auto part = [&](std::initializer_list<QVariant> v) {
        if (!within.isEmpty())
            values.append(withinValue);
        for (const QVariant& x : v)
            values.append(x);
    };
    if (indexed && !trigram) {
        // Rows another writer added since: their pieces first.
        QSqlQuery* pending = prepared(QStringLiteral("SELECT 1 FROM stockgram_new LIMIT 1"));
        const bool added = pending && pending->exec() && pending->next();
        if (pending)
            pending->finish();
        if (added) {
            QSqlDatabase d = db();
            if (!d.transaction())
                return out;
            if (!makeNewPieces(d) || !d.commit()) {
                d.rollback();
                return out;
            }
        }
    }
    QString sql;
    if (!kind && indexed && !trigram) {
        sql = QStringLiteral("SELECT s.stockcode,s.stockname,s.kindcode,s.pinyin FROM (");
        for (int n = 1; n <= 4; ++n) {
            if (n > 1)
                sql += QStringLiteral(" UNION ALL ");
            sql += QStringLiteral("SELECT * FROM (SELECT part, k, rid FROM stockgram WHERE gram = lower(?) AND part = %1"
                                  " ORDER BY k, rid LIMIT ?)")
                       .arg(n);
            values << text << limit;
        }
        sql += QStringLiteral(") g JOIN stockinfo s ON s.rowid = g.rid ORDER BY g.part, g.k, g.rid");
    } else if (!kind) {
        sql = QStringLiteral(
            "SELECT stockcode,stockname,kindcode,pinyin FROM ("
            " SELECT * FROM (SELECT 1 AS part, stockcode AS k, stockcode, stockname, kindcode, pinyin FROM stockinfo"
            "  WHERE %1stockcode LIKE ? ESCAPE '\\' ORDER BY stockcode LIMIT ?)"
            " UNION ALL SELECT * FROM (SELECT 2, stockcode, stockcode, stockname, kindcode, pinyin FROM stockinfo"
            "  WHERE %1stockcode LIKE ? ESCAPE '\\' AND stockcode NOT LIKE ? ESCAPE '\\' ORDER BY stockcode LIMIT ?)"
            " UNION ALL SELECT * FROM (SELECT 3, pinyin, stockcode, stockname, kindcode, pinyin FROM stockinfo"
            "  WHERE %1(pinyin LIKE ? ESCAPE '\\' OR pinyin LIKE ? ESCAPE '\\') ORDER BY pinyin LIMIT ?)"
            " UNION ALL SELECT * FROM (SELECT 4, stockcode, stockcode, stockname, kindcode, pinyin FROM stockinfo"
            "  WHERE %1pinyin LIKE ? ESCAPE '\\' ORDER BY stockcode LIMIT ?)"
            ") ORDER BY part, k").arg(within);
        part({starts, limit});
        part({later, starts, limit});
        part({starts, variant, limit});
        part({later, limit});
    } else {
        sql = QStringLiteral(
            "SELECT stockcode,stockname,kindcode,pinyin FROM ("
            " SELECT * FROM (SELECT 1 AS part, 0 AS kc, stockcode, stockname, kindcode, pinyin FROM stockinfo"
            "  WHERE %1kindcode = ? AND (stockcode LIKE ? ESCAPE '\\' OR pinyin LIKE ? ESCAPE '\\')"
            "  ORDER BY stockcode, pinyin LIMIT ?)"
            " UNION ALL SELECT * FROM (SELECT 2, kindcode, stockcode, stockname, kindcode, pinyin FROM stockinfo"
            "  WHERE %1kindcode <> ? AND (stockcode LIKE ? ESCAPE '\\' OR pinyin LIKE ? ESCAPE '\\')"
            "  ORDER BY kindcode, stockcode, pinyin LIMIT ?)"
            ") ORDER BY part, kc, stockcode, pinyin").arg(within);
        part({QVariant(*kind), starts, starts, limit});
        part({QVariant(*kind), starts, starts, limit});
    }
    // Compiled once per connection and text: a keystroke binds and steps it.
    QSqlQuery* query = prepared(sql);
    if (!query)
        return out;
    QSqlQuery& q = *query;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        q.finish();
        return out;
    }
    std::set<std::pair<QString, int>> seen;
    int skipped = 0;
    while (q.next() && static_cast<int>(out.size()) < count) {
        StockInfo s;
        s.stockCode = q.value(0).toString();
        s.stockName = q.value(1).toString();
        s.kindCode = static_cast<std::int16_t>(q.value(2).toInt());
        if (!seen.insert({s.stockCode, s.kindCode}).second)
            continue;
        if (skipped < begin) {
            ++skipped;
            continue;
        }
        s.pinYin = shownInitials(s.stockCode, q.value(3).toString(), text);
        out.push_back(std::move(s));
    }
    q.finish(); // reset: the kept statement holds no read of the file between keystrokes
    return out;
}

std::vector<StockInfo> AxQuoteConfig::search(const QString& text, int begin, int count)
{
    std::lock_guard g(lock_);
    return searchRows(text, begin, count, std::nullopt, false);
}

std::vector<StockInfo> AxQuoteConfig::search(const QString& text, int begin, int count, std::int16_t kind)
{
    std::lock_guard g(lock_);
    return searchRows(text, begin, count, kind, false);
}

std::vector<StockInfo> AxQuoteConfig::scanSearch(const QString& text, int begin, int count,
                                                 std::optional<std::int16_t> kind)
{
    std::lock_guard g(lock_);
    return searchRows(text, begin, count, kind, true);
}

std::vector<StockInitInfoModel> AxQuoteConfig::getInitInfoWithValue(const QString& text, int begin, int count)
{
    std::vector<StockInitInfoModel> out;
    for (const StockInfo& s : search(text, begin, count))
        out.push_back({s.stockCode, s.stockName, s.kindCode, s.pinYin});
    return out;
}

// ---------------------------------------------------------------------------------
const SecuType* AxQuoteConfig::getSecuType(std::int16_t codeType) const
{
    std::lock_guard g(lock_);
    for (const SecuMarketData& m : initDataArray_)
        for (const SecuType& t : m.secuTypeList)
            if (t.stockType == codeType)
                return &t;
    return nullptr;
}

std::vector<const SecuType*> AxQuoteConfig::getSecuTypes(std::int16_t marketKind) const
{
    std::lock_guard g(lock_);
    std::vector<const SecuType*> out;
    for (const SecuMarketData& m : initDataArray_)
        for (const SecuType& t : m.secuTypeList)
            if (bourseOf(t.stockType) == static_cast<std::uint16_t>(marketKind))
                out.push_back(&t);
    return out;
}

QVariantList AxQuoteConfig::getKindOfMarket(std::int16_t marketKind) const
{
    QVariantList out;
    for (const SecuType* t : getSecuTypes(marketKind))
        out.push_back(QVariantMap{{QStringLiteral("KindName"), t->typeName},
                                  {QStringLiteral("KindCode"), static_cast<int>(t->stockType)}});
    return out;
}

QVariantList AxQuoteConfig::getBourseOfMarket(std::int16_t market) const
{
    std::lock_guard g(lock_);
    QVariantList out;
    for (const SecuMarketData& m : initDataArray_)
        for (const SecuType& t : m.secuTypeList)
            if ((static_cast<std::uint16_t>(t.stockType) & 0xF000) == static_cast<std::uint16_t>(market)) {
                out.push_back(QVariantMap{{QStringLiteral("BourseName"), m.typeName},
                                          {QStringLiteral("BourseCode"), static_cast<int>(t.stockType & ~0xFF)}});
                break;
            }
    return out;
}

// ---------------------------------------------------------------------------------
QString AxQuoteConfig::codeInfoToStr(const std::optional<AxCodeInfo>& code)
{
    if (!code)
        return QString();
    const int b = code->codeTypePattern() & 0xFF00;
    QString prefix;
    switch (b) {
    case 0x1200: prefix = QStringLiteral("SZ"); break;
    case 0x2100: prefix = QStringLiteral("HM"); break;
    case 0x2200: prefix = QStringLiteral("HE"); break;
    case 0x2300: prefix = QStringLiteral("HI"); break;
    case 0x3300: prefix = QStringLiteral("CC"); break;
    case 0x4100: prefix = QStringLiteral("F2"); break;
    case 0x4200: prefix = QStringLiteral("F1"); break;
    case 0x4300: prefix = QStringLiteral("F3"); break;
    case 0x4500: prefix = QStringLiteral("F4"); break;
    case 0x5100: prefix = QStringLiteral("GI"); break;
    case 0x6100: prefix = QStringLiteral("X1"); break;
    case 0x6700: prefix = QStringLiteral("X7"); break;
    case 0x7100: prefix = QStringLiteral("OS"); break;
    case 0x7200: prefix = QStringLiteral("OZ"); break;
    case 0x9100: prefix = QStringLiteral("U1"); break;
    case 0x9200: prefix = QStringLiteral("U2"); break;
    case 0x9300: prefix = QStringLiteral("U3"); break;
    default:
        if (b >= 0x5300 && b <= 0x5F00)
            prefix = QStringLiteral("W") + QString::number((b >> 8) & 0xF, 16).toUpper();
        else if ((b & 0xF000) == 0x8000)
            prefix = QStringLiteral("FR");
        else
            prefix = QStringLiteral("SH");
        break;
    }
    return prefix + code->getCode();
}

QString AxQuoteConfig::codeInfosToStr(const std::vector<AxCodeInfo>& codes)
{
    QString out;
    for (const AxCodeInfo& c : codes)
        out += codeInfoToStr(c) + QLatin1Char(',');
    return out;
}

std::int16_t AxQuoteConfig::strConvertType(const QString& text)
{
    if (text.size() < 2)
        return 0;
    const QString p = text.left(2);
    static const struct { const char* prefix; int type; } exact[] = {
        {"CC", 0x3300}, {"F3", 0x4200}, {"F4", 0x4100}, {"F5", 0x4300}, {"F6", 0x4500}, {"HG", 0x2200},
        {"HI", 0x2300}, {"OS", 0x7100}, {"OZ", 0x7200}, {"SH", 0x1100}, {"U1", 0x9300}, {"U2", 0x9200},
        {"U3", 0x9100}, {"X1", 0x6100}, {"X7", 0x6700},
    };
    for (const auto& e : exact)
        if (p == QLatin1String(e.prefix))
            return static_cast<std::int16_t>(e.type);
    switch (p.at(0).unicode()) {
    case 'C': return 0x3000;
    case 'H': return 0x2100;
    case 'S': return 0x1200;
    default: return 0;
    }
}

} // namespace ax
