#include "widgets/cell/AxTableCells.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"

namespace ax {

AxBaseTableCell::AxBaseTableCell(const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
}

void AxBaseTableCell::selectEvent() { contentView()->setBackgroundColor(Qt::gray); }
void AxBaseTableCell::deselectEvent() { contentView()->setBackgroundColor(Qt::transparent); }

AxImageTableCell::AxImageTableCell(axp::TableViewCellStyle style, const QString& reuseIdentifier)
    : axp::TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Qt::transparent);
}

void AxImageTableCell::createImageViewByFrame(const axp::Rect&, const QString& imgName, int tag) {
    imageView()->setImage(AxConfigrationHelpers::getImgFile(imgName));
    imageView()->setTag(tag);
}

void AxImageTableCell::createTextLabelByFrame(const axp::Rect&, const QString& content, int tag) {
    axp::Label* l = textLabel();
    l->setText(content);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(15));
    l->setTag(tag);
}

AxImageTableViewWidgets::AxImageTableViewWidgets(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview) {
    tableView_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setBackgroundColor(Qt::transparent);
}

AxImageTableViewWidgets::~AxImageTableViewWidgets() {
    // Cells never shown have no parent yet.
    for (const auto& c : std::as_const(tableCells_))
        if (c && !c->superview()) delete c.data();
}

void AxImageTableViewWidgets::readloadTableCells(const QList<axp::TableViewCell*>& cells) {
    for (const auto& c : std::as_const(tableCells_))
        if (c && !c->superview() && !cells.contains(c.data())) delete c.data();
    tableCells_.clear();
    for (axp::TableViewCell* c : cells) tableCells_.append(c);
    tableView_->reloadData();
}

QList<axp::TableViewCell*> AxImageTableViewWidgets::tableCells() const {
    QList<axp::TableViewCell*> out;
    for (const auto& c : tableCells_) out.append(c.data());
    return out;
}

axp::TableViewCell* AxImageTableViewWidgets::tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) {
    axp::TableViewCell* c = tableCells_.value(p.row);
    return c ? c : new axp::TableViewCell(); // a cell that went away leaves an empty row
}

void AxImageTableViewWidgets::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) {
    QPointer<axp::TableView> guard(table);
    if (auto* d = delegate()) d->didSelectRowAtIndexPath(p.row);
    if (guard) guard->deselectRowAtIndexPath(p, false);
}

AxexpansionTableOneCell::AxexpansionTableOneCell(axp::TableViewCellStyle style, const QString& reuseIdentifier)
    : axp::TableViewCell(style, reuseIdentifier) {
    const qreal w = axp::Screen::main().width();
    auto background = [this, w](const char* name) {
        auto* v = new axp::ImageView(axp::Rect(0, 0, w, 30), this);
        v->setImage(axp::Image::named(QString::fromLatin1(name)));
        v->setHidden(true);
        v->setBackgroundColor(Qt::transparent);
        return v;
    };
    expansionBg_ = background("zixun_column_bg");
    expansionBgH_ = background("zixun_column_bg_h");
    label_ = new axp::Label(axp::Rect(10, 0, w - 50, 30), this);
    label_->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 14));
    label_->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#3A3A3A")));
    label_->setBackgroundColor(Qt::transparent);
    imgView_ = new axp::ImageView(axp::Rect(w - 40, 0, 30, 30), this);
    imgView_->setBackgroundColor(Qt::transparent);
    bringSubviewToFront(label_);
    bringSubviewToFront(imgView_);
    cellSeparator_ = new axp::ImageView(axp::Rect(0, 29.5, w, 0.5), contentView());
    cellSeparator_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#BABABA")));
}

void AxexpansionTableOneCell::changeArrowWithStatus(bool unfolded) {
    imgView_->setImage(AxConfigrationHelpers::getImgFile(unfolded ? QStringLiteral("zixun_icon_unfold_h")
                                                                  : QStringLiteral("zixun_icon_unfold")));
    expansionBg_->setHidden(unfolded);
    expansionBgH_->setHidden(!unfolded);
    cellSeparator_->setBackgroundColor(
        AxConfigrationHelpers::uiColorFromString(unfolded ? QStringLiteral("#E4D4B8") : QStringLiteral("#BABABA")));
}

void AxexpansionTableOneCell::OnMultiContentClick(QObject* sender) {
    if (auto* d = delegate()) d->multiBtnOnClick(sender);
}

} // namespace ax
