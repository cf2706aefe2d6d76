#pragma once
// The futures login request (28017) of a login form; the trade login sends it for trade
// type futures (registered with AxTradeLoginService when this library is linked).
#include "network/AxTablePacket.h"

#include <memory>

namespace ax {

struct AxTradeLoginForm;

// `branch_no` comes from the setting "futures_branch_no" ("1001" when missing).
std::shared_ptr<AxTablePacket> buildFutsLoginPacket(const AxTradeLoginForm& form);

} // namespace ax
