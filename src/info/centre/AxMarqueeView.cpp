#include "info/centre/AxMarqueeView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "info/centre/AxInformationTableView.h"
#include "info/requests/AxInfoPackets.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "network/AxNetEvent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

AxMarqueeView::AxMarqueeView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setClipsToBounds(true);
    if (AxConfigration::readConfigWithKey(QStringLiteral("sale_department_available")).toString() != QLatin1String("false")) {
        button_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(), this);
        button_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("info.png")), axp::ControlStateNormal);
        button_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("info_h.png")),
                                    axp::ControlStateHighlighted);
        button_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onMarqueeViewButtonClicked(); }, this);
    }
    setBackgroundColor(Qt::transparent);
    layoutSubviews();
}

AxMarqueeView::~AxMarqueeView()
{
    timer_.invalidate();
    slide_.invalidate();
}

void AxMarqueeView::setDelegate(AxMarqueeViewDelegate* delegate, QObject* owner)
{
    delegate_ = delegate;
    delegateOwner_ = owner;
}

void AxMarqueeView::layoutSubviews()
{
    if (button_)
        button_->setFrame(axp::Rect(width() - kButtonSize - 3, (height() - kButtonSize) / 2, kButtonSize, kButtonSize));
}

void AxMarqueeView::addRollView(AxMarqueeRollView* view)
{
    if (view) views_.append(view);
}
void AxMarqueeView::addRollViewArray(const QList<AxMarqueeRollView*>& views)
{
    for (auto* v : views) addRollView(v);
}
void AxMarqueeView::loadRollViewArray(const QList<AxMarqueeRollView*>& views)
{
    for (const auto& v : views_)
        if (v) v->removeFromSuperview();
    views_.clear();
    addRollViewArray(views);
}
void AxMarqueeView::addItem(const QVariant& item) { items_.append(item); }
void AxMarqueeView::addItemsWithArray(const QVariantList& items) { items_ += items; }
void AxMarqueeView::loadItemsWithArray(const QVariantList& items)
{
    resetStatus();
    items_ = items;
}

void AxMarqueeView::resetStatus()
{
    slide_.invalidate();
    slideIn_.clear();
    slideOut_.clear();
    for (const auto& v : views_)
        if (v) v->removeFromSuperview();
    viewIndex_ = -1;
    focusIndex_ = -1;
}

void AxMarqueeView::setRollItemRect(axp::View* view) const
{
    view->setFrame(axp::Rect(0, 0, width() - kButtonSize, height()));
}

void AxMarqueeView::startTimer()
{
    timer_.start(axp::Millis(duration_ * 1000), true, [this] { rollToNextItem(); }, this);
}

void AxMarqueeView::beginRoll()
{
    if (items_.isEmpty() || views_.isEmpty() || !views_.front()) return;
    resetStatus();
    AxMarqueeRollView* first = views_.front();
    first->setFrame(axp::Rect(0, 0, axp::Screen::main().bounds().width(), height()));
    addSubview(first);
    setRollItemRect(first);
    first->setMarqueeContent(items_.front());
    viewIndex_ = 0;
    focusIndex_ = 0;
    startTimer();
}

void AxMarqueeView::endRoll() { timer_.invalidate(); }

void AxMarqueeView::setDuration(double seconds)
{
    if (seconds == duration_) return;
    duration_ = seconds;
    // A stopped strip stays stopped.
    if (timer_.isValid()) startTimer();
}

void AxMarqueeView::rollToNextItem()
{
    const int v = int(views_.size()), k = int(items_.size());
    if (v == 0 || k == 0) return;
    finishSlide();
    QPointer<AxMarqueeRollView> outgoing;
    if (v >= 2 && viewIndex_ != -1) outgoing = views_[viewIndex_ % v];
    const int nextFocus = (focusIndex_ + 1) % k;
    const int nextView = (viewIndex_ + 1) % v;
    QPointer<AxMarqueeRollView> incoming = views_[nextView];
    if (!incoming) return;
    incoming->setUserInteractionEnabled(false);
    incoming->setFrame(axp::Rect(0, height(), width() - kButtonSize, height()));
    addSubview(incoming);
    incoming->setMarqueeContent(items_[nextFocus]);
    // The next title slides up from below while the current one leaves at the top,
    // in steps of the platform clock. The first step is taken at once, so that the
    // title set below the strip costs no frame of its own.
    slideIn_ = incoming;
    slideOut_ = outgoing;
    slideStep_ = 0;
    focusIndex_ = nextFocus;
    viewIndex_ = nextView;
    slide_.start(kSlideMs / (kSlideSteps - 1), true, [this] { slideOneStep(); }, this);
    slideOneStep();
}

void AxMarqueeView::slideOneStep()
{
    ++slideStep_;
    const qreal h = height(), t = std::min<qreal>(1, qreal(slideStep_) / kSlideSteps);
    if (slideIn_) slideIn_->setFrame(axp::Rect(0, h * (1 - t), width() - kButtonSize, h));
    if (slideOut_) slideOut_->setFrame(axp::Rect(0, -h * t, width() - kButtonSize, h));
    if (t >= 1) finishSlide();
}

void AxMarqueeView::finishSlide()
{
    if (!slide_.isValid()) return;
    slide_.invalidate();
    if (slideIn_) setRollItemRect(slideIn_);
    if (slideOut_ && slideOut_ != slideIn_) slideOut_->removeFromSuperview();
    slideIn_.clear();
    slideOut_.clear();
}

