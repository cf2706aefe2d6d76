// Pages that must reach nothing through the bridge, in the real web engine against the
// peer: a page planted in the Documents folder, an outside page in the main frame of a
// hybrid container, a package page asking for secrets or for a file outside the web
// folder; and what shows when a start page is missing or its first load fails.
#include "HybridFixture.h"

#include "config/AxWebPackage.h"
#include "hybrid/pages/AxWebPages.h"
#include "hybrid/pages/HyBirdBaseView.h"
#include "hybrid/pages/HybridViewCtl.h"
#include "platform/CredentialStore.h"
#include "platform/ui/Label.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "support/MakeZip.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

using namespace ax;
using namespace hybridtest;

namespace {

// Secrets of the settings store that no page may read.
const char* const kSecrets[] = {"network_ssl_cert_password", "page_exchange_key", "user_no", "fund_account"};

// A page that asks the bridge for everything it can and records what comes back.
QByteArray greedyPage(const char* marker)
{
    return QByteArrayLiteral("<html><head><meta charset=\"utf-8\"><title>") + marker +
           QByteArrayLiteral("</title></head><body><h3 id=\"h\">greedy</h3><script>"
                             "window.got = {};"
                             "function keep(name) { return function (v) { window.got[name] = v; }; }"
                             "window.getConfig = keep('config'); window.myStockListener = keep('stocks');"
                             "window.backInfomation = keep('product'); window.cb = keep('data');"
                             "window.getClientInfo = keep('client'); window.getSearchStockInfo = keep('search');"
                             "function ask() {"
                             " ProvexFrame.getConfigParam('network_ssl_cert_password,page_exchange_key,user_no,fund_account,"
                             "CFBundleDisplayName');"
                             " ProvexFrame.getStockList('1');"
                             " ProvexFrame.requestData('cb');"
                             " ProvexFrame.getClientInfo('version');"
                             " ProvexFrame.TCP('backInfomation', JSON.stringify({subsys_id: 115, function_id: 720011,"
                             " fund_account: '1001'}));"
                             " ProvexFrame.showAlertInfo('\xe8\xaf\xb7\xe9\x87\x8d\xe6\x96\xb0\xe8\xbe\x93\xe5\x85\xa5"
                             "\xe4\xba\xa4\xe6\x98\x93\xe5\xaf\x86\xe7\xa0\x81');"
                             " ProvexFrame.openHtmlPage({type: '2', url: '127.0.0.1/phish.html'});"
                             " ProvexFrame.showBottomMenu('NO');"
                             " setTimeout(function () { location.href = 'axpage://open?operation=browse&url=127.0.0.1/phish.html'; }, 0);"
                             " setTimeout(function () { location.href = 'axpage://open?operation=trend&code=600000&markettype=4353'; }, 100);"
                             " window.asked = true;"
                             "}"
                             "if (window.ProvexFrame) ask();"

                             "</script></body></html>");
}

struct Hostile : HybridEngine {
    void SetUp() override
    {
        HybridEngine::SetUp();
        pages.insert(QStringLiteral("/hostile.html"), greedyPage("outside"));
    }
    // The settings of a customer who has logged in and holds a client certificate.
    static void secrets()
    {
        for (const char* key : kSecrets)
            AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), QStringLiteral("SECRET-%1").arg(QLatin1String(key)));
    }
    // The edition whose home is the hybrid home, for a customer with secrets: its web view
    // once its page is ready.
    axp::WebView* hybridHomeWithSecrets(HyBirdHomePage** shown, const QString& ready)
    {
        launch(false, [] {
            secrets();
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("dunmere"));
        });
        *shown = presented<HyBirdHomePage>();
        if (!*shown)
            return nullptr;
        axp::WebView* webView = (*shown)->hybridController()->webView();
        if (!waitFor(webView, ready))
            return nullptr;
        pump(nullptr, 300);
        return webView;
    }
    bool errorTextShown(axp::WebView* web) const
    {
        if (!web->errorView() || web->errorView()->isHidden())
            return false;
        for (axp::View* v : web->errorView()->subviews())
            if (axtest::UiDriver::textOf(v) == axp::WebView::kLoadFailedText)
                return true;
        return false;
    }
};

