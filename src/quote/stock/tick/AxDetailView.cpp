#include "quote/stock/tick/AxDetailView.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"

#include <QTime>
#include <algorithm>

namespace ax {

namespace {

const QColor kRise(QStringLiteral("#f24957"));
const QColor kFall(QStringLiteral("#07ae4c"));
const QColor kFlat(QStringLiteral("#454545"));
const QColor kCaption(QStringLiteral("#676769"));

// The page area recorded at start-up; the simulated screen before start-up.
double pageW() { return AxPageWidth > 0 ? AxPageWidth : axp::Screen::main().pageSize().width(); }
double pageH() { return AxPageHeight > 0 ? AxPageHeight : axp::Screen::main().pageSize().height(); }
double scaleX() { return pageW() / 320.0; }

QString twoDigits(int h, int m)
{
    auto d2 = [](int v) { return (v < 10 ? QStringLiteral("0") : QString()) + QString::fromLatin1(std::to_string(v).c_str()); };
    return d2(h) + QStringLiteral(":") + d2(m);
}

} // namespace

// --- AxTicketView ------------------------------------------------------------------------

AxTicketView::AxTicketView(std::int64_t type, bool isQueryDetail)
    : axp::Button(axp::Rect()), type_(type), isQueryDetail_(isQueryDetail)
{
    timeLabel_ = new axp::Label(axp::Rect(), this);
    timeLabel_->setTextColor(kCaption);
    timeLabel_->setFont(axp::Font::systemFont(11));
    timeLabel_->setBackgroundColor(Qt::transparent);
    timeLabel_->setTextAlignment(axp::TextAlignment::Left);
    priceLabel_ = makeValueLabel(11);
    volumeLabel_ = makeValueLabel(11);
}

axp::Label* AxTicketView::makeValueLabel(qreal fontSize)
{
    auto* l = new axp::Label(axp::Rect(), this);
    l->setFont(axp::Font::systemFont(fontSize));
    l->setBackgroundColor(Qt::transparent);
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

axp::Label* AxTicketView::positionLabel()
{
    if (!positionLabel_) {
        positionLabel_ = makeValueLabel(12);
        positionLabel_->setTextColor(Qt::black);
    }
    return positionLabel_;
}

axp::Label* AxTicketView::directionLabel()
{
    if (!directionLabel_) {
        directionLabel_ = makeValueLabel(12);
        directionLabel_->setTextColor(Qt::black);
    }
    return directionLabel_;
}

void AxTicketView::layoutSubviews()
{
    const double s = scaleX();
    auto zeroExtras = [this] {
        if (positionLabel_)
            positionLabel_->setFrame(axp::Rect());
        if (directionLabel_)
            directionLabel_->setFrame(axp::Rect());
    };
    if (type_ == 2) {
        timeLabel_->setFrame(axp::Rect(3, 0, 29, 24));
        priceLabel_->setFrame(axp::Rect(32, 0, 29, 24));
        volumeLabel_->setFrame(axp::Rect(61, 0, 29, 24));
        zeroExtras();
        return;
    }
    if (isQueryDetail_) {
        // The minute headers carry the time.
        timeLabel_->setFrame(axp::Rect());
        priceLabel_->setFrame(axp::Rect(8 * s, 0, 39, 24));
        volumeLabel_->setFrame(axp::Rect((type_ == 1 ? 40 : 42) * s, 0, 50, 24));
        if (type_ == 0)
            zeroExtras();
        else {
            positionLabel()->setFrame(axp::Rect());
            directionLabel()->setFrame(axp::Rect());
        }
        return;
    }
    timeLabel_->setFrame(axp::Rect(7 * s, 0, 36, 24));
    if (type_ == 1) {
        priceLabel_->setFrame(axp::Rect(43 * s, 0, 66, 24));
        volumeLabel_->setFrame(axp::Rect(109 * s, 0, 58, 24));
        positionLabel()->setFrame(axp::Rect(167 * s, 0, 76, 24));
        directionLabel()->setFrame(axp::Rect(243 * s, 0, 71, 24));
    } else {
        priceLabel_->setFrame(axp::Rect(43 * s, 0, 52, 24));
        volumeLabel_->setFrame(axp::Rect(95 * s, 0, 58, 24));
        zeroExtras();
    }
}

// --- AxDetailPageNavigator -------------------------------------------------------------

AxDetailPageNavigator::AxDetailPageNavigator(int kind) : axp::View(axp::Rect()), kind_(kind)
{
    setBackgroundColor(Qt::white);
    label_ = new axp::Label(axp::Rect(0, 0, 320, kHeight), this);
    label_->setTextAlignment(axp::TextAlignment::Center);
    label_->setTextColor(kCaption);
    label_->setFont(axp::Font::systemFont(12));
    setState(Idle);
}

void AxDetailPageNavigator::setState(int s)
{
    state_ = s;
    label_->setText(text());
}

void AxDetailPageNavigator::setStateFromDistance(qreal distance)
{
    setState(distance > kHeight ? Pulled : (distance > 0 ? Pulling : Idle));
}

QString AxDetailPageNavigator::text() const
{
    switch (state_) {
    case Pulling: return kind_ == 0 ? QStringLiteral("下拉翻到上一页") : QStringLiteral("上拉翻到下一页");
    case Pulled: return QStringLiteral("松开即可翻页");
    case Loading: return QStringLiteral("加载中...");
    case NoMore: return kind_ == 0 ? QStringLiteral("已经是第一页") : QStringLiteral("已经是最后一页");
    default: return QString();
    }
}

// --- AxDetailView --------------------------------------------------------------------------

AxDetailView::AxDetailView(const axp::Rect& frame) : axp::View(frame)
{
    maxCount_ = static_cast<std::int64_t>((pageH() - 134) / 12);
    fieldDelegate_.list = this;
    sheetDelegate_.list = this;
}

AxDetailView::~AxDetailView()
{
    if (pickerSheet_)
        pickerSheet_->disMissView();
    delete pickerSheet_.data();
}

AxTicketView* AxDetailView::rowAt(int i) const
{
    if (i < 0 || i >= count())
        return nullptr;
    return qobject_cast<AxTicketView*>(objectArray_[static_cast<std::size_t>(i)].data());
}

std::int64_t AxDetailView::queryCapacityForScreenHeight(qreal h)
{
    if (h == 568)
        return 52;
    if (h == 667)
        return 64;
    if (h == 736)
        return 70;
    return 41;
}

void AxDetailView::loadTradeTimes(const AxStockBasicInfo& info, bool typeChanged)
{
    if (!typeChanged && !tradeTimeArray_.empty())
        return;
    tradeTimeArray_ = AxStockInfoDataImpl::sharedManager().getOpenCloseTime(static_cast<std::int16_t>(info.type()));
    if (tradeTimeArray_.empty()) {
        if (info.future())
            tradeTimeArray_ = {AxSecuTimeType(555, 690), AxSecuTimeType(780, 915)};
        else
            tradeTimeArray_ = {AxSecuTimeType(570, 690), AxSecuTimeType(780, 900)};
    }
}

void AxDetailView::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info)
{
    if (!info)
        return;
    if (info == basicInfo_) {
        // The page hands the record again once its field answer is in: a batch kept
        // for want of the previous close is shown now.
        if (pendingTicks_ && basicInfo_->zuoshouPrice() > 0) {
            const AxTickList kept = std::move(*pendingTicks_);
            pendingTicks_.reset();
            refreshWithTicketsArray(kept);
        }
        return;
    }
    pendingTicks_.reset();
    const std::int32_t oldType = basicInfo_ ? basicInfo_->type() : 0;
    loadTradeTimes(*info, info->type() != oldType);
    basicInfo_ = std::move(info);
    if (type_ != 2 && !basicInfo_->isOptionMarket() && (type_ == 0 || type_ == 1))
        buildQueryBar();
    setPageFrame();
}

void AxDetailView::buildQueryBar()
{
    if (textstart_)
        return;
    auto* caption = new axp::Label(axp::Rect(5, 15, 75, 25), this);
    caption->setText(QStringLiteral("起始时间"));
    caption->setTextColor(kCaption);
    caption->setFont(axp::Font::systemFont(12));
    caption->setTextAlignment(axp::TextAlignment::Center);
    caption->setBackgroundColor(Qt::transparent);

    textstart_ = new axp::TextField(axp::Rect(80, 15, 85, 25), this);
    textstart_->setPlaceholder(QString());
    textstart_->setFont(axp::Font::systemFont(12));
    textstart_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    textstart_->setClearButtonMode(axp::TextFieldViewMode::Never);
    textstart_->setAdjustsFontSizeToFitWidth(true);
    textstart_->setTextAlignment(axp::TextAlignment::Center);
    textstart_->setDelegate(&fieldDelegate_);
    QString start = QStringLiteral("09:30");
    if (!tradeTimeArray_.empty()) {
        int m = tradeTimeArray_.front().openTime();
        m = ((m % 1440) + 1440) % 1440;
        start = twoDigits(m / 60, m % 60);
    }
    textstart_->setText(start);

    auto* query = new axp::Button(axp::Rect(174, 15, 65, 25), this);
    query->setTitle(QStringLiteral("查询"));
    query->titleLabel()->setFont(axp::Font::systemFont(14));
    query->setTitleColor(kCaption);
    query->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onQueryBtnClick(); }, this);
    auto* recent = new axp::Button(axp::Rect(248, 15, 65, 25), this);
    recent->setTitle(QStringLiteral("最近明细"));
    recent->titleLabel()->setFont(axp::Font::systemFont(14));
    recent->setTitleColor(kCaption);
    recent->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onRecentDetailBtnClick(); }, this);
}

