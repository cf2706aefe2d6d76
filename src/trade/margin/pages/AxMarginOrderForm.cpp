#include "trade/margin/pages/AxMarginOrderForm.h"
#include "widgets/form/AxSubmitWait.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

#include <cmath>

namespace ax {

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

// Previous close, last, open, hand, bid 1, ask 1, limit up, limit down.
constexpr int kFieldIds[] = {2, 49, 46, 72, 52, 62, 4, 5};

// The queries of the form whose answers count only for what it shows.
constexpr int kAmountQuery = 1;

AxUserTradeInfoModels* session() { return AxTradeConfigration::sharedManager().usermodels(); }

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
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setPlaceholder(placeholder);
    return f;
}

axp::Label* hint(axp::View* parent, double y, const char* text)
{
    auto* l = new axp::Label(axp::Rect(4, y, 36, 31), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(14));
    l->setTextColor(hex("#454545"));
    l->setText(QString::fromUtf8(text));
    return l;
}

// A field that is chosen rather than typed: a cover over it opens its picker.
axp::Button* chooser(axp::View* over, std::function<void()> open, QObject* context)
{
    auto* b = new axp::Button(axp::Rect(0, 0, over->frame().width(), over->frame().height()), over);
    b->addTarget(axp::ControlEventTouchUpInside, [open = std::move(open)](axp::Control*) { open(); }, context);
    return b;
}

} // namespace

QList<AxKeyTitleObject> AxMarginOrderForm::kindsOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    QList<AxKeyTitleObject> out;
    for (const auto& [key, title] : rows)
        out.append(AxKeyTitleObject(QString::fromLatin1(key), QString::fromUtf8(title)));
    return out;
}

AxMarginOrderForm::AxMarginOrderForm(const axp::Rect& frame, int direction) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    alertRelay_.page = this;
    sheetRelay_.page = this;
    setBackgroundColor(hex("#F3F3F4"));
    const double W = frame.width(), H = frame.height();
    const double L = W * 208 / 320, R = W * 110 / 320;
    const double fx = 42, fw = L - fx;

    hint(this, 6, "账户");
    accountButton_ = new axp::Button(axp::Rect(fx, 6, fw, 29), this);
    accountButton_->setObjectName(QStringLiteral("marginAccount"));
    accountButton_->setTitleColor(hex("#454545"));
    accountButton_->setBackgroundColor(Qt::white);
    accountButton_->titleLabel()->setFont(axp::Font::systemFont(14));
    accountButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showChoicePickerWithType(kAccountPicker); }, this);

    hint(this, 40, "代码");
    codeField_ = entrustform::codeField(this, axp::Rect(fx, 40, fw, 29), QStringLiteral("股票名称/代码"));
    codeField_->setTextAlignment(axp::TextAlignment::Center);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    nameLabel_ = new axp::Label(axp::Rect(fw - 64, 0, 60, 29), codeField_);
    nameLabel_->setBackgroundColor(Qt::transparent);
    nameLabel_->setTextColor(hex("#89898b"));
    nameLabel_->setFont(axp::Font::systemFont(13));
    nameLabel_->setTextAlignment(axp::TextAlignment::Right);

    hint(this, 74, "类型");
    kindField_ = field(this, axp::Rect(fx, 74, fw, 29), QString());
    kindField_->setFont(axp::Font::systemFont(12));
    // The long kinds ("2.最优五档即时成交剩余转限价") shrink to fit rather than lose their ends.
    kindField_->setAdjustsFontSizeToFitWidth(true);
    kindField_->setMinimumFontSize(6);
    chooser(kindField_, [this] { showChoicePickerWithType(kKindPicker); }, this);

    hint(this, 108, "价格");
    priceField_ = field(this, axp::Rect(fx, 108, fw, 29), QStringLiteral("输入价格"));
    priceField_->setNumberInput(entrustform::pricePlaces(nullptr));
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        autoFillPrice_ = false;
        autoReqVolume_ = true;
        // A price typed under the open confirmation: what it showed is not sent.
        AxMoneyLifecycle::sharedManager().withdraw(this);
    }, this);
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        if (!codeText().isEmpty() && autoReqVolume_) {
            autoReqVolume_ = false;
            sendAvailableRequest(true);
        }
    }, this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(i == 0 ? 0 : fw - 29, 0, 29, 29), priceField_);
        b->setTag(1002 + i);
        b->setTitle(i == 0 ? QStringLiteral("－") : QStringLiteral("＋"));
        b->setTitleColor(hex("#454545"));
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { changePriceBtnClick(1002 + i); }, this);
    }

    hint(this, 142, "数量");
    volumeField_ = field(this, axp::Rect(fx, 142, fw, 29), QStringLiteral("请输入数量"));
    volumeField_->setNumberInput(0);
    volumeField_->addTarget(axp::ControlEventEditingChanged,
                            [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); }, this);
    availableLabel_ = new axp::Label(axp::Rect(fw - 84, 0, 80, 29), volumeField_);
    availableLabel_->setBackgroundColor(Qt::transparent);
    availableLabel_->setTextColor(hex("#89898b"));
    availableLabel_->setFont(axp::Font::systemFont(12));
    availableLabel_->setTextAlignment(axp::TextAlignment::Right);
    availableLabel_->setAdjustsFontSizeToFitWidth(true);
    // The field's right view: the amount typed and the placeholder keep clear of it.
    volumeField_->setRightView(availableLabel_);
    volumeField_->setRightViewMode(axp::TextFieldViewMode::Always);
    const char* const fractions[] = {"全仓", "1/2", "1/3", "1/4"};
    const double bw = (L - 16) / 4;
    for (int i = 0; i < 4; ++i) {
        auto* b = new axp::Button(axp::Rect(4 + i * (bw + 4), 176, bw, 23), this);
        b->setTag(i + 1);
        b->setTitle(QString::fromUtf8(fractions[i]));
        b->setTitleColor(hex("#003F97"));
        b->titleLabel()->setFont(axp::Font::systemFont(14));
        b->setBackgroundColor(Qt::white);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { volumeCtrlPressed(i + 1); }, this);
        fractionButtons_ << b;
    }
    confirmButton_ = new axp::Button(axp::Rect(4, 205, L - 4, 30), this);
    confirmButton_->setObjectName(QStringLiteral("marginConfirm"));
    confirmButton_->titleLabel()->setFont(axp::Font::boldSystemFont(18));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    confirmButton_->setKeptAboveKeyboard(true);
    // While an order is out the button waits: disabled, its words kept, a spinner on it.
    submitWait_ = new AxSubmitWait(confirmButton_, [this] { confirmButtonPressed(); });

    infoPane_ = new AxTradePaneView(axp::Rect(W - R, 6, R - 2, 200), this);
    infoPane_->setType(1);
    infoPane_->setDelegate(this);
    infoPane_->generateStockElement();
    auto limitRow = [&](double y, const char* text, const char* css, const char* fallback, int tag) {
        const std::optional<QString> v = AxConfigrationHelpers::valueOfCSS(QString::fromLatin1(css), QStringLiteral("fc"));
        const QColor colour = v && !v->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*v) : hex(fallback);
        auto* row = new AxTradeInfoView(axp::Rect(W - R, y, R - 2, 18), this);
        row->setHint(QString::fromUtf8(text));
        row->setHintColor(colour);
        row->setPriceColor(colour);
        row->setPrice(QStringLiteral("--"));
        row->setVolume(QString());
        row->setTag(tag);
        row->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { limitTradeBtnClick(tag); }, this);
        return row;
    };
    upLimitView_ = limitRow(208, "涨停", "qrise", "#f24957", 1000);
    downLimitView_ = limitRow(224, "跌停", "qfall", "#07ae4c", 1001);

    statusView_ = new AxTradeStockInfoView(axp::Rect(0, 242, W, 22), this);
    positionView_ = new AxStockPositionView(axp::Rect(0, 264, W, H - 264), this);
    positionView_->setSubSystemID(112);
    positionView_->setFuctionID(403);
    positionView_->setFieldNameForShowColor(QStringLiteral("income_balance"));
    positionView_->setDelegate(this);
    searchView_ = new AxTradeSearchView(axp::Rect(fx, 69, fw, 100), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    setDirection(direction);
    showAccount();
}

