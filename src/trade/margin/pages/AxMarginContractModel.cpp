#include "trade/margin/pages/AxMarginContractModel.h"

namespace ax {

namespace {

QString firstOf(const AxMarginContractModel::Row& row, const char* first, const char* second)
{
    const QString a = QString::fromLatin1(first);
    return row.contains(a) ? row.value(a) : row.value(QString::fromLatin1(second));
}

QString cell(const AxMarginContractModel::Row& row, const char* column) { return row.value(QString::fromLatin1(column)); }

} // namespace

QList<AxMarginContractModel> AxMarginContractModel::fromRows(const QList<Row>& rows, Reading reading)
{
    QList<AxMarginContractModel> out;
    for (const Row& row : rows) {
        AxMarginContractModel m;
        m.compactID = cell(row, "serial_no");
        m.openDate = cell(row, "init_date");
        if (reading == ForCashRepayment) {
            if (m.compactID.isEmpty())
                continue;
            m.compactStatus = cell(row, "compact_status");
            // The repayment names the contract's own account.
            m.exchangeType = cell(row, "exchange_type");
            m.stockAccount = cell(row, "stock_account");
            m.realCompactInterest = firstOf(row, "debit_interest", "real_compact_interest");
            m.realCompactBalance = firstOf(row, "business_balance", "real_compact_balance");
            m.realCompactFare = firstOf(row, "business_fare", "real_compact_fare");
            m.debitBalance = firstOf(row, "debit_balance_explicit", "debit_balance");
        } else {
            m.exchangeType = cell(row, "exchange_type");
            m.stockAccount = cell(row, "stock_account");
            m.stockCode = cell(row, "stock_code");
            m.entrustPrice = cell(row, "entrust_price");
            m.entrustAmount = cell(row, "entrust_amount");
            m.bussinessBalance = cell(row, "business_balance");
            m.realCompactBalance = cell(row, "real_compact_balance");
            m.realCompactAmount = cell(row, "real_compact_amount");
            m.debitBalance = reading == FinancingForOrder ? firstOf(row, "debit_balance_sell", "debit_balance")
                                                          : firstOf(row, "ent_debit_amount", "debit_amount");
        }
        out.append(m);
    }
    return out;
}

} // namespace ax
