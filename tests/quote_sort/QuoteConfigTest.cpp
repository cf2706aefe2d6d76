// The local quote database: saving full and update tables from the peer in one
// transaction, a failure half-way, code search, initials, clock texts and prefixes.
#include "SortHelpers.h"

#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/PropertyList.h"
#include "quote/protocol/codetable/AxQuoteConfig.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <thread>

using namespace ax;
using namespace sorttest;
using axpeer::QuoteListServer;

namespace {

const QString kPyjc = QStringLiteral(AX_PYJC_PLIST);

struct Store : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("quoteinitdata.db"));
    axpeer::Peer peer;
    axpeer::QuoteServer quotes{peer};
    QuoteListServer lists{peer, quotes.fixture()};

    std::unique_ptr<AxQuoteInitData> table(std::initializer_list<std::pair<int, std::int32_t>> markets)
    {
        AxQuoteInitData req;
        for (auto [m, crc] : markets)
            req.addReqSecuritiesCRCWithMarket(static_cast<std::int16_t>(m), crc);
        return roundTrip<AxQuoteInitData>(lists, req);
    }
    // Runs SQL on the file through a connection of the test's own.
    int scalar(const QString& sql)
    {
        int v = -1;
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            d.setDatabaseName(path);
            d.open();
            QSqlQuery q(d);
            if (q.exec(sql) && q.next())
                v = q.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return v;
    }
};

SecuMarketData market(std::int16_t type, std::vector<std::pair<const char*, const char*>> secs)
{
    SecuMarketData m;
    m.secuCRC = SecuritiesCRC(static_cast<std::int16_t>(type & 0xFF00), 1);
    m.typeName = QStringLiteral("M");
    m.count = 1;
    SecuType t;
    t.typeName = QStringLiteral("T");
    t.stockType = type;
    t.secuTypeTimeList = {{570, 690}, {780, 900}};
    t.typeTimeSize = 2;
    for (auto [c, n] : secs) {
        SecuInfo s;
        s.stockCode = QString::fromUtf8(c);
        s.stockName = QString::fromUtf8(n);
        t.secuInfoList.push_back(s);
    }
    t.total = t.secuSize = static_cast<std::int16_t>(t.secuInfoList.size());
    m.secuTypeList.push_back(t);
    return m;
}

QStringList codes(const std::vector<StockInfo>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.stockCode;
    return out;
}

} // namespace

TEST_F(Store, FullTableLandsAndUpdatesApplyTheirFlags)
{
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.isReady());
    auto full = table({{0x1100, 0}, {0x2100, 0}});
    ASSERT_TRUE(full && full->getAns() && full->getAns()->isComplete());
    ASSERT_TRUE(store.addInitPacket(*full));

    EXPECT_EQ(store.getSecuInfo(QStringLiteral("600000"), 0x1101).stockName, QStringLiteral("鹏丰银行"));
    EXPECT_EQ(store.getMarketTypeWithCode(QStringLiteral("00700")), 0x2100);
    const auto pf = store.getStockInfoByCode(QStringLiteral("600000"));
    ASSERT_EQ(pf.size(), 1u);
    EXPECT_EQ(pf[0].pinyin, QStringLiteral("PFYH,PFYX")); // 行 reads H or X
    EXPECT_EQ(store.getTradingTimesWithMarket(0x1101).size(), 2u);
    EXPECT_EQ(store.getTotalTradingMinutesWithMarket(0x1101), 240);
    EXPECT_EQ(store.getMarketCRCList().size(), 2u);
    EXPECT_EQ(store.getSecuMarketList().size(), 2u);
    ASSERT_TRUE(store.getSecuType(0x1101));
    EXPECT_EQ(store.getKindOfMarket(0x1100).size(), 3u); // index, stocks, fund
    const int stocks = scalar(QStringLiteral("SELECT count(*) FROM stockinfo"));
    EXPECT_GT(stocks, 55);

    // A second complete table replaces, never doubles, what it covers.
    ASSERT_TRUE(store.addInitPacket(*table({{0x1100, 0}})));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM stockinfo")), stocks);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM kindinfo WHERE kindcode = 4353")), 1);

    // Update: add 600999, replace 600036's name, delete 600000.
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600999"), 0x1101), QStringLiteral("新上市"), 1});
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600036"), 0x1101), QStringLiteral("招行"), 2});
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600000"), 0x1101), QString(), 3});
    auto upd = table({{0x1100, QuoteListServer::kTableCrc}});
    ASSERT_TRUE(upd && upd->getAnsInitData().at(0).version == 1);
    ASSERT_TRUE(store.addInitPacket(*upd));
    EXPECT_EQ(store.getSecuInfo(QStringLiteral("600999"), 0x1101).stockName, QStringLiteral("新上市"));
    EXPECT_EQ(store.getSecuInfo(QStringLiteral("600036"), 0x1101).stockName, QStringLiteral("招行"));
    EXPECT_TRUE(store.getStockInfoByCode(QStringLiteral("600000")).empty());
    EXPECT_EQ(store.getStockInfoByCode(QStringLiteral("600036")).size(), 1u);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM stockinfo")), stocks);
    // The kind row is replaced, not added again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM kindinfo WHERE kindcode = 4353")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM timequantum WHERE kindcode = 4353")), 2);
}

