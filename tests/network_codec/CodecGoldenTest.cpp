// Golden byte vectors, each run both ways: what is built encodes to exactly these
// bytes, and these bytes decode to what was built.
#include "CodecTestUtil.h"

#include "network/AxBusinessTable.h"
#include "network/AxCMPPacket.h"
#include "network/AxCommonBizPacket.h"
#include "network/AxEsbMessage.h"
#include "network/AxNetEvent.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

using namespace ax;
using axtest::bytes;
using axtest::hex;

namespace {

struct MessageVector {
    const char* name;
    QByteArray payload;
    std::function<void(AxEsbMessage&)> build;
    AxStringMap reserved; // expected pairs of tag "69" after decoding
};

QByteArray compressed(const QByteArray& plain)
{
    uLongf n = compressBound(static_cast<uLong>(plain.size()));
    QByteArray out(static_cast<qsizetype>(n), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &n,
             reinterpret_cast<const Bytef*>(plain.constData()), static_cast<uLong>(plain.size()));
    out.resize(static_cast<qsizetype>(n));
    return out;
}

const QByteArray kOneColumnDataset =
    hex("21 00 03 00  00 00 00 01  00 00 00 01  00000000 00000000  61 00 53 00 04 00 00 64  78 00");

void expectSameContent(const AxEsbMessage& got, const AxEsbMessage& want)
{
    EXPECT_EQ(got.dicStringTags(), want.dicStringTags());
    EXPECT_EQ(got.dicArrayTags(), want.dicArrayTags());
    ASSERT_EQ(got.dicRawDataTags().size(), want.dicRawDataTags().size());
    for (const auto& [name, raw] : want.dicRawDataTags()) {
        const AxByteData* g = got.getRawDataTag(name);
        ASSERT_NE(g, nullptr) << name.toStdString();
        EXPECT_EQ(axtest::toQByteArray(*g), axtest::toQByteArray(raw)) << name.toStdString();
    }
}

const QByteArray kRawWithSeparators = bytes({"a\0=b\0\0="sv});

std::vector<MessageVector> messageVectors()
{
    return {
        {"integer text", bytes({"5=33\0"sv}), [](AxEsbMessage& m) { m.setIntegerTag("5", 33); }, {}},
        {"text containing =", bytes({"20=a=b\0"sv}),
         [](AxEsbMessage& m) { m.setStringTag("20", QString("a=b")); }, {}},
        {"empty text", bytes({"12=\0"sv}), [](AxEsbMessage& m) { m.setStringTag("12", QString("")); }, {}},
        {"chinese text", QByteArray("20=") + QString::fromUtf8("网络不可用").toUtf8() + QByteArray(1, '\0'),
         [](AxEsbMessage& m) { m.setStringTag("20", QString::fromUtf8("网络不可用")); }, {}},
        {"array of three", bytes({"2=3\0" "84=\0x\0\0"sv}),
         [](AxEsbMessage& m) { m.setArrayTag("84", {"", "x", ""}); }, {}},
        {"raw holding 0x00 and =", bytes({"1=7\0" "8="sv}) + kRawWithSeparators + QByteArray(1, '\0'),
         [](AxEsbMessage& m) {
             auto b = axtest::toByteData(kRawWithSeparators);
             m.setRawDataTag("8", &b);
         },
         {}},
        {"texts, then arrays, then raws", bytes({"5=33\0" "2=1\0" "84=r\0" "1=1\0" "8=z\0"sv}),
         [](AxEsbMessage& m) {
             auto b = axtest::toByteData("z");
             m.setRawDataTag("8", &b);
             m.setArrayTag("84", {"r"});
             m.setIntegerTag("5", 33);
         },
         {}},
        {"mobile-reserved pairs", bytes({"1=16\0" "69=markid=\0vtk=abc\0\0"sv}),
         [](AxEsbMessage& m) {
             auto b = axtest::toByteData(bytes({"markid=\0vtk=abc\0"sv}));
             m.setRawDataTag("69", &b);
         },
         {{"markid", ""}, {"vtk", "abc"}}},
        {"mobile-reserved token ending in =", bytes({"1=13\0" "69=vtk=YWJjZA==\0\0"sv}),
         [](AxEsbMessage& m) {
             auto b = axtest::toByteData(bytes({"vtk=YWJjZA==\0"sv}));
             m.setRawDataTag("69", &b);
         },
         {{"vtk", "YWJjZA=="}}},
        {"mobile-reserved value with several =", bytes({"1=11\0" "69=qt=a=b=c\0x\0\0"sv}),
         [](AxEsbMessage& m) {
             auto b = axtest::toByteData(bytes({"qt=a=b=c\0x\0"sv}));
             m.setRawDataTag("69", &b);
         },
         {{"qt", "a=b=c"}}},
        {"one-column dataset body", bytes({"1=30\0" "8="sv}) + kOneColumnDataset + QByteArray(1, '\0'),
         [](AxEsbMessage& m) {
             auto b = axtest::toByteData(kOneColumnDataset);
             m.setRawDataTag("8", &b);
         },
         {}},
    };
}

class MessageGolden : public ::testing::TestWithParam<MessageVector> {};

TEST_P(MessageGolden, EncodesToTheBytes)
{
    AxEsbMessage m;
    GetParam().build(m);
    AxByteData out = AxByteData::initWithSize(0);
    m.pack(out, kAxCharSetUTF8);
    EXPECT_EQ(axtest::toQByteArray(out).toHex(' '), GetParam().payload.toHex(' '));
}

TEST_P(MessageGolden, DecodesToTheValues)
{
    AxEsbMessage want;
    GetParam().build(want);
    AxEsbMessage got;
    auto in = axtest::toByteData(GetParam().payload);
    ASSERT_TRUE(got.unpack(&in, kAxCharSetUTF8));
    expectSameContent(got, want);
    EXPECT_EQ(got.mobileReservedDict(), GetParam().reserved);
}

INSTANTIATE_TEST_SUITE_P(Vectors, MessageGolden, ::testing::ValuesIn(messageVectors()),
                         [](const auto& info) {
                             QString n = QString::fromLatin1(info.param.name);
                             for (QChar& c : n)
                                 if (!c.isLetterOrNumber())
                                     c = '_';
                             return n.toStdString();
                         });

TEST(MessageGoldenExtra, IntegerTagsReadBackFromText)
{
    AxEsbMessage m;
    auto in = axtest::toByteData(bytes({"5=33\0" "7=-5\0" "19=x\0"sv}));
    ASSERT_TRUE(m.unpack(&in, kAxCharSetUTF8));
    EXPECT_EQ(m.getIntegerTag("5"), 33);
    EXPECT_EQ(m.getIntegerTag("7"), -5);
    EXPECT_EQ(m.getIntegerTag("19"), 0);
    EXPECT_EQ(m.getIntegerTag("99"), 0);
    EXPECT_EQ(m.getTagType("5"), 'S');
}

TEST(MessageGoldenExtra, ReservedNumbersAreNeverWritten)
{
    AxEsbMessage m;
    for (const char* name : {"150", "101", "198", "-3"})
        m.setStringTag(name, QString("x"));
    m.setStringTag("100", QString("a"));
    m.setStringTag("199", QString("b"));
    m.setStringTag("abc", QString("c"));
    AxByteData out = AxByteData::initWithSize(0);
    m.pack(out, kAxCharSetUTF8);
    EXPECT_EQ(axtest::toQByteArray(out), bytes({"100=a\0" "199=b\0" "abc=c\0"sv}));
}

TEST(MessageGoldenExtra, CompressedAnswerInflatesTheBody)
{
    // Both ways: the message with a compressed body packs to these bytes, and decoding
    // them gives the dataset back.
    const QByteArray z = compressed(kOneColumnDataset);
    const QByteArray payload = bytes({"43=1\0" "86=0\0"sv}) + "1=" + QByteArray::number(z.size()) +
                               QByteArray(1, '\0') + "8=" + z + QByteArray(1, '\0');
    AxEsbMessage built;
    built.setIntegerTag("43", 1);
    built.setIntegerTag("86", 0); // a factor of 0 still inflates, with factor 1
    auto zb = axtest::toByteData(z);
    built.setRawDataTag("8", &zb);
    AxByteData out = AxByteData::initWithSize(0);
    built.pack(out, kAxCharSetUTF8);
    EXPECT_EQ(axtest::toQByteArray(out), payload);

    auto ev = AxNetEvent::initWithDataStream(axtest::toByteData(axtest::frame(payload)), true);
    ASSERT_FALSE(ev->isBroken());
    ASSERT_NE(ev->getMessageBody(), nullptr);
    EXPECT_EQ(axtest::toQByteArray(*ev->getMessageBody()), kOneColumnDataset);
    AxBusinessTable t(0, 0);
    ASSERT_TRUE(t.unpack(0, ev->getMessageBody()));
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getString("a"), QString("x"));
}

