#include "trade/derivatives/futures_pages/AxFuturesEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/derivatives/futures/AxFutsTradePackets.h"
#include "trade/derivatives/futures_pages/AxFutsDecimal.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxFuturesEntrustPage, "createPage:", &AxFuturesEntrustPage::createPage);

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

struct OrderKindRow {
    const char* title;
    const char* bsText;
    const char* bs;
    const char* ocText;
    bool close;
    bool buy;
};
constexpr OrderKindRow kKinds[] = {
    {"买入开仓", "买入", "1", "开仓", false, true},
    {"卖出开仓", "卖出", "2", "开仓", false, false},
    {"买入平仓", "买入", "1", "平仓", true, true},
    {"卖出平仓", "卖出", "2", "平仓", true, false},
};

constexpr const char* kValueTitles[] = {"可用", "买持", "卖持", "风险", "卖一", "买一", "最新", "涨停", "昨结", "跌停"};

const AxFutsMenuEntry kMenu[] = {
    {"当日委托", "menu_entrust", AxFutsOpen::Trade, "futsTodayEntrustQueryPage", nullptr, nullptr, "menu_entrust_high"},
    {"当日成交", "menu_deal", AxFutsOpen::Trade, "futsTodayDealQueryPage", nullptr, nullptr, "menu_deal_high"},
    {"撤单", "menu_cancelbill", AxFutsOpen::Trade, "futsWithdrawQueryPage", nullptr, nullptr, "menu_cancelbill_high"},
    {"资金", "menu_fund", AxFutsOpen::Trade, "fundQueryPage", nullptr, nullptr, "menu_fund_high"},
    {"自选", "mi_ziuan", AxFutsOpen::Bus, "selfstockpage"},
    {"首页", "mi_shouye", AxFutsOpen::Home},
};

// The shared custom-keyboard field.
AxTextField* entryField(axp::View* parent, const axp::Rect& frame)
{
    auto* f = new AxTextField(frame, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(12));
    return f;
}

axp::Label* label(axp::View* parent, const axp::Rect& frame, const QString& text, axp::TextAlignment align)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(14));
    l->setTextColor(hex("#333333"));
    l->setTextAlignment(align);
    l->setText(text);
    return l;
}

} // namespace

QObject* AxFuturesEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    auto* page = new AxFuturesEntrustPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    QString code = basic ? basic->code() : QString();
    // A query list's position row names its contract as a code only.
    if (code.isEmpty())
        code = p.value(QStringLiteral("basicInfo")).toMap().value(QStringLiteral("stock_code")).toString().trimmed();
    if (code.isEmpty())
        code = p.value(QStringLiteral("contract_code")).toString().trimmed();
    if (code.isEmpty())
        return page;
    if (!basic || basic->code().isEmpty() || basic->type() <= 0) {
        page->needSearch_ = true;
        page->pendingCode_ = code;
    } else {
        page->setBasicInfo(std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type()));
    }
    page->setContractCode(code);
    if (const QString price = p.value(QStringLiteral("EntrustPrice")).toString(); !price.isEmpty() && page->basicInfo_)
        page->setEntrustPrice(page->basicInfo_->stringOfPrice(price.toLongLong()));
    const QString volume = p.value(QStringLiteral("EntrustVolume")).isValid()
                               ? p.value(QStringLiteral("EntrustVolume")).toString()
                               : p.value(QStringLiteral("enable_amount")).toString();
    if (!volume.isEmpty())
        page->setEntrustVolume(volume);
    return page;
}

