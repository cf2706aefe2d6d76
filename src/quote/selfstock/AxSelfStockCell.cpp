#include "quote/selfstock/AxSelfStockCell.h"

#include "config/AxConfigrationHelpers.h"
#include "quote/market/AxTableStockCell.h"
#include "platform/Clock.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace ax {

namespace {

axp::Label* label(axp::View* parent, qreal size, const QColor& c, axp::TextAlignment a, bool bold = false)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setFont(bold ? AxConfigrationHelpers::systemFontOfSize(size, QStringLiteral("bold"))
                    : AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextColor(c);
    l->setTextAlignment(a);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    return l;
}

constexpr axp::Millis kTickMs = 16;

} // namespace

AxSelfStockCell::AxSelfStockCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
{
    setBackgroundColor(Qt::white);
    axp::View* c = contentView();
    c->setBackgroundColor(Qt::white);
    nameLabel_ = label(c, 15, uiColor("#333333"), axp::TextAlignment::Left, true);
    codeLabel_ = label(c, 12, uiColor("#B3B3B3"), axp::TextAlignment::Left);
    priceLabel_ = label(c, 17, uiColor("#333333"), axp::TextAlignment::Right, true);
    flag_ = label(c, 9, Qt::white, axp::TextAlignment::Center);
    flag_->setHidden(true);
    changeButton_ = new axp::Button(axp::Rect(), c);
    changeButton_->setBackgroundColor(uiColor("#9b9b9c"));
    changeButton_->setTitleColor(Qt::white);
    changeButton_->addTarget(
        axp::ControlEventTouchUpInside,
        [this](axp::Control*) {
            if (delegate_ && delegateLife_)
                delegate_->cellColumnDisplayChangeTitle();
        },
        this);
    // The buttons lie under the content, uncovered when the content slides left.
    buttonsView_ = new axp::View(axp::Rect(), this);
    buttonsView_->setBackgroundColor(uiColor("#e3e3e3"));
    buttonsView_->setHidden(true);
    pan_ = new axp::PanGestureRecognizer([this](axp::GestureRecognizer* g) {
        panHandler(static_cast<axp::PanGestureRecognizer*>(g));
    }, this);
    pan_->setDelegate(this);
    addGestureRecognizer(pan_);
}

AxSelfStockCell::~AxSelfStockCell() = default;

void AxSelfStockCell::layoutSubviews()
{
    axp::TableViewCell::layoutSubviews();
    const qreal W = frame().width(), H = frame().height();
    axp::View* c = contentView();
    c->setFrame(axp::Rect(swipeOffset_, 0, W, H));
    nameLabel_->setFrame(axp::Rect(39, 10, W / 3 - 19.5, (H - 10) / 2));
    codeLabel_->setFrame(axp::Rect(39, nameLabel_->frame().bottom() - 5, W / 3 - 19.5, (H - 10) / 2));
    priceLabel_->setFrame(axp::Rect(nameLabel_->frame().right(), 0, W / 3 - 19.5, H));
    changeButton_->setFrame(axp::Rect(W - 15 - 80, (H - 33) / 2, 80, 33));
    flag_->setFrame(axp::Rect(4, nameLabel_->frame().center().y() - 6, 24, 12));
    placeButtons();
}

void AxSelfStockCell::placeButtons()
{
    const qreal W = frame().width(), H = frame().height();
    const double bw = buttonsWidth();
    buttonsView_->setFrame(axp::Rect(W - bw, 0, bw, H));
    double x = 0;
    for (const auto& b : rightButtons_)
        if (b) {
            b->setFrame(axp::Rect(x, 0, b->frame().width() > 0 ? b->frame().width() : 55, H));
            x += b->frame().width();
        }
}

void AxSelfStockCell::setStockName(const QString& s)
{
    if (s == stockName_)
        return;
    stockName_ = s;
    nameLabel_->setText(s);
}

