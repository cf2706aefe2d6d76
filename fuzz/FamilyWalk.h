#pragma once
// The fuzz targets' walk over a packet family: `body` decoded as every class, each
// answer getter read on up to `maxRows` rows.
#include "network/AxPacketFamily.h"

#include <cstddef>
#include <cstdint>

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

// A target's whole input: inputs over 1 MiB are skipped; the rest is walked over
// `family` as one body and then handed to `more(body)` for the target's own readers.
template <class More>
int walkInput(ax::AxPacketFamilySpecs family, const std::uint8_t* data, std::size_t size, More&& more)
{
    if (size > (1u << 20))
        return 0;
    const ax::AxByteData body = ax::AxByteData::initWith(data, static_cast<int>(size));
    readEveryAnswer(family, body);
    more(body);
    return 0;
}

} // namespace axfuzz