TEST_F(Store, AFailureHalfWayLeavesThePreviousTable)
{
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.addInitPacket(*table({{0x1100, 0}})));
    const int before = scalar(QStringLiteral("SELECT count(*) FROM stockinfo"));

    // The file refuses one security in the middle of the next table.
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
        d.setDatabaseName(path);
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON stockinfo "
                                          "WHEN NEW.stockcode = '600120' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
    EXPECT_FALSE(store.addInitPacket(*table({{0x1100, 0}, {0x2100, 0}})));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM stockinfo")), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM bourseinfo")), 1);
    EXPECT_EQ(store.getSecuInfo(QStringLiteral("600000"), 0x1101).stockName, QStringLiteral("鹏丰银行"));
    EXPECT_EQ(store.getSecuMarketList().size(), 1u);
    ASSERT_EQ(codes(store.search(QStringLiteral("600000"), 0, 5)).value(0), QStringLiteral("600000"));

    // A cut answer is not saved either.
    AxQuoteInitData req;
    req.addReqSecuritiesCRCWithMarket(0x2100, 0);
    QByteArray body = *lists.answerBody(0x13EC, askOf(req));
    AxQuoteInitData cut(AxFromStream{}, bodyOf(body.left(body.size() - 3)));
    EXPECT_FALSE(store.addInitPacket(cut));
    EXPECT_EQ(store.getMarketTypeWithCode(QStringLiteral("00700")), 0);
}

TEST_F(Store, SearchOrdersCodesBeforeLaterMatchesAndInitials)
{
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.saveMarkets({market(0x1101, {{"160600", "六零基金"}, {"000060", "中金岭南"}, {"601398", "固盛银行"},
                                                   {"600000", "鹏丰银行"}, {"600036", "泽顺银行"}, {"30%_01", "百分"}})}));
    EXPECT_EQ(codes(store.search(QStringLiteral("60"), 0, 20)),
              (QStringList{"600000", "600036", "601398", "000060", "160600"}));
    EXPECT_EQ(codes(store.search(QStringLiteral("60"), 1, 2)), (QStringList{"600036", "601398"}));
    // Initials: every variant counts; the shown initials hold the text.
    const auto gs = store.search(QStringLiteral("gsyh"), 0, 20);
    ASSERT_EQ(codes(gs), QStringList{"601398"});
    EXPECT_EQ(gs[0].stockName, QStringLiteral("固盛银行"));
    EXPECT_EQ(gs[0].pinYin, QStringLiteral("GSYH"));
    EXPECT_EQ(store.search(QStringLiteral("yx"), 0, 20).size(), 3u); // 行 as X, held later
    const auto zs = store.search(QStringLiteral("zsyx"), 0, 20);
    ASSERT_EQ(zs.size(), 1u);
    EXPECT_EQ(zs[0].pinYin, QStringLiteral("ZSYX"));
    // The user's "%" and "_" match only themselves.
    EXPECT_EQ(codes(store.search(QStringLiteral("%"), 0, 20)), QStringList{"30%_01"});
    EXPECT_TRUE(store.search(QStringLiteral("6_0"), 0, 20).empty());
    // Within a kind first.
    ASSERT_TRUE(store.saveMarkets({market(0x1201, {{"600601", "深六"}})}));
    EXPECT_EQ(codes(store.search(QStringLiteral("6006"), 0, 5, 0x1201)), (QStringList{"600601"}));
    EXPECT_EQ(codes(store.search(QStringLiteral("60060"), 0, 5, 0x1101)), (QStringList{"600601"}));
    EXPECT_EQ(store.getInitInfoWithValue(QStringLiteral("000060"), 0, 5).at(0).type, 0x1101);
}

