#pragma once
// The message centre against the in-process peer's information server, on the virtual
// clock: a bound customer with a few messages, a bus handler standing in for the root
// controller, and the events the centre posts, recorded in order.
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "info/messages/AxNotifyInfoEvents.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/info/InfoServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace infotest {

// Stands in for the root controller on the bus: records what reaches it.
class BusRecorder : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        numbers.append(int(m.number()));
        return true;
    }
    QList<int> numbers;
};

struct InfoFixture : ::testing::Test {
    static constexpr const char* kPhone = "13800000001";

    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        axp::Reachability::setFakeStatus(1);
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxRequirementsConfig::sharedManager().enableRequireItem(
            {{QStringLiteral("id"), QStringLiteral("1-22")}, {QStringLiteral("name"), QStringLiteral("消息中心")},
             {QStringLiteral("enable"), QStringLiteral("true")}, {QStringLiteral("type"), QStringLiteral("a")}});
        set("support_message_center", QStringLiteral("true"));
        set("user_telephone", QString::fromLatin1(kPhone));
        set("CFBundleIdentifier", QStringLiteral("com.example.client"));
        ax::AxNotifyInfoCenter::resetForTesting();
        ax::AxNotifyInfoCenter::setDetailOpener([this](const ax::AxNotifyMessagePtr& m) { opened.append(m); });
        ax::AxMessageCenter::setDefaultHandler(&bus);
        eventsConnection = QObject::connect(&ax::AxNotifyInfoEvents::shared(),
                                            &ax::AxNotifyInfoEvents::notifyInfoEventData,
                                            [this](const ax::AxNotifyInfoEvent& e) { events.append(e); });

        axpeer::Peer::Config c;
        ASSERT_TRUE(peer.start(c));
        server = std::make_unique<axpeer::InfoServer>(peer);
        ax::AxNetworkController::resetForTesting();
        ax::AxNetworkController::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(axpeer::Peer::refusingPort())));
        ax::AxNetworkController::connectTCP();
        ASSERT_TRUE(pump([&] { return !peer.authentications().isEmpty(); }));
        pump(nullptr, 20);
    }
    void TearDown() override
    {
        QObject::disconnect(eventsConnection);
        ax::AxNotifyInfoCenter::resetForTesting();
        ax::AxNetworkController::resetForTesting();
        server.reset();
        peer.stop();
        pump(nullptr, 20);
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        ax::AxMessageCenter::removeAllListeners();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        sandbox.reset();
    }

    static void set(const char* key, const QVariant& value)
    {
        ax::AxConfigration::writeConfigWithKey(QString::fromLatin1(key), value);
    }
    static QVariant get(const char* key) { return ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)); }
    static bool pump(const std::function<bool()>& done, int realMs = 4000) { return axtest::pumpEvents(done, realMs); }
    static ax::AxNotifyInfoCenter& centre() { return ax::AxNotifyInfoCenter::defaultCenter(); }
    int count(int sys, int fn) const { return int(peer.requestsFor(sys, fn).size()); }

    // Five messages of the customer: two unread (m2, m4), three read.
    void seedMessages()
    {
        const QString user = QString::fromLatin1(kPhone);
        auto add = [&](const char* id, const char* date, const char* time, const char* status) {
            axpeer::InfoServer::Message m;
            m.id = QString::fromLatin1(id);
            m.title = QStringLiteral("标题") + m.id;
            m.digest = QStringLiteral("摘要") + m.id;
            m.content = QStringLiteral("内容") + m.id;
            m.date = QString::fromLatin1(date);
            m.time = QString::fromLatin1(time);
            m.status = QString::fromLatin1(status);
            server->addMessage(user, m);
        };
        add("m1", "20251201", "090000", "3");
        add("m2", "20251202", "100000", "0");
        add("m3", "20251203", "110000", "3");
        add("m4", "20251204", "120000", "0");
        add("m5", "20251205", "130000", "3");
    }
    // Stores the platform's token and binds; waits for the bind answer.
    void bind()
    {
        centre().setNeedRegisterDevice(QByteArray::fromHex("a1b2c3d4"));
        ASSERT_TRUE(centre().registerDeviceSent(false));
        ASSERT_TRUE(pump([&] { return get("reg_APNs_Telephone").isValid(); }));
    }
    // Waits for an event of `type` after the first `from` events; its index or -1.
    int waitEvent(int type, int from = 0)
    {
        int found = -1;
        pump([&] {
            for (int i = from; i < events.size(); ++i)
                if (events[i].type == type) {
                    found = i;
                    return true;
                }
            return false;
        });
        return found;
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    axp::ScopedVirtualClock clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::InfoServer> server;
    BusRecorder bus;
    QList<ax::AxNotifyInfoEvent> events;
    QList<ax::AxNotifyMessagePtr> opened;
    QMetaObject::Connection eventsConnection;
};

} // namespace infotest
