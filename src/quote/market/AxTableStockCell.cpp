#include "quote/market/AxTableStockCell.h"

#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/Gesture.h"
#include "quote/protocol/model/AxStockModel.h"

#include <cmath>
#include <utility>

namespace ax {

namespace {

axp::Label* label(axp::View* parent, qreal size, axp::TextAlignment a, const QColor& c)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setFont(AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextAlignment(a);
    l->setTextColor(c);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

} // namespace

AxTableStockCell::AxTableStockCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
{
    axp::View* c = contentView();
    name_ = label(c, 15, axp::TextAlignment::Left, uiColor("#333333"));
    code_ = label(c, 11, axp::TextAlignment::Left, uiColor("#b3b3b3"));
    price_ = label(c, 16, axp::TextAlignment::Right, uiColor("#333333"));
    change_ = label(c, 14, axp::TextAlignment::Right, uiColor("#9b9b9c"));
    rate_ = label(c, 14, axp::TextAlignment::Right, uiColor("#9b9b9c"));
    pin_ = new axp::Button(axp::Rect(), c);
    pin_->setTitle(QStringLiteral("置顶"));
    pin_->setTitleColor(uiColor("#676769"));
    pin_->setHidden(true);
    pin_->addTarget(
        axp::ControlEventTouchUpInside,
        [this](axp::Control*) {
            AxMessageCenter::notifyMessage(kEventStockTop, this,
                                           {{QStringLiteral("stock_top"), AxMessage::objectValue(this)}});
        },
        this);
    // The edit look: a round red delete control, and three bars to drag the row by.
    delete_ = new axp::Button(axp::Rect(), c);
    delete_->setTitle(QStringLiteral("−"));
    delete_->setTitleColor(Qt::white);
    delete_->setBackgroundColor(uiColor("#f24957"));
    delete_->setHidden(true);
    delete_->addTarget(
        axp::ControlEventTouchUpInside, [this](axp::Control*) {
            if (onDelete_)
                onDelete_(this);
        },
        this);
    grip_ = new axp::View(axp::Rect(), c);
    grip_->setBackgroundColor(Qt::transparent);
    grip_->setHidden(true);
    for (int i = 0; i < 3; ++i) {
        auto* bar = new axp::View(axp::Rect(12, 0, 20, 2), grip_);
        bar->setBackgroundColor(uiColor("#b3b3b3"));
        bar->setTag(i + 1);
    }
    auto* drag = new axp::PanGestureRecognizer([this](axp::GestureRecognizer* g) { gripMoved(g); }, this);
    drag->setDelegate(this);
    grip_->addGestureRecognizer(drag);
}

void AxTableStockCell::setEditActions(std::function<void(AxTableStockCell*)> onDelete,
                                      std::function<void(const AxTableStockCellDataPtr&, int)> onMove)
{
    onDelete_ = std::move(onDelete);
    onMove_ = std::move(onMove);
}

bool AxTableStockCell::gestureRecognizerShouldReceiveTouch(axp::GestureRecognizer*, const axp::Touch&)
{
    // Taken where the finger comes down: a reload before the drag is recognised may give
    // this cell another row.
    dragged_ = data_;
    return true;
}

void AxTableStockCell::gripMoved(axp::GestureRecognizer* g)
{
    if (g->state() != axp::GestureState::Ended || !onMove_ || !dragged_)
        return;
    const qreal dy = static_cast<axp::PanGestureRecognizer*>(g)->translationInView(this).y();
    const int rows = static_cast<int>(std::lround(dy / cellHeight()));
    const AxTableStockCellDataPtr row = std::exchange(dragged_, nullptr);
    if (rows != 0)
        onMove_(row, rows);
}

void AxTableStockCell::layoutSubviews()
{
    axp::TableViewCell::layoutSubviews();
    const qreal w = contentView()->frame().width(), h = contentView()->frame().height();
    // In the edit look the name makes room for the delete control.
    const qreal left = editLook_ ? 42 : 12;
    name_->setFrame(axp::Rect(left, 6, w * 0.36, 24));
    code_->setFrame(axp::Rect(left, 30, w * 0.36, 18));
    delete_->setFrame(axp::Rect(10, (h - 22) / 2, 22, 22));
    delete_->setCornerRadius(11);
    grip_->setFrame(axp::Rect(w - 54, 0, 44, h));
    for (int i = 1; i <= 3; ++i)
        if (axp::View* bar = grip_->viewWithTag(i))
            bar->setFrame(axp::Rect(12, h / 2 - 7 + (i - 1) * 6, 20, 2));
    price_->setFrame(axp::Rect(w * 0.36, 0, w * 0.2, h));
    change_->setFrame(axp::Rect(w * 0.56, 0, w * 0.2, h));
    rate_->setFrame(axp::Rect(w * 0.76, 0, w * 0.22, h));
    pin_->setFrame(axp::Rect(w * 0.5 - 30, (h - 30) / 2, 60, 30));
}

void AxTableStockCell::prepareForReuse()
{
    data_.reset();
    editLook_ = false;
    pin_->setHidden(true);
    delete_->setHidden(true);
    grip_->setHidden(true);
    for (axp::View* v : {static_cast<axp::View*>(price_), static_cast<axp::View*>(change_), static_cast<axp::View*>(rate_)})
        v->setHidden(false);
}

void AxTableStockCell::hideSubViews()
{
    editLook_ = true;
    pin_->setHidden(false);
    delete_->setHidden(false);
    grip_->setHidden(false);
    setNeedsLayout();
    price_->setHidden(true);
    change_->setHidden(true);
    rate_->setHidden(true);
}

QString AxTableStockCell::priceText() const { return price_->text(); }
QString AxTableStockCell::changeText() const { return change_->text(); }
QString AxTableStockCell::rateText() const { return rate_->text(); }
QColor AxTableStockCell::priceColour() const { return price_->textColor(); }

void AxTableStockCell::refresh()
{
    ++refreshes_;
    setBackgroundColor(defaultBackground_ ? Qt::white : uiColor("#f7f7f7"));
    if (!data_)
        return;
    AxStockBasicInfo basic(data_->name, data_->codeInfo.getCode(), data_->codeInfo.getCodeType());
    // Futures change against the previous settlement, everything else against the close.
    const bool futures = (data_->codeInfo.codeTypePattern() & 0xF000) == 0x4000;
    basic.setPreviousPrice(futures && data_->prevSettlement > 0 ? data_->prevSettlement : data_->preClose);
    name_->setText(data_->name);
    code_->setText(data_->codeInfo.getCode());
    price_->setText(basic.stringOfPrice(data_->newPrice));
    const int status = basic.dataStatusOfPrice(data_->newPrice);
    // A rise carries its sign, as the stock page, the tiles and the self-stock page show it.
    const QString sign = status == 3 ? QStringLiteral("+") : QString();
    change_->setText(sign + basic.zhangdieOfNewPrice(data_->newPrice));
    rate_->setText(sign + basic.zhangdiefuOfNewPrice(data_->newPrice));
    const QColor c = data_->stale ? uiColor(kStaleColour)
                     : status == 3 ? uiColor("#f24957")
                     : status == 1 ? uiColor("#07ae4c")
                                   : uiColor("#9b9b9c");
    price_->setTextColor(c);
    change_->setTextColor(c);
    rate_->setTextColor(c);
}

} // namespace ax
