#pragma once
// The information web pages of the test peer, in Chinese, on the start-up server's
// HTTP port (HomeServer hands it every target it does not serve itself):
//   /trade_gawm/stock/news_app.html?stock_code=<code.SS>&scon=news_stock|notice_stock|cos_stock
//                                   the stock screen's 新闻, 公告 and 研报 tabs
//   /trade_gawm/stock/capital_pie_chart_app.html?stock_code=...   资金 (capital flow)
//   /trade_gawm/stock/stocks_business_app.html?stock_code=...     F10 (company profile)
//   /info/home_news.html             the home's financial news
//   /info/mystock.html?stock_code=a,b  news of the self stocks
//   /info/article.html?id=<n>[&stock_code=<code>]  one article of those lists: its headline and date
// Names and figures come from the quote fixture, at the moment of the request. Codes
// from the query are shown only escaped.
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

namespace axpeer {

class QuoteFixture;

class WebPages {
public:
    // `fixture` must outlive the pages.
    explicit WebPages(const QuoteFixture& fixture) : fixture_(fixture) {}

    // (content type, body) of a GET target, or nothing (404).
    std::optional<std::pair<QByteArray, QByteArray>> serve(const QString& target) const;

private:
    const QuoteFixture& fixture_;
};

} // namespace axpeer
