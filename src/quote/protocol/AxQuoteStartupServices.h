#pragma once
// Registers the quote subsystem's part of the start-up sequence (the 109/5006 init
// request, the market store and its stock-transfer layers). Called once at start.
namespace ax {

void installQuoteStartupServices();

} // namespace ax
