#include "ShellFixture.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkController.h"

namespace axtest {

// The placeholder page's object file must be linked for its registrations.
[[maybe_unused]] static auto* const kLinkTestPage = &ax::AxTestPage::createTestPage;
AX_REGISTER_FACTORY(ProbePage, "create:", &ProbePage::create);

ProbePage::ProbePage() : ax::AxViewPage(axp::Rect(0, 0, 320, 455)) { setBackgroundColor(Qt::white); }

QObject* ProbePage::create(const QVariant& params) {
    auto* p = new ProbePage();
    p->params = params.toMap();
    return p;
}

bool ProbePage::respondsTo(ax::AxSel sel) const {
    return sel == ax::AxSel::ComponentWillDisplay || sel == ax::AxSel::ComponentDidDisplay ||
           sel == ax::AxSel::ComponentWillDisappear || sel == ax::AxSel::ComponentDidDisappear;
}

void FakeTradeSession::distributeTradeMessage(ax::AxMessage& m) {
    numbers << m.number();
    targets << ax::AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage")));
}

void ShellTest::SetUp() {
    sandbox = std::make_unique<TestSandbox>();
    clock = std::make_unique<axp::ScopedVirtualClock>();
    ax::AxConfigration::resetForTesting();
    ax::AxComponentFactory::sharedManager().resetForTesting();
    ax::resetShellHooksForTesting();
    ax::AxViewController::setSplashFactory({});
    // The edition's five bottom-menu entries, in the user's settings file.
    sandbox->putDocument(QStringLiteral("data.plist"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<plist version=\"1.0\"><dict>"
                         "<key>bottom-menu-function</key><string>1-4,1-7,1-21-31,1-21,1-40</string>"
                         "</dict></plist>\n");
}

void ShellTest::TearDown() {
    driver.reset();
    ax::AxViewController::resetForTesting();
    delegate.reset();
    // Released pages leave the transport; its timers go before the clock does.
    ax::AxNetworkController::resetForTesting();
    ax::resetShellHooksForTesting();
    ax::AxViewController::setSplashFactory({});
    ax::AxMessageCenter::removeAllListeners();
    ax::AxComponentFactory::sharedManager().resetForTesting();
    networkOwned.reset();
    clock.reset();
}

void ShellTest::launch(int networkState, bool splashResult) {
    // Registered before the package's registry: the first registration wins.
    auto& f = ax::AxComponentFactory::sharedManager();
    for (const char* name : {"homepagefornarv", "marketlistpage", "tradeStockSearchPage", "probe", "settingpage"})
        f.registerComponent(QString::fromLatin1(name), QStringLiteral("ProbePage"), QStringLiteral("create:"));
    networkOwned = std::make_unique<FakeNetwork>(networkState);
    network = networkOwned.get();
    ax::AxNetworkStatusHooks::install(network);
    ax::AxViewController::setSplashFactory([splashResult](const axp::Rect& frame) {
        auto* s = new ax::AxSplashStandIn(frame);
        s->setResult(splashResult);
        return s;
    });
    delegate = std::make_unique<ax::AxAppDelegate>();
    auto& app = axp::Application::sharedApplication();
    app.setDelegate(delegate.get());
    ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
    driver = std::make_unique<UiDriver>(delegate->window());
    driver->settle();
}

ProbePage* ShellTest::newProbe(const QString& id) {
    return dynamic_cast<ProbePage*>(
        ax::AxComponentFactory::createAndRegComponent(QStringLiteral("probe"), QVariant(), id));
}

QString ShellTest::presentedId() const {
    auto* c = dynamic_cast<ax::AxComponent*>(ax::AxViewController::sharedManager().presentedPage());
    return c ? c->componentID() : QString();
}

QStringList ShellTest::stackIds(std::int64_t menuId) const {
    QStringList out;
    if (const ax::AxPageStack* s = ax::AxViewController::sharedManager().stackForMenuID(menuId))
        for (const auto& r : *s)
            if (auto* c = dynamic_cast<ax::AxComponent*>(r.get())) out << c->componentID();
    return out;
}

} // namespace axtest
