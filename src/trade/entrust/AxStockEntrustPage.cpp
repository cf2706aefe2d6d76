#include "trade/entrust/AxStockEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <cmath>



namespace ax {

AX_REGISTER_FACTORY(AxStockEntrustPage, "createPage:", &AxStockEntrustPage::createPage);

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

// The field quote the page needs: previous close, limits, hand, name.
constexpr int kFieldIds[] = {1, 2, 4, 5, 72};

struct TypeRow {
    const char* title;
    const char* availableHint;
    const char* button;
    const char* image;
};
constexpr TypeRow kTypes[] = {
    {"委托买入", "可买", "买入", "trade_btn_buy"},
    {"委托卖出", "可卖", "卖出", "trade_btn_sell"},
    {"市价买入", "可买", "市价买入", "trade_btn_buy"},
    {"市价卖出", "可卖", "市价卖出", "trade_btn_sell"},
};

// Market-order kinds (key sent as the order property, title shown) of each market.
struct KindRow {
    const char* key;
    const char* title;
};
constexpr KindRow kShanghaiKinds[] = {
    {"R", "1.最优五档即时成交剩余转限价"},
    {"U", "2.最优五档即时成交剩余撤销"},
};
constexpr KindRow kShenzhenKinds[] = {
    {"Q", "1.对手方最优价格"}, {"S", "2.本方最优价格"}, {"T", "3.即时成交剩余撤销"},
    {"V", "4.全额成交或撤单"}, {"U", "5.最优五档即时成交剩余撤销"},
};

// The exchange type of a security's market when no search result named one.
QString exchangeTypeOfCodeType(std::int32_t type)
{
    switch (type & 0xFF00) {
    case 0x1100: return QStringLiteral("1");
    case 0x1200: return QStringLiteral("2");
    default: return QString();
    }
}

axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder)
{
    auto* f = new axp::TextField(frame, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(15));
    f->setPlaceholder(placeholder);
    return f;
}

axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(hex("#89898b"));
    l->setFont(axp::Font::systemFont(15));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.5);
    return l;
}

} // namespace

QObject* AxStockEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const int direction = p.value(QStringLiteral("EntrustDirection")).toString().toInt();
    const QString word = p.value(QStringLiteral("direction")).toString();
    const int type = word == QLatin1String("sell") ? 1 : direction >= 1 && direction <= 3 ? direction : 0;
    auto* page = new AxStockEntrustPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), type);
    const auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    if (basic && !basic->code().isEmpty()) {
        auto own = std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type());
        page->setBasicInfo(own, p.value(QStringLiteral("exchange_type")).toString());
        // A caller's price: "EntrustPrice" in quote units, else the text "PriceString".
        const QString entrustPrice = p.value(QStringLiteral("EntrustPrice")).toString();
        const QString price = entrustPrice.isEmpty() ? p.value(QStringLiteral("PriceString")).toString()
                              : entrustPrice.toLongLong() >= 1 ? own->stringOfPrice(entrustPrice.toLongLong())
                                                                : QString();
        if (!price.isEmpty()) {
            page->priceField()->setText(price);
            page->autoFillPrice_ = false;
        }
        if (const QString volume = p.value(QStringLiteral("EntrustVolume")).toString(); !volume.isEmpty())
            page->volumeField()->setText(volume);
    } else if (const QString code = p.value(QStringLiteral("stock_code")).toString(); !code.isEmpty()) {
        page->setCodeAndExchangeType(code, p.value(QStringLiteral("exchange_type")).toString());
    }
    return page;
}

