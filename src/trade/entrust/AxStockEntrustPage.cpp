#include "trade/entrust/AxStockEntrustPage.h"
#include "widgets/form/AxSubmitWait.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxTradeAnswer.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <cmath>



namespace ax {

using entrustform::exchangeTypeOfCodeType;
using entrustform::field;
using entrustform::insideLabel;

AX_REGISTER_FACTORY(AxStockEntrustPage, "createPage:", &AxStockEntrustPage::createPage);
AX_REGISTER_FACTORY(AxStockEntrustPage, "createPageForMargin:", &AxStockEntrustPage::createPageForMargin);

namespace {
AxStockEntrustPage::BuyCheck& buyCheckSlot()
{
    static AxStockEntrustPage::BuyCheck check;
    return check;
}
} // namespace

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

// The word for the security kind in the page's messages.
const QString kStockType = QStringLiteral("股票");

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

} // namespace

QObject* AxStockEntrustPage::createPage(const QVariant& params)
{
    auto* page = new AxStockEntrustPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), 0);
    page->applyParams(params.toMap());
    return page;
}

QObject* AxStockEntrustPage::createPageForMargin(const QVariant& params)
{
    QVariantMap p = params.toMap();
    if (!p.contains(QStringLiteral("EntrustTradeType")))
        p.insert(QStringLiteral("EntrustTradeType"), QStringLiteral("2"));
    return createPage(p);
}

void AxStockEntrustPage::applyParams(const QVariantMap& p)
{
    tradeBtnClicked_ = p.value(QStringLiteral("TradeBtnClicked")).toString();
    fastBuy_ = p.value(QStringLiteral("fastBuy")).toString();
    const int direction = p.value(QStringLiteral("EntrustDirection")).toString().toInt();
    const QString word = p.value(QStringLiteral("direction")).toString();
    if (p.value(QStringLiteral("EntrustTradeType")).toString() == QLatin1String("2")) {
        changeIntoMargin();
        setType(word == QLatin1String("sell") ? 1 : direction >= 0 && direction <= 4 ? direction : 0);
        static const char* const kMarginTitles[] = {"1-21-9-1-1", "1-21-9-1-2", "1-21-9-1-3", "1-21-9-1-4"};
        if (type_ <= 3)
            if (const std::optional<QString> name = AxFunctionConfig::functionNameWithFunctionID(QString::fromLatin1(kMarginTitles[type_]));
                name && !name->isEmpty())
                setTitle(*name);
    } else {
        setType(word == QLatin1String("sell") ? 1 : direction >= 0 && direction <= 6 ? direction : 0);
    }
    const auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    if (basic && !basic->code().isEmpty()) {
        auto own = std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type());
        setBasicInfo(own, p.value(QStringLiteral("exchange_type")).toString());
        // A caller's price: "EntrustPrice" in quote units, else the text "PriceString".
        const QString entrustPrice = p.value(QStringLiteral("EntrustPrice")).toString();
        const QString price = entrustPrice.isEmpty() ? p.value(QStringLiteral("PriceString")).toString()
                              : entrustPrice.toLongLong() >= 1 ? own->stringOfPrice(entrustPrice.toLongLong())
                                                                : QString();
        if (!price.isEmpty() && !isMarket()) {
            priceField_->setText(price);
            autoFillPrice_ = false;
        }
        if (const QString volume = p.value(QStringLiteral("EntrustVolume")).toString(); !volume.isEmpty())
            volumeField_->setText(volume);
    } else if (const QString code = p.value(QStringLiteral("stock_code")).toString(); !code.isEmpty()) {
        setCodeAndExchangeType(code, p.value(QStringLiteral("exchange_type")).toString());
    }
}

AxStockEntrustPage::AxStockEntrustPage(const axp::Rect& frame, int type) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    alertRelay_.page = this;
    sheetRelay_.page = this;
    // Every amount query belongs to the security, its market, the account and the order's
    // side and kind: a change of any clears the amount and the counter's notes on the
    // security (warning, board, suitability), and withdraws an open confirmation.
    for (int kind : {kBuyableSender, kBuyableSilentSender, kSellableSender, kSellableSilentSender, kSeatSender,
                     kSeatSilentSender, kBondSender})
        amountGate_.declare(kind, [this] { return amountKey(); }).clears([this] { clearAmountFigures(); });
    const double W = frame.width(), H = frame.height();
    const double R = W * 130 / 320, L = W - (R + 10);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : hex("#f3f3f4"));

    accountLabel_ = new axp::Label(axp::Rect(10, 10, L, 31), this);
    accountLabel_->setBackgroundColor(Qt::transparent);
    accountLabel_->setFont(axp::Font::systemFont(15));
    accountLabel_->setTextColor(hex("#454545"));
    // The sign is drawn in the middle of a 28-point square, as in the login form.
    auto* accountSign = new axp::ImageView(axp::Rect(L - 24, 1, 28, 28), accountLabel_);
    accountSign->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    // The account row never edits: a touch opens the account picker.
    accountButton_ = new axp::Button(axp::Rect(10, 10, L, 31), this);
    accountButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showAccountPicker(); }, this);
    codeField_ = entrustform::codeField(this, axp::Rect(10, 56, L, 31), QStringLiteral("股票名称/代码"));
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    nameLabel_ = insideLabel(codeField_, axp::Rect(L - 64, 0, 60, 31));
    priceField_ = field(this, axp::Rect(10, 100, L, 31), QStringLiteral("输入价格"));
    priceField_->setTextAlignment(axp::TextAlignment::Center);
    priceField_->setNumberInput(entrustform::pricePlaces(nullptr));
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        autoFillPrice_ = false;
        priceEdited_ = true;
        coloredPriceInput();
    }, this);
    // A typed price asks the amount again: what can be bought depends on it.
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        coloredPriceInput();
        if (priceEdited_ && basicInfo_ && !codeText().isEmpty())
            sendAvailableRequest(true);
        priceEdited_ = false;
    }, this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(i == 0 ? 0 : L - 31, 0, 31, 31), priceField_);
        b->setTag(1002 + i);
        b->setTitle(i == 0 ? QStringLiteral("－") : QStringLiteral("＋"));
        b->setTitleColor(hex("#454545"));
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { changePriceBtnClick(i == 0 ? -1 : 1); }, this);
    }
    // The market group's sign of a choice in place of the step buttons.
    auto* choice = new axp::ImageView(axp::Rect(L - 24, 1, 28, 28), priceField_);
    choice->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    choice->setTag(1004);
    choice->setHidden(true);
    // The kind's title keeps clear of the sign and shrinks to fit: the Shanghai titles are
    // longer than the field.
    auto* room = new axp::View(axp::Rect(0, 0, 28, 31));
    room->setUserInteractionEnabled(false);
    priceField_->setRightView(room);
    priceField_->setMinimumFontSize(8);
    // In the market group touching the field opens the kind picker instead of editing.
    auto* chooser = new axp::Button(axp::Rect(0, 0, L, 31), priceField_);
    chooser->setTag(1005);
    chooser->setHidden(true);
    chooser->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showMarketKindPicker(); }, this);
    volumeField_ = field(this, axp::Rect(10, 144, L, 31), QStringLiteral("输入数量"));
    volumeField_->setNumberInput(0);
    volumeField_->addTarget(
        axp::ControlEventEditingChanged,
        [this](axp::Control*) {
            // A typed amount is no fraction any more.
            for (axp::Button* b : fractionButtons_)
                b->setSelected(false);
            coloredVolumeInput();
        },
        this);
    availableLabel_ = insideLabel(volumeField_, axp::Rect(L - 94, 0, 90, 31));
    availableLabel_->setText(QStringLiteral("--"));
    fractionButtons_ = entrustform::fractionButtons(this, hex("#003F97"), [this](int n) { volumeCtrlPressed(n); });
    const double bw = (L - 12) / 4;
    for (int i = 0; i < fractionButtons_.size(); ++i)
        fractionButtons_[i]->setFrame(axp::Rect(10 + i * (bw + 4), 189, bw, 23));
    confirmButton_ = entrustform::confirmButton(this, axp::Rect(10, 233, L, 30), [this] { confirmButtonPressed(); });
    // While an order is out the button waits: disabled, its words kept, a spinner on it.
    submitWait_ = new AxSubmitWait(confirmButton_, [this] { confirmButtonPressed(); });
    if (AxConfigration::readConfigWithKey(QStringLiteral("business_type_flag")).toString() == QLatin1String("lumKT")) {
        // No size until it is arranged.
        gangangBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(), this);
        gangangBtn_->setObjectName(QStringLiteral("leverageButton"));
        gangangBtn_->setTitle(QStringLiteral("杠杆炒股"));
        gangangBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
        gangangBtn_->titleLabel()->setFont(axp::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 18));
        gangangBtn_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
        gangangBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { gangGanChaoGuButtonPressed(); }, this);
    }

    form_.setBookFrames(axp::Rect(W - R, 10, R, 236), axp::Rect(W - R, 245, R, 20), axp::Rect(W - R, 260, R, 20));
    form_.setPagerFrame(axp::Rect(0, 280, W, H - 280));
    searchView_ = new AxTradeSearchView(axp::Rect(10, 87, L, 100), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    if (AxRequirementsConfig::sharedManager().getAppType() == AxRequirementsConfig::AppTypeCultural)
        layOutCultural(L);
    type_ = -1;
    setType(type);
    takeAccountFor(QString(), false);
}

