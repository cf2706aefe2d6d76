// The operation record the shell sends when the application goes to the
// background carries the device's link-level address as its location, read from
// the first interface that is up, and a device without one says so only in the
// debug log.
#include "ShellFixture.h"

#include "MainFrame/startup/AxQurnOPRecord.h"
#include "MainFrame/startup/AxUserActionCenter.h"
#include "config/AxDebugLog.h"
#include "network/AxNetEvent.h"
#include "platform/Misc.h"

using namespace ax;

namespace axtest {

namespace {

// The shell's reports reach the recorder through the bus, as in the client.
class BusHook final : public AxUserActionHooks {
public:
    void notifyUserAction(int action, const QVariant& params) override {
        AxUserActionCenter::notifyUserAction(action, params.toMap());
    }
};

struct ShellUserActionTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        AxUserActionRecorder::setSendFunction([this](std::shared_ptr<AxNetEvent> ev) { sent.append(ev); });
        recorder = std::make_unique<AxUserActionRecorder>();
        setAxDebugLogSink([this](const QString& line) { log << line; });
    }
    void TearDown() override {
        setAxDebugLogSink({});
        recorder.reset();
        AxUserActionRecorder::setSendFunction({});
        axp::setNetworkInterfaceLister({});
        ShellTest::TearDown();
    }
    // Launches the shell, goes to the background once; the locus of the record sent.
    std::optional<QString> locusOfBackgroundRecord() {
        launch(1, true);
        driver->advance(1);
        AxUserActionHooks::install(&hook);
        sent.clear();
        testing::internal::CaptureStdout();
        axp::Application::sharedApplication().sendLifecycleEvent(axp::LifecycleEvent::DidEnterBackground);
        stdoutText = testing::internal::GetCapturedStdout();
        if (sent.size() != 1) return std::nullopt;
        auto* record = dynamic_cast<AxQurnOPRecord*>(sent.first()->getPacketObject());
        if (!record) return std::nullopt;
        record->locateRow(1);
        EXPECT_EQ(record->getStringValue("vc_op_type"), "4");
        return record->getStringValue("vc_locus");
    }
    BusHook hook;
    std::unique_ptr<AxUserActionRecorder> recorder;
    QList<std::shared_ptr<AxNetEvent>> sent;
    QStringList log;
    std::string stdoutText;
};

} // namespace

TEST_F(ShellUserActionTest, BackgroundRecordLocatesTheDeviceByItsFirstInterfaceUp) {
    axp::setNetworkInterfaceLister([] {
        return QList<axp::NetworkInterface>{{"lo", true, true, QByteArray(6, '\0')},
                                            {"enp0s31f6", false, false, QByteArray::fromHex("0a0b0c0d0e0f")},
                                            {"wlp0s20f3", true, false, QByteArray::fromHex("a4c3f0123456")}};
    });
    EXPECT_EQ(locusOfBackgroundRecord(), QStringLiteral("A4C3F0123456"));
    EXPECT_EQ(stdoutText, "");
}

TEST_F(ShellUserActionTest, WithoutAnInterfaceUpTheRecordGoesWithoutLocationAndOnlyTheDebugLogSaysSo) {
    axp::setNetworkInterfaceLister([] { return QList<axp::NetworkInterface>{{"lo", true, true, QByteArray(6, '\0')}}; });
    EXPECT_EQ(locusOfBackgroundRecord(), QStringLiteral(""));
    EXPECT_EQ(stdoutText, "") << "nothing is written to the standard output";
    if (AxDebugLogCompiledIn()) {
        EXPECT_TRUE(log.filter(QStringLiteral("device location")).size() == 1) << log.join('\n').toStdString();
    }
}

} // namespace axtest
