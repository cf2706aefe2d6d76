#include "peer/home/WebPages.h"

#include "peer/quote/QuoteFixture.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <iterator>

namespace axpeer {

namespace {

const char* const kStyle =
    "body{font-family:sans-serif;margin:0;padding:8px 12px;color:#222;font-size:15px}"
    "h1{font-size:17px;margin:6px 0 10px}ul{list-style:none;padding:0;margin:0}"
    "li{border-bottom:1px solid #e5e5e5;padding:9px 0}li a{color:#222;text-decoration:none}"
    ".d{color:#999;font-size:12px;margin-top:3px}table{border-collapse:collapse;width:100%}"
    "td{border-bottom:1px solid #eee;padding:7px 2px}td.v{text-align:right}.up{color:#e33}.down{color:#2a2}"
    "p{line-height:1.6}";

QByteArray page(const QString& title, const QString& body)
{
    const QString html = QStringLiteral("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                                        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                                        "<title>%1</title><style>%2</style></head><body>%3</body></html>")
                             .arg(title.toHtmlEscaped(), QString::fromLatin1(kStyle), body);
    return html.toUtf8();
}

// Headlines of a kind of item about `name`, each linking to an article.
const char* const kNews[] = {"%1：前三季度营业收入稳步增长", "%1获机构调研，关注主营业务进展",
                             "%1：董事会审议通过年度经营计划", "两市成交活跃，%1盘中走强",
                             "%1发布投资者关系活动记录表"};
const char* const kNotices[] = {"%1：关于召开临时股东大会的通知", "%1：关于董事会决议的公告",
                                "%1：关于回购股份进展情况的公告", "%1：年度报告摘要"};
const char* const kReports[] = {"%1深度报告：经营稳健，维持“增持”评级", "%1点评：业绩符合预期",
                                "行业周报：板块估值修复，关注%1"};

const char* const kHome[] = {"%1：两市成交额较昨日放大，券商板块领涨", "%1：央行开展公开市场操作",
                             "%1：新能源板块资金持续流入", "%1：多家上市公司披露回购进展",
                             "%1：市场情绪回暖，指数震荡上行"};
const char* const kSelfStock = "%1：最新动态与公告汇总";

// One pass of replace(): a name from the query cannot take the place of a marker.
QString headline(const char* title, const QString& name) { return QString::fromUtf8(title).replace(QLatin1String("%1"), name); }

QString dateOf(int index)
{
    return QStringLiteral("2026-12-%1 09:%2")
        .arg(QStringLiteral("%1").arg(17 - index % 5, 2, 10, QLatin1Char('0')), QString::number(30 + index * 5));
}

// An article's link names the security its headline is about, so that the article
// can carry the headline and the date its list showed.
QString articleLink(int id, const QString& stockCode)
{
    QString link = QStringLiteral("/info/article.html?id=") + QString::number(id);
    if (!stockCode.isEmpty())
        link += QStringLiteral("&stock_code=") + QString::fromLatin1(QUrl::toPercentEncoding(stockCode));
    return link.toHtmlEscaped();
}

// The lists' articles: the first id of each list, its headlines and what they are
// about when not the security of the link.
struct ArticleList {
    int firstId;
    const char* const* titles;
    int count;
    const char* about;
};
const ArticleList kArticleLists[] = {{100, kNews, int(std::size(kNews)), nullptr},
                                     {200, kNotices, int(std::size(kNotices)), nullptr},
                                     {300, kReports, int(std::size(kReports)), nullptr},
                                     {400, kHome, int(std::size(kHome)), "财经要闻"}};
constexpr int kSelfStockFirstId = 500;

template <std::size_t N>
QString list(const char* const (&titles)[N], const QString& name, const QString& stockCode, int firstId)
{
    QString items;
    for (std::size_t i = 0; i < N; ++i) {
        const int index = static_cast<int>(i);
        items += QStringLiteral("<li><a href=\"%1\">%2</a><div class=\"d\">%3</div></li>")
                     .arg(articleLink(firstId + index, stockCode), headline(titles[i], name).toHtmlEscaped(), dateOf(index));
    }
    return QStringLiteral("<ul>") + items + QStringLiteral("</ul>");
}

QString figure(std::int64_t v, const QuoteFixture::Security& s)
{
    const int decimals = s.decimals >= 0 ? s.decimals : 2;
    return QString::number(static_cast<double>(v) / s.unit, 'f', decimals);
}

} // namespace

std::optional<std::pair<QByteArray, QByteArray>> WebPages::serve(const QString& target) const
{
    const QUrl url(target);
    const QString path = url.path();
    const QUrlQuery query(url);
    // "600112.SS" names 600112 of Shanghai; without a bourse, any security of that code.
    const QString stockCode = query.queryItemValue(QStringLiteral("stock_code"), QUrl::FullyDecoded);
    const QString code = stockCode.section(QLatin1Char('.'), 0, 0);
    const QuoteFixture::Security* sec = nullptr;
    for (const QuoteFixture::Security& s : fixture_.securities())
        if (!code.isEmpty() && s.code.getCode().compare(code, Qt::CaseInsensitive) == 0)
            sec = &s;
    const QString name = sec ? sec->name : code;
    auto nameOf = [this](const QString& full) {
        const QString c = full.section(QLatin1Char('.'), 0, 0);
        for (const QuoteFixture::Security& s : fixture_.securities())
            if (s.code.getCode().compare(c, Qt::CaseInsensitive) == 0)
                return s.name;
        return full;
    };
    const QByteArray html = "text/html; charset=utf-8";

    if (path == QLatin1String("/trade_gawm/stock/news_app.html")) {
        const QString scon = query.queryItemValue(QStringLiteral("scon"));
        if (scon == QLatin1String("notice_stock"))
            return std::make_pair(html, page(name + QStringLiteral("公告"), list(kNotices, name, stockCode, 200)));
        if (scon == QLatin1String("cos_stock"))
            return std::make_pair(html, page(name + QStringLiteral("研报"), list(kReports, name, stockCode, 300)));
        return std::make_pair(html, page(name + QStringLiteral("新闻"), list(kNews, name, stockCode, 100)));
    }
    if (path == QLatin1String("/trade_gawm/stock/capital_pie_chart_app.html")) {
        QString body = QStringLiteral("<h1>%1 资金流向</h1>").arg(name.toHtmlEscaped());
        if (sec) {
            const double amount = sec->amount;
            body += QStringLiteral("<table><tr><td>主力流入</td><td class=\"v up\">%1 万元</td></tr>"
                                   "<tr><td>主力流出</td><td class=\"v down\">%2 万元</td></tr>"
                                   "<tr><td>散户流入</td><td class=\"v up\">%3 万元</td></tr>"
                                   "<tr><td>散户流出</td><td class=\"v down\">%4 万元</td></tr></table>")
                        .arg(amount * 0.31 / 1e4, 0, 'f', 2)
                        .arg(amount * 0.27 / 1e4, 0, 'f', 2)
                        .arg(amount * 0.22 / 1e4, 0, 'f', 2)
                        .arg(amount * 0.20 / 1e4, 0, 'f', 2);
        } else {
            body += QStringLiteral("<p>暂无数据</p>");
        }
        return std::make_pair(html, page(name + QStringLiteral("资金"), body));
    }
    if (path == QLatin1String("/trade_gawm/stock/stocks_business_app.html")) {
        QString body = QStringLiteral("<h1>%1 公司概况</h1>").arg(name.toHtmlEscaped());
        if (sec)
            body += QStringLiteral("<table><tr><td>证券代码</td><td class=\"v\">%1</td></tr>"
                                   "<tr><td>昨收</td><td class=\"v\">%2</td></tr>"
                                   "<tr><td>总股本</td><td class=\"v\">%3 万股</td></tr>"
                                   "<tr><td>每股收益</td><td class=\"v\">%4 元</td></tr></table>"
                                   "<p>公司主营业务稳健，近年来持续推进数字化转型，经营情况良好。</p>")
                        .arg(sec->code.getCode().toHtmlEscaped(), figure(sec->prevClose, *sec))
                        .arg(static_cast<double>(sec->shares) * 2, 0, 'f', 0)
                        .arg(static_cast<double>(sec->eps), 0, 'f', 2);
        else
            body += QStringLiteral("<p>暂无数据</p>");
        return std::make_pair(html, page(name + QStringLiteral("F10"), body));
    }
    if (path == QLatin1String("/info/home_news.html")) {
        return std::make_pair(html, page(QStringLiteral("财经要闻"), list(kHome, QString::fromUtf8(kArticleLists[3].about), QString(), 400)));
    }
    if (path == QLatin1String("/info/mystock.html")) {
        QString items;
        int id = kSelfStockFirstId;
        for (const QString& c : stockCode.split(QLatin1Char(','), Qt::SkipEmptyParts))
            items += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                         .arg(articleLink(id++, c), headline(kSelfStock, nameOf(c)).toHtmlEscaped());
        if (items.isEmpty())
            items = QStringLiteral("<li>暂无自选股资讯</li>");
        return std::make_pair(html, page(QStringLiteral("自选资讯"), QStringLiteral("<ul>") + items + QStringLiteral("</ul>")));
    }
    if (path == QLatin1String("/info/article.html")) {
        bool ok = false;
        const int id = query.queryItemValue(QStringLiteral("id")).toInt(&ok);
        if (!ok)
            return std::nullopt;
        QString title;
        QString date;
        for (const ArticleList& l : kArticleLists)
            if (id >= l.firstId && id < l.firstId + l.count) {
                title = headline(l.titles[id - l.firstId], l.about ? QString::fromUtf8(l.about) : name);
                date = dateOf(id - l.firstId);
            }
        if (title.isEmpty() && id >= kSelfStockFirstId && !code.isEmpty())
            title = headline(kSelfStock, name);
        if (title.isEmpty())
            return std::nullopt;
        QString body = QStringLiteral("<h1>%1</h1>").arg(title.toHtmlEscaped());
        if (!date.isEmpty())
            body += QStringLiteral("<div class=\"d\">%1</div>").arg(date);
        body += QStringLiteral("<p>本文为测试站点提供的资讯正文。市场有风险，投资需谨慎。</p>");
        return std::make_pair(html, page(title, body));
    }
    return std::nullopt;
}

} // namespace axpeer
