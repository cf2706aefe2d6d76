#include "trade/entrust/AxEntrustForm.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Text.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "quote/protocol/records/AxRealtime.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/tabbar/AxPageControl.h"
#include "widgets/textfield/AxTextField.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {

// The figures of the field quote, in the order the order pages ask them: previous close,
// latest, open, hand, best bid and ask, limits (the name comes from the code search).
constexpr int kFieldIds[] = {2, 49, 46, 72, 52, 62, 4, 5};

QColor styleColour(const char* key, const char* fallback)
{
    const std::optional<QString> v = AxConfigrationHelpers::valueOfCSS(QString::fromLatin1(key), QStringLiteral("fc"));
    return v && !v->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*v) : QColor(QString::fromLatin1(fallback));
}

AxCodeInfo codeOf(const AxStockBasicInfo& s) { return AxCodeInfo(s.code(), static_cast<std::int16_t>(s.type())); }

} // namespace

AxEntrustForm::AxEntrustForm(axp::View* page, AxTradePaneDelegate* paneDelegate, AxStockPositionDelegate* positionsDelegate,
                             std::function<void(AxTradeInfoView*)> limitTapped)
    : page_(page), trend_(std::make_shared<AxTrendDataPackHD>())
{
    pane_ = new AxTradePaneView(axp::Rect(), page);
    pane_->setType(1);
    pane_->setDelegate(paneDelegate);
    pane_->generateStockElement();
    auto limitRow = [&](const char* hint, const QColor& colour, int tag) {
        auto* row = new AxTradeInfoView(axp::Rect(), page);
        row->setHint(QString::fromUtf8(hint));
        row->setHintColor(colour);
        row->setPriceColor(colour);
        row->setPrice(QStringLiteral("--"));
        row->setVolume(QString());
        row->setTag(tag);
        row->addTarget(axp::ControlEventTouchUpInside, [tapped = limitTapped, row](axp::Control*) {
            if (tapped)
                tapped(row);
        }, page);
        return row;
    };
    upLimit_ = limitRow("涨停", styleColour("qrise", "#f24957"), kUpLimitTag);
    downLimit_ = limitRow("跌停", styleColour("qfall", "#07ae4c"), kDownLimitTag);

    // Two pages side by side: the positions, then the security's header over its trend.
    pager_ = new axp::ScrollView(axp::Rect(), page);
    pager_->setPagingEnabled(true);
    pager_->setBounces(false);
    pager_->setShowsHorizontalScrollIndicator(false);
    pager_->setShowsVerticalScrollIndicator(false);
    pager_->setDelegate(this);
    positions_ = new AxStockPositionView(axp::Rect(), pager_);
    positions_->setFieldNameForShowColor(QStringLiteral("income_balance"));
    positions_->setDelegate(positionsDelegate);
    // The rows follow the market and the fills while the form shows.
    positions_->setFollowsWhileShown(true);
    header_ = new AxTradeStockInfoView(axp::Rect(), pager_);
    trend_->setTrendLineColor(styleColour("tradetrend", "#3a6fd8"));
    trendView_ = new AxSimpleTrendView(axp::Rect(), pager_);
    trendView_->setType(1);
    trendView_->setBoundColor(styleColour("tradebound", "#c8c8c8"));
    trendView_->setTrendDataPack(trend_);
    pageControl_ = new AxPageControl(axp::Rect(), page);
    pageControl_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_page_unselected")));
    pageControl_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_page_selected")));
    pageControl_->setNumberOfPages(2);
    pageControl_->setCurrentPage(0);
    pageControl_->setBackgroundColor(Qt::transparent);
    pageControl_->setUserInteractionEnabled(false);
}

AxEntrustForm::~AxEntrustForm()
{
    AxNetworkController::unregisterAutoPush(&feed_);
    pager_->setDelegate(nullptr);
}

void AxEntrustForm::setBookFrames(const axp::Rect& pane, const axp::Rect& upLimit, const axp::Rect& downLimit)
{
    pane_->setFrame(pane);
    upLimit_->setFrame(upLimit);
    downLimit_->setFrame(downLimit);
}