AxMarginOrderForm::~AxMarginOrderForm()
{
    AxNetworkController::removeNetworkListener(this);
    quoteFeed_.stop();
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

void AxMarginOrderForm::setDirection(int direction)
{
    direction = direction == 1 ? 1 : 0;
    if (direction == direction_)
        return;
    direction_ = direction;
    formChanged();
    priceField_->setText(QString());
    autoFillPrice_ = true;
    availableLabel_->setText(isBuy() ? QStringLiteral("可买") : QStringLiteral("可卖"));
    confirmButton_->setTitle(isBuy() ? QStringLiteral("买入") : QStringLiteral("卖出"));
    const axp::Image image = AxConfigrationHelpers::getImgFile(isBuy() ? QStringLiteral("trade_btn_buy") : QStringLiteral("trade_btn_sell"));
    confirmButton_->setBackgroundImage(image);
    confirmButton_->setBackgroundColor(image.isNull() ? (isBuy() ? hex("#f24957") : hex("#07ae4c")) : Qt::transparent);
    const std::optional<QString> colour = AxConfigrationHelpers::valueOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
    confirmButton_->setTitleColor(colour && !colour->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*colour) : QColor(Qt::white));
    optionMarket_ = -1;
    loadOptions();
    if (basicInfo_)
        sendQuoteRequests();
}

QList<AxKeyTitleObject> AxMarginOrderForm::optionsFor(int market) const
{
    if (!isBuy())
        return kindsOf({{"0", "1.限价委托"}});
    if (market == 0x1200)
        return kindsOf({{"0", "1.限价委托"}, {"Q", "2.对手方最优价格"}, {"S", "3.本方最优价格"},
                        {"T", "4.即时成交剩余撤销"}, {"V", "5.全额成交或撤单"}, {"U", "6.最优五档即时成交剩余撤销"}});
    return kindsOf({{"0", "1.限价委托"}, {"R", "2.最优五档即时成交剩余转限价"}, {"U", "3.最优五档即时成交剩余撤销"}});
}

