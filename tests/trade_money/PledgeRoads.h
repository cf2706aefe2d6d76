#pragma once
// What a finger does on the stock-pledge repo pages: reach the pledge home from the trade
// home, pick its segment, tap a named control, type into an amount field.
#include "MoneyRoad.h"

#include "platform/ui/TextField.h"

namespace ax {
class AxTradeGpzyMainPage;
}

namespace axtest {

// The topmost shown view named `name`, or null.
axp::View* gpzyNamed(MoneyRoadFixture& f, const char* name);
bool gpzyTap(MoneyRoadFixture& f, const char* name);
// A finger on an amount field (which may prefill it), the text wiped, `text` typed.
bool gpzyEnter(MoneyRoadFixture& f, axp::TextField* field, const QString& text);
// The trade home's "股票质押回购", logged in as 1001, once its first segment shows.
ax::AxTradeGpzyMainPage* gpzyHome(MoneyRoadFixture& f);
// The home's segment titled `title`, tapped.
bool gpzySegment(MoneyRoadFixture& f, const char* title);

} // namespace axtest