AxStockEntrustPage::AxStockEntrustPage(const axp::Rect& frame, int type) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    alertRelay_.page = this;
    sheetRelay_.page = this;
    const double W = frame.width(), H = frame.height();
    const double R = W * 130 / 320, L = W - (R + 10);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : hex("#f3f3f4"));

    accountLabel_ = new axp::Label(axp::Rect(10, 10, L, 31), this);
    accountLabel_->setBackgroundColor(Qt::transparent);
    accountLabel_->setFont(axp::Font::systemFont(15));
    accountLabel_->setTextColor(hex("#454545"));
    codeField_ = field(this, axp::Rect(10, 56, L, 31), QStringLiteral("股票名称/代码"));
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    nameLabel_ = insideLabel(codeField_, axp::Rect(L - 64, 0, 60, 31));
    priceField_ = field(this, axp::Rect(10, 100, L, 31), QStringLiteral("输入价格"));
    priceField_->setTextAlignment(axp::TextAlignment::Center);
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { autoFillPrice_ = false; }, this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(i == 0 ? 0 : L - 31, 0, 31, 31), priceField_);
        b->setTag(1002 + i);
        b->setTitle(i == 0 ? QStringLiteral("－") : QStringLiteral("＋"));
        b->setTitleColor(hex("#454545"));
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { changePriceBtnClick(i == 0 ? -1 : 1); }, this);
    }
    // The market group's sign of a choice in place of the step buttons.
    auto* choice = new axp::ImageView(axp::Rect(L - 14, 9, 8, 12), priceField_);
    choice->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    choice->setTag(1004);
    choice->setHidden(true);
    // In the market group touching the field opens the kind picker instead of editing.
    auto* chooser = new axp::Button(axp::Rect(0, 0, L, 31), priceField_);
    chooser->setTag(1005);
    chooser->setHidden(true);
    chooser->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showMarketKindPicker(); }, this);
    volumeField_ = field(this, axp::Rect(10, 144, L, 31), QStringLiteral("输入数量"));
    volumeField_->setKeyboardType(4);
    availableLabel_ = insideLabel(volumeField_, axp::Rect(L - 94, 0, 90, 31));
    availableLabel_->setText(QStringLiteral("--"));
    const char* const fractions[] = {"全仓", "1/2", "1/3", "1/4"};
    const double bw = (L - 12) / 4;
    for (int i = 0; i < 4; ++i) {
        auto* b = new axp::Button(axp::Rect(10 + i * (bw + 4), 189, bw, 23), this);
        b->setTag(i + 1);
        b->setTitle(QString::fromUtf8(fractions[i]));
        b->setTitleColor(hex("#003F97"));
        b->titleLabel()->setFont(axp::Font::systemFont(15));
        b->setBackgroundColor(Qt::white);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { volumeCtrlPressed(i + 1); }, this);
        fractionButtons_ << b;
    }
    confirmButton_ = new axp::Button(axp::Rect(10, 233, L, 30), this);
    confirmButton_->titleLabel()->setFont(axp::Font::boldSystemFont(20));
    confirmButton_->setTitleColor(Qt::white);
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);

    infoPane_ = new AxTradePaneView(axp::Rect(W - R, 10, R, 236), this);
    infoPane_->setType(1);
    infoPane_->setDelegate(this);
    infoPane_->generateStockElement();
    auto limitRow = [&](double y, const char* hint, const QColor& colour, int tag) {
        auto* row = new AxTradeInfoView(axp::Rect(W - R, y, R, 20), this);
        row->setHint(QString::fromUtf8(hint));
        row->setHintColor(colour);
        row->setPriceColor(colour);
        row->setPrice(QStringLiteral("--"));
        row->setVolume(QString());
        row->setTag(tag);
        row->addTarget(axp::ControlEventTouchUpInside, [this, row](axp::Control*) { userClickedOn(row, row->price()); }, this);
        return row;
    };
    upLimitView_ = limitRow(245, "涨停", limitColour(true), 1000);
    downLimitView_ = limitRow(260, "跌停", limitColour(false), 1001);

    statusView_ = new AxTradeStockInfoView(axp::Rect(0, 280, W, 22), this);
    positionView_ = new AxStockPositionView(axp::Rect(0, 302, W, H - 302), this);
    positionView_->setFieldNameForShowColor(QStringLiteral("income_balance"));
    positionView_->setDelegate(this);
    searchView_ = new AxTradeSearchView(axp::Rect(10, 87, L, 100), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    type_ = -1;
    setType(type);
    accountLabel_->setText(accountKey());
}

AxStockEntrustPage::~AxStockEntrustPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (kindSheet_) {
        kindSheet_->setSheetDelegate(nullptr);
        kindSheet_->disMissView();
    }
}

QColor AxStockEntrustPage::limitColour(bool rise)
{
    const std::optional<QString> v =
        AxConfigrationHelpers::valueOfCSS(rise ? QStringLiteral("qrise") : QStringLiteral("qfall"), QStringLiteral("fc"));
    return v && !v->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*v) : hex(rise ? "#f24957" : "#07ae4c");
}

