// The self-stock and recently browsed store: the list text both ways, the operations
// and the bus events they announce.
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "support/TestSandbox.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace ax;

namespace {

class Recorder : public QObject, public AxMessageHandleDelegate {
public:
    Recorder()
    {
        for (int e : {4001, 4002, 4003})
            AxMessageCenter::registerListener(this, e);
    }
    ~Recorder() override { AxMessageCenter::cancelAllEventsWithListener(this); }
    bool handleMessage(AxMessage& m) override
    {
        events.push_back(int(m.number()));
        const QVariant c = m.params().value(QStringLiteral("codeInfo"));
        codes.push_back(c.isValid() ? c.value<AxCodeInfo>() : AxCodeInfo());
        return true;
    }
    std::vector<int> events;
    std::vector<AxCodeInfo> codes;
};

class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        AxSelfStockStore::resetForTesting();
    }
    void TearDown() override
    {
        AxSelfStockStore::resetForTesting();
        AxConfigration::resetForTesting();
    }
    static QString stored() { return AxConfigration::readConfigWithKey(QStringLiteral("my_stocks")).toString(); }
    axtest::TestSandbox sandbox;
};

AxCodeInfo c(const char* code, int type) { return AxCodeInfo(QString::fromLatin1(code), std::int16_t(type)); }

} // namespace

TEST(StoreListText, ReadsWellFormedPiecesAndSkipsTheRest)
{
    struct Case {
        const char* text;
        std::vector<AxCodeInfo> want;
    } cases[] = {
        {"", {}},
        {"4353-600000,4609-000001,", {c("600000", 4353), c("000001", 4609)}},
        {" ,\n 4353-600000 \r\n,,4609 - 000001 ,", {c("600000", 4353), c("000001", 4609)}},
        {"600000,4353-,-600000,  -  ,4353-600036", {c("600036", 4353)}},
        {"4353-600000-extra-more,", {c("600000", 4353)}},
        {"-28672-ABC,", {c("ABC", 0x9000)}},
        {"abc-600000,", {c("600000", 0)}},
        {"70001-600000,", {c("600000", 70001 & 0xFFFF)}},
    };
    for (const Case& k : cases) {
        const QList<AxCodeInfo> got = AxSelfStockStore::stocksOfListText(QString::fromLatin1(k.text));
        ASSERT_EQ(got.size(), qsizetype(k.want.size())) << k.text;
        for (std::size_t i = 0; i < k.want.size(); ++i)
            EXPECT_EQ(got[qsizetype(i)], k.want[i]) << k.text << " #" << i;
    }
}

TEST(StoreListText, HighTypesStayNegativeOnTheWayOutAndBack)
{
    const QList<AxCodeInfo> list{c("ABC", 0x9000), c("600000", 4353), c("EURUSD", 0x8100)};
    const QString text = AxSelfStockStore::listTextOfStocks(list);
    EXPECT_EQ(text, QStringLiteral("-28672-ABC,4353-600000,-32512-EURUSD,"));
    EXPECT_EQ(AxSelfStockStore::stocksOfListText(text), list);
    EXPECT_EQ(AxSelfStockStore::listTextOfStocks({}), QString());
}

