#include "info/messages/AxAPNsView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ax {

namespace {

void colourRow(axp::TableViewCell* cell, bool isNew)
{
    axp::View* content = cell ? cell->contentView() : nullptr;
    if (!content)
        return;
    if (auto* title = dynamic_cast<axp::Label*>(content->viewWithTag(AxAPNsView::kTitleTag)))
        title->setTextColor(uiColor("#373737"));
    if (auto* time = dynamic_cast<axp::Label*>(content->viewWithTag(AxAPNsView::kTimeTag)))
        time->setTextColor(uiColor("#727272"));
    if (axp::View* icon = content->viewWithTag(AxAPNsView::kIconTag))
        icon->setHidden(!isNew);
}
} // namespace

AxAPNsView::AxAPNsView(const axp::Rect& frame, axp::View* superview) : AxTableViewOne(frame, superview)
{
    setAxDelegate(this);
    setMultiPages(true);
    setGettingData(false);
    setBackgroundColor(uiColor("#ececec"));
    setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    QPointer<AxAPNsView> self(this);
    // The model asks for page 0 as it is made.
    model_ = std::make_unique<AxAPNsViewModel>([self](bool notRead) {
        if (self && self->homePage())
            self->homePage()->onNewNotifyMessageNotRead(notRead);
    });
    emptyLabel_ = new axp::Label(axp::Rect(0, 12, frame.width(), 20), this);
    emptyLabel_->setText(QStringLiteral("暂无消息"));
    emptyLabel_->setTextAlignment(axp::TextAlignment::Center);
    emptyLabel_->setFont(axp::Font::systemFont(14));
    emptyLabel_->setTextColor(uiColor("#888888"));
    emptyLabel_->setBackgroundColor(Qt::transparent);
    emptyLabel_->setHidden(true); // until the first list has come
    connect(model_.get(), &AxAPNsViewModel::reloaded, this, [this] {
        reloadData();
        emptyLabel_->setHidden(model_->rowCount() > 0);
    });
    // After the model has taken the event: a list answer, good or failed, ends the load.
    connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventData, this, &AxAPNsView::afterEvent);
}

AxAPNsView::~AxAPNsView() { setAxDelegate(nullptr); }

void AxAPNsView::afterEvent(const AxNotifyInfoEvent& event)
{
    if ((event.type == AxNotifyInfoEvent::ListPage || event.type == AxNotifyInfoEvent::Receipt) && gettingData() &&
        !model_->isLoading())
        setGettingData(false);
}

bool AxAPNsView::scrollToPrePage()
{
    requestPrevPage();
    return true;
}

bool AxAPNsView::scrollToNextPage()
{
    requestNextPage();
    return true;
}

int AxAPNsView::tableViewNumberOfRowsInSection(axp::TableView* t, int section)
{
    return std::min(AxTableViewOne::tableViewNumberOfRowsInSection(t, section), model_->rowCount());
}

void AxAPNsView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (p.row >= 0 && p.row < model_->rowCount())
        model_->didSelectRow(p.row);
}

void AxAPNsView::layoutForNewInformation(axp::TableViewCell* cell) { colourRow(cell, true); }
void AxAPNsView::layoutForNormalInformation(axp::TableViewCell* cell) { colourRow(cell, false); }

axp::TableViewCell* AxAPNsView::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    const QString id = QStringLiteral("APNsCell");
    axp::TableViewCell* cell = dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Value1, id);
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        auto* title = new axp::Label(axp::Rect(5, 1, 255, 42), cell->contentView());
        title->setFont(QFont(QStringLiteral("Arial"), 16));
        title->setBackgroundColor(Qt::transparent);
        title->setTag(kTitleTag);
        auto* time = new axp::Label(axp::Rect(200, 29, 120, 14), cell->contentView());
        time->setFont(QFont(QStringLiteral("Arial"), 12));
        time->setBackgroundColor(Qt::transparent);
        time->setTag(kTimeTag);
        // Where the system's Arial is wider, the full date and time still fit the slot.
        time->setAdjustsFontSizeToFitWidth(true);
        time->setMinimumScaleFactor(0.7);
        axp::View* icon = nullptr;
        const axp::Image img = axp::Image::named(QStringLiteral("info_new"));
        if (!img.isNull()) {
            icon = new axp::ImageView(img, cell->contentView());
        } else {
            // Where the package has no picture, a small red tag says the same.
            auto* tag = new axp::Label(axp::Rect(), cell->contentView());
            tag->setText(QStringLiteral("NEW"));
            tag->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
            tag->setTextColor(Qt::white);
            tag->setTextAlignment(axp::TextAlignment::Center);
            tag->setBackgroundColor(uiColor("#e0312c"));
            icon = tag;
        }
        icon->setFrame(axp::Rect(283, 10, 32, 15));
        icon->setTag(kIconTag);
        icon->setHidden(true);
    }
    if (p.row < model_->rowCount()) {
        const AxAPNsViewModel::Row r = model_->row(p.row);
        if (auto* title = dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(kTitleTag)))
            title->setText(r.title);
        if (auto* time = dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(kTimeTag)))
            time->setText(r.time);
        if (r.isNew)
            layoutForNewInformation(cell);
        else
            layoutForNormalInformation(cell);
    }
    return cell;
}

} // namespace ax
