// An answer of the OTC channel's user service that carries no JSON object (malformed,
// an array, an empty text, no body at all) is a failure at every step of the widget: it
// shows the step's alert with the protocol error, never "验证码成功", "注册成功" or
// "登录成功", and stores nothing.
#include "RegFixture.h"

#include "MainFrame/registration/AxRegPassword.h"
#include "network/AxOPWATradePacket.h"

using regtest::RegFixture;

namespace {

const QString kPhone = QStringLiteral("13900139000");
const QString kPassword = QStringLiteral("s3cret-pass");

struct OpwaBrokenAnswerTest : RegFixture {
    ax::AxRegSupportWidgetForOpwa* opwa() { return widget->viewForOpwa(); }
};

enum class Break { Malformed, Array, EmptyText, NoBody };

TEST_F(OpwaBrokenAnswerTest, EveryStepReportsABrokenAnswerAsAFailure) {
    struct Case {
        const char* name;
        int function;
        Break kind;
        const char* title;
        const char* success;
    };
    const Case cases[] = {
        {"login malformed", 831000, Break::Malformed, "登录提示", "登录成功"},
        {"login array", 831000, Break::Array, "登录提示", "登录成功"},
        {"login empty", 831000, Break::EmptyText, "登录提示", "登录成功"},
        {"login without body", 831000, Break::NoBody, "登录提示", "登录成功"},
        {"code malformed", 830005, Break::Malformed, "验证码提示", "验证码成功"},
        {"code without body", 830005, Break::NoBody, "验证码提示", "验证码成功"},
        {"registration check empty", 830101, Break::EmptyText, "注册提示", "注册成功"},
        {"registration array", 831002, Break::Array, "注册提示", "注册成功"},
    };
    set("reg_support", "7");
    server->addOpwaUser(kPhone, kPassword);
    connect(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clearFunctionFaults();
        switch (c.kind) {
        case Break::Malformed: server->setNextJsonText(c.function, QStringLiteral("{\"error_no\":0")); break;
        case Break::Array: server->setNextJsonText(c.function, QStringLiteral("[{\"error_no\":0}]")); break;
        case Break::EmptyText: server->setNextJsonText(c.function, QString()); break;
        case Break::NoBody: {
            axpeer::FunctionFaultSpec f;
            f.mode = axpeer::FunctionFault::NoBody;
            peer.setFunctionFault(14, c.function, f);
            break;
        }
        }
        widget.reset();
        show();
        ASSERT_TRUE(opwa());
        if (c.function == 831000) {
            ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
            ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
            ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
            ASSERT_TRUE(ui.tap(opwa()->loginButton()));
        } else {
            const QString phone = c.function == 830005 ? kPhone : QStringLiteral("13800000011");
            ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), phone));
            if (c.function == 830005) {
                ASSERT_TRUE(ui.tap(opwa()->sendButton()));
            } else {
                // A code for the number, then the registration: the broken step is the
                // check (830101) or the registration itself (831002).
                ASSERT_TRUE(ui.tap(opwa()->sendButton()));
                EXPECT_EQ(waitAlert(), QStringLiteral("提示|验证码成功"));
                closeAlert();
                ASSERT_TRUE(ui.typeText(opwa()->validateField(), server->codeFor(phone)));
                ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
                ASSERT_TRUE(ui.tap(opwa()->regButton()));
            }
        }
        const QString alert = waitAlert();
        EXPECT_EQ(alert, QString::fromUtf8(c.title) + QLatin1Char('|') + ax::AxOPWATradePacket::textNoJsonObject());
        EXPECT_FALSE(alert.endsWith(QString::fromUtf8(c.success)));
        closeAlert();
        EXPECT_TRUE(ui.alerts().isEmpty()) << "no success after the failure";
        if (c.function == 830101)
            EXPECT_TRUE(peer.requestsFor(14, 831002).isEmpty()); // the registration stopped there
        EXPECT_EQ(host.logins, 0);
        EXPECT_TRUE(get("user_telephone").isEmpty());
        EXPECT_FALSE(ax::AxRegPassword::read());
        peer.clearRecords();
    }
    // The same login with the answer as the service sends it succeeds.
    peer.clearFunctionFaults();
    widget.reset();
    show();
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
    ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
    ASSERT_TRUE(ui.tap(opwa()->loginButton()));
    EXPECT_EQ(waitAlert(), QStringLiteral("提示|登录成功"));
    closeAlert();
    EXPECT_EQ(host.logins, 1);
    EXPECT_EQ(get("user_telephone"), kPhone);
}

TEST_F(OpwaBrokenAnswerTest, ATimedOutLoginIsAFailureShownWithTheTransportsWords) {
    set("reg_support", "7");
    server->addOpwaUser(kPhone, kPassword);
    connect(true);
    show();
    axpeer::FunctionFaultSpec silent;
    silent.mode = axpeer::FunctionFault::Silent;
    peer.setFunctionFault(14, 831000, silent);
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(ui.typeText(opwa()->telphoneField(), kPhone));
    ASSERT_TRUE(ui.typeText(opwa()->pswdField(), kPassword));
    ASSERT_TRUE(ui.tap(opwa()->loginButton()));
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(14, 831000).isEmpty(); }));
    clock.clock.advance(120'000);
    const QString alert = waitAlert();
    EXPECT_TRUE(alert.startsWith(QStringLiteral("登录提示|"))) << alert.toStdString();
    EXPECT_NE(alert, QStringLiteral("登录提示|"));
    closeAlert();
    EXPECT_EQ(host.logins, 0);
}

} // namespace
