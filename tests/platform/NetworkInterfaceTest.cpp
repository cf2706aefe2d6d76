// The device's link-level address comes from the first interface that is up and
// is not the loopback, whatever the system calls its interfaces.
#include "platform/Misc.h"

#include <QRegularExpression>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

axp::NetworkInterface iface(const char* name, bool up, bool loopback, const char* hex) {
    return {QString::fromLatin1(name), up, loopback, QByteArray::fromHex(hex)};
}

struct NetworkInterfaces : ::testing::Test {
    void TearDown() override { axp::setNetworkInterfaceLister({}); }
};

TEST_F(NetworkInterfaces, DeviceAddressIsThatOfTheFirstInterfaceUp) {
    const struct {
        const char* what;
        QList<axp::NetworkInterface> list;
        std::optional<QString> expected;
    } cases[] = {
        {"Linux names",
         {iface("lo", true, true, "000000000000"), iface("enp3s0", false, false, "0a0b0c0d0e0f"),
          iface("wlp2s0", true, false, "02f4a1b2c3d4"), iface("eth1", true, false, "111111111111")},
         QStringLiteral("02F4A1B2C3D4")},
        {"a tunnel without a link-level address is passed over",
         {iface("tun0", true, false, ""), iface("eth0", true, false, "5254001234ab")}, QStringLiteral("5254001234AB")},
        {"only the loopback", {iface("lo", true, true, "000000000000")}, std::nullopt},
        {"nothing up", {iface("eth0", false, false, "5254001234ab")}, std::nullopt},
        {"no interfaces", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        axp::setNetworkInterfaceLister([list = c.list] { return list; });
        EXPECT_EQ(axp::deviceMacAddress(), c.expected);
    }
}

TEST_F(NetworkInterfaces, SystemListIsReadWithoutWritingToStandardOutput) {
    testing::internal::CaptureStdout();
    const std::optional<QString> mac = axp::deviceMacAddress();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    if (mac) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{12}$")).match(*mac).hasMatch()) << mac->toStdString();
    }
    for (const axp::NetworkInterface& i : axp::networkInterfaces()) {
        if (i.loopback) {
            EXPECT_NE(QString::fromLatin1(i.hardwareAddress.toHex().toUpper()), mac.value_or(QString("-")));
        }
    }
}

} // namespace