void AxStockEntrustPage::layOutCultural(double L)
{
    cultural_ = true;
    // No account row: the page keeps the account the session gave it.
    accountLabel_->setHidden(true);
    accountButton_->setHidden(true);
    // The hints stand at the left end of their rows, the fields' words start after them.
    struct Hint {
        const char* text;
        axp::Rect frame;
    };
    const Hint hints[] = {{"代码", axp::Rect(10, 10, 38, 27)},
                          {"名称", axp::Rect(10, 47, 38, 27)},
                          {"价格", axp::Rect(11, 87, 30, 27)},
                          {"可买", axp::Rect(11, 127, 38, 27)},
                          {"数量", axp::Rect(11, 167, 38, 27)}};
    auto room = [](axp::TextField* f) {
        auto* v = new axp::View(axp::Rect(0, 0, 38, 26));
        v->setUserInteractionEnabled(false);
        f->setLeftView(v);
        f->setLeftViewMode(axp::TextFieldViewMode::Always);
    };
    codeField_->setFrame(axp::Rect(10, 10, L, 26));
    room(codeField_);
    // The name stands on a row of its own, under the code.
    nameLabel_->removeFromSuperview();
    addSubview(nameLabel_);
    nameLabel_->setFrame(axp::Rect(48, 48, std::min(150.0, L - 38), 26));
    nameLabel_->setTextAlignment(axp::TextAlignment::Left);
    nameLabel_->setFont(axp::Font::systemFont(12));
    priceField_->setFrame(axp::Rect(41, 88, L - 62, 26));
    const double pw = L - 62;
    if (axp::View* minus = priceField_->viewWithTag(1002))
        minus->setFrame(axp::Rect(0, 3, 20, 20));
    if (axp::View* plus = priceField_->viewWithTag(1003))
        plus->setFrame(axp::Rect(pw - 20, 3, 20, 20));
    if (axp::View* sign = priceField_->viewWithTag(1004))
        sign->setFrame(axp::Rect(pw - 24, -1, 28, 28));
    if (axp::View* chooser = priceField_->viewWithTag(1005))
        chooser->setFrame(axp::Rect(0, 0, pw, 26));
    // The amount on its own row after its hint, without the words the hint carries.
    availableLabel_->removeFromSuperview();
    addSubview(availableLabel_);
    availableLabel_->setFrame(axp::Rect(49, 128, 60, 27));
    availableLabel_->setTextAlignment(axp::TextAlignment::Left);
    availableLabel_->setFont(axp::Font::systemFont(15));
    volumeField_->setFrame(axp::Rect(10, 168, L, 26));
    room(volumeField_);
    for (axp::Button* b : fractionButtons_)
        b->setFrame(axp::Rect(b->frame().x(), 205, b->frame().width(), b->frame().height()));
    confirmButton_->setFrame(axp::Rect(10, 240, L, 30));
    searchView_->setFrame(axp::Rect(10, 36, L, 100));
    for (const Hint& h : hints) {
        auto* label = new axp::Label(h.frame, this);
        label->setBackgroundColor(Qt::transparent);
        label->setTextColor(hex("#003F97"));
        label->setFont(axp::Font::systemFont(15));
        label->setText(QString::fromUtf8(h.text));
        label->setUserInteractionEnabled(false);
        hintLabels_.append(label);
    }
    // The drop-down, when shown, stands over the hints.
    bringSubviewToFront(searchView_);
}

AxStockEntrustPage::~AxStockEntrustPage()
{
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    if (kindSheet_) {
        kindSheet_->setSheetDelegate(nullptr);
        kindSheet_->disMissView();
    }
}

void AxStockEntrustPage::changeIntoMargin()
{
    isForMargin_ = true;
    positionView_->setSubSystemID(112);
}

void AxStockEntrustPage::setConfirmTitle(const QString& title, const char* image)
{
    confirmButton_->setTitle(title);
    const axp::Image picture = AxConfigrationHelpers::getImgFile(QString::fromLatin1(image));
    confirmButton_->setBackgroundImage(picture);
    const bool sell = QLatin1String(image) == QLatin1String("trade_btn_sell");
    confirmButton_->setBackgroundColor(picture.isNull() ? (sell ? hex("#07ae4c") : hex("#f24957")) : Qt::transparent);
}