// The indexed search gives what a scan of the whole table with the same LIKE tests gives:
// the same rows in the same order, for every code, name and initials variant of the fixture
// and every piece of them, in either case, paged and within a kind; also after updates and
// for a file of an earlier build, which gets its index when opened.
struct SearchTable : Store {
    std::vector<QString> queries(AxQuoteConfig& store)
    {
        std::set<QString> texts = {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("\""), QStringLiteral("\\"),
                                   QStringLiteral(","), QStringLiteral(",P"), QStringLiteral("H,P"), QStringLiteral("60%"),
                                   QStringLiteral("\"60"), QStringLiteral("a\"b"), QStringLiteral("6_0"), QStringLiteral("%_"),
                                   QStringLiteral("YH,"), QStringLiteral("0 0"), QStringLiteral("zz"), QStringLiteral("9")};
        auto pieces = [&](const QString& t) {
            const QList<uint> u = t.toUcs4();
            for (qsizetype from = 0; from < u.size(); ++from)
                for (qsizetype n = 1; from + n <= u.size() && n <= 4; ++n) {
                    const QString piece = QString::fromUcs4(reinterpret_cast<const char32_t*>(u.constData() + from), n);
                    texts.insert(piece);
                    texts.insert(piece.toLower());
                    texts.insert(piece.toUpper());
                }
            texts.insert(t);
        };
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        d.setDatabaseName(path);
        d.open();
        {
            QSqlQuery q(d);
            q.exec(QStringLiteral("SELECT stockcode, stockname, pinyin FROM stockinfo"));
            while (q.next()) {
                pieces(q.value(0).toString());
                pieces(q.value(1).toString());
                for (const QString& v : q.value(2).toString().split(QLatin1Char(',')))
                    pieces(v);
                pieces(q.value(2).toString());
            }
        }
        d.close();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rows"));
        EXPECT_TRUE(store.hasSearchIndex());
        return {texts.begin(), texts.end()};
    }

    static std::string rows(const std::vector<StockInfo>& found)
    {
        QString out;
        for (const auto& r : found)
            out += r.stockCode + QLatin1Char('|') + r.stockName + QLatin1Char('|') + QString::number(r.kindCode) +
                   QLatin1Char('|') + r.pinYin + QLatin1Char('\n');
        return out.toStdString();
    }

    void compare(AxQuoteConfig& store)
    {
        const std::vector<QString> texts = queries(store);
        ASSERT_GT(texts.size(), 300u);
        int found = 0;
        for (const QString& t : texts) {
            const struct { int begin, count; } pages[] = {{0, 20}, {2, 3}, {5, 50}};
            for (const auto& p : pages) {
                const std::string want = rows(store.scanSearch(t, p.begin, p.count));
                found += static_cast<int>(std::count(want.begin(), want.end(), '\n'));
                ASSERT_EQ(rows(store.search(t, p.begin, p.count)), want) << qPrintable(t) << " from " << p.begin;
            }
            for (std::int16_t kind : {std::int16_t(0x1101), std::int16_t(0x1201), std::int16_t(0x2100)})
                ASSERT_EQ(rows(store.search(t, 0, 20, kind)), rows(store.scanSearch(t, 0, 20, kind)))
                    << qPrintable(t) << " within " << kind;
        }
        EXPECT_GT(found, 1000); // the table finds rows, not only nothing
    }

    // Rows that tell the order's ties: one code in three kinds, equal initials, codes in
    // either case, the LIKE wildcards and quotes in codes, many initials variants.
    SecuMarketData edges()
    {
        SecuMarketData m = market(0x1201, {{"600036", "泽顺行行"}, {"000001", "沛安银行"}, {"if2406", "沪深期指"},
                                           {"If%_1", "百分行"}, {"a\"b1", "引号"}, {"60\\0", "斜杠"},
                                           {"000002", "鹏丰银行"}, {"pfyh", "行行行行行"}, {"300600", "Tcl科技"}});
        SecuType other = m.secuTypeList.front();
        other.stockType = 0x1202;
        other.secuInfoList.resize(2);
        other.secuInfoList[0].stockCode = QStringLiteral("000001");
        other.secuInfoList[0].stockName = QStringLiteral("沛安银行");
        other.secuInfoList[1].stockCode = QStringLiteral("600000");
        other.secuInfoList[1].stockName = QStringLiteral("银行鹏丰");
        m.secuTypeList.push_back(other);
        return m;
    }
};

