#pragma once
// The channel of the OTC product pages' requests, decided here and nowhere else.
//
// - Securities products (and the reserved business of them) go to the OPWA back office
//   (system 14, the 834xxx members) when the setting "trade_otc_aisle" reads "opwa", and
//   to the securities counter otherwise; bank, trust and service products always go to
//   the counter.
// - The counter is system 103; in the edition "vbak" (setting "custumer_type_flag") the
//   code queries, orders and holdings of the order, reservation and transfer pages go to
//   that edition's OTC counter, system 5003, instead (cancels, account opening and the
//   service products stay on 103).
// - A page fills either channel's packet through the same column names: set() writes a
//   value only where the packet's class declares a setter of that column.
//
// The table of operations lives in AxOtcChannel.cpp. Everything runs on the caller's
// thread and reads the settings store at each call.
#include "network/AxPacketFamily.h"

#include <QString>
#include <memory>

namespace ax {

enum class AxOtcProduct { Securities, Bank, Trust, Reserved, Service };

enum class AxOtcOperation {
    CodeQuery,        // the product's terms (10400, 10300, 8100, 10070, 10000 / 834007)
    Subscribe,        // during the offering (10411, 10311, 10071 / 834010)
    Purchase,         // after it (10412, 10312, 8111, 10072, 10010 / 834011)
    Redeem,           // (10413, 10313, 10073 / 834012)
    Cancel,           // an order of the above (10414, 10314, 8112, 10075, 10012 / 834013)
    Unsubscribe,      // a bought service (10011)
    Holdings,         // (10451, 10351, 10077, 10050 / 834018)
    Orders,           // the reserved orders (10076 / 834031)
    TransferSellable, // a transfer's sellable amount (10490 / 834022)
    TransferBuyable,  // its buyable amount (10491 / 834023)
    TransferOrder,    // the transfer order (10492 / 834024)
    TransferCancel,   // its cancel (10493 / 834025)
    OpenAccount,      // a product account at the registrar (10420, 10320, 8120)
    Accounts,         // the product accounts held (10450, 10350)
    Registrars,       // the registrars (10601)
};

class AxOtcChannel {
public:
    static constexpr int kCounterSystemNo = 103;
    static constexpr int kEditionCounterSystemNo = 5003;
    static constexpr int kOpwaSystemNo = 14;

    // "trade_otc_aisle" reads "opwa".
    static bool isOpwa();
    // The edition whose OTC counter is system 5003.
    static bool isEditionCounter();
    // The system of the OTC pages' other counter requests (the e-contract query and
    // signing, the risk level): 5003 in that edition, else 103.
    static int counterSystem();

    // Whether `op` on `product` goes to the OPWA back office now.
    static bool usesOpwa(AxOtcProduct product, AxOtcOperation op);
    // The function id that `op` on `product` is sent as now; 0 when there is none.
    static int functionOf(AxOtcProduct product, AxOtcOperation op);
    // The request of `op` on `product` on its channel: the member class of that function
    // with its request row, addressed to its system (5003 where the edition says so);
    // nothing when the product has no such operation.
    static std::shared_ptr<AxTablePacket> makeRequest(AxOtcProduct product, AxOtcOperation op);

    // The table entry of a member of the OTC families, by function id; null for none.
    static const AxPacketSpec* specOf(int functionId);
    // Writes `value` into `column` of `packet` through its class's setter when the class
    // declares one; false (and nothing written) otherwise.
    static bool set(AxTablePacket& packet, const char* column, const QString& value);
    // Whether the class of `packet` declares a setter of `column`.
    static bool offers(const AxTablePacket& packet, const char* column);
};

} // namespace ax