void AxEntrustForm::setPagerFrame(const axp::Rect& frame)
{
    const double w = frame.width(), h = std::max(0.0, frame.height());
    const int shown = page();
    pager_->setFrame(frame);
    pager_->setContentSize(axp::Size(2 * w, h));
    positions_->setFrame(axp::Rect(0, 0, w, h));
    header_->setFrame(axp::Rect(w, 0, w, 22));
    // The trend leaves the page control's strip under it.
    trendView_->setFrame(axp::Rect(w, 22, w, std::max(0.0, h - 32)));
    pageControl_->setFrame(axp::Rect(frame.x(), frame.y() + h - 10, w, 10));
    pager_->setContentOffset(axp::Point(shown * w, 0));
}

int AxEntrustForm::page() const
{
    const double w = pager_->frame().width();
    return w > 0 && pager_->contentOffset().x() >= w / 2 ? 1 : 0;
}

void AxEntrustForm::showPage(int page)
{
    pager_->setContentOffset(axp::Point(page * pager_->frame().width(), 0), true);
    pageControl_->setCurrentPage(page);
}

void AxEntrustForm::scrollViewDidScroll(axp::ScrollView* view)
{
    if (view == pager_)
        pageControl_->setCurrentPage(page());
}

void AxEntrustForm::showSecurity(const std::shared_ptr<AxStockBasicInfo>& security, const QString& exchangeType)
{
    if (!security)
        return;
    exchangeType_ = exchangeType;
    if (security != security_) {
        security_ = security;
        trend_->clearData();
        trend_->setParser(security_);
        redrawTrend();
    }
    header_->setBasicInfo(security_);
    pane_->setBasicInfo(security_);
    showPage(1);
}

void AxEntrustForm::clearSecurity()
{
    stopPush();
    security_.reset();
    exchangeType_.clear();
    trend_->clearData();
    redrawTrend();
    pane_->clearContent();
    header_->clearContent();
    upLimit_->setPrice(QStringLiteral("--"));
    downLimit_->setPrice(QStringLiteral("--"));
    showPage(0);
}

void AxEntrustForm::sendFieldRequest(AxNetworkListener* listener)
{
    if (!security_)
        return;
    auto ask = std::make_shared<AxQuoteFieldPacket>();
    ask->addReqData(codeOf(*security_));
    for (int id : kFieldIds)
        ask->addReqField(id);
    AxNetEvent ev(ask);
    ev.setSenderId(kFieldSender);
    AxNetworkController::sendRequest(ev, listener);
}

void AxEntrustForm::sendTrendRequest(AxNetworkListener* listener)
{
    if (!security_)
        return;
    auto ask = std::make_shared<AxQuoteTrend>();
    ask->addReqCodeInfo(codeOf(*security_));
    AxNetEvent ev(ask);
    ev.setSenderId(kTrendSender);
    AxNetworkController::sendRequest(ev, listener);
}

QString AxEntrustForm::limitText(const AxStockBasicInfo& security, std::int64_t price)
{
    const std::int32_t type = security.type();
    if (type == 0x1102 || type == 0x1202 || !security.normalStock())
        return axp::fixedQuotientText(price, security.priceUnit(), 3);
    return security.stringOfPrice(price);
}