AxFuturesEntrustPage::AxFuturesEntrustPage(const axp::Rect& frame) : AxFutsMenuPage(frame)
{
    // The quote, the contract's check and the holdings belong to the contract shown; the
    // funds to the customer.
    const auto contract = [this] {
        const QString client = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
        return AxFormKey{{AxFormKey::Client, client},
                         {AxFormKey::Contract, basicInfo_ ? basicInfo_->code() + QLatin1Char('/') + QString::number(basicInfo_->type()) : QString()}};
    };
    for (int kind : {int(kRealtimeSender), int(kContractSender), int(kPositionSender)})
        gate_.declare(kind, contract);
    gate_.declare(kCapitalSender, [] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    });
    setTitle(QStringLiteral("普通委托"));
    setMenuSource(AxFutsPageKit::menuItems(kMenu, AxFutsPageKit::kFirstMenuId));
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : hex("#f3f3f4"));
    // The form scales with the page from its 320-point design.
    const double k = frame.width() / 320.0;
    auto r = [k](double x, double y, double w, double h) { return axp::Rect(x * k, y * k, w * k, h * k); };

    // The form lies in a scroll view of 367 design points, taller while a keyboard is up.
    form_ = new axp::ScrollView(r(0, 0, 320, 367), this);
    form_->setBackgroundColor(Qt::transparent);
    form_->setContentSize(axp::Size(frame.width(), 367 * k));
    const char* rowTitles[] = {"合约", "价格", "数量"};
    for (int i = 0; i < 3; ++i)
        label(form_, r(10, 10 + 58 * i, 38, 31), QString::fromUtf8(rowTitles[i]), axp::TextAlignment::Left);
    contractField_ = entryField(form_, r(50, 10, 106, 31));
    contractField_->setPlaceholder(QStringLiteral("合约代码"));
    contractField_->setDelegate(this);
    contractField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { contractChanged(); }, this);
    AxTextField* price = entryField(form_, r(50, 68, 106, 31));
    AxTextField* volume = entryField(form_, r(50, 126, 106, 31));
    priceField_ = price;
    volumeField_ = volume;
    for (AxTextField* f : {price, volume}) {
        f->setTextAlignment(axp::TextAlignment::Center);
        f->setDelegate(this);
    }
    price->setAxKeyboardType(AxKeyboardStockKeypad);
    // Lots are a whole number: the digits alone, no stock-code keys.
    volume->setAxKeyboardType(AxKeyboardNumber);
    priceField_->setPlaceholder(QStringLiteral("委托价格"));
    volumeField_->setPlaceholder(QStringLiteral("委托手数"));
    priceField_->setNumberInput(2);
    volumeField_->setNumberInput(0);
    // Typing a price stops the field following the quote.
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        autoFillPrice_ = false;
        formChanged();
    }, this);
    volumeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { formChanged(); }, this);
    // Once the customer works on the order (the price or the lots), the price holds still
    // where it was: what is being filled in is not moved by the quote under the fingers.
    for (axp::TextField* f : {priceField_, volumeField_})
        f->addTarget(axp::ControlEventEditingDidBegin, [this](axp::Control*) { autoFillPrice_ = false; }, this);
    for (int f = 0; f < 2; ++f)
        for (int side = 0; side < 2; ++side) {
            axp::TextField* owner = f == 0 ? priceField_ : volumeField_;
            auto* b = new axp::Button(axp::Rect(side == 0 ? 4 : owner->width() - 24 * k, (owner->height() - 20 * k) / 2,
                                                20 * k, 20 * k),
                                      owner);
            b->setBackgroundImage(AxConfigrationHelpers::getImgFile(
                QString::fromLatin1(side == 0 ? "decrease_small" : "increase_small")));
            b->setTag(side == 0 ? 1 : 2);
            const int dir = side == 0 ? -1 : 1;
            b->addTarget(axp::ControlEventTouchUpInside,
                         [this, f, dir](axp::Control*) { f == 0 ? changePrice(dir) : changeVolume(dir); }, this);
        }
    hedgeBox_ = new AxCheckBoxWidgets(r(10, 174, 65, 33), form_);
    hedgeBox_->setTitle(QStringLiteral("套保"));
    hedgeBox_->setTitleColor(Qt::black);
    hedgeRelay_.page = this;
    hedgeBox_->setDeletegate(&hedgeRelay_);
    closeTodayBox_ = new AxCheckBoxWidgets(r(90, 174, 65, 33), form_);
    closeTodayBox_->setTitle(QStringLiteral("平今"));
    closeTodayBox_->setTitleColor(Qt::black);
    closeTodayBox_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { formChanged(); }, this);
    for (int kind = 0; kind < 4; ++kind) {
        auto* b = new axp::Button(r(10 + 72 * (kind % 2), kind < 2 ? 258 : 316, 72, 31), form_);
        b->setTag(kind);
        b->setTitle(QString::fromUtf8(kKinds[kind].title));
        b->setTitleColor(Qt::white);
        b->titleLabel()->setFont(axp::Font::systemFont(13));
        const bool buy = kKinds[kind].buy;
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(buy ? "tradebuy" : "tradesell")));
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(buy ? "tradebuyH" : "tradesellH")),
                              axp::ControlStateHighlighted);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(
                                  QString::fromLatin1(buy ? "tradedisableleft" : "tradedisableright")),
                              axp::ControlStateDisabled);
        b->setEnabled(false);
        b->addTarget(axp::ControlEventTouchUpInside, [this, kind](axp::Control*) { confirmPressed(kind); }, this);
        b->setKeptAboveKeyboard(true);
        orderButtons_[std::size_t(kind)] = b;
    }
    // The right-hand column: ten rows of title and value.
    int index = 0;
    for (int row = 0; row < 10; ++row) {
        const double y = 11 + 35 * row;
        label(form_, r(164, y, 40, 28), QString::fromUtf8(kValueTitles[row]), axp::TextAlignment::Left);
        const bool book = row == 4 || row == 5;
        auto value = [&](double x, double w) {
            axp::Label* l = label(form_, r(x, y, w, 28), QStringLiteral("--"), axp::TextAlignment::Right);
            l->setAdjustsFontSizeToFitWidth(true);
            l->setMinimumScaleFactor(0.5);
            values_[std::size_t(index++)] = l;
            return l;
        };
        if (!book) {
            value(204, 106);
        } else {
            value(204, 60);
            value(266, 44)->setTextColor(hex("#d8ad00"));
            // Tapping the row copies its price into the price field.
            auto* tap = new axp::Button(r(164, y, 146, 28), form_);
            tap->setTag(row - 4);
            tap->addTarget(axp::ControlEventTouchUpInside, [this, row](axp::Control*) { priceRowPressed(row - 4); }, this);
        }
    }
    searchView_ = new AxTradeSearchView(r(42, 40, 122, 150), form_);
    searchView_->setSearchType(1);
    searchRelay_.page = this;
    searchView_->setDelegate(&searchRelay_);
    searchView_->setHidden(true);
}