void AxDetailView::setPageFrame()
{
    const double H = pageH();
    const bool bar = hasQueryBar();
    switch (type_) {
    case 0: maxCount_ = static_cast<std::int64_t>((H - (bar ? 134 : 84)) / 12); break;
    case 1: maxCount_ = 2 * static_cast<std::int64_t>((H - (bar ? 134 : 84)) / 12); break;
    case 2: maxCount_ = static_cast<std::int64_t>((H - 114) / 12); break;
    default: break;
    }
    // One scroll area for the life of the list: a change of security re-frames it.
    if (!scrollBottom_) {
        scrollBottom_ = new axp::ScrollView(axp::Rect(), this);
        scrollBottom_->setDelegate(this);
    }
    if (bar) {
        scrollBottom_->setFrame(axp::Rect(0, 50, width(), height() - 50));
        scrollBottom_->setContentSize(axp::Size(width(), height() - 50));
    } else {
        scrollBottom_->setFrame(axp::Rect(0, 0, width(), height()));
        scrollBottom_->setContentSize(axp::Size(width(), height()));
    }
    refreshDataDisplay();
}

void AxDetailView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (scrollBottom_)
        setPageFrame();
}

// --- time ---------------------------------------------------------------------------------

QString AxDetailView::timeStringOfTimeOffset(std::int16_t t) const
{
    int m = t - 1;
    if (t == 0 && basicInfo_ && basicInfo_->stock())
        m = -5; // the opening call auction
    int minute = 0;
    int sum = 0;
    for (const AxSecuTimeType& p : tradeTimeArray_) {
        sum += p.closeTime() - p.openTime();
        if (m <= sum) {
            minute = p.closeTime() - (sum - m);
            break;
        }
    }
    if (minute < 0)
        minute += 1440;
    else if (minute > 1440)
        minute -= 1440;
    return twoDigits(minute / 60, minute % 60);
}

