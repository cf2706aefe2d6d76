#pragma once
// A scrollable grid of function icons with captions, four columns as a rule: the quote
// functions of the setting "quote_function" (type 0) or the configured functions of the
// stock (1), margin (2) or option (3 and any other) trade menus. A tap reports the
// function's requirement id to the delegate. Built once, from the configuration of the
// moment it is made.
#include "config/AxDesktopItem.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ScrollView.h"

#include <QList>

namespace ax {

class AxSudokuWidgetDelegate : public axp::Observed {
public:
    virtual void OnSudokuClick(const QString& itemId) = 0;
};

class AxSudokuWidget : public axp::View {
    Q_OBJECT
public:
    AxSudokuWidget(const axp::Rect& frame, std::int64_t column, int type, axp::View* superview = nullptr);

    axp::View* buildMainMenuForQuote();
    axp::View* buildMainMenuForStockTrade();
    axp::View* buildMainMenuForMarginTrade();
    axp::View* buildMainMenuForOptionTrade();
    // Grid items: bordered cells overlapping by one point. Menu cells: icon over title.
    void layoutGridView(axp::View* grid, const QList<AxDesktopItem>& items, float rowHeight);
    void layoutSudokuView(axp::View* grid, const QList<AxDesktopItem>& items, float rowHeight);
    void selectedGrid(const QString& itemId);
    void touchIn(const QString& itemId) { selectedGrid(itemId); }

    AxSudokuWidgetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxSudokuWidgetDelegate* d) { delegate_ = d; }
    std::int64_t column() const { return column_; }
    std::int64_t row() const { return row_; }
    axp::ScrollView* contentView() const { return contentView_; }
    const QList<AxDesktopItem>& items() const { return items_; }

private:
    axp::View* buildTradeMenu(const QString& mainName, const QString& ownFunction, int iconType, bool gridItems,
                              float rowHeight, float tallRowHeight, const QString& defaultImage = QString());
    QList<AxDesktopItem> tradeItems(const QString& mainName, const QStringList& skipped, int iconType,
                                    const QString& defaultImage) const;
    void countRows(int n);

    axp::ScrollView* contentView_ = nullptr;
    std::int64_t column_ = 4;
    std::int64_t row_ = -1;
    axp::WeakRef<AxSudokuWidgetDelegate> delegate_;
    QList<AxDesktopItem> items_;
};

} // namespace ax
