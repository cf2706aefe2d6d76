#include "home/AxPageSwitchWidgets.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Text.h"
#include "quote/market/AxTableStockCell.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "widgets/tabbar/AxPageControl.h"

#include <cmath>

namespace ax {

namespace {
axp::Label* tileLabel(const axp::Rect& r, qreal size, axp::View* parent, bool bold = false)
{
    auto* l = new axp::Label(r, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setFont(bold ? axp::Font::boldSystemFont(size) : axp::Font::systemFont(size));
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumFontSize(8);
    l->setTextColor(uiColor("#333333"));
    return l;
}
} // namespace

// --- tile ------------------------------------------------------------------------------

AxExponentScrollWidgets::AxExponentScrollWidgets(const axp::Rect& frame, const QString& code, std::int32_t type,
                                                 int styleType, axp::View* superview)
    : axp::View(frame, superview), code_(code), type_(type & 0xFFFF)
{
    (void)styleType;
    setBackgroundColor(Qt::transparent);
    const qreal w = frame.width();
    name_ = tileLabel(axp::Rect(4, 6, w - 8, 18), 13, this);
    price_ = tileLabel(axp::Rect(4, 25, w - 8, 24), 19, this, true);
    change_ = tileLabel(axp::Rect(2, 50, w - 4, 16), 11, this);
    turnover_ = tileLabel(axp::Rect(4, 66, w - 8, 14), 10, this);
    turnover_->setTextColor(uiColor("#6c6c6c"));
    name_->setText(code);
    price_->setText(QStringLiteral("--"));
    change_->setText(QStringLiteral("--  --"));
    turnover_->setText(QStringLiteral("--"));
    addGestureRecognizer(new axp::TapGestureRecognizer([this](axp::GestureRecognizer*) { openStockPage(); }, this));
}

QObject* AxExponentScrollWidgets::openStockPage()
{
    // With its list parameters the stock page can step through the strip's indexes.
    const QVariantMap own{{QStringLiteral("code"), code_}, {QStringLiteral("type"), type_}, {QStringLiteral("name"), name_->text()}};
    const QVariantMap params = listParam_.contains(QStringLiteral("codeList"))
                                   ? listParam_
                                   : QVariantMap{{QStringLiteral("codeList"), QVariantList{own}}, {QStringLiteral("codeIndex"), QStringLiteral("0")}};
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("compositepage"), params, QStringLiteral("compositepage"));
    if (page) AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    return page;
}

void AxExponentScrollWidgets::setCode(const QString& code, std::int32_t type, const QString& name)
{
    code_ = code;
    type_ = type & 0xFFFF;
    name_->setText(name);
    priceValue_ = 0;
    preClose_ = 0;
    refreshTrendView();
    turnover_->setText(QStringLiteral("--"));
}

void AxExponentScrollWidgets::setStale(bool stale)
{
    if (stale == stale_) return;
    stale_ = stale;
    refreshTrendView();
}

void AxExponentScrollWidgets::setDataWith(std::int64_t price, std::int64_t preClose)
{
    stale_ = false;
    priceValue_ = price;
    if (preClose >= 0) preClose_ = preClose;
}

void AxExponentScrollWidgets::setTotalmoney(double money)
{
    turnover_->setText(stringWithAmountUnitOrDash(std::int64_t(std::llround(money))));
}

void AxExponentScrollWidgets::refreshTrendView()
{
    AxStockBasicInfo info(name_->text(), code_, type_);
    if (priceValue_ <= 0) {
        price_->setText(QStringLiteral("--"));
        change_->setText(QStringLiteral("--  --"));
        return;
    }
    const std::int64_t diff = priceValue_ - preClose_;
    const QString priceText = info.stringOfPrice(priceValue_);
    // The change in the price's own decimals, signed.
    const qsizetype dot = priceText.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(priceText.size() - dot - 1);
    const QString changeText = diff == 0 ? axFormatFixed(0, decimals)
                                         : (diff > 0 ? QStringLiteral("+") : QStringLiteral("-")) + info.stringOfPrice(diff > 0 ? diff : -diff);
    const QString ratio = preClose_ > 0 ? stringWithDecimals(double(diff) / double(preClose_), 2, true) : QStringLiteral("--");
    price_->setText(priceText);
    change_->setText(changeText + QStringLiteral("  ") + (diff > 0 ? QStringLiteral("+") : QString()) + ratio);
    const QColor c = stale_ ? uiColor(AxTableStockCell::kStaleColour)
                            : AxConfigrationHelpers::uiColorFromString(
                                  AxConfigrationHelpers::getColorString(double(priceValue_), double(preClose_)));
    price_->setTextColor(c);
    change_->setTextColor(c);
}

// --- strip -----------------------------------------------------------------------------

AxPageSwitchWidgets::AxPageSwitchWidgets(const axp::Rect& frame, int splitScreenNum, axp::View* superview)
    : axp::View(frame, superview), splitScreenNum_(std::max(1, splitScreenNum))
{
    contentView_ = new axp::ScrollView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    pageControl_ = new AxPageControl(axp::Rect(), this);
    pageControl_->setHidden(true);
}

AxPageSwitchWidgets::~AxPageSwitchWidgets()
{
    contentView_->setDelegate(nullptr);
    unSubscribeAllExponentAutoPushListener();
}

void AxPageSwitchWidgets::addUIView(axp::View* view)
{
    if (view) views_.append(view);
}

void AxPageSwitchWidgets::moveView(int from, int to)
{
    if (from < 0 || from >= views_.size() || to < 0 || to >= views_.size()) return;
    views_.move(from, to);
}

void AxPageSwitchWidgets::clearViews()
{
    for (const auto& v : views_)
        if (v) {
            v->removeFromSuperview();
            v->deleteLater();
        }
    views_.clear();
}

void AxPageSwitchWidgets::showView()
{
    const qreal W = width(), H = height();
    const int s = splitScreenNum_, n = int(views_.size());
    const float t = float(W) / float(s);
    const bool paging = s <= 1;
    contentView_->setPagingEnabled(paging);
    contentView_->setContentSize(axp::Size(qreal(t) * n, H));
    contentView_->setShowsHorizontalScrollIndicator(false);
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setScrollsToTop(true);
    contentView_->setDelegate(this);
    for (int i = 0; i < n; ++i) {
        if (!views_[i]) continue;
        views_[i]->setFrame(axp::Rect(i * qreal(t), 0, qreal(t), views_[i]->height()));
        contentView_->addSubview(views_[i]);
    }
    pageControl_->setFrame(axp::Rect(0, H - 8, W, 8));
    pageControl_->setControlType(2);
    pageControl_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("home_new_point")));
    pageControl_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("home_new_point_selected")));
    pageControl_->setBackgroundColor(Qt::transparent);
    pageControl_->setPageIndicatorTintColor(uiColor("#d0d0d0"));
    pageControl_->setCurrentPageIndicatorTintColor(uiColor("#e24c5e"));
    pageControl_->setNumberOfPages(n < 2 ? 1 : (n - 2) / s + 1);
    const bool show = paging || forceShowPageControl_;
    pageControl_->setHidden(!show);
    if (show) bringSubviewToFront(pageControl_);
}

