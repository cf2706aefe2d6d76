#include "trade/home/AxSudokuWidget.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QPointer>
#include <cmath>

namespace ax {

namespace {

bool tallScreen() { return axp::Screen::main().height() == 568; }

// One tappable cell: an icon with its caption under it.
axp::Button* makeCell(axp::View* grid, const axp::Rect& frame, const AxDesktopItem& item, qreal imageTop,
                      qreal textTop, qreal imageSize, qreal textHeight)
{
    auto* cell = new axp::Button(axp::ButtonType::Custom, frame, grid);
    cell->setObjectName(item.itemId);
    auto* image = new axp::ImageView(axp::Rect((frame.width() - imageSize) / 2, imageTop, imageSize, imageSize), cell);
    image->setImage(AxConfigrationHelpers::getImgFile(item.itemImg));
    image->setUserInteractionEnabled(false);
    // A little taller than the text line, so that no stroke is clipped.
    auto* text = new axp::Label(axp::Rect(0, textTop - 2, frame.width(), textHeight + 4), cell);
    text->setText(item.itemName);
    text->setFont(axp::Font::systemFont(13));
    text->setTextColor(uiColor("#454545"));
    text->setTextAlignment(axp::TextAlignment::Center);
    text->setBackgroundColor(Qt::transparent);
    text->setUserInteractionEnabled(false);
    return cell;
}

} // namespace

AxSudokuWidget::AxSudokuWidget(const axp::Rect& frame, std::int64_t column, int type, axp::View* superview)
    : axp::View(frame, superview), column_(column < 1 ? 4 : column)
{
    contentView_ = new axp::ScrollView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    axp::View* grid = type == 0   ? buildMainMenuForQuote()
                      : type == 1 ? buildMainMenuForStockTrade()
                      : type == 2 ? buildMainMenuForMarginTrade()
                                  : buildMainMenuForOptionTrade();
    contentView_->addSubview(grid);
}

QList<AxDesktopItem> AxSudokuWidget::tradeItems(const QString& mainName, const QStringList& skipped, int iconType,
                                                const QString& defaultImage) const
{
    QList<AxDesktopItem> out;
    for (const AxFunctionItem::Ptr& main : AxFunctionConfig::sharedManager().mainFunctionItemArray()) {
        if (!main || main->_itemName != mainName)
            continue;
        for (const AxFunctionItem::Ptr& f : main->_functionsArray) {
            if (!f || skipped.contains(f->_itemName))
                continue;
            AxDesktopItem d;
            d.itemId = f->_itemName;
            d.itemName = f->_itemCaption;
            d.itemImg = AxConfigrationHelpers::imgNameWithreqID(f->_itemName, iconType).value_or(defaultImage);
            d.bEnable = true;
            out.append(d);
        }
    }
    return out;
}

axp::View* AxSudokuWidget::buildMainMenuForQuote()
{
    auto* grid = new axp::View(axp::Rect(0, 0, width(), height()));
    const QString setting = AxConfigration::readConfigWithKey(QStringLiteral("quote_function")).toString();
    for (const QString& entry : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int colon = int(entry.indexOf(QLatin1Char(':')));
        if (colon < 0)
            continue;
        AxDesktopItem d;
        d.itemId = entry.left(colon).trimmed();
        d.itemName = entry.mid(colon + 1).trimmed();
        if (d.itemId.isEmpty() || d.itemName.isEmpty())
            continue;
        d.itemImg = AxConfigrationHelpers::imgNameWithreqID(d.itemId, 0).value_or(QString());
        items_.append(d);
    }
    layoutSudokuView(grid, items_, tallScreen() ? 108 : 88);
    return grid;
}

axp::View* AxSudokuWidget::buildTradeMenu(const QString& mainName, const QString& ownFunction, int iconType,
                                          bool gridItems, float rowHeight, float tallRowHeight,
                                          const QString& defaultImage)
{
    auto* grid = new axp::View(axp::Rect(0, 0, width(), height()));
    items_ = tradeItems(mainName, {QStringLiteral("1-21-3"), ownFunction}, iconType, defaultImage);
    const float rh = tallScreen() ? tallRowHeight : rowHeight;
    if (gridItems)
        layoutGridView(grid, items_, rh);
    else
        layoutSudokuView(grid, items_, rh);
    return grid;
}

axp::View* AxSudokuWidget::buildMainMenuForStockTrade()
{
    return buildTradeMenu(QStringLiteral("general"), QStringLiteral("1-21-4"), 1, true, 66, 78);
}

axp::View* AxSudokuWidget::buildMainMenuForMarginTrade()
{
    // A margin function without an icon of its own shows the margin default one.
    return buildTradeMenu(QStringLiteral("margin"), QStringLiteral("1-21-9"), 2, true, 66, 78,
                          QStringLiteral("ax_margin_default"));
}

axp::View* AxSudokuWidget::buildMainMenuForOptionTrade()
{
    // The option grid shows the margin icon set.
    return buildTradeMenu(QStringLiteral("option"), QStringLiteral("1-21-24"), 2, false, 62, 78);
}

void AxSudokuWidget::countRows(int n)
{
    if (n > 0)
        row_ = n / column_ + (n % column_ ? 1 : 0);
}

void AxSudokuWidget::layoutGridView(axp::View* grid, const QList<AxDesktopItem>& items, float rh)
{
    const int n = int(items.size());
    if (n == 0)
        return;
    countRows(n);
    const qreal c = qreal(column_);
    const qreal contentHeight = std::trunc(row_ * rh + (row_ - 1));
    contentView_->setContentSize(axp::Size(width(), contentHeight));
    grid->setFrame(axp::Rect(0, 0, width(), std::max<qreal>(height(), contentHeight)));
    const qreal w = (axp::Screen::main().pageSize().width() - c + 1) / c;
    const bool tall = tallScreen();
    for (int k = 0; k < n; ++k) {
        const axp::Rect frame((w + 1) * (k % column_), (rh + 1) * (k / column_), w, rh);
        axp::Button* cell = makeCell(grid, frame, items[k], tall ? 15 : 7, tall ? 57 : 46, 36, 14);
        cell->setBorderWidth(0.5);
        cell->setBorderColor(uiColor("#CBCBCB"));
        cell->setBackgroundColor(Qt::white);
        const QString id = items[k].itemId;
        QPointer<AxSudokuWidget> self(this);
        cell->addTarget(axp::ControlEventTouchUpInside, [self, id](axp::Control*) {
            if (self)
                self->selectedGrid(id);
        }, this);
    }
}

void AxSudokuWidget::layoutSudokuView(axp::View* grid, const QList<AxDesktopItem>& items, float rh)
{
    const int n = int(items.size());
    if (n == 0)
        return;
    countRows(n);
    const qreal contentHeight = std::trunc(row_ * rh + 5 * row_ - 5);
    contentView_->setContentSize(axp::Size(width(), contentHeight));
    grid->setFrame(axp::Rect(0, 0, width(), std::max<qreal>(height(), contentHeight)));
    const qreal v = axp::Screen::main().pageSize().width() / qreal(column_);
    for (int k = 0; k < n; ++k) {
        const axp::Rect frame(v * (k % column_), (rh + 5) * (k / column_), v, rh);
        axp::Button* cell = makeCell(grid, frame, items[k], 8, rh - 26, 45, 18);
        const QString id = items[k].itemId;
        QPointer<AxSudokuWidget> self(this);
        cell->addTarget(axp::ControlEventTouchUpInside, [self, id](axp::Control*) {
            if (self)
                self->touchIn(id);
        }, this);
    }
}

void AxSudokuWidget::selectedGrid(const QString& itemId)
{
    if (AxSudokuWidgetDelegate* d = delegate_.get())
        d->OnSudokuClick(itemId);
}

} // namespace ax