TEST(EventGolden, HeartbeatFrame)
{
    const QByteArray want = hex("05 00 00 05 35 3D 33 33 00");
    EXPECT_EQ(axtest::toQByteArray(AxCMPPacket().pack()), want);
    auto ev = AxNetEvent::initWithDataStream(axtest::toByteData(want), true);
    EXPECT_EQ(ev->getFunctionId(), 33);
    EXPECT_EQ(ev->jolvMessage().dicStringTags().size(), 1u);
}

TEST(EventGolden, FirstRequestOfTheProcess)
{
    // Server time (104/203, sender 203, no columns, so no body).
    const QByteArray payload =
        bytes({"11=500\0" "12=203\0" "4=104\0" "5=203\0" "1=0\0" "69=\0" "1=0\0" "70=\0"sv});
    ASSERT_EQ(payload.size(), 42);
    AxNetEvent ev(std::make_shared<AxCommonBizPacket>(104, 203));
    ev.setEventID(500); // the id the first event of a process takes
    ev.setSenderId(203);
    const QByteArray framed = axtest::toQByteArray(ev.pack());
    EXPECT_EQ(framed.left(4), hex("2A 00 00 2A"));
    EXPECT_EQ(framed.mid(4), payload);

    auto back = AxNetEvent::initWithDataStream(axtest::toByteData(framed), true);
    EXPECT_EQ(back->getSubSystemNo(), 104);
    EXPECT_EQ(back->getFunctionId(), 203);
    EXPECT_EQ(back->getEventID(), 500);
    EXPECT_EQ(back->getSenderId(), 203);
    EXPECT_EQ(back->getMessageBody(), nullptr);
    ASSERT_NE(back->getMobileReservedBody(), nullptr);
    EXPECT_EQ(back->getMobileReservedBody()->getDatalen(), 0);
}