QString AxDetailView::getFuturesKPC(std::int64_t v, std::int64_t d, bool isBuy)
{
    if (v + d == 0)
        return QStringLiteral("双平仓");
    if (v == d)
        return QStringLiteral("双开仓");
    if (d == 0)
        return QStringLiteral("换手");
    if (d > 0)
        return isBuy ? QStringLiteral("多开仓") : QStringLiteral("空开仓");
    return isBuy ? QStringLiteral("空平仓") : QStringLiteral("多平仓");
}

// --- items ----------------------------------------------------------------------------------

void AxDetailView::removeItemAt(int index)
{
    if (index < 0 || index >= count())
        return;
    const QPointer<axp::View> v = objectArray_[static_cast<std::size_t>(index)];
    objectArray_.erase(objectArray_.begin() + index);
    if (v) {
        v->removeFromSuperview();
        v->deleteLater();
    }
}

void AxDetailView::removeAllItems()
{
    while (!objectArray_.empty())
        removeItemAt(count() - 1);
}

void AxDetailView::makeRoom()
{
    if (!isQueryDetail_) {
        removeItemAt(0);
        return;
    }
    // A query page keeps its first items; the newest row takes the last slot.
    const int probe = static_cast<int>(maxCount_) - 2;
    if (probe >= 0 && probe < count() && !rowAt(probe)) {
        removeItemAt(probe + 1);
        removeItemAt(probe);
    } else {
        removeItemAt(static_cast<int>(maxCount_) - 1);
    }
}