bool AxPageSwitchWidgets::hasIndexTiles() const
{
    return !views_.isEmpty() && qobject_cast<AxExponentScrollWidgets*>(views_.front().data()) != nullptr;
}

void AxPageSwitchWidgets::sendRequest()
{
    unSubscribeAllExponentAutoPushListener();
    if (views_.isEmpty()) return;
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    bool any = false;
    for (int i = count_; i < count_ + 3 && i < views_.size(); ++i)
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(views_[i].data())) {
            packet->addReqData(AxCodeInfo(tile->code(), tile->type()));
            any = true;
        }
    if (!any) return;
    for (int id : {2, 49, 50, 51, 1, 77}) packet->addReqField(id);
    AxNetEvent event(packet);
    sendEventID_ = event.getEventID();
    if (!AxNetworkController::sendRequest(event, this)) refreshFailed();
}

bool AxPageSwitchWidgets::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != sendEventID_) return true;
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0) {
        refreshFailed();
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body) return true;
    AxQuoteFieldPacket packet(AxFromStream{}, *body);
    if (const AxQuoteFieldAnsData* data = packet.getAnsFieldData()) applyFieldAnswer(*data);
    subscribeAllExponentAutoPushListener();
    return true;
}

double AxPageSwitchWidgets::shownTurnover(double raw, const AxCodeInfo& code)
{
    // Field answers and pushes carry an index's turnover in hundreds alike.
    return AxStockBasicInfo(QString(), code.getCode(), code.getCodeType()).index() ? raw * 100 : raw;
}

void AxPageSwitchWidgets::applyFieldAnswer(const AxQuoteFieldAnsData& data)
{
    for (const auto& v : views_) {
        auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data());
        if (!tile) continue;
        const AxCodeInfo code(tile->code(), tile->type());
        const std::optional<QString> name = data.getStockNameWidthEx(code);
        if (!name) continue;
        tile->exponentName()->setText(*name);
        tile->setTotalmoney(shownTurnover(double(data.getMoneyWithCodeEx(code)), code));
        const std::int64_t prev = (tile->type() & 0xF000) == 0x4000 ? data.getPrevSettlementPriceEx(code)
                                                                     : data.getLastClosePriceWidthEx(code);
        tile->setDataWith(data.getNewPriceWithCodeEx(code), prev);
        tile->refreshTrendView();
    }
}