void AxStockEntrustPage::setType(int type)
{
    type = type >= 0 && type <= 5 ? type : 0;
    if (type == type_)
        return;
    // Between the typed-price and the market pair the price field changes meaning.
    const bool crossing = type_ < 0 || (type_ <= 3 && type <= 3 && ((type_ ^ type) & 2));
    type_ = type;
    const TypeRow& row = kTypes[type <= 3 ? type : 0];
    setTitle(QString::fromUtf8(row.title));
    availableHint_ = QString::fromUtf8(row.availableHint);
    if (cultural_)
        hintLabels_[3]->setText(availableHint_);
    setConfirmTitle(QString::fromUtf8(row.button), row.image);
    // The market group's price field holds a kind, chosen rather than typed: a cover
    // over the field opens the picker, the step buttons give way to the sign of a choice.
    for (int tag : {1002, 1003, 1004, 1005})
        if (axp::View* v = priceField_->viewWithTag(tag))
            v->setHidden((tag >= 1004) != isMarket());
    priceField_->setRightViewMode(isMarket() ? axp::TextFieldViewMode::Always : axp::TextFieldViewMode::Never);
    priceField_->setAdjustsFontSizeToFitWidth(isMarket());
    // The order's confirmation names the field "委托类型" in this group: so does its
    // placeholder, since no price is typed there. The price words (a subclass's own, too)
    // come back with the limit group.
    const QString kindWords = QStringLiteral("委托类型");
    if (isMarket() && priceField_->placeholder() != kindWords) {
        pricePlaceholder_ = priceField_->placeholder();
        priceField_->setPlaceholder(kindWords);
    } else if (!isMarket() && priceField_->placeholder() == kindWords) {
        priceField_->setPlaceholder(pricePlaceholder_);
    }
    autoFillPrice_ = true;
    if (crossing || isMarket() || !basicInfo_)
        priceField_->setText(QString());
    loadMarketKinds();
    amountGate_.refresh();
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
    amountGate_.refresh();
    sendAvailableRequest(true);
}

void AxStockEntrustPage::showMarketKindPicker()
{
    if (isMarket() && !optionArray_.isEmpty())
        showPicker(kKindPicker);
}

void AxStockEntrustPage::showAccountPicker() { showPicker(kAccountPicker); }

QString AxStockEntrustPage::entrustProp() const
{
    return isMarket() && !optionArray_.isEmpty() ? entrustProp_ : QStringLiteral("0");
}

QString AxStockEntrustPage::entrustPrice() const
{
    return isMarket() ? QStringLiteral("1") : priceField_->numberText();
}

void AxStockEntrustPage::showPicker(int kind)
{
    if (kindSheet_)
        return;
    resignAllFieldResponder();
    QStringList titles;
    pickerKeys_.clear();
    int selected = 0;
    if (kind == kAccountPicker) {
        pickerKeys_ = entrustform::accountKeys(accountKey_, selected);
        if (pickerKeys_.isEmpty())
            return;
        titles = pickerKeys_;
    } else {
        for (const AxKeyTitleObject& k : optionArray_)
            titles << k.title();
        selected = optionIndex_;
    }
    pickerType_ = kind;
    kindSheet_ = entrustform::showPicker(
        titles, selected, kind == kAccountPicker ? QStringLiteral("选择股东账户") : QStringLiteral("选择交易类型"),
        &sheetRelay_);
}

void AxStockEntrustPage::pickerDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    int row = picker ? int(picker->currentrow()) : 0;
    if (pickerType_ == kAccountPicker) {
        if (row < 0 || row >= pickerKeys_.size())
            row = 0; // a row beyond the list is the first
        if (!pickerKeys_.isEmpty())
            chooseAccount(pickerKeys_[row]);
        return;
    }
    chooseMarketKind(row >= 0 && row < optionArray_.size() ? row : 0);
}

void AxStockEntrustPage::chooseAccount(const QString& key)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    AxStockAccountModel* m = record ? record->accountModelWithStockAccount(key) : nullptr;
    if (!m)
        return;
    accountKey_ = key;
    amountGate_.refresh();
    accountLabel_->setText(key);
    form_.rememberAccount(m->exchangeType, key);
    // An account of another market clears the security of this one.
    if (!exchangeType_.isEmpty() && !m->exchangeType.isEmpty() && m->exchangeType != exchangeType_) {
        reset(true);
        exchangeType_ = m->exchangeType;
    }
    loadMarketKinds();
    if (codeText().size() >= 6)
        sendAvailableRequest(true);
}

void AxStockEntrustPage::takeAccountFor(const QString& exchangeType, bool firstWhenNone)
{
    const QString key = form_.accountFor(exchangeType, firstWhenNone);
    accountKey_ = key;
    accountLabel_->setText(key.isEmpty() ? QStringLiteral("股东账户") : key);
    accountLabel_->setTextColor(key.isEmpty() ? hex("#89898b") : hex("#454545"));
}

AxStockAccountModel* AxStockEntrustPage::accountModel() const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    return record && !accountKey_.isEmpty() ? record->accountModelWithStockAccount(accountKey_) : nullptr;
}

QString AxStockEntrustPage::stockAccount() const
{
    const AxStockAccountModel* m = accountModel();
    return m ? m->stockAccount : QString();
}

QString AxStockEntrustPage::accountTextPart() const
{
    const QStringList parts = accountKey_.split(QLatin1Char('-'));
    return parts.size() == 2 ? parts[1] : parts.size() == 1 ? parts[0] : QString();
}

QString AxStockEntrustPage::securityExchangeType() const
{
    if (!exchangeType_.isEmpty())
        return exchangeType_;
    return basicInfo_ ? exchangeTypeOfCodeType(basicInfo_->type()) : QString();
}

QString AxStockEntrustPage::amountExchangeType() const
{
    if (cultural_) {
        const AxStockAccountModel* m = accountModel();
        return m ? m->exchangeType : QString();
    }
    return securityExchangeType();
}

QString AxStockEntrustPage::codeText() const { return entrustform::codePart(codeField_->text()); }

void AxStockEntrustPage::onStockAccountReceived()
{
    const QString k = !securityExchangeType().isEmpty() ? securityExchangeType() : basicInfo_ ? QString() : QStringLiteral("1");
    // Without an account of the security's market the page has none: an order on another
    // market's account would go to the wrong exchange. The cultural page, which has no
    // account row, takes the first account then: its amounts are asked on its account's
    // exchange.
    takeAccountFor(k, !basicInfo_ || cultural_);
    loadMarketKinds();
    submitWait_->setButtonEnabled(true);
    if (!codeField_->text().isEmpty() && !priceField_->text().isEmpty())
        sendAvailableRequest(true);
}

