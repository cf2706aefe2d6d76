#pragma once
// The fuzz targets' walk over a packet family: `body` decoded as every class, each
// answer getter read on up to `maxRows` rows.
#include "network/AxPacketFamily.h"

namespace axfuzz {

inline void readEveryAnswer(ax::AxPacketFamilySpecs family, const ax::AxByteData& body, int maxRows = 64)
{
    for (const ax::AxPacketSpec* spec : family) {
        auto packet = spec->decode(body);
        int rows = 0;
        do {
            for (const ax::AxPacketColumnSpec& c : spec->answer)
                (void)c.get(*packet);
        } while (packet->nextRow() && ++rows < maxRows);
    }
}

} // namespace axfuzz