void AxMarginOrderForm::reloadOptions()
{
    optionMarket_ = -1;
    loadOptions();
}

void AxMarginOrderForm::loadOptions()
{
    const int market = basicInfo_ ? (basicInfo_->type() & 0xFF00) : 0;
    const int kept = market == 0x1200 ? 0x1200 : 0x1100;
    // The same market keeps the chosen type; another market starts from the limit order.
    if (kept == optionMarket_ && !optionArray_.isEmpty())
        return;
    optionMarket_ = kept;
    optionArray_ = optionsFor(market);
    // A page opened for a market order keeps a market type on every market.
    chooseOption(marketIntent_ && optionArray_.size() > 1 ? 1 : 0);
}

void AxMarginOrderForm::chooseOption(int index)
{
    if (index < 0 || index >= optionArray_.size())
        index = 0;
    if (index != optionIndex_)
        AxMoneyLifecycle::sharedManager().withdraw(this);
    optionIndex_ = index;
    kindField_->setText(optionArray_.value(index).title());
    const bool limit = isLimitOrder();
    priceField_->setEnabled(limit);
    for (int tag : {1002, 1003})
        if (auto* b = dynamic_cast<axp::Control*>(priceField_->viewWithTag(tag)))
            b->setEnabled(limit);
    if (!limit)
        priceField_->setText(QStringLiteral("市价"));
    else if (priceField_->text() == QStringLiteral("市价"))
        priceField_->setText(QString());
}

QString AxMarginOrderForm::entrustProp() const
{
    return isLimitOrder() ? QStringLiteral("0") : optionArray_.value(optionIndex_).key();
}

QString AxMarginOrderForm::entrustPrice() const
{
    return isLimitOrder() ? priceField_->text() : QStringLiteral("1");
}

QString AxMarginOrderForm::codeText() const { return codeField_->text().trimmed(); }
QString AxMarginOrderForm::volumeText() const { return volumeField_->text().trimmed(); }

int AxMarginOrderForm::priceUnit() const { return basicInfo_ ? basicInfo_->priceUnit() : 1000; }

std::int64_t AxMarginOrderForm::enteredPriceUnits() const
{
    return std::int64_t(axp::leadingDouble(priceField_->text()) * priceUnit() + 0.01);
}

// --- accounts -------------------------------------------------------------------------------

void AxMarginOrderForm::chooseAccountFor(const QString& exchangeType)
{
    AxUserTradeInfoModels* r = session();
    if (!r || chicangClicked_)
        return;
    const QString remembered = lastAccountForExchange_.value(exchangeType);
    for (AxStockAccountModel* a : r->getAllStockAccountModelsWithType(exchangeType))
        if (a && (remembered.isEmpty() || a->stockAccount == remembered)) {
            if (remembered.isEmpty())
                if (AxStockAccountModel* main = r->accountModelWithExchangeType(exchangeType))
                    a = main;
            if (a->accountKey() != accountKey_)
                formChanged();
            stockAccount_ = a->stockAccount;
            accountExchangeType_ = a->exchangeType;
            accountKey_ = a->accountKey();
            lastAccountForExchange_[exchangeType] = stockAccount_;
            showAccount();
            return;
        }
    if (!accountKey_.isEmpty())
        formChanged();
    stockAccount_.clear();
    accountExchangeType_.clear();
    accountKey_.clear();
    showAccount();
}

void AxMarginOrderForm::showAccount()
{
    accountButton_->setTitle(accountKey_.isEmpty() ? QStringLiteral("选择股东账户") : accountKey_);
}

void AxMarginOrderForm::chooseAccountAt(int row)
{
    AxUserTradeInfoModels* r = session();
    if (!r || row < 0 || row >= pickerAccounts_.size())
        return;
    AxStockAccountModel* a = r->accountModelWithStockAccount(pickerAccounts_[row]);
    if (!a)
        return;
    if (a->accountKey() != accountKey_)
        formChanged();
    const QString before = exchangeType_;
    stockAccount_ = a->stockAccount;
    accountExchangeType_ = a->exchangeType;
    accountKey_ = a->accountKey();
    if (!a->exchangeType.isEmpty())
        lastAccountForExchange_[a->exchangeType] = stockAccount_;
    showAccount();
    // An account of another market leaves the security of this one.
    if (pickerType_ == kAccountPicker && (before.isEmpty() || a->exchangeType != before)) {
        reset();
        codeField_->setText(QString());
    }
}