AxFuturesEntrustPage::~AxFuturesEntrustPage()
{
    hedgeBox_->setDeletegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
}

void AxFuturesEntrustPage::HedgeRelay::onCheckBoxClick(AxCheckBoxWidgets*)
{
    page->formChanged();
    page->showHoldings();
}

void AxFuturesEntrustPage::formChanged() { AxMoneyLifecycle::sharedManager().withdraw(this); }

void AxFuturesEntrustPage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info)
{
    if (info && basicInfo_ && info->type() == basicInfo_->type() &&
        info->code().compare(basicInfo_->code(), Qt::CaseInsensitive) == 0)
        return;
    if (subscribed_) {
        AxNetworkController::unregisterAutoPush(this);
        subscribed_ = false;
    }
    // Another contract: what was asked for the last one is not this one's (its key names
    // the contract), and a confirmation of the last one closes.
    formChanged();
    holdings_.clear();
    holdingsKnown_ = false;
    basicInfo_ = std::move(info);
    gate_.refresh();
    quote_.reset();
    priceStep_ = 0;
    stepDecimals_ = 0;
    priceField_->setNumberInput(basicInfo_ ? priceDecimals() : 2);
    exchangeType_.clear();
    autoFillPrice_ = true;
    for (axp::Button* b : orderButtons_)
        b->setEnabled(basicInfo_ != nullptr);
    for (int i = kAsk; i < kValueCount; ++i)
        values_[std::size_t(i)]->setText(QStringLiteral("--"));
    for (int i : {kLong, kShort})
        values_[std::size_t(i)]->setText(QStringLiteral("--"));
}

void AxFuturesEntrustPage::setContractCode(const QString& code) { contractField_->setText(code); }

void AxFuturesEntrustPage::setEntrustPrice(const QString& price)
{
    priceField_->setText(price);
    autoFillPrice_ = false;
}

void AxFuturesEntrustPage::setEntrustVolume(const QString& volume)
{
    volumeField_->setText(QString::number(axp::leadingInteger(volume)));
}

