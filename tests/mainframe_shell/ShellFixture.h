#pragma once
// A launched application shell on the virtual clock: sandbox, settings, the
// component registry of the built package, the application delegate and the
// root controller, driven through the UI test driver.
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <memory>

namespace axtest {

// A page that records what the root tells it and the parameters it was made with.
class ProbePage : public ax::AxViewPage {
    Q_OBJECT
public:
    ProbePage();
    static QObject* create(const QVariant& params);
    void componentWillDisplay() override { calls << QStringLiteral("willDisplay"); }
    void componentDidDisplay() override { calls << QStringLiteral("didDisplay"); }
    void componentWillDisappear() override { calls << QStringLiteral("willDisappear"); }
    void componentDidDisappear() override { calls << QStringLiteral("didDisappear"); }
    bool respondsTo(ax::AxSel sel) const override;
    std::optional<axp::InterfaceOrientation> pageOrientationWithInterfaceOrientation(axp::InterfaceOrientation) override {
        return wants;
    }
    std::optional<axp::InterfaceOrientation> wants;
    QStringList calls;
    QVariantMap params;
};

// A trade session that records the messages handed to it.
class FakeTradeSession : public ax::AxTradeSessionHooks {
public:
    bool loginstatus() const override { return loggedIn; }
    void tradeStatusInvalid(double since) override { lockChecks << since; }
    void distributeTradeMessage(ax::AxMessage& m) override;
    bool loggedIn = false;
    QList<double> lockChecks;
    QList<std::uint64_t> numbers;
    QList<QPointer<QObject>> targets;
};

// A network that is (or is not) there when the root registers.
class FakeNetwork : public ax::AxNetworkStatusHooks {
public:
    explicit FakeNetwork(int state) : state(state) {}
    void registerPhyNetWorkDelegate(ax::AxViewController* root) override { root->phyNetWorkStatusDidChange(state); }
    void removePhyNetWorkDelegate(ax::AxViewController*) override { ++removed; }
    int state;
    int removed = 0;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Launches the shell; `network` 0 means none (the stand-in splash then is never run).
    void launch(int network = 0, bool splashResult = false);
    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    ProbePage* newProbe(const QString& id);
    QString presentedId() const;
    QStringList stackIds(std::int64_t menuId) const;

    std::unique_ptr<TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<UiDriver> driver;
    FakeNetwork* network = nullptr;
    std::unique_ptr<FakeNetwork> networkOwned;
};

} // namespace axtest
