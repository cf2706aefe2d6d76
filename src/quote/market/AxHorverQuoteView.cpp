#include "quote/market/AxHorverQuoteView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {

constexpr qreal kNameWidth = 96;
constexpr qreal kDefaultColumnWidth = 72;
constexpr int kTagName = 100, kTagCode = 101, kTagValues = 102, kTagValue = 110;
// A pull this far past an end turns the page.
constexpr qreal kPullDistance = 40;
// A value column's text keeps this far from the column before it and this far from its
// own right end: a long value (an index's five-digit price) shrinks rather than run into
// the next column's text.
constexpr qreal kValueLead = 8, kValueTrail = 4;
axp::Rect valueFrame(int i, qreal cw, qreal offset, qreal height)
{
    return axp::Rect(i * cw - offset + kValueLead, 0, std::max<qreal>(0, cw - kValueLead - kValueTrail), height);
}

axp::Label* label(axp::View* parent, const axp::Rect& r, qreal size, axp::TextAlignment a, const QColor& c)
{
    auto* l = new axp::Label(r, parent);
    l->setFont(AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextAlignment(a);
    l->setTextColor(c);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

} // namespace

AxHorverQuoteView::AxHorverQuoteView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
    head_ = new axp::View(axp::Rect(0, 0, frame.width(), kHeadHeight), this);
    head_->setBackgroundColor(uiColor("#f6f6f8"));
    table_ = new axp::TableView(axp::Rect(0, kHeadHeight, frame.width(), frame.height() - kHeadHeight),
                                axp::TableViewStyle::Plain, this);
    table_->setRowHeight(kRowHeight);
    table_->setSeparatorColor(uiColor("#d6d6d7"));
    table_->setDataSource(this);
    table_->setDelegate(this);
    // A sideways drag moves the value columns while the table keeps its own vertical drag.
    pan_ = new axp::PanGestureRecognizer([this](axp::GestureRecognizer* g) { sideways(g); }, this);
    pan_->setCancelsTouchesInView(false);
    pan_->setDelegate(this);
    addGestureRecognizer(pan_);
    // A column holds a five-digit price ("11090.00") or an amount ("1.17千亿") at the cells'
    // 14 points; more columns than fit then scroll sideways rather than shrink their text.
    minColumn_ = kDefaultColumnWidth;
    layoutHead();
}

qreal AxHorverQuoteView::valueColumnWidth() const
{
    const int n = int(heads_.size());
    const qreal fit = n > 0 ? (frame().width() - kNameWidth) / n : 0;
    return std::max(fit, minColumn_);
}

qreal AxHorverQuoteView::maximumColumnOffset() const
{
    return std::max<qreal>(0, valueColumnWidth() * heads_.size() - (frame().width() - kNameWidth));
}

void AxHorverQuoteView::setColumnWidth(qreal width)
{
    minColumn_ = std::max<qreal>(0, width);
    setColumnOffset(offset_);
}

void AxHorverQuoteView::setColumnOffset(qreal offset)
{
    offset_ = std::clamp<qreal>(offset, 0, maximumColumnOffset());
    layoutHead();
    table_->reloadData();
}

void AxHorverQuoteView::sideways(axp::GestureRecognizer* g)
{
    auto* pan = static_cast<axp::PanGestureRecognizer*>(g);
    if (maximumColumnOffset() <= 0)
        return;
    if (g->state() == axp::GestureState::Began)
        dragStart_ = offset_;
    if (g->state() != axp::GestureState::Began && g->state() != axp::GestureState::Changed)
        return;
    const axp::Point t = pan->translationInView(this);
    if (std::abs(t.x()) > std::abs(t.y()))
        setColumnOffset(dragStart_ - t.x());
}

void AxHorverQuoteView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (!head_)
        return;
    head_->setFrame(axp::Rect(0, 0, frame.width(), kHeadHeight));
    table_->setFrame(axp::Rect(0, kHeadHeight, frame.width(), frame.height() - kHeadHeight));
    offset_ = std::clamp<qreal>(offset_, 0, maximumColumnOffset());
    layoutHead();
    table_->reloadData();
}

void AxHorverQuoteView::setHeadStringArray(const QStringList& heads)
{
    heads_ = heads;
    layoutHead();
    table_->reloadData();
}

void AxHorverQuoteView::layoutHead()
{
    const QList<axp::View*> old = head_->subviews();
    for (axp::View* v : old) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    const qreal w = frame().width();
    label(head_, axp::Rect(10, 0, kNameWidth - 10, kHeadHeight), 12, axp::TextAlignment::Left, uiColor("#676769"))
        ->setText(QStringLiteral("名称"));
    headValues_ = new axp::View(axp::Rect(kNameWidth, 0, std::max<qreal>(0, w - kNameWidth), kHeadHeight), head_);
    headValues_->setBackgroundColor(Qt::transparent);
    headValues_->setClipsToBounds(true);
    const int n = int(heads_.size());
    const qreal cw = valueColumnWidth();
    for (int i = 0; i < n; ++i)
        label(headValues_, valueFrame(i, cw, offset_, kHeadHeight), 12, axp::TextAlignment::Right,
              uiColor("#676769"))
            ->setText(heads_[i]);
}