void AxStockEntrustPage::arrangeEditionButtons()
{
    if (!gangangBtn_) {
        confirmButton_->setFrame(axp::Rect(10, cultural_ ? 240 : 241, confirmButton_->frame().width(), 30));
        return;
    }
    if (tradeBtnClicked_ == QLatin1String("TRUE") || fastBuy_ == QLatin1String("buy"))
        adjustBtnFrame();
}

void AxStockEntrustPage::adjustBtnFrame()
{
    const double L = width() - (width() * 130 / 320 + 10); // the form's width, as it was built
    const double a = (L - 8) / 2;
    confirmButton_->setFrame(axp::Rect(10, 241, a, 20));
    confirmButton_->titleLabel()->setFont(axp::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 18));
    gangangBtn_->setFrame(axp::Rect(a + 18, 241, a, 20));
    if (!tradeLeverageInfo_) {
        tradeLeverageInfo_ = new axp::Label(axp::Rect(), this);
        tradeLeverageInfo_->setObjectName(QStringLiteral("leverageTip"));
        tradeLeverageInfo_->setTextColor(Qt::red);
        tradeLeverageInfo_->setBackgroundColor(Qt::transparent);
        tradeLeverageInfo_->setAdjustsFontSizeToFitWidth(true);
    }
    tradeLeverageInfo_->setFrame(axp::Rect(a + 18, 261, a, 15));
    tradeLeverageInfo_->setText(AxConfigration::readConfigWithKey(QStringLiteral("trade_leverage_tip")).toString());
    tradeLeverageInfo_->setHidden(false);
}

void AxStockEntrustPage::gangGanChaoGuButtonPressed()
{
    const QVariantMap params{{QStringLiteral("btnTag"), QStringLiteral("1")}};
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("onlineopenaccountlmkt"), params,
                                                              QStringLiteral("onlineopenaccountlmkt"));
    if (!page)
        return;
    QVariantMap message = params;
    message.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
    AxMessageCenter::sendMessage(2003, nullptr, nullptr, message);
}

void AxStockEntrustPage::componentDidDisplay()
{
    arrangeEditionButtons();
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    session.setStockAccountLister(this);
    positionView_->setDelegate(this);
    // The pager takes what the host left of the page below the form: the trend's lowest
    // prices would otherwise be drawn under the tab bar.
    form_.setPagerFrame(axp::Rect(0, 280, width(), std::max(0.0, height() - 280)));
    positionView_->pageWillShow();
    if (basicInfo_)
        sendQuoteRequests();
    if (session.isCurrentUserModelsAccountReceived())
        onStockAccountReceived();
}

void AxStockEntrustPage::componentWillDisappear()
{
    if (tradeLeverageInfo_)
        tradeLeverageInfo_->setHidden(true);
    resignAllFieldResponder();
    positionView_->pageWillDisappear();
    searchView_->setHidden(true);
    // Answers and pushes for a page that is not shown are dropped; an order still out is
    // the lifecycle's, whose outcome reaches the page (or a notice) when it comes.
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    amountGate_.forgetAsked();
}

void AxStockEntrustPage::resignAllFieldResponder()
{
    for (axp::TextField* f : {codeField_, priceField_, volumeField_})
        if (f->isFirstResponder())
            f->resignFirstResponder();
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
    // A caller's code (another page, a position row) is taken on its market when it comes.
    if (!pendingCode_.isEmpty()) {
        const QString market = chicangClicked_ ? accountKey_.section(QLatin1Char('-'), 0, 0) : QString();
        for (const AxSearchCodeInfo& r : results)
            if (r.code == pendingCode_ &&
                (market.isEmpty() ? exchangeType_.isEmpty() || r.exchangeType == exchangeType_
                                  : AxStockAccountModel::exchangeTypeToName(r.exchangeType) == market)) {
                userSelectedRowWithInfo(r);
                return;
            }
        return;
    }
    // A typed code of six characters whose search answers one result takes it; two results
    // wait for the customer's choice in the drop-down.
    const QString typed = codeField_->text();
    if (results.isEmpty() || results.size() > 2 || typed.size() != 6 || codeText().size() < results.first().code.size())
        return;
    const AxSearchCodeInfo& first = results.first();
    if (basicInfo_ && basicInfo_->code() == first.code)
        return;
    if (AxConfigrationHelpers::isInvalidateExchange(first.exchangeType, first.name)) {
        showAlert(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类%1交易").arg(kStockType), 0);
        searchView_->setHidden(true);
        return;
    }
    if (first.type == 0 || results.size() != 1)
        return;
    userSelectedRowWithInfo(first);
}

void AxStockEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    pendingCode_.clear();
    lastErrorID_ = 0;
    searchView_->setHidden(true);
    codeField_->setText(info.code);
    codeField_->resignFirstResponder();
    volumeField_->setText(QString());
    const QString ex = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    setBasicInfo(std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type), ex);
    // The cultural page names the security by the search result only.
    if (cultural_)
        nameLabel_->setText(info.name);
}

void AxStockEntrustPage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    basicInfo_ = std::move(info);
    if (!basicInfo_) {
        amountGate_.refresh();
        return;
    }
    exchangeType_ = exchangeType.isEmpty() ? exchangeTypeOfCodeType(basicInfo_->type()) : exchangeType;
    if (!isMarket())
        priceField_->setNumberInput(entrustform::pricePlaces(basicInfo_.get()));
    if (codeField_->text() != basicInfo_->code())
        codeField_->setText(basicInfo_->code());
    amountGate_.refresh();
    // The account goes with the security's market, unless a position row named it; the
    // cultural page keeps its account and leaves the name to the search result.
    if (!cultural_)
        nameLabel_->setText(nameText(*basicInfo_));
    if (!chicangClicked_ && !cultural_)
        takeAccountFor(exchangeType_, exchangeType_.isEmpty());
    chicangClicked_ = false;
    autoFillPrice_ = true;
    loadMarketKinds();
    sendQuoteRequests();
}

AxFormKey AxStockEntrustPage::amountKey() const
{
    return AxFormKey{{AxFormKey::Security, codeText()},
                     {AxFormKey::Market, securityExchangeType()},
                     {AxFormKey::Account, accountKey_},
                     {AxFormKey::Mode, QString::number(type_) + QLatin1Char('/') + entrustProp()}};
}

void AxStockEntrustPage::clearSecurityNotes()
{
    eligRiskMatchFlag_.clear();
    tradeDeadLine_.clear();
    stockPlate_.clear();
    alertInfo_.clear();
    warningInfo_.clear();
}

void AxStockEntrustPage::clearAmountFigures()
{
    clearSecurityNotes();
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
}

QString AxStockEntrustPage::nameText(const AxStockBasicInfo& security) const { return security.name(); }

