// The margin order form's set-up and inputs: its rows and their layout, the order kinds of
// the market, the stockholder accounts and their pickers, the code with its search and the
// security it resolves to, the form's key and reset, and its display. Its figures are in
// AxMarginOrderFormFigures.cpp, its order and outcome in AxMarginOrderFormOrder.cpp.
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

} // namespace ax
