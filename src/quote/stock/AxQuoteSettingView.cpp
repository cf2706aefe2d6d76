#include "quote/stock/AxQuoteSettingView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "quote/stock/AxStockUi.h"

#include <QDate>

namespace ax {

using namespace stockui;

// --- overlay choice ------------------------------------------------------------------------------------

struct QuoteTrendSettingPage::Glue final : axp::TableViewDataSource, axp::TableViewDelegate {
    explicit Glue(QuoteTrendSettingPage* p) : page(p) {}
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return page->numberOfRows(); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override
    {
        axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("QUOTESETCELL"));
        if (!cell) {
            cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("QUOTESETCELL"));
            cell->setBackgroundColor(Qt::transparent);
        }
        axp::Label* l = cell->textLabel();
        l->setText(page->titleAt(p.row));
        l->setTextColor(p.row == page->selected_ ? kRise : kValue);
        l->setTextAlignment(axp::TextAlignment::Center);
        l->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        return cell;
    }
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 40; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override { page->chooseRow(p.row); }
    QuoteTrendSettingPage* page;
};

QuoteTrendSettingPage::QuoteTrendSettingPage(AxQuoteSettingView* host)
    : axp::View(axp::Rect(), host), host_(host), glue_(std::make_unique<Glue>(this))
{
    indexes_[0] = std::make_shared<AxStockBasicInfo>(QStringLiteral("上证指数"), QStringLiteral("1A0001"), 0x1100);
    indexes_[1] = std::make_shared<AxStockBasicInfo>(QStringLiteral("深证成指"), QStringLiteral("2A01"), 0x1200);
    titleLabel_ = makeLabel(this, axp::Rect(), kHint, 12, axp::TextAlignment::Center);
    titleLabel_->setText(QStringLiteral("选择指数"));
    titleLabel_->setBackgroundColor(hex("#f6f6f8"));
    titleLabel_->setBorderWidth(1);
    titleLabel_->setBorderColor(kBorder);
    table_ = new axp::TableView(axp::Rect(), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setScrollEnabled(false);
    table_->setDataSource(glue_.get());
    table_->setDelegate(glue_.get());
}

QuoteTrendSettingPage::~QuoteTrendSettingPage()
{
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

QString QuoteTrendSettingPage::titleAt(int row) const
{
    if (row == 0 || row == 1)
        return indexes_[row]->name();
    return row == 2 ? QStringLiteral("取消叠加") : QString();
}

void QuoteTrendSettingPage::layoutSubviews()
{
    titleLabel_->setFrame(axp::Rect(0, 0, width(), 30));
    table_->setFrame(axp::Rect(0, 45, width(), 135));
}

void QuoteTrendSettingPage::willMoveToWindow(axp::Window* w)
{
    if (!w)
        return;
    selected_ = -1;
    if (auto* d = host_->delegate()) {
        const auto current = d->basicInfoOfOverlay();
        if (!current)
            selected_ = 2;
        else if (current == indexes_[0])
            selected_ = 0;
        else if (current == indexes_[1])
            selected_ = 1;
    }
    table_->reloadData();
}

void QuoteTrendSettingPage::chooseRow(int row)
{
    if (auto* d = host_->delegate())
        d->setOverlayWithBasicInfo(row == 0 || row == 1 ? indexes_[row] : nullptr);
    host_->selfPressed();
}

// --- date picker -------------------------------------------------------------------------------------------

struct QuoteHisSelView::Glue final : axp::PickerViewDataSource, axp::PickerViewDelegate {
    explicit Glue(QuoteHisSelView* v) : view(v) {}
    int numberOfComponentsInPickerView(axp::PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(axp::PickerView*, int) override { return view->dates_.size(); }
    qreal pickerViewWidthForComponent(axp::PickerView*, int) override { return 165; }
    qreal pickerViewRowHeightForComponent(axp::PickerView*, int) override { return 40; }
    std::optional<QString> pickerViewTitleForRowForComponent(axp::PickerView*, int row, int) override
    {
        if (row < 0 || row >= view->dates_.size())
            return std::nullopt;
        return QuoteHisSelView::rowText(view->dates_[row]);
    }
    QuoteHisSelView* view;
};

QuoteHisSelView::QuoteHisSelView(AxQuoteSettingView* host)
    : axp::View(axp::Rect(), host), host_(host), glue_(std::make_unique<Glue>(this))
{
    picker_ = new axp::PickerView(axp::Rect(20, 3, 187, 162), this);
    picker_->setDataSource(glue_.get());
    picker_->setDelegate(glue_.get());
    auto button = [this](const QString& title, const axp::Rect& r) {
        auto* b = new axp::Button(r, this);
        b->setTitle(title);
        b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(12));
        b->setTitleColor(kValue);
        b->setBackgroundColor(Qt::white);
        b->setBorderWidth(1);
        b->setBorderColor(kBorder);
        b->setCornerRadius(6);
        return b;
    };
    button(QStringLiteral("确定"), axp::Rect(227, 43, 50, 23))
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { sureBtnPressed(); }, this);
    button(QStringLiteral("取消"), axp::Rect(227, 96, 50, 23))
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { cancelBtnPressed(); }, this);
}