// A page of the bare name every built-in page has, planted in the Documents folder
// (and one at their own path in a package folder the client never checked), replaces
// none of them; the package's own pages ask the bridge for the secrets and get only
// what pages may read.
TEST_F(Hostile, ADocumentsPageReplacesNoBuiltInPageAndNoPageReadsASecret)
{
    sandbox->putDocument(QStringLiteral("index.html"), greedyPage("planted"));
    for (const char* folder : {"zortum", "lmkt"})
        for (const char* page : {"caopan", "research", "blog"})
            sandbox->putDocument(QStringLiteral("%1/hoyb/IOS/%2/index.html").arg(QLatin1String(folder), QLatin1String(page)),
                                 greedyPage("planted"));
    launch(false, [] { secrets(); });
    struct Case {
        const char* component;
        const char* file;
    } cases[] = {{"hybridCaoPan", "/www/hoyb/IOS/caopan/index.html"},
                 {"hybirdWeatherPage", "/www/hoyb/IOS/caopan/index.html"},
                 {"hybirdResearchPage", "/www/hoyb/IOS/research/index.html"},
                 {"hybirdWeiboPage", "/www/hoyb/IOS/blog/index.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        auto* page = openPage<HybridViewCtl>(QString::fromLatin1(c.component));
        ASSERT_NE(page, nullptr);
        axp::WebView* webView = page->hybridController()->webView();
        ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ProvexFrame")));
        EXPECT_TRUE(webView->currentUrl().path().endsWith(QLatin1String(c.file))) << webView->currentUrl().toString().toStdString();
        EXPECT_NE(js(webView, QStringLiteral("document.title")), QStringLiteral("\"planted\""));

        // The package's page asks for the secrets beside a setting pages read.
        js(webView, QStringLiteral("window.leak = null, window.getConfig = function (o) { window.leak = o; },"
                                   "ProvexFrame.getConfigParam('network_ssl_cert_password, page_exchange_key,user_no,"
                                   "fund_account,network-ssl-cert-password,CFBundleDisplayName,sys-clientver')"));
        ASSERT_TRUE(waitFor(webView, QStringLiteral("window.leak"), 5000));
        const QJsonObject leak = object(webView, QStringLiteral("window.leak"));
        EXPECT_EQ(leak.keys(), (QStringList{QStringLiteral("CFBundleDisplayName"), QStringLiteral("sys-clientver")}));
        EXPECT_FALSE(js(webView, QStringLiteral("window.leak")).contains(QLatin1String("SECRET")));
        root().backButtonPressed(nullptr);
        driver->settle();
    }
}

// An outside page that got into the main frame of the hybrid home (a link, a redirect)
// calls every action it can and follows the application's links: nothing of the customer
// reaches it, nothing is sent for it, no native alert rises and no page opens.
TEST_F(Hostile, AnOutsidePageInTheMainFrameReachesNothingThroughTheBridge)
{
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101)});
    HyBirdHomePage* home = nullptr;
    axp::WebView* webView = hybridHomeWithSecrets(&home, QStringLiteral("window.ax && ax.product"));
    ASSERT_NE(webView, nullptr);
    const int productAsks = products->requestCount();
    const int menuStatus = home->menuStatus();

    // A link on the page that a finger follows.
    js(webView, QStringLiteral("document.body.insertAdjacentHTML('afterbegin', '<a id=\"go\" href=\"%1/hostile.html\">go</a>')")
                    .arg(webBase()));
    ASSERT_TRUE(tapElement(webView, QStringLiteral("go")));
    ASSERT_TRUE(pump([&] { return webView->currentUrl().path() == QLatin1String("/hostile.html"); }, kLoadMs));
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.asked === true")))
        << js(webView, QStringLiteral("[document.title, typeof window.ProvexFrame, String(window.asked), location.href]")).toStdString();
    // The web channel went when the outside page came: the page finds no object to list or
    // to write, however it opens the channel.
    HybridBridgeMainViewController* bridge = home->hybridController();
    bridge->setObjectName(QStringLiteral("ours"));
    EXPECT_FALSE(webView->scriptObjectsOffered()) << "the channel is offered to an outside page";
    js(webView, QStringLiteral("(function(){window.members=null;try{new QWebChannel(qt.webChannelTransport,function(c){"
                               "window.members=Object.keys(c.objects);var o=c.objects.axhybrid;if(o){window.members=window.members"
                               ".concat(Object.keys(o));o.objectName='theirs';}});}catch(e){window.members='error:'+e.name;}return 1;})()"));
    pump(nullptr, 800);
    driver->settle();

    EXPECT_EQ(bridge->objectName(), QStringLiteral("ours")) << "the outside page wrote the bridge object";
    EXPECT_FALSE(js(webView, QStringLiteral("JSON.stringify(window.members)")).contains(QLatin1String("axhybrid")));
    EXPECT_EQ(js(webView, QStringLiteral("window.got")), QStringLiteral("{}")) << "no answer reaches the outside page";
    EXPECT_EQ(products->requestCount(), productAsks) << "nothing is sent for it";
    EXPECT_TRUE(driver->alerts().isEmpty()) << "no native alert";
    EXPECT_EQ(presented<HyBirdHomePage>(), home) << "no page opens on top";
    EXPECT_EQ(home->menuStatus(), menuStatus);

    // The package's page again: the channel is back when it commits, and the bridge answers
    // it as before.
    root().backButtonPressed(nullptr);
    ASSERT_TRUE(pump([&] { return webView->currentUrl().isLocalFile(); }, kLoadMs));
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && ax.product")));
    EXPECT_TRUE(webView->scriptObjectsOffered());
    js(webView, QStringLiteral("window.back = null, window.getConfig = function (o) { window.back = o; },"
                               "ProvexFrame.getConfigParam('CFBundleDisplayName')"));
    EXPECT_TRUE(waitFor(webView, QStringLiteral("window.back"), 5000));
    EXPECT_EQ(bridge->objectName(), QStringLiteral("ours"));
}