AxTicketView* AxDetailView::ticketViewFromStockTickData(const AxStockTickData& tick)
{
    if (!basicInfo_)
        return nullptr;
    AxStockBasicInfo& b = *basicInfo_;
    if (tick.getVolume() < 1 || tick.getPrice() == 0 || tick.getVolume() / b.hand() == 0)
        return nullptr;
    if (count() >= maxCount_)
        makeRoom();
    auto* row = new AxTicketView(type_, isQueryDetail_);
    const QString timeText = timeStringOfTimeOffset(tick.getTime());
    row->timeLabel()->setText(timeText);
    if (isQueryDetail_ && timeText != lastTimeMark_) {
        auto* header = new axp::Label(axp::Rect());
        header->setText(timeText);
        header->setTextAlignment(axp::TextAlignment::Center);
        header->setBackgroundColor(Qt::transparent);
        header->setTextColor(kCaption);
        header->setFont(axp::Font::systemFont(11));
        if (type_ == 0 || type_ == 1) {
            objectArray_.emplace_back(header);
            if (scrollBottom_)
                scrollBottom_->addSubview(header);
        } else {
            header->deleteLater();
        }
        lastTimeMark_ = timeText;
    }
    row->priceLabel()->setText(b.stringOfPrice(tick.getPrice()));
    const int status = b.zuoshouPrice() > 0 || b.previousPrice() > 0 ? b.dataStatusOfPrice(tick.getPrice()) : 2;
    row->priceLabel()->setTextColor(status == 3 ? kRise : (status == 1 ? kFall : kFlat));
    row->volumeLabel()->setText(b.stringOfVolume(static_cast<double>(tick.getVolume())));

    const std::int64_t lBid = lastTickData_ ? lastTickData_->getBuyPrice() : 0;
    const std::int64_t lAsk = lastTickData_ ? lastTickData_->getSellPrice() : 0;
    const std::int64_t price = tick.getPrice();
    const std::int64_t a = tick.getSellPrice();
    bool buy;
    if (price > lBid && price < lAsk)
        buy = price >= a && a != 0;
    else
        buy = price >= lAsk;
    row->volumeLabel()->setTextColor(buy ? kRise : kFall);

    if (b.future()) {
        row->positionLabel()->setText(b.stringOfVolume(static_cast<double>(tick.getChicang())));
        row->directionLabel()->setText(
            lastTickData_ ? getFuturesKPC(tick.getVolume(), tick.getChicang() - lastTickData_->getChicang(), buy)
                          : QStringLiteral("--"));
    }
    lastTickData_ = tick;
    return row;
}