void AxStockEntrustPage::reset(bool clearCode)
{
    basicInfo_.reset();
    form_.clearSecurity();
    upLimitPrice_ = downLimitPrice_ = 0;
    availableVolume_ = 0;
    buyableKnown_ = false;
    alertArray_.clear();
    seats_.clear();
    // Another security (or none): what was confirmed for the last one is not sent, and
    // its late amount answers are not taken.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (clearCode)
        codeField_->setText(QString());
    amountGate_.refresh();
    clearAmountFigures();
    nameLabel_->setText(QString());
    priceField_->setText(QString());
    volumeField_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    autoFillPrice_ = true;
    loadMarketKinds();
}

void AxStockEntrustPage::sendQuoteRequests()
{
    form_.showSecurity(basicInfo_, securityExchangeType());
    form_.sendFieldRequest(this);
    form_.sendTrendRequest(this);
}

void AxStockEntrustPage::sendAmountPacket(const std::shared_ptr<AxTradePacket>& packet, int sender, bool margin)
{
    if (margin && isForMargin_)
        packet->setSubSystemNo(112);
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    amountGate_.send(ev, sender, this);
}

void AxStockEntrustPage::showAmount(const QString& text)
{
    // On the cultural page the hint before the amount carries the words.
    availableLabel_->setText(text == QLatin1String("--") || cultural_ ? text : availableHint_ + text);
}

void AxStockEntrustPage::sendAvailableRequest(bool report)
{
    if (isBuy())
        sendAvailableBuyRequest(report);
    else if (configText("trade_more_seat") == QLatin1String("true"))
        sendAvailableSellRequestFor403(report);
    else
        sendAvailableSellRequest(report);
}

void AxStockEntrustPage::sendAvailableBuyRequest(bool report)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (codeText().isEmpty() || !record)
        return;
    showAmount(QStringLiteral("--"));
    availableVolume_ = 0;
    buyableKnown_ = false;
    // Type 0 asks at the typed price (none typed yet: nothing to ask); the others at "1".
    const QString price = type_ == 0 ? priceField_->text() : QStringLiteral("1");
    if (axp::leadingDouble(price) <= 0)
        return;
    auto buy = std::make_shared<AxEntrustPricePacket>();
    record->setLoginInfoToPacket(*buy);
    buy->setStockCode(codeText());
    buy->setStockAccount(stockAccount());
    buy->setEntrustProp(entrustProp());
    buy->setEntrustPrice(price);
    buy->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
    buy->setExchangeType(amountExchangeType());
    sendAmountPacket(buy, report ? kBuyableSender : kBuyableSilentSender, true);
}

void AxStockEntrustPage::sendAvailableSellRequest(bool report)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
    if (codeText().isEmpty() || !record)
        return;
    auto sell = std::make_shared<AxEntrustStockPacket>();
    sell->setStockCode(codeText());
    record->setLoginInfoToPacket(*sell);
    sell->setStockAccount(stockAccount());
    sell->setExchangeType(amountExchangeType());
    sell->setEntrustProp(entrustProp());
    sell->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    if (!priceField_->text().isEmpty() && !isMarket())
        sell->setEntrustPrice(priceField_->text());
    sendAmountPacket(sell, report ? kSellableSender : kSellableSilentSender, true);
}

void AxStockEntrustPage::sendAvailableSellRequestFor403(bool report)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (codeText().isEmpty() || !record)
        return;
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
    auto q = std::make_shared<AxStockPositionQuery>();
    record->setLoginInfoToPacket(*q);
    q->setStockAccount(stockAccount());
    q->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    q->setExchangeType(securityExchangeType());
    q->setStockCode(codeText());
    // The seats are the stock counter's also in margin mode.
    sendAmountPacket(q, report ? kSeatSender : kSeatSilentSender, seatsOnMarginCounter_);
}

bool AxStockEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    switch (sender) {
    case kFieldSender:
        responseForField(event);
        form_.followPush();
        return true;
    case kTrendSender: responseForTrend(event); return true;
    default: break;
    }
    // An amount asked for an earlier security, account or price is not this form's.
    if (!amountGate_.take(event))
        return true;
    if (!AxTradeAnswer::isSuccess(event)) {
        failedAmount(event, sender);
        return true;
    }
    switch (sender) {
    case kBuyableSender:
    case kBuyableSilentSender: responseForAvailableBuy(event); break;
    case kSellableSender:
    case kSellableSilentSender: responseForAvailableSell(event); break;
    case kSeatSender:
    case kSeatSilentSender: responseForAvailableSellFor403(event); break;
    case kBondSender: responseForBond(event); break;
    default: break;
    }
    return true;
}

void AxStockEntrustPage::failedAmount(AxNetEvent& event, int sender)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const bool reported = sender == kBuyableSender || sender == kSellableSender || sender == kSeatSender;
    // A failed buyable amount leaves no note of this security: none of another one's either.
    if (sender == kBuyableSender || sender == kBuyableSilentSender)
        clearSecurityNotes();
    if (sender == kSellableSilentSender || sender == kSeatSilentSender || sender == kBondSender || sender == kSellableSender ||
        sender == kSeatSender)
        seats_.clear();
    if (!reported)
        return;
    showAmount(QStringLiteral("--"));
    availableVolume_ = 0;
    buyableKnown_ = false;
    volumeField_->setText(QString());
    autoFillPrice_ = false;
    // One alert per failing request until an alert of the page is dismissed or a new
    // security is taken.
    if (lastErrorID_ == sender)
        return;
    lastErrorID_ = sender;
    const QString text = v.errorInfo.isEmpty() && !v.transportFailure
                             ? amountRefusalText(sender == kBuyableSender)
                             : entrustform::amountFailureText(v.errorInfo, sender == kBuyableSender,
                                                              basicInfo_ && codeText() == basicInfo_->code());
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

QString AxStockEntrustPage::amountRefusalText(bool buy) const
{
    return entrustform::amountFailureText(QString(), buy, basicInfo_ && codeText() == basicInfo_->code());
}

void AxStockEntrustPage::responseForField(AxNetEvent& event)
{
    if (!basicInfo_)
        return;
    const std::optional<AxEntrustForm::FieldQuote> q = form_.takeField(event);
    if (!q)
        return;
    upLimitPrice_ = q->upLimit;
    downLimitPrice_ = q->downLimit;
    coloredPriceInput();
    nameLabel_->setText(nameText(*basicInfo_));
}

void AxStockEntrustPage::responseForTrend(AxNetEvent& event)
{
    if (!basicInfo_)
        return;
    // The trend answer's realtime record carries the book: the automatic price is its best
    // opposite price.
    if (const std::shared_ptr<const AxBaseRealtimeData> record = form_.takeTrend(event)) {
        if (autoFillPrice_ && !isMarket()) {
            // Types 0 and 5 take the best ask, 1 and 4 the best bid; then the latest
            // price, then the previous close.
            const bool ask = type_ == 0 || type_ == 5;
            std::int64_t price = ask ? record->getSellPrice(1) : record->getBuyPrice(1);
            if (price <= 0)
                price = record->getNewPrice();
            if (price <= 0)
                price = basicInfo_->previousPrice();
            if (price > 0) {
                fillPriceStr_ = basicInfo_->stringOfPrice(price);
                priceField_->setText(fillPriceStr_);
            }
            autoFillPrice_ = false;
        }
        sendAvailableRequest(type_ != 1);
    }
}