void AxStockEntrustPage::setType(int type)
{
    type = type >= 1 && type <= 3 ? type : 0;
    if (type == type_)
        return;
    type_ = type;
    const TypeRow& row = kTypes[type];
    setTitle(QString::fromUtf8(row.title));
    confirmButton_->setTitle(QString::fromUtf8(row.button));
    const axp::Image image = AxConfigrationHelpers::getImgFile(QString::fromLatin1(row.image));
    confirmButton_->setBackgroundImage(image);
    confirmButton_->setBackgroundColor(image.isNull() ? (type == 1 ? hex("#07ae4c") : hex("#f24957")) : Qt::transparent);
    autoFillPrice_ = true;
    // The market group's price field holds a kind, chosen rather than typed: a cover
    // over the field opens the picker, the step buttons give way to the sign of a choice.
    for (int tag : {1002, 1003, 1004, 1005})
        if (axp::View* v = priceField_->viewWithTag(tag))
            v->setHidden((tag >= 1004) != isMarket());
    priceField_->setText(QString());
    loadMarketKinds();
    if (basicInfo_)
        sendQuoteRequests();
}

void AxStockEntrustPage::loadMarketKinds()
{
    optionArray_.clear();
    optionIndex_ = 0;
    entrustProp_.clear();
    if (!isMarket())
        return;
    // The kinds follow the security's market: a Shenzhen order never carries a Shanghai kind.
    const int market = basicInfo_ ? (basicInfo_->type() & 0xFF00) : 0;
    auto load = [&](const auto& kinds) {
        for (const KindRow& k : kinds)
            optionArray_.append(AxKeyTitleObject(QString::fromLatin1(k.key), QString::fromUtf8(k.title)));
    };
    if (market == 0x1100)
        load(kShanghaiKinds);
    else if (market == 0x1200)
        load(kShenzhenKinds);
    if (optionArray_.isEmpty()) {
        priceField_->setText(QString());
        return;
    }
    chooseMarketKind(0);
}

void AxStockEntrustPage::chooseMarketKind(int index)
{
    if (index < 0 || index >= optionArray_.size())
        return;
    optionIndex_ = index;
    entrustProp_ = optionArray_[index].key();
    priceField_->setText(optionArray_[index].title());
    sendAvailableRequest();
}

void AxStockEntrustPage::showMarketKindPicker()
{
    if (!isMarket() || optionArray_.isEmpty() || kindSheet_)
        return;
    QStringList titles;
    for (const AxKeyTitleObject& k : optionArray_)
        titles << k.title();
    kindSheet_ = AxPickerViewSheet::showOneColumn(titles, optionIndex_, QStringLiteral("选择交易类型"), &sheetRelay_);
}

void AxStockEntrustPage::marketKindPicked(axp::View* contentView)
{
    if (auto* picker = qobject_cast<AxPickerView*>(contentView))
        chooseMarketKind(int(picker->currentrow()));
}

QString AxStockEntrustPage::entrustProp() const
{
    return isMarket() && !optionArray_.isEmpty() ? entrustProp_ : QStringLiteral("0");
}

QString AxStockEntrustPage::entrustPrice() const
{
    return isMarket() ? QStringLiteral("1") : priceField_->text();
}

QString AxStockEntrustPage::stockAccount() const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || exchangeType_.isEmpty())
        return QString();
    return record->stockAccountWithExchangeType(exchangeType_).value_or(QString());
}

QString AxStockEntrustPage::accountKey() const
{
    const QString account = stockAccount();
    if (account.isEmpty())
        return QStringLiteral("股东账户");
    const QString name = AxStockAccountModel::exchangeTypeToName(exchangeType_);
    return name.isEmpty() ? account : name + QLatin1Char('-') + account;
}

void AxStockEntrustPage::componentDidDisplay()
{
    accountLabel_->setText(accountKey());
    positionView_->pageWillShow();
    if (basicInfo_)
        sendQuoteRequests();
}

void AxStockEntrustPage::componentWillDisappear()
{
    positionView_->pageWillDisappear();
    searchView_->setHidden(true);
}

