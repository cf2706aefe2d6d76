#pragma once
// The single-stock pages reach the self-stock and recently browsed lists through
// interfaces of their own; this installs the store behind them (done at start with
// the other self-stock services).
namespace ax {
void installSelfStockAdapters();
}