TEST(EventGolden, FrameHeadsAtTheLimits)
{
    struct Row {
        int length;
        const char* head;
    };
    for (const Row& r : {Row{1, "01 00 00 01"}, Row{300, "2D 00 01 2C"}, Row{0x300000, "30 30 00 00"},
                         Row{0x12345, "67 01 23 45"}}) {
        std::uint8_t head[4];
        AxNetEvent::writeFrameHead(head, r.length);
        EXPECT_EQ(QByteArray(reinterpret_cast<char*>(head), 4), hex(r.head)) << r.length;
        auto b = axtest::toByteData(hex(r.head));
        EXPECT_EQ(AxNetEvent::checkHeadAvailable(b), r.length);
    }
}

TEST(EventGolden, SubscriptionField)
{
    struct Row {
        const char* name;
        std::function<void(AxNetEvent&)> build;
        QByteArray block; // tag "69" as packed
    };
    const std::vector<Row> rows = {
        {"realtime", [](AxNetEvent& e) { e.subscribeQuote(0, {"SH600000", "SZ000001"}); },
         bytes({"1=101-SH600000,SZ000001#\0"sv})},
        {"realtime extended", [](AxNetEvent& e) {
             e.setIsExtAutoPush(true);
             e.subscribeQuote(0, {"SH600000"});
         },
         bytes({"1=107-SH600000#\0"sv})},
        {"capital flow", [](AxNetEvent& e) { e.subscribeQuote(1, {"SH600000", "SZ000001"}); },
         bytes({"1=105-SH600000,SZ000001\0"sv})},
        {"end realtime", [](AxNetEvent& e) { e.unsubscribeQuote(); }, bytes({"1=101\0"sv})},
        {"end capital flow", [](AxNetEvent& e) { e.unsubscribeQuote(short(1)); }, bytes({"1=105\0"sv})},
        {"no subscription", [](AxNetEvent&) {}, QByteArray()},
        {"token and mark id", [](AxNetEvent& e) {
             e.setToken("abc");
             e.setMarkIdValue(QString(""));
         },
         bytes({"markid=\0vtk=abc\0"sv})},
    };
    for (const Row& r : rows) {
        AxNetEvent ev;
        ev.setSubSystemNo(109);
        ev.setFunctionId(2561);
        r.build(ev);
        ev.pack();
        ASSERT_NE(ev.getMobileReservedBody(), nullptr) << r.name;
        EXPECT_EQ(axtest::toQByteArray(*ev.getMobileReservedBody()), r.block) << r.name;
    }

    AxNetEvent realtime;
    realtime.subscribeQuote(0, {"SH600000"});
    realtime.pack();
    EXPECT_EQ(realtime.getAutoPushFunctionId(), 101);
}

TEST(EventGolden, AuthenticationEventNeverCarriesTheSubscriptionField)
{
    AxNetEvent ev(0, 32, nullptr);
    ev.subscribeQuote(0, {"SH600000"});
    ev.setClientTypeValue(QString("Iph"));
    ev.setClientUnquieValue(std::nullopt);
    const QByteArray framed = axtest::toQByteArray(ev.pack());
    EXPECT_TRUE(framed.contains(bytes({"69=clientType=Iph\0\0"sv})));
    EXPECT_FALSE(framed.contains("70="));
}