void AxFuturesEntrustPage::componentDidDisplay()
{
    auto& keyboard = axp::KeyboardNotifications::center();
    keyboardShow_ = QObject::connect(&keyboard, &axp::KeyboardNotifications::keyboardWillShow, form_,
                                     [this](const axp::KeyboardNotice& n) { keyboardWillShow(n); });
    keyboardHide_ = QObject::connect(&keyboard, &axp::KeyboardNotifications::keyboardWillHide, form_,
                                     [this](const axp::KeyboardNotice&) { keyboardWillHide(); });
    requestSequence();
}

// Room to scroll the lower controls above the keyboard: its height plus the page's
// height less the 49-point menu bar.
void AxFuturesEntrustPage::keyboardWillShow(const axp::KeyboardNotice& notice)
{
    form_->setContentSize(axp::Size(width(), notice.frameEnd.height() + height() - 49));
}

void AxFuturesEntrustPage::keyboardWillHide()
{
    form_->setContentSize(axp::Size(width(), form_->frame().height()));
    form_->setContentOffset(axp::Point(0, 0), true);
}

void AxFuturesEntrustPage::componentDidDisappear()
{
    QObject::disconnect(keyboardShow_);
    QObject::disconnect(keyboardHide_);
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
    subscribed_ = false;
    searchView_->setHidden(true);
}

void AxFuturesEntrustPage::requestSequence()
{
    if (needSearch_) {
        needSearch_ = false;
        searchView_->searchForString(pendingCode_);
    }
    if (basicInfo_) {
        sendRealtime();
        sendContractCheck();
        sendPositions();
    }
    sendCapital();
}

// --- choosing a contract ------------------------------------------------------------

void AxFuturesEntrustPage::textFieldDidBeginEditing(axp::TextField* field)
{
    if (field == contractField_)
        searchView_->setHidden(field->text().isEmpty());
}

void AxFuturesEntrustPage::textFieldDidEndEditing(axp::TextField* field)
{
    if (field == contractField_)
        searchView_->setHidden(true);
}

void AxFuturesEntrustPage::contractChanged()
{
    const QString text = contractField_->text();
    if (text.size() > 6) {
        contractField_->setText(text.left(6));
        return;
    }
    formChanged();
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(this);
        return;
    }
    pendingCode_ = text;
    searchView_->searchForString(text);
}

void AxFuturesEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    searchResults_ = results;
    const QString text = contractField_->text();
    if (results.isEmpty()) {
        if (text.size() > 4) {
            // One notice at a time: the field is emptied, the next code typed starts afresh.
            if (!notFound_)
                notFound_ = AxFutsPageKit::alert(QStringLiteral("提示"), QStringLiteral("无此代码，请重新输入!"),
                                                 {QStringLiteral("确定")});
            contractField_->setText(QString());
            searchView_->setHidden(true);
        }
        return;
    }
    searchView_->setHidden(!contractField_->isFirstResponder() || text.isEmpty());
    if (results.size() != 1)
        return;
    const AxSearchCodeInfo& hit = results.first();
    takeHit(hit);
    exchangeType_ = hit.exchangeType == QLatin1String("0") ? QString() : hit.exchangeType;
    if (text.size() == 6 || text.compare(hit.code, Qt::CaseInsensitive) == 0 || !contractField_->isFirstResponder()) {
        contractField_->setText(hit.code);
        contractField_->resignFirstResponder();
        searchView_->setHidden(true);
    }
}

void AxFuturesEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    contractField_->setText(info.code);
    contractField_->resignFirstResponder();
    searchView_->setHidden(true);
    takeHit(info);
}

void AxFuturesEntrustPage::takeHit(const AxSearchCodeInfo& hit)
{
    const bool same = basicInfo_ && basicInfo_->type() == hit.type &&
                      basicInfo_->code().compare(hit.code, Qt::CaseInsensitive) == 0;
    if (!same)
        setBasicInfo(std::make_shared<AxStockBasicInfo>(hit.name, hit.code, hit.type));
    requestSequence();
}

bool AxFuturesEntrustPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == contractField_ && searchResults_.size() == 1) {
        contractField_->setText(searchResults_.first().code);
        takeHit(searchResults_.first());
    }
    field->resignFirstResponder();
    return true;
}

// --- requests -------------------------------------------------------------------------

