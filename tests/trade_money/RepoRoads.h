#pragma once
// What a finger does to reach the quoted repo buy page.
#include "MoneyRoad.h"

namespace axtest {

// The trade home's repo menu, logged in as 1001, then its buy page: true once the page
// shows its first product, before that product's rate tiers have come (a test that holds
// them waits for what it needs itself).
bool openRepoBuyPageShown(MoneyRoadFixture& f);

} // namespace axtest
