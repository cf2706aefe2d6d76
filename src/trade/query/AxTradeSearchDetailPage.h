#pragma once
// The row detail page ("tradeSearchDetailPage"): every titled field of one result row as
// a title and a value, one line each. For a stock position (creator's "detail" "1" and the
// setting trade_hold_to_histroy_deal "1") a button "历史成交明细" opens that stock's
// history deals; for an option position ("pingcang" "1" and option_hold_detail_pingcang
// "1") a button "平仓" opens the option order page to close it.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/ScrollView.h"

#include <QStringList>

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxTradeSearchTable;

class AxTradeSearchDetailPage : public AxViewPage, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static QObject* createTradeSearchDetailPage(const QVariant& param);
    enum class Variant { Plain, HistoryDeals, ClosePosition };
    AxTradeSearchDetailPage(const axp::Rect& frame, Variant variant);

    void setFrame(const axp::Rect& frame) override;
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
    // The view that holds the list above the button (absent on the plain list).
    axp::ScrollView* scrollView() const { return scroll_; }
    // Close position: the list follows the holder back to the top, and stops at the
    // screen height when the holder runs further.
    void scrollViewDidScroll(axp::ScrollView* view) override;

private:
    Variant variant_;
    AxTradeSearchTable* table_ = nullptr;
    axp::Button* button_ = nullptr;
    axp::ScrollView* scroll_ = nullptr;
};

} // namespace ax