void AxMarqueeView::onMarqueeViewButtonClicked()
{
    if (delegate_ && delegateOwner_) delegate_->onMarqueeViewButtonClicked(this);
}

void AxMarqueeView::touchesEnded(const axp::TouchSet& touches)
{
    (void)touches;
    if (delegate_ && delegateOwner_ && focusIndex_ >= 0 && focusIndex_ < items_.size())
        delegate_->marqueeDidSelectWithItem(this, items_[focusIndex_]);
}

AxInfoMarqueeItemView::AxInfoMarqueeItemView(const axp::Rect& frame, axp::View* superview)
    : AxMarqueeRollView(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    track_ = new axp::View(axp::Rect(), this);
    track_->setClipsToBounds(true);
    track_->setBackgroundColor(Qt::transparent);
    track_->setUserInteractionEnabled(false);
    label_ = new axp::Label(axp::Rect(), track_);
    label_->setBackgroundColor(Qt::transparent);
    label_->setFont(axp::Font::systemFont(14));
    label_->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#FFFFFF")));
    layoutLabel();
}

AxInfoMarqueeItemView::~AxInfoMarqueeItemView() { scroll_.invalidate(); }

void AxInfoMarqueeItemView::setFrame(const axp::Rect& frame)
{
    const bool resized = frame.size() != this->frame().size();
    AxMarqueeRollView::setFrame(frame);
    if (resized && track_) layoutLabel();
}

void AxInfoMarqueeItemView::layoutLabel()
{
    scroll_.invalidate();
    const qreal room = std::max<qreal>(0, width() - 2 * kMargin);
    track_->setFrame(axp::Rect(kMargin, 1, room, 24));
    const qreal textWidth = std::ceil(axp::sizeOfText(label_->text(), label_->font()).width());
    if (textWidth <= room) {
        label_->setTextAlignment(axp::TextAlignment::Center);
        label_->setFrame(axp::Rect(0, 0, room, 24));
        return;
    }
    // Too long for the room: shown from its start, then moved on to its end.
    label_->setTextAlignment(axp::TextAlignment::Left);
    label_->setFrame(axp::Rect(0, 0, textWidth, 24));
    QPointer<AxInfoMarqueeItemView> self(this);
    scroll_.start(kScrollPauseMs, false, [self] {
        if (self) self->scroll_.start(kScrollStepMs, true, [self] { if (self) self->scrollStep(); }, self);
    }, this);
}

void AxInfoMarqueeItemView::scrollStep()
{
    const qreal end = track_->width() - label_->width();
    const qreal x = label_->frame().x() - 1;
    if (x <= end) {
        label_->setFrame(axp::Rect(end, 0, label_->width(), label_->height()));
        scroll_.invalidate();
        return;
    }
    label_->setFrame(axp::Rect(x, 0, label_->width(), label_->height()));
}

void AxInfoMarqueeItemView::setMarqueeContent(const QVariant& item)
{
    label_->setText(item.toMap().value(QStringLiteral("title")).toString());
    layoutLabel();
}

void AxInfoMarqueeItemView::setTextColorWithRgbString(const QString& rgb)
{
    label_->setTextColor(AxConfigrationHelpers::uiColorFromString(rgb));
}

std::optional<QVariantList> AxMarqueeView::itemsOfTitleAnswer(AxNetEvent& event)
{
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0 || !event.getMessageBody())
        return std::nullopt;
    auto answer = AxInfoTitle::initWithStream(*event.getMessageBody());
    if (answer->getErrorNO() != 0)
        return std::nullopt;
    QVariantList items;
    for (int r = 1; r < answer->getRowCount(); ++r) {
        answer->locateRow(r);
        items.append(QVariantMap{{QStringLiteral("title"), answer->getTitle().value_or(QString())},
                                 {QStringLiteral("date"), answer->getSendDate().value_or(QString())},
                                 {QStringLiteral("serialNO"), answer->getSerialNO().value_or(QString())},
                                 {QStringLiteral("URL"), answer->getHttpUrl().value_or(QString())}});
    }
    return items;
}

void AxMarqueeView::openInformationDetail(const QVariant& item, QObject* sender)
{
    const QVariantMap m = item.toMap();
    QObject* page = AxComponentFactory::createAndRegComponent(
        QStringLiteral("informationDetailPage"),
        QVariantMap{{QStringLiteral("serialNO"), m.value(QStringLiteral("serialNO"))},
                    // The server's "yyyyMMdd" shown as the information lists show it.
                    {QStringLiteral("date"),
                     AxInformationTitleCellData::changeDateFormat(m.value(QStringLiteral("date")).toString())},
                    {QStringLiteral("contentTitle"), m.value(QStringLiteral("title"))},
                    {QStringLiteral("url"), m.value(QStringLiteral("URL"))},
                    {QStringLiteral("vcFilePath"), QString()}},
        QStringLiteral("informationDetailPage"));
    if (!page) return;
    AxMessageCenter::sendMessage(2003, sender, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

std::pair<QString, QString> AxMarqueeView::marqueeRequest(const QString& text, const QString& defaultServiceNo)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() == 2) return {parts[0].trimmed(), parts[1].trimmed()};
    return {defaultServiceNo, QStringLiteral("5")};
}

} // namespace ax