QuoteHisSelView::~QuoteHisSelView()
{
    picker_->setDataSource(nullptr);
    picker_->setDelegate(nullptr);
}

QString QuoteHisSelView::rowText(const QString& yyyymmdd)
{
    static const char* const kWeekdays[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    const QDate d = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return yyyymmdd;
    return QStringLiteral("%1年%2月%3日")
               .arg(d.year(), 4, 10, QLatin1Char('0'))
               .arg(d.month(), 2, 10, QLatin1Char('0'))
               .arg(d.day(), 2, 10, QLatin1Char('0')) +
           QString::fromUtf8(kWeekdays[d.dayOfWeek() % 7]);
}

void QuoteHisSelView::setObjectArray(const QStringList& dates)
{
    if (dates != dates_) {
        dates_ = dates;
        auto* d = host_->delegate();
        index_ = d ? d->getKlineFOcuseIndex() : -1;
    }
    picker_->reloadAllComponents();
}

QString QuoteHisSelView::currentDate() const
{
    return index_ >= 0 && index_ < dates_.size() ? dates_[int(index_)] : QStringLiteral("--");
}

void QuoteHisSelView::willMoveToWindow(axp::Window* w)
{
    if (!w || dates_.isEmpty())
        return;
    if (index_ == -1)
        index_ = dates_.size() - 1;
    if (index_ >= 0 && index_ < dates_.size())
        picker_->selectRow(int(index_), 0, false);
}

void QuoteHisSelView::sureBtnPressed()
{
    host_->setType(3);
    const int n = dates_.size();
    QuoteHisTrendView* view = host_->hisTrendView();
    if (n == 0) {
        index_ = -1;
        view->setEnablePrev(false);
        view->setEnableNext(false);
        view->setDateStr(currentDate());
        return;
    }
    const int row = picker_->selectedRowInComponent(0);
    index_ = row >= 0 && row < n ? row : n - 1;
    view->setEnablePrev(index_ != 0 && n > 1);
    view->setEnableNext(n > 1 && index_ != n - 1);
    if (auto* d = host_->delegate())
        d->sendHisTrendRequestWithDate(dates_[int(index_)].toLongLong(), index_, 0);
    view->showAskedDay(currentDate());
}

void QuoteHisSelView::cancelBtnPressed()
{
    host_->selfPressed();
    if (auto* d = host_->delegate())
        d->clearFocuseIndex();
}

// --- history trend -------------------------------------------------------------------------------------------

QuoteHisTrendView::QuoteHisTrendView(AxQuoteSettingView* host) : axp::View(axp::Rect(), host), host_(host)
{
    trendView_ = new AxSimpleTrendView(axp::Rect(40, 17, 220, 150), this);
    trendView_->setType(0);
    textLabel_ = makeLabel(this, axp::Rect(174, 2, 60, 15), kHint, 9, axp::TextAlignment::Right);
    textLabel_->setAdjustsFontSizeToFitWidth(true);
    auto arrow = [this](const axp::Rect& r, const char* n, const char* h, const QString& fallback) {
        auto* b = new axp::Button(r, this);
        b->setImage(axp::Image::named(QString::fromLatin1(n)));
        b->setImage(axp::Image::named(QString::fromLatin1(h)), axp::ControlStateHighlighted);
        b->setTitle(fallback);
        b->setTitleColor(kValue);
        b->setTitleColor(kBorder, axp::ControlStateDisabled);
        return b;
    };
    prevButton_ = arrow(axp::Rect(5, 70, 30, 30), "prev_n", "prev_h", QStringLiteral("‹"));
    nextButton_ = arrow(axp::Rect(265, 70, 30, 30), "next_n", "next_h", QStringLiteral("›"));
    prevButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        nextButton_->setEnabled(true);
        host_->requestForPrevDateTrend();
    }, this);
    nextButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        prevButton_->setEnabled(true);
        host_->requestForNextDateTrend();
    }, this);
}

void QuoteHisTrendView::setDateStr(const QString& s)
{
    const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("yyyyMMdd"));
    textLabel_->setText(s.trimmed().size() == 8 && d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : s);
}

