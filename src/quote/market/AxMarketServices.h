#pragma once
// The market pages' services to the shell: the index marquee strip it keeps.
namespace ax {
void installMarketServices();
}