TEST_F(SearchTable, IndexedSearchGivesTheScansRowsInItsOrder)
{
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.addInitPacket(*table({{0x1100, 0}, {0x2100, 0}})));
    ASSERT_TRUE(store.saveMarkets({edges()}));
    compare(store);

    // Updates move the index with the table: an added, a renamed and a removed security.
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600999"), 0x1101), QStringLiteral("新上市"), 1});
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600036"), 0x1101), QStringLiteral("招行"), 2});
    lists.addCodeTableChange({AxCodeInfo(QStringLiteral("600000"), 0x1101), QString(), 3});
    ASSERT_TRUE(store.addInitPacket(*table({{0x1100, QuoteListServer::kTableCrc}})));
    EXPECT_EQ(rows(store.search(QStringLiteral("xss"), 0, 20)), rows(store.scanSearch(QStringLiteral("xss"), 0, 20)));
    EXPECT_EQ(store.search(QStringLiteral("xss"), 0, 20).size(), 1u);
    EXPECT_TRUE(store.search(QStringLiteral("zsyh"), 0, 20, 0x1101).empty());
    compare(store);
}

TEST_F(SearchTable, AFileOfAnEarlierBuildIsIndexedWhenOpened)
{
    {
        AxQuoteConfig store(path, kPyjc);
        ASSERT_TRUE(store.addInitPacket(*table({{0x1100, 0}, {0x2100, 0}})));
        ASSERT_TRUE(store.saveMarkets({edges()}));
    }
    // As an earlier build left it: the table without its index.
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("strip"));
        d.setDatabaseName(path);
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        for (const char* sql : {"DROP TRIGGER stockinfo_search_ai", "DROP TRIGGER stockinfo_search_ad",
                                "DROP TRIGGER stockinfo_search_au", "DROP TABLE stocksearch", "DROP TABLE stockgram",
                                "DROP TABLE stockgram_pos"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO stockinfo VALUES ('880001', '后加', 4609, 'HJ')")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("strip"));
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.hasSearchIndex());
    EXPECT_EQ(codes(store.search(QStringLiteral("hj"), 0, 20)), QStringList{"880001"});
    EXPECT_EQ(codes(store.search(QStringLiteral("8800"), 0, 20)), QStringList{"880001"});
    compare(store);
}

TEST(Initials, VariantsAreCapped)
{
    auto v = axp::PropertyList::readFile(kPyjc);
    ASSERT_TRUE(v);
    const AxPyjcMap map = AxQuoteConfig::dealPYJCWithDic(v->toMap());
    EXPECT_EQ(map.value(QStringLiteral("884c")), QStringLiteral("HX")); // 行
    EXPECT_EQ(AxQuoteConfig::getPYFromDic(map, QLatin1Char('a')), QStringLiteral("a"));
    EXPECT_EQ(AxQuoteConfig::getPYFromDic(map, QLatin1Char('*')), QString());
    // One, two and one letters: two variants of three letters.
    EXPECT_EQ(AxQuoteConfig::getFirstPYLetterWithName(QStringLiteral("浦行A"), map),
              (QStringList{"PHA", "PXA"}));
    // Ten two-reading characters would make 1024 variants.
    const QStringList many = AxQuoteConfig::getFirstPYLetterWithName(QString(10, QChar(0x884C)), map);
    EXPECT_EQ(many.size(), AxQuoteConfig::kMaxVariants);
    EXPECT_EQ(many[0], QString(10, QLatin1Char('H')));
    // A missing list leaves letters and digits only.
    EXPECT_EQ(AxQuoteConfig::getFirstPYLetterWithName(QStringLiteral("中国A股50"), AxPyjcMap()), QStringList{"A50"});
}

