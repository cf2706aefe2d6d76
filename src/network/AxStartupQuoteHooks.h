#pragma once
// What the start-up sequence needs of the quote subsystem: the quote init request
// (109/5006), reading its answer into the market store, and the stock-transfer
// layers. The shell comes before the quote subsystem in the order of building, so
// the quote side registers these at start; with none registered the start-up
// sequence skips the quote init step (the init data then counts as not loaded).
#include "network/AxCommonBizPacket.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ax {

class AxByteData;

struct AxStartupQuoteLayer {
    QString marker;
    QString markerName;
    QString codeNum;
    QString markets;
};

struct AxStartupQuoteHooks {
    // The 109/5006 request for the start-up markets of the given application type.
    std::function<std::shared_ptr<AxCommonBizPacket>(int appType)> makeInitPacket;
    // Reads a 109/5006 answer body into the market store.
    std::function<void(const AxByteData& body)> loadInitData;
    // Replaces the market store's stock-transfer layers.
    std::function<void(std::vector<AxStartupQuoteLayer> layers)> setTransferLayers;

    // Installed once at start, before the start-up sequence runs.
    static void install(AxStartupQuoteHooks hooks);
    // A copy of what is installed (empty functions when nothing is).
    static AxStartupQuoteHooks current();
};

} // namespace ax
