#pragma once
// A request of the credit counter stamped with the logged-in margin session's fields,
// before the page writes its own columns.
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <memory>

namespace ax {

template <class P>
std::shared_ptr<P> axMarginStamped()
{
    auto p = std::make_shared<P>();
    if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels())
        r->setLoginInfoToPacket(*p);
    return p;
}

} // namespace ax
