#include "trade/otc/AxOtcChannel.h"

#include "config/AxConfigration.h"
#include "network/AxTradePacket.h"
#include "trade/otc/AxOPWAOtcPackets.h"
#include "trade/otc/AxOtcAccountPackets.h"
#include "trade/otc/AxOtcCounterPackets.h"
#include "trade/otc/AxOtcReservedPackets.h"
#include "trade/otc/AxOtcServicePackets.h"

#include <cstring>
#include <map>
#include <typeindex>
#include <typeinfo>

namespace ax {

namespace {

using P = AxOtcProduct;
using O = AxOtcOperation;

// One operation of one product kind: the counter's function, the OPWA member that takes
// its place on the channel "opwa" (0: none, the counter serves it on every channel), and
// whether the edition's OTC counter (5003) takes it in place of 103.
struct Route {
    P product;
    O op;
    int counter;
    int opwa;
    bool edition;
};

constexpr Route kRoutes[] = {
    {P::Securities, O::CodeQuery, 10400, 834007, true},
    {P::Securities, O::Subscribe, 10411, 834010, true},
    {P::Securities, O::Purchase, 10412, 834011, true},
    {P::Securities, O::Redeem, 10413, 834012, true},
    {P::Securities, O::Cancel, 10414, 834013, false},
    {P::Securities, O::Holdings, 10451, 834018, true},
    {P::Securities, O::TransferSellable, 10490, 834022, true},
    {P::Securities, O::TransferBuyable, 10491, 834023, true},
    {P::Securities, O::TransferOrder, 10492, 834024, true},
    {P::Securities, O::TransferCancel, 10493, 834025, false},
    {P::Securities, O::OpenAccount, 10420, 0, false},
    {P::Securities, O::Accounts, 10450, 0, false},
    {P::Securities, O::Registrars, 10601, 0, false},
    {P::Bank, O::CodeQuery, 10300, 0, true},
    {P::Bank, O::Subscribe, 10311, 0, true},
    {P::Bank, O::Purchase, 10312, 0, true},
    {P::Bank, O::Redeem, 10313, 0, true},
    {P::Bank, O::Cancel, 10314, 0, false},
    {P::Bank, O::Holdings, 10351, 0, true},
    {P::Bank, O::OpenAccount, 10320, 0, false},
    {P::Bank, O::Accounts, 10350, 0, false},
    {P::Trust, O::CodeQuery, 8100, 0, true},
    {P::Trust, O::Purchase, 8111, 0, true},
    {P::Trust, O::Cancel, 8112, 0, false},
    {P::Trust, O::OpenAccount, 8120, 0, false},
    {P::Reserved, O::CodeQuery, 10070, 834007, true},
    {P::Reserved, O::Subscribe, 10071, 834010, true},
    {P::Reserved, O::Purchase, 10072, 834011, true},
    {P::Reserved, O::Redeem, 10073, 834012, true},
    {P::Reserved, O::Cancel, 10075, 834013, false},
    {P::Reserved, O::Orders, 10076, 834031, false},
    {P::Reserved, O::Holdings, 10077, 0, true},
    {P::Service, O::CodeQuery, 10000, 0, false},
    {P::Service, O::Purchase, 10010, 0, false},
    {P::Service, O::Unsubscribe, 10011, 0, false},
    {P::Service, O::Cancel, 10012, 0, false},
    {P::Service, O::Holdings, 10050, 0, false},
};

const Route* routeOf(P product, O op)
{
    for (const Route& r : kRoutes)
        if (r.product == product && r.op == op)
            return &r;
    return nullptr;
}

QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString().trimmed(); }

// Every member by function id, with the dynamic type of its class (a packet of another
// class under the same function id is not the member's: its setters are not called).
struct Member {
    const AxPacketSpec* spec;
    std::type_index type;
};

const std::map<int, Member>& members()
{
    static const std::map<int, Member> all = [] {
        std::map<int, Member> m;
        for (AxPacketFamilySpecs family : {otcCounterPacketSpecs(), otcReservedPacketSpecs(), otcServicePacketSpecs(),
                                          otcAccountPacketSpecs(), opwaOtcPacketSpecs()})
            for (const AxPacketSpec* s : family) {
                const std::unique_ptr<AxTablePacket> prototype = s->make();
                const AxTablePacket& made = *prototype;
                m.emplace(s->functionId, Member{s, std::type_index(typeid(made))});
            }
        return m;
    }();
    return all;
}

const AxPacketColumnSpec* requestColumn(const AxTablePacket& packet, const char* column)
{
    auto it = members().find(packet.getFunctionId());
    if (it == members().end() || std::type_index(typeid(packet)) != it->second.type)
        return nullptr;
    for (const AxPacketColumnSpec& c : it->second.spec->request)
        if (std::strcmp(c.column, column) == 0)
            return &c;
    return nullptr;
}

} // namespace

bool AxOtcChannel::isOpwa() { return setting("trade_otc_aisle") == QLatin1String("opwa"); }

bool AxOtcChannel::isEditionCounter() { return setting("custumer_type_flag") == QLatin1String("vbak"); }

int AxOtcChannel::counterSystem() { return isEditionCounter() ? kEditionCounterSystemNo : kCounterSystemNo; }

bool AxOtcChannel::usesOpwa(AxOtcProduct product, AxOtcOperation op)
{
    const Route* r = routeOf(product, op);
    return r && r->opwa != 0 && isOpwa();
}

int AxOtcChannel::functionOf(AxOtcProduct product, AxOtcOperation op)
{
    const Route* r = routeOf(product, op);
    if (!r)
        return 0;
    return r->opwa != 0 && isOpwa() ? r->opwa : r->counter;
}

std::shared_ptr<AxTablePacket> AxOtcChannel::makeRequest(AxOtcProduct product, AxOtcOperation op)
{
    const Route* r = routeOf(product, op);
    if (!r)
        return nullptr;
    const bool opwa = r->opwa != 0 && isOpwa();
    const AxPacketSpec* spec = specOf(opwa ? r->opwa : r->counter);
    if (!spec)
        return nullptr;
    std::shared_ptr<AxTablePacket> p = spec->make();
    if (!opwa && r->edition && isEditionCounter())
        if (auto* trade = dynamic_cast<AxTradePacket*>(p.get()))
            trade->setSubSystemNo(kEditionCounterSystemNo);
    return p;
}

const AxPacketSpec* AxOtcChannel::specOf(int functionId)
{
    auto it = members().find(functionId);
    return it == members().end() ? nullptr : it->second.spec;
}

bool AxOtcChannel::offers(const AxTablePacket& packet, const char* column) { return requestColumn(packet, column) != nullptr; }

bool AxOtcChannel::set(AxTablePacket& packet, const char* column, const QString& value)
{
    const AxPacketColumnSpec* c = requestColumn(packet, column);
    if (!c)
        return false;
    c->set(packet, value);
    return true;
}

} // namespace ax
