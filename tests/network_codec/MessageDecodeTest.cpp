// The received tag layer read back through every reader: repeated and unsorted names,
// empty names and values, texts beside raw entries of the same name, broken payloads,
// and changes made to a decoded message afterwards.
#include "CodecTestUtil.h"

#include "network/AxEsbMessage.h"
#include "network/AxNetEvent.h"
#include "platform/TextValues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace ax;
using axtest::bytes;

namespace {

struct Decoded {
    AxEsbMessage m;
    bool ok = false;
};

Decoded decode(const QByteArray& payload)
{
    Decoded d;
    auto in = axtest::toByteData(payload);
    d.ok = d.m.unpack(&in, kAxCharSetUTF8);
    return d;
}

QByteArray packed(const AxEsbMessage& m)
{
    AxByteData out = AxByteData::initWithSize(0);
    m.pack(out, kAxCharSetUTF8);
    return axtest::toQByteArray(out);
}

} // namespace

TEST(MessageDecode, TextsReadBackWhateverTheirOrderAndRepeats)
{
    struct Row {
        const char* name;
        QByteArray payload;
        std::vector<std::pair<const char*, const char*>> texts; // every text, exactly
    };
    const std::vector<Row> rows = {
        {"in name order", bytes({"11=500\0" "4=1\0" "5=2\0"sv}), {{"11", "500"}, {"4", "1"}, {"5", "2"}}},
        {"out of order", bytes({"7=c\0" "19=b\0" "4=a\0"sv}), {{"19", "b"}, {"4", "a"}, {"7", "c"}}},
        {"a repeated name keeps its last text", bytes({"5=1\0" "4=x\0" "5=2\0" "5=3\0"sv}),
         {{"4", "x"}, {"5", "3"}}},
        {"repeated, out of order", bytes({"9=a\0" "1x=b\0" "9=c\0" "0=d\0"sv}),
         {{"0", "d"}, {"1x", "b"}, {"9", "c"}}},
        {"empty value and empty name", bytes({"20=\0" "=v\0"sv}), {{"", "v"}, {"20", ""}}},
        {"last text unterminated", bytes({"4=1\0" "5=12"sv}), {{"4", "1"}, {"5", "12"}}},
        {"value holding =", bytes({"20=a=b=\0"sv}), {{"20", "a=b="}}},
        {"bytes before a name", bytes({"junk\0" "4=1\0"sv}), {{"4", "1"}}},
        {"an invalid value leaves the earlier one", bytes({"20=ok\0" "20=\xff\0"sv}), {{"20", "ok"}}},
        {"a non-ASCII text among plain ones", QByteArray("4=1") + '\0' + "20=" +
                                                  QString::fromUtf8("委托").toUtf8() + '\0' + "5=2" + '\0',
         {{"20", "委托"}, {"4", "1"}, {"5", "2"}}},
        // Names and values longer than the few bytes looked at in place.
        {"long name and value", QByteArray(40, 'n') + "=" + QByteArray(70, 'v') + '\0' + "4=1",
         {{"4", "1"}, {"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
                       "vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv"}}},
        {"non-ASCII far into a value", QByteArray("4=1") + '\0' + "20=" + QByteArray(40, 'a') +
                                           QString::fromUtf8("委托").toUtf8() + '\0',
         {{"20", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa委托"}, {"4", "1"}}},
        {"a long run of bytes before a name", QByteArray(50, 'x') + '\0' + "4=1" + '\0', {{"4", "1"}}},
        {"a long name without a 0x00 before it", QByteArray(50, 'x') + "4=1" + '\0',
         {{"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx4", "1"}}},
    };
    // Each payload also with a long text after it: texts followed by 16 bytes or more
    // are read another way than those near the end.
    std::vector<Row> all = rows;
    for (const Row& r : rows) {
        Row longer = r;
        longer.payload += QByteArray(1, '\0') + "zz=" + QByteArray(20, 'q') + '\0';
        longer.texts.emplace_back("zz", "qqqqqqqqqqqqqqqqqqqq");
        all.push_back(std::move(longer));
    }
    for (const Row& r : all) {
        Decoded d = decode(r.payload);
        ASSERT_TRUE(d.ok) << r.name;
        for (const auto& [name, value] : r.texts) {
            const auto got = d.m.getStringTag(QString::fromUtf8(name));
            ASSERT_TRUE(got.has_value()) << r.name << ": " << name;
            EXPECT_EQ(*got, QString::fromUtf8(value)) << r.name << ": " << name;
            EXPECT_FALSE(got->isNull()) << r.name << ": " << name;
            EXPECT_EQ(d.m.getTagType(QString::fromUtf8(name)), 'S') << r.name << ": " << name;
        }
        EXPECT_FALSE(d.m.getStringTag("6").has_value()) << r.name;
        EXPECT_EQ(d.m.getTagType("6"), 0) << r.name;
        AxStringMap want;
        for (const auto& [name, value] : r.texts)
            want[QString::fromUtf8(name)] = QString::fromUtf8(value);
        // A copy reads the same, and the maps list exactly these texts.
        const AxEsbMessage copy = d.m;
        EXPECT_EQ(copy.getStringTag(QString::fromUtf8(r.texts.back().first)),
                  QString::fromUtf8(r.texts.back().second))
            << r.name;
        EXPECT_EQ(d.m.dicStringTags(), want) << r.name;
        EXPECT_EQ(copy.dicStringTags(), want) << r.name;
    }
}

TEST(MessageDecode, NumbersReadAsTheTextReadersReadThem)
{
    const char* values[] = {"0",   "33",  "-7",   "+3",   "007",         " 12",        "12abc", "abc",
                            "",    "1.9", "-0",   "2147483647", "2147483648", "-99999999999", "1e3",
                            "99999999999999999999", "0x10"};
    for (const char* v : values) {
        Decoded d = decode(QByteArray("5=") + v + '\0');
        ASSERT_TRUE(d.ok) << v;
        EXPECT_EQ(d.m.getIntegerTag("5"), axp::intValue(QString::fromLatin1(v))) << v;
        EXPECT_EQ(d.m.getFloatTag("5"), static_cast<float>(axp::doubleValue(QString::fromLatin1(v)))) << v;
    }
    EXPECT_EQ(decode(bytes({"4=1\0"sv})).m.getIntegerTag("5"), 0);
}

TEST(MessageDecode, TextsBesideRawEntriesOfTheSameName)
{
    // The kind a name reads as is the kind of its last entry; both values stay.
    Decoded textFirst = decode(bytes({"8=t\0" "1=1\0" "8=z\0"sv}));
    ASSERT_TRUE(textFirst.ok);
    EXPECT_EQ(textFirst.m.getTagType("8"), 'R');
    EXPECT_EQ(textFirst.m.getStringTag("8"), QString("t"));
    ASSERT_NE(textFirst.m.getRawDataTag("8"), nullptr);
    EXPECT_EQ(axtest::toQByteArray(*textFirst.m.getRawDataTag("8")), QByteArray("z"));

    Decoded rawFirst = decode(bytes({"1=1\0" "8=z\0" "8=t\0"sv}));
    ASSERT_TRUE(rawFirst.ok);
    EXPECT_EQ(rawFirst.m.getTagType("8"), 'S');
    EXPECT_EQ(rawFirst.m.getStringTag("8"), QString("t"));
    EXPECT_EQ(axtest::toQByteArray(*rawFirst.m.getRawDataTag("8")), QByteArray("z"));

    // Texts, an array and raw entries together.
    Decoded all = decode(bytes({"5=33\0" "2=2\0" "84=a\0b\0" "1=3\0" "69=k=v\0" "4=9\0"sv}));
    ASSERT_TRUE(all.ok);
    EXPECT_EQ(all.m.getIntegerTag("5"), 33);
    EXPECT_EQ(all.m.getIntegerTag("4"), 9);
    EXPECT_EQ(all.m.getTagType("84"), 'A');
    EXPECT_EQ(all.m.getTagType("69"), 'R');
    EXPECT_EQ(all.m.dicArrayTags().at("84"), QStringList({"a", "b"}));
    EXPECT_EQ(all.m.mobileReservedDict().at("k"), QString("v"));
}

TEST(MessageDecode, BrokenPayloadKeepsTheTextsBeforeTheFault)
{
    struct Row {
        const char* name;
        QByteArray payload;
        AxEsbMessage::DecodeStatus status;
    };
    const std::vector<Row> rows = {
        {"raw cut short", bytes({"5=33\0" "4=1\0" "1=9\0" "8=abc"sv}), AxEsbMessage::DecodeStatus::Truncated},
        {"raw length not a number", bytes({"5=33\0" "4=1\0" "1=x\0" "8=a\0"sv}),
         AxEsbMessage::DecodeStatus::BadLength},
        {"array cut short", bytes({"5=33\0" "4=1\0" "2=4\0" "84=a\0"sv}), AxEsbMessage::DecodeStatus::Truncated},
    };
    for (const Row& r : rows) {
        Decoded d = decode(r.payload);
        EXPECT_FALSE(d.ok) << r.name;
        EXPECT_EQ(d.m.decodeStatus(), r.status) << r.name;
        EXPECT_EQ(d.m.getIntegerTag("5"), 33) << r.name;
        EXPECT_EQ(d.m.getIntegerTag("4"), 1) << r.name;
        EXPECT_EQ(d.m.getRawDataTag("8"), nullptr) << r.name;
        EXPECT_EQ(d.m.dicStringTags().size(), 2u) << r.name;
    }
}

TEST(MessageDecode, ChangesAfterDecodingKeepWhatWasReceived)
{
    const QByteArray payload = bytes({"11=500\0" "5=2\0" "7=0\0" "1=3\0" "8=abc\0"sv});
    Decoded d = decode(payload);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(packed(d.m), payload);

    // The body handed out earlier stays valid while the message changes.
    AxByteData* body = d.m.getRawDataTag("8");
    ASSERT_NE(body, nullptr);
    d.m.setIntegerTag("7", 5);
    d.m.setStringTag("5", std::nullopt);
    d.m.setStringTag("20", QString("err"));
    EXPECT_EQ(d.m.getRawDataTag("8"), body);
    EXPECT_EQ(axtest::toQByteArray(*body), QByteArray("abc"));
    EXPECT_EQ(d.m.getIntegerTag("7"), 5);
    EXPECT_EQ(d.m.getTagType("7"), 'I');
    EXPECT_EQ(d.m.getTagType("11"), 'S');
    EXPECT_FALSE(d.m.getStringTag("5").has_value());
    EXPECT_EQ(d.m.getTagType("5"), 0);
    EXPECT_EQ(packed(d.m), bytes({"11=500\0" "20=err\0" "7=5\0" "1=3\0" "8=abc\0"sv}));

    // Decoding into a message that holds tags adds to them; a received text takes the
    // kind 'S' from an earlier integer of its name.
    AxEsbMessage m;
    m.setIntegerTag("4", 1);
    m.setIntegerTag("5", 1);
    auto in = axtest::toByteData(bytes({"5=2\0" "6=3\0"sv}));
    ASSERT_TRUE(m.unpack(&in, kAxCharSetUTF8));
    EXPECT_EQ(m.getIntegerTag("4"), 1);
    EXPECT_EQ(m.getIntegerTag("5"), 2);
    EXPECT_EQ(m.getTagType("4"), 'I');
    EXPECT_EQ(m.getTagType("5"), 'S');
    EXPECT_EQ(m.getIntegerTag("6"), 3);

    // A second decode into an already decoded message adds to it as well.
    auto more = axtest::toByteData(bytes({"6=4\0" "19=-1\0"sv}));
    ASSERT_TRUE(d.m.unpack(&more, kAxCharSetUTF8));
    EXPECT_EQ(d.m.getIntegerTag("6"), 4);
    EXPECT_EQ(d.m.getIntegerTag("19"), -1);
    EXPECT_EQ(d.m.getIntegerTag("11"), 500);
    EXPECT_EQ(d.m.getRawDataTag("8"), body);
}

TEST(MessageDecode, AnswerFrameReadsItsFieldsAndToken)
{
    AxNetEvent sent;
    sent.setRetunCode(0);
    sent.setErrorNO(-61);
    sent.setErrorInfo(QStringLiteral("余额不足"));
    sent.setEventID(812);
    sent.setToken(QStringLiteral("tok=en"));
    const AxByteData frame = sent.pack();
    auto ev = AxNetEvent::initWithDataStream(frame, true);
    EXPECT_FALSE(ev->isBroken());
    EXPECT_EQ(ev->getErrorNO(), -61);
    EXPECT_EQ(ev->getErrorInfo(), QStringLiteral("余额不足"));
    EXPECT_EQ(ev->getEventID(), 812);
    EXPECT_EQ(ev->getReturnCode(), 0);
    EXPECT_EQ(ev->getToken(), QStringLiteral("tok=en"));
    EXPECT_EQ(ev->getReservedData(QStringLiteral("vtk")), QStringLiteral("tok=en"));
    EXPECT_EQ(ev->mobileReserved().at(QStringLiteral("vtk")), QStringLiteral("tok=en"));
    EXPECT_EQ(ev->getMessageBody(), nullptr);

    // The received token goes out again with the event, unless another one was set.
    auto again = AxNetEvent::initWithDataStream(ev->pack(), true);
    EXPECT_EQ(again->getToken(), QStringLiteral("tok=en"));
    ev->setToken(QStringLiteral("renewed"));
    EXPECT_EQ(ev->getToken(), QStringLiteral("renewed"));
    EXPECT_EQ(AxNetEvent::initWithDataStream(ev->pack(), true)->getToken(), QStringLiteral("renewed"));
}

TEST(MessageDecode, TwoThreadsReadOneReceivedMessageAtOnce)
{
    // Unsorted and repeated texts, a body and the reserved pairs: every reader of a
    // received message at once from two threads, each answer checked against a copy read
    // alone beforehand.
    const QByteArray payload = bytes({"5=2\0" "11=500\0" "4=1\0" "20=ok\0" "5=3\0" "1=11\0"
                                      "69=tk=ab=\0mk=7\0" "1=3\0" "8=abc\0"sv});
    const char* names[] = {"4", "5", "11", "20", "8", "69", "6"};
    AxEsbMessage alone;
    auto in = axtest::toByteData(payload);
    ASSERT_TRUE(alone.unpack(&in, kAxCharSetUTF8));
    const AxEsbMessage reference = alone;
    const auto texts = reference.dicStringTags();
    const auto pairs = reference.mobileReservedDict();
    const QByteArray wire = packed(reference);
    ASSERT_EQ(texts.size(), 4u);
    ASSERT_EQ(pairs.size(), 2u);

    std::atomic<int> faults{0};
    for (int round = 0; round < 400; ++round) {
        AxEsbMessage m;
        auto bytesIn = axtest::toByteData(payload);
        ASSERT_TRUE(m.unpack(&bytesIn, kAxCharSetUTF8));
        const AxEsbMessage& shared = m;
        std::atomic<int> ready{0};
        auto reader = [&](bool mapsFirst) {
            ready.fetch_add(1);
            while (ready.load() < 2) {
            }
            for (int pass = 0; pass < 4; ++pass) {
                if (mapsFirst == (pass % 2 == 0)) {
                    if (shared.dicStringTags() != texts || shared.mobileReservedDict() != pairs ||
                        packed(shared) != wire)
                        faults.fetch_add(1);
                }
                for (const char* n : names) {
                    const QString name = QString::fromLatin1(n);
                    if (shared.getStringTag(name) != reference.getStringTag(name) ||
                        shared.getIntegerTag(name) != reference.getIntegerTag(name) ||
                        shared.getTagType(name) != reference.getTagType(name) ||
                        (shared.getRawDataTag(name) == nullptr) != (reference.getRawDataTag(name) == nullptr))
                        faults.fetch_add(1);
                }
            }
        };
        std::thread a(reader, true);
        std::thread b(reader, false);
        a.join();
        b.join();
        ASSERT_EQ(faults.load(), 0) << "round " << round;
    }
}