void AxFuturesEntrustPage::sendRealtime()
{
    auto realtime = std::make_shared<AxQuoteRealTime>();
    realtime->addReqCodeInfo(AxCodeInfo(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type())));
    AxNetEvent ev(realtime);
    ev.setSenderId(kRealtimeSender);
    gate_.send(ev, kRealtimeSender, this);
}

void AxFuturesEntrustPage::sendContractCheck()
{
    const QString code = basicInfo_->code();
    AxFutsPageKit::sendStamped<AxFutsCheckContractPacket>(
        kContractSender, this, [&](AxFutsCheckContractPacket& p) { p.setContractCode(code); }, &gate_);
}

void AxFuturesEntrustPage::sendCapital()
{
    AxFutsPageKit::sendStamped<AxFutsClientFundQuery>(kCapitalSender, this, {}, &gate_);
}

void AxFuturesEntrustPage::sendPositions()
{
    AxFutsPageKit::sendStamped<AxFutsHoldPositionQuery>(kPositionSender, this, {}, &gate_);
}

bool AxFuturesEntrustPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest query of each kind for the contract shown is taken.
    if (!gate_.take(event))
        return true;
    switch (event.getSenderId()) {
    case kRealtimeSender: responseForRealtime(event); break;
    case kContractSender: responseForContract(event); break;
    case kCapitalSender: responseForCapital(event); break;
    case kPositionSender: responseForPositions(event); break;
    default: break;
    }
    return true;
}

void AxFuturesEntrustPage::responseForRealtime(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || event.getReturnCode() != 0 || !body)
        return;
    AxQuoteRealTime answer(AxFromStream{}, *body);
    for (const auto& item : answer.getAnsRealTimeData()) {
        if (!item || item->getCodeInfo().getCodeType() != basicInfo_->type() ||
            item->getCodeInfo().getCode().compare(basicInfo_->code(), Qt::CaseInsensitive) != 0)
            continue;
        if (const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(item->getData())) {
            quote_ = Quote{f->getSellPrice(1), f->getSellCount(1), f->getBuyPrice(1), f->getBuyCount(1), f->getNewPrice(),
                           f->getRaisingLimit(), f->getPreSettlingPrice(), f->getLimitDown()};
            refreshQuote();
        }
    }
    if (!subscribed_) {
        AxNetworkController::registerAutoPush(this);
        subscribed_ = true;
    }
}

std::optional<QList<AxPushCode>> AxFuturesEntrustPage::getAutoPushDataWithPushType(int)
{
    if (!basicInfo_)
        return QList<AxPushCode>();
    return QList<AxPushCode>{
        AxQuotePushDecoders::pushCodeOf(AxCodeInfo(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type())))};
}

void AxFuturesEntrustPage::onAutoPushDataArrived(const AxPushRecords& records)
{
    if (!basicInfo_)
        return;
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef d = AxQuotePushDecoders::realtimeOf(r);
        if (!d || d->getCodeInfo().getCodeType() != basicInfo_->type() || d->getCodeInfo().getCode() != basicInfo_->code())
            continue;
        if (const auto f = d->getData().as<AxFuturesRealtimeData>()) {
            quote_ = Quote{f->getSellPrice(1), f->getSellCount(1), f->getBuyPrice(1), f->getBuyCount(1), f->getNewPrice(),
                           f->getRaisingLimit(), f->getPreSettlingPrice(), f->getLimitDown()};
            refreshQuote();
        }
    }
}

void AxFuturesEntrustPage::refreshQuote()
{
    if (!basicInfo_ || !quote_)
        return;
    const Quote& q = *quote_;
    basicInfo_->setPreviousPrice(q.preSettle);
    const QColor rise = hex("#e90000"), fall = hex("#0b9a00"), stable = hex("#6c6c6c");
    auto price = [&](int index, std::int64_t p) {
        axp::Label* l = values_[std::size_t(index)];
        l->setText(basicInfo_->stringOfPrice(p));
        l->setTextColor(p > 0 && q.preSettle > 0 && p > q.preSettle ? rise
                        : p > 0 && q.preSettle > 0 && p == q.preSettle ? stable
                                                                        : fall);
    };
    price(kAsk, q.ask);
    price(kBid, q.bid);
    price(kLast, q.last);
    price(kUpLimit, q.upLimit);
    price(kPreSettle, q.preSettle);
    price(kDownLimit, q.downLimit);
    values_[kAskVolume]->setText(basicInfo_->stringOfVolume(double(q.askVolume)));
    values_[kBidVolume]->setText(basicInfo_->stringOfVolume(double(q.bidVolume)));
    if (autoFillPrice_) {
        const std::int64_t p = q.last > 0 ? q.last : q.bid >= 1 ? q.bid : q.ask >= 1 ? q.ask : 0;
        priceField_->setText(p > 0 ? basicInfo_->stringOfPrice(p) : basicInfo_->stringOfPurePrice(0));
    }
}

