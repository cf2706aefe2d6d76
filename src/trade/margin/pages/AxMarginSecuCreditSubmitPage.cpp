#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"

#include <cmath>

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/margin/pages/AxMarginRepayment.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/margin/protocol/AxMarginOrderPackets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/textfield/AxTextField.h"
#include "widgets/pickers/AxPickerView.h"

#include <QDate>

namespace ax {

AX_REGISTER_FACTORY(AxMarginSecuCreditSubmitPage, "createPage:", &AxMarginSecuCreditSubmitPage::createPage);

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }
AxUserTradeInfoModels* credit() { return AxTradeConfigration::sharedManager().usermodels(); }
QString today() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }
QString entrustWay() { return AxTradeConfigration::sharedManager().entrustWayForTradeType(); }

// The account text of the form: the exchange name, "-" when there is one, the account.
QString accountText(const AxStockAccountModel* a)
{
    if (!a)
        return QString();
    const QString name = !a->exchangeName.isEmpty() ? a->exchangeName : AxStockAccountModel::exchangeTypeToName(a->exchangeType);
    return name.isEmpty() ? a->stockAccount : name + QLatin1Char('-') + a->stockAccount;
}

void put(AxTablePacket& p, const char* column, const QString& value) { p.insertValue(value, QString::fromLatin1(column)); }

} // namespace

QObject* AxMarginSecuCreditSubmitPage::createPage(const QVariant&)
{
    return new AxMarginSecuCreditSubmitPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxMarginSecuCreditSubmitPage::AxMarginSecuCreditSubmitPage(const axp::Rect& frame, bool back) : AxViewPage(frame), back_(back)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setTitle(back_ ? QStringLiteral("担保品划出") : QStringLiteral("担保品划入"));
    const std::optional<QString> bg = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(bg && !bg->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*bg) : hex("#F3F3F4"));
    mode_ = int(axp::leadingInteger(configText(back_ ? "margin_guarantee_back" : "margin_guarantee_submit")));
    showAccountAndSeatNo_ = mode_ != 2;

    const double W = frame.width(), s = W / 320.0, fw = W - 80 - 30 * s;
    auto title = [this](const char* text) {
        auto* l = new axp::Label(axp::Rect(), this);
        l->setFont(axp::Font::boldSystemFont(16));
        l->setTextAlignment(axp::TextAlignment::Right);
        l->setBackgroundColor(Qt::transparent);
        l->setText(QString::fromUtf8(text));
        return l;
    };
    auto field = [this, fw](const char* name, const char* placeholder, int keyboard = AxKeyboardLetters) {
        auto* f = new AxTextField(axp::Rect(100, 0, fw, 30), this);
        f->setAxKeyboardType(keyboard);
        f->setDelegate(axMarginEndsOnReturn());
        f->setObjectName(QString::fromLatin1(name));
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(Qt::white);
        f->setFont(axp::Font::systemFont(16));
        f->setPlaceholder(QString::fromUtf8(placeholder));
        f->setKeyboardType(2);
        // A field changed under the open confirmation: what it showed is not sent.
        f->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); },
                     this);
        return f;
    };
    auto* codeTitle = title("证券代码");
    codeField_ = field("creditCode", "请输入股票代码", AxKeyboardStock);
    codeField_->setKeyboardType(4);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    auto* nameTitle = title("证券名称");
    nameLabel_ = new axp::Label(axp::Rect(100, 0, fw, 30), this);
    nameLabel_->setObjectName(QStringLiteral("creditName"));
    nameLabel_->setBackgroundColor(Qt::transparent);
    nameLabel_->setFont(axp::Font::systemFont(16));
    auto* amountTitle = title("股票数量");
    amountField_ = field("creditAmount", "请输入股票数量", AxKeyboardNumber);
    amountField_->setNumberInput(0);
    axp::Label* maxTitle = nullptr;
    if (back_) {
        maxTitle = title("最大可划转数量");
        maxTitle->setFont(axp::Font::boldSystemFont(11));
        maxLabel_ = new axp::Label(axp::Rect(100, 0, fw, 30), this);
        maxLabel_->setObjectName(QStringLiteral("creditMaxAmount"));
        maxLabel_->setBackgroundColor(Qt::transparent);
        maxLabel_->setFont(axp::Font::systemFont(16));
    }
    auto* accountTitle = title("普通股东");
    // Mode 2 asks for the account itself, without a picker (the transfer back says "账户").
    accountField_ = field("creditNormalAccount", mode_ != 2 ? "请输入普通股东账号" : back_ ? "请输入股东账户" : "请输入股东账号");
    accountButton_ = new axp::Button(axp::Rect(), this);
    accountButton_->setTitle(QStringLiteral("▼"));
    accountButton_->setTitleColor(hex("#89898b"));
    accountButton_->setHidden(mode_ == 2);
    accountButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showAccountPicker(); }, this);
    auto* seatTitle = title("普通席位");
    seatField_ = field("creditNormalSeat", "请输入普通席位号");
    note_ = new axp::Label(axp::Rect(), this);
    note_->setFont(axp::Font::systemFont(14));
    note_->setNumberOfLines(0);
    note_->setBackgroundColor(Qt::transparent);
    note_->setText(QStringLiteral("备注:预填的普通账户的股东代码和席位号仅供参考"));
    auto button = [this, s](const char* text, const char* image, double x) {
        auto* b = new axp::Button(axp::Rect(x * s, 0, 150 * s, 30), this);
        b->setTitle(QString::fromUtf8(text));
        b->setTitleColor(Qt::white);
        const axp::Image img = AxConfigrationHelpers::getImgFile(QString::fromLatin1(image));
        b->setBackgroundImage(img);
        b->setBackgroundColor(img.isNull() ? hex(x < 100 ? "#f24957" : "#8a8a8a") : Qt::transparent);
        return b;
    };
    confirmButton_ = button("确定", "trade_btn_buy", 4);
    confirmButton_->setObjectName(QStringLiteral("creditConfirm"));
    confirmButton_->setKeptAboveKeyboard(true);
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    resetButton_ = button("重置", "trade_btn_clear", 164);
    resetButton_->setTitleColor(hex("#454545"));
    resetButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    // Rows: code, name, amount; then the account and seat rows that may hide.
    double y = 20;
    for (auto [t, v] : {std::pair<axp::View*, axp::View*>{codeTitle, codeField_}, {nameTitle, nameLabel_}, {amountTitle, amountField_}}) {
        t->setFrame(axp::Rect(10, y, 80, 30));
        v->setFrame(axp::Rect(100, y, fw, 30));
        y += 40;
    }
    if (maxTitle) {
        maxTitle->setFrame(axp::Rect(10, y, 80, 30));
        maxLabel_->setFrame(axp::Rect(100, y, fw, 30));
    }
    accountRow_ = {accountTitle, accountField_, accountButton_};
    seatRow_ = {seatTitle, seatField_};

    searchView_ = new AxTradeSearchView(axp::Rect(100 * s, 50, 160 * s, 90), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);
    // The way back's form is one row longer: the list starts below its buttons.
    const double listTop = back_ ? 360 : 310;
    positionView_ = new AxStockPositionView(axp::Rect(0, listTop, W, std::max(0.0, frame.height() - listTop)), this);
    positionView_->setSubSystemID(112);
    positionView_->setFuctionID(403);
    positionView_->setFieldNameForShowColor(QStringLiteral("income_balance"));
    positionView_->setDelegate(this);
    layoutForm();
    // "确定" opens once the checks of a resolved code passed, in every mode.
    setReady(false);

    if (bindsNormalSession()) {
        auto* login = new AxMarginLoginAlertView();
        login->setLoginDelegate(this);
        loginAlertView_ = login;
        AxUserTradeInfoModels* c = credit();
        if (c && AxTradeConfigration::sharedManager().getbingAccountModelWithFundAccount(c->account))
            axp::postToMain([self = QPointer<AxMarginSecuCreditSubmitPage>(this)] {
                if (self)
                    self->loginSuccess();
            });
        else
            login->autoLogin();
    }
    // The checks are the security's asked; leaving, a reset or another pick drops them all.
    const auto stockKey = [this] {
        return stockInfo_ ? AxFormKey{{AxFormKey::Security, stockInfo_->code}, {AxFormKey::Market, stockInfo_->exchangeType}}
                          : AxFormKey{};
    };
    for (const int kind : {int(kAssureSender), int(kHoldSender), int(kSeatInfoSender), int(kCrossHoldSender)})
        checks_.declare(kind, stockKey);
}

