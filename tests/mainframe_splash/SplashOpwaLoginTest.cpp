// The start-up login of a user registered with the OTC channel (system 14): the splash
// brings the trade link up and sends 831000 over it with the recorded number and
// password; a refusal, and an answer without the channel's JSON object, mark that the
// phone must be registered again, and only a judged success keeps the registration.
#include "MainFrame/registration/AxRegPassword.h"
#include "SplashFixture.h"
#include "network/AxOPWATradePacket.h"
#include "peer/TestCerts.h"
#include "peer/registration/RegistrationServer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

namespace axtest {
namespace {

const QString kPhone = QStringLiteral("13900139000");
const QString kPassword = QStringLiteral("s3cret-pass");

class SplashOpwaLoginTest : public SplashTest {
protected:
    void SetUp() override
    {
        SplashTest::SetUp();
        // The same servers on a peer that also listens for TLS.
        const axpeer::TestCerts& certs = axpeer::TestCerts::shared();
        axpeer::Peer::Config c;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        ASSERT_TRUE(peer.start(c));
        rt("site_cm", QStringLiteral("127.0.0.1:80:%1:443:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort()));
        rt("network_ssl_ca_file", certs.caFile);
        rt("network_ssl_cert_file", certs.clientP12File);
        rt("network_ssl_cert_password", certs.clientPassword);
        registration = std::make_unique<axpeer::RegistrationServer>(peer);
        registration->addOpwaUser(kPhone, kPassword);
        ASSERT_TRUE(ax::AxRegPassword::store(kPassword));
        window.makeKeyAndVisible(); // where the message boxes show
    }
    void TearDown() override
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        registration.reset();
        SplashTest::TearDown();
    }
    std::unique_ptr<axpeer::RegistrationServer> registration;
    axp::Window window{axp::Rect(0, 0, 320, 568)};
};

TEST_F(SplashOpwaLoginTest, OnlyAJudgedLoginKeepsTheRegistration)
{
    enum class Answer { Good, WrongPassword, Malformed, Array, NoBody };
    struct Case {
        const char* name;
        Answer answer;
        const char* shouldRegister;
        bool protocolText;
    };
    for (const Case& c : {Case{"accepted", Answer::Good, "NO", false}, Case{"refused", Answer::WrongPassword, "YES", false},
                          Case{"malformed", Answer::Malformed, "YES", true}, Case{"an array", Answer::Array, "YES", true},
                          Case{"no body", Answer::NoBody, "YES", true}}) {
        SCOPED_TRACE(c.name);
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        rt("should_register_phone", QVariant());
        persist("should_register_phone", QStringLiteral("NO"));
        persist("user_telephone", kPhone);
        rt("reg_mode", QStringLiteral("1"));
        ax::AxNetworkController::resetForTesting();
        peer.clearFunctionFaults();
        registration->addOpwaUser(kPhone, c.answer == Answer::WrongPassword ? QStringLiteral("changed") : kPassword);
        if (c.answer == Answer::Malformed)
            registration->setNextJsonText(831000, QStringLiteral("{\"error_no\":0,"));
        if (c.answer == Answer::Array)
            registration->setNextJsonText(831000, QStringLiteral("[0]"));
        if (c.answer == Answer::NoBody) {
            axpeer::FunctionFaultSpec f;
            f.mode = axpeer::FunctionFault::NoBody;
            peer.setFunctionFault(14, 831000, f);
        }
        peer.clearRecords();
        root.results.clear();

        start();
        ASSERT_TRUE(runUntilResult());
        EXPECT_EQ(root.results, std::vector<bool>{true});
        const QList<axpeer::Request> asked = peer.requestsFor(14, 831000);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].tls); // the password went over the trade link
        EXPECT_EQ(asked[0].senderId, 370);
        EXPECT_EQ(asked[0].value(QStringLiteral("account_content")), kPhone);
        EXPECT_EQ(asked[0].value(QStringLiteral("password")), kPassword);
        EXPECT_TRUE(peer.requestsFor(104, 210).isEmpty());
        EXPECT_EQ(setting("should_register_phone"), QString::fromLatin1(c.shouldRegister));
        if (c.protocolText) {
            // The message box is posted to the main thread: let it come.
            axp::RunLoop::spinUntil([] { return !axp::AlertView::visibleAlerts().isEmpty(); }, 2000);
            ASSERT_FALSE(axp::AlertView::visibleAlerts().isEmpty());
            EXPECT_EQ(axp::AlertView::visibleAlerts().last()->message(), ax::AxOPWATradePacket::textNoJsonObject());
        }
        splash.reset();
    }
}

} // namespace
} // namespace axtest