void AxFuturesEntrustPage::responseForContract(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (!v.errorInfo.isEmpty() && window())
            AxFutsPageKit::message(v.errorInfo);
        return;
    }
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || !body)
        return;
    // Only the check of the contract shown reaches here (its key names the contract).
    auto answer = AxFutsCheckContractPacket::initWithStream(*body);
    const QString stepText = answer->getFutuPriceStep().value_or(QString()).trimmed();
    const std::optional<std::int64_t> step = AxFutsDecimal::units(stepText, basicInfo_->priceUnit());
    priceStep_ = step && *step > 0 ? *step : 0;
    const qsizetype dot = stepText.indexOf(QLatin1Char('.'));
    stepDecimals_ = dot < 0 ? 0 : int(stepText.size() - dot - 1);
    priceField_->setNumberInput(priceDecimals());
    if (const QString ex = answer->getFutuExchType().value_or(QString()).trimmed(); !ex.isEmpty())
        exchangeType_ = ex;
}

void AxFuturesEntrustPage::responseForCapital(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (!v.errorInfo.isEmpty() && window())
            AxFutsPageKit::message(v.errorInfo);
        return;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return;
    auto answer = AxFutsClientFundQuery::initWithStream(*body);
    values_[kEnable]->setText(answer->getEnableBalance().value_or(QStringLiteral("--")));
    const QString risk = answer->getClientRisk().value_or(QString());
    values_[kRisk]->setText(risk.isEmpty()                   ? QStringLiteral("--")
                            : risk.endsWith(QLatin1Char('%')) ? risk
                                                              : risk + QLatin1Char('%'));
}

void AxFuturesEntrustPage::responseForPositions(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!AxTradeAnswer::isSuccess(event) || !body)
        return;
    auto answer = AxFutsHoldPositionQuery::initWithStream(*body);
    holdings_.clear();
    answer->beforeFirst();
    while (answer->nextRow())
        holdings_.append({answer->getContractCode().value_or(QString()).trimmed(),
                          answer->getEntrustBs().value_or(QString()).trimmed(),
                          answer->getHedgeType().value_or(QString()).trimmed(),
                          axp::leadingInteger(answer->getEnableAmount().value_or(QString()))});
    holdingsKnown_ = true;
    showHoldings();
}

void AxFuturesEntrustPage::showHoldings()
{
    if (!holdingsKnown_ || !basicInfo_)
        return;
    // A contract held for speculation and for hedging has a row of each: the labels show
    // the lots of the kind the box ticks (no hedge type given counts as speculation).
    const QString hedge = hedgeBox_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    std::int64_t lots[2] = {0, 0};
    for (const Holding& h : holdings_) {
        if (h.contract.compare(basicInfo_->code(), Qt::CaseInsensitive) != 0 || (h.hedge.isEmpty() ? QStringLiteral("0") : h.hedge) != hedge)
            continue;
        const bool isLong = h.side == QLatin1String("1") || h.side == QStringLiteral("买入");
        lots[isLong ? 0 : 1] += h.lots;
    }
    for (int side = 0; side < 2; ++side)
        values_[side == 0 ? kLong : kShort]->setText(lots[side] > 0 ? basicInfo_->stringOfVolume(double(lots[side]))
                                                                    : QStringLiteral("0"));
}

// --- price and volume buttons -----------------------------------------------------------

