#include "trade/listedfund_cash/AxCashProductPackets.h"

#define AX_PACKET_FAMILY_DEF "trade/listedfund_cash/AxCashProductPackets.def"
#define AX_PACKET_FAMILY_NAME cashProductPacketSpecs
#include "network/AxPacketFamilyDefine.inc"

#include "trade/fund/AxFundBusinessSupport.h"

namespace ax {
namespace {
// The fund pages' registration of a money fund as the cash product goes out as this
// family's registration packet.
const bool kCashRegisterBuilderHandedIn = [] {
    AxFundBusinessSupport::setCashRegisterBuilder([](const QString& code, const QString& company, const QString& money) {
        auto p = std::make_shared<AxCashProductRegPacket>();
        p->appendRow(); // the request row the values go in (the session's stamp follows)
        p->setFundCompany(company);
        p->setFundCode(code);
        p->setOfcashBalance(money);
        return std::static_pointer_cast<AxTradePacket>(p);
    });
    return true;
}();
} // namespace
} // namespace ax