void AxMarginOrderForm::showChoicePickerWithType(int type)
{
    endEditing(true);
    if (sheet_)
        return;
    pickerType_ = type;
    QStringList rows;
    int selected = 0;
    if (type == kKindPicker) {
        for (const AxKeyTitleObject& k : optionArray_)
            rows << k.title();
        selected = optionIndex_;
    } else {
        pickerAccounts_.clear();
        if (AxUserTradeInfoModels* r = session()) {
            const auto accounts = type == kAccountPicker ? r->allStockAccountModels()
                                                         : r->getAllStockAccountModelsWithType(exchangeType_);
            for (AxStockAccountModel* a : accounts) {
                if (!a)
                    continue;
                if (a->stockAccount == stockAccount_)
                    selected = int(rows.size());
                rows << a->accountKey();
                pickerAccounts_ << a->accountKey();
            }
        }
    }
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(type == kKindPicker ? QStringLiteral("选择交易类型") : QStringLiteral("选择股东账户"));
    sheet->setSheetDelegate(&sheetRelay_);
    sheet_ = sheet;
    sheet->show();
    picker->selectRow(selected, 0, false);
}

bool AxMarginOrderForm::onSheetDidDone()
{
    int row = picker_ ? int(picker_->currentrow()) : 0;
    if (pickerType_ == kKindPicker) {
        if (row < 0 || row >= optionArray_.size())
            row = 0;
        if (row != optionIndex_) {
            marketIntent_ = row != 0;
            chooseOption(row);
            if (isLimitOrder()) {
                const auto& levels = infoPane_->rows();
                const QString ask = levels.size() > 4 ? levels[4]->price() : QString();
                if (axp::leadingDouble(ask) > 0)
                    priceField_->setText(ask);
            }
        }
        autoFillPrice_ = false;
        sendAvailableRequest(true);
    } else {
        chooseAccountAt(row < 0 || row >= pickerAccounts_.size() ? 0 : row);
    }
    return true;
}

// --- code and search ------------------------------------------------------------------------

void AxMarginOrderForm::codeChanged()
{
    const QString text = codeField_->text();
    // Codes are letters and digits; anything else typed or pasted is dropped whole.
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128)) {
            QString kept;
            for (const QChar k : text)
                if (k.isLetterOrNumber() && k.unicode() < 128)
                    kept += k;
            codeField_->setText(kept);
            return;
        }
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (basicInfo_ && text != basicInfo_->code())
        resetStockQuote();
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(text);
}

void AxMarginOrderForm::setCodeAndExchangeType(const QString& code, const QString& exchangeType)
{
    pendingCode_ = code;
    pendingExchange_ = exchangeType;
    codeField_->setText(code);
    if (!code.isEmpty())
        searchView_->searchForString(code);
}

void AxMarginOrderForm::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    const QString code = codeText();
    if (!pendingCode_.isEmpty()) {
        for (const AxSearchCodeInfo& r : results)
            if (r.code == pendingCode_ && (pendingExchange_.isEmpty() || r.exchangeType == pendingExchange_)) {
                takeSearchInfo(r);
                return;
            }
        if (results.size() != 1)
            return;
    }
    if (code.size() != 6 || results.isEmpty() || results.size() > 2)
        return;
    const AxSearchCodeInfo& first = results.first();
    if (first.name.isEmpty() || first.exchangeType.isEmpty() || first.exchangeType == QLatin1String("0")) {
        showAlert(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类股票交易"), 0, {QStringLiteral("确定")});
        return;
    }
    if (results.size() == 1) {
        takeSearchInfo(first);
        return;
    }
    // The same code on two exchanges: a positions row names the market; else the customer picks.
    if (chicangClicked_) {
        const QString market = accountKey_.section(QLatin1Char('-'), 0, 0);
        for (const AxSearchCodeInfo& r : results)
            if (AxStockAccountModel::exchangeTypeToName(r.exchangeType) == market) {
                takeSearchInfo(r);
                return;
            }
    }
}

void AxMarginOrderForm::userSelectedRowWithInfo(const AxSearchCodeInfo& info) { takeSearchInfo(info); }

void AxMarginOrderForm::takeSearchInfo(const AxSearchCodeInfo& info)
{
    pendingCode_.clear();
    pendingExchange_.clear();
    lastErrorID_ = 0;
    searchView_->setHidden(true);
    const QSignalBlocker quiet(codeField_);
    codeField_->setText(info.code);
    codeField_->resignFirstResponder();
    priceField_->setText(isLimitOrder() ? QString() : QStringLiteral("市价"));
    volumeField_->setText(QString());
    autoFillPrice_ = true;
    for (axp::Button* b : fractionButtons_)
        b->setSelected(false);
    const QString ex = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    setBasicInfo(std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type), ex);
}

void AxMarginOrderForm::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, const QString& exchangeType)
{
    formChanged();
    basicInfo_ = std::move(info);
    if (!basicInfo_)
        return;
    exchangeType_ = exchangeType.isEmpty() ? exchangeTypeOfCodeType(basicInfo_->type()) : exchangeType;
    priceField_->setNumberInput(entrustform::pricePlaces(basicInfo_.get()));
    if (codeField_->text() != basicInfo_->code()) {
        const QSignalBlocker quiet(codeField_);
        codeField_->setText(basicInfo_->code());
    }
    nameLabel_->setText(basicInfo_->name());
    chooseAccountFor(exchangeType_);
    chicangClicked_ = false;
    statusView_->setBasicInfo(basicInfo_);
    infoPane_->setBasicInfo(basicInfo_);
    loadOptions();
    sendQuoteRequests();
    sendAvailableRequest(!exchangeType_.isEmpty());
    stockLoaded();
}