std::int64_t AxFuturesEntrustPage::effectiveStep()
{
    if (priceStep_ > 0)
        return priceStep_;
    // Without a step from the counter: one unit of the contract's last decimal.
    const int unit = basicInfo_ ? basicInfo_->priceUnit() : 1000;
    std::int64_t step = unit;
    for (int i = 0; basicInfo_ && i < basicInfo_->remain() && step % 10 == 0; ++i)
        step /= 10;
    return std::max<std::int64_t>(step, 1);
}

void AxFuturesEntrustPage::changePrice(int direction)
{
    if (!basicInfo_)
        return;
    autoFillPrice_ = false;
    const std::int64_t s = effectiveStep();
    const std::int64_t p = AxFutsDecimal::units(priceField_->text().trimmed(), basicInfo_->priceUnit()).value_or(0);
    std::int64_t t = p + direction * s;
    // To the nearest multiple of the step.
    std::int64_t below = (t / s) * s;
    if ((t - below) * 2 >= s)
        below += s;
    t = std::max<std::int64_t>(below, 0);
    priceField_->setText(t == 0 ? QStringLiteral("--") : axp::fixedQuotientText(t, basicInfo_->priceUnit(), priceDecimals()));
}

int AxFuturesEntrustPage::priceDecimals() const
{
    return std::max(basicInfo_ ? basicInfo_->remain() : 0, stepDecimals_);
}

void AxFuturesEntrustPage::changeVolume(int direction)
{
    if (!basicInfo_)
        return;
    const std::int64_t hand = basicInfo_->hand();
    const std::int64_t v = axp::leadingInteger(volumeField_->text());
    volumeField_->setText(QString::number(std::max(hand, v + direction * hand)));
}

void AxFuturesEntrustPage::priceRowPressed(int tag)
{
    if (!basicInfo_)
        return;
    const std::int64_t p = !quote_ ? 0 : tag == 0 ? quote_->ask : quote_->bid;
    autoFillPrice_ = false; // the price chosen stays
    priceField_->setText(basicInfo_->stringOfPurePrice(p));
}

// --- placing an order -------------------------------------------------------------------

void AxFuturesEntrustPage::endEditing()
{
    for (axp::TextField* f : {contractField_, priceField_, volumeField_})
        f->resignFirstResponder();
}

QString AxFuturesEntrustPage::checkAllInput() const
{
    QString message;
    const QString priceText = priceField_->text().trimmed();
    const int unit = basicInfo_ ? basicInfo_->priceUnit() : 1000;
    if (!AxFutsDecimal::isDecimal(priceText))
        message += QStringLiteral("价格里包含非法字符,\n");
    else if (AxFutsDecimal::units(priceText, unit).value_or(0) < 1)
        message += QStringLiteral("价格填写不正确,\n");
    const QString volumeText = volumeField_->text().trimmed();
    if (!AxFutsDecimal::isDecimal(volumeText))
        message += QStringLiteral("数量里包含非法字符,\n");
    else if (!AxFutsDecimal::isWhole(volumeText))
        message += QStringLiteral("数量必须为整数手,\n");
    else if (axp::leadingInteger(volumeText) < 1)
        message += QStringLiteral("数量填写不正确,\n");
    return message.isEmpty() ? message : message + QStringLiteral("请重新填写数据");
}