void AxStockEntrustPage::responseForAvailableBuy(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxEntrustPricePacket> p = AxEntrustPricePacket::initWithStream(*body);
    eligRiskMatchFlag_ = p->getEligRiskmatchFlag().value_or(QString());
    tradeDeadLine_ = p->getDelistDate().value_or(QString());
    stockPlate_ = p->getStockPlate().value_or(QString());
    alertInfo_ = p->getAlertInfo().value_or(QString());
    warningInfo_ = p->getWarningInfo().value_or(QString());
    availableVolume_ = axp::leadingDouble(p->getEnableAmount().value_or(QString()));
    buyableKnown_ = true;
    showAmount(axp::fixedText(std::floor(availableVolume_), 0));
    if (basicInfo_ && availableVolume_ < double(basicInfo_->hand()))
        volumeField_->setText(QString());
    coloredVolumeInput();
}

void AxStockEntrustPage::responseForAvailableSell(AxNetEvent& event)
{
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    if (!amount.success)
        return;
    availableVolume_ = axp::leadingDouble(amount.enableAmount);
    showAmount(AxConfigrationHelpers::doubleToFormatStr(availableVolume_));
    coloredVolumeInput();
}

void AxStockEntrustPage::responseForAvailableSellFor403(AxNetEvent& event)
{
    availableVolume_ = 0;
    buyableKnown_ = false;
    showAmount(QStringLiteral("--"));
    volumeField_->setText(QString());
    seats_.clear();
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxTablePacket> answer = AxTablePacket::initWithStream(*body);
    const QStringList amounts = answerColumn(*answer, QStringLiteral("enable_amount"));
    const QStringList accounts = answerColumn(*answer, QStringLiteral("stock_account"));
    const QStringList seatNos = answerColumn(*answer, QStringLiteral("seat"));
    // A titled answer leads with its two title records: only rows with a number count.
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        bool number = false;
        const double amount = amounts[i].toDouble(&number);
        if (!number)
            continue;
        Seat seat{accounts.value(i), seatNos.value(i), amount};
        if (!seat.seatNo.isEmpty())
            seats_ << seat;
        availableVolume_ += amount;
    }
    const AxStockAccountModel* current = accountModel();
    const QString total = axp::fixedText(std::floor(availableVolume_), 0);
    if (seats_.isEmpty()) {
        sendAvailableSellRequest(true);
        return;
    }
    const bool listed = current && std::any_of(seats_.cbegin(), seats_.cend(), [&](const Seat& s) { return s.seatNo == current->seatNo; });
    if (listed) {
        if (seats_.size() == 1)
            sendAvailableSellRequest(true);
        else
            showAmount(total);
        return;
    }
    if (current)
        seats_ << Seat{current->stockAccount, current->seatNo, current->enableAmout};
    showAmount(total);
}

void AxStockEntrustPage::responseForBond(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxBondEnableQuery> p = AxBondEnableQuery::initWithStream(*body);
    availableVolume_ = axp::leadingDouble(p->getBondFinAmount().value_or(QString()));
    showAmount(axp::fixedText(std::trunc(availableVolume_), 0));
}

void AxStockEntrustPage::volumeCtrlPressed(int fraction)
{
    if (fraction < 1)
        return;
    // A fraction goes in whole hands, so that what is left can still be sold; only selling
    // everything takes an odd remainder along.
    const long long hand = basicInfo_ && !(fraction == 1 && !isBuy()) ? std::max<long long>(1, basicInfo_->hand()) : 0;
    const long long amount = entrustform::fractionOf(availableVolume_, fraction, hand);
    // Less than a lot: no amount to offer, rather than a red "0".
    volumeField_->setText(amount > 0 ? QString::number(amount) : QString());
    coloredVolumeInput();
    for (axp::Button* b : fractionButtons_)
        b->setSelected(amount > 0 && b->tag() == fraction);
    if (amount <= 0)
        AxConfigrationHelpers::MessageBox(QStringLiteral("可用数量不足一手"));
}

void AxStockEntrustPage::changePriceBtnClick(int direction)
{
    if (!basicInfo_ || isMarket()) {
        resignAllFieldResponder();
        return;
    }
    const int decimals = basicInfo_->remain() == 3 ? 3 : 2;
    const double step = decimals == 3 ? 0.001 : 0.01;
    double price = axp::leadingDouble(priceField_->text()) + direction * step;
    if (price < step)
        price = step; // never below one step
    priceField_->setText(axp::fixedText(price, decimals));
    autoFillPrice_ = false;
    if (price > 0.000001)
        sendAvailableRequest(true);
}

void AxStockEntrustPage::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (isMarket()) {
        resignAllFieldResponder();
        return;
    }
    autoFillPrice_ = false;
    if (price.isEmpty() || price == QLatin1String("--") || axp::leadingDouble(price) <= 0)
        return;
    priceField_->setText(price);
    sendAvailableRequest(true);
}

void AxStockEntrustPage::userSelectedCode(const QString& code)
{
    autoFillPrice_ = true;
    if (basicInfo_ && basicInfo_->code() == code)
        return;
    setCodeAndExchangeType(code, QString());
}

void AxStockEntrustPage::userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang)
{
    chicangClicked_ = entrustform::takeKnownAccount(account, accountKey_, accountLabel_) && chicang;
}

void AxStockEntrustPage::userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row)
{
    setType(action == 0 ? 0 : 1);
    setCodeAndExchangeType(row.codeValue, row.exchangType);
}

void AxStockEntrustPage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    axp::AlertView* alert = entrustform::formAlert(title, message, &alertRelay_, tag, others, tag == kConfirmTag);
    if (tag == kConfirmTag || tag == kNoticeTag)
        AxAppDelegate::addTradeConfirmAlertView(alert);
    entrustform::present(alert);
}

std::int64_t AxStockEntrustPage::priceUnits() const
{
    const double unit = basicInfo_ ? basicInfo_->priceUnit() : 1000;
    return static_cast<std::int64_t>(axp::leadingDouble(priceField_->text()) * unit + 0.01);
}

bool AxStockEntrustPage::checkPriceInput() const
{
    if (type_ != 0 && type_ != 1)
        return true;
    const std::int64_t p = priceUnits();
    return p > 0 && (downLimitPrice_ >= upLimitPrice_ || (downLimitPrice_ <= p && p <= upLimitPrice_));
}

