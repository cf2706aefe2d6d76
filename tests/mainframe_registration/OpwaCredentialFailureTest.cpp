// A login of the OTC-channel widget whose password cannot be kept is reported
// as a failure: the start-up could not log in again with it, so nothing of the
// registered state changes and the registration widget is not told of a login.
#include "RegFixture.h"

#include "MainFrame/registration/AxRegPassword.h"
#include "platform/CredentialStore.h"
#include "platform/Sandbox.h"

#include <QDir>

using regtest::RegFixture;

namespace {

const QString kPhone = QStringLiteral("13900139000");
const QString kPassword = QStringLiteral("s3cret-pass");

struct OpwaCredentialFailureTest : RegFixture {
    ax::AxRegSupportWidgetForOpwa* opwa() { return widget->viewForOpwa(); }
    void logIn()
    {
        ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
        ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
        ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
        ASSERT_TRUE(ui.tap(opwa()->loginButton()));
    }
};

TEST_F(OpwaCredentialFailureTest, LoginWhosePasswordCannotBeKeptIsAFailureAndChangesNothing) {
    set("reg_support", "7");
    set("user_telephone", "13800000000");
    set("should_register_phone", "YES");
    server->addOpwaUser(kPhone, kPassword);
    // A folder where the credential store's file belongs: every write of the store fails.
    const QString store = axp::CredentialStore::encryptedFilePath();
    ASSERT_TRUE(QDir().mkpath(store));
    ASSERT_FALSE(axp::CredentialStore::set(QStringLiteral("probe"), QStringLiteral("probe"), QStringLiteral("x")));

    connect(true);
    show();
    ASSERT_TRUE(opwa());
    logIn();
    const QString alert = waitAlert();
    EXPECT_TRUE(alert.startsWith(QStringLiteral("登录提示|"))) << alert.toStdString();
    EXPECT_NE(alert, QStringLiteral("提示|登录成功"));
    closeAlert();
    EXPECT_TRUE(ui.alerts().isEmpty()) << "no success shown after the failure";
    EXPECT_EQ(peer.requestsFor(14, 831000).size(), 1);
    EXPECT_EQ(host.logins, 0);
    EXPECT_EQ(get("user_telephone"), QStringLiteral("13800000000"));
    EXPECT_EQ(get("should_register_phone"), QStringLiteral("YES"));
    EXPECT_FALSE(ax::AxRegPassword::read());

    // Once the store works again the same login succeeds and keeps the password.
    ASSERT_TRUE(QDir(store).removeRecursively());
    ASSERT_TRUE(ui.tap(opwa()->loginButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|登录成功"));
    closeAlert();
    EXPECT_EQ(host.logins, 1);
    EXPECT_EQ(ax::AxRegPassword::read(), kPassword);
    EXPECT_EQ(get("should_register_phone"), QStringLiteral("NO"));
}

} // namespace