void AxSelfStockCell::setStockCode(const QString& s)
{
    if (s == stockCode_)
        return;
    stockCode_ = s;
    codeLabel_->setText(s);
}

void AxSelfStockCell::setPrice(const QString& s)
{
    if (s == price_)
        return;
    price_ = s;
    priceLabel_->setText(s);
}

void AxSelfStockCell::setChangeValue(const QString& s)
{
    if (s == changeValue_)
        return;
    changeValue_ = s;
    changeButton_->setTitle(s);
}

void AxSelfStockCell::setStatus(int status)
{
    if (status == status_)
        return;
    status_ = status;
    ++statusChanges_;
    paintStatus();
}

void AxSelfStockCell::setStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    paintStatus();
}

void AxSelfStockCell::paintStatus()
{
    const char* stale = AxTableStockCell::kStaleColour;
    priceLabel_->setTextColor(stale_ ? uiColor(stale) : uiColor("#333333"));
    changeButton_->setBackgroundColor(stale_         ? uiColor(stale)
                                      : status_ == 1 ? uiColor("#07ae4c")
                                      : status_ == 3 ? uiColor("#f24957")
                                                     : uiColor("#9b9b9c"));
}

QColor AxSelfStockCell::priceColour() const { return priceLabel_->textColor(); }
QColor AxSelfStockCell::changeColour() const { return changeButton_->backgroundColor(); }

void AxSelfStockCell::showFlagWithType(int layoutType)
{
    const bool index = layoutType == 1, hk = layoutType == 3 || layoutType == 4 || layoutType == 8;
    flag_->setHidden(!index && !hk);
    flag_->setText(hk ? QStringLiteral("港") : QStringLiteral("指"));
    flag_->setBackgroundColor(hk ? uiColor("#3a7bd5") : uiColor("#f29c1f"));
}

void AxSelfStockCell::setDelegate(AxSelfStockCellDelegate* d, QObject* life)
{
    delegate_ = d;
    delegateLife_ = life;
}

void AxSelfStockCell::setSwipeDelegate(AxSwipeTableCellDelegate* d, QObject* life)
{
    swipeDelegate_ = d;
    swipeLife_ = life;
}

double AxSelfStockCell::buttonsWidth() const
{
    double w = 0;
    for (const auto& b : rightButtons_)
        if (b)
            w += b->frame().width() > 0 ? b->frame().width() : 55;
    return w;
}

void AxSelfStockCell::fetchButtonsIfNeeded()
{
    if (!rightButtons_.isEmpty() || !swipeDelegate_ || !swipeLife_)
        return;
    const QList<axp::Button*> buttons = swipeDelegate_->swipeTableCellSwipeButtons(indexPath_, 1);
    for (int i = 0; i < buttons.size(); ++i) {
        axp::Button* b = buttons[i];
        buttonsView_->addSubview(b);
        // Counted from the right edge, as the buttons view numbers them.
        const int index = int(buttons.size()) - 1 - i;
        b->addTarget(
            axp::ControlEventTouchUpInside,
            [this, index](axp::Control*) {
                const bool close = swipeDelegate_ && swipeLife_ &&
                                   swipeDelegate_->swipeTableCellTappedButtonAtIndex(indexPath_, index, 1);
                if (swipeDelegate_ && swipeLife_)
                    swipeDelegate_->startAutoPush();
                if (close)
                    hideSwipeAnimated(true);
            },
            this);
        rightButtons_.append(b);
    }
    placeButtons();
}

bool AxSelfStockCell::gestureRecognizerShouldBegin(axp::GestureRecognizer* g)
{
    // A tap closes the open row only on the row itself, not on its buttons.
    if (g == tap_)
        return g->locationInView(this).x() < frame().width() + swipeOffset_;
    if (g != pan_)
        return true;
    const axp::Point t = pan_->translationInView(this);
    if (std::abs(t.y()) > std::abs(t.x()))
        return false;
    if (swipeOffset_ != 0)
        return true;
    fetchButtonsIfNeeded();
    return t.x() < 0 && !rightButtons_.isEmpty();
}