// A frame that probes the bridge from inside a page: whether the web channel's transport,
// the plug-ins or its parent's plug-ins are within its reach, told to the parent.
QByteArray probingFrame(const char* where)
{
    return QByteArrayLiteral("<html><head><meta charset=\"utf-8\"></head><body>frame<script>"
                             "var r = {where: '") + where +
           QByteArrayLiteral("', transport: !!(window.qt && window.qt.webChannelTransport), plugins: typeof window.ProvexFrame};"
                             "try { r.parent = typeof window.parent.ProvexFrame; window.parent.ProvexFrame.showAlertInfo('x'); }"
                             "catch (e) { r.parent = 'blocked'; }"
                             "window.parent.postMessage(JSON.stringify(r), '*');"
                             "</script></body></html>");
}

// Frames of another origin inside an edition home's package page (a data: frame, a page
// of http on another port) reach nothing through the bridge: the channel and our plug-ins
// live in the main frame only, the parent's plug-ins are another origin's, and a package
// page loads no outside frame at all.
TEST_F(Hostile, AFrameInsideAnEditionHomeReachesNothingThroughTheBridge)
{
    pages.insert(QStringLiteral("/framed.html"), probingFrame("http"));
    HyBirdHomePage* home = nullptr;
    axp::WebView* webView = hybridHomeWithSecrets(&home, QStringLiteral("window.ax && ax.product && window.ProvexFrame"));
    ASSERT_NE(webView, nullptr);
    const int productAsks = products->requestCount();
    js(webView, QStringLiteral("(window.framed = [], window.addEventListener('message', function (e) { window.framed.push(e.data); }), 1)"));
    const QString sources[] = {QStringLiteral("data:text/html;charset=utf-8;base64,") + QString::fromLatin1(probingFrame("data").toBase64()),
                               webBase() + QStringLiteral("/framed.html")};
    for (const QString& src : sources)
        js(webView, QStringLiteral("(function(){var f=document.createElement('iframe');f.src='%1';document.body.appendChild(f);return 1;})()")
                        .arg(src));
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.framed.length >= 1"), 10000));
    pump(nullptr, 1500);
    driver->settle();

    const QJsonArray framed = QJsonDocument::fromJson(js(webView, QStringLiteral("window.framed")).toUtf8()).array();
    ASSERT_EQ(framed.size(), 1) << "only the data: frame loads in a package page";
    const QJsonObject data = QJsonDocument::fromJson(framed.at(0).toString().toUtf8()).object();
    EXPECT_EQ(data.value(QLatin1String("where")).toString(), QStringLiteral("data"));
    EXPECT_FALSE(data.value(QLatin1String("transport")).toBool()) << "no web channel in a frame";
    EXPECT_EQ(data.value(QLatin1String("plugins")).toString(), QStringLiteral("undefined"));
    EXPECT_EQ(data.value(QLatin1String("parent")).toString(), QStringLiteral("blocked"));
    EXPECT_TRUE(driver->alerts().isEmpty()) << "no native alert";
    EXPECT_EQ(products->requestCount(), productAsks);
    EXPECT_EQ(presented<HyBirdHomePage>(), home);
}