void AxStockEntrustPage::coloredPriceInput()
{
    priceField_->setTextColor(checkPriceInput() || priceField_->text().isEmpty() ? hex("#454545") : hex("#f24957"));
}

void AxStockEntrustPage::coloredVolumeInput()
{
    const bool fits = !basicInfo_ || volumeField_->text().isEmpty() || checkVolumeInput();
    volumeField_->setTextColor(fits ? hex("#454545") : hex("#f24957"));
}

bool AxStockEntrustPage::checkVolumeInput() const
{
    return basicInfo_ && entrustform::volumeFits(volumeField_->text(), isBuy(), basicInfo_->hand(), availableVolume_);
}

axp::View* AxStockEntrustPage::moneyWaitHost() { return submitWait_; }

void AxStockEntrustPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a second tap: the first order is being confirmed or answered
    if (!entrustform::tradeLinkReady())
        return;
    resignAllFieldResponder();
    alertArray_.clear();
    autoFillPrice_ = false;
    const QString code = codeText();
    if (code.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return;
    }
    const long long quantity = static_cast<long long>(axp::leadingDouble(volumeField_->text()));
    if (quantity == 0 || (!isMarket() && axp::leadingDouble(priceField_->text()) < 0.0001)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("价格或数量应大于0，请确认并重新输入！"));
        return;
    }
    // A buy goes in whole lots: the red amount is refused here, with the lot, not by the counter.
    if (isBuy() && basicInfo_ && basicInfo_->hand() > 1 && quantity % basicInfo_->hand() != 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("买入数量必须是%1的整数倍，请确认并重新输入！").arg(basicInfo_->hand()));
        return;
    }
    // Above what the counter says the account can buy at this price, a buy goes no further:
    // the confirmation would offer an order the counter refuses for its funds.
    if (isBuy() && buyableKnown_ && double(quantity) > availableVolume_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("可买数量不足，请确认并重新输入！"));
        return;
    }
    const bool multiSeatSell = (type_ == 1 || type_ == 3) && configText("trade_more_seat") == QLatin1String("true");
    const double volume = axp::leadingDouble(volumeField_->text());
    if (multiSeatSell && volume > availableVolume_ && availableVolume_ != 0) {
        showAlert(QStringLiteral("提示"), QStringLiteral("可卖数量不足，请确认并重新输入！"), 0);
        return;
    }
    curQty_ = volumeField_->text();
    // A counter's warning on the buyable amount comes first.
    if (isBuy() && !alertInfo_.isEmpty()) {
        QString text = alertInfo_;
        showAlert(QStringLiteral("提示"), text.replace(QLatin1Char('#'), QLatin1Char('\n')), kWarningTag);
        return;
    }
    showConfirmation();
}

std::unique_ptr<AxMoneyRequest> AxStockEntrustPage::orderRequest(const QString& amount, const QString& seatNo)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    const std::shared_ptr<AxEntrustConfirmPacket> p =
        entrustform::orderOnAccount(*record, accountModel(), codeText(), isForMargin_);
    if (!p)
        return nullptr;
    p->setEntrustPrice(entrustPrice());
    p->setEntrustProp(entrustProp());
    p->setEntrustBs(isBuy() ? QStringLiteral("1") : QStringLiteral("2"));
    p->setEntrustAmount(amount);
    if (!seatNo.isEmpty())
        p->setSeatNo(seatNo);
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    if (req.checkFunctionAddedWithId(QStringLiteral("1-21-4-27")) && !eligRiskMatchFlag_.isEmpty())
        p->setEligRiskmatchFlag(eligRiskMatchFlag_);
    if (req.checkFunctionAddedWithId(QStringLiteral("1-27")))
        p->setConfirmFlag(QStringLiteral("1"));
    AxMoneyContext context;
    context.security = codeText();
    context.account = accountKey_;
    amountGate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] =
        basicInfo_ && !basicInfo_->name().isEmpty() ? basicInfo_->name() : QStringLiteral("--");
    // A market order's price field shows the kind's title, which the confirmation names.
    context.shown[QStringLiteral("price_text")] = isMarket() ? priceField_->text() : p->bizTable().getString(QStringLiteral("entrust_price")).value_or(QString());
    // The words of the order's codes: its side, and a market order's kind.
    context.shown[QStringLiteral("entrust_bs")] =
        p->bizTable().getString(QStringLiteral("entrust_bs")).value_or(QString()) == QLatin1String("2") ? QStringLiteral("卖出")
                                                                                                        : QStringLiteral("买入");
    if (isMarket())
        context.shown[QStringLiteral("entrust_prop")] = priceField_->text();
    return std::make_unique<AxMoneyRequest>(p, context);
}

std::vector<AxStockEntrustPage::SellPart> AxStockEntrustPage::splitSell(double volume, const QString& referenceSeat) const
{
    std::vector<SellPart> parts;
    auto part = [&](const QString& seat, double amount, bool sendSeat) {
        const QString text = splitAmountText(amount);
        parts.push_back({text, sendSeat ? seat : QString(), QStringLiteral("席位号：%1\n卖出数量:%2").arg(seat, text)});
    };
    if (seats_.isEmpty()) {
        parts.push_back({volumeField_->text(), QString(), QString()});
        return parts;
    }
    if (seats_.size() == 1) {
        part(referenceSeat, volume, false);
        return parts;
    }
    // The other seats in list order: each holding shares takes the rest or all it holds;
    // the account's own seat takes what is left, sent without a seat number.
    double remain = volume;
    for (const Seat& seat : seats_) {
        if (remain <= 0)
            break;
        if (seat.seatNo == referenceSeat || seat.enableAmount <= 0)
            continue;
        const double amount = std::min(seat.enableAmount, remain);
        part(seat.seatNo, amount, true);
        remain -= amount;
    }
    if (remain > 0) {
        const bool referenceHolds = std::any_of(seats_.cbegin(), seats_.cend(), [&](const Seat& s) {
            return s.seatNo == referenceSeat && s.enableAmount > 0;
        });
        if (!referenceHolds)
            return {}; // no seat holds the rest: a part would go without an amount
        part(referenceSeat, remain, false);
    }
    return parts;
}

std::vector<std::unique_ptr<AxMoneyRequest>> AxStockEntrustPage::buildOrders()
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders;
    const AxStockAccountModel* account = accountModel();
    if (!AxTradeConfigration::sharedManager().usermodels() || !account || account->exchangeType.isEmpty()) {
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
        return orders;
    }
    if (isBuy()) {
        if (auto r = orderRequest(!curQty_.isEmpty() ? curQty_ : volumeField_->text(), QString()))
            orders.push_back(std::move(r));
    } else {
        const std::vector<SellPart> parts = splitSell(axp::leadingDouble(volumeField_->text()), account->seatNo);
        if (parts.empty()) {
            showAlert(QStringLiteral("提示"), QStringLiteral("各交易单元均无可卖数量，无法拆分委托"), 0);
            return orders;
        }
        for (const SellPart& part : parts)
            if (auto r = orderRequest(part.amount, part.seatNo)) {
                r->setLabel(part.record);
                orders.push_back(std::move(r));
            }
    }
    if (orders.empty())
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
    return orders;
}