AxMarginSecuCreditSubmitPage::~AxMarginSecuCreditSubmitPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
    if (loginAlertView_) {
        loginAlertView_->setLoginDelegate(nullptr);
        delete loginAlertView_.data();
    }
}

void AxMarginSecuCreditSubmitPage::layoutForm()
{
    const double W = frame().width(), s = W / 320.0, fw = W - 80 - 30 * s;
    double y = back_ ? 180 : 140;
    const bool seatShown = showAccountAndSeatNo_ && !needHideSeat_;
    for (axp::View* v : accountRow_)
        v->setHidden(!showAccountAndSeatNo_);
    for (axp::View* v : seatRow_)
        v->setHidden(!seatShown);
    note_->setHidden(!seatShown);
    if (showAccountAndSeatNo_) {
        accountRow_[0]->setFrame(axp::Rect(10, y, 80, 30));
        accountField_->setFrame(axp::Rect(100, y, mode_ == 2 ? fw : fw - 25, 30));
        accountButton_->setFrame(axp::Rect(fw + 70, y, 30, 30));
        accountButton_->setHidden(mode_ == 2);
        y += 40;
    }
    if (seatShown) {
        seatRow_[0]->setFrame(axp::Rect(10, y, 80, 30));
        seatField_->setFrame(axp::Rect(100, y, fw, 30));
        y += 40;
        // As high as its lines take: the note runs over two lines on a narrow page.
        const double noteHeight = std::max(36.0, std::ceil(note_->sizeThatFits(axp::Size(W - 20, 200)).height()));
        note_->setFrame(axp::Rect(10, y, W - 20, noteHeight));
        y += noteHeight + 4;
    }
    confirmButton_->setFrame(axp::Rect(4 * s, y + 20, 150 * s, 30));
    resetButton_->setFrame(axp::Rect(164 * s, y + 20, 150 * s, 30));
    // The positions list starts below the buttons, also when the note takes two lines.
    if (positionView_) {
        const double top = std::max(back_ ? 360.0 : 310.0, y + 20 + 30);
        positionView_->setFrame(axp::Rect(0, top, W, std::max(0.0, frame().height() - top)));
    }
}