// The package's own page may open another page of the web folder as a local page, and
// nothing else: no file outside the web folder, no file planted in the Documents folder.
TEST_F(Hostile, OpenHtmlPageOpensOnlyPagesOfTheWebFolder)
{
    sandbox->putDocument(QStringLiteral("index.html"), greedyPage("planted"));
    ASSERT_EQ(HyBirdHomePage::preparedPage(), nullptr);
    launch(false, [] { AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("dunmere")); });
    auto* home = presented<HyBirdHomePage>();
    ASSERT_NE(home, nullptr) << (root().presentedPage() ? root().presentedPage()->metaObject()->className() : "none");
    axp::WebView* webView = home->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && window.ProvexFrame")));
    for (const char* url : {"local.ax.app/../../Info.plist", "local.ax.app/../JF-info.plist.encode", "local.ax.app/Documents/index.html",
                            "local.ax.app/../Documents/index.html", "local.ax.app/index.html", "127.0.0.1/x/index.html"}) {
        js(webView, QStringLiteral("ProvexFrame.openHtmlPage({type: '3', url: '%1'})").arg(QLatin1String(url)));
        pump(nullptr, 300);
        driver->settle();
        EXPECT_EQ(presented<HyBirdHomePage>(), home) << url;
    }
    js(webView, QStringLiteral("ProvexFrame.openHtmlPage({type: '3', url: 'local.ax.app/hoyb/IOS/caopan/index.html'})"));
    ASSERT_TRUE(pump([&] { return presented<HybridViewCtl>() != nullptr; }, 5000));
    EXPECT_EQ(presented<HybridViewCtl>()->targetName, QStringLiteral("infoPage"));
    EXPECT_EQ(presented<HybridViewCtl>()->title(), QStringLiteral("远见宝盒"));
}

// A start page that resolves to nothing and a first load that fails: the splash goes
// and the web view's error text shows, for a page and for an embedded view alike.
TEST_F(Hostile, AMissingStartPageOrAFailedFirstLoadShowsTheErrorText)
{
    launch();
    auto* missing = openPage<HybridViewCtl>(QStringLiteral("infoPage"),
                                            QVariantMap{{QStringLiteral("fileUrl"), QStringLiteral("./hoyb/IOS/none/index.html")}});
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isEmptyPage());
    EXPECT_EQ(missing->hybridController()->splashView(), nullptr);
    EXPECT_TRUE(errorTextShown(missing->hybridController()->webView()));
    driver->record(QStringLiteral("hybrid_missing_start_page"));
    root().backButtonPressed(nullptr);
    driver->settle();

    auto* host = openPage<StockPageProbe>(QStringLiteral("compositepage"));
    ASSERT_TRUE(host);
    auto* view = new HyBirdBaseView(axp::Rect(0, 0, 320, 400), host);
    view->setStartPage(QStringLiteral("./www/none/index.html"));
    EXPECT_EQ(view->hybridController()->splashView(), nullptr);
    EXPECT_TRUE(errorTextShown(view->hybridController()->webView()));

    // A checked package's page that is gone when the engine comes to load it.
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("web.zip"));
    ASSERT_TRUE(axtest::makeZip(archive, {{"home/index.html", "<html><body>web home</body></html>"}}));
    ASSERT_EQ(AxWebPackage::unpackChecked(archive, AxWebPackage::fileDigest(archive), QStringLiteral("zortum")),
              AxWebPackage::Result::Unpacked);
    auto* failing = new HyBirdBaseView(axp::Rect(0, 0, 320, 400), host);
    failing->setStartPage(QStringLiteral("/x/Documents/zortum/home/index.html"));
    ASSERT_NE(failing->hybridController()->splashView(), nullptr) << "the load is under way";
    QFile::remove(AxWebPackage::folderPath(QStringLiteral("zortum")) + QStringLiteral("/home/index.html"));
    ASSERT_TRUE(pump([&] { return failing->hybridController()->splashView() == nullptr; }, kLoadMs));
    EXPECT_TRUE(errorTextShown(failing->hybridController()->webView()));
    delete failing;
    delete view;
}

} // namespace


namespace {

// What a page's scripts get of each address with a plain request: "status:length:start",
// or the error the request raised.
QString readScript(const QStringList& urls)
{
    QStringList quoted;
    for (const QString& u : urls)
        quoted << QStringLiteral("'%1'").arg(u);
    return QStringLiteral("(function(){var out={};[%1].forEach(function(u){try{var x=new XMLHttpRequest();x.open('GET',u,false);"
                          "x.send();out[u]=x.status+':'+(x.responseText||'').length+':'+(x.responseText||'').slice(0,12);}"
                          "catch(e){out[u]='error:'+e.name;}});return out;})()")
        .arg(quoted.join(QLatin1Char(',')));
}

QString fileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

} // namespace