void AxFuturesEntrustPage::confirmPressed(int kind)
{
    endEditing();
    if (!basicInfo_ || kind < 0 || kind > 3 || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (const QString problem = checkAllInput(); !problem.isEmpty()) {
        AxFutsPageKit::message(problem);
        return;
    }
    // The order names the chosen contract: a code typed since and not yet found is not it.
    if (contractField_->text().trimmed().compare(basicInfo_->code(), Qt::CaseInsensitive) != 0) {
        AxFutsPageKit::message(QStringLiteral("合约代码与所选合约不符，请重新选择合约"));
        return;
    }
    entrustType_ = kind;
    std::unique_ptr<AxMoneyRequest> order = orderRequest(kind);
    if (!order) {
        AxFutsPageKit::message(QStringLiteral("请先登录期货账户"));
        return;
    }
    // The price confirmed stays as it is: pushes no longer move it.
    autoFillPrice_ = false;
    AxMoneyConfirmation confirmation;
    confirmation.message = confirmationText(*order);
    confirmation.messageIndent = 30;
    // Confirmed: the buttons wait for the outcome.
    confirmation.gate = [page = QPointer<AxFuturesEntrustPage>(this)](std::function<void()> proceed, std::function<void()>) {
        if (page)
            for (axp::Button* b : page->orderButtons_)
                b->setEnabled(false);
        proceed();
    };
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

std::unique_ptr<AxMoneyRequest> AxFuturesEntrustPage::orderRequest(int kind) const
{
    if (!basicInfo_ || kind < 0 || kind > 3)
        return nullptr;
    const OrderKindRow& row = kKinds[kind];
    auto p = std::make_shared<AxFutsEntrustConfirmPacket>();
    if (!AxFutsPageKit::stamp(*p))
        return nullptr;
    p->setEntrustBs(QString::fromLatin1(row.bs));
    p->setFuturesDirection(!row.close ? QStringLiteral("1") : closeTodayBox_->isChecked() ? QStringLiteral("4")
                                                                                          : QStringLiteral("2"));
    p->setHedgeType(hedgeBox_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    p->setFutuExchType(exchangeType_);
    p->setContractCode(basicInfo_->code());
    // Exact decimals as the request carries them ("3600.20" stays a decimal, "007" is "7").
    p->setFutuEntrustPrice(AxFutsDecimal::normalized(priceField_->text().trimmed()));
    p->setEntrustAmount(QString::number(axp::leadingInteger(volumeField_->text().trimmed())));
    AxMoneyContext context;
    context.security = basicInfo_->code();
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    gate_.stamp(context);
    context.shown[QStringLiteral("contract_name")] = basicInfo_->name();
    // The words of the order's codes, captured with it.
    const auto sent = [&](const char* column) { return p->getStringValue(QString::fromLatin1(column)).value_or(QString()); };
    context.shown[QStringLiteral("entrust_bs")] = sent("entrust_bs") == QLatin1String("1") ? QStringLiteral("买入") : QStringLiteral("卖出");
    const QString direction = sent("futures_direction");
    context.shown[QStringLiteral("futures_direction")] = direction == QLatin1String("1")   ? QStringLiteral("开仓")
                                                         : direction == QLatin1String("4") ? QStringLiteral("平今")
                                                                                           : QStringLiteral("平仓");
    context.shown[QStringLiteral("hedge_type")] = sent("hedge_type") == QLatin1String("1") ? QStringLiteral("套保") : QStringLiteral("投机");
    return std::make_unique<AxMoneyRequest>(p, context);
}

QString AxFuturesEntrustPage::confirmationText(const AxMoneyRequest& order)
{
    const QMap<QString, QString>& shown = order.context().shown;
    return QStringLiteral("合约名称:%1\n合约代码:%2\n委托价格:%3\n委托数量:%4\n买卖方向:%5\n开平方向:%6\n投机套保:%7")
        .arg(shown.value(QStringLiteral("contract_name")), order.value(QStringLiteral("contract_code")),
             order.value(QStringLiteral("futu_entrust_price")), order.value(QStringLiteral("entrust_amount")),
             shown.value(QStringLiteral("entrust_bs")), shown.value(QStringLiteral("futures_direction")),
             shown.value(QStringLiteral("hedge_type")));
}

bool AxFuturesEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    for (axp::Button* b : orderButtons_)
        b->setEnabled(basicInfo_ != nullptr);
    const bool shown = !isHidden() && window();
    if (!o.placed()) {
        // Refused, not found, or no word from the counter: the form stays as typed; an
        // order that may have gone may have moved the positions and the capital.
        if (o.unknown()) {
            sendPositions();
            sendCapital();
        }
        if (!shown)
            return false;
        AxMoneyLifecycle::notify(o);
        return true;
    }
    // Placed, or found placed once the list was asked: the form leaves the order's price
    // and lots only while it still shows its contract.
    if (basicInfo_ && o.context.security.compare(basicInfo_->code(), Qt::CaseInsensitive) == 0) {
        priceField_->setText(QString());
        volumeField_->setText(QString());
    }
    sendPositions();
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o, QString(), [page = QPointer<AxFuturesEntrustPage>(this)] {
        if (page)
            page->sendCapital();
    });
    return true;
}

void AxFuturesEntrustPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(kMenu, AxFutsPageKit::kFirstMenuId, menuId);
}

} // namespace ax
