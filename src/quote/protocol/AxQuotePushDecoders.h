#pragma once
// The quote layer's side of the transport's push hand-off. The push manager in the
// network layer does not know the quote records; this decoder turns a pushed answer
// into the records the pages registered for, and pages read them back here:
//   functions 101 and 201: realtime items, delivered as push type 101;
//   function 105: capital-flow records, delivered as push type 102;
//   function 202: a notice; type 0 reloads the share-transfer layers, nothing is
//   delivered.
//
// Only complete records travel: an item whose record was cut off, or that has no
// market record, never reaches a page (it would show zero prices). The records of one
// pushed answer share one allocation, kept alive by the records handed out: realtime
// items are views into their push's block (AxRealtimeBlock.h), valid while the record
// is held; a page that keeps a record beyond that copies it.
#include "network/AxAutoPushManager.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/records/AxRealtimeBlock.h"

#include <optional>

namespace ax {

class AxCapitalFlowStruct;
class AxNetEvent;

class AxQuotePushDecoders {
public:
    // Makes decode() the push manager's decoder (the quote layer's start-up).
    static void install();
    // The decoder: nullopt for a function that is not a quote push.
    static std::optional<AxDecodedPush> decode(int functionId, const AxNetEvent& event);

    // The key of a security as the push manager subscribes it: market = bourse
    // (code type & 0xFF00), the code type and the code.
    static AxPushCode pushCodeOf(const AxCodeInfo& code);

    // A record delivered by this decoder, read back; empty (null) when it is of the
    // other kind (a realtime record read as capital flow, or the reverse).
    static AxRealtimeItemRef realtimeOf(const AxPushRecord& record);
    static const AxCapitalFlowStruct* capitalFlowOf(const AxPushRecord& record);
};

} // namespace ax