void AxMarginOrderForm::formChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    // Whatever was still asked goes; the keys of the amounts are compared again.
    amountGate_.forgetAsked();
    amountGate_.refresh();
}

AxFormKey AxMarginOrderForm::gatedKey() const
{
    return AxFormKey{{AxFormKey::Security, codeText()},
                     {AxFormKey::Market, exchangeType_},
                     {AxFormKey::Account, accountKey_},
                     {AxFormKey::Mode, QString::number(direction_)}};
}

void AxMarginOrderForm::resetStockQuote()
{
    formChanged();
    basicInfo_.reset();
    quoteFeed_.stop();
    upLimitPrice_ = downLimitPrice_ = 0;
    availableVolume_ = 0;
    nameLabel_->setText(QString());
    optionMarket_ = -1;
    loadOptions();
    priceField_->setText(isLimitOrder() ? QString() : QStringLiteral("市价"));
    volumeField_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    upLimitView_->setPrice(QStringLiteral("--"));
    downLimitView_->setPrice(QStringLiteral("--"));
    for (axp::Button* b : fractionButtons_)
        b->setSelected(false);
    infoPane_->clearContent();
    statusView_->clearContent();
    stockCleared();
}

void AxMarginOrderForm::reset()
{
    autoFillPrice_ = false;
    resetStockQuote();
    endEditing(true);
}

void AxMarginOrderForm::userSelectedCode(const QString& code)
{
    autoFillPrice_ = true;
    setCodeAndExchangeType(code, QString());
}

void AxMarginOrderForm::userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang)
{
    if (!account || account->isEmpty())
        return;
    // The row names its account as the session keys it ("沪A-E0001"); a row without a
    // market names the bare account, which one account of the session carries.
    AxUserTradeInfoModels* r = session();
    AxStockAccountModel* a = r ? r->accountModelWithStockAccount(*account) : nullptr;
    if (!a && r)
        for (AxStockAccountModel* m : r->allStockAccountModels())
            if (m && m->stockAccount == *account)
                a = m;
    chicangClicked_ = a && chicang;
    if (!a)
        return;
    if (a->accountKey() != accountKey_)
        formChanged();
    stockAccount_ = a->stockAccount;
    accountExchangeType_ = a->exchangeType;
    accountKey_ = a->accountKey();
    pendingExchange_ = a->exchangeType;
    showAccount();
}

void AxMarginOrderForm::applyParams(const QVariantMap& p)
{
    const auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    if (basic && !basic->code().isEmpty()) {
        if (basic->type() < 1) {
            setCodeAndExchangeType(basic->code(), QString());
        } else {
            auto own = std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type());
            setBasicInfo(own, p.value(QStringLiteral("exchange_type")).toString());
        }
        // Prices travel between pages as integer price units.
        if (const QString price = p.value(QStringLiteral("EntrustPrice")).toString(); !price.isEmpty() && basicInfo_) {
            priceField_->setText(basicInfo_->stringOfPrice(price.toLongLong()));
            autoFillPrice_ = false;
            autoReqVolume_ = true;
        }
        if (const QString volume = p.value(QStringLiteral("EntrustVolume")).toString(); !volume.isEmpty()) {
            volumeField_->setText(volume);
            for (axp::Button* b : fractionButtons_)
                b->setSelected(false);
        }
    } else if (const QString code = p.value(QStringLiteral("stock_code")).toString(); !code.isEmpty()) {
        setCodeAndExchangeType(code, p.value(QStringLiteral("exchange_type")).toString());
    }
}

// --- lifecycle ------------------------------------------------------------------------------

axp::View* AxMarginOrderForm::moneyWaitHost() { return submitWait_; }

void AxMarginOrderForm::componentDidDisplay()
{
    AxTradeConfigration::sharedManager().setStockAccountLister(this);
    if (basicInfo_)
        chooseAccountFor(exchangeType_);
    else if (stockAccount_.isEmpty())
        chooseAccountFor(QStringLiteral("1"));
    sendRequest();
}

void AxMarginOrderForm::onStockAccountReceived()
{
    if (!stockAccount_.isEmpty())
        return;
    chooseAccountFor(basicInfo_ ? exchangeType_ : QStringLiteral("1"));
    if (basicInfo_)
        sendAvailableRequest(!exchangeType_.isEmpty());
}

void AxMarginOrderForm::componentDidDisappear()
{
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
    // Answers and pushes for a form that is not shown are dropped.
    AxNetworkController::removeNetworkListener(this);
    quoteFeed_.stop();
    positionView_->pageWillDisappear();
    searchView_->setHidden(true);
    // Its amounts are asked again when it shows; an order out is the lifecycle's.
    amountGate_.forgetAsked();
}

void AxMarginOrderForm::sendRequest()
{
    if (basicInfo_) {
        sendQuoteRequests();
        if (exchangeType_.isEmpty())
            sendAvailableRequest(false);
    }
    positionView_->sendRequest();
}

