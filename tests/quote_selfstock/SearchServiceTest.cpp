// The code search against the peer: only the answer to the latest text arrives, hot
// keys first; skipped rows; the empty text; the hot-key query; the JSON text.
#include "PeerFixture.h"
#include "quote/selfstock/AxCodeSearchService.h"
#include "quote/selfstock/AxHotKeyDatabase.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

using namespace ax;
using selfstocktest::PeerTest;

namespace {

class Sink : public QObject, public AxCodeSearchServiceDelegate {
public:
    void searchResultWithArray(const QList<AxSearchResult>& r) override { lists.push_back(r); }
    std::vector<QList<AxSearchResult>> lists;
};

QStringList codesOf(const QList<AxSearchResult>& list)
{
    QStringList out;
    for (const AxSearchResult& r : list)
        out << (std::holds_alternative<AxHotKey>(r) ? QStringLiteral("hot:") + std::get<AxHotKey>(r).code
                                                    : std::get<AxSearchCodeInfo>(r).code);
    return out;
}

class Search : public PeerTest {};

} // namespace

TEST_F(Search, OnlyTheLatestTextIsAnsweredWhateverTheOrderOfAnswers)
{
    Sink sink;
    AxCodeSearchService service;
    service.setDelegate(&sink, &sink);
    service.setHaveHotKeyResult(true);
    selfStocks->holdCodeQueries(true);
    service.searchWithText(QStringLiteral("6"));
    service.searchWithText(QStringLiteral("60"));
    service.searchWithText(QStringLiteral(" 600 "));
    ASSERT_TRUE(pump([&] { return selfStocks->heldCount() == 3; }));
    EXPECT_EQ(selfStocks->codeQueries(), (QStringList{"6", "60", "600"}));
    // The newest first, then the two older ones: neither may replace it.
    ASSERT_TRUE(selfStocks->releaseHeld(2));
    ASSERT_TRUE(pump([&] { return !sink.lists.empty(); }));
    ASSERT_TRUE(selfStocks->releaseHeld(0));
    ASSERT_TRUE(selfStocks->releaseHeld(0));
    pump(nullptr, 150);
    ASSERT_EQ(sink.lists.size(), 1u);
    const QStringList got = codesOf(sink.lists[0]);
    ASSERT_GE(got.size(), 3);
    EXPECT_EQ(got[0], QStringLiteral("hot:600")); // hot keys in front
    for (const QString& code : got.mid(1))
        EXPECT_TRUE(code.startsWith(QStringLiteral("600"))) << qPrintable(code);
    // The rows the client skips (empty code, type 0, type 0xA0000) are not listed.
    EXPECT_FALSE(got.contains(QStringLiteral("600990")));
    EXPECT_FALSE(got.contains(QStringLiteral("600991")));
}

TEST_F(Search, AnEmptyTextCancelsAndAnswersEmptyWithoutARequest)
{
    Sink sink;
    AxCodeSearchService service;
    service.setDelegate(&sink, &sink);
    selfStocks->holdCodeQueries(true);
    service.searchWithText(QStringLiteral("6000"));
    ASSERT_TRUE(pump([&] { return selfStocks->heldCount() == 1; }));
    service.searchWithText(QStringLiteral("   "));
    EXPECT_TRUE(sink.lists.empty()); // delivered later, never inside the call
    ASSERT_TRUE(pump([&] { return !sink.lists.empty(); }));
    EXPECT_TRUE(sink.lists[0].isEmpty());
    selfStocks->releaseHeld(0); // the dropped query's answer reaches nobody
    pump(nullptr, 100);
    EXPECT_EQ(sink.lists.size(), 1u);
    EXPECT_EQ(selfStocks->codeQueries().size(), 1);
}

TEST_F(Search, ATimedOutQueryDeliversTheHotKeysAlone)
{
    Sink sink;
    AxCodeSearchService service;
    service.setDelegate(&sink, &sink);
    service.setHaveHotKeyResult(true);
    selfStocks->failNext(200, -1, QStringLiteral("服务器忙"));
    service.searchWithText(QStringLiteral("60"));
    ASSERT_TRUE(pump([&] { return !sink.lists.empty(); }));
    EXPECT_EQ(codesOf(sink.lists[0]), (QStringList{"hot:60", "hot:600", "hot:6060"}));
}

