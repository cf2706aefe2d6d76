// The stock-pledge orders of the serial transaction: no page sends them yet (the
// initial-pledge, cover and repayment pages come with the stock-pledge pages); the
// transaction's own suite (tests/trade_pledge) walks their outcomes under every fault.
#include "MoneyRoad.h"

namespace {

const axtest::MoneyRoadRegistration kPledgeInitEntrust{
    "pledge.initEntrust", "no page sends it yet: the pledge transaction's orders (tests/trade_pledge)"};
const axtest::MoneyRoadRegistration kPledgeReturnEntrust{
    "pledge.returnEntrust", "no page sends it yet: the pledge transaction's repayments (tests/trade_pledge)"};

} // namespace
