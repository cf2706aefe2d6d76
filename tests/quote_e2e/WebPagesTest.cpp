// The information pages the peer serves over HTTP for the stock screens, the self
// stocks and the home, fetched with the client's HTTP helper: Chinese pages named
// after the security of the query, at the market's figures, with the query's text
// escaped.
#include "peer/AxPeer.h"
#include "peer/home/HomeServer.h"
#include "peer/info/InfoServer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/startup/StartupServer.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "support/Pump.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class PeerWebPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.start(axpeer::Peer::Config()));
        ASSERT_TRUE(startup.startHttp());
    }

    axp::HttpResponse get(const QString& target)
    {
        axp::HttpResponse out;
        bool done = false;
        axp::Http::get(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(startup.httpPort()) + target),
                       [&](const axp::HttpResponse& r) {
                           out = r;
                           done = true;
                       });
        EXPECT_TRUE(axtest::pumpEvents([&] { return done; }, 4000));
        return out;
    }

    axp::ScopedVirtualClock clock;
    axpeer::Peer peer;
    axpeer::StartupServer startup{peer};
    axpeer::QuoteServer quotes{peer};
    axpeer::InfoServer info{peer};
    axpeer::HomeServer home{peer, startup, info, quotes};
};

} // namespace

TEST_F(PeerWebPages, EachPageTheScreensOpenIsChineseContent)
{
    const QString q = QStringLiteral("&prod=prvkhtml5&chnl=html5wenk&user_impType=ios&openid=dev-1");
    const struct {
        QString target;
        QString shows;
    } cases[] = {
        {"/trade_gawm/stock/news_app.html?stock_code=600000.SS" + q + "&scon=news_stock", "鹏丰银行：前三季度营业收入稳步增长"},
        {"/trade_gawm/stock/news_app.html?stock_code=600000.SS" + q + "&scon=notice_stock", "鹏丰银行：关于董事会决议的公告"},
        {"/trade_gawm/stock/news_app.html?stock_code=000001.SZ" + q + "&scon=cos_stock", "沛安银行点评：业绩符合预期"},
        {"/trade_gawm/stock/stocks_business_app.html?stock_code=600036.SS" + q, "<td class=\"v\">35.00</td>"},
        {"/trade_gawm/stock/capital_pie_chart_app.html?stock_code=600036.SS" + q, "泽顺银行 资金流向"},
        {"/info/mystock.html?stock_code=600000,000001", "沛安银行：最新动态与公告汇总"},
        {"/info/home_news.html", "财经要闻：央行开展公开市场操作"},
        {"/info/article.html?id=401", "市场有风险，投资需谨慎。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const axp::HttpResponse r = get(c.target);
        EXPECT_EQ(r.status, 200);
        const QString html = QString::fromUtf8(r.body);
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(c.shows)) << html.toStdString();
    }
}

TEST_F(PeerWebPages, AnArticleCarriesTheHeadlineAndDateOfItsList)
{
    const struct {
        QString list;
        int item;
        QString headline;
        QString date;
    } cases[] = {
        {"/trade_gawm/stock/news_app.html?stock_code=600000.SS&scon=news_stock", 0, "鹏丰银行：前三季度营业收入稳步增长", "2026-12-17 09:30"},
        {"/trade_gawm/stock/news_app.html?stock_code=000001.SZ&scon=news_stock", 1, "沛安银行获机构调研，关注主营业务进展", "2026-12-16 09:35"},
        {"/trade_gawm/stock/news_app.html?stock_code=600036.SS&scon=notice_stock", 2, "泽顺银行：关于回购股份进展情况的公告", "2026-12-15 09:40"},
        {"/info/home_news.html", 1, "财经要闻：央行开展公开市场操作", "2026-12-16 09:35"},
        {"/info/mystock.html?stock_code=600000,000001", 1, "沛安银行：最新动态与公告汇总", ""},
    };
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        const QString list = QString::fromUtf8(get(c.list).body);
        QStringList links;
        for (auto it = href.globalMatch(list); it.hasNext();)
            links << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        ASSERT_GT(links.size(), c.item) << list.toStdString();
        const axp::HttpResponse article = get(links.at(c.item));
        ASSERT_EQ(article.status, 200);
        const QString html = QString::fromUtf8(article.body);
        EXPECT_TRUE(html.contains(QStringLiteral("<h1>") + c.headline + QStringLiteral("</h1>"))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<title>") + c.headline + QStringLiteral("</title>")));
        if (!c.date.isEmpty())
            EXPECT_TRUE(html.contains(c.date)) << html.toStdString();
    }
}

TEST_F(PeerWebPages, QueryTextIsEscapedAndUnknownPagesAreNotFound)
{
    const axp::HttpResponse r =
        get(QStringLiteral("/trade_gawm/stock/news_app.html?stock_code=%3Cscript%3Ex%3C%2Fscript%3E%251&scon=news_stock"));
    EXPECT_EQ(r.status, 200);
    const QString html = QString::fromUtf8(r.body);
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;%1")));

    EXPECT_EQ(get(QStringLiteral("/info/article.html?id=x")).status, 404);
    EXPECT_EQ(get(QStringLiteral("/info/article.html?id=99")).status, 404);
    EXPECT_EQ(get(QStringLiteral("/trade_gawm/../etc/passwd")).status, 404);
}