void AxDetailView::addTicket(AxTicketView* row)
{
    if (!row)
        return;
    row->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { ticketClicked(); }, this);
    objectArray_.emplace_back(row);
    if (count() > maxCount_)
        makeRoom();
    if (scrollBottom_)
        scrollBottom_->addSubview(row);
    setNeedsLayout();
}

void AxDetailView::refreshWithTicketsArray(const AxTickList& ticks)
{
    removeAllItems();
    lastTickData_.reset();
    receiveDataNum_ = static_cast<std::int64_t>(ticks.size());
    for (const AxStockTickData& t : ticks)
        addTicket(ticketViewFromStockTickData(t));
    refreshDataDisplay();
}

void AxDetailView::upadateWithDataArray(const AxTickList& ticks)
{
    if (!basicInfo_)
        return;
    // Rows are coloured against the previous close: before it is known the batch
    // waits (the newest one) instead of being lost.
    if (basicInfo_->zuoshouPrice() <= 0) {
        pendingTicks_ = ticks;
        return;
    }
    pendingTicks_.reset();
    refreshWithTicketsArray(ticks);
}

void AxDetailView::updateWithTickData(const std::optional<AxStockTickData>& tick)
{
    if (tick)
        addTicket(ticketViewFromStockTickData(*tick));
    refreshDataDisplay();
}

void AxDetailView::layoutSubviews() { refreshDataDisplay(); }

void AxDetailView::refreshDataDisplay()
{
    const double s = scaleX();
    const int n = count();
    if (type_ == 2) {
        for (int i = 0; i < n; ++i)
            if (auto* v = objectArray_[static_cast<std::size_t>(i)].data())
                v->setFrame(axp::Rect(0, (n - 1 - i) * 23, 120, 24));
    } else if (isQueryDetail_) {
        const int per = std::max<int>(1, static_cast<int>(maxCount_ / 3));
        ticketNumberPerPage_ = 0;
        timeLabelNumberPerPage_ = 0;
        for (int i = 0; i < n; ++i) {
            auto* v = objectArray_[static_cast<std::size_t>(i)].data();
            if (!v)
                continue;
            v->setFrame(axp::Rect((i / per) * 108 * s, (i % per) * 25, 104, 24));
            if (rowAt(i))
                ++ticketNumberPerPage_;
            else
                ++timeLabelNumberPerPage_;
        }
    } else if (type_ == 0) {
        const int per = std::max<int>(1, static_cast<int>(maxCount_ / 2));
        for (int i = 0; i < n; ++i)
            if (auto* v = objectArray_[static_cast<std::size_t>(i)].data())
                v->setFrame(axp::Rect((i / per) * 162 * s, (i % per) * 25, 158, 24));
    } else if (type_ == 1) {
        const double w = axp::Screen::main().width();
        for (int i = 0; i < n; ++i)
            if (auto* v = objectArray_[static_cast<std::size_t>(i)].data())
                v->setFrame(axp::Rect(0, 25 * i, w, 24));
        // The column is taller than the area: let it scroll to the newest rows.
        if (scrollBottom_ && !isQueryDetail_)
            scrollBottom_->setContentSize(axp::Size(scrollBottom_->width(), std::max<qreal>(scrollBottom_->height(), 25.0 * n)));
    }
    for (const auto& v : objectArray_)
        if (auto* row = qobject_cast<AxTicketView*>(v.data()))
            row->layoutSubviews();
    if (multiPages_)
        layoutTopBottomView();
}

// --- query mode -----------------------------------------------------------------------------

