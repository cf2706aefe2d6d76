#include "trade/entrust/AxStockEntrustPage.h"

// The stock order page itself: its creation from the factory's parameters, its views (the
// account, code, price and quantity rows, the fraction and order buttons, the edition's
// leveraged-trading button, the cultural application's labelled form), the order type
// with its titles, and what it does when shown and hidden. The rest of the page lives
// beside it, one concern a file: AxStockEntrustPageChoices.cpp (the stockholder account
// and the market-order kind, with their pickers), AxStockEntrustPageSecurity.cpp (the
// code search, the security taken and its quotes, the price taken from the book or
// stepped, the positions list's rows), AxStockEntrustPageAmounts.cpp (the buyable and
// sellable amounts and the seats, the fraction buttons, the price and quantity rules)
// and AxStockEntrustPageOrder.cpp (the checks before an order, its confirmation, the
// split sell and the outcome).

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxStockEntrustPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxSubmitWait.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace ax {

using entrustform::field;
using entrustform::insideLabel;
using stockentrustpage::hex;
using stockentrustpage::kTypes;

AX_REGISTER_FACTORY(AxStockEntrustPage, "createPage:", &AxStockEntrustPage::createPage);
AX_REGISTER_FACTORY(AxStockEntrustPage, "createPageForMargin:", &AxStockEntrustPage::createPageForMargin);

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
    const stockentrustpage::TypeRow& row = kTypes[type <= 3 ? type : 0];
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

} // namespace ax
