#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/etf_hk_vote/AxHKPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxHuGangTongEntrustPage, "createPage:", &AxHuGangTongEntrustPage::createPage);

namespace {

const char* const kDefaultOrderTypes = "HGZX:增强限价,HGXJ:竞价限价";
const QString kEnhancedLimit = QStringLiteral("HGZX");
const QString kWarningText =
    QStringLiteral("上午9点至9点15分投资者仅允许竞价限价盘委托，您的增加限价盘委托可能会导致废单");

axp::Label* hkRowHint(axp::View* parent, const QString& text)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(15));
    l->setTextColor(QColor(QStringLiteral("#f24957")));
    l->setText(text);
    return l;
}

QString hkSetting(const char* key)
{
    return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString();
}

} // namespace

QList<QPair<QString, QString>> AxHuGangTongEntrustPage::parseOrderTypes(const QString& setting)
{
    QList<QPair<QString, QString>> out;
    for (const QString& part : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(QLatin1Char(':'));
        if (colon <= 0 || colon == part.size() - 1)
            continue; // no key or no title: an entry nobody could choose rightly
        out.append({part.left(colon).trimmed(), part.mid(colon + 1).trimmed()});
    }
    if (out.isEmpty() && setting != QString::fromUtf8(kDefaultOrderTypes))
        return parseOrderTypes(QString::fromUtf8(kDefaultOrderTypes));
    return out;
}

QObject* AxHuGangTongEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const QString frameText = p.value(QStringLiteral("frame")).toString();
    const axp::Size page = axp::Screen::main().pageSize();
    auto* made = new AxHuGangTongEntrustPage(frameText.isEmpty() ? axp::Rect(0, 0, page.width(), page.height() - 93)
                                                                 : axp::rectFromString(frameText));
    int type = p.value(QStringLiteral("EntrustDirection")).toString().toInt();
    if (type > 3 || type < 0)
        type = 0;
    made->setType(type);
    const auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    if (basic && !basic->code().isEmpty()) {
        if (basic->type() < 1)
            made->setCodeAndSearch(basic->code());
        else
            made->setBasicInfo(std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type()), false);
        const QString entrustPrice = p.value(QStringLiteral("EntrustPrice")).toString();
        if (entrustPrice.isEmpty()) {
            const QString shown = p.value(QStringLiteral("PriceString")).toString();
            if (!shown.isEmpty())
                made->setPrice(shown, false);
        } else if (const std::int64_t v = axp::leadingInteger(entrustPrice); v > 0) {
            made->setPrice(basic->stringOfPrice(v), false);
        }
    }
    const QString code = p.value(QStringLiteral("stock_code")).toString();
    if (!code.isEmpty())
        made->setCodeAndSearch(code);
    made->setTargetName(QStringLiteral("huGangTongEntrustPage"));
    return made;
}

AxHuGangTongEntrustPage::AxHuGangTongEntrustPage(const axp::Rect& frame) : AxSuperEnturstTypePage(frame)
{
    warningRelay_.page = this;
    typeSheetRelay_.page = this;
    buildPage();
    for (int kind : {kBuySender, kBuyQuietSender, kSellSender, kSellQuietSender})
        amountGate_.declare(kind, [this, kind] {
            AxFormKey key = securityKey(accountModel()).with(AxFormKey::Mode, QString::number(type_) + QLatin1Char('/') + entrustProp_);
            // What may be bought follows the price it was asked at: another price, another figure.
            if (kind == kBuySender || kind == kBuyQuietSender)
                key.with(AxFormKey::Price, QString::number(axp::leadingDouble(priceField_->text()), 'f', 3));
            return key;
        });
    setType(0);
    generateFallOption();
}

AxHuGangTongEntrustPage::~AxHuGangTongEntrustPage()
{
    if (typeSheet_) {
        typeSheet_->setSheetDelegate(nullptr);
        typeSheet_->disMissView();
    }
}

void AxHuGangTongEntrustPage::initVariable()
{
    AxSuperEnturstTypePage::initVariable();
    codeLength_ = 5;
    tFunctionId_ = 7766;
    // Every connect code is of the connect market: its stockholder account is the page's.
    exchangeType_ = QStringLiteral("G");
    upPartHeight_ = 303;
}