void AxDetailView::onQueryBtnClick()
{
    lastTimeMark_.clear();
    removeAllItems();
    const double w = axp::Screen::main().width();
    if (scrollBottom_)
        scrollBottom_->setContentSize(axp::Size(w, height() + 1 - 50));
    queryBegin_ = 0;
    pageTicketNumberArray_.clear();
    isQueryDetail_ = true;
    setMultiPages(true);
    topView_->setPageNumber(1);
    bottomView_->setPageNumber(1);
    maxCount_ = queryCapacityForScreenHeight(axp::Screen::main().height());

    if (!delegate() || tradeTimeArray_.empty() || !textstart_)
        return;
    const QStringList parts = textstart_->text().split(QLatin1Char(':'));
    const int T = parts.value(0).toInt() * 60 + parts.value(1).toInt();
    const AxSecuTimeType& p0 = tradeTimeArray_[0];
    int begin;
    if (tradeTimeArray_.size() == 1) {
        begin = T > p0.openTime() ? T - p0.openTime() : 0;
    } else {
        const AxSecuTimeType& p1 = tradeTimeArray_[1];
        const int first = p0.closeTime() - p0.openTime();
        endTime_ = static_cast<std::int16_t>(first + (p1.closeTime() - p1.openTime()));
        if (T < p0.openTime())
            begin = -1;
        else if (T == p0.openTime())
            begin = 0;
        else if (T <= p0.closeTime())
            begin = T - p0.openTime();
        else if (T <= p1.openTime())
            begin = first;
        else if (T <= p1.closeTime())
            begin = T + first - p1.openTime();
        else
            begin = endTime_;
    }
    beginTime_ = static_cast<std::int16_t>(begin);
    delegate()->sendDetailRequestfromBeginTime(beginTime_, 0);
}

void AxDetailView::onRecentDetailBtnClick()
{
    if (scrollBottom_)
        scrollBottom_->setContentSize(axp::Size(axp::Screen::main().width(), height() - 50));
    isQueryDetail_ = false;
    setMultiPages(false);
    if (type_ == 0)
        maxCount_ = static_cast<std::int64_t>((pageH() - 134) / 12);
    if (auto* d = delegate())
        d->sendDetailRequest();
}

void AxDetailView::setMultiPages(bool on)
{
    multiPages_ = on;
    if (!on) {
        delete topView_;
        delete bottomView_;
        topView_ = bottomView_ = nullptr;
        return;
    }
    if (!topView_) {
        topView_ = new AxDetailPageNavigator(0);
        bottomView_ = new AxDetailPageNavigator(1);
        if (scrollBottom_) {
            scrollBottom_->addSubview(topView_);
            scrollBottom_->addSubview(bottomView_);
        }
    }
    layoutTopBottomView();
}

void AxDetailView::layoutTopBottomView()
{
    if (!scrollBottom_ || !topView_)
        return;
    const qreal w = scrollBottom_->width();
    topView_->setFrame(axp::Rect(0, -AxDetailPageNavigator::kHeight, w, AxDetailPageNavigator::kHeight));
    bottomView_->setFrame(axp::Rect(0, scrollBottom_->contentSize().height(), w, AxDetailPageNavigator::kHeight));
}

bool AxDetailView::willScrollToNextPage() const
{
    if (ticketNumberPerPage_ + timeLabelNumberPerPage_ <= maxCount_ && receiveDataNum_ == ticketNumberPerPage_)
        return false;
    return !gettingData_;
}

bool AxDetailView::willScrollToPrePage() const { return queryBegin_ > 0 && !gettingData_; }

void AxDetailView::scrollToNextPage()
{
    lastTimeMark_.clear();
    if (topView_) {
        topView_->setPageNumber(topView_->pageNumber() + 1);
        bottomView_->setPageNumber(bottomView_->pageNumber() + 1);
    }
    queryBegin_ += ticketNumberPerPage_;
    pageTicketNumberArray_.push_back(ticketNumberPerPage_);
    if (auto* d = delegate())
        d->sendDetailRequestfromBeginTime(beginTime_, queryBegin_);
}

void AxDetailView::scrollToPrePage()
{
    lastTimeMark_.clear();
    if (topView_) {
        topView_->setPageNumber(topView_->pageNumber() - 1);
        bottomView_->setPageNumber(bottomView_->pageNumber() - 1);
    }
    if (!pageTicketNumberArray_.empty()) {
        queryBegin_ -= pageTicketNumberArray_.back();
        pageTicketNumberArray_.pop_back();
    }
    queryBegin_ = std::max<std::int32_t>(0, queryBegin_);
    if (auto* d = delegate())
        d->sendDetailRequestfromBeginTime(beginTime_, queryBegin_);
}