void AxMarginOrderForm::sendQuoteRequests()
{
    upLimitPrice_ = downLimitPrice_ = 0;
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

void AxMarginOrderForm::sendAvailableRequest(bool flag)
{
    if (!basicInfo_ || !session())
        return;
    std::shared_ptr<AxTablePacket> p = amountRequest();
    if (!p)
        return;
    sendGated(p, isBuy() ? (flag ? kBuyableSender : kBuyableQuietSender) : (flag ? kSellableSender : kSellableQuietSender),
              kAmountQuery);
}

void AxMarginOrderForm::sendGated(const std::shared_ptr<AxTablePacket>& packet, int sender, int kind)
{
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    // Every gated query of the form belongs to its security, market, account and direction.
    if (!amountGate_.declared(kind))
        amountGate_.declare(kind, [this] { return gatedKey(); });
    amountGate_.send(ev, kind, this);
}

// --- answers --------------------------------------------------------------------------------

bool AxMarginOrderForm::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    switch (sender) {
    case kFieldSender:
        responseForField(event);
        quoteFeed_.follow(basicInfo_);
        break;
    case kRealtimeSender: responseForRealtime(event); break;
    case kBuyableSender:
    case kSellableSender:
    case kBuyableQuietSender:
    case kSellableQuietSender:
        // An amount asked for another security, account, direction or an earlier price.
        if (takeGated(event))
            responseForAvailable(event, AxTradeAnswer::judge(event));
        break;
    default: break;
    }
    return true;
}

void AxMarginOrderForm::responseForField(AxNetEvent& event)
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
    upLimitPrice_ = std::llround(double(data->getUpLimitWithCodeEx(code)));
    downLimitPrice_ = std::llround(double(data->getDownLimitWithCodeEx(code)));
    upLimitView_->setPrice(upLimitPrice_ > 0 ? basicInfo_->stringOfPrice(upLimitPrice_) : QStringLiteral("--"));
    downLimitView_->setPrice(downLimitPrice_ > 0 ? basicInfo_->stringOfPrice(downLimitPrice_) : QStringLiteral("--"));
    nameLabel_->setText(basicInfo_->name());
    statusView_->setBasicInfo(basicInfo_);
    infoPane_->setBasicInfo(basicInfo_);
}

void AxMarginOrderForm::responseForRealtime(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!basicInfo_ || event.getReturnCode() != 0 || !body)
        return;
    auto answer = std::make_shared<AxQuoteRealTime>(AxFromStream{}, *body);
    for (const auto& item : answer->getAnsRealTimeData()) {
        if (!item || !item->getData() || item->getCodeInfo().getCode() != basicInfo_->code())
            continue;
        std::shared_ptr<const AxBaseRealtimeData> record(answer, item->getData());
        takeRealtime(record);
        if (autoFillPrice_) {
            autoFillPrice_ = false;
            std::int64_t price = isBuy() ? record->getSellPrice(1) : record->getBuyPrice(1);
            if (price <= 0)
                price = record->getNewPrice();
            if (price <= 0)
                price = basicInfo_->previousPrice();
            if (isLimitOrder() && price > 0)
                priceField_->setText(basicInfo_->stringOfPrice(price));
            sendAvailableRequest(!exchangeType_.isEmpty());
        }
        return;
    }
}

void AxMarginOrderForm::takeRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record)
{
    entrustform::showRealtime(record, *basicInfo_, exchangeType_, infoPane_, statusView_, positionView_);
}

QString AxMarginOrderForm::amountFailureText(int sender) const
{
    if (sender == kSellableSender || sender == kSellableQuietSender)
        return QStringLiteral("无此股票持仓，或\n系统暂不支持交易");
    return basicInfo_ && codeText() == basicInfo_->code() ? QStringLiteral("该账号不支持此类股票交易")
                                                          : QStringLiteral("无此代码，或\n该账号不支持此类股票交易");
}

QString AxMarginOrderForm::amountRefusalText(int) const { return QStringLiteral("无法交易该股票"); }

void AxMarginOrderForm::responseForAvailable(AxNetEvent& event, const AxTradeAnswerVerdict& verdict)
{
    const int sender = event.getSenderId();
    if (!verdict.success) {
        availableLabel_->setText(QStringLiteral("--"));
        availableVolume_ = 0;
        autoFillPrice_ = false;
        autoReqVolume_ = false;
        // One alert per failing request kind until an alert is dismissed or a security taken.
        if (lastErrorID_ == sender)
            return;
        lastErrorID_ = sender;
        const QString text = !verdict.errorInfo.isEmpty() ? verdict.errorInfo
                             : verdict.transportFailure   ? amountFailureText(sender)
                                                          : amountRefusalText(sender);
        showAlert(QStringLiteral("提示"), text, 0, {QStringLiteral("确定")});
        return;
    }
    const AxAmountAnswer amount = AxEntrustAnswer::readAmountAnswer(event);
    availableVolume_ = axp::leadingDouble(amount.enableAmount);
    const double whole = std::floor(availableVolume_);
    // Worded as the cash form words it: "可买47100", "可卖300".
    availableLabel_->setText(availableHint() + axp::fixedText(availableVolume_, whole == availableVolume_ ? 0 : 2));
    if (isBuy() && basicInfo_ && availableVolume_ < double(basicInfo_->hand())) {
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
    }
}