TEST(EventGolden, AnswerFieldsAndToken)
{
    const QByteArray payload = bytes({"5=203\0" "7=1\0" "11=777\0" "12=5\0" "19=-102\0"sv}) +
                               QByteArray("20=") + QString::fromUtf8("连接超时").toUtf8() +
                               bytes({"\0" "1=7\0" "69=vtk=t=\0\0"sv});
    auto ev = AxNetEvent::initWithDataStream(axtest::toByteData(axtest::frame(payload)), true);
    EXPECT_EQ(ev->getReturnCode(), 1);
    EXPECT_EQ(ev->getRetunCode(), 1);
    EXPECT_EQ(ev->getErrorNO(), -102);
    EXPECT_EQ(ev->getErrorInfo(), QString::fromUtf8("连接超时"));
    EXPECT_EQ(ev->getEventID(), 777);
    EXPECT_EQ(ev->getSenderId(), 5);
    EXPECT_EQ(ev->getToken(), QString("t="));

    auto noToken = AxNetEvent::initWithDataStream(
        axtest::toByteData(axtest::frame(bytes({"1=5\0" "69=vtk=\0\0"sv}))), true);
    EXPECT_TRUE(noToken->getToken().isEmpty());
    EXPECT_EQ(noToken->getReturnCode(), 0);
}

TEST(EventGolden, EventIdsComeFromOneCounter)
{
    AxNetEvent a(104, 1, nullptr);
    AxNetEvent b(std::make_shared<AxCommonBizPacket>(104, 2));
    AxNetEvent push;
    EXPECT_GE(a.getEventID(), AxNetEvent::kFirstEventId);
    EXPECT_EQ(b.getEventID(), a.getEventID() + 1);
    EXPECT_EQ(push.getEventID(), 0);
}

TEST(DatasetGolden, OneTextColumnBothWays)
{
    AxBusinessTable t(103, 1);
    t.addStringColumn("a");
    t.appendRow();
    t.setStringValue("a", "x");
    auto packed = t.pack();
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(axtest::toQByteArray(*packed).toHex(' '), kOneColumnDataset.toHex(' '));
    EXPECT_TRUE(t.isDataPack());

    AxBusinessTable back(0, 0);
    auto in = axtest::toByteData(kOneColumnDataset);
    ASSERT_TRUE(back.unpack(0, &in));
    EXPECT_EQ(back.getRowCount(), 2);
    EXPECT_EQ(back.getColumnName(0), QString("a"));
    EXPECT_EQ(back.getColumnType(0), 'S');
    EXPECT_EQ(back.columnInfos()[0].length, 1024);
    EXPECT_EQ(back.columnInfos()[0].precision, 100);
    EXPECT_FALSE(back.getString("a").has_value()); // cursor on the name row
    ASSERT_TRUE(back.nextRow());
    EXPECT_EQ(back.getString("a"), QString("x"));
    EXPECT_FALSE(back.nextRow());
}

TEST(DatasetGolden, TypedAndRawCells)
{
    // Columns I, L, D, R and a second row without values in the text columns.
    const QByteArray body = hex("21000300 00000004 00000002 00000000 00000000") +
                            bytes({"error_no\0I"sv}) + hex("00040000 64") +
                            bytes({"v\0L"sv}) + hex("00040000 64") +
                            bytes({"d\0D"sv}) + hex("00040000 64") +
                            bytes({"r\0R"sv}) + hex("00040000 64") +
                            bytes({"0\0" "9007199254740993\0" "2.5\0"sv}) + hex("00000003") +
                            bytes({"\0=\0\0"sv}) +
                            bytes({"7\0" "-1\0" "0.125\0"sv}) + hex("00000000") + QByteArray(1, '\0');
    AxBusinessTable t(0, 0);
    auto in = axtest::toByteData(body);
    ASSERT_TRUE(t.unpack(0, &in));
    EXPECT_EQ(t.getInt("error_no"), 0);
    EXPECT_FALSE(t.getObject("error_no").isValid());
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getObject("error_no").typeId(), QMetaType::Int);
    EXPECT_EQ(t.getInt("error_no"), 0);
    EXPECT_EQ(t.getLong("v"), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(t.getDouble("d"), 2.5);
    EXPECT_EQ(t.getObject("r").toByteArray(), bytes({"\0=\0"sv}));
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getInt("error_no"), 7);
    EXPECT_EQ(t.getString("v"), QString("-1"));
    EXPECT_FLOAT_EQ(t.getFloat("d"), 0.125f);
    EXPECT_EQ(t.getObject("r").toByteArray(), QByteArray());

    // Packing the decoded table gives the same bytes back.
    auto again = t.pack();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(axtest::toQByteArray(*again).toHex(' '), body.toHex(' '));
}

} // namespace
