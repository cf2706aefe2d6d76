#pragma once
// The shaping of a titled list answer for the older query pages: a header of at most
// three cells (short titles joined in pairs, "操作" where the rows carry an action), one
// row record per kept data row with up to six texts and a date, and per row the values
// its action buttons need. Rows of another product of the same function are dropped
// here. Everything is steered by the context the query was asked with, which each query
// keeps for itself (two pages, or a follow-up page and a refresh, never mix).
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <memory>
#include <optional>

namespace ax {

// What a list query was asked with.
struct AxQueryContext {
    int funcId = 0;
    int subSysNo = 103;
    int actionIn = 0;
    int bjhgBusinessType = 0;
    bool wjsflow = false;
    bool firstPage = true;
    QString targetName;
    // The parameters the page gave (a follow-up page repeats them with its paging).
    QMap<QString, QString> params;
};

// A shaped list answer, as the query support service hands it to pages and tables.
struct AxQueryListResult {
    // The kept data rows only, in answer order.
    std::shared_ptr<AxTradeQueryDataModel> dataModel;
    // The header; absent when the answer's short-title record is empty.
    std::optional<QStringList> shortTitle;
    QList<std::shared_ptr<AxTableCellContentDTO>> cellValues;
    // Each record's data row in the answer.
    QList<int> dataRows;
    bool isDivSection = false;
    // The query asked for the first page (no position given).
    bool firstPage = true;
    // The parameters the list was asked with, as the page gave them.
    QMap<QString, QString> requestParams;
    // Function 715: the first short value of every kept row.
    QStringList marginTargets;
    // Records in groups of one date: a record without a date (or, with
    // `firstColumnJoins`, one with a first column) joins the group before it.
    static QList<QList<std::shared_ptr<AxTableCellContentDTO>>>
    groupByDate(const QList<std::shared_ptr<AxTableCellContentDTO>>& records, bool firstColumnJoins);
    // The answer's position_str of record `i` ("" when it has none).
    QString positionOfRecord(int i) const;
};

class AxQueryResultShaping {
public:
    // processTitleStyle: the header cells; tells whether a title names a date, and may
    // reset ctx.actionIn once the "操作" column is added for 333/401/713.
    static QStringList processTitleStyle(const QStringList& shortTitles, AxQueryContext& ctx, bool& isDivSection);
    // Shapes `answer` (a titled generic answer) under `ctx`.
    static AxQueryListResult shape(const std::shared_ptr<AxTradeQueryPacket>& answer, AxQueryContext& ctx);
    // av_margin_ratio × real_back_balance ÷ entrust_balance × 100 as "%.3lf%%"; nothing
    // when entrust_balance is 0.
    static std::optional<QString> marginRatioText(const QString& ratio, const QString& backBalance,
                                                  const QString& entrustBalance);
};

} // namespace ax
