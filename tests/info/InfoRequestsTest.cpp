// The information server's columns, titles and contents, the company search and the
// item detail model against the peer; which server addresses may be opened.
#include "support/InfoFixture.h"

#include "info/messages/AxMessageDetailModel.h"
#include "config/AxOpenableAddress.h"
#include "info/requests/AxInfoPackets.h"
#include "info/requests/AxProductInfoPackets.h"
#include "network/AxNetEvent.h"

using namespace ax;
using infotest::InfoFixture;

namespace {

// Sends one request and keeps its answer body.
struct OneAnswer : AxNetworkListener {
    bool onNetResponse(AxNetEvent& e) override
    {
        errorNo = e.getErrorNO();
        if (const AxByteData* b = e.getMessageBody())
            body = *b;
        done = true;
        return true;
    }
    bool send(const std::shared_ptr<AxTablePacket>& p)
    {
        AxNetEvent e(p);
        AxNetworkController::sendRequest(e, this);
        return InfoFixture::pump([&] { return done; });
    }
    bool done = false;
    int errorNo = 0;
    AxByteData body;
};

AxInformationDetailModelEx::Record record(const char* serial)
{
    AxInformationDetailModelEx::Record r;
    r.serialNO = QString::fromLatin1(serial);
    return r;
}

void seedTitles(axpeer::InfoServer& s)
{
    s.addColumn("HAA", "1013", QStringLiteral("公司新闻"));
    s.addColumn("HAB", "1014", QStringLiteral("行业研究"));
    for (int i = 1; i <= 3; ++i)
        s.addTitle("1013", {QString::number(100 + i), QStringLiteral("新闻%1").arg(i), "20251201", "090000",
                            QStringLiteral("来源"), QStringLiteral("作者"), QStringLiteral("正文%1").arg(i),
                            QString()});
}

} // namespace

TEST_F(InfoFixture, ColumnsTitlesAndContentsComeFromTheInformationServer)
{
    seedTitles(*server);
    OneAnswer columns;
    auto cat = std::make_shared<AxInfoCategory>();
    cat->setServiceSite("HA");
    ASSERT_TRUE(columns.send(cat));
    auto colAnswer = AxInfoCategory::initWithStream(columns.body);
    QStringList names;
    while (colAnswer->nextRow())
        names.append(colAnswer->getServiceName().value_or(QString()));
    EXPECT_EQ(names, (QStringList{"公司新闻", "行业研究"}));

    OneAnswer titles;
    auto t = std::make_shared<AxInfoTitle>();
    t->setLServiceNO("1013");
    t->setVCServiceNO("1013");
    t->setPosition("1");
    t->setRequestNum("2");
    ASSERT_TRUE(titles.send(t));
    auto tAnswer = AxInfoTitle::initWithStream(titles.body);
    EXPECT_EQ(tAnswer->getTitle(), "新闻2");
    EXPECT_EQ(tAnswer->getTotal(), 3);
    ASSERT_TRUE(tAnswer->nextRow());
    EXPECT_EQ(tAnswer->getSerialNO(), "103");
    EXPECT_FALSE(tAnswer->nextRow());

    OneAnswer content;
    auto c = std::make_shared<AxInfoSerialNoContent>();
    c->setSerialNOWithString("102");
    ASSERT_TRUE(content.send(c));
    EXPECT_EQ(AxInfoSerialNoContent::initWithStream(content.body)->getSubContent(), "正文2");

    server->addCompany("1", "C9", QStringLiteral("鹏丰银行"));
    OneAnswer search;
    auto s = std::make_shared<AxCompanySearchPacket>();
    s->setType("1");
    ASSERT_TRUE(search.send(s));
    EXPECT_EQ(AxCompanySearchPacket::initWithStream(search.body)->name(), QStringList{"鹏丰银行"});
}

TEST_F(InfoFixture, ItemDetailStepsThroughTheListAndKeepsOnlyTheLatestAnswer)
{
    seedTitles(*server);
    auto item = [](const char* serial, const char* title) {
        return AxInfoItem{{QStringLiteral("serial-no"), QString::fromLatin1(serial)},
                          {QStringLiteral("title"), QString::fromUtf8(title)},
                          {QStringLiteral("time-string"), QStringLiteral("09:00:00")}};
    };
    const QList<AxInfoSection> sections{{item("101", "新闻1"), item("102", "新闻2")}, {item("103", "新闻3")}};

    // Opened on the third item: next is off at once and pressing it sends nothing.
    AxInformationDetailModelEx last(record("103"), sections);
    last.componentDidDisplay();
    EXPECT_EQ(last.currentIndex(), 3);
    EXPECT_FALSE(last.nextEnabled());
    EXPECT_TRUE(last.previousEnabled());
    ASSERT_TRUE(pump([&] { return last.source().content == "正文3"; }));
    const int sent = count(101, 52811);
    last.buttonPressed(true);
    EXPECT_EQ(last.currentIndex(), 3);
    EXPECT_EQ(count(101, 52811), sent);

    // Two quick steps back: only the answer of the latest request counts.
    QStringList shown;
    QObject::connect(&last, &AxInformationDetailModelEx::changed, [&] { shown.append(last.source().content); });
    last.buttonPressed(false);
    last.buttonPressed(false);
    EXPECT_EQ(last.currentIndex(), 1);
    EXPECT_FALSE(last.previousEnabled());
    ASSERT_TRUE(pump([&] { return count(101, 52811) == sent + 2; }));
    pump([&] { return last.source().content == "正文1"; });
    pump(nullptr, 50);
    EXPECT_EQ(last.source().serialNO, "101");
    EXPECT_EQ(last.source().content, "正文1");
    EXPECT_FALSE(shown.contains("正文2")) << "the answer for the item passed over is dropped";

    // An index path wins over an equal serial number elsewhere.
    const QList<AxInfoSection> twice{{item("101", "A"), item("101", "B")}};
    AxInformationDetailModelEx byPath(record("101"), twice, 0, 1);
    byPath.componentDidDisplay();
    EXPECT_EQ(byPath.currentIndex(), 2);
    EXPECT_EQ(byPath.source().contentTitle, "B");
}

TEST(InfoLinks, OnlyWebAddressesAndIntendedPhoneNumbersOpen)
{
    struct Case { const char* address; bool tel; bool open; };
    for (const Case& c : {Case{"https://news.example.com/a?id=1", false, true}, Case{"http://a.example/x", false, true},
                          Case{"HTTPS://A.EXAMPLE", false, true}, Case{"https://", false, false},
                          Case{"javascript:alert(1)", false, false}, Case{"file:///etc/passwd", false, false},
                          Case{"axpage://open?operation=browse", false, false}, Case{"tel:95555", false, false},
                          Case{"tel:95555", true, true}, Case{"tel://400-820-8888", true, true},
                          Case{"tel://javascript:alert(1)", true, false}, Case{"tel:;x=1", true, false}, Case{"", false, false},
                          Case{"sms:10086", true, false}}) {
        EXPECT_EQ(isOpenableServerAddress(QString::fromLatin1(c.address), c.tel), c.open) << c.address;
    }
}
