#pragma once
// Record layouts of the list answers: sorts, A/H pairs, deferred delivery and fee
// rates, and the fixed parts of the code tables. One table per record, read and
// written by the engine of AxWireLayout.h.
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/records/AxWireLayout.h"

namespace ax {

// Head of a list answer after the data head: count u16, reserved u16.
const AxRecordLayout& axListHeadLayout();            // 4
// The same with both words sent high byte first (report sort).
const AxRecordLayout& axListHeadBigEndianLayout();   // 4
// Head of a custom sort answer: count u16, reserved u16, field count i16.
const AxRecordLayout& axCustomSortHeadLayout();      // 6
// Head of the simple A/H answer: count i16, reserved u16.
const AxRecordLayout& axSimpleAHHeadLayout();        // 4

// General sort row: name (24), code type and code (8), previous close, price, value.
const AxRecordLayout& axGeneralSortRowLayout();      // 44
// A/H pair of the A/H custom sort (64-bit values).
const AxRecordLayout& axAHPairLayout();              // 152
// A/H pair of the simple list (32-bit values).
const AxRecordLayout& axSimpleAHPairLayout();        // 84

// Deferred delivery record (other data at 12..35) and fee-rate record (unaligned).
const AxRecordLayout& axDeferDeliveryLayout();       // 56
const AxRecordLayout& axDeferFeeRateLayout();        // 17

// Code tables: market table head (name at 6..25) and type block head (name at 0..19)
// of the full table; the heads of the init information and of its code lists.
const AxRecordLayout& axCodeTableMarketLayout();     // 34
const AxRecordLayout& axCodeTableTypeLayout();       // 36
const AxRecordLayout& axInitInfoHeadLayout();        // 3: market count i16, version u8
const AxRecordLayout& axInitInfoCrcLayout();         // 6: market type i16, checksum i32
const AxRecordLayout& axInitInfoListHeadLayout();    // 7: type u16, count i32, record length u8

// The security key held raw in an 8-byte Chars slot; nothing for a key that does not
// decode.
AxCodeInfo axCodeOfSlot(const AxRecordValues& v, AxSlot s);
void axSetCodeSlot(AxRecordValues& v, AxSlot s, const AxCodeInfo& code);

std::span<const AxRecordLayout* const> axListRecordLayouts();

} // namespace ax
