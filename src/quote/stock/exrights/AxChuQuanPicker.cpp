#include "quote/stock/exrights/AxChuQuanPicker.h"

#include "platform/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "quote/chart/AxKlineDataPackHD.h"

#include <algorithm>

namespace ax {

AxChuQuanPicker::AxChuQuanPicker(axp::View* host) : host_(host) {}

AxChuQuanPicker::~AxChuQuanPicker() { closeViews(); }

const QStringList& AxChuQuanPicker::captions()
{
    static const QStringList c{QStringLiteral("向前复权"), QStringLiteral("向后复权"), QStringLiteral("定点复权"),
                               QStringLiteral("取消")};
    return c;
}

std::optional<QString> AxChuQuanPicker::pickerViewTitleForRowForComponent(axp::PickerView*, int row, int)
{
    if (row < 0 || row >= captions().size())
        return std::nullopt;
    return captions()[row];
}

ChuQuanView* AxChuQuanPicker::openView() const { return view_; }

ChuQuanView* AxChuQuanPicker::makeView(std::int64_t index, std::int64_t day, int tag)
{
    const double w = host_->width(), h = host_->height();
    if (!dim_) {
        dim_ = new axp::View(axp::Rect(0, 0, w, h), host_);
        dim_->setBackgroundColor(QColor(128, 128, 128));
        dim_->setAlpha(0.5);
        dim_->setTag(kDimTag);
    }
    auto* v = new ChuQuanView(axp::Rect(0, h - kHeight, w, kHeight), host_);
    v->setIndex(index);
    v->setDay(day);
    v->setTag(tag);
    v->setBackgroundColor(Qt::black);
    host_->bringSubviewToFront(dim_);
    host_->bringSubviewToFront(v);
    dim_->setHidden(false);
    v->setHidden(false);
    return v;
}

void AxChuQuanPicker::putSheet(ChuQuanView* into, axp::View* content)
{
    // Each step has its own sheet and picker: a sheet deletes itself, with its
    // content, once it has slid away.
    sheet_ = new AxPickerViewSheet(content);
    sheet_->setSheetDelegate(this);
    sheet_->setFrame(axp::Rect(0, 0, into->width(), kHeight));
    into->addSubview(sheet_);
    sheet_->setHidden(false);
}

void AxChuQuanPicker::chuQuanBtnClicked(std::optional<std::pair<std::int64_t, std::int64_t>> mark)
{
    auto store = store_.lock();
    if (!store || !host_)
        return;
    closeViews();
    const std::int64_t index = mark ? mark->first : store->getClosedChuQuanIndexFromDate();
    const std::int64_t day = mark ? mark->second : store->findClosedChuQuanDateFromToday();
    picker_ = new axp::PickerView(axp::Rect(0, 0, host_->width(), 216));
    picker_->setShowsSelectionIndicator(true);
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    view_ = makeView(index, day, kModeTag);
    putSheet(view_, picker_);
    picker_->reloadAllComponents();
    picker_->selectRow(int(std::max<std::int64_t>(captionIndex_, 0)), 0, false);
}

void AxChuQuanPicker::fixedChuQuanDateSelect()
{
    if (!host_)
        return;
    datePicker_ = new axp::DatePicker(axp::Rect(0, 0, host_->width(), 216));
    datePicker_->setDatePickerMode(axp::DatePickerMode::Date);
    datePicker_->setDate(axp::Clock::current().wallNow());
    if (view_ && view_->tag() == kModeTag) {
        view_->setTag(kDateTag);
    } else {
        closeViews();
        view_ = makeView(0, 0, kDateTag);
    }
    putSheet(view_, datePicker_);
}

bool AxChuQuanPicker::onSheetDidDone()
{
    auto store = store_.lock();
    if (!view_ || !store) {
        closeViews();
        return true;
    }
    if (view_->tag() == kModeTag) {
        const int row = std::clamp(picker_ ? picker_->selectedRowInComponent(0) : 0, 0, int(captions().size()) - 1);
        captionIndex_ = row;
        const ChuQuan* event = store->getChuQuanData(view_->day());
        if (event && store->chuQuanWithType(row, *event)) {
            fixedChuQuanDateSelect(); // the mode sheet slides away, the date sheet takes the view
            return true;
        }
        closeViews();
        return true;
    }
    if (view_->tag() == kDateTag) {
        const QDateTime picked = datePicker_ ? datePicker_->date() : QDateTime();
        const std::int64_t date = picked.date().year() * 10000 + picked.date().month() * 100 + picked.date().day();
        // A date without a bar changes nothing, and the customer is told so.
        const bool done = store->setSelectedDate(date);
        closeViews();
        alertWithMessage(done ? QStringLiteral("定点复权成功！") : QStringLiteral("所选日期没有K线，复权未改变"));
    }
    return true;
}

bool AxChuQuanPicker::onSheetDidCancel()
{
    closeViews();
    return true;
}

void AxChuQuanPicker::closeViews()
{
    // Later, not now: the sheet whose button closes them is still at work.
    for (axp::View* v : {static_cast<axp::View*>(view_.data()), dim_.data()}) {
        if (v) {
            v->setHidden(true);
            v->removeFromSuperview();
            v->deleteLater();
        }
    }
    view_ = nullptr;
    dim_ = nullptr;
}

void AxChuQuanPicker::alertWithMessage(const QString& text)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示信息"), text, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible())
        delete alert; // no window to show it in
}

} // namespace ax