// --- price and volume -----------------------------------------------------------------------

void AxMarginOrderForm::changePriceBtnClick(int tag)
{
    if (!isLimitOrder())
        return;
    const bool three = basicInfo_ && basicInfo_->remain() == 3;
    const double step = three ? 0.001 : 0.01;
    double price = axp::leadingDouble(priceField_->text());
    price = tag == 1002 ? std::max(step, price - step) : price + step;
    priceField_->setText(axp::fixedText(price, three ? 3 : 2));
    autoFillPrice_ = false;
    if (price > 0.000001 && !codeText().isEmpty())
        sendAvailableRequest(true);
}

void AxMarginOrderForm::fillPrice(const QString& text)
{
    if (!isLimitOrder())
        return;
    priceField_->setText(text);
    autoFillPrice_ = false;
    autoReqVolume_ = false;
    sendAvailableRequest(true);
}

void AxMarginOrderForm::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (axp::leadingDouble(price) <= 0)
        return;
    if (isLimitOrder())
        priceField_->setText(price);
    autoFillPrice_ = false;
    sendAvailableRequest(true);
}

void AxMarginOrderForm::limitTradeBtnClick(int tag)
{
    const QString price = (tag == 1001 ? downLimitView_ : upLimitView_)->price();
    autoFillPrice_ = false;
    if (axp::leadingDouble(price) > 0) {
        priceField_->setText(price);
        sendAvailableRequest(true);
    }
    endEditing(true);
}

void AxMarginOrderForm::volumeCtrlPressed(int fraction)
{
    if (fraction < 1 || fraction > 4)
        return;
    const std::int64_t all = std::int64_t(availableVolume_) / fraction;
    std::int64_t v = all;
    // Fractions are whole lots; selling all of a holding sells its odd shares too, which no
    // lot could leave behind sellable. Borrowed shares are sold in lots only.
    if (basicInfo_ && !(fraction == 1 && sellsOddLots())) {
        const std::int64_t unit = std::max<std::int64_t>(1, basicInfo_->hand());
        v = unit * (all / unit);
    }
    // Less than a lot: no amount to offer, rather than a red "0".
    volumeField_->setText(v > 0 ? QString::number(v) : QString());
    for (int i = 0; i < fractionButtons_.size(); ++i)
        fractionButtons_[i]->setSelected(v > 0 && i + 1 == fraction);
    if (v <= 0 && basicInfo_)
        AxConfigrationHelpers::MessageBox(QStringLiteral("可用数量不足一手"));
}

bool AxMarginOrderForm::inWholeLots(std::int64_t v) const
{
    if (sellsOddLots())
        return true;
    const std::int64_t unit = basicInfo_ ? basicInfo_->hand() : 0;
    return unit > 0 && v >= unit && v % unit == 0;
}

bool AxMarginOrderForm::checkPriceInput() const
{
    if (!isLimitOrder())
        return true;
    const std::int64_t p = enteredPriceUnits();
    return p > 0 && (downLimitPrice_ >= upLimitPrice_ || (downLimitPrice_ <= p && p <= upLimitPrice_));
}

bool AxMarginOrderForm::checkVolumeInput() const
{
    const QString text = volumeText();
    const std::int64_t v = axp::leadingInteger(text);
    if (v == 0 || text.startsWith(QLatin1Char('0')) || double(v) > availableVolume_)
        return false;
    return inWholeLots(v);
}

// --- confirmation and order -----------------------------------------------------------------

void AxMarginOrderForm::showAlert(const QString& title, const QString& message, int tag, const QStringList& buttons)
{
    auto* alert = new axp::AlertView(title, message, &alertRelay_, QString(), buttons);
    alert->setTag(tag);
    if (tag == kConfirmTag)
        AxAppDelegate::addTradeConfirmAlertView(alert);
    alert->show();
    if (!alert->isVisible())
        delete alert; // no window to show it in
}

void AxMarginOrderForm::confirmButtonPressed()
{
    autoReqVolume_ = false;
    autoFillPrice_ = false;
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a second tap: the order is being confirmed or answered
    if (codeText().isEmpty() || !basicInfo_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return;
    }
    const bool missingPrice = isLimitOrder() && axp::leadingDouble(priceField_->text()) < 0.0001;
    if (missingPrice || axp::leadingInteger(volumeText()) <= 0) {
        AxConfigrationHelpers::MessageBox(isLimitOrder() ? QStringLiteral("价格或数量不能为0或空，请确认并重新输入！")
                                                         : QStringLiteral("数量不能为0或空，请确认并重新输入！"));
        return;
    }
    // A buy, and a sale of borrowed shares, go in whole lots: the odd amount is refused here,
    // with the lot, as the cash form refuses it, not by the counter.
    if (const std::int64_t unit = basicInfo_->hand(); unit > 1 && !inWholeLots(axp::leadingInteger(volumeText()))) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("%1数量必须是%2的整数倍，请确认并重新输入！")
                                              .arg(isBuy() ? QStringLiteral("买入") : QStringLiteral("卖出"))
                                              .arg(unit));
        return;
    }
    if (const QString refusal = formRefusal(); !refusal.isEmpty()) {
        AxConfigrationHelpers::MessageBox(refusal);
        return;
    }
    QString warning;
    if (!checkPriceInput())
        warning += QStringLiteral("价格");
    if (!checkVolumeInput())
        warning += QStringLiteral("数量");
    confirmOrder(warning.isEmpty() ? QString() : QStringLiteral("\n%1不合法，\n交易可能不成功").arg(warning));
}