void AxStockEntrustPage::codeChanged()
{
    const QString text = codeField_->text();
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    autoFillPrice_ = true;
    if (basicInfo_ && text != basicInfo_->code())
        reset(false);
    searchView_->setHidden(text.isEmpty());
    if (!text.isEmpty())
        searchView_->searchForString(text);
}

void AxStockEntrustPage::setCodeAndExchangeType(const QString& code, const QString& exchangeType)
{
    pendingCode_ = code;
    exchangeType_ = exchangeType;
    codeField_->setText(code);
    searchView_->searchForString(code);
}

void AxStockEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (pendingCode_.isEmpty())
        return;
    for (const AxSearchCodeInfo& r : results)
        if (r.code == pendingCode_ && (exchangeType_.isEmpty() || r.exchangeType == exchangeType_)) {
            userSelectedRowWithInfo(r);
            return;
        }
}

void AxStockEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    pendingCode_.clear();
    searchView_->setHidden(true);
    codeField_->setText(info.code);
    codeField_->resignFirstResponder();
    const QString ex = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    setBasicInfo(std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type), ex);
}

void AxStockEntrustPage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType)
{
    basicInfo_ = std::move(info);
    if (!basicInfo_)
        return;
    exchangeType_ = exchangeType.isEmpty() ? exchangeTypeOfCodeType(basicInfo_->type()) : exchangeType;
    if (codeField_->text() != basicInfo_->code())
        codeField_->setText(basicInfo_->code());
    nameLabel_->setText(basicInfo_->name());
    accountLabel_->setText(accountKey());
    statusView_->setBasicInfo(basicInfo_);
    infoPane_->setBasicInfo(basicInfo_);
    autoFillPrice_ = true;
    loadMarketKinds();
    sendQuoteRequests();
}

void AxStockEntrustPage::reset(bool clearCode)
{
    basicInfo_.reset();
    upLimitPrice_ = downLimitPrice_ = 0;
    availableVolume_ = 0;
    if (clearCode)
        codeField_->setText(QString());
    nameLabel_->setText(QString());
    priceField_->setText(QString());
    volumeField_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    upLimitView_->setPrice(QStringLiteral("--"));
    downLimitView_->setPrice(QStringLiteral("--"));
    infoPane_->clearContent();
    statusView_->clearContent();
    autoFillPrice_ = true;
    loadMarketKinds();
}

void AxStockEntrustPage::sendQuoteRequests()
{
    const AxCodeInfo code(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type()));
    auto fieldAsk = std::make_shared<AxQuoteFieldPacket>();
    fieldAsk->addReqData(code);
    for (int id : kFieldIds)
        fieldAsk->addReqField(id);
    AxNetEvent fieldEvent(fieldAsk);
    fieldEvent.setSenderId(kFieldSender);
    AxNetworkController::sendRequest(fieldEvent, this);
    auto realtime = std::make_shared<AxQuoteRealTime>();
    realtime->addReqCodeInfo(code);
    AxNetEvent realtimeEvent(realtime);
    realtimeEvent.setSenderId(kRealtimeSender);
    AxNetworkController::sendRequest(realtimeEvent, this);
}

void AxStockEntrustPage::sendAvailableRequest()
{
    if (!basicInfo_ || !AxTradeConfigration::sharedManager().usermodels())
        return;
    std::shared_ptr<AxTradePacket> p;
    if (isBuy()) {
        auto buy = std::make_shared<AxEntrustPricePacket>();
        AxTradeConfigration::sharedManager().usermodels()->setLoginInfoToPacket(*buy);
        buy->setExchangeType(exchangeType_);
        buy->setStockAccount(stockAccount());
        buy->setStockCode(basicInfo_->code());
        buy->setEntrustPrice(priceField_->text().isEmpty() ? QStringLiteral("1") : entrustPrice());
        buy->setEntrustProp(entrustProp());
        buy->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        p = buy;
    } else {
        auto sell = std::make_shared<AxEntrustStockPacket>();
        AxTradeConfigration::sharedManager().usermodels()->setLoginInfoToPacket(*sell);
        sell->setExchangeType(exchangeType_);
        sell->setStockAccount(stockAccount());
        sell->setStockCode(basicInfo_->code());
        sell->setEntrustProp(entrustProp());
        sell->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
        p = sell;
    }
    AxNetEvent ev(p);
    ev.setSenderId(isBuy() ? kBuyableSender : kSellableSender);
    AxNetworkController::sendRequest(ev, this);
}