void QuoteHisTrendView::showAskedDay(const QString& date)
{
    setDateStr(date);
    trendView_->setTrendDataPack(nullptr);
    trendView_->setNeedsDisplay();
}

// --- the host -------------------------------------------------------------------------------------------------

AxQuoteSettingView::AxQuoteSettingView(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview)
{
    setBackgroundColor(QColor(0, 0, 0, 128));
    backImageView_ = new axp::View(axp::Rect(), this);
    backImageView_->setBackgroundColor(Qt::white);
    backImageView_->setBorderWidth(1);
    backImageView_->setBorderColor(kBorder);
    backImageView_->setCornerRadius(6);
    trendSetting_ = new QuoteTrendSettingPage(this);
    klineSetting_ = new QuoteKlineSettingPage(axp::Rect(0, 0, 480, 243), this);
    hisSel_ = new QuoteHisSelView(this);
    hisTrend_ = new QuoteHisTrendView(this);
    for (int t = 1; t < 4; ++t)
        page(t)->setHidden(true);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { selfPressed(); }, this);
}

axp::View* AxQuoteSettingView::page(int t) const
{
    switch (t) {
    case 0: return trendSetting_;
    case 1: return klineSetting_;
    case 2: return hisSel_;
    case 3: return hisTrend_;
    default: return nullptr;
    }
}

void AxQuoteSettingView::setType(int t)
{
    if (t == type_ || !page(t))
        return;
    page(type_)->setHidden(true);
    type_ = t;
    page(t)->setHidden(false);
    page(t)->willMoveToWindow(window());
}

void AxQuoteSettingView::setLocatedRect(const axp::Rect& r)
{
    locatedRect_ = r;
    layoutSubviews();
}

void AxQuoteSettingView::layoutSubviews()
{
    backImageView_->setFrame(locatedRect_);
    for (int t = 0; t < 4; ++t)
        page(t)->setFrame(locatedRect_);
    for (int t = 0; t < 4; ++t)
        page(t)->layoutSubviews();
}

void AxQuoteSettingView::setDelegate(AxQuoteSettingDelegate* d)
{
    delegate_ = d;
    klineSetting_->setDelegate(d);
}

void AxQuoteSettingView::requestForPrevDateTrend()
{
    const std::int64_t i = hisSel_->index();
    const int n = hisSel_->objectArray().size();
    if (n > 1)
        hisTrend_->setEnableNext(true);
    if (i <= 0) {
        hisTrend_->setEnablePrev(false);
        return;
    }
    if (i == 1)
        hisTrend_->setEnablePrev(false);
    hisSel_->setIndex(i - 1);
    if (auto* d = delegate())
        d->sendHisTrendRequestWithDate(hisSel_->objectArray()[int(i - 1)].toLongLong(), i, -1);
    hisTrend_->showAskedDay(hisSel_->currentDate());
}

void AxQuoteSettingView::requestForNextDateTrend()
{
    const std::int64_t i = hisSel_->index();
    const int n = hisSel_->objectArray().size();
    if (n > 1)
        hisTrend_->setEnablePrev(true);
    if (n <= i + 1) {
        hisTrend_->setEnableNext(false);
        return;
    }
    if (n == i + 2)
        hisTrend_->setEnableNext(false);
    hisSel_->setIndex(i + 1);
    if (auto* d = delegate())
        d->sendHisTrendRequestWithDate(hisSel_->objectArray()[int(i + 1)].toLongLong(), i, 1);
    hisTrend_->showAskedDay(hisSel_->currentDate());
}

void AxQuoteSettingView::showHistoryTrend(std::shared_ptr<AxTrendDataPackHD> day)
{
    hisTrend_->trendView()->setTrendDataPack(std::move(day));
    hisTrend_->trendView()->setNeedsDisplay();
}

void axPlaceKlineOnHistoryDay(AxKlineDataPackHD& k, AxKlineHorizontalView& chart, std::int64_t focus,
                              std::int64_t direction, AxQuoteSettingView* popup)
{
    k.setBaseIndex(focus + 15);
    if (k.baseIndex() >= k.pointNum())
        k.setBaseIndex(k.pointNum() - 1);
    k.setFocuseIndex(focus);
    const std::int64_t before = k.focuseIndex();
    chart.dataShowMove(direction);
    if (direction == -1 && k.focuseIndex() == before) {
        k.setFocuseIndex(0);
        if (popup)
            popup->setEnablePrev(false);
    }
    if (k.focuseIndex() < 0)
        k.setFocuseIndex(k.firstIndex());
    if (k.focuseIndex() == k.pointNum() && popup)
        popup->setEnableNext(false);
}

} // namespace ax