void AxHorverQuoteView::setContentDataArray(const QList<AxHorverQuoteRow>& rows)
{
    rows_ = rows;
    table_->reloadData();
}

void AxHorverQuoteView::setScrolldelegate(HorverScrollDelegate* d, QObject* lifetime)
{
    scrollDelegate_ = d;
    scrollLife_ = lifetime;
}

void AxHorverQuoteView::setQuoteDelegate(AxHorverQuoteViewDelegate* d, QObject* lifetime)
{
    quoteDelegate_ = d;
    quoteLife_ = lifetime;
}

void AxHorverQuoteView::onBlockDataCome()
{
    QList<AxHorverQuoteRow> rows;
    for (const AxBlockIndexBusinessData& b : blocks_) {
        AxHorverQuoteRow r;
        r.name = b.blockName;
        r.code = b.blockCode;
        r.codeInfo = AxCodeInfo(b.blockCode, b.marketType);
        r.values = {b.zhangfu, b.riseStockName, b.riseRange, b.fallStockName, b.fallRange};
        // By the sign of the figure as shown: a change that reads as zero is flat.
        const auto colourOf = [](const QString& shown) {
            bool ok = false;
            const double v = QString(shown).remove(QLatin1Char('%')).toDouble(&ok);
            return !ok || v == 0 ? uiColor("#9b9b9c") : v < 0 ? uiColor("#07ae4c") : uiColor("#f24957");
        };
        r.colors = {colourOf(b.zhangfu), QColor(), colourOf(b.riseRange), QColor(), colourOf(b.fallRange)};
        rows.append(r);
    }
    lastPage_ = blocks_.size() % kPageRows != 0;
    setContentDataArray(rows);
}

void AxHorverQuoteView::pullPrePage()
{
    if (multiPage_ && scrollDelegate_ && scrollLife_)
        scrollDelegate_->scrollToPrePage();
}

void AxHorverQuoteView::pullNextPage()
{
    if (multiPage_ && !lastPage_ && scrollDelegate_ && scrollLife_)
        scrollDelegate_->scrollToNextPage();
}

void AxHorverQuoteView::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool)
{
    const qreal y = s->contentOffset().y();
    const qreal bottom = y + s->frame().height() - std::max(s->contentSize().height(), s->frame().height());
    if (y < -kPullDistance)
        pullPrePage();
    else if (bottom > kPullDistance)
        pullNextPage();
}

QStringList AxHorverQuoteView::rowTexts(int row) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    return QStringList{rows_[row].name} + rows_[row].values;
}

axp::TableViewCell* AxHorverQuoteView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    static const QString kId = QStringLiteral("AxHorverQuoteCell");
    auto* cell = t->dequeueReusableCellWithIdentifier(kId);
    const int n = int(heads_.size());
    const qreal w = frame().width();
    const qreal cw = valueColumnWidth();
    if (!cell || cell->contentView()->viewWithTag(kTagValue + n - 1) == nullptr ||
        cell->contentView()->viewWithTag(kTagValue + n) != nullptr) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kId);
        axp::View* c = cell->contentView();
        label(c, axp::Rect(10, 4, kNameWidth - 10, 20), 15, axp::TextAlignment::Left, uiColor("#333333"))->setTag(kTagName);
        label(c, axp::Rect(10, 24, kNameWidth - 10, 16), 11, axp::TextAlignment::Left, uiColor("#b3b3b3"))->setTag(kTagCode);
        auto* values = new axp::View(axp::Rect(), c);
        values->setBackgroundColor(Qt::transparent);
        values->setClipsToBounds(true);
        values->setTag(kTagValues);
        for (int i = 0; i < n; ++i)
            label(values, axp::Rect(), 14, axp::TextAlignment::Right, uiColor("#333333"))->setTag(kTagValue + i);
    }
    const AxHorverQuoteRow& r = rows_[p.row];
    axp::View* c = cell->contentView();
    c->viewWithTag(kTagValues)->setFrame(axp::Rect(kNameWidth, 0, std::max<qreal>(0, w - kNameWidth), kRowHeight));
    for (int i = 0; i < n; ++i)
        c->viewWithTag(kTagValue + i)->setFrame(valueFrame(i, cw, offset_, kRowHeight));
    static_cast<axp::Label*>(c->viewWithTag(kTagName))->setText(r.name);
    static_cast<axp::Label*>(c->viewWithTag(kTagCode))->setText(r.code);
    for (int i = 0; i < n; ++i) {
        auto* l = static_cast<axp::Label*>(c->viewWithTag(kTagValue + i));
        l->setText(i < r.values.size() ? r.values[i] : QString());
        const QColor col = i < r.colors.size() ? r.colors[i] : QColor();
        l->setTextColor(col.isValid() ? col : uiColor("#333333"));
    }
    return cell;
}

void AxHorverQuoteView::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, true);
    if (quoteDelegate_ && quoteLife_)
        quoteDelegate_->selectRowIndex(p.row);
}

} // namespace ax