QString AxMarginOrderForm::sideText(const AxMoneyRequest& r)
{
    const QString type = r.value(QStringLiteral("entrust_type")), bs = r.value(QStringLiteral("entrust_bs"));
    // The borrowing orders are named as such; the others by their direction.
    if (type == QLatin1String("6") && bs == QLatin1String("1"))
        return QStringLiteral("融资买入");
    if (type == QLatin1String("7") && bs == QLatin1String("2"))
        return QStringLiteral("融券卖出");
    return bs == QLatin1String("2") ? QStringLiteral("卖出") : QStringLiteral("买入");
}

QString AxMarginOrderForm::confirmationText(const AxMoneyRequest& r, const QString& warning) const
{
    const bool limit = r.value(QStringLiteral("entrust_prop")) == QLatin1String("0");
    return QStringLiteral("股东账户:%1\n").arg(r.value(QStringLiteral("stock_account"))) + confirmationWayLine(r) +
           QStringLiteral("操作类别:%1\n股票代码:%2\n股票名称:%3\n%4:%5\n委托数量:%6%7")
               .arg(sideText(r), r.value(QStringLiteral("stock_code")), r.context().shown.value(QStringLiteral("stock_name")),
                    limit ? QStringLiteral("委托价格") : QStringLiteral("委托类型"),
                    limit ? r.value(QStringLiteral("entrust_price")) : r.context().shown.value(QStringLiteral("kind_title")),
                    r.value(QStringLiteral("entrust_amount")), warning);
}

void AxMarginOrderForm::confirmOrder(const QString& warning)
{
    if (!session() || !basicInfo_)
        return;
    if (stockAccount_.isEmpty() || accountExchangeType_.isEmpty()) {
        showAlert(QStringLiteral("通知"), QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"), 0, {QStringLiteral("确定")});
        return;
    }
    std::shared_ptr<AxTablePacket> p = entrustRequest();
    if (!p)
        return;
    AxMoneyContext context;
    context.security = basicInfo_->code();
    context.account = accountKey_;
    amountGate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = basicInfo_->name();
    context.shown[QStringLiteral("kind_title")] = optionArray_.value(optionIndex_).title();
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    // The order's side in its words, under the direction it carries, and the business the
    // page's function is.
    request->context().shown[QStringLiteral("entrust_bs")] = sideText(*request);
    request->context().shown[QStringLiteral("business_name")] = title();
    messageInfo_ = confirmationText(*request, warning);
    AxMoneyConfirmation confirmation;
    confirmation.message = messageInfo_;
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxMarginOrderForm::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    lastErrorID_ = 0;
    if (alert->tag() == kNoticeTag) {
        positionView_->sendRequest();
        noticeDismissed();
    }
}

bool AxMarginOrderForm::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = shownOnScreen();
    if (o.placed()) {
        // Placed, or found placed once the list was asked: the quantity goes, so that a
        // number typed for this order is never sent twice.
        volumeField_->setText(QString());
        for (axp::Button* b : fractionButtons_)
            b->setSelected(false);
        autoFillPrice_ = false;
        // The form leaves the order's security only while it still shows it.
        if (basicInfo_ && o.context.security == basicInfo_->code()) {
            resetStockQuote();
            const QSignalBlocker quiet(codeField_);
            codeField_->setText(QString());
        }
        orderAccepted();
        if (!shown)
            return false;
        // The positions the order moved.
        positionView_->sendRequest();
        const QPointer<AxMarginOrderForm> self(this);
        AxMoneyLifecycle::notify(o, QString(), QStringLiteral("交易提示"), [self] {
            if (!self)
                return;
            self->positionView_->sendRequest();
            self->noticeDismissed();
        });
        return true;
    }
    // Refused, not found, or unknown (the order may have reached the counter, and the
    // business waits for its list): the form keeps what was typed, its figures are asked
    // again.
    if (!shown)
        return false;
    // A request the session's renewal stopped moved nothing: nothing to ask again.
    if (!o.sessionRenewed) {
        positionView_->sendRequest();
        sendAvailableRequest(true);
    }
    AxMoneyLifecycle::notify(o);
    return true;
}

void AxMarginOrderForm::moneyListDidAnswer(const AxMoneyFunction&)
{
    if (shownOnScreen())
        positionView_->sendRequest();
}

} // namespace ax