void AxMarginSecuCreditSubmitPage::setReady(bool ready)
{
    ready_ = ready;
    confirmButton_->setEnabled(ready_);
    confirmButton_->setAlpha(confirmButton_->isEnabled() ? 1.0 : 0.5);
}

// --- lifecycle and login --------------------------------------------------------------------

void AxMarginSecuCreditSubmitPage::componentDidDisplay()
{
    if (back_) {
        // The credit account's positions: what may go back.
        if (codeField_->text().isEmpty() && !bindsNormalSession())
            positionView_->sendRequest();
        return;
    }
    if (!codeField_->text().isEmpty())
        return;
    if (mode_ == 1 || mode_ == 2) {
        // The normal side is not this counter's: there is no list to show.
        positionView_->setHidden(true);
    } else if (mode_ == 3) {
        // The normal account's positions, read through the credit counter.
        positionView_->setSubSystemID(112);
        positionView_->setFuctionID(28036);
        positionView_->sendRequest();
    }
}

void AxMarginSecuCreditSubmitPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    positionView_->pageWillDisappear();
    // The checks run again when it shows; a transfer out is the lifecycle's.
    checks_.forgetAsked();
    setReady(false);
}

void AxMarginSecuCreditSubmitPage::loginSuccess()
{
    resetCreditContent(true);
    if (back_)
        positionView_->sendRequest();
    else
        requestStockHoldPosition();
}

void AxMarginSecuCreditSubmitPage::loginFailed()
{
    // The customer gave up the normal-counter login: the page closes.
    AxMessageCenter::sendMessage(2004, this, nullptr, {});
}

void AxMarginSecuCreditSubmitPage::resetCreditContent(bool prefill)
{
    creditAccounts_.clear();
    if (AxUserTradeInfoModels* c = credit())
        creditAccounts_ = c->allStockAccountModels();
    if (!bindsNormalSession())
        return;
    normal_ = credit() ? AxTradeConfigration::sharedManager().getbingAccountModelWithFundAccount(credit()->account) : nullptr;
    normalAccounts_ = normal_ ? normal_->allStockAccountModels() : std::vector<AxStockAccountModel*>{};
    if (normalAccounts_.empty())
        return;
    if (prefill) {
        showNormalAccount(0);
    } else {
        accountField_->setText(QStringLiteral(" "));
        seatField_->setText(QStringLiteral(" "));
    }
}

void AxMarginSecuCreditSubmitPage::showNormalAccount(int index)
{
    if (index < 0 || index >= int(normalAccounts_.size()))
        return;
    selectedNormal_ = index;
    accountField_->setText(accountText(normalAccounts_[index]));
    seatField_->setText(normalAccounts_[index]->seatNo);
}

void AxMarginSecuCreditSubmitPage::requestStockHoldPosition()
{
    if (!normal_)
        return;
    positionView_->setSubSystemID(103);
    positionView_->setFuctionID(403);
    QMap<QString, QString>& p = positionView_->params();
    p[QStringLiteral("position_str")] = QString();
    p[QStringLiteral("fund_account")] = normal_->account;
    p[QStringLiteral("password")] = normal_->password;
    if (!normal_->userCode.isEmpty())
        p[QStringLiteral("UserCode")] = normal_->userCode;
    if (!normal_->sessionNo.isEmpty())
        p[QStringLiteral("SessionNo")] = normal_->sessionNo;
    positionView_->sendRequest();
}

// --- code -----------------------------------------------------------------------------------

void AxMarginSecuCreditSubmitPage::codeChanged()
{
    const QString text = codeField_->text();
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    if (digits != text || digits.size() > 6) {
        codeField_->setText(digits.left(6));
        return;
    }
    // A new code starts from a reset form.
    if (stockInfo_ && text != stockInfo_->code) {
        const QSignalBlocker quiet(codeField_);
        resetButtonPressed();
        codeField_->setText(text);
    }
    searchView_->setHidden(true);
    if (text.size() == 6)
        lookUpCode();
}

void AxMarginSecuCreditSubmitPage::lookUpCode()
{
    codeField_->resignFirstResponder();
    searchView_->searchForString(codeField_->text());
}

void AxMarginSecuCreditSubmitPage::userSelectedCode(const QString& code)
{
    amountField_->setText(QString());
    resetButtonPressed();
    resetCreditContent(false);
    codeField_->setText(code);
    lookUpCode();
}

void AxMarginSecuCreditSubmitPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (codeField_->text().size() != 6)
        return;
    if (results.size() >= 2) {
        searchView_->setHidden(false);
        return;
    }
    if (results.isEmpty()) {
        alert(QStringLiteral("无此代码，或\n该账号不支持此类股票交易"));
        return;
    }
    updateStockInfo(results.first());
}

void AxMarginSecuCreditSubmitPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    updateStockInfo(info);
}