void AxHuGangTongEntrustPage::initUpLeftView()
{
    AxSuperEnturstTypePage::initUpLeftView();
    searchView_->setHuGangTongSearchView(true);
    searchView_->setSearchType(2);
    codeField_->setPlaceholder(QStringLiteral("请输入港股代码"));
    const QString label = hkSetting("hk_aisle_trade_entrust_prop_label");
    orderTypeHint_ = hkRowHint(this, label.isEmpty() ? QStringLiteral("落盘方式") : label);
    orderTypeHint_->setAdjustsFontSizeToFitWidth(true);
    orderTypeField_ = new axp::Label(axp::Rect(), this);
    orderTypeField_->setBackgroundColor(Qt::white);
    orderTypeField_->setFont(axp::Font::systemFont(14));
    orderTypeField_->setTextAlignment(axp::TextAlignment::Center);
    orderTypeField_->setBorderColor(QColor(QStringLiteral("#cdccd0")));
    orderTypeField_->setBorderWidth(1);
    orderTypeField_->setCornerRadius(4);
    // The order type never edits: a touch opens its picker.
    orderTypeButton_ = new axp::Button(axp::Rect(), this);
    orderTypeButton_->setObjectName(QStringLiteral("orderTypeButton"));
    orderTypeButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showOrderTypePicker(); }, this);
    priceHint_ = hkRowHint(this, QStringLiteral("价格"));
    priceField_ = entrustform::field(this, axp::Rect(), QStringLiteral("委托价格"));
    priceField_->setTextAlignment(axp::TextAlignment::Center);
    priceFilter_.apply(priceField_);
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { priceChanged(); }, this);
    priceField_->addTarget(axp::ControlEventEditingDidBegin, [this](axp::Control*) { priceField_->setTextColor(Qt::black); }, this);
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        const bool positive = axp::leadingDouble(priceField_->text()) > 0;
        priceField_->setTextColor(positive ? QColor(Qt::black) : QColor(Qt::red));
        if (!codeField_->text().isEmpty() && autoReqVolume_) {
            autoReqVolume_ = false;
            sendAvailableRequest(true);
        }
    }, this);
    volumeField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) { coloredVolumeInput(); }, this);
    minusButton_ = new axp::Button(axp::Rect(), this);
    minusButton_->setTag(kMinusTag);
    minusButton_->setObjectName(QStringLiteral("priceMinus"));
    minusButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_btn_minus")));
    minusButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { changePriceBtnClick(kMinusTag); }, this);
    plusButton_ = new axp::Button(axp::Rect(), this);
    plusButton_->setTag(kPlusTag);
    plusButton_->setObjectName(QStringLiteral("pricePlus"));
    plusButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_btn_add")));
    plusButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { changePriceBtnClick(kPlusTag); }, this);
    handHint_ = new axp::Label(axp::Rect(), this);
    handHint_->setBackgroundColor(Qt::transparent);
    handHint_->setFont(axp::Font::systemFont(12));
    handHint_->setText(QStringLiteral("每手:"));
    handLabel_ = new axp::Label(axp::Rect(), this);
    handLabel_->setBackgroundColor(Qt::transparent);
    handLabel_->setFont(axp::Font::systemFont(12));
    handLabel_->setText(QStringLiteral("--"));
    bringSubviewToFront(searchView_);
}

void AxHuGangTongEntrustPage::initUpRightView()
{
    AxSuperEnturstTypePage::initUpRightView();
    upLimitTradeView_->setHint(QStringLiteral("现价"));
    downLimitTradeView_->setHint(QStringLiteral("昨收"));
}