void AxDetailView::setGettingData(bool on)
{
    gettingData_ = on;
    if (on)
        return;
    if (topView_) {
        topView_->setState(AxDetailPageNavigator::Idle);
        bottomView_->setState(AxDetailPageNavigator::Idle);
    }
    if (scrollBottom_) {
        const axp::EdgeInsets e = scrollBottom_->contentInset();
        if (e.top != 0 || e.bottom != 0 || e.left != 0 || e.right != 0)
            scrollBottom_->setContentInset(axp::EdgeInsets());
        scrollBottom_->setContentOffset(axp::Point(0, 0));
    }
}

// --- pull gestures ----------------------------------------------------------------------------

void AxDetailView::scrollViewWillBeginDragging(axp::ScrollView* s)
{
    if (multiPages_)
        scrollDragBegin_ = s->contentOffset().y();
}

void AxDetailView::scrollViewDidScroll(axp::ScrollView* s)
{
    if (!multiPages_ || !topView_)
        return;
    const qreal y = s->contentOffset().y();
    if (y < 0) {
        if (willScrollToPrePage())
            topView_->setStateFromDistance(-y);
        else
            topView_->setState(gettingData_ ? AxDetailPageNavigator::Pulled : AxDetailPageNavigator::NoMore);
    } else if (y + s->height() > bottomView_->top()) {
        if (willScrollToNextPage())
            bottomView_->setStateFromDistance(y + s->height() - bottomView_->top());
        else
            bottomView_->setState(gettingData_ ? AxDetailPageNavigator::Pulled : AxDetailPageNavigator::NoMore);
    }
}

void AxDetailView::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate)
{
    if (!multiPages_ || !topView_ || !decelerate)
        return;
    scrollDragEnd_ = s->contentOffset().y();
    const qreal delta = scrollDragEnd_ - scrollDragBegin_;
    AxDetailPageNavigator* nav = delta > 0 ? bottomView_ : topView_;
    if (nav->state() == AxDetailPageNavigator::Pulled && !gettingData_) {
        gettingData_ = true;
        nav->setState(AxDetailPageNavigator::Loading);
        axp::EdgeInsets e;
        if (delta > 0) {
            e.bottom = delta;
            s->setContentInset(e);
            scrollToNextPage();
        } else {
            e.top = -delta;
            s->setContentInset(e);
            scrollToPrePage();
        }
    } else {
        nav->setState(AxDetailPageNavigator::Idle);
    }
}

// --- rows and the time picker ---------------------------------------------------------------

void AxDetailView::ticketClicked()
{
    if (type_ == 2)
        if (auto* d = delegate())
            d->userClickedOnDetailTicket();
}

bool AxDetailView::textFieldShouldBeginEditing(axp::TextField* field)
{
    // The start time is picked, never typed.
    field->resignFirstResponder();
    if (!pickerSheet_) {
        auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
        picker->setDatePickerMode(axp::DatePickerMode::Time);
        datePicker_ = picker;
        pickerSheet_ = new AxPickerViewSheet(picker);
        pickerSheet_->setSheetTitle(QStringLiteral("选择时间"));
        pickerSheet_->setSheetDelegate(&sheetDelegate_);
    }
    const QTime t = QTime::fromString(field->text(), QStringLiteral("HH:mm"));
    if (t.isValid() && datePicker_)
        datePicker_->setDate(QDateTime(QDate(2000, 1, 1), t));
    pickerSheet_->show();
    return false;
}

bool AxDetailView::onSheetDidDone()
{
    if (datePicker_ && textstart_) {
        textstart_->setText(datePicker_->date().time().toString(QStringLiteral("HH:mm")));
        textstart_->setTextAlignment(axp::TextAlignment::Center);
    }
    return true;
}

} // namespace ax
