// The collateral transfer page's form: its rows and layout by mode, the normal-counter
// login, the code and its search, the stockholder accounts of the market and their picker,
// and the reset. The checks of a code are in AxMarginSecuCreditChecks.cpp, the confirmation
// and the transfer in AxMarginSecuCreditTransfer.cpp.
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"

#include <cmath>

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginRepayment.h"
#include "trade/margin/pages/AxMarginSecuCreditCommon.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/textfield/AxTextField.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginSecuCreditSubmitPage, "createPage:", &AxMarginSecuCreditSubmitPage::createPage);

using namespace secu_credit;

namespace {

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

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

} // namespace ax