TEST_F(Store, ClockTextsAndTradingSegments)
{
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.saveMarkets({market(0x1101, {{"600000", "鹏丰银行"}})}));
    const struct { int index; const char* text; } times[] = {
        {0, "09:30"}, {120, "11:30"}, {121, "13:01"}, {240, "15:00"}, {241, ""}};
    for (const auto& t : times)
        EXPECT_EQ(store.formatTime(t.index, 0x1101), QString::fromUtf8(t.text)) << t.index;
    EXPECT_EQ(store.formatStockTime(0, 7, 0x1101), QStringLiteral("9:25:00"));
    EXPECT_EQ(store.formatStockTime(1, 7, 0x1101), QStringLiteral("09:30:07"));
    EXPECT_TRUE(store.isRefreshTime(0x1101, 240));
    EXPECT_FALSE(store.isRefreshTime(0x1101, 241));
    EXPECT_FALSE(store.isRefreshTime(0x1201, 0));

    axp::ScopedVirtualClock vc;
    const struct { const char* utc; int index; const char* text; } dates[] = {
        {"2026-10-10T03:00:00Z", 0, "10:10"},
        {"2026-03-05T03:00:00Z", 0, "03:05"},
        {"2026-03-04T20:00:00Z", 0, "03:05"},  // already the 5th at UTC+8
        {"2026-10-31T03:00:00Z", 1440, "11:01"}, // the next day is in the next month
        {"2026-03-01T03:00:00Z", -1, "02:28"},
    };
    for (const auto& d : dates) {
        vc.clock.setWallTime(QDateTime::fromString(QString::fromLatin1(d.utc), Qt::ISODate));
        EXPECT_EQ(AxQuoteConfig::formatDate(d.index, 0x1101), QString::fromLatin1(d.text)) << d.utc;
    }
}

TEST(Prefixes, CodeTextsAndTypes)
{
    EXPECT_EQ(AxQuoteConfig::codeInfoToStr(AxCodeInfo(QStringLiteral("000001"), 0x5A01)), QStringLiteral("WA000001"));
    EXPECT_EQ(AxQuoteConfig::codeInfoToStr(std::nullopt), QString());
    EXPECT_EQ(AxQuoteConfig::codeInfosToStr({AxCodeInfo(QStringLiteral("600000"), 0x1101),
                                             AxCodeInfo(QStringLiteral("IF2406"), 0x4501)}),
              QStringLiteral("SH600000,F4IF2406,"));
    const struct { int type; const char* prefix; } to[] = {
        {0x1201, "SZ"}, {0x2100, "HM"}, {0x3300, "CC"}, {0x4200, "F1"}, {0x5100, "GI"}, {0x5300, "W3"},
        {0x5F00, "WF"}, {0x6700, "X7"}, {0x7200, "OZ"}, {0x8300, "FR"}, {0x9300, "U3"}, {0x1100, "SH"}, {0xA000, "SH"}};
    for (const auto& t : to)
        EXPECT_EQ(AxQuoteConfig::codeInfoToStr(AxCodeInfo(QStringLiteral("1"), static_cast<std::int16_t>(t.type))),
                  QString::fromLatin1(t.prefix) + QLatin1Char('1'));
    const struct { const char* text; int type; } from[] = {
        {"CC1", 0x3300}, {"CX1", 0x3000}, {"F3", 0x4200}, {"F4", 0x4100}, {"F5", 0x4300}, {"F6", 0x4500},
        {"HG1", 0x2200}, {"HI", 0x2300}, {"HM", 0x2100}, {"OS", 0x7100}, {"OZ", 0x7200}, {"SH", 0x1100},
        {"SZ", 0x1200}, {"U1", 0x9300}, {"U3", 0x9100}, {"X1", 0x6100}, {"X7", 0x6700}, {"F1", 0}, {"Q", 0}};
    for (const auto& f : from)
        EXPECT_EQ(static_cast<std::uint16_t>(AxQuoteConfig::strConvertType(QString::fromLatin1(f.text))), f.type)
            << f.text;
}

TEST_F(Store, UseFromSeveralThreadsIsSerialised)
{
    AxQuoteConfig store(path, kPyjc);
    ASSERT_TRUE(store.addInitPacket(*table({{0x1100, 0}})));
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 30; ++i)
                found += static_cast<int>(store.search(QStringLiteral("6001"), 0, 20).size());
        });
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(store.addInitPacket(*table({{0x1100, 0}})));
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(found.load(), 3 * 30 * 20);
}

TEST(StoreFile, AFileThatDoesNotOpenLeavesTheStoreNotReady)
{
    AxQuoteConfig store(QStringLiteral("/nonexistent-dir/x/quoteinitdata.db"), kPyjc);
    EXPECT_FALSE(store.isReady());
    EXPECT_FALSE(store.saveMarkets({market(0x1101, {{"600000", "鹏丰银行"}})}));
    EXPECT_TRUE(store.search(QStringLiteral("60"), 0, 20).empty());
    EXPECT_EQ(store.formatTime(0, 0x1101), QString());
    EXPECT_FALSE(store.isRefreshTime(0x1101, 0));
}
