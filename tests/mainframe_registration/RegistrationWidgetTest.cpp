#include "RegFixture.h"

#include "config/AxCryptionWidget.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Control.h"

#include <QFile>

using ax::AxRegristerSupportWidgets;
using regtest::RegFixture;

namespace {

const QString kPhone = QStringLiteral("13800138000");

struct RegistrationTest : RegFixture {
    // Mode 2 up to the code the server sent (alert answered).
    QString askCode(const QString& phone = kPhone)
    {
        EXPECT_TRUE(ui.typeText(widget->telphoneField(), phone));
        EXPECT_TRUE(widget->sendButton()->isEnabled());
        EXPECT_TRUE(ui.tap(widget->sendButton()));
        const QString alert = waitAlert();
        closeAlert();
        return alert;
    }
};

TEST_F(RegistrationTest, VerificationCodeRegistrationStoresPhoneCertificateAndNo) {
    struct Case {
        const char* regMode;
        int system, function;
        bool certificate;
    } cases[] = {{"1", 104, 210, true}, {"2", 101, 51207, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regMode);
        set("reg_support", "2");
        set("reg_mode", c.regMode);
        set("reg_certificate", "");
        set("user_telephone", "");
        set("should_register_phone", "YES");
        connect();
        show();
        ASSERT_TRUE(widget->telphoneField());
        EXPECT_EQ(askCode(), QStringLiteral("登录提示|已经发送登录申请，请等待包含验证码的短信。如未收到短信，请再次发送登录申请。"));
        const QString code = server->codeFor(kPhone);
        ASSERT_EQ(code.size(), 6);
        EXPECT_FALSE(widget->loginButton()->isEnabled());
        ASSERT_TRUE(ui.typeText(widget->validateField(), code));
        EXPECT_TRUE(widget->loginButton()->isEnabled());
        ASSERT_TRUE(ui.tap(widget->loginButton()));
        ASSERT_TRUE(pump([&] { return host.logins == 1; }));

        EXPECT_TRUE(widget->isExit());
        EXPECT_FALSE(widget->isWaitViewShown());
        EXPECT_EQ(get("user_telephone"), kPhone);
        EXPECT_EQ(get("should_register_phone"), QStringLiteral("NO"));
        EXPECT_EQ(get("reg_certificate"), c.certificate ? server->certificateFor(kPhone) : QString());
        EXPECT_TRUE(ax::AxSysConfig::isRegActive());
        // Ask and confirm, with the client's identity, on the chosen server.
        const auto reqs = peer.requestsFor(c.system, c.function);
        ASSERT_EQ(reqs.size(), 2);
        EXPECT_EQ(reqs[0].value("l_action_in"), "1");
        EXPECT_EQ(reqs[1].value("l_action_in"), "2");
        EXPECT_EQ(reqs[1].value("vc_pwd"), code);
        EXPECT_EQ(reqs[1].value("vc_client_version"), "Iph");
        EXPECT_EQ(reqs[1].value("vc_version"), "5.6.1.5");
        EXPECT_EQ(reqs[1].value("vc_imei"), ax::AxSysConfig::readDeviceUUID());
        EXPECT_EQ(reqs[0].senderId, c.certificate ? 201 : 101);
        EXPECT_EQ(reqs[1].senderId, c.certificate ? 202 : 102);
        host.logins = 0;
        widget.reset();
        peer.clearRecords();
    }
}

TEST_F(RegistrationTest, CountdownLetsTheGetCodeButtonBePressedAgainAfterTheProtectTime) {
    set("reg_support", "2");
    set("reg_protect_time", "10");
    connect();
    show();
    askCode();
    axp::Button* send = widget->sendButton();
    ui.advance(1000);
    EXPECT_EQ(send->currentTitle(), QStringLiteral("获取验证码(10s 后可以点击)"));
    EXPECT_FALSE(send->isUserInteractionEnabled());
    ui.advance(9000);
    EXPECT_EQ(send->currentTitle(), QStringLiteral("获取验证码(1s 后可以点击)"));
    ui.tap(send); // ignored while counting
    pump(nullptr, 50);
    EXPECT_EQ(count(104, 210), 1);
    ui.advance(1000);
    EXPECT_EQ(send->currentTitle(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(send->isUserInteractionEnabled());
    EXPECT_FALSE(widget->timerRunning());
    ASSERT_TRUE(ui.tap(send));
    ASSERT_TRUE(pump([&] { return count(104, 210) == 2; }));
}

TEST_F(RegistrationTest, FailuresShowTheirTextsAndStoreNothing) {
    set("reg_support", "2");
    connect();
    show();
    // The server's own text when it refuses to send a code.
    EXPECT_EQ(askCode(QStringLiteral("1380013800x")), QStringLiteral("登录提示|请输入正确的手机号"));

    widget.reset();
    show();
    askCode();
    ASSERT_TRUE(ui.typeText(widget->validateField(), QStringLiteral("000000")));
    ASSERT_TRUE(ui.tap(widget->loginButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("请输入验证码|登录失败，请重新发送短信获取验证码"));
    closeAlert();
    EXPECT_FALSE(widget->isWaitViewShown());

    // A confirmation without answer times out: the event's text titled "提示".
    peer.injectFault(axpeer::Fault::Silence, 1);
    ASSERT_TRUE(ui.tap(widget->loginButton()));
    pump([&] { return count(104, 210) == 3; });
    EXPECT_TRUE(widget->isWaitViewShown());
    for (int i = 0; i < 20 && ui.alerts().isEmpty(); ++i) {
        ui.advance(1000);
        pump(nullptr, 5);
    }
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|无法连接到服务器，请稍后重试一下"));
    EXPECT_FALSE(widget->isWaitViewShown());

    EXPECT_EQ(host.logins, 0);
    EXPECT_TRUE(get("user_telephone").isEmpty());
    EXPECT_TRUE(get("reg_certificate").isEmpty());
}

TEST_F(RegistrationTest, OneKeyRegistrationAsksTheServerAndStoresTheDecryptedNumber) {
    set("reg_support", "4");
    set("reg_no", "4:10690000:ZC");
    set("reg_protect_time", "10");
    set("encrypt_for_tel", "1");
    axp::SmsComposer::setCanSendText(true);
    connect();
    show();
    ASSERT_TRUE(ui.tap(QStringLiteral("一键注册")));
    const auto shown = axp::SmsComposer::presented();
    ASSERT_EQ(shown.size(), 1);
    const QString device = ax::AxSysConfig::readDeviceUUID().remove('-');
    EXPECT_EQ(shown[0]->recipients(), QStringList{"10690000"});
    EXPECT_EQ(shown[0]->body(), QStringLiteral("ZC ") + device);
    server->receiveSms(kPhone, shown[0]->body());
    shown[0]->finish(axp::MessageComposeResult::Sent);
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|短信已发送"));
    closeAlert();
    // Queries at half time (5 s left) and at 2 s left; the first one succeeds.
    for (int i = 0; i < 5; ++i)
        ui.advance(1000);
    ASSERT_TRUE(pump([&] { return host.logins == 1; }));
    const auto reqs = peer.requestsFor(104, 210);
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs[0].value("l_action_in"), "4");
    EXPECT_EQ(reqs[0].value("vc_imei"), device);
    EXPECT_EQ(ax::AxCryptionWidget::tripleDES(reqs[0].value("vc_mobile_tel"), ax::AxCryptionWidget::Decrypt), device);
    EXPECT_EQ(reqs[0].reserved.at("wt"), "true");
    EXPECT_EQ(get("user_telephone"), kPhone);
    EXPECT_EQ(get("reg_certificate"), server->certificateFor(kPhone));
}

TEST_F(RegistrationTest, SmsRegistrationAsksBeforeCancellingAndLogsInOnceTheServerHasTheSms) {
    set("reg_support", "1");
    set("reg_no", "1:106001:ZC");
    axp::SmsComposer::setCanSendText(true);
    connect();
    show();
    ASSERT_TRUE(ui.tap(QStringLiteral("移动")));
    EXPECT_TRUE(widget->isWaitViewShown());
    auto shown = axp::SmsComposer::presented();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->recipients(), QStringList{"106001"});
    EXPECT_EQ(shown[0]->body(), "ZC");
    ui.advance(1000);
    EXPECT_EQ(ui.findByTag(AxRegristerSupportWidgets::kTagMobile) ? ui.textOf(ui.findByTag(AxRegristerSupportWidgets::kTagMobile)) : QString(),
              QStringLiteral("移动(30s )"));

    // Cancelling asks first; "取消" keeps the composer up.
    shown[0]->finish(axp::MessageComposeResult::Cancelled);
    ASSERT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
    ui.pressAlertButton(QStringLiteral("取消"));
    EXPECT_TRUE(shown[0]->isPresented());
    shown[0]->finish(axp::MessageComposeResult::Sent);
    EXPECT_FALSE(shown[0]->isPresented());
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|短信已发送"));
    closeAlert();

    // The overlay covers the page until the countdown ends.
    EXPECT_TRUE(widget->isWaitViewShown());
    for (int i = 0; i < 30; ++i)
        ui.advance(1000);
    EXPECT_FALSE(widget->isWaitViewShown());
    EXPECT_EQ(ui.textOf(ui.findByTag(AxRegristerSupportWidgets::kTagMobile)), QStringLiteral("移动"));

    // Logging in before the server has the SMS shows its text; afterwards it succeeds.
    ASSERT_TRUE(ui.typeText(widget->telphoneField(), kPhone));
    ASSERT_TRUE(ui.tap(widget->sendButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("登录提示|") + axpeer::RegistrationServer::noSmsText());
    closeAlert();
    server->receiveSms(kPhone, QStringLiteral("ZC"));
    ASSERT_TRUE(ui.tap(widget->sendButton()));
    ASSERT_TRUE(pump([&] { return host.logins == 1; }));
    EXPECT_EQ(peer.requestsFor(104, 210).last().senderId, 301);
    EXPECT_EQ(get("reg_certificate"), server->certificateFor(kPhone));
    EXPECT_EQ(get("should_register_phone"), QStringLiteral("NO"));
}

TEST_F(RegistrationTest, PhoneAndCodeFieldsAcceptAppendsUpToTheirLimits) {
    set("reg_support", "2");
    show();
    axp::TextField* phone = widget->telphoneField();
    ASSERT_TRUE(ui.typeText(phone, QStringLiteral("1380013800")));
    EXPECT_FALSE(widget->sendButton()->isEnabled());
    ui.typeText(phone, QStringLiteral("0"));
    EXPECT_TRUE(widget->sendButton()->isEnabled());
    ui.typeText(phone, QStringLiteral("1")); // a twelfth digit is refused
    EXPECT_EQ(phone->text(), kPhone);
    ui.pressBackspace(phone);
    EXPECT_EQ(phone->text().size(), 10);
    EXPECT_FALSE(widget->sendButton()->isEnabled());

    axp::TextField* code = widget->validateField();
    ui.typeText(code, QStringLiteral("1234567"));
    EXPECT_EQ(code->text(), QStringLiteral("123456"));
    EXPECT_TRUE(widget->loginButton()->isEnabled());
    ui.pressBackspace(code);
    EXPECT_FALSE(widget->loginButton()->isEnabled());
}

TEST_F(RegistrationTest, SettingsChooseModesTitlesAndSmsTargets) {
    struct Case {
        const char* support;
        const char* withTitle;
        const char* regNo;
        QStringList modes;
        QStringList titles; // empty: no segment view
        QStringList smsKeys;
    } cases[] = {
        {"", "", "", {"1"}, {}, {}},
        {"", "2,验证码:1,短信", "", {"2", "1"}, {"验证码", "短信"}, {}},
        {"1:2:4", "", " 1:106001:ZC , 2:1060::x, :1:y, 3:10603:DX:extra, 1:106009:ZD",
         {"1", "2", "4"}, {"短信注册", "验证码注册", "一键注册"}, {"1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withTitle);
        set("reg_support", c.support);
        set("reg_support_with_title", c.withTitle);
        set("reg_no", c.regNo);
        show();
        EXPECT_EQ(widget->iSupportArray(), c.modes);
        if (c.titles.isEmpty()) {
            EXPECT_FALSE(widget->segmentView());
        } else {
            ASSERT_TRUE(widget->segmentView());
            EXPECT_EQ(widget->segmentView()->titles(), c.titles);
        }
        EXPECT_EQ(widget->smsContentdic().keys(), c.smsKeys);
        widget.reset();
    }
}

TEST_F(RegistrationTest, SmsTargetsWithOneKeyShowOnlyTheRegisterButtonAndTheScreenshotIsSaved) {
    set("reg_support", "1:2");
    set("reg_no", "1:106001:ZC,2:106002:ZC,4:106004:ZC");
    set("reg_help", "请发送短信到指定号码完成注册，注册后即可使用自选股同步等功能。");
    show(QStringLiteral("用户激活"));
    EXPECT_TRUE(ui.find(QStringLiteral("注册")));
    EXPECT_TRUE(ui.find(QStringLiteral("用户激活")));
    const axp::View* mobile = ui.findByTag(AxRegristerSupportWidgets::kTagMobile);
    EXPECT_TRUE(!mobile || mobile->frame().isEmpty());
    const QString png = ui.screenshot(QStringLiteral("registration_widget"));
    EXPECT_TRUE(QFile::exists(png));

    ui.tap(QStringLiteral("验证码注册"));
    EXPECT_EQ(widget->iSelSupport(), 2);
    EXPECT_TRUE(ui.find(QStringLiteral("获取验证码")));
    ui.record(QStringLiteral("registration_widget_code"));
}

} // namespace