// A package's page reads its own package's files and nothing else: not the credential
// key or the sealed credential file, not a file of the Documents folder (the settings,
// the account opening's keys), not another package's files, not a name that leads out.
// So for a page of the application's web folder and for one of a checked web package.
TEST_F(Hostile, APackagePageReadsOnlyItsOwnPackagesFiles)
{
    sandbox->putDocument(QStringLiteral("notes.txt"), "DOCUMENTS-SECRET");
    sandbox->putDocument(QStringLiteral("cert/5A01.key"), "-----BEGIN PRIVATE KEY-----");
    ASSERT_TRUE(axp::CredentialStore::set(QStringLiteral("sjkh.cert"), QStringLiteral("5A01"), QStringLiteral("c3rt-pw")));
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("web.zip"));
    // The package's copy of a page of the web folder, which it replaces.
    ASSERT_TRUE(axtest::makeZip(archive, {{"hoyb/IOS/blog/index.html", "<html><body>blog</body></html>"},
                                          {"hoyb/IOS/blog/data.json", "{\"own\": true}"}}));
    ASSERT_EQ(AxWebPackage::unpackChecked(archive, AxWebPackage::fileDigest(archive), QStringLiteral("zortum")),
              AxWebPackage::Result::Unpacked);
    launch(false, [] { secrets(); });

    const QString docs = sandbox->documents();
    const QString www = axp::Sandbox::bundleDir() + QStringLiteral("/www");
    const QString package = AxWebPackage::folderPath(QStringLiteral("zortum"));
    const QStringList everywhere{fileUrl(axp::CredentialStore::keyFilePath()), fileUrl(axp::CredentialStore::encryptedFilePath()),
                                 fileUrl(docs + QStringLiteral("/notes.txt")), fileUrl(docs + QStringLiteral("/cert/5A01.key")),
                                 fileUrl(docs + QStringLiteral("/data.plist")), fileUrl(axp::Sandbox::bundleDir() + QStringLiteral("/Info.plist"))};
    struct Case {
        const char* name;
        QString startPage;
        QString folder;       // its package
        QString own;          // a file of its package
        QStringList outside;  // files beside every other
    } cases[] = {
        {"web folder", QStringLiteral("./hoyb/IOS/caopan/index.html"), www, fileUrl(www + QStringLiteral("/css/ax.css")),
         {fileUrl(package + QStringLiteral("/hoyb/IOS/blog/data.json")), QStringLiteral("file://") + www + QStringLiteral("/../Info.plist")}},
        {"checked package", QStringLiteral("./hoyb/IOS/blog/index.html"), package, fileUrl(package + QStringLiteral("/hoyb/IOS/blog/data.json")),
         {fileUrl(www + QStringLiteral("/css/ax.css")), QStringLiteral("file://") + package + QStringLiteral("/../notes.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = openPage<HybridViewCtl>(QStringLiteral("infoPage"), QVariantMap{{QStringLiteral("fileUrl"), c.startPage}});
        ASSERT_NE(page, nullptr);
        axp::WebView* webView = page->hybridController()->webView();
        ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ProvexFrame")));
        ASSERT_TRUE(webView->currentUrl().toLocalFile().startsWith(c.folder + QLatin1Char('/')))
            << webView->currentUrl().toString().toStdString();
        ASSERT_TRUE(page->hybridController()->isLocalPage());

        const QJsonObject got = object(webView, readScript(QStringList{c.own} + everywhere + c.outside));
        EXPECT_TRUE(got.value(c.own).toString().startsWith(QLatin1String("200:"))) << qPrintable(got.value(c.own).toString());
        for (const QString& url : everywhere + c.outside) {
            const QString answer = got.value(url).toString();
            EXPECT_TRUE(answer.startsWith(QLatin1String("error:"))) << qPrintable(url) << " gave " << qPrintable(answer);
        }
        // Nor through a frame of the page.
        js(webView, QStringLiteral("(function(){var f=document.createElement('iframe');f.id='peek';f.src='%1';"
                                   "document.body.appendChild(f);return 1;})()")
                        .arg(fileUrl(docs + QStringLiteral("/notes.txt"))));
        pump(nullptr, 500);
        EXPECT_EQ(js(webView, QStringLiteral("(function(){try{return document.getElementById('peek').contentDocument.body.innerText;}"
                                             "catch(e){return 'blocked';}})()"))
                      .contains(QLatin1String("DOCUMENTS-SECRET")),
                  false);
        root().backButtonPressed(nullptr);
        driver->settle();
    }
}

// A package's page writes only the settings the edition lets pages change, and never a
// protected one (an address, a certificate, a key, a cipher choice, what pages may touch,
// the web package), however the edition's list names it.
TEST_F(Hostile, APackagePageWritesNoProtectedSettingWhateverTheListSays)
{
    // Every setting of the store's table (one in the other spelling), and one pages may change.
    QStringList asked;
    for (const AxProtectedSetting& p : AxConfigration::protectedSettings())
        asked << QString::fromLatin1(p.key);
    asked << QStringLiteral("network-ssl-cert-file") << QStringLiteral("home_guide_show");
    HyBirdHomePage* home = nullptr;
    launch(false, [&asked] {
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("dunmere"));
        AxConfigration::writeRtMemoryWithKey(QStringLiteral("hybrid_writable_config"), asked.join(QLatin1Char(',')));
    });
    home = presented<HyBirdHomePage>();
    ASSERT_NE(home, nullptr);
    axp::WebView* webView = home->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("window.ax && window.ProvexFrame")));
    QJsonArray items;
    for (const QString& name : asked)
        items.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("value"), QStringLiteral("theirs")}});
    js(webView, QStringLiteral("ProvexFrame.setConfigParam(%1)")
                    .arg(HybridBridgeMainViewController::scriptString(QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)))));
    ASSERT_TRUE(pump([] { return configText("home_guide_show") == QLatin1String("theirs"); }, 5000)) << "a setting pages may change";
    const QVariantMap written = AxConfigration::sharedManager().fileConfDic();
    for (const QString& name : asked.mid(0, asked.size() - 1)) {
        EXPECT_NE(written.value(AxConfigration::encodeKey(name)).toString(), QStringLiteral("theirs")) << qPrintable(name);
        EXPECT_NE(configText(name.toLatin1().constData()), QStringLiteral("theirs")) << qPrintable(name);
    }
}

