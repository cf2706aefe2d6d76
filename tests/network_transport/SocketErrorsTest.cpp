// What an open plain link tells its manager when its socket reports an error: the server
// ending it is the loss of the link, a refusal a failed open, the network, a buffer or a
// time-out nothing (the link may carry on), any other error a stream error.
#include "network/AxNetworkConnectionSocket.h"
#include "support/Pump.h"
#include "TransportFixture.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// The plain link whose socket the test holds, to report an error on it.
class HeldSocketLink : public ax::AxNetworkConnectionSocket {
public:
    QTcpSocket* createSocket() override
    {
        held = ax::AxNetworkConnectionSocket::createSocket();
        return held;
    }
    QPointer<QTcpSocket> held;
};

TEST(OpenLinkSocketErrors, EachErrorRaisesItsEventOnceOrNothing)
{
    const struct {
        QAbstractSocket::SocketError error;
        int event; // -1: nothing
    } cases[] = {
        {QAbstractSocket::RemoteHostClosedError, ax::AxNetEventCode::LinkLost},
        {QAbstractSocket::ConnectionRefusedError, ax::AxNetEventCode::OpenFailed},
        {QAbstractSocket::NetworkError, -1},
        {QAbstractSocket::SocketResourceError, -1},
        {QAbstractSocket::SocketTimeoutError, -1},
        {QAbstractSocket::UnknownSocketError, ax::AxNetEventCode::StreamError},
        {QAbstractSocket::SslInternalError, ax::AxNetEventCode::StreamError},
    };
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.error));
        axtest::LinkDelegate events;
        HeldSocketLink link;
        link.setEnableCMPPacket(false);
        link.setDelegate(&events);
        ASSERT_TRUE(link.openConnection(0, QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
        ASSERT_TRUE(link.held && link.dataSendStatus());
        events.codes.clear();
        emit link.held->errorOccurred(c.error);
        axtest::pumpEvents(nullptr, 50);
        if (c.event < 0) {
            EXPECT_TRUE(events.codes.empty()) << events.codes.front();
            EXPECT_TRUE(link.dataSendStatus());
        } else {
            EXPECT_EQ(events.codes, std::vector<int>{c.event});
            EXPECT_FALSE(link.dataSendStatus());
            // A second report of a failed link raises nothing more.
            emit link.held->errorOccurred(c.error);
            axtest::pumpEvents(nullptr, 20);
            EXPECT_EQ(events.codes.size(), 1u);
        }
        link.setDelegate(nullptr);
        link.closeConnection();
        while (QTcpSocket* accepted = server.nextPendingConnection())
            delete accepted;
    }
}

} // namespace