void AxHuGangTongEntrustPage::layoutItems()
{
    if (!handLabel_)
        return;
    const double W = frame().width(), H = frame().height();
    const double scale = W / 320;
    const double g = 6, fieldX = 46, fieldW = 180 * scale - fieldX + 10, h = 32;
    accountHint_->setFrame(axp::Rect(g, 9, 36, h));
    accountField_->setFrame(axp::Rect(fieldX, 9, fieldW, h));
    accountButton_->setFrame(accountField_->frame());
    codeHint_->setFrame(axp::Rect(g, 47, 36, h));
    codeField_->setFrame(axp::Rect(fieldX, 47, fieldW, h));
    searchView_->setFrame(axp::Rect(fieldX, 79, fieldW, 100));
    // A caption longer than two characters takes room from the field.
    const bool longCaption = orderTypeHint_->text().size() > 2;
    const double typeX = longCaption ? fieldX + 35 : fieldX;
    orderTypeHint_->setFrame(axp::Rect(g, 85, typeX - g - 2, h));
    orderTypeField_->setFrame(axp::Rect(typeX, 85, fieldX + fieldW - typeX, h));
    orderTypeButton_->setFrame(orderTypeField_->frame());
    priceHint_->setFrame(axp::Rect(g, 123, 36, h));
    minusButton_->setFrame(axp::Rect(fieldX, 128, 22, 22));
    priceField_->setFrame(axp::Rect(fieldX + 26, 123, fieldW - 52, h));
    plusButton_->setFrame(axp::Rect(fieldX + fieldW - 22, 128, 22, 22));
    const double half = (fieldX + fieldW - g) / 2;
    availableHint_->setFont(axp::Font::systemFont(12));
    availableLabel_->setFont(axp::Font::systemFont(12));
    availableHint_->setFrame(axp::Rect(g, 161, 34, 22));
    availableLabel_->setFrame(axp::Rect(g + 34, 161, half - 34, 22));
    handHint_->setFrame(axp::Rect(g + half, 161, 32, 22));
    handLabel_->setFrame(axp::Rect(g + half + 32, 161, half - 32, 22));
    volumeHint_->setFrame(axp::Rect(g, 186, 36, h));
    volumeField_->setFrame(axp::Rect(fieldX, 186, fieldW, h));
    const double bw = (fieldX + fieldW - g - 12) / 4;
    for (int i = 0; i < btnArray_.size(); ++i)
        btnArray_[i]->setFrame(axp::Rect(g + i * (bw + 4), 224, bw, 23));
    confirmButton_->setFrame(axp::Rect(g, 258, fieldX + fieldW - g, 32));
    const double right = fieldX + fieldW + 8;
    form_.setBookFrames(axp::Rect(right, 9, W - right - 4, 238), axp::Rect(right, 252, W - right - 4, 20),
                        axp::Rect(right, 272, W - right - 4, 20));
    form_.setPagerFrame(axp::Rect(0, upPartHeight_, W, std::max(0.0, H - upPartHeight_)));
}

void AxHuGangTongEntrustPage::setType(int type)
{
    type_ = type;
    if (type == 0) {
        availableHint_->setText(QStringLiteral("可买:"));
        confirmButton_->setTitle(QStringLiteral("买入"));
        confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    } else if (type == 1 || type == 3) {
        availableHint_->setText(QStringLiteral("可卖:"));
        confirmButton_->setTitle(QStringLiteral("卖出"));
        confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_sell")));
    }
}

void AxHuGangTongEntrustPage::setCodeAndSearch(const QString& code)
{
    setCode(code);
    if (!code.isEmpty())
        searchView_->searchForString(code);
}

void AxHuGangTongEntrustPage::setPrice(const QString& price, bool autoFill)
{
    {
        QSignalBlocker quiet(priceField_);
        priceField_->setText(price);
    }
    autoFillPrice_ = autoFill;
    autoReqVolume_ = true;
}

void AxHuGangTongEntrustPage::setUpOptionArray() { generateFallOption(); }

void AxHuGangTongEntrustPage::generateFallOption()
{
    orderTypes_ = parseOrderTypes(hkSetting("hk_aisle_trade_entrust_prop").isEmpty()
                                      ? QString::fromUtf8(kDefaultOrderTypes)
                                      : hkSetting("hk_aisle_trade_entrust_prop"));
    orderTypeIndex_ = 0;
    entrustProp_ = orderTypes_.isEmpty() ? QString() : orderTypes_.first().first;
    orderTypeField_->setText(orderTypes_.isEmpty() ? QString() : orderTypes_.first().second);
}