void AxSelfStockCell::panHandler(axp::PanGestureRecognizer* pan)
{
    const double tx = pan->translationInView(this).x();
    switch (pan->state()) {
    case axp::GestureState::Began:
        if (swipeDelegate_ && swipeLife_) {
            swipeDelegate_->stopAutoPush();
            pushStopped_ = true;
        }
        animation_.invalidate();
        panStartOffset_ = swipeOffset_;
        buttonsView_->setHidden(false);
        break;
    case axp::GestureState::Changed:
        // A drag to the right never moves a closed row beyond 0.
        setSwipeOffset(std::min(0.0, panStartOffset_ + tx));
        break;
    case axp::GestureState::Ended:
        if (targetOffset_ == 0 && swipeDelegate_ && swipeLife_) {
            swipeDelegate_->startAutoPush();
            pushStopped_ = false;
        }
        setSwipeOffsetAnimated(targetOffset_);
        break;
    default: // cancelled or failed: the row stays where it is
        break;
    }
}

void AxSelfStockCell::setSwipeOffset(double x)
{
    swipeOffset_ = x;
    const double bw = buttonsWidth();
    if (x != 0 && bw > 0) {
        buttonsView_->setHidden(false);
        targetOffset_ = std::abs(x) > kThreshold * bw ? -bw : 0;
        if (!tap_) {
            tap_ = new axp::TapGestureRecognizer([this](axp::GestureRecognizer*) { tapHandler(); }, this);
            tap_->setDelegate(this);
            addGestureRecognizer(tap_);
        }
    } else {
        targetOffset_ = 0;
    }
    contentView()->setFrame(axp::Rect(x, 0, frame().width(), frame().height()));
}

void AxSelfStockCell::setSwipeOffsetAnimated(double x, std::function<void()> completion)
{
    animation_.invalidate();
    completion_ = std::move(completion);
    anim_.from = swipeOffset_;
    anim_.to = x;
    anim_.start = -1;
    animation_.start(kTickMs, true, [this] { animationTick(); }, this);
}

void AxSelfStockCell::animationTick()
{
    const axp::Millis now = axp::Clock::current().monotonicMs();
    if (anim_.start < 0)
        anim_.start = now - kTickMs;
    const double t = std::min(double(now - anim_.start) / double(kSlideMs), 1.0);
    // Cubic ease-out.
    setSwipeOffset(anim_.from + (anim_.to - anim_.from) * ((t - 1) * (t - 1) * (t - 1) + 1));
    if (t >= 1) {
        animation_.invalidate();
        if (swipeOffset_ == 0) {
            buttonsView_->setHidden(true);
            if (pushStopped_ && swipeDelegate_ && swipeLife_) {
                swipeDelegate_->startAutoPush();
                pushStopped_ = false;
            }
        }
        if (auto c = std::move(completion_))
            c();
    }
}

void AxSelfStockCell::tapHandler()
{
    if (swipeOffset_ != 0)
        hideSwipeAnimated(true);
}

void AxSelfStockCell::hideSwipeAnimated(bool animated)
{
    if (animated) {
        setSwipeOffsetAnimated(0);
        return;
    }
    animation_.invalidate();
    setSwipeOffset(0);
    buttonsView_->setHidden(true);
}

void AxSelfStockCell::prepareForReuse()
{
    hideSwipeAnimated(false);
    for (const auto& b : rightButtons_)
        if (b)
            b->deleteLater();
    rightButtons_.clear();
}

// ====================================================================== header

