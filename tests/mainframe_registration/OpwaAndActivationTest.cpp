#include "RegFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/registration/AxActiveUserPage.h"
#include "MainFrame/registration/AxRegPassword.h"
#include "config/AxSysConfig.h"

#include <QFile>

using regtest::RegFixture;

namespace {

const QString kPhone = QStringLiteral("13900139000");
const QString kPassword = QStringLiteral("s3cret-pass");

struct OpwaTest : RegFixture {
    ax::AxRegSupportWidgetForOpwa* opwa() { return widget->viewForOpwa(); }
    void registerUser(const QString& code)
    {
        ASSERT_TRUE(ui.typeText(opwa()->validateField(), code));
        ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
        ASSERT_TRUE(opwa()->regButton()->isEnabled());
        ASSERT_TRUE(ui.tap(opwa()->regButton()));
    }
};

TEST_F(OpwaTest, LoginKeepsThePasswordInTheCredentialStoreAndNotInTheSettingsFile) {
    set("reg_support", "7");
    set("reg_password", "left-by-an-old-build");
    connect(true);
    show();
    ASSERT_TRUE(opwa());
    ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
    ASSERT_TRUE(ui.tap(opwa()->sendButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|验证码成功"));
    closeAlert();
    registerUser(server->codeFor(kPhone));
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|注册成功"));
    closeAlert();
    EXPECT_EQ(server->opwaPassword(kPhone), kPassword);
    EXPECT_EQ(host.logins, 0); // registering alone stores nothing

    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    EXPECT_EQ(opwa()->segmentFocusIndex(), 1);
    EXPECT_TRUE(opwa()->telphoneField()->text().isEmpty());
    ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
    ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
    ASSERT_TRUE(ui.tap(opwa()->loginButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|登录成功"));
    closeAlert();
    ASSERT_EQ(host.logins, 1);

    EXPECT_EQ(get("user_telephone"), kPhone);
    EXPECT_EQ(get("should_register_phone"), QStringLiteral("NO"));
    EXPECT_EQ(ax::AxRegPassword::read(), kPassword);
    EXPECT_FALSE(ax::AxConfigration::readConfigWithKey("reg_password").isValid());
    ASSERT_TRUE(ax::AxConfigration::sharedManager().saveFileDic());
    QFile plist(sandbox->documents() + QStringLiteral("/data.plist"));
    ASSERT_TRUE(plist.open(QIODevice::ReadOnly));
    const QByteArray stored = plist.readAll();
    EXPECT_TRUE(stored.contains(kPhone.toUtf8()));
    EXPECT_FALSE(stored.contains(kPassword.toUtf8()));
    EXPECT_FALSE(stored.contains("reg-password"));
    // Every request of system 14 went over the TLS link.
    for (int fn : {830005, 830101, 831002, 831000}) {
        const auto reqs = peer.requestsFor(14, fn);
        ASSERT_EQ(reqs.size(), 1) << fn;
        EXPECT_TRUE(reqs[0].tls) << fn;
    }
    const auto login = peer.requestsFor(14, 831000)[0];
    EXPECT_EQ(login.value("account_content"), kPhone);
    EXPECT_EQ(login.value("password_type"), "3");
    EXPECT_EQ(login.value("input_content"), "b");
}

TEST_F(OpwaTest, ServerRefusalsShowTheServersTextAndStoreNothing) {
    set("reg_support", "7");
    server->addOpwaUser(QStringLiteral("13700137000"), QStringLiteral("other"));
    connect(true);
    show();
    ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
    ASSERT_TRUE(ui.tap(opwa()->sendButton()));
    waitAlert();
    closeAlert();
    registerUser(QStringLiteral("000000"));
    EXPECT_EQ(waitAlert(), QStringLiteral("注册提示|") + axpeer::RegistrationServer::wrongCodeText());
    closeAlert();

    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), QStringLiteral("13700137000")));
    ASSERT_TRUE(ui.typeText(opwa()->pswdField(), QStringLiteral("wrong")));
    ASSERT_TRUE(ui.tap(opwa()->loginButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("登录提示|") + axpeer::RegistrationServer::badLoginText());
    closeAlert();
    EXPECT_EQ(host.logins, 0);
    EXPECT_TRUE(get("user_telephone").isEmpty());
    EXPECT_FALSE(ax::AxRegPassword::read());
}

struct ActivationTest : RegFixture {};

TEST_F(ActivationTest, AnUnregisteredUserGetsTheActivationPageWhichWritesTheSettingsFileOnSuccess) {
    set("reg_support", "2");
    set("should_register_phone", "YES");
    ASSERT_FALSE(ax::AxSysConfig::isRegActive());
    auto& factory = ax::AxComponentFactory::sharedManager();
    factory.resetForTesting();
    ASSERT_TRUE(factory.registerComponent("activepage", "AxActiveUserPage", "createActiveUserPage:"));
    std::unique_ptr<QObject> made(factory.createComponent("activepage", QVariant()));
    auto* page = qobject_cast<ax::AxActiveUserPage*>(made.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->targetName(), "activepage");
    EXPECT_EQ(page->navigationStatus(), 3);
    EXPECT_EQ(page->menuStatus(), 2);
    EXPECT_EQ(page->pageCacheType(), 1);
    ASSERT_TRUE(page->navigationItem());
    EXPECT_EQ(page->title(), QStringLiteral("用户激活"));
    page->setFrame(axp::Rect(0, 64, 320, 504));
    EXPECT_EQ(page->regView()->frame(), axp::Rect(0, 0, 320, 504));
    window.addSubview(page);
    ui.settle();

    bool redirected = false;
    bool savedBefore = false;
    const QString file = sandbox->documents() + QStringLiteral("/data.plist");
    ax::AxActiveUserPage::setRegSuccessRedirect([&] {
        redirected = true;
        QFile f(file);
        savedBefore = f.open(QIODevice::ReadOnly) && f.readAll().contains("13800138000");
    });
    connect();
    ASSERT_TRUE(ui.typeText(page->regView()->telphoneField(), QStringLiteral("13800138000")));
    ASSERT_TRUE(ui.tap(page->regView()->sendButton()));
    waitAlert();
    closeAlert();
    ASSERT_TRUE(ui.typeText(page->regView()->validateField(), server->codeFor("13800138000")));
    ASSERT_TRUE(ui.tap(page->regView()->loginButton()));
    ASSERT_TRUE(pump([&] { return redirected; }));
    EXPECT_TRUE(savedBefore);
    EXPECT_TRUE(ax::AxSysConfig::isRegActive());
    ax::AxActiveUserPage::setRegSuccessRedirect({});
    made.reset();
    factory.resetForTesting();
}

} // namespace