std::optional<QList<AxPushCode>> AxPageSwitchWidgets::getAutoPushDataWithPushType(int)
{
    if (views_.isEmpty()) return std::nullopt;
    QList<AxPushCode> out;
    for (const auto& v : views_)
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data()))
            out.append(AxQuotePushDecoders::pushCodeOf(AxCodeInfo(tile->code(), tile->type())));
    return out;
}

void AxPageSwitchWidgets::onAutoPushDataArrived(const AxPushRecords& records)
{
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef d = AxQuotePushDecoders::realtimeOf(r);
        if (!d || !d->getData()) continue;
        const AxCodeInfo& c = d->getCodeInfo();
        for (const auto& v : views_) {
            auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data());
            if (!tile || tile->code() != c.getCode() || tile->type() != (c.getCodeType() & 0xFFFF)) continue;
            // A world index's pushed record (its market's futures record) has no turnover:
            // the field answer's stays.
            if (d->getData()->has(AxSlot::TotalAmount))
                tile->setTotalmoney(shownTurnover(d->getData()->totalAmount(), AxCodeInfo(tile->code(), tile->type())));
            tile->setDataWith(d->getData()->getNewPrice(), -1);
            tile->refreshTrendView();
            break;
        }
    }
}

void AxPageSwitchWidgets::onAutoPushLinkLost()
{
    for (const auto& v : views_)
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data())) tile->setStale(true);
}

void AxPageSwitchWidgets::onAutoPushLinkEstablished()
{
    for (const auto& v : views_)
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data()); tile && tile->stale()) {
            sendRequest();
            return;
        }
}

// The tiles keep their figures, greyed, and stay subscribed while shown, so that they hear
// of the link coming back.
void AxPageSwitchWidgets::refreshFailed()
{
    onAutoPushLinkLost();
    if (window() && !isHidden()) subscribeAllExponentAutoPushListener();
}

void AxPageSwitchWidgets::subscribeAllExponentAutoPushListener()
{
    AxNetworkController::registerAutoPush(this);
    subscribed_ = true;
}

void AxPageSwitchWidgets::unSubscribeAllExponentAutoPushListener()
{
    AxNetworkController::unregisterAutoPush(this);
    AxNetworkController::removeNetworkListener(this);
    subscribed_ = false;
}

void AxPageSwitchWidgets::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate)
{
    if (!decelerate) requestData(s);
}

void AxPageSwitchWidgets::scrollViewDidEndDecelerating(axp::ScrollView* s) { requestData(s); }

void AxPageSwitchWidgets::requestData(axp::ScrollView* s)
{
    endAutoAdjust(s);
    if (count_ != oriCount_ && hasIndexTiles()) sendRequest();
    calcCurPage(s);
}

void AxPageSwitchWidgets::endAutoAdjust(axp::ScrollView* s)
{
    oriCount_ = count_;
    if (s->isPagingEnabled()) return;
    const int tiles = int(views_.size());
    if (tiles < splitScreenNum_) return;
    const qreal t = width() / splitScreenNum_;
    const qreal m = (tiles - splitScreenNum_) * t;
    const qreal x = std::min(s->contentOffset().x(), m);
    const int k = int(x / t);
    qreal target;
    if (x - k * t > t / 2) {
        count_ = k + 1;
        target = (k + 1) * t;
    } else {
        count_ = k;
        target = k * t;
    }
    s->setContentOffset(axp::Point(target, s->contentOffset().y()), true);
}

void AxPageSwitchWidgets::calcCurPage(axp::ScrollView* s)
{
    const qreal w = s->width();
    if (w <= 0) return;
    const int page = int(std::floor((s->contentOffset().x() - w / 2) / w)) + 1;
    if (page != pageControl_->currentPage()) {
        pageControl_->setCurrentPage(page);
        if (switchDelegate_) switchDelegate_->switchToPage(page);
    }
}

void AxPageSwitchWidgets::jumpToTrendPage(int n)
{
    if (contentView_->subviews().size() < splitScreenNum_) return;
    pageControl_->setCurrentPage(n);
    contentView_->setContentOffset(axp::Point(n * (width() / splitScreenNum_), contentView_->contentOffset().y()), true);
}

axp::View* AxPageSwitchWidgets::getPageWithIndex(int i) const
{
    return (i < 0 || i >= views_.size()) ? nullptr : views_[i].data();
}

void AxPageSwitchWidgets::refreshExponent(axp::View* view, int index)
{
    if (!view || index < 0 || index >= views_.size()) return;
    if (views_[index]) {
        view->setFrame(views_[index]->frame());
        views_[index]->removeFromSuperview();
        views_[index]->deleteLater();
    }
    views_[index] = view;
    for (const auto& v : views_)
        if (v) v->removeFromSuperview();
    for (const auto& v : views_)
        if (v) contentView_->addSubview(v);
}

} // namespace ax