std::optional<AxEntrustForm::FieldQuote> AxEntrustForm::takeField(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!security_ || event.getReturnCode() != 0 || !body)
        return std::nullopt;
    AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    const AxCodeInfo code = codeOf(*security_);
    if (!data || !data->rowOf(code))
        return std::nullopt;
    FieldQuote q;
    q.previous = data->getLastClosePriceWidthEx(code);
    q.last = data->getNewPriceWithCodeEx(code);
    q.open = data->getOpenPriceWithCodeEx(code);
    q.buy1 = data->getBuyPrice1WithCodeEx(code);
    q.sell1 = data->getSellPrice1WithCodeEx(code);
    // The limits come in quote units like every price of the answer.
    q.upLimit = std::llround(double(data->getUpLimitWithCodeEx(code)));
    q.downLimit = std::llround(double(data->getDownLimitWithCodeEx(code)));
    security_->setPreviousPrice(q.previous);
    if (q.open > 0)
        security_->setOpenPrice(q.open);
    if (const std::int32_t hand = data->getHandWithCodeEx(code); hand > 0)
        security_->setHand(hand);
    downLimit_->setPrice(q.downLimit >= 1 ? limitText(*security_, q.downLimit) : QStringLiteral("--"));
    upLimit_->setPrice(q.upLimit >= 1 && q.downLimit >= 1 ? limitText(*security_, q.upLimit) : QStringLiteral("--"));
    pane_->setBasicInfo(security_);
    header_->setBasicInfo(security_);
    header_->updateWithNewPrice(q.last);
    // The previous close is the trend's zero line.
    trend_->setParser(security_);
    trend_->refreshData();
    redrawTrend();
    return q;
}

std::shared_ptr<const AxBaseRealtimeData> AxEntrustForm::takeTrend(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!security_ || event.getReturnCode() != 0 || !body)
        return nullptr;
    auto answer = std::make_shared<AxQuoteTrend>(AxFromStream{}, *body);
    const AxCodeInfo mine = codeOf(*security_);
    if (const std::optional<AxCodeInfo> key = answer->getAnsInfo();
        key && !key->getCode().isEmpty() &&
        (key->codeTypePattern() != mine.codeTypePattern() || key->getCode().compare(mine.getCode(), Qt::CaseInsensitive) != 0))
        return nullptr;
    std::vector<AxTrendAnsItem> items;
    for (const auto& w : answer->getAnsTrendData())
        items.push_back(trendItemFromWire(w));
    trend_->setParser(security_);
    trend_->updateWithAnsTrendDatas(items);
    trend_->refreshData();
    redrawTrend();
    const AxBaseRealtimeData* data = answer->getRealData();
    if (!data)
        return nullptr;
    // The record lives in the answer: share its ownership.
    std::shared_ptr<const AxBaseRealtimeData> record(answer, data);
    takeRecord(record);
    return record;
}

void AxEntrustForm::followPush(std::function<void(const std::shared_ptr<const AxBaseRealtimeData>&)> also)
{
    alsoPushed_ = std::move(also);
    feed_.follow(security_);
}

void AxEntrustForm::stopPush() { feed_.stop(); }

void AxEntrustForm::takeRecord(const std::shared_ptr<const AxBaseRealtimeData>& record)
{
    entrustform::showRealtime(record, *security_, exchangeType_, pane_, header_, positions_);
}

void AxEntrustForm::redrawTrend() { trendView_->setNeedsDisplay(); }

QString AxEntrustForm::accountFor(const QString& exchangeType, bool firstWhenNone)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return QString();
    QString key;
    const QString remembered = lastAccountForExchange_.value(exchangeType);
    if (!remembered.isEmpty() && record->accountModelWithStockAccount(remembered)) {
        key = remembered;
    } else if (AxStockAccountModel* m = exchangeType.isEmpty() ? nullptr : record->accountModelWithExchangeType(exchangeType)) {
        key = m->accountKey();
    } else if (firstWhenNone) {
        const std::vector<AxStockAccountModel*> all = record->allStockAccountModels();
        if (!all.empty())
            key = all.front()->accountKey();
    }
    rememberAccount(exchangeType, key);
    return key;
}

void AxEntrustForm::rememberAccount(const QString& exchangeType, const QString& key)
{
    if (!key.isEmpty() && !exchangeType.isEmpty())
        lastAccountForExchange_.insert(exchangeType, key);
}

} // namespace ax

namespace ax::entrustform {

QString exchangeTypeOfCodeType(std::int32_t type)
{
    switch (type & 0xFF00) {
    case 0x1100: return QStringLiteral("1");
    case 0x1200: return QStringLiteral("2");
    default: return QString();
    }
}

namespace {
axp::TextField* dress(axp::TextField* f, const QString& placeholder)
{
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(15));
    f->setPlaceholder(placeholder);
    return f;
}
} // namespace

axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder)
{
    return dress(new axp::TextField(frame, parent), placeholder);
}

axp::TextField* codeField(axp::View* parent, const axp::Rect& frame, const QString& placeholder)
{
    return dress(new AxTextField(frame, parent), placeholder);
}

int pricePlaces(const AxStockBasicInfo* security) { return security && security->remain() == 3 ? 3 : 2; }

axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(QColor(QStringLiteral("#89898b")));
    l->setFont(axp::Font::systemFont(15));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

QString codePart(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

std::optional<QList<AxPushCode>> pushCodesOf(const std::shared_ptr<AxStockBasicInfo>& security)
{
    if (!security)
        return QList<AxPushCode>();
    return QList<AxPushCode>{
        AxQuotePushDecoders::pushCodeOf(AxCodeInfo(security->code(), static_cast<std::int16_t>(security->type())))};
}

QList<std::shared_ptr<const AxBaseRealtimeData>> pushedRecordsOf(const AxPushRecords& records, const AxStockBasicInfo& security)
{
    const AxCodeInfo code(security.code(), static_cast<std::int16_t>(security.type()));
    QList<std::shared_ptr<const AxBaseRealtimeData>> out;
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(r);
        // Code and code type: the same code in another market is another security. The
        // panes keep the record beyond the push: a copy of it.
        if (rt && rt->getData() && rt->getCodeInfo() == code)
            out << std::shared_ptr<const AxBaseRealtimeData>(rt->getData().copy());
    }
    return out;
}

QList<std::pair<std::shared_ptr<const AxBaseRealtimeData>, AxTrendRealtime>> pushedPointsOf(const AxPushRecords& records,
                                                                                           const AxStockBasicInfo& security)
{
    const AxCodeInfo code(security.code(), static_cast<std::int16_t>(security.type()));
    QList<std::pair<std::shared_ptr<const AxBaseRealtimeData>, AxTrendRealtime>> out;
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(r);
        if (rt && rt->getData() && rt->getCodeInfo() == code)
            out.append({std::shared_ptr<const AxBaseRealtimeData>(rt->getData().copy()), AxCompositeNetEvent::trendPointOf(rt)});
    }
    return out;
}

void showRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record, const AxStockBasicInfo& security,
                  const QString& exchangeType, AxTradePaneView* pane, AxTradeStockInfoView* header,
                  AxStockPositionView* positions)
{
    pane->setRealtimeData(record);
    header->updateWithNewPrice(record->getNewPrice());
    if (record->getNewPrice() > 0)
        positions->updateLastPrice(security.code(), exchangeType, security.stringOfPrice(record->getNewPrice()));
}

AxPickerViewSheet* showPicker(const QStringList& titles, int selected, const QString& sheetTitle,
                              AxPickerViewSheetDelegate* delegate)
{
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(titles);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(sheetTitle);
    sheet->setSheetDelegate(delegate);
    sheet->show();
    picker->selectRow(selected, 0, false);
    picker->setCurrentrow(selected);
    return sheet;
}

bool knownStockAccount(const QString& key)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    return !key.isEmpty() && record && record->accountModelWithStockAccount(key);
}

QStringList accountKeys(const QString& current, int& selected)
{
    selected = 0;
    QStringList keys;
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        for (AxStockAccountModel* m : record->allStockAccountModels()) {
            if (m->accountKey() == current)
                selected = int(keys.size());
            keys << m->accountKey();
        }
    return keys;
}

bool takeKnownAccount(const std::optional<QString>& account, QString& key, axp::Label* label)
{
    const QString named = account.value_or(QString());
    if (!knownStockAccount(named))
        return false;
    key = named;
    label->setText(named);
    return true;
}

std::shared_ptr<AxEntrustConfirmPacket> orderOnAccount(const AxUserTradeInfoModels& session,
                                                       const AxStockAccountModel* account, const QString& code, bool margin)
{
    if (!account || account->exchangeType.isEmpty() || account->stockAccount.isEmpty())
        return nullptr;
    auto p = std::make_shared<AxEntrustConfirmPacket>();
    if (margin)
        p->setSubSystemNo(112);
    session.setLoginInfoToPacket(*p);
    p->setStockCode(code);
    p->setStockAccount(account->stockAccount);
    p->setExchangeType(account->exchangeType);
    return p;
}

