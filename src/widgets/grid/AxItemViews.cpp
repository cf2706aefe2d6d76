#include "widgets/grid/AxItemViews.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace ax {

namespace {
double screenWidth() { return axp::Screen::main().width(); }

void makeStrip(axp::View* host, axp::View*& strip, axp::Label*& title, const QString& text) {
    strip = new axp::View(axp::Rect(), host);
    strip->setBackgroundColor(uiColor("#fafafa"));
    strip->setBorderWidth(1);
    strip->setBorderColor(uiColor("#dddddd"));
    title = new axp::Label(axp::Rect(), strip);
    title->setTextColor(uiColor("#383838"));
    title->setTextAlignment(axp::TextAlignment::Left);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setBackgroundColor(Qt::transparent);
    title->setText(text);
}

axp::Label* itemLabel(axp::View* host) {
    auto* l = new axp::Label(axp::Rect(), host);
    l->setTextColor(uiColor("#545454"));
    l->setTextAlignment(axp::TextAlignment::Left);
    l->setLineBreakMode(axp::LineBreakMode::TruncateTail);
    l->setFont(axp::Font::fontWithName(QStringLiteral("Helvetica Neue"), 12));
    l->setBackgroundColor(Qt::transparent);
    return l;
}
} // namespace

AxOneTitleView::AxOneTitleView(const QString& title, axp::View* superview) : axp::View(axp::Rect(), superview) {
    makeStrip(this, upview_, titleText_, title);
}

void AxOneTitleView::setFrame(const axp::Rect& f) {
    axp::View::setFrame(f);
    _layout();
}

void AxOneTitleView::_layout() {
    upview_->setFrame(axp::Rect(0, 0, screenWidth(), titleHeight));
    titleText_->setFrame(axp::Rect(flap, (titleHeight - 20) * 0.5, 301, 20));
}

AxItemView::AxItemView(const QString& title, const QString& value, axp::View* superview)
    : AxOneTitleView(title, superview) {
    bottomview_ = new axp::View(axp::Rect(), this);
    valueText_ = new axp::Label(axp::Rect(), bottomview_);
    valueText_->setNumberOfLines(0);
    valueText_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    valueText_->setTextAlignment(axp::TextAlignment::Left);
    valueText_->setTextColor(uiColor("#545454"));
    valueText_->setBackgroundColor(Qt::transparent);
    valueText_->setText(value);
}

void AxItemView::_layout() {
    if (titleText_->text().isEmpty()) {
        titleHeight = 0;
        upview_->setFrame(axp::Rect());
        titleText_->setFrame(axp::Rect());
    } else {
        AxOneTitleView::_layout();
    }
    const double stripH = upview_->height();
    bottomview_->setFrame(axp::Rect(0, stripH, screenWidth(), height() - stripH));
    valueText_->setFrame(axp::Rect(flap, valueUpVflap, screenWidth() - 2 * flap,
                                   bottomview_->height() - bottomVflap - valueUpVflap));
    valueText_->setFont(AxConfigrationHelpers::systemFontOfSize(double(valueFontSize)));
}

AxItemTableViewCell::AxItemTableViewCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier()) {
    setBackgroundColor(Qt::transparent);
    leftOne_ = itemLabel(contentView());
    rightOne_ = itemLabel(contentView());
    rightOne_->setTextAlignment(axp::TextAlignment::Right);
    rightOne_->setTextColor(uiColor("#246fce"));
    line_ = new axp::ImageView(axp::Rect(), contentView());
    line_->setBackgroundColor(uiColor("#dddddd"));
}

void AxItemTableViewCell::setFrame(const axp::Rect& f) {
    axp::TableViewCell::setFrame(f);
    const double W = f.width();
    leftOne_->setFrame(axp::Rect(15, 0, 140, 25));
    rightOne_->setFrame(axp::Rect(W - 15 - 140, 0, 140, 25));
    line_->setFrame(axp::Rect(15, 24, std::trunc(W - 30), 1));
}

axp::TableView* AxItemTableView::makeList(axp::View* host, const axp::Rect& r) {
    auto* t = new axp::TableView(r, axp::TableViewStyle::Plain, host);
    t->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    t->setBackgroundColor(Qt::transparent);
    t->setRowHeight(25);
    return t;
}

AxItemTableView::AxItemTableView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    contentView_ = makeList(this, bounds());
    contentView_->setDataSource(this);
    contentView_->setDelegate(this);
}

void AxItemTableView::setFrame(const axp::Rect& f) {
    axp::View::setFrame(f);
    contentView_->setFrame(bounds());
}

axp::TableViewCell* AxItemTableView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) {
    auto* cell = static_cast<AxItemTableViewCell*>(t->dequeueReusableCellWithIdentifier(AxItemTableViewCell::identifier()));
    if (!cell) {
        cell = new AxItemTableViewCell();
        auto* sel = new axp::View(axp::Rect(axp::Point(0, 0), frame().size()));
        sel->setBackgroundColor(
            AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("info_table_selectcolor"), QStringLiteral("bc")));
        cell->setSelectedBackgroundView(sel);
    }
    const QVariantMap row = p.row < contentArray_.size() ? contentArray_[p.row] : QVariantMap();
    cell->leftOne()->setText(row.value(QStringLiteral("fund_item")).toString());
    cell->rightOne()->setText(row.value(QStringLiteral("fund_item_value")).toString());
    return cell;
}