TEST_F(Store, AddDeletePinAndReplaceSaveAndAnnounce)
{
    Recorder rec;
    EXPECT_TRUE(AxSelfStockStore::myStocks().isEmpty());
    EXPECT_TRUE(AxSelfStockStore::addMyStock(c("600000", 4353)));
    EXPECT_TRUE(AxSelfStockStore::addMyStockWithCode(QStringLiteral("ABC"), std::int16_t(0x9000)));
    EXPECT_FALSE(AxSelfStockStore::addMyStock(c("600000", 4353))); // present: nothing
    EXPECT_EQ(stored(), QStringLiteral("4353-600000,-28672-ABC,"));
    EXPECT_EQ(rec.events, (std::vector<int>{4001, 4001}));
    EXPECT_EQ(rec.codes[1], c("ABC", 0x9000));

    // Pinning announces nothing; a stock not in the list joins at the top.
    EXPECT_TRUE(AxSelfStockStore::insertMyStockForTop(c("000001", 4609)));
    EXPECT_TRUE(AxSelfStockStore::insertMyStockForTop(c("ABC", 0x9000)));
    EXPECT_EQ(stored(), QStringLiteral("-28672-ABC,4609-000001,4353-600000,"));
    EXPECT_EQ(rec.events.size(), 2u);

    EXPECT_TRUE(AxSelfStockStore::delMyStock(c("000001", 4609)));
    EXPECT_FALSE(AxSelfStockStore::delMyStock(c("000001", 4609)));
    EXPECT_FALSE(AxSelfStockStore::delMyStock(c("000001", 4353))); // same code, other market
    EXPECT_EQ(rec.events.back(), 4002);
    EXPECT_EQ(rec.codes.back(), c("000001", 4609));

    AxSelfStockStore::setMyStock({c("600036", 4353)});
    EXPECT_EQ(rec.events.back(), 4003);
    EXPECT_TRUE(AxSelfStockStore::isMyStockContainCode(QStringLiteral("600036"), 4353));
    EXPECT_FALSE(AxSelfStockStore::isMyStockContainCode(c("ABC", 0x9000)));

    // The list survives a relaunch from the settings file.
    AxSelfStockStore::resetForTesting();
    AxConfigration::resetForTesting();
    AxConfigration::sharedManager().loadConfigData();
    EXPECT_EQ(AxSelfStockStore::myStocks(), (QList<AxCodeInfo>{c("600036", 4353)}));
}

TEST_F(Store, DuplicatesInTheTextAreAllRemovedByOneDelete)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("my_stocks"), QStringLiteral("4353-600000,4609-000001,4353-600000,"));
    EXPECT_EQ(AxSelfStockStore::myStocks().size(), 3);
    EXPECT_TRUE(AxSelfStockStore::delMyStock(c("600000", 4353)));
    EXPECT_EQ(AxSelfStockStore::myStocks(), (QList<AxCodeInfo>{c("000001", 4609)}));
    AxSelfStockStore::resetMyStock();
    EXPECT_EQ(stored(), QStringLiteral("4609-000001,"));
}

TEST_F(Store, RecentlyBrowsedKeepsItsCapacityAndMovesRepeatsToTheFront)
{
    for (int i = 0; i < 21; ++i)
        AxSelfStockStore::addLastBrowseStock(AxCodeInfo(QStringLiteral("6001%1").arg(i, 2, 10, QLatin1Char('0')), 4353));
    const auto& list = AxSelfStockStore::lastBrowseStocks();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.front().getCode(), QStringLiteral("600120"));
    EXPECT_EQ(list.back().getCode(), QStringLiteral("600101")); // 600100 dropped
    AxSelfStockStore::addLastBrowseStock(c("600110", 4353));
    EXPECT_EQ(AxSelfStockStore::lastBrowseStocks().size(), 20);
    EXPECT_EQ(AxSelfStockStore::lastBrowseStocks().front().getCode(), QStringLiteral("600110"));
    // Only the background save writes the setting.
    EXPECT_TRUE(AxConfigration::readConfigWithKey(QStringLiteral("last_browse")).toString().isEmpty());
    AxSelfStockStore::saveLastBrowseStocks();
    EXPECT_TRUE(AxConfigration::readConfigWithKey(QStringLiteral("last_browse")).toString().startsWith(
        QStringLiteral("4353-600110,4353-600120,")));
    AxSelfStockStore::removeAllLastBrowseStocks();
    EXPECT_TRUE(AxSelfStockStore::lastBrowseStocks().isEmpty());

    for (const char* count : {"0", "-3", "abc"}) {
        AxSelfStockStore::resetForTesting();
        AxConfigration::writeConfigWithKey(QStringLiteral("last_browse_count"), QString::fromLatin1(count));
        (void)AxSelfStockStore::lastBrowseStocks();
        EXPECT_EQ(AxSelfStockStore::sharedManager().lastBrowseCount(), 20) << count;
    }
    AxSelfStockStore::resetForTesting();
    AxConfigration::writeConfigWithKey(QStringLiteral("last_browse_count"), QStringLiteral("5"));
    (void)AxSelfStockStore::lastBrowseStocks();
    EXPECT_EQ(AxSelfStockStore::sharedManager().lastBrowseCount(), 5);
}