void AxMarginSecuCreditSubmitPage::updateStockInfo(const AxSearchCodeInfo& info)
{
    setReady(false);
    checks_.forgetAsked();
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (AxConfigrationHelpers::isInvalidateExchange(info.exchangeType, info.name)) {
        auto* a = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类股票交易"), this,
                                     QString(), {QStringLiteral("确定")});
        a->setTag(1001);
        a->show();
        return;
    }
    stockInfo_ = info;
    checks_.refresh();
    nameLabel_->setText(info.name);
    // Every security is narrowed from all the credit stockholders the session holds now
    // (the modes without the pop-up have no login that would have copied them).
    if (AxUserTradeInfoModels* c = credit())
        creditAccounts_ = c->allStockAccountModels();
    if (maxLabel_)
        maxLabel_->setText(positionView_->returnAvailableSellWithCode(info.code));
    std::vector<AxStockAccountModel*> kept;
    for (AxStockAccountModel* a : creditAccounts_)
        if (a && a->exchangeType == info.exchangeType)
            kept.push_back(a);
    creditAccounts_ = kept;
    if (creditAccounts_.empty()) {
        resetButtonPressed();
        alert(QStringLiteral("没有对应市场的信用股东"));
        return;
    }
    const bool oneAccountMarket = info.exchangeType == QLatin1String("1") || info.exchangeType == QLatin1String("D");
    if (mode_ == 2) {
        // Nothing to check: the typed account is the customer's word.
        showAccountAndSeatNo_ = !oneAccountMarket;
        layoutForm();
        setReady(true);
        return;
    }
    if (mode_ == 1) {
        showAccountAndSeatNo_ = !oneAccountMarket || configText("trade_dbw_one_stockaccount") == QLatin1String("1");
        layoutForm();
    }
    if (readsNormalSystem()) {
        requestStockAccountAndSeatInfo();
        return;
    }
    if (bindsNormalSession())
        selectNormalAccount();
    else
        setReady(true); // a mode without checks
}

void AxMarginSecuCreditSubmitPage::selectNormalAccount()
{
    std::vector<AxStockAccountModel*> kept;
    for (AxStockAccountModel* a : normalAccounts_)
        if (a && a->exchangeType == stockInfo_->exchangeType && !(stockInfo_->stock() && a->holderkind == QLatin1String("1")))
            kept.push_back(a);
    normalAccounts_ = kept;
    if (normalAccounts_.empty()) {
        resetButtonPressed();
        alert(QStringLiteral("没有对应市场的普通股东"));
        accountField_->setText(QStringLiteral("没有对应市场的普通股东"));
        return;
    }
    int main = 0;
    for (int i = 0; i < int(normalAccounts_.size()); ++i)
        if (normalAccounts_[i]->mainFlag == QLatin1String("1")) {
            main = i;
            break;
        }
    showNormalAccount(main);
    creditCursor_ = 0;
    requestStockStatus();
}

// --- checks ---------------------------------------------------------------------------------

void AxMarginSecuCreditSubmitPage::send(std::shared_ptr<AxTablePacket> packet, int sender)
{
    AxNetEvent ev(std::move(packet));
    ev.setSenderId(sender);
    checks_.asked(ev, sender);
    AxNetworkController::sendRequest(ev, this);
}

void AxMarginSecuCreditSubmitPage::writeNormalSession(AxTablePacket& p, bool withSession) const
{
    if (!normal_)
        return;
    put(p, "fund_account", normal_->account);
    put(p, "password", normal_->password);
    put(p, "branch_no", normal_->branchNo);
    if (withSession) {
        if (!normal_->userCode.isEmpty())
            put(p, "UserCode", normal_->userCode);
        if (!normal_->sessionNo.isEmpty())
            put(p, "SessionNo", normal_->sessionNo);
    }
}

void AxMarginSecuCreditSubmitPage::requestStockStatus()
{
    auto p = axMarginStamped<AxMarginSecuAssureInfoQuery>();
    put(*p, "op_entrust_way", entrustWay());
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    send(p, kAssureSender);
}

void AxMarginSecuCreditSubmitPage::responseForAssure(AxNetEvent& event)
{
    if (!stockInfo_)
        return;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        alert(v.errorInfo);
        nameLabel_->setText(QStringLiteral("%1 不能作为担保品").arg(stockInfo_->name));
        return;
    }
    const QString status = axMarginAnswerRows(event).value(0).value(QStringLiteral("assure_status")).trimmed();
    if (!status.isEmpty() && axp::leadingInteger(status) == 0 && status.toInt() == 0)
        ++creditCursor_;
    else if (creditCursor_ < int(creditAccounts_.size()))
        creditAccounts_.erase(creditAccounts_.begin() + creditCursor_);
    if (creditCursor_ < int(creditAccounts_.size())) {
        requestStockStatus();
        return;
    }
    if (creditAccounts_.empty()) {
        normalAccounts_.clear();
        nameLabel_->setText(QStringLiteral("%1 不能作为担保品").arg(stockInfo_->name));
        alert(QStringLiteral("该股票没有担保品资格"));
        return;
    }
    normalCursor_ = selectedNormal_;
    normalTried_ = 0;
    creditCursor_ = 0;
    requestStockHoldStatus();
}

