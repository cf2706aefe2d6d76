#include "home/AxMarqueeView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "info/requests/AxInfoPackets.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "network/AxNetEvent.h"
#include "platform/ui/Animation.h"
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

AxMarqueeView::~AxMarqueeView() { timer_.invalidate(); }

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
    QPointer<AxMarqueeRollView> outgoing;
    if (v >= 2 && viewIndex_ != -1) outgoing = views_[viewIndex_ % v];
    const int nextFocus = (focusIndex_ + 1) % k;
    const int nextView = (viewIndex_ + 1) % v;
    QPointer<AxMarqueeRollView> incoming = views_[nextView];
    if (!incoming) return;
    incoming->setUserInteractionEnabled(false);
    incoming->setFrame(axp::Rect(0, height(), width(), height()));
    addSubview(incoming);
    const QVariant item = items_[nextFocus];
    const qreal h = height(), w = width();
    axp::ViewAnimation::animate(
        0.2,
        [=, this] {
            incoming->setMarqueeContent(item);
            if (outgoing) outgoing->setFrame(axp::Rect(0, -h, w - kButtonSize, h));
            setRollItemRect(incoming);
        },
        [outgoing](bool finished) {
            if (finished && outgoing) outgoing->removeFromSuperview();
        },
        this);
    focusIndex_ = nextFocus;
    viewIndex_ = nextView;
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
    label_ = new axp::Label(axp::Rect(10, 1, 300, 24), this);
    label_->setBackgroundColor(Qt::transparent);
    label_->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#FFFFFF")));
}

void AxInfoMarqueeItemView::setMarqueeContent(const QVariant& item)
{
    label_->setText(item.toMap().value(QStringLiteral("title")).toString());
    label_->setTextAlignment(axp::TextAlignment::Center);
    label_->setFont(axp::Font::systemFont(14));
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
                    {QStringLiteral("date"), m.value(QStringLiteral("date"))},
                    {QStringLiteral("contentTitle"), m.value(QStringLiteral("title"))},
                    {QStringLiteral("url"), m.value(QStringLiteral("URL"))},
                    {QStringLiteral("vcFilePath"), QString()}},
        QStringLiteral("informationDetailPage"));
    if (!page) return;
    AxMessageCenter::sendMessage(2003, sender, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

} // namespace ax
