// Received bytes through everything that reads them: the frame cutter, the event and
// message decoder (with inflation), the mobile-reserved block, the dataset reader and
// the answer packet over it.
#include "network/AxBusinessTable.h"
#include "network/AxEsbMessage.h"
#include "network/AxFrameCutter.h"
#include "network/AxNetEvent.h"
#include "network/AxTradePacket.h"
#include "platform/TextValues.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

using namespace ax;

namespace {
bool sameFloat(float a, float b) { return a == b || (a != a && b != b); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (4u << 20))
        return 0;
    const int n = static_cast<int>(size);

    // 1. The stream, cut at a point chosen by the first byte, as a connection sees it.
    AxFrameCutter cutter;
    const int split = size ? (data[0] * n) / 256 : 0;
    cutter.append(data, split);
    cutter.append(data + split, n - split);
    std::span<const std::uint8_t> frame;
    while (cutter.next(frame) == AxFrameCutter::Result::Frame) {
        auto ev = AxNetEvent::initWithDataStream(frame, true);
        (void)ev->getToken();
        (void)ev->getErrorInfo();
        if (const AxByteData* body = std::as_const(*ev).getMessageBody()) {
            // A dataset read from the received body (which shares the frame's bytes) reads
            // as one read from a copy of its own, also once the event is gone.
            AxBusinessTable t(0, 0);
            AxBusinessTable own(0, 0);
            const AxByteData copy(*body);
            const bool ok = t.unpack(0, body);
            if (own.unpack(0, &copy) != ok || t.decodeStatus() != own.decodeStatus())
                __builtin_trap();
            ev.reset();
            if (ok) {
                if (t.getRowCount() != own.getRowCount() || t.getColumnCount() != own.getColumnCount())
                    __builtin_trap();
                while (t.nextRow() && own.nextRow())
                    for (int c = 0; c < t.getColumnCount(); ++c)
                        if (t.getStringWithIndex(c) != own.getStringWithIndex(c))
                            __builtin_trap();
                auto a = t.pack();
                auto b = own.pack();
                if (!a != !b || (a && (a->bytes().size() != b->bytes().size() ||
                                       !std::equal(a->bytes().begin(), a->bytes().end(), b->bytes().begin()))))
                    __builtin_trap();
            }
        }
    }

    // 2. The same bytes as a bare payload and as a dataset body.
    auto bare = AxNetEvent::initWithDataStream(std::span<const std::uint8_t>(data, size), false);
    {
        // A received message answers as the same bytes decoded into the maps do: every
        // text, kind, number, raw entry, reserved pair, status and the packed bytes.
        const AxEsbMessage& received = bare->jolvMessage();
        AxEsbMessage maps;
        const bool mapsOk = maps.unpackIntoMapsOnly(std::span<const std::uint8_t>(data, size), kAxCharSetUTF8);
        if (mapsOk == bare->isBroken() || received.decodeStatus() != maps.decodeStatus() ||
            received.dicStringTags() != maps.dicStringTags() || received.dicArrayTags() != maps.dicArrayTags() ||
            received.mobileReservedDict() != maps.mobileReservedDict() ||
            received.dicRawDataTags().size() != maps.dicRawDataTags().size())
            __builtin_trap();
        for (const auto& [name, value] : maps.dicStringTags()) {
            if (received.getStringTag(name) != value || received.getTagType(name) != maps.getTagType(name) ||
                received.getIntegerTag(name) != maps.getIntegerTag(name) ||
                !sameFloat(received.getFloatTag(name), maps.getFloatTag(name)))
                __builtin_trap();
        }
        for (const auto& [name, raw] : maps.dicRawDataTags()) {
            const AxByteData* got = received.getRawDataTag(name);
            if (!got || received.getTagType(name) != maps.getTagType(name) || got->bytes().size() != raw.bytes().size() ||
                !std::equal(raw.bytes().begin(), raw.bytes().end(), got->bytes().begin()))
                __builtin_trap();
        }
        for (const auto& [key, value] : maps.mobileReservedDict())
            if (received.mobileReservedValue(key) != value)
                __builtin_trap();
        // The token, read from the pairs when asked for: the non-empty one received.
        const auto token = maps.mobileReservedValue(QStringLiteral("vtk"));
        if (bare->getToken() != (token && !token->isEmpty() ? *token : QString()))
            __builtin_trap();
        AxByteData a = AxByteData::initWithSize(0);
        AxByteData b = AxByteData::initWithSize(0);
        received.pack(a, kAxCharSetUTF8);
        maps.pack(b, kAxCharSetUTF8);
        if (a.bytes().size() != b.bytes().size() || !std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin()))
            __builtin_trap();
    }
    AxByteData out = AxByteData::initWithSize(0);
    bare->jolvMessage().pack(out, kAxCharSetUTF8);

    AxByteData body = AxByteData::initWith(data, n);
    AxBusinessTable t(0, 0);
    if (t.unpack(0, &body)) {
        while (t.nextRow())
            for (int c = 0; c < t.getColumnCount(); ++c) {
                (void)t.getStringWithIndex(c);
                (void)t.getDoubleWithIndex(c);
            }
        // Values written over received cells, a late column and a new row, packed again.
        t.locateRow(1);
        t.setStringValueForIndex(0, QStringLiteral("w"));
        t.addIntColumn(QStringLiteral("late"));
        t.appendRow();
        (void)t.pack();
    }
    // The same body as an answer packet, whose error getter reads broken data as -102.
    (void)AxTradePacket::initWithStream(body)->getErrorNO();

    // 3. Fixed-width reads at every position.
    for (int i = 0; i < n && i < 64; ++i) {
        body.seek();
        body.MoveOffset(i);
        (void)body.byteArrayToInt();
        (void)body.byteArrayToLongEx(8);
        double d;
        (void)body.readValue(d);
    }
    return 0;
}