void AxMarginSecuCreditSubmitPage::requestStockHoldStatus()
{
    if (back_) {
        // Back: the holding is looked for in the credit accounts of the market.
        if (!stockInfo_ || creditCursor_ >= int(creditAccounts_.size()))
            return;
        auto p = axMarginStamped<AxMarginStockQuery>();
        put(*p, "stock_account", creditAccounts_[creditCursor_]->stockAccount);
        put(*p, "exchange_type", stockInfo_->exchangeType);
        put(*p, "stock_code", stockInfo_->code);
        send(p, kHoldSender);
        return;
    }
    if (!stockInfo_ || normalCursor_ >= int(normalAccounts_.size()))
        return;
    auto p = axMarginStamped<AxStockPositionQuery>();
    writeNormalSession(*p, true);
    put(*p, "stock_account", normalAccounts_[normalCursor_]->stockAccount);
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    send(p, kHoldSender);
}

void AxMarginSecuCreditSubmitPage::responseForHold(AxNetEvent& event)
{
    if (!stockInfo_)
        return;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        alert(v.errorInfo);
        resetButtonPressed();
        return;
    }
    bool held = false;
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event))
        if (r.value(QStringLiteral("stock_code")).isEmpty() || r.value(QStringLiteral("stock_code")) == stockInfo_->code)
            held = true;
    if (back_) {
        if (held) {
            // The transfer names the credit account where the holding was found.
            selectedCredit_ = creditCursor_;
            setReady(true);
            amountField_->becomeFirstResponder();
            return;
        }
        if (++creditCursor_ < int(creditAccounts_.size())) {
            requestStockHoldStatus();
            return;
        }
        alert(QStringLiteral("非持仓股票"), 1000);
        nameLabel_->setText(QStringLiteral("%1 非持仓股票").arg(stockInfo_->name));
        selectedCredit_ = creditCursor_ = 0;
        return;
    }
    if (held) {
        // The transfer names the account where the holding was found.
        showNormalAccount(normalCursor_);
        normalTried_ = 0;
        setReady(true);
        amountField_->becomeFirstResponder();
        return;
    }
    ++normalTried_;
    normalCursor_ = (normalCursor_ + 1) % int(normalAccounts_.size());
    if (normalTried_ < int(normalAccounts_.size())) {
        requestStockHoldStatus();
        return;
    }
    auto* a = new axp::AlertView(QStringLiteral("提示信息"), QStringLiteral("非持仓股票"), this, QString(), {QStringLiteral("确定")});
    a->setTag(1000);
    a->show();
    nameLabel_->setText(QStringLiteral("%1 非持仓股票").arg(stockInfo_->name));
    normalCursor_ = normalTried_ = creditCursor_ = 0;
}

void AxMarginSecuCreditSubmitPage::showAccountPicker()
{
    endEditing(true);
    if (sheet_ || normalAccounts_.empty())
        return;
    QStringList rows;
    for (AxStockAccountModel* a : normalAccounts_)
        rows << accountText(a);
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择股东账户"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    picker->selectRow(selectedNormal_, 0, false);
}

bool AxMarginSecuCreditSubmitPage::onSheetDidDone()
{
    const int row = picker_ ? int(picker_->currentrow()) : -1;
    if (row >= 0 && row < int(normalAccounts_.size()) && row != selectedNormal_) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        showNormalAccount(row);
        // Another account than the one the holding was found in: the checks run again.
        if (stockInfo_ && bindsNormalSession() && !back_) {
            setReady(false);
            normalCursor_ = row;
            normalTried_ = 0;
            requestStockHoldStatus();
        }
    }
    return true;
}

void AxMarginSecuCreditSubmitPage::resetButtonPressed()
{
    {
        const QSignalBlocker quiet(codeField_);
        codeField_->setText(QString());
    }
    amountField_->setText(QString());
    nameLabel_->setText(QString());
    if (maxLabel_)
        maxLabel_->setText(QString());
    selectedCredit_ = 0;
    accountField_->setText(QString());
    seatField_->setText(QString());
    normalCursor_ = normalTried_ = creditCursor_ = 0;
    stockInfo_.reset();
    checks_.forgetAsked();
    checks_.refresh();
    AxMoneyLifecycle::sharedManager().withdraw(this);
    setReady(false);
    resetCreditContent(true);
}

// --- confirmation and transfer --------------------------------------------------------------

void AxMarginSecuCreditSubmitPage::alert(const QString& message, int tag)
{
    auto* a = new axp::AlertView(QStringLiteral("提示信息"), message, this, QString(), {QStringLiteral("确定")});
    a->setTag(tag);
    a->show();
    if (!a->isVisible())
        delete a;
}

QString AxMarginSecuCreditSubmitPage::normalStockAccount() const
{
    const QString t = accountField_->text().trimmed();
    return t.section(QLatin1Char('-'), -1);
}

AxStockAccountModel* AxMarginSecuCreditSubmitPage::creditAccount() const
{
    if (creditAccounts_.empty())
        return nullptr;
    return selectedCredit_ >= 0 && selectedCredit_ < int(creditAccounts_.size()) ? creditAccounts_[selectedCredit_]
                                                                                  : creditAccounts_.front();
}

