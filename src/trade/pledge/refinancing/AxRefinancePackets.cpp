#include "trade/pledge/refinancing/AxRefinancePackets.h"

#define AX_PACKET_FAMILY_DEF "trade/pledge/refinancing/AxRefinancePackets.def"
#define AX_PACKET_FAMILY_NAME refinancePacketSpecs
#include "network/AxPacketFamilyDefine.inc"

#include "trade/query/AxQueryRowActions.h"

namespace ax {
namespace {
// The withdrawals the promise and lending lists send as row actions are this family's.
[[maybe_unused]] const bool kAxRefinanceRowRecords = (AxQueryRowActions::registerRecords(refinancePacketSpecs()), true);
} // namespace
} // namespace ax
