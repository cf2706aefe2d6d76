// The message centre, its list, home-view, settings and detail models against the
// peer's information server.
#include "support/InfoFixture.h"

#include "info/messages/AxAPNsModels.h"
#include "info/messages/AxInfoListModel.h"
#include "info/messages/AxMessageDetailModel.h"
#include "info/requests/AxProductInfoPackets.h"

using namespace ax;
using infotest::InfoFixture;

namespace {

struct Table : AxNotifyInfoListModelDelegate {
    void listModelChanged() override { ++changes; }
    void setGettingData(bool g) override { getting = g; }
    int changes = 0;
    bool getting = false;
};

QStringList idsOf(const QList<AxInfoItem>& items)
{
    QStringList out;
    for (const AxInfoItem& i : items)
        out.append(i.value(QStringLiteral("serial-no")).toString());
    return out;
}

} // namespace

TEST_F(InfoFixture, BindSendsTheStrippedTokenAndRecordsThePushUser)
{
    bind();
    const QList<axpeer::Request> binds = peer.requestsFor(100, 731001);
    ASSERT_EQ(binds.size(), 1);
    EXPECT_EQ(binds[0].columns, (QStringList{"push_user_id", "device_token", "push_ctype", "certificate_no",
                                             "terminal_id"}));
    EXPECT_EQ(binds[0].value("device_token"), "a1b2c3d4");
    EXPECT_EQ(binds[0].value("push_ctype"), "Iph");
    EXPECT_EQ(binds[0].value("certificate_no"), "com.example.client");
    EXPECT_EQ(binds[0].senderId, 731001);
    EXPECT_EQ(server->boundToken(kPhone), "a1b2c3d4");
    EXPECT_EQ(get("reg_APNs_Telephone").toString(), kPhone);
    EXPECT_TRUE(get("APNs_User_Switch").toBool());

    // Pushes switched off by the user: only a forced bind goes out.
    set("APNs_User_Switch", false);
    EXPECT_FALSE(centre().registerDeviceSent(false));
    EXPECT_TRUE(centre().registerDeviceSent(true));
    // A session client id goes first.
    AxNotifyInfoCenter::setClientIdSource([] { return QStringLiteral("C-77"); });
    EXPECT_TRUE(centre().registerDeviceSent(true));
    ASSERT_TRUE(pump([&] { return count(100, 731001) == 3; }));
    EXPECT_EQ(peer.requestsFor(100, 731001)[2].columns.first(), "client_id");
    AxNotifyInfoCenter::setClientIdSource({});
}

