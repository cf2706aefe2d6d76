#pragma once
// Pledge records: how the stock-pledge pages pass contracts, products, pledgeable stocks,
// cover stocks and calendar lines between pages and to the serial transaction
// (trade/pledge/AxTradePacketTransaction.h). A record is a QVariantMap of text values
// under the keys below (a key's text equals its name: AxStockCodeKey is
// "AxStockCodeKey"); a page hands a record to the page it opens as that page's component
// parameters, and writes the customer's amounts (AxStockApplyMoneyKey,
// AxStockReturnMoneyKey, AxStockSupplyNumberKey) into it before it hands an array of
// records to the transaction. The transaction's end report uses the AxParam... keys.
//
// A producer never leaves a key of its record kind out: where the answer row has no value
// (the column is missing or empty) it stores the kind's placeholder (empty text, "--",
// "0.00"). A key the kind does not list is absent. The keys, the columns they are filled
// from and the kinds with their placeholders are one table: AxPledgeRecordKeys.def.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <span>

namespace ax {

class AxTablePacket;

namespace pledge {
#define AX_PLEDGE_KEY(key, column) extern const QString key;
#define AX_PLEDGE_PARAM(key) extern const QString key;
#define AX_PLEDGE_RECORD(kind, fields)
#include "trade/query/AxPledgeRecordKeys.def"
#undef AX_PLEDGE_KEY
#undef AX_PLEDGE_PARAM
#undef AX_PLEDGE_RECORD
} // namespace pledge

// The record kinds the pages build (one row each of the table).
enum class AxPledgeRecordKind {
#define AX_PLEDGE_KEY(key, column)
#define AX_PLEDGE_PARAM(key)
#define AX_PLEDGE_RECORD(kind, fields) kind,
#include "trade/query/AxPledgeRecordKeys.def"
#undef AX_PLEDGE_KEY
#undef AX_PLEDGE_PARAM
#undef AX_PLEDGE_RECORD
};

// One key of the table and the answer column it is filled from ("" when typed).
struct AxPledgeKeySpec {
    const char* key;
    const char* column;
};

class AxPledgeRecord {
public:
    // The value of `column` in the answer row: nothing when the row lacks it.
    using CellReader = std::function<std::optional<QString>(const QString& column)>;

    // The record of `kind` from one answer row.
    static QVariantMap fromRow(AxPledgeRecordKind kind, const CellReader& cell);
    // ... from a row of the generic query (column name to text, as the query lists hold them).
    static QVariantMap fromRow(AxPledgeRecordKind kind, const QVariantMap& row);
    // ... from the current row of a typed answer (after its cursor was moved to a record).
    static QVariantMap fromPacket(AxPledgeRecordKind kind, AxTablePacket& answer);

    // Every key of the table.
    static std::span<const AxPledgeKeySpec> keys();
    // The keys a record of `kind` holds, in the order they are stored.
    static QStringList keysOf(AxPledgeRecordKind kind);
    // The text of `key` in `record`, or the empty text when the record lacks it.
    static QString text(const QVariantMap& record, const QString& key);
};

} // namespace ax