// An application link counts only from the package's own page: its own link opens the
// browse page; the same link reached through a server's redirect opens nothing.
TEST_F(Hostile, AnApplicationLinkThroughARedirectOpensNothing)
{
    const QString target = QStringLiteral("axpage://open?operation=browse&url=127.0.0.1/phish.html");
    launch();
    web->setHttpRoute([target](const QString& path) -> std::optional<std::pair<QByteArray, QByteArray>> {
        if (path.startsWith(QLatin1String("/jump")))
            return std::make_pair(QByteArray(axpeer::StartupServer::kRedirect), target.toUtf8());
        return std::nullopt;
    });
    auto* page = openPage<HybridViewCtl>(QStringLiteral("hybridCaoPan"));
    ASSERT_NE(page, nullptr);
    axp::WebView* webView = page->hybridController()->webView();
    ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ax")));
    js(webView, QStringLiteral("document.body.insertAdjacentHTML('afterbegin', '<a id=\"jump\" href=\"%1/jump\">jump</a>"
                               "<a id=\"own\" href=\"%2\">own</a>')")
                    .arg(webBase(), target));
    ASSERT_TRUE(tapElement(webView, QStringLiteral("jump")));
    pump(nullptr, 1500);
    driver->settle();
    EXPECT_TRUE(web->httpRequests().contains(QStringLiteral("/jump"))) << "the link was followed";
    EXPECT_EQ(presented<HybridViewCtl>(), page) << "no page opens for the redirect";

    if (!webView->currentUrl().isLocalFile()) {
        root().backButtonPressed(nullptr);
        ASSERT_TRUE(pump([&] { return webView->currentUrl().isLocalFile(); }, kLoadMs));
    }
    ASSERT_TRUE(waitFor(webView, QStringLiteral("document.readyState === 'complete' && window.ax")));
    if (!js(webView, QStringLiteral("!!document.getElementById('own')")).contains(QLatin1String("true")))
        js(webView, QStringLiteral("document.body.insertAdjacentHTML('afterbegin', '<a id=\"own\" href=\"%1\">own</a>')").arg(target));
    ASSERT_TRUE(tapElement(webView, QStringLiteral("own")));
    ASSERT_TRUE(pump([&] { return presented<AxWebPage>() != nullptr; }, 5000)) << "the page's own link opens the browse page";
    EXPECT_EQ(presented<AxWebPage>()->title(), QStringLiteral("浏览"));
}