void AxHuGangTongEntrustPage::showOrderTypePicker()
{
    if (typeSheet_ || orderTypes_.isEmpty())
        return;
    componentWillDisappear();
    QStringList titles;
    for (const auto& t : orderTypes_)
        titles << t.second;
    typeSheet_ = entrustform::showPicker(titles, orderTypeIndex_, QStringLiteral("选择交易类型"), &typeSheetRelay_);
}

void AxHuGangTongEntrustPage::TypeSheetRelay::OnMultiSheetDidDone(axp::View* content)
{
    auto* picker = qobject_cast<AxPickerView*>(content);
    page->chooseOrderType(picker ? int(picker->currentrow()) : 0);
}

void AxHuGangTongEntrustPage::chooseOrderType(int index)
{
    if (orderTypes_.isEmpty())
        return;
    if (index < 0 || index >= orderTypes_.size())
        index = 0;
    // What was confirmed under the other order type is not sent.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    orderTypeIndex_ = index;
    entrustProp_ = orderTypes_[index].first;
    orderTypeField_->setText(orderTypes_[index].second);
    sendAvailableRequest(true);
}

// --- price and tick ----------------------------------------------------------------

void AxHuGangTongEntrustPage::priceChanged()
{
    // The field writes its number out in full when editing ends: the same price.
    const QString text = priceField_->text();
    const bool same = !text.isEmpty() && !lastPrice_.isEmpty() && axp::leadingDouble(text) == axp::leadingDouble(lastPrice_);
    lastPrice_ = text;
    if (same)
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    autoFillPrice_ = false;
    autoReqVolume_ = true;
    // The figure asked at the price before is not the new price's: it goes until that one is asked.
    if (type_ == 0) {
        availableVolume_ = 0;
        availableLabel_->setText(QStringLiteral("--"));
    }
    sendStepPriceRequest();
}

void AxHuGangTongEntrustPage::sendStepPriceRequest()
{
    if (priceField_->text().isEmpty())
        return;
    if (!ticks_.isEmpty()) {
        stepPrice_ = ticks_.tickFor(axp::leadingDouble(priceField_->text()), stepPrice_);
        return;
    }
    // The table is asked once; typing while it is on its way asks nothing more.
    if (tickAsked_)
        return;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxHKSpreadQueryPacket>();
    record->setLoginInfoToPacket(*p);
    p->setSpreadType(QStringLiteral("2"));
    AxNetEvent ev(p);
    ev.setSenderId(kTickSender);
    tickAsked_ = true;
    ++tickRequests_;
    AxNetworkController::sendRequest(ev, this);
}

void AxHuGangTongEntrustPage::changePriceBtnClick(int tag)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    autoFillPrice_ = false;
    const QString next = ticks_.stepped(axp::leadingDouble(priceField_->text()), stepPrice_, tag == kPlusTag);
    {
        QSignalBlocker quiet(priceField_);
        priceField_->setText(next);
    }
    if (axp::leadingDouble(next) > 0) {
        sendStepPriceRequest();
        sendAvailableRequest(true);
    }
    priceField_->setTextColor(axp::leadingDouble(next) > 0 ? QColor(Qt::black) : QColor(Qt::red));
}

void AxHuGangTongEntrustPage::takeFieldQuote(const AxEntrustForm::FieldQuote& q, std::int64_t fillPrice)
{
    if (!basicInfo_)
        return;
    upLimitTradeView_->setPrice(q.last > 0 ? basicInfo_->stringOfPrice(q.last) : QStringLiteral("--"));
    downLimitTradeView_->setPrice(q.previous > 0 ? basicInfo_->stringOfPrice(q.previous) : QStringLiteral("--"));
    if (fillPrice <= 0)
        return;
    {
        QSignalBlocker quiet(priceField_);
        priceField_->setText(basicInfo_->stringOfPrice(fillPrice));
        priceField_->setTextColor(Qt::black);
    }
    sendStepPriceRequest();
}

// --- amounts -------------------------------------------------------------------------

