// Cloud gateway answers as the cloud-trade classes read them: every class of both
// families walks all rows through its getters, and the further bases read their errors.
#include "../FamilyWalk.h"
#include "cloudtrade/AxCloudTradePackets.h"

#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return axfuzz::walkInput(cloudTradePacketSpecs(), data, size, [](const AxByteData& body) {
        AxZelbManagerPacket manager(AxFromStream{}, body);
        (void)manager.getErrorNo();
        (void)manager.getErrorInfo();
        (void)manager.getErrorInfo1();
        (void)manager.getVersion();
    });
}