TEST_F(InfoFixture, NothingIsSentWithoutTheCentreATokenOrABinding)
{
    EXPECT_FALSE(centre().registerDeviceSent(true)) << "no token yet";
    EXPECT_FALSE(centre().requestNotifyList(0, false)) << "not bound";
    EXPECT_FALSE(centre().unRegisterDevice());
    centre().setNeedRegisterDevice(QByteArray::fromHex("0a1b2c3d"));
    EXPECT_EQ(get("notify-center-device").toString(), "0a1b2c3d");
    // A list that cannot be asked for does not wait for an answer.
    Table table;
    AxNotifyInfoListModel list;
    list.setDelegate(&table);
    list.setBNewMessage(false);
    EXPECT_FALSE(list.bWaitForData);
    EXPECT_FALSE(table.getting);
    set("support_message_center", QStringLiteral("false"));
    EXPECT_FALSE(centre().registerDeviceSent(true));
    EXPECT_EQ(centre().unshowCount(), 0);
    pump(nullptr, 50);
    EXPECT_EQ(count(100, 731001), 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(InfoFixture, ListPagesGoOutWithTheirWirePageAndSenderId)
{
    bind();
    ASSERT_TRUE(centre().requestNotifyList(0, true));
    ASSERT_TRUE(centre().requestNotifyList(2, false));
    ASSERT_TRUE(pump([&] { return count(100, 730003) == 2; }));
    const QList<axpeer::Request> r = peer.requestsFor(100, 730003);
    EXPECT_EQ(r[0].columns, (QStringList{"push_user_id", "push_gate_id", "push_receipt_status", "start", "limit"}));
    EXPECT_EQ(r[0].value("start"), "1");
    EXPECT_EQ(r[0].value("limit"), "20");
    EXPECT_EQ(r[0].value("push_receipt_status"), "0");
    EXPECT_EQ(r[0].senderId, 99);
    EXPECT_EQ(r[1].senderId, 101);
    EXPECT_EQ(r[1].value("start"), "3");
    EXPECT_FALSE(r[1].columns.contains("push_receipt_status"));
}

TEST_F(InfoFixture, MessageListOpenReceiptPreviousNextAndFontSize)
{
    seedMessages();
    bind();
    Table table;
    AxNotifyInfoListModel list;
    list.setDelegate(&table);
    list.setPageOnTop(true);
    list.setBNewMessage(false);
    EXPECT_TRUE(table.getting);
    ASSERT_TRUE(pump([&] { return table.changes > 0; }));
    EXPECT_FALSE(table.getting);
    // Unread first, newest first within each group, as the server orders them.
    EXPECT_EQ(idsOf(list.infoList()), (QStringList{"m4", "m2", "m5", "m3", "m1"}));
    const AxInfoItem first = list.infoList().first();
    EXPECT_EQ(first.value("date-string").toString(), "2025/12/04");
    EXPECT_EQ(first.value("time-string").toString(), "12:00:00");
    EXPECT_EQ(first.value("RecStatus").toString(), "0");
    EXPECT_EQ(centre().getTotalCount(false), 5);

    // The home view shows the same page with two new rows.
    QList<bool> flags;
    AxAPNsViewModel home([&](bool f) { flags.append(f); });
    home.componentWillDisplay();
    ASSERT_TRUE(pump([&] { return home.rowCount() == 5; }));
    EXPECT_EQ(home.unreadRows(), 2);
    EXPECT_EQ(home.row(0).time, "2025/12/04 12:00:00");
    ASSERT_FALSE(flags.isEmpty());
    EXPECT_TRUE(flags.last());

    // Opening m4 fetches its content, opens the detail and reports it read.
    const QList<AxInfoSection> sections = list.sectionedListForInfoListPage();
    ASSERT_EQ(sections.size(), 5) << "one day per message";
    list.displayDetailPageWithData(sections, 0, 0);
    ASSERT_TRUE(pump([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.last()->msg_id, "m4");
    EXPECT_EQ(opened.last()->msg_content, "内容m4");
    ASSERT_TRUE(pump([&] { return server->unreadCount(kPhone) == 1; }));
    EXPECT_EQ(count(100, 731009), 1);
    ASSERT_TRUE(pump([&] { return home.unreadRows() == 1; }));
    ASSERT_TRUE(pump([&] { return list.infoList().first().value("RecStatus").toString() == "3"; }));

    // The detail page steps through the list page; the first has no previous.
    AxMessageDetailModel detail(opened.last());
    detail.componentDidDisplay();
    EXPECT_EQ(detail.title(), "标题m4");
    EXPECT_EQ(detail.publishTime(), "发布时间:2025/12/04 12:00:00");
    EXPECT_FALSE(detail.previousEnabled());
    EXPECT_TRUE(detail.nextEnabled());
    detail.onButtonPageChange(false);
    ASSERT_TRUE(pump([&] { return detail.notifyMsg()->msg_id == "m2"; }));
    EXPECT_EQ(detail.content(), "内容m2");
    EXPECT_TRUE(detail.previousEnabled());
    ASSERT_TRUE(pump([&] { return server->unreadCount(kPhone) == 0; })) << "reading m2 marks it read";
    detail.onButtonPageChange(true);
    ASSERT_TRUE(pump([&] { return detail.notifyMsg()->msg_id == "m4"; }));
    const int contentRequests = count(100, 731004);
    detail.onButtonPageChange(true); // nothing before the first
    pump(nullptr, 50);
    EXPECT_EQ(count(100, 731004), contentRequests) << "a known content is not fetched again";
    EXPECT_EQ(detail.notifyMsg()->msg_id, "m4");

    // After "previous", a list page that arrives opens its last message.
    detail.onButtonPageChange(true);
    ASSERT_TRUE(centre().requestNotifyList(0, false));
    ASSERT_TRUE(pump([&] { return detail.notifyMsg()->msg_id == "m1"; }));
    EXPECT_EQ(peer.requestsFor(100, 731004).last().value("push_msg_id"), "m1");

    // Font size: 14 to 24 in steps of 2, kept across pages.
    struct Step { bool plus; int size; bool plusOn, minusOn; };
    EXPECT_EQ(detail.fontSize(), 14) << "no stored size starts at the minimum";
    EXPECT_FALSE(detail.minusEnabled());
    for (const Step& s : {Step{true, 16, true, true}, Step{false, 14, true, false}, Step{true, 16, true, true},
                          Step{true, 18, true, true}, Step{true, 20, true, true}, Step{true, 22, true, true},
                          Step{true, 24, false, true}, Step{true, 24, false, true}}) {
        detail.onFontChangeSize(s.plus);
        EXPECT_EQ(detail.fontSize(), s.size);
        EXPECT_EQ(detail.plusEnabled(), s.plusOn) << s.size;
        EXPECT_EQ(detail.minusEnabled(), s.minusOn) << s.size;
    }
    set("infomationFontTempSize", 30);
    EXPECT_EQ(AxMessageDetailModel(opened.last()).fontSize(), 24);
}

TEST_F(InfoFixture, AnAllMessagesAnswerAfterTheSwitchFillsTheListThatAskedForIt)
{
    seedMessages();
    bind();
    server->holdLists(true);
    Table table;
    AxNotifyInfoListModel list;
    list.setDelegate(&table);
    list.setBNewMessage(false);
    ASSERT_TRUE(pump([&] { return server->heldLists() == 1; }));
    list.setBNewMessage(true); // the user switches before the answer
    ASSERT_TRUE(pump([&] { return server->heldLists() == 2; }));

    // The unread answer comes first, the all-messages answer after it.
    ASSERT_TRUE(server->releaseHeld(1));
    ASSERT_TRUE(pump([&] { return table.changes == 1; }));
    ASSERT_TRUE(server->releaseHeld(0));
    ASSERT_TRUE(pump([&] { return centre().idList(false).size() == 5; }));
    pump(nullptr, 30);
    EXPECT_EQ(table.changes, 1) << "the all-messages page is not the unread list's";
    EXPECT_EQ(idsOf(list.infoList()), (QStringList{"m4", "m2"}));
    EXPECT_EQ(centre().idList(true), (QStringList{"m4", "m2"}));
    EXPECT_EQ(centre().getTotalCount(true), 2);
    EXPECT_EQ(centre().getTotalCount(false), 5);
    EXPECT_EQ(centre().allPageCount(), 1);
}

TEST_F(InfoFixture, APushedMessageRaisesTheBusEventOpensAndJoinsTheList)
{
    seedMessages();
    bind();
    axpeer::InfoServer::Message m;
    m.title = QStringLiteral("到价提醒");
    m.digest = QStringLiteral("鹏丰银行已到价");
    m.content = QStringLiteral("鹏丰银行最新价 10.50 元，已到达您设定的价格。");
    m.date = QStringLiteral("20251210");
    m.time = QStringLiteral("093005");
    const QVariantMap payload = server->pushMessage(kPhone, m);
    centre().addNotify(payload);
    EXPECT_EQ(centre().unshowCount(), 1);
    ASSERT_TRUE(pump([&] { return bus.numbers.contains(2012); }));

    // What the root controller does next outside the centre page.
    Table table;
    AxNotifyInfoListModel list;
    list.setDelegate(&table);
    list.setBNewMessage(true);
    centre().showLastNotify();
    ASSERT_TRUE(pump([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.last()->msg_id, payload.value("msg_id").toString());
    EXPECT_EQ(opened.last()->msg_title, "到价提醒");
    EXPECT_EQ(opened.last()->create_time, "093005");
    ASSERT_TRUE(pump([&] { return list.infoList().size() == 3; }));
    EXPECT_EQ(list.infoList().first().value("title").toString(), "到价提醒");
}

TEST_F(InfoFixture, PushSettingsSwitchReachesThePeer)
{
    AxAPNsSettingModel settings;
    EXPECT_FALSE(settings.switchOn());
    EXPECT_EQ(AxAPNsSettingModel::subscriptionText(), "未订阅");
    // No token yet: the switch goes back at once.
    QList<bool> shown;
    QObject::connect(&settings, &AxAPNsSettingModel::switchChanged, [&](bool on) { shown.append(on); });
    settings.onSwitchChange(true);
    EXPECT_FALSE(settings.switchOn());

    centre().setNeedRegisterDevice(QByteArray::fromHex("00ff00ff"));
    set("APNs_User_Switch", false);
    settings.onSwitchChange(true);
    EXPECT_TRUE(settings.switchOn());
    ASSERT_TRUE(pump([&] { return server->boundToken(kPhone).has_value(); }));
    ASSERT_TRUE(pump([&] { return get("APNs_User_Switch").toBool(); }));
    EXPECT_EQ(AxAPNsSettingModel::subscriptionText(), "已订阅");

    settings.onSwitchChange(false);
    ASSERT_TRUE(pump([&] { return !server->boundToken(kPhone).has_value(); }));
    ASSERT_TRUE(pump([&] { return !get("reg_APNs_Telephone").isValid(); }));
    EXPECT_FALSE(get("APNs_User_Switch").toBool());
    EXPECT_FALSE(settings.switchOn());
    // Off while not bound: nothing is sent and the switch stays off.
    settings.onSwitchChange(false);
    pump(nullptr, 30);
    EXPECT_EQ(count(100, 731002), 1);
    EXPECT_FALSE(settings.switchOn());
}

TEST_F(InfoFixture, AFailedAnswerEndsTheWaitAndClearsThePendingPush)
{
    seedMessages();
    bind();
    Table table;
    AxNotifyInfoListModel list;
    list.setDelegate(&table);
    server->failNext(730003, -55, QStringLiteral("服务忙"));
    list.setBNewMessage(false);
    EXPECT_TRUE(list.bWaitForData);
    const int at = waitEvent(AxNotifyInfoEvent::Receipt);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(events[at].error);
    EXPECT_EQ(events[at].userInfo().value("axNotifyInfoError").toString(), "1");
    pump([&] { return !list.bWaitForData; });
    EXPECT_FALSE(list.bWaitForData);
    EXPECT_FALSE(table.getting);
    EXPECT_TRUE(list.infoList().isEmpty());
    // A later refresh asks again and gets the page.
    list.refreshTableWithDataWithEvent(1);
    ASSERT_TRUE(pump([&] { return list.infoList().size() == 5; }));
}

TEST_F(InfoFixture, PriceAlertTacticAddedAndRemovedRoundTrips)
{
    auto send = [&](std::shared_ptr<AxTablePacket> p) {
        AxNetEvent e(p);
        AxNetworkController::sendRequest(e);
    };
    auto add = std::make_shared<AxPolitictradeAdd>();
    add->setTel(kPhone);
    add->setCodeType(4353);
    add->setStockCode("600000");
    add->setShowType("1");
    add->setValues("10.50");
    add->setPeriod(7);
    send(add);
    ASSERT_TRUE(pump([&] { return server->tactics(kPhone).size() == 1; }));
    const axpeer::InfoServer::Tactic t = server->tactics(kPhone).front();
    EXPECT_EQ(t.stockCode, "600000");
    EXPECT_EQ(t.codeType, 4353);
    EXPECT_EQ(t.values, "10.50");
    EXPECT_EQ(t.period, 7);
    EXPECT_EQ(peer.requestsFor(115, 212)[0].columns,
              (QStringList{"token", "tel", "imei", "imsi", "client_type", "code_type", "stock_code", "show_type",
                           "values", "zd_type", "trade_type", "period"}));

    auto del = std::make_shared<AxPolitictradeDel>();
    del->setTel(kPhone);
    del->setTacticSerialNo(t.serialNo);
    send(del);
    ASSERT_TRUE(pump([&] { return server->tactics(kPhone).empty(); }));
}
