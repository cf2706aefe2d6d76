#include "MainFrame/startup/AxQurnOPRecord.h"
#include "MainFrame/startup/AxUserActionCenter.h"
#include "StartupFixture.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"

#include <QStringList>

using ax::AxConfigration;
using ax::AxQurnOPRecord;
using ax::AxUserActionCenter;
using ax::AxUserActionRecorder;

namespace {

struct UserActionTest : startuptest::StartupFixture {
    void SetUp() override {
        StartupFixture::SetUp();
        AxConfigration::writeConfigWithKey("site_current", "10.0.0.1:8080:9101:8443:9102:main");
        AxUserActionRecorder::setSendFunction([this](std::shared_ptr<ax::AxNetEvent> ev) { sent.append(ev); });
        recorder = std::make_unique<AxUserActionRecorder>();
    }
    void TearDown() override {
        recorder.reset();
        AxUserActionRecorder::setSendFunction({});
        StartupFixture::TearDown();
    }
    void registerUser() {
        AxConfigration::writeConfigWithKey("user_telephone", "13800138000");
        AxConfigration::writeConfigWithKey("reg_certificate", "cert-1");
        AxConfigration::writeConfigWithKey("should_register_phone", "YES");
    }
    // The one record sent so far; its request row read by column name.
    AxQurnOPRecord* onlyRecord() {
        EXPECT_EQ(sent.size(), 1);
        if (sent.size() != 1) return nullptr;
        auto* record = dynamic_cast<AxQurnOPRecord*>(sent.first()->getPacketObject());
        if (record) record->locateRow(1);
        return record;
    }
    std::unique_ptr<AxUserActionRecorder> recorder;
    QList<std::shared_ptr<ax::AxNetEvent>> sent;
};

TEST_F(UserActionTest, StartUpIsSentAsOperationTypeOneWithTheClientColumns) {
    registerUser();
    AxUserActionCenter::notifyUserAction(ax::AxUserActionStartupFinished);
    AxQurnOPRecord* r = onlyRecord();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getSubSystemNo(), 104);
    EXPECT_EQ(r->getFunctionId(), 229);
    // Columns in the order the recorder sets them; the connect time is never sent.
    EXPECT_EQ(r->getTableHeadNames(), QStringList({"vc_station", "vc_locus", "vc_client_type", "vc_client_version",
                                                   "l_action_in", "vc_mobile_tel", "vc_op_type"}));
    EXPECT_EQ(r->getStringValue("vc_station"), "10.0.0.1:8080:9101:8443:9102:main");
    EXPECT_EQ(r->getStringValue("vc_client_type"), "Iph");
    EXPECT_EQ(r->getStringValue("vc_client_version"), "5.6.1.5");
    EXPECT_EQ(r->getLongValue("l_action_in"), 1);
    EXPECT_EQ(r->getStringValue("vc_mobile_tel"), "13800138000");
    EXPECT_EQ(r->getStringValue("vc_op_type"), "1");
}

TEST_F(UserActionTest, EachActionTypeGivesItsOperationType) {
    struct Case {
        int type;
        QVariantMap params;
        std::optional<QString> opType;
        std::optional<QString> account;
    } cases[] = {
        {ax::AxUserActionStartupFinished, {{"AxParamKey_Result", false}}, "1", std::nullopt},
        {ax::AxUserActionBackground, {}, "4", std::nullopt},
        {ax::AxUserActionTradeLogin, {{"account", "880012"}}, "2", "880012"},
        {7, {{"account", "880012"}}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        sent.clear();
        AxUserActionCenter::notifyUserAction(c.type, c.params);
        AxQurnOPRecord* r = onlyRecord();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->getStringValue("vc_op_type"), c.opType);
        EXPECT_EQ(r->getStringValue("vc_account"), c.account);
        // Not registered: eleven zeros instead of a number.
        EXPECT_EQ(r->getStringValue("vc_mobile_tel"), "00000000000");
    }
}

TEST_F(UserActionTest, OtherMessagesAreDeclinedAndAGoneRecorderHearsNothing) {
    ax::AxMessage other(4003);
    EXPECT_FALSE(recorder->handleMessage(other));
    EXPECT_TRUE(sent.isEmpty());

    recorder.reset();
    AxUserActionCenter::notifyUserAction(ax::AxUserActionBackground);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(UserActionTest, TheShellReachesTheRecorderThroughItsHook) {
    recorder.reset();
    AxUserActionRecorder::registerWithShell();
    ax::AxUserActionHooks* hooks = ax::AxUserActionHooks::installed();
    ASSERT_TRUE(hooks);
    hooks->load();
    hooks->notifyUserAction(ax::AxUserActionBackground, QVariant());
    AxQurnOPRecord* r = onlyRecord();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getStringValue("vc_op_type"), "4");
    ax::resetShellHooksForTesting();
}

} // namespace