void AxMarginSecuCreditSubmitPage::confirmButtonPressed()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !ready_)
        return;
    const QString code = codeField_->text().trimmed(), amount = amountField_->text().trimmed();
    QString refusal;
    if (code.size() != 6 || axp::leadingInteger(code) == 0)
        refusal = QStringLiteral("股票代码不能为0或空，请确认并重新输入");
    else if (amount.isEmpty() || axp::leadingInteger(amount) == 0)
        refusal = QStringLiteral("股票数量不能为0或空，请确认并重新输入");
    else if (showAccountAndSeatNo_ && accountField_->text().trimmed().isEmpty())
        refusal = QStringLiteral("股东账号不能为空，请确认并重新输入");
    if (!refusal.isEmpty()) {
        AxConfigrationHelpers::MessageBox(refusal);
        return;
    }
    std::shared_ptr<AxTablePacket> transfer;
    std::unique_ptr<AxMoneyRequest> request = buildTransfer(&transfer);
    if (!request)
        return;
    // Drawn from the transfer that will be sent (after the freeze in mode 0).
    auto value = [&](const char* column) { return transfer->bizTable().getString(QString::fromLatin1(column)).value_or(QString()); };
    QString m = QStringLiteral("股票代码:%1\n股票名称:%2\n股票数量:%3")
                    .arg(value("stock_code"), request->context().shown.value(QStringLiteral("stock_name")), value("occur_amount"));
    if (showAccountAndSeatNo_) {
        // The normal account's words, under the column of the first request that carries it.
        const QString column = request->packet().isExistsColumn(QStringLiteral("stock_account_comm")) ? QStringLiteral("stock_account_comm")
                                                                                                      : QStringLiteral("stock_account");
        request->context().shown.insert(column, request->context().shown.value(QStringLiteral("account_text")));
        m += QStringLiteral("\n普通股东:%1").arg(request->context().shown.value(QStringLiteral("account_text")));
        if (const QString seat = value("seat_no_comm").trimmed(); !seat.isEmpty())
            m += QStringLiteral("\n普通席位:%1").arg(seat);
    }
    confirmMessage_ = m;
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("确认信息");
    confirmation.message = m;
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxMarginSecuCreditSubmitPage::alertViewClickedButtonAtIndex(axp::AlertView* a, int)
{
    if (a->tag() == kNoticeTag && mode_ != 1 && mode_ != 2)
        positionView_->sendRequest();
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::freezePacket() const
{
    auto p = std::make_shared<AxSecuCreditFreezePacket>();
    if (AxUserTradeInfoModels* c = credit())
        c->setLoginInfoToPacket(*p);
    put(*p, "op_entrust_way", entrustWay());
    writeNormalSession(*p, true);
    put(*p, "stock_account", normalStockAccount());
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    put(*p, "occur_amount", amountField_->text().trimmed());
    put(*p, "valid_date", today());
    put(*p, "client_id", normal_->clientID);
    for (const auto& [column, value] : {std::pair{"UserParam1", normal_->userParam1}, std::pair{"UserParam2", normal_->userParam2},
                                        std::pair{"UserParam3", normal_->userParam3}})
        if (!value.isEmpty())
            put(*p, column, value);
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::directPacket() const
{
    AxUserTradeInfoModels* c = credit();
    AxStockAccountModel* crdt = creditAccount();
    auto p = axMarginStamped<AxMarginSecuCreditSubmitPacket>();
    put(*p, "op_entrust_way", entrustWay());
    put(*p, "stock_account_crdt", crdt->stockAccount);
    put(*p, "seat_no_crdt", crdt->seatNo);
    put(*p, "fund_account_crdt", c->account);
    put(*p, "branch_no_crdt", c->branchNo);
    put(*p, "password", c->password);
    put(*p, "client_id_crdt", c->clientID);
    put(*p, "seat_no_comm", seatField_->text().trimmed());
    put(*p, "stock_account_comm", normalStockAccount());
    put(*p, "fund_account_comm", normal_ ? normal_->account : QString());
    put(*p, "branch_no_comm", normal_ ? normal_->branchNo : QString());
    if (back_)
        put(*p, "client_id_comm", normal_ ? normal_->clientID : QString());
    put(*p, "gh_type", back_ ? QStringLiteral("2") : QStringLiteral("1"));
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    put(*p, "occur_amount", amountField_->text().trimmed());
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::crossPacket() const
{
    AxUserTradeInfoModels* c = credit();
    AxStockAccountModel* crdt = creditAccount();
    auto p = axMarginStamped<AxMarginSecuCreditSubmitPacket>();
    put(*p, "op_entrust_way", entrustWay());
    put(*p, "stock_account", crdt->stockAccount);
    put(*p, "stock_account_crdt", crdt->stockAccount);
    put(*p, "seat_no_crdt", crdt->seatNo);
    put(*p, "fund_account", c->account);
    put(*p, "fund_account_crdt", c->account);
    put(*p, "branch_no_crdt", c->branchNo);
    put(*p, "password", c->password);
    put(*p, "client_id_crdt", c->clientID);
    const bool normalKnown = (back_ || readsNormalSystem()) && selectedNormal_ >= 0 && selectedNormal_ < int(normalAccounts_.size());
    put(*p, "fund_account_comm", normalKnown ? normalAccounts_[selectedNormal_]->fundAccount : QString());
    put(*p, "stock_account_comm", showAccountAndSeatNo_ ? normalStockAccount() : QString());
    put(*p, "seat_no_comm", showAccountAndSeatNo_ ? seatField_->text().trimmed() : QString());
    put(*p, "gh_type", back_ ? QStringLiteral("2") : QStringLiteral("1"));
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    put(*p, "occur_amount", amountField_->text().trimmed());
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::unfreezePacket(const QString& amount) const
{
    auto p = std::make_shared<AxSecuCreditUnfreezePacket>();
    if (AxUserTradeInfoModels* c = credit())
        c->setLoginInfoToPacket(*p);
    put(*p, "op_entrust_way", entrustWay());
    // The normal counter checks its own session.
    writeNormalSession(*p, true);
    // What was frozen is released, whatever the form shows by then.
    put(*p, "cancel_amount", amount);
    put(*p, "occur_date", today());
    return p;
}

std::unique_ptr<AxMoneyRequest> AxMarginSecuCreditSubmitPage::buildTransfer(std::shared_ptr<AxTablePacket>* transfer)
{
    if (!stockInfo_ || !credit())
        return nullptr;
    if (!creditAccount()) {
        resetButtonPressed();
        alert(QStringLiteral("没有对应市场的信用股东"));
        return nullptr;
    }
    AxMoneyContext context;
    context.security = stockInfo_->code;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    checks_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = nameLabel_->text();
    context.shown[QStringLiteral("account_text")] = accountField_->text();
    const bool direct = bindsNormalSession();
    *transfer = direct ? directPacket() : crossPacket();
    // Modes 0 and 4 (and their way back) transfer at once; mode 0's way in freezes first.
    if (!(mode_ == 0 && !back_)) {
        auto r = std::make_unique<AxMoneyRequest>(*transfer, context);
        r->setLabel(QStringLiteral("划转"));
        return r;
    }
    if (!normal_)
        return nullptr;
    auto freeze = std::make_unique<AxMoneyRequest>(freezePacket(), context);
    freeze->setLabel(QStringLiteral("冻结"));
    const std::shared_ptr<AxTablePacket> submit = *transfer;
    const std::shared_ptr<AxTablePacket> unfreeze = unfreezePacket(amountField_->text().trimmed());
    // The transfer names the freeze's serial; without one nothing frozen can be named.
    freeze->setNext([submit, context](const AxMoneyOutcome& frozen) -> std::unique_ptr<AxMoneyRequest> {
        const QString serial = frozen.parts.empty() ? QString() : frozen.parts.back().number;
        if (serial.isEmpty())
            return nullptr;
        submit->insertValue(serial, QStringLiteral("serial_no"));
        auto r = std::make_unique<AxMoneyRequest>(submit, context);
        r->setLabel(QStringLiteral("划转"));
        return r;
    });
    // Unfrozen only after a definite refusal: a transfer whose outcome is unknown may
    // have gone through.
    freeze->setUndo([unfreeze, context](const AxMoneyOutcome& failure) -> std::unique_ptr<AxMoneyRequest> {
        const QString serial = failure.parts.empty() ? QString() : failure.parts.front().number;
        if (!failure.refused() || serial.isEmpty())
            return nullptr;
        unfreeze->insertValue(serial, QStringLiteral("serial_no"));
        auto r = std::make_unique<AxMoneyRequest>(unfreeze, context);
        r->setLabel(QStringLiteral("解冻"));
        return r;
    });
    return freeze;
}

void AxMarginSecuCreditSubmitPage::moneyPartDidFinish(const AxMoneyOutcome& o)
{
    // The freeze that holds the securities, while it holds them.
    if (!o.function || !o.placed())
        return;
    if (o.function->function == 711)
        freezeSerialNO_ = o.parts.empty() ? QString() : o.parts.back().number;
    else if (o.function->function == 718)
        freezeSerialNO_.clear();
}

QString AxMarginSecuCreditSubmitPage::reportOf(const AxMoneyOutcome& o)
{
    const AxMoneyPart *freeze = nullptr, *submit = nullptr, *unfreeze = nullptr;
    for (const AxMoneyPart& p : o.parts) {
        const int fn = p.function ? p.function->function : 0;
        (fn == 711 ? freeze : fn == 712 ? submit : fn == 718 ? unfreeze : submit) = &p;
    }
    if (o.resolved)
        return o.text; // what the list showed of the part whose outcome was unknown
    if (o.placed() && submit)
        return submit->number.isEmpty() ? QStringLiteral("委托请求已提交") : QStringLiteral("委托请求已提交，委托编号：") + submit->number;
    if (o.placed() || !submit) {
        // The freeze went (or not) and no transfer followed.
        if (freeze && freeze->kind == AxMoneyPart::Placed)
            return QStringLiteral("委托失败，冻结不成功");
        return AxMoneyLifecycle::noticeText(o);
    }
    const QString serial = freeze ? freeze->number : QString();
    if (submit->kind == AxMoneyPart::Unknown) {
        QString text = submit->text;
        if (!serial.isEmpty())
            text += QStringLiteral("\n冻结流水号: %1，证券可能仍处于冻结状态").arg(serial);
        return text;
    }
    QString text = submit->text;
    if (freeze)
        text += unfreeze && unfreeze->kind == AxMoneyPart::Placed
                    ? QStringLiteral("\n已解冻")
                    : QStringLiteral("\n证券仍处于冻结状态，冻结流水号: %1").arg(serial);
    return text;
}

bool AxMarginSecuCreditSubmitPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const QString text = reportOf(o);
    const bool transferred = o.placed() && std::any_of(o.parts.cbegin(), o.parts.cend(), [](const AxMoneyPart& p) {
        return p.function && p.function->function == 712;
    });
    if (transferred) {
        freezeSerialNO_.clear();
        if (stockInfo_ && stockInfo_->code == o.context.security)
            resetButtonPressed();
    }
    if (isHidden() || !window()) {
        // Told wherever the customer is, with every part of the transfer.
        QString away = text;
        if (!o.subject.isEmpty())
            away = o.subject + QLatin1Char('\n') + away;
        return AxMoneyLifecycle::notify(o, away, QStringLiteral("提示信息")) != nullptr;
    }
    if (mode_ != 1 && mode_ != 2 && !o.sessionRenewed)
        positionView_->sendRequest(); // the holdings the transfer moved, or may have
    const QPointer<AxMarginSecuCreditSubmitPage> self(this);
    AxMoneyLifecycle::notify(o, text, QStringLiteral("提示信息"), [self, transferred] {
        if (self && transferred && self->mode_ != 1 && self->mode_ != 2)
            self->positionView_->sendRequest();
    });
    return true;
}

void AxMarginSecuCreditSubmitPage::requestStockAccountAndSeatInfo()
{
    auto p = axMarginStamped<AxMarginCorssSysSeatInfoPacket>();
    put(*p, "exchange_type", stockInfo_->exchangeType);
    send(p, kSeatInfoSender);
}

void AxMarginSecuCreditSubmitPage::responseForSeatInfo(AxNetEvent& event)
{
    if (!stockInfo_)
        return;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        AxConfigrationHelpers::MessageBox(v.errorInfo);
        return;
    }
    crossAccounts_.clear();
    normalAccounts_.clear();
    bool anySeat = false;
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event)) {
        auto a = std::make_unique<AxStockAccountModel>();
        a->exchangeType = r.value(QStringLiteral("exchange_type"));
        a->stockAccount = r.value(QStringLiteral("stock_account"));
        a->seatNo = r.value(QStringLiteral("seat_no"));
        a->exchangeName = r.value(QStringLiteral("exchange_name"));
        a->fundAccount = r.value(QStringLiteral("fund_account"));
        if (a->stockAccount.isEmpty())
            continue; // a title record
        anySeat = anySeat || !a->seatNo.isEmpty();
        normalAccounts_.push_back(a.get());
        crossAccounts_.push_back(std::move(a));
    }
    const bool hide = mode_ == 3 && !anySeat;
    if (hide != needHideSeat_) {
        needHideSeat_ = hide;
        layoutForm();
    }
    if (normalAccounts_.empty())
        return;
    showNormalAccount(0);
    if (back_) {
        // The way back looks for the holding in the credit accounts.
        creditCursor_ = 0;
        requestStockHoldStatus();
    } else if (mode_ == 3) {
        normalCursor_ = normalTried_ = 0;
        requestStockPositionForOrVix();
    } else {
        // Mode 1 checks no holding: the normal system's accounts were the check.
        setReady(true);
        amountField_->becomeFirstResponder();
    }
}