TEST(HotKeys, BoundTextLimitAndDuplicates)
{
    axtest::TestSandbox sandbox;
    auto& db = AxHotKeyDatabase::sharedManager();
    // "60" begins 60, 600, 6060 and is held again inside 6060: listed once.
    auto keys = db.queryHotkeyWithCondition(QStringLiteral("60"), 10);
    ASSERT_TRUE(keys);
    QStringList got;
    for (const AxHotKey& k : *keys)
        got << k.code + QLatin1Char('=') + k.target;
    EXPECT_EQ(got, (QStringList{"60=AXAStocks", "600=AXAStocks", "6060=SHAStocks"}));
    EXPECT_EQ(db.queryHotkeyWithCondition(QStringLiteral("0"), 2)->size(), 2);
    EXPECT_EQ(db.queryHotkeyWithCondition(QStringLiteral("0"), 0)->size(), 7); // no limit: 01..04, 60, 600, 6060
    // A quote in the text is data, not statement text.
    keys = db.queryHotkeyWithCondition(QStringLiteral("6' OR '1'='1"), 10);
    ASSERT_TRUE(keys);
    EXPECT_TRUE(keys->isEmpty());
    EXPECT_TRUE(db.closeDatabase());
    EXPECT_FALSE(db.closeDatabase());
    AxHotKeyDatabase::setDatabasePathForTesting(QStringLiteral("/nonexistent/hotkey.sqlite"));
    EXPECT_FALSE(db.queryHotkeyWithCondition(QStringLiteral("6"), 10));
    AxHotKeyDatabase::setDatabasePathForTesting(QString());
}

TEST(SearchJson, TypesAreTextAndEmptyFieldsEmpty)
{
    AxSearchCodeInfo a;
    a.code = QStringLiteral("600000");
    a.name = QStringLiteral("鹏丰银行");
    a.type = 4353;
    EXPECT_EQ(AxCodeSearchService::jsonStringWithArray({a}),
              QStringLiteral("[{\"stock_code\":\"600000\",\"stock_name\":\"鹏丰银行\",\"stock_py\":\"\",\"stock_type\":\"4353\"}]"));
    EXPECT_EQ(AxCodeSearchService::jsonStringWithArray({}), QStringLiteral("[]"));
}

TEST_F(Search, SiteCommandsShowTheSiteNameOrWhyNot)
{
    axp::Window window(axp::Rect(0, 0, 320, 568)); // alerts show in the key window
    window.makeKeyAndVisible();
    AxCodeSearchService service;
    auto alertsTitled = [](const QString& title) {
        QStringList messages;
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            if (a->title() == title)
                messages << a->message();
        return messages;
    };
    service.toolForSearchServerSite(QStringLiteral(".help.site.quote"));
    ASSERT_TRUE(pump([&] { return !alertsTitled(QStringLiteral("行情服务器名称")).isEmpty(); }));
    EXPECT_EQ(alertsTitled(QStringLiteral("行情服务器名称")).front(), QStringLiteral("测试行情站点"));
    // No trading link here, and any other text is a typing mistake; neither sends.
    const int before = int(peer.requestsFor(104, 232).size());
    service.toolForSearchServerSite(QStringLiteral(".help.site.trade"));
    service.toolForSearchServerSite(QStringLiteral(".help.site"));
    ASSERT_TRUE(pump([&] { return alertsTitled(QStringLiteral("提示")).size() == 2; }));
    EXPECT_TRUE(alertsTitled(QStringLiteral("提示")).contains(QStringLiteral("SSL无连接！")));
    pump(nullptr, 50);
    EXPECT_EQ(int(peer.requestsFor(104, 232).size()), before);
    for (axp::AlertView* a : axp::AlertView::visibleAlerts())
        a->dismissWithClickedButtonIndex(-1, false);
}
