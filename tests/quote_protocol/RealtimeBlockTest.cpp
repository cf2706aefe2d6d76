// A realtime push decoded into its block of values: every value as the item objects
// give it (the answers still decode those, from the same bytes), and records kept beyond
// their push.
#include "QuoteBytes.h"

#include "network/AxNetEvent.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <typeinfo>

using namespace ax;
using quotetest::Bytes;

namespace {

// Every market and kind, plain and extended, and two code types without record class.
const std::uint16_t kTypes[] = {0x1100, 0x1101, 0x1203, 0x110E, 0x3301, 0x4101, 0x5301, 0x6100, 0x6200, 0x2100,
                                0x2300, 0x9101, 0x8100, 0x7100, 0xA001, 0x1200, 0xB000, 0x5101};

// A push of `count` items of the types in turn, every other-data and record byte random
// (spreads, floats, texts and all) but in every fifth item, a code text per item; `cut`
// bytes off the end.
AxByteData mixedPush(int count, bool ext, std::uint32_t seed, int cut = 0)
{
    std::mt19937 rnd(seed);
    Bytes b;
    b.le<std::int16_t>(ext ? 107 : 101).le<std::uint16_t>(0).le<std::uint16_t>(static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint16_t t = kTypes[static_cast<std::size_t>(i) % std::size(kTypes)];
        if (ext)
            b.le(static_cast<std::uint16_t>(rnd())).le(static_cast<std::uint16_t>(rnd()));
        const std::string code = std::to_string(100000 + i * 7);
        b.code(t, code.c_str());
        const AxRecordLayout* l = AxBaseRealtimeData::layoutForCodeType(static_cast<std::int16_t>(t), ext);
        const int n = 24 + (l ? l->length() : 0);
        // Some items all zero: no Hong Kong spread, so the derived levels stay 0.
        const bool blank = i % 5 == 3;
        for (int k = 0; k < n; ++k)
            b.b.push_back(blank ? 0 : static_cast<std::uint8_t>(rnd()));
    }
    b.b.resize(b.b.size() - static_cast<std::size_t>(cut));
    return b.data();
}

// The item objects the same bytes give (what a push decoded into before).
AxRealtimeItems objectsOf(const AxByteData& body, bool ext, bool* complete)
{
    AxByteData s = AxByteData::initWith(body.data(), body.getDatalen());
    s.seek();
    s.MoveOffset(4);
    std::uint16_t count = 0;
    s.readValue(count);
    AxRealtimeItems out;
    *complete = axReadRealtimeItems(s, count, ext, out);
    return out;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The view of an item reads as the object: code, other data, record class and every slot.
void expectSame(const AxRealtimeItemRef& v, const AxRealtimeData& o, bool ext)
{
    EXPECT_EQ(v.getCodeInfo(), o.getCodeInfo());
    EXPECT_EQ(v.getCodeType(), o.getCodeInfo().getCodeType());
    const AxStockOtherData vo = v.getOtherData();
    for (int c = 0; c < vo.values().layout().cellCount(); ++c)
        EXPECT_EQ(vo.values().cell(c), o.getOtherData().values().cell(c)) << "other cell " << c;
    EXPECT_EQ(vo.getTradeState(), o.getOtherData().getTradeState());
    if (ext) {
        const auto& e = dynamic_cast<const AxRealtimeDataExt&>(o);
        EXPECT_EQ(v.getSize(), e.getSize());
        EXPECT_EQ(v.getVersion(), e.getVersion());
    }
    const AxRealtimeRecordRef r = v.getData();
    const AxBaseRealtimeData* d = o.getData();
    ASSERT_EQ(bool(r), d != nullptr);
    if (!d)
        return;
    EXPECT_EQ(&r.layout(), &d->values().layout());
    for (int s = 0; s < kAxSlotCount; ++s) {
        const auto slot = static_cast<AxSlot>(s);
        EXPECT_EQ(r.has(slot), d->values().has(slot)) << axSlotName(slot);
        EXPECT_EQ(r.value(slot), d->value(slot)) << axSlotName(slot);
        EXPECT_TRUE(sameBits(r.floatValue(slot), d->values().getFloat(slot))) << axSlotName(slot);
    }
    for (int n = 0; n <= 11; ++n) {
        EXPECT_EQ(r.getBuyPrice(n), d->getBuyPrice(n));
        EXPECT_EQ(r.getSellCount(n), d->getSellCount(n));
    }
    EXPECT_TRUE(sameBits(r.totalAmount(), d->totalAmount()));
    // The class a page would test for, and the copy a page keeps.
    EXPECT_EQ(r.is<AxFuturesRealtimeData>(), dynamic_cast<const AxFuturesRealtimeData*>(d) != nullptr);
    EXPECT_EQ(r.is<AxStockRealtimeData>(), dynamic_cast<const AxStockRealtimeData*>(d) != nullptr);
    EXPECT_EQ(r.is<AxHongKongRealtimeData>(), dynamic_cast<const AxHongKongRealtimeData*>(d) != nullptr);
    EXPECT_EQ(r.is<AxOPTRealtimeData>(), dynamic_cast<const AxOPTRealtimeData*>(d) != nullptr);
    EXPECT_EQ(r.is<AxIndexRealtimeData>(), dynamic_cast<const AxIndexRealtimeData*>(d) != nullptr);
    if (const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(d)) {
        const auto vf = r.as<AxFuturesRealtimeData>();
        ASSERT_TRUE(vf);
        EXPECT_EQ(vf->getPreSettlingPrice(), f->getPreSettlingPrice());
        EXPECT_EQ(vf->getLimitDown(), f->getLimitDown());
    } else {
        EXPECT_FALSE(r.as<AxFuturesRealtimeData>());
    }
    const std::unique_ptr<AxBaseRealtimeData> copy = r.copy();
    ASSERT_TRUE(copy);
    const AxBaseRealtimeData& made = *copy;
    EXPECT_EQ(typeid(made), typeid(*d));
    for (int c = 0; c < d->values().layout().cellCount(); ++c)
        EXPECT_EQ(copy->values().cell(c), d->values().cell(c)) << "record cell " << c;
}

} // namespace

// Mixed pushes, plain and extended, whole and cut inside the last item's record, inside
// its head or at its record's start: the block holds the items the objects held, value for value, and
// the push reports the same completeness and count.
TEST(QuoteRealtimeBlock, DecodesEveryValueAsTheItemObjects)
{
    for (bool ext : {false, true}) {
        for (int cut : {0, 1, 30, 80, 100, 104}) {
            SCOPED_TRACE(testing::Message() << (ext ? "extended" : "plain") << ", cut " << cut);
            const AxByteData body = mixedPush(3 * static_cast<int>(std::size(kTypes)) + 1, ext, 17u + cut, cut);
            bool complete = false;
            const AxRealtimeItems objects = objectsOf(body, ext, &complete);
            AxQuoteAutoPush push(AxFromStream{}, body, ext);
            EXPECT_EQ(push.unpackResult(), complete);
            EXPECT_EQ(cut == 0, complete);
            const AxRealtimeBlock& block = push.getAutoPushData();
            ASSERT_EQ(block.size(), objects.size());
            EXPECT_EQ(push.getSize(), complete ? 3 * std::size(kTypes) + 1 : objects.size());
            std::size_t i = 0;
            for (AxRealtimeItemRef v : block) {
                SCOPED_TRACE(i);
                expectSame(v, *objects[i], ext);
                ++i;
            }
            EXPECT_EQ(i, block.size());
        }
    }
}

// The push decoder hands out the items with a record, in order, keyed by their code.
TEST(QuoteRealtimeBlock, DecoderDeliversTheItemsWithARecord)
{
    AxByteData body = mixedPush(2 * static_cast<int>(std::size(kTypes)), false, 5u);
    bool complete = false;
    const AxRealtimeItems objects = objectsOf(body, false, &complete);
    ASSERT_TRUE(complete);
    AxNetEvent ev(kAxQuoteSubSystemNo, 101, &body);
    const auto decoded = AxQuotePushDecoders::decode(101, ev);
    ASSERT_TRUE(decoded);
    std::size_t k = 0;
    for (const auto& o : objects) {
        if (!o->getData())
            continue;
        ASSERT_LT(k, decoded->records.size());
        const AxPushRecord& r = decoded->records[k++];
        EXPECT_EQ(r.code, AxQuotePushDecoders::pushCodeOf(o->getCodeInfo()));
        const AxRealtimeItemRef v = AxQuotePushDecoders::realtimeOf(r);
        ASSERT_TRUE(v);
        expectSame(v, *o, false);
        EXPECT_FALSE(AxQuotePushDecoders::capitalFlowOf(r));
    }
    EXPECT_EQ(k, decoded->records.size());
    EXPECT_LT(k, objects.size()); // the items without record class were left out
}

// A page that keeps a record copies it: the copy reads the same after its push, its
// records and the decoded block are gone and later pushes have taken their memory.
TEST(QuoteRealtimeBlock, AKeptRecordOutlivesItsPush)
{
    std::unique_ptr<AxRealtimeData> keptItem;
    std::shared_ptr<const AxBaseRealtimeData> keptRecord;
    AxRealtimeItems want;
    {
        AxByteData body = mixedPush(40, true, 9u);
        bool complete = false;
        want = objectsOf(body, true, &complete);
        AxQuoteAutoPush push(AxFromStream{}, body, true);
        AxRealtimeBlock block = push.takeAutoPushData();
        EXPECT_TRUE(push.getAutoPushData().empty()); // the block moved out whole
        ASSERT_EQ(block.size(), want.size());
        ASSERT_TRUE(block[1].getData());
        keptItem = block[1].copy();
        keptRecord = block[5].getData().copy();
    }
    for (int i = 0; i < 4; ++i) {
        AxByteData other = mixedPush(40, true, 100u + i);
        AxQuoteAutoPush p(AxFromStream{}, other, true);
        ASSERT_EQ(p.getAutoPushData().size(), 40u);
    }
    ASSERT_TRUE(keptItem && keptRecord);
    const auto& e = dynamic_cast<const AxRealtimeDataExt&>(*keptItem);
    const auto& w = dynamic_cast<const AxRealtimeDataExt&>(*want[1]);
    EXPECT_EQ(e.getCodeInfo(), w.getCodeInfo());
    EXPECT_EQ(e.getSize(), w.getSize());
    EXPECT_EQ(e.getVersion(), w.getVersion());
    EXPECT_EQ(e.getOtherData().getCurrent(), w.getOtherData().getCurrent());
    ASSERT_TRUE(e.getData());
    const AxBaseRealtimeData& kept = *e.getData();
    const AxBaseRealtimeData& wanted = *w.getData();
    EXPECT_EQ(typeid(kept), typeid(wanted));
    for (int c = 0; c < w.getData()->values().layout().cellCount(); ++c)
        EXPECT_EQ(e.getData()->values().cell(c), w.getData()->values().cell(c));
    const AxBaseRealtimeData& keptOne = *keptRecord;
    const AxBaseRealtimeData& wantedOne = *want[5]->getData();
    EXPECT_EQ(typeid(keptOne), typeid(wantedOne));
    EXPECT_EQ(keptRecord->getNewPrice(), want[5]->getData()->getNewPrice());
    EXPECT_EQ(keptRecord->getBuyPrice(3), want[5]->getData()->getBuyPrice(3));
}
