#include "widgets/popmenu/AxPopViewWidget.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"

namespace ax {

AxPopViewWidget::AxPopViewWidget(int style) : widgtStyle_(style) {}

AxPopViewWidget::~AxPopViewWidget() {
    delegate_ = nullptr;
    // In a host or not, the backdrop (and the list in it) goes with the widget.
    delete rootView_.data();
}

void AxPopViewWidget::setTitleArray(const QStringList& titles) {
    titleArray_ = titles;
    showAgainIfShown();
}

void AxPopViewWidget::setIconArray(const QStringList& icons) {
    if (widgtStyle_ != TitlesWithIcons) return;
    iconArray_ = icons;
    showAgainIfShown();
}

void AxPopViewWidget::showAgainIfShown() {
    if (rootView_ && rootView_->superview()) showPopViewInView(rootView_->superview(), true);
}

bool AxPopViewWidget::checkSuperviewIsView(axp::View* view) const {
    return rootView_ && view && rootView_->superview() == view;
}

void AxPopViewWidget::showPopViewInView(axp::View* host, bool animated) {
    if (!host) return;
    if (!rootView_) {
        auto* root = new axp::Control();
        root->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5));
        root->setClipsToBounds(true);
        root->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { dismissPopViewAnimated(true); }, this);
        rootView_ = root;
        auto* table = new axp::TableView(axp::Rect(), axp::TableViewStyle::Plain, root);
        table->setBackgroundColor(Qt::white);
        table->setDataSource(this);
        table->setDelegate(this);
        contentTableView_ = table;
    }
    axp::TableView* table = contentTableView_;
    table->reloadData();
    const qreal w = host->width(), h = host->height();
    rootView_->setFrame(axp::Rect(0, kTopOffset, w, h - kTopOffset));
    const qreal listHeight = titleArray_.size() * kRowHeight;
    table->setScrollEnabled(h < listHeight);
    if (!animated) {
        table->setFrame(axp::Rect(0, 0, w, listHeight));
        rootView_->setUserInteractionEnabled(true);
        host->addSubview(rootView_);
        return;
    }
    rootView_->setUserInteractionEnabled(false);
    host->addSubview(rootView_);
    table->setFrame(axp::Rect(0, 0, w, table->height()));
    QPointer<axp::Control> root = rootView_;
    axp::ViewAnimation::animate(
        kAnimation, [table, w, listHeight] { table->setFrame(axp::Rect(0, 0, w, listHeight)); },
        [root](bool) {
            if (root) root->setUserInteractionEnabled(true);
        },
        this);
}

void AxPopViewWidget::dismissPopViewAnimated(bool animated) {
    if (!rootView_) return;
    if (!animated) {
        rootView_->removeFromSuperview();
        return;
    }
    QPointer<axp::TableView> table = contentTableView_;
    QPointer<axp::Control> root = rootView_;
    axp::ViewAnimation::animate(
        kAnimation,
        [table] {
            if (table) table->setFrame(axp::Rect(table->left(), table->top(), table->width(), 0));
        },
        [root](bool) {
            if (root) root->removeFromSuperview();
        },
        this);
}

axp::TableViewCell* AxPopViewWidget::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) {
    const bool icons = widgtStyle_ == TitlesWithIcons;
    const QString id = icons ? QStringLiteral("AxPopViewIconCellIdentifier") : QStringLiteral("AxPopViewDefaultCellIdentifier");
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::Gray);
        if (icons) {
            auto* image = new axp::ImageView(axp::Rect(12, 6, 30, 30), cell->contentView());
            image->setTag(501);
            image->setBackgroundColor(Qt::transparent);
            auto* label = new axp::Label(axp::Rect(50, 11, 272, 21), cell->contentView());
            label->setTag(502);
            label->setBackgroundColor(Qt::transparent);
        } else {
            cell->textLabel()->setFont(axp::Font::systemFont(18));
        }
    }
    const QString title = titleArray_.value(p.row);
    if (icons) {
        if (auto* image = dynamic_cast<axp::ImageView*>(cell->contentView()->viewWithTag(501)))
            image->setImage(AxConfigrationHelpers::getImgFile(iconArray_.value(p.row)));
        if (auto* label = dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(502))) label->setText(title);
    } else {
        cell->textLabel()->setText(title);
    }
    return cell;
}

void AxPopViewWidget::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) {
    table->deselectRowAtIndexPath(p, true);
    newestClickedRow_ = p.row < titleArray_.size() ? p.row : -1;
    QPointer<AxPopViewWidget> self(this);
    if (auto* d = delegate()) d->popViewWidgetDidSelectRow(this, newestClickedRow_);
    if (self) dismissPopViewAnimated(false);
}

} // namespace ax
