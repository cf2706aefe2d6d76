#include "peer/trade/FamilyTables.h"

#include <set>

namespace axpeer {

namespace {

// One entry per line of the .def files: a class opens a row, the columns after it belong
// to that row. A flat table of literals, not one statement per line: the peer library
// compiled this file for minutes when every column was an append in one function.
struct FamilyEntry {
    char kind; // 'P' a class, 'R' a request column, 'A' an answer column
    const char* text;
    int system;
    int function;
    char type; // of an answer column: 'S', 'L', 'E' ...
};

#define AX_PACKET(Cls, Base, Sys, Fn, Kind) {'P', #Cls, Sys, Fn, 0},
#define AX_SET(setter, column, T) {'R', column, 0, 0, 0},
#define AX_SET_DEF(setter, column, T, def) {'R', column, 0, 0, 0},
#define AX_ADDED(column, T) {'R', column, 0, 0, 0},
#define AX_GET(getter, column, T) {'A', column, 0, 0, #T[0]},
#define AX_EXTRA(...)
#define AX_END

constexpr FamilyEntry kFamilyEntries[] = {
#include "trade/etf_hk_vote/AxEtfPackets.def"
#include "trade/etf_hk_vote/AxHKPackets.def"
#include "trade/etf_hk_vote/AxNetVotePackets.def"
#include "trade/repo/AxBjhgPackets.def"
#include "trade/repo/AxSZBjhgPackets.def"
#include "trade/repo/AxBjhgAgencyPackets.def"
#include "trade/repo/AxBjhgQueryPackets.def"
#include "trade/etf_hk_vote/AxMoneyFundPackets.def"
#include "trade/listedfund_cash/AxSZLOFPackets.def"
#include "trade/listedfund_cash/AxFundDiskPackets.def"
#include "trade/listedfund_cash/AxCashProductPackets.def"
#include "trade/listedfund_cash/AxCashReservePackets.def"
#include "trade/negotiated/AxOtcQuotePackets.def"
#include "trade/negotiated/AxThirdMarketPackets.def"
#include "trade/negotiated/AxCarbonCulturalPackets.def"
#include "trade/negotiated/AxOtcQuoteOrderPackets.def"
#include "trade/negotiated/AxCulturalDeliveryPackets.def"
#include "trade/pledge/AxRepurchasePackets.def"
#include "trade/pledge/AxRzdxNewStockPackets.def"
#include "trade/pledge/AxPledgeRequestPackets.def"
};

// The fund and order-entry families, for the classes of functions they share with the
// families above (28498; 307 and 611 of the order entry, other columns).
constexpr FamilyEntry kFundEntries[] = {
#include "trade/fund/AxFundPackets.def"
#include "trade/entrust/AxEntrustPackets.def"
};

#undef AX_PACKET
#undef AX_SET
#undef AX_SET_DEF
#undef AX_ADDED
#undef AX_GET
#undef AX_EXTRA
#undef AX_END

template <std::size_t N>
void collect(const FamilyEntry (&entries)[N], QList<FamilyRow>& rows)
{
    for (const FamilyEntry& e : entries) {
        const QString text = QString::fromUtf8(e.text);
        if (e.kind == 'P')
            rows.append(FamilyRow{text, e.system, e.function, {}, {}});
        else if (rows.isEmpty())
            continue; // a column before any class: no table starts so
        else if (e.kind == 'R')
            rows.last().request.append(text);
        else
            rows.last().answer.append({text, e.type});
    }
}

struct Tables {
    QList<FamilyRow> rows;   // the families
    QList<FamilyRow> shared; // other families' classes of the same functions
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables out;
        collect(kFamilyEntries, out.rows);
        std::set<int> functions;
        for (const FamilyRow& r : out.rows)
            functions.insert(r.function);
        QList<FamilyRow> fund;
        collect(kFundEntries, fund);
        for (const FamilyRow& r : fund)
            if (functions.count(r.function))
                out.shared.append(r);
        return out;
    }();
    return t;
}

template <typename Columns>
QStringList unionOf(int function, Columns columns)
{
    QStringList out;
    for (const QList<FamilyRow>* list : {&tables().shared, &tables().rows})
        for (const FamilyRow& r : *list)
            if (r.function == function)
                for (const QString& c : columns(r))
                    if (!out.contains(c))
                        out.append(c);
    return out;
}

} // namespace

const QList<FamilyRow>& familyRows() { return tables().rows; }

QList<int> familyFunctions()
{
    std::set<int> functions;
    for (const FamilyRow& r : familyRows())
        functions.insert(r.function);
    return QList<int>(functions.begin(), functions.end());
}

QStringList familyRequestColumns(int function)
{
    return unionOf(function, [](const FamilyRow& r) { return r.request; });
}

QStringList familyAnswerColumns(int function)
{
    return unionOf(function, [](const FamilyRow& r) {
        QStringList names;
        for (const auto& [column, type] : r.answer)
            names << column;
        return names;
    });
}

} // namespace axpeer