void AxMarginSecuCreditSubmitPage::requestStockPositionForOrVix()
{
    if (!stockInfo_ || normalCursor_ >= int(normalAccounts_.size()))
        return;
    auto p = axMarginStamped<AxMarginCorssSysStocksQuery>();
    put(*p, "stock_code", codeField_->text().trimmed());
    put(*p, "exchange_type", normalAccounts_[normalCursor_]->exchangeType);
    put(*p, "stock_account", normalAccounts_[normalCursor_]->stockAccount);
    send(p, kCrossHoldSender);
}

void AxMarginSecuCreditSubmitPage::responseForCrossHold(AxNetEvent& event)
{
    if (!stockInfo_)
        return;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        alert(v.errorInfo);
        resetButtonPressed();
        return;
    }
    bool held = false;
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event))
        if (r.value(QStringLiteral("stock_code")) == stockInfo_->code)
            held = true;
    if (held) {
        // The transfer names the account where the holding was found; the seat stays as filled.
        selectedNormal_ = normalCursor_;
        accountField_->setText(accountText(normalAccounts_[normalCursor_]));
        normalTried_ = 0;
        setReady(true);
        amountField_->becomeFirstResponder();
        return;
    }
    ++normalTried_;
    normalCursor_ = (normalCursor_ + 1) % int(normalAccounts_.size());
    if (normalTried_ < int(normalAccounts_.size())) {
        requestStockPositionForOrVix();
        return;
    }
    alert(QStringLiteral("非持仓股票"), 1000);
    nameLabel_->setText(QStringLiteral("%1 非持仓股票").arg(stockInfo_->name));
    normalCursor_ = normalTried_ = creditCursor_ = 0;
}

bool AxMarginSecuCreditSubmitPage::onNetResponse(AxNetEvent& event)
{
    // A check asked for an earlier code (or replaced by a later one of its kind) is not
    // this form's.
    if (!checks_.take(event))
        return true;
    switch (event.getSenderId()) {
    case kSeatInfoSender: responseForSeatInfo(event); break;
    case kCrossHoldSender: responseForCrossHold(event); break;
    case kAssureSender: responseForAssure(event); break;
    case kHoldSender: responseForHold(event); break;
    default: break;
    }
    return true;
}

} // namespace ax