bool AxStockEntrustPage::onNetResponse(AxNetEvent& event)
{
    switch (event.getSenderId()) {
    case kFieldSender: responseForField(event); break;
    case kRealtimeSender: responseForRealtime(event); break;
    case kBuyableSender:
    case kSellableSender: responseForAvailable(event); break;
    case kEntrustSender: responseForEntrust(event); break;
    default: break;
    }
    return true;
}

void AxStockEntrustPage::responseForField(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || event.getReturnCode() != 0 || !body)
        return;
    AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    const AxCodeInfo code(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type()));
    if (!data || !data->rowOf(code))
        return;
    basicInfo_->setPreviousPrice(data->getLastClosePriceWidthEx(code));
    if (const std::int32_t hand = data->getHandWithCodeEx(code); hand > 0)
        basicInfo_->setHand(hand);
    if (const std::optional<QString> name = data->getStockNameWidthEx(code); name && !name->isEmpty() && basicInfo_->name().isEmpty())
        basicInfo_->setName(*name);
    // The limits come in quote units like every price of the answer.
    upLimitPrice_ = std::llround(double(data->getUpLimitWithCodeEx(code)));
    downLimitPrice_ = std::llround(double(data->getDownLimitWithCodeEx(code)));
    upLimitView_->setPrice(basicInfo_->stringOfPrice(upLimitPrice_));
    downLimitView_->setPrice(basicInfo_->stringOfPrice(downLimitPrice_));
    nameLabel_->setText(basicInfo_->name());
    statusView_->setBasicInfo(basicInfo_);
    infoPane_->setBasicInfo(basicInfo_);
}

void AxStockEntrustPage::responseForRealtime(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || event.getReturnCode() != 0 || !body)
        return;
    auto answer = std::make_shared<AxQuoteRealTime>(AxFromStream{}, *body);
    for (const auto& item : answer->getAnsRealTimeData()) {
        if (!item || !item->getData() || item->getCodeInfo().getCode() != basicInfo_->code())
            continue;
        // The record lives in the answer: share its ownership.
        std::shared_ptr<const AxBaseRealtimeData> record(answer, item->getData());
        infoPane_->setRealtimeData(record);
        statusView_->updateWithNewPrice(record->getNewPrice());
        if (autoFillPrice_ && !isMarket()) {
            const std::int64_t best = isBuy() ? record->getSellPrice(1) : record->getBuyPrice(1);
            const std::int64_t price = best > 0 ? best : record->getNewPrice();
            if (price > 0)
                priceField_->setText(basicInfo_->stringOfPrice(price));
            autoFillPrice_ = false;
        }
        sendAvailableRequest();
        return;
    }
}

void AxStockEntrustPage::responseForAvailable(AxNetEvent& event)
{
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    if (!amount.success) {
        availableLabel_->setText(QStringLiteral("--"));
        return;
    }
    availableVolume_ = amount.enableAmount.toDouble();
    availableLabel_->setText(QString::fromUtf8(kTypes[type_].availableHint) + axp::fixedText(availableVolume_, 0));
}

void AxStockEntrustPage::volumeCtrlPressed(int fraction)
{
    if (!basicInfo_ || availableVolume_ <= 0 || fraction < 1)
        return;
    double amount = availableVolume_ / fraction;
    // Buys go in whole hands; a sell of everything may leave an odd lot.
    const double hand = double(basicInfo_->hand());
    if (isBuy() || fraction > 1)
        amount = std::floor(amount / hand) * hand;
    volumeField_->setText(axp::fixedText(std::floor(amount), 0));
}

void AxStockEntrustPage::changePriceBtnClick(int direction)
{
    if (!basicInfo_ || isMarket())
        return;
    const double unit = basicInfo_->priceUnit();
    std::int64_t price = std::llround(axp::leadingDouble(priceField_->text()) * unit);
    const std::int64_t step = std::max<std::int64_t>(1, std::llround(unit / 100)); // one hundredth
    price = std::max<std::int64_t>(0, price + direction * step);
    priceField_->setText(basicInfo_->stringOfPrice(price));
    autoFillPrice_ = false;
}

