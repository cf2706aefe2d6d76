// The club's package order is sent by the club's sign-up page, outside the trade session's
// pages: its road, with every fault of the peer, is walked there (tests/services).
#include "MoneyRoad.h"

namespace {
const axtest::MoneyRoadRegistration kClubOrder("club.packageOrder",
                                               "walked through the club's sign-up page in ClubSignUpTest (tests/services)");
} // namespace