void AxHuGangTongEntrustPage::sendAvailableRequest(bool shown)
{
    if (type_ != 0 && type_ != 1 && type_ != 3)
        return;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = backCodeField();
    if (!record || code.isEmpty())
        return;
    if (type_ == 0 && axp::leadingDouble(priceField_->text()) <= 0)
        return;
    availableVolume_ = 0;
    availableLabel_->setText(QStringLiteral("--"));
    clearVolumeButtonFoucs();
    const AxStockAccountModel* account = accountModel();
    const QString stockAccount = account ? account->stockAccount : QString();
    std::shared_ptr<AxTablePacket> packet;
    int sender = 0;
    if (type_ == 0) {
        auto p = std::make_shared<AxHKAboutCanBuyPacket>();
        record->setLoginInfoToPacket(*p);
        p->setStockCode(code);
        p->setStockAccount(stockAccount);
        p->setEntrustProp(entrustProp_);
        p->setEntrustPrice(priceField_->text());
        p->setExchangeType(securityExchangeType());
        packet = p;
        sender = shown ? kBuySender : kBuyQuietSender;
    } else {
        auto p = std::make_shared<AxHKCodeInConfirmPacket>();
        record->setLoginInfoToPacket(*p);
        p->setStockAccount(stockAccount);
        p->setStockCode(code);
        p->setExchangeType(securityExchangeType());
        p->setEntrustProp(entrustProp_);
        p->insertValue(type_ == 3 ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("odd_flag"));
        packet = p;
        sender = shown ? kSellSender : kSellQuietSender;
    }
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    // Only the latest amount query counts, and only for the security, market, account and
    // kind it was asked for.
    amountGate_.send(ev, sender, this);
}

void AxHuGangTongEntrustPage::responseForAvailable(AxNetEvent& event, bool buy)
{
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    if (!amount.success) {
        autoFillPrice_ = autoReqVolume_ = false;
        return;
    }
    availableVolume_ = axp::leadingDouble(amount.enableAmount);
    availableLabel_->setText(QString::number(static_cast<long long>(availableVolume_)));
    QString perHand;
    if (const AxByteData* body = event.getMessageBody()) {
        AxTablePacket answer(AxFromStream{}, *body);
        answer.locateRow(1);
        perHand = answer.getStringValue(QStringLiteral("amount_per_hand")).value_or(QString());
    }
    handLabel_->setText(perHand.isEmpty() ? QStringLiteral("--") : perHand);
    if (basicInfo_ && axp::leadingInteger(perHand) > 0)
        basicInfo_->setHand(axp::leadingInteger(perHand));
    if (buy) {
        if (basicInfo_ && availableVolume_ < double(basicInfo_->hand()))
            volumeField_->setText(QString());
        else
            volumeField_->setTextColor(Qt::black);
    }
}

bool AxHuGangTongEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    const bool amount = sender == kBuySender || sender == kBuyQuietSender || sender == kSellSender || sender == kSellQuietSender;
    if (amount && !amountGate_.take(event))
        return true; // asked for another code, price or order type
    if (!AxTradeAnswer::isSuccess(event) && sender != kFieldSender && sender != kTrendSender) {
        if (sender == kTickSender) {
            tickAsked_ = false; // a refused table is asked again by the next price
            AxConfigrationHelpers::MessageBox(AxTradeAnswer::judge(event).errorInfo);
            return true;
        }
        if (sender == kBuyQuietSender || sender == kSellQuietSender) {
            autoFillPrice_ = autoReqVolume_ = false;
            return true;
        }
        dealErrorEvent(event);
        return sender == kBuySender || sender == kSellSender;
    }
    if (dealRightEvent(event))
        return true;
    if (sender == kBuySender || sender == kBuyQuietSender) {
        responseForAvailable(event, true);
    } else if (sender == kSellSender || sender == kSellQuietSender) {
        responseForAvailable(event, false);
    } else if (sender == kTickSender) {
        if (const AxByteData* body = event.getMessageBody()) {
            AxTablePacket answer(AxFromStream{}, *body);
            ticks_ = AxHKTickTable::fromAnswer(answer);
        }
        tickAsked_ = !ticks_.isEmpty();
        if (!priceField_->text().isEmpty())
            stepPrice_ = ticks_.tickFor(axp::leadingDouble(priceField_->text()), stepPrice_);
    }
    return true;
}

// --- the order -------------------------------------------------------------------------