QString noAccountText() { return QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"); }

long long expectedVolume(long long v, bool buy, long long hand, double available)
{
    long long expected = buy ? std::max(hand, v / hand * hand) : v;
    if (double(v) > available) {
        const auto whole = static_cast<long long>(available);
        expected = buy ? whole / hand * hand : whole;
    }
    return expected;
}

bool volumeFits(const QString& text, bool buy, long long hand, double available)
{
    const auto v = static_cast<long long>(axp::leadingDouble(text));
    if (v == 0 || text.startsWith(QLatin1Char('0')))
        return false;
    return v == expectedVolume(v, buy, std::max<long long>(1, hand), available);
}

long long fractionOf(double available, int n, long long hand)
{
    if (n < 1)
        return 0;
    const long long part = static_cast<long long>(available) / n;
    return hand > 0 ? part / hand * hand : part;
}

QList<axp::Button*> fractionButtons(axp::View* parent, const QColor& titleColour, std::function<void(int)> pressed)
{
    static const char* const titles[] = {"全仓", "1/2", "1/3", "1/4"};
    QList<axp::Button*> buttons;
    const axp::Image normal = AxConfigrationHelpers::getImgFile(QStringLiteral("btn_quanchang"));
    const axp::Image down = AxConfigrationHelpers::getImgFile(QStringLiteral("btn_quanchang_h"));
    for (int i = 0; i < 4; ++i) {
        auto* b = new axp::Button(axp::Rect(), parent);
        b->setTag(i + 1);
        b->setTitle(QString::fromUtf8(titles[i]));
        b->setTitleColor(titleColour);
        b->titleLabel()->setFont(axp::Font::systemFont(15));
        b->setBackgroundImage(normal);
        b->setBackgroundImage(down, axp::ControlStateHighlighted);
        b->setBackgroundImage(down, axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [pressed, n = i + 1](axp::Control*) { pressed(n); }, parent);
        buttons << b;
    }
    return buttons;
}

axp::Button* confirmButton(axp::View* parent, const axp::Rect& frame, std::function<void()> pressed)
{
    auto* b = new axp::Button(frame, parent);
    b->setTitleColor(Qt::white);
    b->titleLabel()->setFont(axp::Font::boldSystemFont(20));
    b->addTarget(axp::ControlEventTouchUpInside, [pressed = std::move(pressed)](axp::Control*) { pressed(); }, parent);
    b->setKeptAboveKeyboard(true);
    return b;
}

QString linkGoneTapText() { return AxMoneyLifecycle::kLinkRemadeText; }

bool tradeLinkReady()
{
    if (!AxNetworkController::isTradeLinkGone())
        return true;
    AxConfigrationHelpers::MessageBox(linkGoneTapText());
    return false;
}

QString amountFailureText(const QString& counterText, bool buy, bool codeIsSecurity)
{
    if (!counterText.isEmpty())
        return counterText;
    if (!buy)
        return QStringLiteral("无此股票持仓，或\n系统暂不支持交易");
    return codeIsSecurity ? QStringLiteral("该账号不支持此类股票交易") : QStringLiteral("无此代码，或\n该账号不支持此类股票交易");
}

axp::AlertView* formAlert(const QString& title, const QString& message, axp::AlertViewDelegate* delegate, int tag,
                          const QStringList& others, bool confirmation)
{
    QString shown = message;
    auto* alert = new axp::AlertView(title, shown.replace(QLatin1Char('\r'), QLatin1Char('\n')), delegate,
                                     QStringLiteral("确定"), others);
    alert->setTag(tag);
    if (confirmation)
        AxConfigrationHelpers::formatMessageContent(alert, 30);
    return alert;
}

void present(axp::AlertView* alert)
{
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

} // namespace ax::entrustform