AxTitleAndTableView::AxTitleAndTableView(const axp::Rect& frame, axp::View* superview)
    : AxItemTableView(frame, superview) {
    makeStrip(this, upview_, titleText_, QString());
    _layout();
}

void AxTitleAndTableView::setFrame(const axp::Rect& f) {
    axp::View::setFrame(f);
    _layout();
}

void AxTitleAndTableView::_layout() {
    upview_->setFrame(axp::Rect(0, 0, width(), titleHeight));
    titleText_->setFrame(axp::Rect(flap, (titleHeight - 20) * 0.5, 301, 20));
    contentView_->setFrame(axp::Rect(0, titleHeight, width(), height() - titleHeight));
}

AxNavigateTitleView::AxNavigateTitleView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    nameLabel_ = new axp::Label(axp::Rect(0, 2, frame.width(), 28), this);
    nameLabel_->setTextAlignment(axp::TextAlignment::Center);
    nameLabel_->setFont(axp::Font::systemFont(20));
    nameLabel_->setTextColor(Qt::white);
    nameLabel_->setBackgroundColor(Qt::transparent);
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    nameLabel_->setBaselineAdjustment(axp::BaselineAdjustment::AlignCenters);
    codeLabel_ = new axp::Label(axp::Rect(0, 26, frame.width(), 14), this);
    codeLabel_->setTextAlignment(axp::TextAlignment::Center);
    codeLabel_->setFont(axp::Font::systemFont(12));
    codeLabel_->setTextColor(Qt::white);
    codeLabel_->setBackgroundColor(Qt::transparent);
    codeLabel_->setAdjustsFontSizeToFitWidth(true);
}

AxInfoGridViewItem::AxInfoGridViewItem(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview) {
    setBackgroundColor(Qt::transparent);
    textBeginPos = int(frame.height() / 2);
    QPointer<AxInfoGridViewItem> self(this);
    addTarget(axp::ControlEventTouchDown, [self](axp::Control*) { if (self) self->itemTouchedDown(); }, this);
    addTarget(axp::ControlEventTouchUpInside, [self](axp::Control*) { if (self) self->itemTouchedUpInside(); }, this);
    addTarget(axp::ControlEventTouchUpOutside, [self](axp::Control*) { if (self) self->itemTouchedUpOutside(); }, this);
    addTarget(axp::ControlEventTouchCancel, [self](axp::Control*) { if (self) self->itemTouchedCancel(); }, this);
}

void AxInfoGridViewItem::setFrame(const axp::Rect& r, const axp::Image& image, const axp::Image& high,
                                  const QString& text, const QColor& border) {
    const double W = r.width(), H = r.height();
    const axp::Rect iconRect((W - imageWidth) * 0.5, imageBeginPos, imageWidth, imageHeight);
    if (!image.isNull()) {
        enterImage_ = new axp::ImageView(iconRect, this);
        enterImage_->setImage(image);
        enterImage_->setBackgroundColor(Qt::transparent);
    }
    if (!high.isNull()) {
        enterHImage_ = new axp::ImageView(iconRect, this);
        enterHImage_->setImage(high);
        enterHImage_->setHidden(true);
    }
    if (!text.isNull()) {
        enterText_ = new axp::Label(axp::Rect(0, textBeginPos, W, textHeight), this);
        enterText_->setTextAlignment(axp::TextAlignment::Center);
        enterText_->setFont(axp::Font::fontWithName(QStringLiteral("Helvetica Neue"), 10));
        enterText_->setTextColor(uiColor("#868686"));
        enterText_->setAdjustsFontSizeToFitWidth(true);
        enterText_->setBackgroundColor(Qt::transparent);
        enterText_->setText(text);
    }
    if (border.isValid()) {
        // Right and bottom lines only: neighbouring items share them.
        for (const axp::Rect& line : {axp::Rect(W, 0, 1, H), axp::Rect(0, H, W + 1, 1)}) {
            auto* v = new axp::View(line, this);
            QColor c = border;
            c.setAlphaF(0.5);
            v->setBackgroundColor(c);
        }
    }
}

void AxInfoGridViewItem::selectEvent() {
    if (!canClick || !enterImage_ || !enterHImage_) return;
    setAlpha(1);
    enterImage_->setHidden(true);
    enterHImage_->setHidden(false);
    bringSubviewToFront(enterHImage_);
    setBackgroundColor(uiColor("#EDEDED"));
}

void AxInfoGridViewItem::deselectEvent() {
    if (!canClick || !enterImage_ || !enterHImage_) return;
    setAlpha(1);
    enterImage_->setHidden(false);
    bringSubviewToFront(enterImage_);
    enterHImage_->setHidden(true);
    setBackgroundColor(uiColor("#FAFAFA"));
}

void AxInfoGridViewItem::itemTouchedUpInside() {
    deselectEvent();
    if (InfoGridViewItemDelegate* d = delegate()) d->selectedGrid(infoItemID);
}

axp::Rect VerticallyAlignedLabel::textRectForBounds(const axp::Rect& b, int lines) const {
    axp::Rect r = axp::Label::textRectForBounds(b, lines);
    switch (verticalAlignment_) {
    case 0: r.moveTop(b.y()); break;
    case 2: r.moveTop(b.y() + b.height() - r.height()); break;
    default: r.moveTop(b.y() + (b.height() - r.height()) * 0.5); break;
    }
    return r;
}

} // namespace ax
