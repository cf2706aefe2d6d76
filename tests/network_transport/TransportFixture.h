#pragma once
// Shared pieces of the transport tests: a recording listener, status delegate and link
// delegate, and a fixture with a virtual clock, an in-process peer and a manager.
#include "support/Pump.h"
#include "config/AxConfigration.h"
#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkConnection.h"
#include "network/AxNetworkManager.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "platform/Clock.h"
#include "support/TestSandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <thread>

namespace axtest {

struct Got {
    int eventId = 0, senderId = 0, returnCode = 0, errorNo = 0, function = 0;
    QString errorInfo;
    QString firstValue; // first text cell of the body, when there is one
};

class RecordingListener : public ax::AxNetworkListener {
public:
    explicit RecordingListener(int* callsAfterDeath = nullptr) : calls_(callsAfterDeath) {}
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        if (calls_)
            ++*calls_;
        Got g{e.getEventID(), e.getSenderId(), e.getReturnCode(), e.getErrorNO(), e.getFunctionId(), e.getErrorInfo(), {}};
        if (const ax::AxByteData* body = e.getMessageBody()) {
            ax::AxBusinessTable t(0, g.function);
            if (t.unpack(g.function, body) && t.getRowCount() > 1) {
                t.locateRow(1);
                g.firstValue = t.getStringWithIndex(0).value_or(QString());
            }
        }
        got.push_back(g);
        return true;
    }
    std::vector<Got> got;

private:
    int* calls_;
};

// What a link tells its manager, in order: the bytes it hands on, its events, and how
// many bytes had come when each event was raised.
struct LinkDelegate : ax::DataCallBackDelegate {
    void onNetRecv(const ax::AxByteData& chunk, bool) override
    {
        bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.getDatalen());
    }
    void onNetEvent(std::int16_t code) override
    {
        codes.push_back(code);
        bytesAtEvent.push_back(bytes.size());
    }
    bool heard(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
    QByteArray bytes;
    std::vector<int> codes;
    std::vector<qsizetype> bytesAtEvent;
};

class RecordingStatus : public ax::AxNetworkStatus {
public:
    void onConnect(const QString& markId, ax::AxNetworkManager*) override { connects.push_back(markId); }
    void onClose(ax::AxNetworkManager*) override { ++closes; if (onCloseHook) onCloseHook(); }
    void onConnectFail(ax::AxNetworkManager*) override { ++fails; }
    void onReConnectFail(ax::AxNetworkManager*) override { ++reconnectFails; }
    std::vector<QString> connects;
    int closes = 0, fails = 0, reconnectFails = 0;
    std::function<void()> onCloseHook;
};

// Serves the event loop without moving the virtual clock, until `done` or ~3 s real.
inline bool pump(const std::function<bool()>& done, int realMs = 3000)
{
    return axtest::pumpEvents(done, realMs);
}
// Serves what is ready for a short real while (for "nothing arrives" checks).
inline void settle() { pump(nullptr, 60); }

inline std::unique_ptr<ax::AxNetEvent> request(int system, int function, int sender)
{
    auto ev = std::make_unique<ax::AxNetEvent>(system, function, nullptr);
    ev->setSenderId(sender);
    return ev;
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        mgr->setClientAuthenInfo(QStringLiteral("Iph"), QStringLiteral("5.6.1.5"), QString(), QStringLiteral("DEV-1"));
    }
    void TearDown() override
    {
        mgr.reset();
        peer.stop();
        settle();
    }
    bool startTcpPeer()
    {
        axpeer::Peer::Config c;
        return peer.start(c);
    }
    bool connectTcp()
    {
        const bool ok = mgr->establishConnect(0, QStringLiteral("127.0.0.1"), QString::number(peer.tcpPort()));
        pump([&] { return !status.connects.empty(); });
        return ok;
    }

    TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    RecordingStatus status;
    std::unique_ptr<ax::AxNetworkManager> mgr;
};

// The TLS port of the peer with the test CA trusted.
class TlsTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        ASSERT_FALSE(certs().caFile.isEmpty());
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs().caFile);
    }
    void TearDown() override
    {
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), QVariant());
        TransportTest::TearDown();
    }
    static const axpeer::TestCerts& certs() { return axpeer::TestCerts::shared(); }
    bool startTlsPeer(bool wrongHost = false, bool neverHandshakes = false)
    {
        axpeer::Peer::Config c;
        c.tcp = false;
        c.tls = true;
        c.certFile = wrongHost ? certs().wrongHostCertFile : certs().serverCertFile;
        c.keyFile = wrongHost ? certs().wrongHostKeyFile : certs().serverKeyFile;
        c.caFile = certs().caFile;
        c.tlsNeverHandshakes = neverHandshakes;
        return peer.start(c);
    }
    bool connectTls()
    {
        return mgr->establishConnect(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort()));
    }
};

} // namespace axtest