void AxStockEntrustPage::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (price.isEmpty() || price == QLatin1String("--") || isMarket())
        return;
    priceField_->setText(price);
    autoFillPrice_ = false;
    sendAvailableRequest();
}

void AxStockEntrustPage::userSelectedCode(const QString& code)
{
    if (basicInfo_ && basicInfo_->code() == code)
        return;
    setCodeAndExchangeType(code, QString());
}

void AxStockEntrustPage::userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row)
{
    setType(action == 0 ? 0 : 1);
    setCodeAndExchangeType(row.codeValue, row.exchangType);
}

void AxStockEntrustPage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(title, message, &alertRelay_, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alert->show();
    if (!alert->isVisible())
        delete alert; // no window to show it in
}

void AxStockEntrustPage::confirmButtonPressed()
{
    if (entrustPending_)
        return;
    const QString code = codeField_->text().trimmed();
    const double price = axp::leadingDouble(priceField_->text());
    const double volume = axp::leadingDouble(volumeField_->text());
    QString problem;
    if (code.isEmpty() || !basicInfo_)
        problem = QStringLiteral("请输入股票代码");
    else if (isMarket() ? optionArray_.isEmpty() : price < 0.0001)
        problem = QStringLiteral("请输入有效的委托价格");
    else if (volume <= 0)
        problem = QStringLiteral("请输入有效的委托数量");
    else if (stockAccount().isEmpty())
        problem = QStringLiteral("没有对应市场的股东账户");
    if (!problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem);
        return;
    }
    QString text = QStringLiteral("操作类别：%1\n股东账号：%2\n证券代码：%3\n证券名称：%4\n%5：%6\n委托数量：%7")
                       .arg(isBuy() ? QStringLiteral("买入") : QStringLiteral("卖出"), accountKey(), code,
                            basicInfo_->name(), isMarket() ? QStringLiteral("委托类型") : QStringLiteral("委托价格"),
                            priceField_->text(), volumeField_->text());
    const std::int64_t priceUnits = std::llround(price * basicInfo_->priceUnit());
    if (!isMarket() && upLimitPrice_ > 0 && downLimitPrice_ > 0 && (priceUnits > upLimitPrice_ || priceUnits < downLimitPrice_))
        text += QStringLiteral("\n价格不合法，交易可能不成功");
    text += QStringLiteral("\n您是否确认以上委托？");
    messageInfo_ = text;
    showAlert(QStringLiteral("交易确认"), text, kConfirmTag, {QStringLiteral("取消")});
}

void AxStockEntrustPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    // "确定" is the first button of the confirmation.
    if (alert->tag() == kConfirmTag && index == 0)
        sendEntrustRequest();
}

void AxStockEntrustPage::sendEntrustRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || !basicInfo_ || entrustPending_)
        return;
    auto p = std::make_shared<AxEntrustConfirmPacket>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(exchangeType_);
    p->setStockAccount(stockAccount());
    p->setStockCode(basicInfo_->code());
    p->insertValue(isBuy() ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("entrust_bs"));
    p->setEntrustPrice(entrustPrice());
    p->setEntrustProp(entrustProp());
    p->setEntrustAmount(volumeField_->text());
    AxNetEvent ev(p);
    ev.setSenderId(kEntrustSender);
    entrustPending_ = true;
    AxNetworkController::sendRequest(ev, this);
}

void AxStockEntrustPage::responseForEntrust(AxNetEvent& event)
{
    entrustPending_ = false;
    const AxEntrustOutcome o = AxEntrustAnswer::readOrderAnswer(event);
    if (o.placed()) {
        const QString text = o.entrustNo.isEmpty() ? QStringLiteral("交易委托已提交")
                                                   : QStringLiteral("交易委托已提交，委托编号：") + o.entrustNo;
        showAlert(QStringLiteral("交易提示"), text, kNoticeTag);
        priceField_->setText(QString());
        volumeField_->setText(QString());
        autoFillPrice_ = true;
        loadMarketKinds();
        positionView_->sendRequest();
        if (basicInfo_)
            sendQuoteRequests();
        return;
    }
    // Refused or unknown: the form stays as typed.
    showAlert(QStringLiteral("交易提示"), o.text, kNoticeTag);
}

} // namespace ax
