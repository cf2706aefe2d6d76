// Broken and hostile input: every decoder refuses it without reading past its bytes,
// and counts from the wire never size an allocation.
#include "CodecTestUtil.h"
#include "HeapMeter.h"

#include "network/AxBusinessTable.h"
#include "network/AxEsbMessage.h"
#include "network/AxFrameCutter.h"
#include "network/AxNetEvent.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace ax;
using axtest::bytes;
using axtest::hex;

namespace {

QByteArray deflated(const QByteArray& plain)
{
    uLongf n = compressBound(static_cast<uLong>(plain.size()));
    QByteArray out(static_cast<qsizetype>(n), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &n,
             reinterpret_cast<const Bytef*>(plain.constData()), static_cast<uLong>(plain.size()));
    out.resize(static_cast<qsizetype>(n));
    return out;
}

QByteArray compressedAnswer(const QByteArray& z, int factor = 1)
{
    return bytes({"43=1\0"sv}) + "86=" + QByteArray::number(factor) + QByteArray(1, '\0') + "1=" +
           QByteArray::number(z.size()) + QByteArray(1, '\0') + "8=" + z + QByteArray(1, '\0');
}

TEST(MessageLimits, BrokenPayloadsAreDecodeFailures)
{
    struct Row {
        const char* name;
        QByteArray payload;
        AxEsbMessage::DecodeStatus status;
    };
    const QByteArray bomb = deflated(QByteArray(AxEsbMessage::kMaxInflatedBody + 1024, '\0'));
    const std::vector<Row> rows = {
        {"raw longer than the payload", bytes({"1=5\0" "8=abc"sv}), AxEsbMessage::DecodeStatus::Truncated},
        {"raw length without its name", bytes({"1=5\0"sv}), AxEsbMessage::DecodeStatus::Truncated},
        {"raw length unterminated", bytes({"1=5"sv}), AxEsbMessage::DecodeStatus::Truncated},
        {"raw length negative", bytes({"1=-1\0" "8=x\0"sv}), AxEsbMessage::DecodeStatus::BadLength},
        {"raw length past 32 bits", bytes({"1=99999999999\0" "8=x\0"sv}), AxEsbMessage::DecodeStatus::BadLength},
        {"array with missing elements", bytes({"2=3\0" "84=a\0"sv}), AxEsbMessage::DecodeStatus::Truncated},
        {"array count beyond the payload", bytes({"2=2147483647\0" "84=a\0"sv}),
         AxEsbMessage::DecodeStatus::Truncated},
        {"array count not a number", bytes({"2=x\0" "84=a\0"sv}), AxEsbMessage::DecodeStatus::BadLength},
        {"compressed body not zlib", compressedAnswer("not zlib"), AxEsbMessage::DecodeStatus::InflateFailed},
        {"compressed body cut short", compressedAnswer(deflated(QByteArray(5000, 'q')).left(20)),
         AxEsbMessage::DecodeStatus::InflateFailed},
        {"compressed body beyond the cap", compressedAnswer(bomb, 2000000000),
         AxEsbMessage::DecodeStatus::InflateTooLarge},
    };
    for (const Row& r : rows) {
        AxEsbMessage m;
        auto in = axtest::toByteData(r.payload);
        EXPECT_FALSE(m.unpack(&in, kAxCharSetUTF8)) << r.name;
        EXPECT_EQ(m.decodeStatus(), r.status) << r.name;
        if (r.status == AxEsbMessage::DecodeStatus::InflateFailed ||
            r.status == AxEsbMessage::DecodeStatus::InflateTooLarge) {
            EXPECT_EQ(m.getRawDataTag("8"), nullptr) << r.name << ": no garbage body";
        }

        // The same payload in a frame gives an event marked broken.
        auto ev = AxNetEvent::initWithDataStream(axtest::toByteData(axtest::frame(r.payload)), true);
        EXPECT_TRUE(ev->isBroken()) << r.name;
    }
}

TEST(MessageLimits, NullAndOddButValidInput)
{
    AxEsbMessage m;
    EXPECT_FALSE(m.unpack(static_cast<const AxByteData*>(nullptr), kAxCharSetUTF8));
    auto empty = AxByteData::initWithSize(0);
    EXPECT_TRUE(m.unpack(&empty, kAxCharSetUTF8));
    EXPECT_TRUE(m.dicStringTags().empty());

    // A last text without its terminator ends at the payload end; bytes without "="
    // end the scan; an invalid UTF-8 value reads as absent.
    AxEsbMessage odd;
    auto in = axtest::toByteData(bytes({"5=33\0" "20=\xff\xfe\0" "7=1"sv}));
    ASSERT_TRUE(odd.unpack(&in, kAxCharSetUTF8));
    EXPECT_EQ(odd.getIntegerTag("5"), 33);
    EXPECT_EQ(odd.getIntegerTag("7"), 1);
    EXPECT_FALSE(odd.getStringTag("20").has_value());
}

TEST(MessageLimits, InflationGrowsPastAWrongSizeFactor)
{
    // The server's factor is only a hint: a body far larger than factor x length inflates.
    QByteArray plain;
    for (int i = 0; i < 200000; ++i)
        plain.append(char('a' + i % 7));
    AxEsbMessage m;
    auto in = axtest::toByteData(compressedAnswer(deflated(plain), 0));
    ASSERT_TRUE(m.unpack(&in, kAxCharSetUTF8));
    ASSERT_NE(m.getRawDataTag("8"), nullptr);
    EXPECT_EQ(axtest::toQByteArray(*m.getRawDataTag("8")), plain);
}

TEST(FrameLimits, HeadsAndTruncatedFrames)
{
    struct Row {
        const char* name;
        QByteArray data;
        bool broken;  // the cutter refuses the stream
    };
    const std::vector<Row> rows = {
        {"zero length", hex("00 00 00 00"), true},
        {"check byte wrong", hex("2C 00 01 2C"), true},
        {"one past the limit", hex("31 30 00 01"), true},
        {"largest length", hex("30 30 00 00"), false},
        {"one byte", hex("01 00 00 01") + "x", false},
    };
    for (const Row& r : rows) {
        AxFrameCutter cutter;
        cutter.append(r.data.constData(), static_cast<int>(r.data.size()));
        std::span<const std::uint8_t> frame;
        const auto res = cutter.next(frame);
        EXPECT_EQ(res == AxFrameCutter::Result::Broken, r.broken) << r.name;
    }

    // A head that fails its check decodes to an empty event; one that announces more
    // than was received to a broken one.
    auto bad = AxNetEvent::initWithDataStream(axtest::toByteData(hex("2C 00 01 2C") + "5=33"), true);
    EXPECT_FALSE(bad->isBroken());
    EXPECT_TRUE(bad->jolvMessage().dicStringTags().empty());
    auto cut = AxNetEvent::initWithDataStream(axtest::toByteData(hex("09 00 00 09") + "5=33"), true);
    EXPECT_TRUE(cut->isBroken());
}

TEST(FrameCutter, SplitAndCoalescedFrames)
{
    const QByteArray a = axtest::frame(bytes({"5=33\0"sv}));
    const QByteArray b = axtest::frame(QByteArray(300, 'x'));
    const QByteArray c = axtest::frame(bytes({"5=203\0" "12=9\0"sv}));
    const QByteArray stream = a + b + c;

    for (int piece : {1, 3, 7, 1000}) {
        AxFrameCutter cutter;
        QList<QByteArray> frames;
        for (qsizetype i = 0; i < stream.size(); i += piece) {
            const QByteArray part = stream.mid(i, piece);
            cutter.append(part.constData(), static_cast<int>(part.size()));
            std::span<const std::uint8_t> f;
            while (cutter.next(f) == AxFrameCutter::Result::Frame)
                frames.append(QByteArray(reinterpret_cast<const char*>(f.data()), qsizetype(f.size())));
        }
        ASSERT_EQ(frames.size(), 3) << piece;
        EXPECT_EQ(frames[0], a);
        EXPECT_EQ(frames[1], b);
        EXPECT_EQ(frames[2], c);
        EXPECT_EQ(cutter.pendingBytes(), 0);
    }

    // After a broken head nothing more comes out until reset.
    AxFrameCutter cutter;
    const QByteArray junk = hex("00 00 00 00") + a;
    cutter.append(junk.constData(), static_cast<int>(junk.size()));
    std::span<const std::uint8_t> f;
    EXPECT_EQ(cutter.next(f), AxFrameCutter::Result::Broken);
    cutter.append(a.constData(), static_cast<int>(a.size()));
    EXPECT_EQ(cutter.next(f), AxFrameCutter::Result::Broken);
    cutter.reset();
    cutter.append(a.constData(), static_cast<int>(a.size()));
    EXPECT_EQ(cutter.next(f), AxFrameCutter::Result::Frame);
}

TEST(DatasetLimits, CutShortAndOversizedDatasets)
{
    const QByteArray good =
        hex("21 00 03 00  00 00 00 01  00 00 00 01  00000000 00000000  61 00 53 00 04 00 00 64  78 00");
    // Every prefix of a valid dataset is refused.
    for (qsizetype n = 1; n < good.size(); ++n) {
        AxBusinessTable t(0, 0);
        auto in = axtest::toByteData(good.left(n));
        EXPECT_FALSE(t.unpack(0, &in)) << n;
        EXPECT_EQ(t.getColumnCount(), 0) << n;
        EXPECT_FALSE(t.nextRow()) << n;
    }

    const QByteArray head = hex("21 00 03 00");
    struct Row {
        const char* name;
        QByteArray body;
    };
    const std::vector<Row> rows = {
        {"column count huge", head + hex("7FFFFFFF 00000001 0000000000000000") + good.mid(20)},
        {"column count negative", head + hex("FFFFFFFF 00000001 0000000000000000") + good.mid(20)},
        {"row count huge", head + hex("00000001 7FFFFFFE 0000000000000000") + good.mid(20)},
        {"no columns, rows without end", head + hex("00000000 7FFFFFFE 0000000000000000")},
        {"raw cell longer than the body",
         head + hex("00000001 00000001 0000000000000000") + bytes({"r\0R"sv}) + hex("00040000 64") +
             hex("00000010") + "abc" + QByteArray(1, '\0')},
        {"raw cell negative length",
         head + hex("00000001 00000001 0000000000000000") + bytes({"r\0R"sv}) + hex("00040000 64") +
             hex("FFFFFFFF") + QByteArray(1, '\0')},
        {"raw cell without terminator",
         head + hex("00000001 00000001 0000000000000000") + bytes({"r\0R"sv}) + hex("00040000 64") +
             hex("00000001") + "ab"},
    };
    for (const Row& r : rows) {
        AxBusinessTable t(0, 0);
        auto in = axtest::toByteData(r.body);
        EXPECT_FALSE(t.unpack(0, &in)) << r.name;
        EXPECT_NE(t.decodeStatus(), AxBusinessTable::DecodeStatus::Ok) << r.name;
        EXPECT_EQ(t.getColumnCount(), 0) << r.name;
    }

    AxBusinessTable t(0, 0);
    EXPECT_FALSE(t.unpack(0, nullptr));
}

// A dataset of `columns` text columns and `rows` rows of empty cells: one 0x00 a cell,
// the cheapest cell there is, so that it deflates about a thousandfold.
QByteArray emptyCells(std::int32_t columns, std::int32_t rows)
{
    QByteArray b = hex("21 00 03 00");
    for (std::int32_t v : {columns, rows})
        b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    b.append(QByteArray(8, '\0'));
    for (std::int32_t c = 0; c < columns; ++c)
        b.append("c" + QByteArray::number(c)).append('\0').append('S').append(hex("00 04 00 00 64"));
    b.append(QByteArray(qsizetype(rows) * columns, '\0'));
    return b;
}

TEST(DatasetLimits, SmallCompressedAnswersOfEmptyCellsCostAFewMiBAtMost)
{
    constexpr std::int64_t kMiB = 1 << 20;
    const auto maxCells = static_cast<std::int32_t>(AxBusinessTable::kMaxCells);
    struct Row {
        const char* name;
        std::int32_t columns;
        std::int32_t rows;
        bool decoded;
        std::int64_t budget; // peak heap growth of the decode, bytes
    };
    const std::vector<Row> rows = {
        {"24 million empty cells in one column", 1, 24 * 1024 * 1024, false, kMiB},
        {"one cell past the limit", 64, maxCells / 64 + 1, false, kMiB},
        {"one column past the limit, no rows", AxBusinessTable::kMaxColumns + 1, 0, false, kMiB},
        // Its bytes, 4 bytes of offset a cell, and a little for the columns.
        {"at the cell limit", 16, maxCells / 16, true, maxCells + 4 * (maxCells + 1) + kMiB},
    };
    {
        axtest::HeapPeak heap; // the meter sees what is allocated
        const QByteArray probe(kMiB, 'x');
        EXPECT_GE(heap.growth(), kMiB);
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray plain = emptyCells(r.columns, r.rows);
        const QByteArray z = deflated(plain);
        EXPECT_LE(z.size(), 32 * 1024);
        AxEsbMessage m;
        auto in = axtest::toByteData(compressedAnswer(z, 1000));
        ASSERT_TRUE(m.unpack(&in, kAxCharSetUTF8));
        const AxByteData* body = m.getRawDataTag("8");
        ASSERT_NE(body, nullptr);
        ASSERT_EQ(body->getDatalen(), plain.size());

        AxBusinessTable t(0, 0);
        axtest::HeapPeak heap;
        const bool ok = t.unpack(0, body);
        const std::int64_t growth = heap.growth();
        EXPECT_EQ(ok, r.decoded);
        EXPECT_LE(growth, r.budget) << "the decode took " << growth / kMiB << " MiB";
        if (!r.decoded) {
            EXPECT_EQ(t.decodeStatus(), AxBusinessTable::DecodeStatus::TooLarge);
            EXPECT_EQ(t.getColumnCount(), 0);
            EXPECT_EQ(t.getRowCount(), 1);
            continue;
        }
        EXPECT_EQ(t.getRowCount(), r.rows + 1);
        for (int row : {1, r.rows}) {
            t.locateRow(row);
            EXPECT_EQ(t.getString("c0"), QString(""));
            EXPECT_EQ(t.getIntWithIndex(r.columns - 1), 0);
        }
    }
}

TEST(ByteData, FixedWidthReadsStayInsideTheUsedBytes)
{
    auto be = axtest::toByteData(hex("00 00 01 02"));
    EXPECT_EQ(be.byteArrayToInt(), 258);
    auto le = axtest::toByteData(hex("02 01 00 00"));
    EXPECT_EQ(le.byteArrayToIntEx(), 258);
    EXPECT_EQ(le.byteArrayToShortEx(), 258);

    auto eight = axtest::toByteData(hex("01 02 03 04 05 06 07 88"));
    EXPECT_EQ(eight.byteArrayToLongEx(7), static_cast<std::int64_t>(0x8807060504030201ULL));
    EXPECT_EQ(eight.byteArrayToLongEx(8), eight.byteArrayToLongEx(7)); // no ninth byte read
    EXPECT_EQ(eight.byteArrayToLongEx(3), 0x04030201);

    // Fewer bytes than the width after the cursor: 0, cursor unchanged.
    auto three = axtest::toByteData(hex("01 02 03"));
    EXPECT_EQ(three.byteArrayToInt(), 0);
    EXPECT_EQ(three.byteArrayToIntEx(), 0);
    EXPECT_EQ(three.byteArrayToLongEx(7), 0);
    three.MoveOffset(2);
    EXPECT_EQ(three.byteArrayToShortEx(), 0);
    EXPECT_EQ(three.getReadCount(), 2);

    // Reads copy only what remains; typed reads refuse a short value.
    auto five = axtest::toByteData("abcde");
    char dest[16] = {};
    five.MoveOffset(3);
    EXPECT_EQ(five.read(dest, 10), 2);
    EXPECT_EQ(QByteArray(dest, 2), "de");
    EXPECT_EQ(five.read(dest, 1), 0);
    five.MoveOffset(-100);
    EXPECT_EQ(five.getReadCount(), 0);
    std::int32_t v = 0;
    EXPECT_TRUE(five.readValue(v));
    EXPECT_EQ(v, 0x64636261);
    double d = 0;
    EXPECT_FALSE(five.readValue(d));
    EXPECT_EQ(five.getReadCount(), 4);
}

TEST(ByteData, CapacityGrowsToWhatAWriteNeeds)
{
    AxByteData b;
    EXPECT_EQ(b.size(), 256);
    std::vector<char> chunk(300, 'x');
    EXPECT_EQ(b.write(chunk.data(), 300), 300);
    EXPECT_EQ(b.size(), 300);
    EXPECT_EQ(b.getDatalen(), 300);
    EXPECT_EQ(b.append("yz", 2), 2);
    EXPECT_EQ(b.size(), 302);
    EXPECT_EQ(b.getReadCount(), 300); // append leaves the cursor
    EXPECT_EQ(b.write(nullptr, 3), 0);
    EXPECT_EQ(b.write("q", 0), 0);

    // Skipping ahead on a buffer being written makes the skipped bytes zeros.
    auto w = AxByteData::initWithSize(4);
    w.writeValue<std::int16_t>(0x0102);
    w.MoveOffset(4);
    w.addDatalen(4);
    w.writeValue<std::int32_t>(-1);
    EXPECT_EQ(axtest::toQByteArray(w), hex("02 01 00 00 00 00 FF FF FF FF"));

    AxByteData copy(w);
    EXPECT_EQ(copy.getReadCount(), 0);
    EXPECT_EQ(axtest::toQByteArray(copy), axtest::toQByteArray(w));
    w.clear();
    EXPECT_EQ(w.getDatalen(), 0);
    EXPECT_EQ(w.size(), 10);
    EXPECT_EQ(axtest::toQByteArray(copy).size(), 10);
}

} // namespace