AxSelfStockHeaderView::AxSelfStockHeaderView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(uiColor("#f6f6f8"));
    auto make = [this](const QString& title, axp::ContentHorizontalAlignment a) {
        auto* b = new axp::Button(axp::Rect(), this);
        b->setTitle(title);
        b->setTitleColor(uiColor("#676769"));
        b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(12));
        b->setContentHorizontalAlignment(a);
        return b;
    };
    name_ = make(QStringLiteral("股票名称"), axp::ContentHorizontalAlignment::Left);
    name_->setTitleEdgeInsets(axp::EdgeInsets{0, 45, 0, 0});
    price_ = make(QStringLiteral("最新价"), axp::ContentHorizontalAlignment::Right);
    change_ = make(changeBtnTitle_, axp::ContentHorizontalAlignment::Right);
    change_->setTitleEdgeInsets(axp::EdgeInsets{0, 0, 0, 15});
    price_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { priceButtonClick(); }, this);
    change_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { changeButtonClick(); }, this);
    priceTitle_ = price_->currentTitle();
    changeTitle_ = change_->currentTitle();
    setFrame(frame);
}

void AxSelfStockHeaderView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (!change_)
        return;
    const qreal w = frame.width() / 3, h = frame.height();
    name_->setFrame(axp::Rect(0, 0, w, h));
    price_->setFrame(axp::Rect(w, 0, w, h));
    change_->setFrame(axp::Rect(2 * w, 0, w, h));
}

void AxSelfStockHeaderView::setDelegate(AxSelfStockHeaderViewDelegate* d, QObject* life)
{
    delegate_ = d;
    delegateLife_ = life;
}

void AxSelfStockHeaderView::setTitle(axp::Button* b, const QString& word, std::int64_t order)
{
    b->setTitle(order == 0 ? word + QStringLiteral("↑") : order == 1 ? word + QStringLiteral("↓") : word);
    b->setTitleColor(order == 2 ? uiColor("#454545") : uiColor("#f24957"));
}

// unsorted (2) → descending (1) → ascending (0) → unsorted
static std::int64_t nextOrder(std::int64_t o) { return o == 2 ? 1 : o == 1 ? 0 : 2; }

void AxSelfStockHeaderView::priceButtonClick()
{
    priceOrder_ = nextOrder(priceOrder_);
    setTitle(price_, QStringLiteral("最新价"), priceOrder_);
    priceTitle_ = price_->currentTitle();
    resetChangeButton();
    if (delegate_ && delegateLife_)
        delegate_->reorderPrice(priceOrder_);
}

void AxSelfStockHeaderView::changeButtonClick()
{
    changeOrder_ = nextOrder(changeOrder_);
    setTitle(change_, changeBtnTitle_, changeOrder_);
    changeTitle_ = change_->currentTitle();
    resetPriceButton();
    if (delegate_ && delegateLife_)
        delegate_->reorderChange(changeOrder_);
}

void AxSelfStockHeaderView::changeBtnTitleWithType(const QString& name)
{
    changeBtnTitle_ = name;
    setTitle(change_, changeBtnTitle_, changeOrder_);
    if (priceOrder_ == 2 && delegate_ && delegateLife_)
        delegate_->reorderChange(changeOrder_);
    changeTitle_ = change_->currentTitle();
}

void AxSelfStockHeaderView::restorePriceTitle() { price_->setTitle(priceTitle_); }
void AxSelfStockHeaderView::restoreChangeTitle() { change_->setTitle(changeTitle_); }

void AxSelfStockHeaderView::resetPriceButton()
{
    priceOrder_ = 2;
    setTitle(price_, QStringLiteral("最新价"), 2);
}

void AxSelfStockHeaderView::resetChangeButton()
{
    changeOrder_ = 2;
    setTitle(change_, changeBtnTitle_, 2);
}

QString AxSelfStockHeaderView::priceButtonTitle() const { return price_->currentTitle(); }
QString AxSelfStockHeaderView::changeButtonTitle() const { return change_->currentTitle(); }
QColor AxSelfStockHeaderView::priceButtonColor() const { return price_->titleColorForState(axp::ControlStateNormal); }

} // namespace ax
