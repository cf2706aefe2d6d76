#pragma once
// A registration widget on a phone window, talking through the network controller to
// the in-process peer's registration services, on the virtual clock.
#include "support/Pump.h"
#include "MainFrame/registration/AxRegristerSupportWidgets.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/registration/RegistrationServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/SmsComposer.h"
#include "platform/ui/Window.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace regtest {

class RecordingHost : public ax::AxRegristerSupportDelegate {
public:
    void regSupportLogin(ax::AxRegristerSupportWidgets*) override { ++logins; }
    void regSupportUnLogin(ax::AxRegristerSupportWidgets*) override { ++unlogins; }
    int logins = 0, unlogins = 0;
};

struct RegFixture : ::testing::Test {
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        // The peer is on loopback: count the machine as connected whatever its interfaces.
        axp::Reachability::setFakeStatus(1);
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        const axpeer::TestCerts& certs = axpeer::TestCerts::shared();
        set("network_ssl_ca_file", certs.caFile);
        set("network_ssl_cert_file", certs.clientP12File);
        set("network_ssl_cert_password", certs.clientPassword);
        axpeer::Peer::Config c;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::RegistrationServer>(peer);
        window.makeKeyAndVisible();
        axp::SmsComposer::setCanSendText(false);
        axp::SmsComposer::clearHistory();
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        widget.reset();
        ax::AxNetworkController::resetForTesting();
        server.reset();
        peer.stop();
        pump(nullptr, 50);
        ax::AxMessageCenter::removeAllListeners();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        sandbox.reset();
    }
    static void set(const char* key, const QString& value)
    {
        ax::AxConfigration::writeConfigWithKey(QString::fromLatin1(key), value);
    }
    static QString get(const char* key)
    {
        return ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString();
    }
    // Connects the controller's links to the peer (TLS too: system 14 travels on it).
    void connect(bool tls = false)
    {
        ax::AxNetworkController::resetForTesting();
        ax::AxNetworkController::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort())));
        ax::AxNetworkController::connectTCP();
        if (tls)
            ax::AxNetworkController::connectSSL();
        const int want = tls ? 2 : 1;
        ASSERT_TRUE(pump([&] { return int(peer.authentications().size()) >= want; }));
        pump(nullptr, 30);
    }
    // The widget (settings as they are now) on the window.
    void show(const QString& title = QString())
    {
        widget = std::make_unique<ax::AxRegristerSupportWidgets>(title);
        widget->setBackdelegate(&host);
        window.addSubview(widget.get());
        ui.settle();
    }
    // Serves the event loop (real time, the virtual clock stands) until `done`.
    static bool pump(const std::function<bool()>& done, int realMs = 4000)
    {
        return axtest::pumpEvents(done, realMs);
    }
    // Waits for an alert and returns "title|message" of the front one.
    QString waitAlert()
    {
        pump([&] { return !ui.alerts().isEmpty(); });
        if (ui.alerts().isEmpty())
            return QString();
        axp::AlertView* a = ui.alerts().last();
        return a->title() + QLatin1Char('|') + a->message();
    }
    // Presses the front alert's first button.
    void closeAlert()
    {
        if (!ui.alerts().isEmpty())
            ui.pressAlertButton(0);
        ui.settle();
    }
    int count(int sys, int fn) const { return int(peer.requestsFor(sys, fn).size()); }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    axp::ScopedVirtualClock clock;
    axp::Window window;
    axtest::UiDriver ui{&window};
    axpeer::Peer peer;
    std::unique_ptr<axpeer::RegistrationServer> server;
    RecordingHost host;
    std::unique_ptr<ax::AxRegristerSupportWidgets> widget;
};

} // namespace regtest
