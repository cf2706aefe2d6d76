#pragma once
// The row detail page ("tradeSearchDetailPage"): every titled field of one result row as
// a title and a value, one line each. For a stock position (creator's "detail" "1" and the
// setting trade_hold_to_histroy_deal "1") a button "历史成交明细" opens that stock's
// history deals; for an option position ("pingcang" "1" and option_hold_detail_pingcang
// "1") a button "平仓" opens the option order page to close it.
#include "MainFrame/framework/AxViewPage.h"

#include <QStringList>

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxTradeSearchTable;

class AxTradeSearchDetailPage : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createTradeSearchDetailPage(const QVariant& param);
    enum class Variant { Plain, HistoryDeals, ClosePosition };
    AxTradeSearchDetailPage(const axp::Rect& frame, Variant variant);

    void showTableCell(const QStringList& titles, const QStringList& values);
    void jumpStockHistory();
    void pingcang();

    QString targetName() const { return QStringLiteral("tradeSearchDetailPage"); }
    QString stockCodeForHistory;
    QString contractCode;
    QString holdType;
    Variant variant() const { return variant_; }
    axp::Button* button() const { return button_; }
    int lineCount() const;
    AxTradeSearchTable* tableView() const { return table_; }

private:
    Variant variant_;
    AxTradeSearchTable* table_ = nullptr;
    axp::Button* button_ = nullptr;
};

} // namespace ax
