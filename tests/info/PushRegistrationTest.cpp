// The edition push server's registration, the centre's mode-2 path, the day sections of
// the list model and the message texts.
#include "support/InfoFixture.h"

#include "config/AxStringDigest.h"
#include "info/messages/AxInfoListModel.h"
#include "info/messages/QVRAPushController.h"

#include <QUrlQuery>

using namespace ax;
using infotest::InfoFixture;

namespace {

struct Captured {
    Captured()
    {
        QVRAPushController::purgeSharedInstance();
        QVRAPushController::setRequestSender([this](const QUrl& u) { urls.append(u); });
    }
    ~Captured()
    {
        QVRAPushController::setRequestSender({});
        QVRAPushController::setDeviceModel(QStringLiteral("iPhone"));
        QVRAPushController::setAlertsAllowed(true);
        QVRAPushController::purgeSharedInstance();
    }
    QList<QUrl> urls;
};

QString param(const QUrl& u, const char* key) { return QUrlQuery(u).queryItemValue(QString::fromLatin1(key)); }

} // namespace

TEST_F(InfoFixture, ModeTwoHandsTokenAndNumberToThePushServer)
{
    Captured c;
    set("message_center_mode", QStringLiteral("2"));
    centre().setNeedRegisterDevice(QByteArray::fromHex("0a1b2c3d"));
    EXPECT_TRUE(c.urls.isEmpty()) << "no server configured";
    EXPECT_FALSE(get("notify-center-device").isValid()) << "mode 2 stores no token";

    set("notify_center_pushsever", QStringLiteral("push.example.com:8443"));
    QVRAPushController::setDeviceModel(QStringLiteral("iPad"));
    QVRAPushController::setAlertsAllowed(false);
    centre().setNeedRegisterDevice(QByteArray::fromHex("0a1b2c3d"));
    ASSERT_EQ(c.urls.size(), 2);
    EXPECT_EQ(c.urls[0].scheme(), "https");
    EXPECT_EQ(c.urls[0].host(), "push.example.com");
    EXPECT_EQ(c.urls[0].port(), 8443);
    EXPECT_EQ(c.urls[0].path(), "/Moxgate/updateiOSTokenState.php");
    EXPECT_EQ(param(c.urls[0], "token"), simpleEncode(QStringLiteral("0a1b2c3d")));
    EXPECT_EQ(param(c.urls[0], "state"), "2");
    EXPECT_EQ(param(c.urls[0], "client_type"), "2");
    EXPECT_EQ(c.urls[1].path(), "/Moxgate/registphone.php");
    EXPECT_EQ(param(c.urls[1], "phone"), simpleEncode(QString::fromLatin1(kPhone)));
    EXPECT_EQ(QUrlQuery(c.urls[1]).queryItems().first().first, "phone");

    // "unknown" is no number: nothing is registered.
    set("user_telephone", QStringLiteral("unknown"));
    centre().setNeedRegisterDevice(QByteArray::fromHex("0a1b2c3d"));
    EXPECT_EQ(c.urls.size(), 2);
    EXPECT_EQ(count(100, 731001), 0);
}

TEST(PushController, LongNumbersAreScrambledFromTheirFirst128Bytes)
{
    Captured c;
    QVRAPushController& p = QVRAPushController::sharedInstance();
    p.setNumber(QString(200, QLatin1Char('9')));
    EXPECT_EQ(p.scrambledNumber().size(), 256);
    p.setNumber(QString());
    EXPECT_EQ(p.scrambledNumber().size(), 256) << "an empty number keeps the last one";
    p.sendInfo();
    EXPECT_TRUE(c.urls.isEmpty()) << "no token, no server";
}

TEST(MessageList, DaysFormSectionsOnlyWhenAdjacent)
{
    auto item = [](const char* day) { return AxInfoItem{{QStringLiteral("date-string"), QString::fromLatin1(day)}}; };
    const QList<AxInfoSection> s = AxInfoListModel::sectionsOf({item("A"), item("A"), item("B"), item("A")});
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].size(), 2);
    EXPECT_EQ(s[1].size(), 1);
    EXPECT_EQ(s[2].size(), 1);
    EXPECT_EQ(AxInfoListModel::sectionsOf({item(""), item("B")}).size(), 1) << "no first day: one section";
    EXPECT_TRUE(AxInfoListModel::sectionsOf({}).isEmpty());

    AxNotifyMessage m;
    m.msg_id = QStringLiteral("9");
    m.msg_title = QStringLiteral("标题");
    m.create_date = QStringLiteral("2015012");
    m.create_time = QStringLiteral("093005");
    m.msg_content = QStringLiteral("0123456789");
    const AxInfoItem i = AxNotifyInfoListModel::infoItemWithPacket(m);
    EXPECT_EQ(i.value("date-string").toString(), "2015012");
    EXPECT_EQ(i.value("time-string").toString(), "09:30:05");
    EXPECT_EQ(i.value("group").toString(), "Group");
    EXPECT_EQ(m.description(), "datetime(2015012 093005) id=9 statu=,title=标题,content=01234567...");
}
