#pragma once
// The self-stock subsystem's services to the shell and the settings helper: the search
// view, the hot-key database opened at start and closed at the end, the background
// save of the recently browsed list, the splash step that reads the self stocks, and
// the reset of the self-stock list. Also the market pages' services.
namespace ax {
void installSelfStockServices();
}