bool AxHuGangTongEntrustPage::chargeEnhanceLimitOrder()
{
    if (hkSetting("hk_aisle_trade_overnight_increase_enable") != QLatin1String("true") || entrustProp_ != kEnhancedLimit)
        return false;
    // The connect's session follows Beijing time, whatever zone the device is set to.
    if (!AxHKTickTable::inOpeningWarning(axp::Clock::current().wallNow()))
        return false;
    auto* alert = new axp::AlertView(QStringLiteral("交易确认"), kWarningText, &warningRelay_, QStringLiteral("继续委托"),
                                     {QStringLiteral("重新选择")});
    alert->setTag(kWarningTag);
    AxAppDelegate::addTradeConfirmAlertView(alert);
    entrustform::present(alert);
    return true;
}

void AxHuGangTongEntrustPage::WarningRelay::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == kWarningTag && index == 0)
        page->popConfirmView();
}

int AxHuGangTongEntrustPage::checkFieldsValid()
{
    if (codeField_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return 1;
    }
    if (static_cast<float>(axp::leadingDouble(priceField_->text())) < 0.0001f ||
        static_cast<long long>(axp::leadingDouble(volumeField_->text())) == 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("价格或数量应大于0，请确认并重新输入！"));
        return 1;
    }
    return chargeEnhanceLimitOrder() ? -4 : 0;
}

std::unique_ptr<AxMoneyRequest> AxHuGangTongEntrustPage::orderRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    // The chosen stockholder account itself, never one found again from the shown text.
    const AxStockAccountModel* account = accountModel();
    if (!record || !account || account->exchangeType.isEmpty() || account->stockAccount.isEmpty())
        return nullptr;
    auto p = std::make_shared<AxHKEntrustConfirmPacket>();
    record->setLoginInfoToPacket(*p);
    if (type_ == 3)
        p->insertValue(QStringLiteral("1"), QStringLiteral("odd_flag"));
    p->setStockCode(backCodeField());
    p->setStockAccount(account->stockAccount);
    p->setExchangeType(account->exchangeType);
    p->setEntrustPrice(priceField_->text());
    p->setEntrustProp(entrustProp_);
    p->setEntrustBs(type_ == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    p->setEntrustAmount(volumeField_->text());
    return std::make_unique<AxMoneyRequest>(p, orderContext());
}

void AxHuGangTongEntrustPage::popConfirmView()
{
    if (type_ != 0) {
        const double volume = axp::leadingDouble(volumeField_->text());
        if (volume > availableVolume_ && availableVolume_ != 0) {
            showAlert(QStringLiteral("提示"), QStringLiteral("可卖数量不足，请确认并重新输入！"), 0);
            return;
        }
    }
    std::unique_ptr<AxMoneyRequest> order = orderRequest();
    if (!order) {
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
        return;
    }
    QStringList bad;
    if (!(axp::leadingDouble(priceField_->text()) > 0))
        bad << QStringLiteral("价格");
    if (!checkVolumeInput())
        bad << QStringLiteral("数量");
    const QString warning = bad.isEmpty() ? QString() : QStringLiteral("\n%1不合法，\n交易可能不成功").arg(bad.join(QString()));
    order->context().shown[QStringLiteral("entrust_bs")] = type_ == 0 ? QStringLiteral("买入") : QStringLiteral("卖出");
    const QString message = QStringLiteral("股东账户:%1\r操作类别:%2\r股票代码:%3\r股票名称:%4\r委托价格:%5\r委托数量:%6%7\n")
                                .arg(order->value(QStringLiteral("stock_account")),
                                     order->context().shown.value(QStringLiteral("entrust_bs")),
                                     order->value(QStringLiteral("stock_code")),
                                     order->context().shown.value(QStringLiteral("stock_name")),
                                     order->value(QStringLiteral("entrust_price")),
                                     order->value(QStringLiteral("entrust_amount")), warning);
    AxMoneyConfirmation confirmation;
    confirmation.message = message;
    confirmation.messageIndent = 30;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

void AxHuGangTongEntrustPage::resetStockQuote()
{
    AxSuperEnturstTypePage::resetStockQuote();
    QSignalBlocker quiet(priceField_);
    priceField_->setText(QString());
    handLabel_->setText(QStringLiteral("--"));
    upLimitTradeView_->setPrice(QStringLiteral("--"));
    downLimitTradeView_->setPrice(QStringLiteral("--"));
}

} // namespace ax
