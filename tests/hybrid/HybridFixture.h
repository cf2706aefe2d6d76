#pragma once
// The hybrid pages in the real web engine (offscreen) against the in-process peer: the
// launched shell, the peer's product list and an HTTP side for outside pages, and what a
// finger and a script do in a web view.
#include "quote_market/ShellPeer.h"

#include "hybrid/pages/HyBirdHomePage.h"
#include "peer/hybrid/ProductListServer.h"
#include "peer/startup/StartupServer.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEngineView>

namespace hybridtest {

using namespace ax;

constexpr int kLoadMs = 30000;

using shelltest::StockPageProbe;

class HybridEngine : public shelltest::ShellPeerTest {
protected:
    void addServers() override
    {
        products = std::make_unique<axpeer::ProductListServer>(peer);
        web = std::make_unique<axpeer::StartupServer>(peer);
        ASSERT_TRUE(web->startHttp());
        web->setHttpRoute([this](const QString& target) -> std::optional<std::pair<QByteArray, QByteArray>> {
            const QString path = target.section(QLatin1Char('?'), 0, 0);
            if (pages.contains(path))
                return std::make_pair(QByteArray("text/html; charset=utf-8"), pages.value(path));
            QByteArray body = "<html><head><meta charset=\"utf-8\"><title>t</title></head><body><h3>"
                              "\xe8\xb4\xa2\xe7\xbb\x8f\xe8\xa6\x81\xe9\x97\xbb</h3><p id=\"path\"></p>"
                              "<a id=\"out\" href=\"/elsewhere.html\">more</a></body></html>";
            return std::make_pair(QByteArray("text/html; charset=utf-8"), body);
        });
    }
    void afterShellDown() override
    {
        // The pages the root released go now: the hybrid home is the process's one, and
        // the next test's shell must make its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        web.reset();
        products.reset();
    }
    // The edition whose home is the hybrid home.
    void launchHybridHome()
    {
        launch(false, [] {
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("dunmere"));
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("CFBundleDisplayName"), QStringLiteral("掌上证券"));
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("sys_clientver"), QStringLiteral("5.6.1.5"));
        });
    }

    // The value of a script expression in `web`, as JSON text ("" when none came).
    QString js(axp::WebView* web, const QString& expression, int ms = 5000)
    {
        std::optional<QString> result;
        web->evaluateJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression),
                                [&](const QVariant& v) { result = v.toString(); });
        pump([&] { return result.has_value(); }, ms);
        return result.value_or(QString());
    }
    bool waitFor(axp::WebView* web, const QString& condition, int ms = kLoadMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (js(web, QStringLiteral("!!(%1)").arg(condition)) == QLatin1String("true"))
                return true;
            pump(nullptr, 50);
        }
        return false;
    }
    QJsonObject object(axp::WebView* web, const QString& expression)
    {
        return QJsonDocument::fromJson(js(web, expression).toUtf8()).object();
    }
    // A finger on the element: a real click into the engine's view, so the page sees a
    // user's gesture (the engine skips history entries made without one).
    bool tapElement(axp::WebView* web, const QString& id)
    {
        const QJsonObject r = object(web, QStringLiteral("(function(){var b=document.getElementById('%1').getBoundingClientRect();"
                                                         "return {x: b.left + b.width / 2, y: b.top + b.height / 2};})()")
                                              .arg(id));
        if (r.isEmpty())
            return false;
        QWidget* target = web->engineView()->focusProxy();
        if (!target)
            return false;
        const QPoint at(int(r.value(QLatin1String("x")).toDouble()), int(r.value(QLatin1String("y")).toDouble()));
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        return true;
    }
    template <class Page>
    Page* openPage(const QString& name, const QVariant& params = QVariant())
    {
        QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
        if (!page)
            return nullptr;
        root().addPageToTop(page);
        driver->settle();
        return dynamic_cast<Page*>(root().presentedPage());
    }
    int quoteRequestsFor(const QByteArray& a, const QByteArray& b) const
    {
        int n = 0;
        for (const axpeer::Request& r : peer.requests())
            if (r.body && r.body->contains(a) && r.body->contains(b))
                ++n;
        return n;
    }

    QString webBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(web->httpPort()); }

    std::unique_ptr<axpeer::ProductListServer> products;
    std::unique_ptr<axpeer::StartupServer> web;
    // Pages the HTTP side serves by path ("/hostile.html"); others get a news page.
    QHash<QString, QByteArray> pages;
};

} // namespace hybridtest