void AxStockEntrustPage::showConfirmation()
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders = buildOrders();
    if (orders.empty())
        return;
    // Drawn from what will be sent: the first order's account, side, code and price, the
    // amount of every part together.
    const AxMoneyRequest& first = *orders.front();
    double total = 0;
    for (const auto& o : orders)
        total += axp::leadingDouble(o->value(QStringLiteral("entrust_amount")));
    const QString amount = total == std::floor(total) ? axp::fixedText(total, 0) : axp::fixedText(total, 2);
    const QString message = confirmationText(first, amount);
    messageInfo_ = message;
    for (const auto& o : orders)
        if (!o->label().isEmpty())
            alertArray_ << o->label();
    // The parts of a split sell go one after the other, each once the one before is placed.
    std::unique_ptr<AxMoneyRequest> head = AxMoneyRequest::sequence(std::move(orders));
    AxMoneyConfirmation confirmation;
    confirmation.message = message;
    confirmation.messageIndent = 30;
    if (isBuy() && buyCheckSlot()) {
        // The board agreements decide (and refuse a delisting board themselves).
        QPointer<AxStockEntrustPage> self(this);
        const QVariantMap stock = buyCheckStock();
        confirmation.gate = [self, stock](std::function<void()> proceed, std::function<void()> abandon) {
            if (!self) {
                abandon();
                return;
            }
            buyCheckSlot()(*self, stock, std::move(proceed));
        };
    } else if (isBuy() && stockPlate_ == QLatin1String("Z") && configText("trade_enable_delist") != QLatin1String("true")) {
        QPointer<AxStockEntrustPage> self(this);
        const QString refusal = QStringLiteral("%1代码:%2\r %1名称:%3\r 最后交易日:%4\r \r不允许进行委托!")
                                    .arg(kStockType, codeText(), basicInfo_ ? basicInfo_->name() : QString(), tradeDeadLine_);
        confirmation.gate = [self, refusal](std::function<void()>, std::function<void()> abandon) {
            abandon();
            if (self)
                self->showAlert(QStringLiteral("提示"), refusal, 0);
        };
    }
    AxMoneyLifecycle::sharedManager().confirm(std::move(head), std::move(confirmation), this);
}

QString AxStockEntrustPage::confirmationText(const AxMoneyRequest& first, const QString& amount)
{
    const bool sell = first.value(QStringLiteral("entrust_bs")) == QLatin1String("2");
    const QString priceLabel = isMarket() ? QStringLiteral("委托类型") : QStringLiteral("委托价格");
    const QString warning = checkPriceInput() ? QString() : QStringLiteral("\n价格不合法，\n交易可能不成功");
    const QString split = sell && seats_.size() > 1
                              ? QStringLiteral("您的证券托管在我司多个不同的交易单元，系统将拆分为多笔委托进行交易。")
                              : QString();
    return QStringLiteral("股东账户:%1\r操作类别:%2\r%3代码:%4\r%3名称:%5\r%6:%7\r委托数量:%8\n%9")
        .arg(first.value(QStringLiteral("stock_account")), first.context().shown.value(QStringLiteral("entrust_bs"), sell ? QStringLiteral("卖出") : QStringLiteral("买入")), kStockType,
             first.value(QStringLiteral("stock_code")), first.context().shown.value(QStringLiteral("stock_name")), priceLabel,
             first.context().shown.value(QStringLiteral("price_text")), amount + warning, split);
}

void AxStockEntrustPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    lastErrorID_ = 0;
    switch (alert->tag()) {
    case kNoticeTag: positionView_->sendRequest(); return;
    case kWarningTag:
        if (index == 0)
            showConfirmation();
        return;
    default: return;
    }
}

void AxStockEntrustPage::setBuyCheck(BuyCheck check) { buyCheckSlot() = std::move(check); }

QVariantMap AxStockEntrustPage::buyCheckStock() const
{
    QVariantMap m{{QStringLiteral("stockplate"), stockPlate_},
                  {QStringLiteral("tradedeadline"), tradeDeadLine_},
                  {QStringLiteral("riskinfo"), warningInfo_}};
    m[QStringLiteral("stockcode")] = basicInfo_ ? basicInfo_->code() : QString();
    m[QStringLiteral("stockname")] = basicInfo_ ? basicInfo_->name() : QString();
    m[QStringLiteral("exchangetype")] = exchangeType_;
    m[QStringLiteral("stockaccount")] = stockAccount();
    return m;
}

QString AxStockEntrustPage::splitAmountText(double amount) const { return axp::fixedText(amount, 2); }

bool AxStockEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Every answer empties the quantity: a number typed for this order is never sent twice.
    // An order found placed in the list after an unknown outcome is placed; one not found
    // is not sent, its form as it was.
    if (!o.resolved || o.placed()) {
        curQty_.clear();
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
    }
    const bool shown = !isHidden() && window();
    const QPointer<AxStockEntrustPage> self(this);
    if (o.placed()) {
        autoFillPrice_ = false;
        // The form leaves the order's security only while it still shows it.
        if (o.context.security == codeText())
            reset(true);
        alertArray_.clear();
        if (!shown)
            return false;
        // Every order of a split, by its number on one line.
        const QStringList numbers = o.numbers();
        QString text = o.text;
        if (!o.resolved && !numbers.isEmpty())
            text += QStringLiteral("，委托编号：") + numbers.join(QLatin1Char(' '));
        AxMoneyLifecycle::notify(o, text, QStringLiteral("交易提示"), [self] {
            if (self)
                self->positionView_->sendRequest();
        });
        return true;
    }
    // Refused or unknown: code and price stay; parts already accepted are named. An order
    // that may have gone moved the amounts: they are asked again with the list.
    if ((o.unknown()) && o.context.security == codeText()) {
        sendAvailableRequest(false);
        positionView_->sendRequest();
    }
    QString text = AxMoneyLifecycle::noticeText(o);
    if (!o.resolved) {
        text = o.text;
        if (o.refused() && !o.sessionRenewed && o.parts.size() > 1 && !o.parts.back().label.isEmpty())
            text = o.parts.back().label + QStringLiteral("，") + o.text;
        else if (o.refused() && !o.sessionRenewed && o.parts.size() == 1 && !alertArray_.isEmpty())
            text = alertArray_.last() + QStringLiteral("，") + o.text;
        const QStringList numbers = o.numbers();
        if (!numbers.isEmpty())
            text += QStringLiteral("\n已提交委托编号：") + numbers.join(QLatin1Char(' '));
    }
    alertArray_.clear();
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
