#include "trade/derivatives/futures_pages/AxFutsBankTransferPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/derivatives/futures/AxFutsTradePackets.h"
#include "trade/derivatives/futures_pages/AxFutsDecimal.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxBankTransferListPage, "createPage:", &AxBankTransferListPage::createPage);
AX_REGISTER_FACTORY(AxBankTransferPage, "createPage:", &AxBankTransferPage::createPage);

namespace {

const QString kDefaultFlags = QStringLiteral("1|0|0|1|1|0|0");
const QString kBanksLoaded = QStringLiteral("futureGetPassword");
constexpr int kBalanceResultDelayMs = 50;

using O = AxFutsOpen;
const std::vector<AxFutsMenuEntry>& listMenu()
{
    static const std::vector<AxFutsMenuEntry> m =
        AxFutsPageKit::homeMenu({"期货", "mi_qihuo", O::Top, "firstpage"},
                                {"密码", "mi_mimaiugai", O::Top, "futspasswordmodifypage"});
    return m;
}

constexpr AxFutsMenuEntry kToFutureItem = {"银转期", "mi_yinzhengzhuanzhang", O::Top, "futsbanktransferpage",
                                           "transferName", "transToFuture"};
constexpr AxFutsMenuEntry kToBankItem = {"期转银", "mi_yinzhengzhuanzhang", O::Top, "futsbanktransferpage",
                                         "transferName", "transToBank"};
constexpr AxFutsMenuEntry kFlowItem = {"流水", "menu_fund_flow", O::Top, "futsHistoryTransferFlow", nullptr, nullptr,
                                       "menu_fund_flow_high"};
constexpr AxFutsMenuEntry kBalanceItem = {"余额", "menu_bank_balance", O::Top, "futsbanktransferpage", "transferName",
                                          "transTobalance", "menu_bank_balance_high"};
constexpr AxFutsMenuEntry kFundItem = {"资金", "menu_fund", O::Trade, "fundQueryPage", nullptr, nullptr, "menu_fund_high"};
constexpr AxFutsMenuEntry kSelfItem = {"自选", "mi_ziuan", O::Top, "selfstockpage"};
constexpr AxFutsMenuEntry kHomeItem = {"首页", "mi_shouye", O::Home};
const AxFutsMenuEntry kTransferMenus[3][6] = {
    {kToBankItem, kFlowItem, kBalanceItem, kFundItem, kSelfItem, kHomeItem},
    {kToFutureItem, kFlowItem, kBalanceItem, kFundItem, kSelfItem, kHomeItem},
    {kToFutureItem, kToBankItem, kFlowItem, kFundItem, kSelfItem, kHomeItem},
};

constexpr AxFutsImageRow kListRows[] = {{"trade_transfer_future", "银行转期货"},
                                 {"trade_transfer_bank", "期货转银行"},
                                 {"trade_history_transfer", "转账流水"},
                                 {"trade_bank_balance", "银行余额"}};

QString currencyName(const QString& type)
{
    if (type == QLatin1String("0"))
        return QStringLiteral("人民币");
    if (type == QLatin1String("1"))
        return QStringLiteral("美元");
    if (type == QLatin1String("2"))
        return QStringLiteral("港币");
    return QString();
}

axp::Label* formLabel(axp::View* parent, const axp::Rect& frame, const QString& text)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(15));
    l->setTextColor(QColor(QStringLiteral("#333333")));
    l->setText(text);
    return l;
}

} // namespace

// --- list page ------------------------------------------------------------------------------

QObject* AxBankTransferListPage::createPage(const QVariant&)
{
    auto* page = new AxBankTransferListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->loadBankAccounts();
    return page;
}

AxBankTransferListPage::AxBankTransferListPage(const axp::Rect& frame) : AxFutsMenuPage(frame)
{
    setTitle(QStringLiteral("银期转账"));
    setMenuStatus(2);
    setMenuSource(AxFutsPageKit::menuItems(listMenu(), 4097));
    setBackgroundColor(Qt::white);
    auto* list = new AxImageTableViewWidgets(axp::Rect(0, 0, frame.width(), frame.height()), this);
    rowRelay_.page = this;
    list->setDelegate(&rowRelay_);
    list->readloadTableCells(AxFutsPageKit::imageCells(kListRows, frame.width()));
    banks_.declare(452, [this] { return AxFormKey{{AxFormKey::Account, banksFor_}}; });
}

AxBankTransferListPage::~AxBankTransferListPage() { AxNetworkController::removeNetworkListener(this); }

void AxBankTransferListPage::loadBankAccounts()
{
    // Every bank and every currency.
    banksFor_ = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    banksAsked_ = AxFutsPageKit::sendStamped<AxFutsBankAccountQuery>(
                      452, this,
                      [](AxFutsBankAccountQuery& p) {
                          p.setMoneyType(QString());
                          p.setBankNo(QString());
                      },
                      &banks_) != 0;
}

void AxBankTransferListPage::componentDidDisplay()
{
    // A page made before the login (the trade tab's entry, opened once the customer has
    // logged in) asks for the banks when it is first shown.
    if (!banksAsked_)
        loadBankAccounts();
}

void AxBankTransferListPage::storeBankAccounts(AxUserTradeInfoModels& record, AxNetEvent& event)
{
    auto answer = AxFutsBankAccountQuery::initWithStream(*event.getMessageBody());
    QList<QVariantMap> banks, currencies, flags;
    answer->beforeFirst();
    while (answer->nextRow()) {
        const QString type = answer->getMoneyType().value_or(QString()).trimmed();
        const QString name = currencyName(type);
        const QVariantMap bank{{QStringLiteral("name"), answer->getBankName().value_or(QString())},
                               {QStringLiteral("bankNo"), answer->getBankNo().value_or(QString())},
                               {QStringLiteral("keyId"), answer->getBankAccount().value_or(QString())}};
        const QVariantMap currency{{QStringLiteral("name"), name},
                                   {QStringLiteral("keyId"), name.isEmpty() ? QString() : type}};
        QString rule = answer->getBankPasswordRequire().value_or(QString()).trimmed();
        const QVariantMap flag{{QStringLiteral("keyBankPasswordRequire"), rule.isEmpty() ? kDefaultFlags : rule}};
        // The main bank account comes first.
        const bool main = answer->getStringValue(QStringLiteral("main_flag")).value_or(QString()).trimmed() ==
                          QLatin1String("1");
        if (main) {
            banks.prepend(bank);
            currencies.prepend(currency);
            flags.prepend(flag);
        } else {
            banks << bank;
            currencies << currency;
            flags << flag;
        }
    }
    if (!banks.isEmpty()) {
        record.bankInfoArray = banks;
        record.currencyInfoArray = currencies;
    } else {
        flags = {QVariantMap{{QStringLiteral("keyBankPasswordRequire"), kDefaultFlags}}};
    }
    record.bankPasswordRequireArray = flags;
}

bool AxBankTransferListPage::onNetResponse(AxNetEvent& event)
{
    // The latest list only, and only into the record of the account that asked it.
    if (!banks_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        AxFutsPageKit::message(v.errorInfo);
        return true;
    }
    AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    if (!record || !event.getMessageBody() ||
        AxTradeConfigration::sharedManager().currentAccount().value_or(QString()) != banksFor_)
        return true;
    storeBankAccounts(*record, event);
    AxTradeNotificationCenter::defaultCenter().postNotification(kBanksLoaded, {});
    return true;
}

void AxBankTransferListPage::didSelectRowAtIndexPath(int row)
{
    static const char* const kTargets[] = {"transToFuture", "transToBank", nullptr, "transTobalance"};
    if (row < 0 || row > 3)
        return;
    if (!kTargets[row])
        AxFutsPageKit::open(O::Top, QStringLiteral("futsHistoryTransferFlow"));
    else
        AxFutsPageKit::open(O::Top, QStringLiteral("futsbanktransferpage"),
                            {{QStringLiteral("transferName"), QString::fromLatin1(kTargets[row])}});
}

void AxBankTransferListPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(listMenu(), 4097, menuId);
}

// --- transfer page ----------------------------------------------------------------------------

QObject* AxBankTransferPage::createPage(const QVariant& params)
{
    const QString name = params.toMap().value(QStringLiteral("transferName")).toString();
    const int type = name == QLatin1String("transToBank") ? kToBank : name == QLatin1String("transTobalance") ? kBalance
                                                                                                             : kToFutures;
    auto* page = new AxBankTransferPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), type);
    page->setTitle(name == QLatin1String("transToFuture")    ? QStringLiteral("银行转期货")
                   : name == QLatin1String("transToBank")    ? QStringLiteral("期货转银行")
                   : name == QLatin1String("transTobalance") ? QStringLiteral("银行余额")
                                                             : QString());
    return page;
}

std::pair<bool, bool> AxBankTransferPage::passwordsOf(const QString& flags, int type)
{
    const QString f = flags.isEmpty() || !flags.contains(QLatin1Char('|')) ? kDefaultFlags : flags;
    auto at = [&](int i) { return f.size() >= 13 && f[i] == QLatin1Char('1'); };
    const int t = std::clamp(type, 0, 2);
    return {at(4 * t), at(4 * t + 2)};
}

AxBankTransferPage::AxBankTransferPage(const axp::Rect& frame, int type) : AxFutsMenuPage(frame), type_(type)
{
    setMenuSource(AxFutsPageKit::menuItems(kTransferMenus[std::clamp(type, 0, 2)], 4097));
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back)
                                                : QColor(QStringLiteral("#f3f3f4")));
    const double W = frame.width();
    form_ = new axp::View(axp::Rect(0, 0, W, frame.height()), this);
    auto row = [&](const char* title, const QString& placeholder, bool secure) {
        auto* r = new axp::View(axp::Rect(0, 0, W, 60), form_);
        formLabel(r, axp::Rect(12, 15, 80, 30), QString::fromUtf8(title));
        auto* f = new AxTextField(axp::Rect(96, 15, W - 108, 32), r);
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(Qt::white);
        f->setFont(axp::Font::systemFont(15));
        f->setPlaceholder(placeholder);
        f->setSecureTextEntry(secure);
        f->setDelegate(this);
        rows_ << r;
        return f;
    };
    bankField_ = row("存管银行", QString(), false);
    moneyField_ = row("转账币种", QString(), false);
    passwordField_ = row("银行密码", QStringLiteral("请输入银行密码"), true);
    fundPasswordField_ = row("资金密码", QStringLiteral("请输入资金密码"), true);
    AxTextField* amount = row(type == kToBank ? "转出金额" : "转入金额",
                              type == kToBank ? QStringLiteral("请输入转出金额") : QStringLiteral("请输入转入金额"), false);
    amountField_ = amount;
    for (axp::TextField* f : {passwordField_, fundPasswordField_, amountField_})
        f->setClearsOnBeginEditing(true);
    for (axp::TextField* f : {passwordField_, fundPasswordField_})
        f->setKeyboardType(4);
    // An amount: the digit keys with the point, never the letters.
    amountField_->setKeyboardType(axp::KeyboardTypeDecimalPad);
    amount->setAxKeyboardType(AxKeyboardNumber);
    const double bw = (W - 36) / 2;
    confirmBtn_ = new axp::Button(axp::Rect(12, 0, bw, 30), form_);
    confirmBtn_->setTitle(QStringLiteral("提交"));
    resetBtn_ = new axp::Button(axp::Rect(24 + bw, 0, bw, 30), form_);
    resetBtn_->setTitle(QStringLiteral("重置"));
    for (axp::Button* b : {confirmBtn_, resetBtn_}) {
        b->setKeptAboveKeyboard(true); // the keyboard never hides what submits the form
        b->setTitleColor(Qt::white);
        b->setBackgroundColor(QColor(QString::fromLatin1(b == confirmBtn_ ? "#C80D17" : "#5C5C5C")));
    }
    confirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { surebuttonPressed(); }, this);
    resetBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetbuttonPressed(); }, this);
    lockLabel_ = formLabel(form_, axp::Rect(12, 0, W - 24, 30), QStringLiteral("正在获取银行数据,请耐心等待"));
    lockLabel_->setTextAlignment(axp::TextAlignment::Center);
    lockLabel_->setTextColor(Qt::white);
    lockLabel_->setBackgroundColor(QColor(QStringLiteral("#999999")));

    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    locked_ = !record || record->bankPasswordRequireArray.isEmpty() ||
              record->bankPasswordRequireArray.first().value(QStringLiteral("keyBankPasswordRequire")).toString().isEmpty();
    lockLabel_->setHidden(!locked_);
    confirmBtn_->setEnabled(!locked_);
    recomputePasswords();
    if (record) {
        for (const QVariantMap& b : record->bankInfoArray)
            bankNames_ << b.value(QStringLiteral("name")).toString();
        for (const QVariantMap& c : record->currencyInfoArray)
            currencyNames_ << c.value(QStringLiteral("name")).toString();
    }
    bankField_->setText(bankNames_.value(0));
    moneyField_->setText(currencyNames_.value(0));
    layoutForm();
    gate_.declare(kBalanceSender, [this] { return balanceKey(); });
    gate_.declare(kFlowSender, [this] { return balanceKey().with(AxFormKey::Code, serialNo_); });
    // A transfer's confirmation is drawn for the bank and currency and for its amount.
    gate_.watch([this] { return AxFormKey{{AxFormKey::Amount, amountField_->text().trimmed()}}; });
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);
    QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified, this,
                     [this](const QString& name, const QVariantMap&) {
                         if (name == kBanksLoaded)
                             refreshData();
                     });
}

AxBankTransferPage::~AxBankTransferPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

void AxBankTransferPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    gate_.forgetAsked();
}

AxFormKey AxBankTransferPage::balanceKey() const
{
    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    const QVariantMap bank = record && bankRow_ < record->bankInfoArray.size() ? record->bankInfoArray[bankRow_] : QVariantMap();
    return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                     {AxFormKey::Product, bank.value(QStringLiteral("bankNo")).toString()},
                     {AxFormKey::Client, bank.value(QStringLiteral("keyId")).toString()},
                     {AxFormKey::Market, moneyType()}};
}

void AxBankTransferPage::recomputePasswords()
{
    if (type_ == kBalance)
        retries_ = AxConfigration::readConfigWithKey(QStringLiteral("bank_balance_retry")).toString() ==
                           QLatin1String("true")
                       ? 1
                       : 0;
    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    const QString flags = record && bankRow_ < record->bankPasswordRequireArray.size()
                              ? record->bankPasswordRequireArray[bankRow_].value(QStringLiteral("keyBankPasswordRequire")).toString()
                              : QString();
    std::tie(bankPasswordShow_, fundPasswordShow_) = passwordsOf(flags, type_);
}

void AxBankTransferPage::layoutForm()
{
    double y = 0;
    const bool shown[] = {true, true, bankPasswordShow_, fundPasswordShow_, type_ != kBalance};
    for (int i = 0; i < rows_.size(); ++i) {
        rows_[i]->setHidden(!shown[i]);
        if (shown[i]) {
            rows_[i]->setFrame(axp::Rect(0, y, rows_[i]->width(), 60));
            y += 60;
        }
    }
    y += 15;
    confirmBtn_->setFrame(axp::Rect(confirmBtn_->frame().x(), y, confirmBtn_->width(), 30));
    resetBtn_->setFrame(axp::Rect(resetBtn_->frame().x(), y, resetBtn_->width(), 30));
    lockLabel_->setFrame(axp::Rect(lockLabel_->frame().x(), y, lockLabel_->width(), 30));
}

void AxBankTransferPage::refreshData()
{
    // The banks were loaded again: a confirmation of the old list closes.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    locked_ = false;
    lockLabel_->setHidden(true);
    confirmBtn_->setEnabled(true);
    bankNames_.clear();
    currencyNames_.clear();
    if (record) {
        for (const QVariantMap& b : record->bankInfoArray)
            bankNames_ << b.value(QStringLiteral("name")).toString();
        for (const QVariantMap& c : record->currencyInfoArray)
            currencyNames_ << c.value(QStringLiteral("name")).toString();
    }
    bankRow_ = 0;
    currencyRow_ = 0;
    bankField_->setText(bankNames_.value(0));
    moneyField_->setText(currencyNames_.value(0));
    gate_.refresh();
}

bool AxBankTransferPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field == bankField_ || field == moneyField_) {
        openPicker(field == bankField_ ? 1 : 2);
        return false;
    }
    return true;
}

void AxBankTransferPage::openPicker(int which)
{
    if (sheet_)
        return;
    passwordField_->resignFirstResponder();
    amountField_->resignFirstResponder();
    pickerType_ = which;
    auto* picker = new AxPickerView(1);
    QStringList rows = which == 1 ? bankNames_ : currencyNames_;
    if (which == 2 && bankRow_ < currencyNames_.size() && currencyNames_.size() == bankNames_.size())
        rows = {currencyNames_[bankRow_]}; // the currency of the chosen bank
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(which == 1 ? QStringLiteral("存管银行") : QStringLiteral("货币类型"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    picker->selectRow(which == 1 ? bankRow_ : 0, 0, false);
}

void AxBankTransferPage::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    const int row = picker ? int(picker->currentrow()) : 0;
    if (pickerType_ == 1)
        chooseBank(row);
    else
        chooseCurrency(pickerType_ == 2 && currencyNames_.size() == bankNames_.size() ? bankRow_ : row);
}

void AxBankTransferPage::chooseCurrency(int row)
{
    if (currencyNames_.isEmpty()) {
        AxFutsPageKit::message(QStringLiteral("您没有银证转账相关币种"));
        return;
    }
    // Another currency under an open confirmation closes it; its late balance is not this one's.
    currencyRow_ = std::clamp(row, 0, int(currencyNames_.size()) - 1);
    moneyField_->setText(currencyNames_[currencyRow_]);
    gate_.refresh();
}

void AxBankTransferPage::chooseBank(int row)
{
    if (bankNames_.isEmpty()) {
        AxFutsPageKit::message(QStringLiteral("您没有银证转账相关银行"));
        return;
    }
    row = std::clamp(row, 0, int(bankNames_.size()) - 1);
    if (row == bankRow_ && bankField_->text() == bankNames_[row])
        return;
    bankRow_ = row;
    bankField_->setText(bankNames_[row]);
    if (row < currencyNames_.size()) {
        currencyRow_ = row;
        moneyField_->setText(currencyNames_[row]);
    }
    recomputePasswords();
    layoutForm();
    gate_.refresh();
}

bool AxBankTransferPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange,
                                                                                  const QString& text)
{
    if (field != amountField_ || text.isEmpty())
        return true;
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.'))
            return false;
    const QString current = field->text();
    if (current.isEmpty() && text.startsWith(QLatin1Char('.')))
        return false;
    const qsizetype dot = current.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        if (text.contains(QLatin1Char('.')))
            return false;
        if (current.size() + text.size() - dot > 3)
            return false;
    }
    if (current.startsWith(QLatin1Char('0'))) {
        if (current == QLatin1String("0") && text != QLatin1String("0") && text != QLatin1String(".")) {
            field->setText(text);
            return false;
        }
        if (dot < 0 && text == QLatin1String("0"))
            return false;
    }
    return current.size() < 13;
}

bool AxBankTransferPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

QString AxBankTransferPage::checkInput() const
{
    if (bankField_->text().isEmpty())
        return QStringLiteral("存管银行获取失败，请刷新页面");
    if (moneyField_->text().isEmpty() || moneyType().isEmpty())
        return QStringLiteral("转账币种获取失败，请刷新页面");
    if (bankPasswordShow_ && passwordField_->text().isEmpty())
        return QStringLiteral("请输入密码！");
    if (fundPasswordShow_ && fundPasswordField_->text().isEmpty())
        return QStringLiteral("请输入密码！");
    if (type_ == kBalance)
        return QString();
    const QString amount = amountField_->text().trimmed();
    if (amount.isEmpty())
        return QStringLiteral("请输入金额！");
    const std::optional<std::int64_t> cents = AxFutsDecimal::cents(amount);
    if (!cents)
        return QStringLiteral("输入的金额有误,请重新输入金额!");
    // A transfer of nothing is no transfer.
    if (*cents <= 0)
        return QStringLiteral("转账金额必须大于0");
    return QString();
}

QString AxBankTransferPage::moneyType() const
{
    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    if (!record || currencyRow_ >= record->currencyInfoArray.size())
        return QString();
    return record->currencyInfoArray[currencyRow_].value(QStringLiteral("keyId")).toString();
}

void AxBankTransferPage::surebuttonPressed()
{
    for (axp::TextField* f : {passwordField_, fundPasswordField_, amountField_})
        f->resignFirstResponder();
    // A second tap while the transfer is being confirmed or answered sends nothing.
    if (locked_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (const QString problem = checkInput(); !problem.isEmpty()) {
        AxFutsPageKit::message(problem);
        return;
    }
    if (type_ == kBalance) {
        submit();
        return;
    }
    std::unique_ptr<AxMoneyRequest> transfer = transferRequest();
    if (!transfer)
        return;
    // Drawn from the transfer that is sent: its direction, bank, currency and amount.
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("转账确认");
    confirmation.message = confirmationText(*transfer);
    QPointer<AxBankTransferPage> page(this);
    // Confirmed: the amount and the passwords leave the form as the transfer goes.
    confirmation.gate = [page](std::function<void()> proceed, std::function<void()>) {
        if (page) {
            page->amountField_->setText(QString());
            page->clearSecrets();
        }
        proceed();
    };
    confirmation.cancelled = [page] {
        if (page)
            page->clearSecrets();
    };
    gate_.confirm(std::move(transfer), std::move(confirmation));
}

std::unique_ptr<AxMoneyRequest> AxBankTransferPage::transferRequest() const
{
    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    if (type_ == kBalance || !record || bankRow_ >= record->bankInfoArray.size())
        return nullptr;
    const QVariantMap& bank = record->bankInfoArray[bankRow_];
    // The transfer names its account itself, without the session stamp.
    auto p = std::make_shared<AxFutsBankFutuTransBillPacket>();
    p->setFundAccount(record->account);
    p->setPassword(record->password);
    p->setBranchNo(record->branchNo);
    p->setMoneyType(moneyType());
    p->setBankAccount(bank.value(QStringLiteral("keyId")).toString());
    p->setBankNo(bank.value(QStringLiteral("bankNo")).toString());
    if (bankPasswordShow_)
        p->setBankPassword(passwordField_->text());
    if (fundPasswordShow_)
        p->setFundPassword(fundPasswordField_->text());
    p->setTransferDirection(type_ == kToFutures ? QStringLiteral("1") : QStringLiteral("2"));
    // The exact amount checked above ("0100.50" goes as "100.50").
    p->setOccurBalance(AxFutsDecimal::normalized(amountField_->text().trimmed()));
    AxMoneyContext context;
    context.security = bank.value(QStringLiteral("keyId")).toString();
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    context.shown[QStringLiteral("bank_name")] = bank.value(QStringLiteral("name")).toString();
    context.shown[QStringLiteral("money_name")] = moneyField_->text();
    gate_.stamp(context);
    return std::make_unique<AxMoneyRequest>(p, context);
}

QString AxBankTransferPage::confirmationText(const AxMoneyRequest& transfer)
{
    return QStringLiteral("%1\n存管银行:%2\n转账币种:%3\n金额:%4")
        .arg(transfer.value(QStringLiteral("transfer_direction")) == QLatin1String("1") ? QStringLiteral("银行转期货")
                                                                                        : QStringLiteral("期货转银行"),
             transfer.context().shown.value(QStringLiteral("bank_name")),
             transfer.context().shown.value(QStringLiteral("money_name")), transfer.value(QStringLiteral("occur_balance")));
}

bool AxBankTransferPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o); // the business's words
    return true;
}

void AxBankTransferPage::submit()
{
    // The balance enquiry: a query, sent at once.
    const AxUserTradeInfoModels* record = AxFutsPageKit::futuresSession();
    if (type_ != kBalance || !record || bankRow_ >= record->bankInfoArray.size())
        return;
    const QVariantMap& bank = record->bankInfoArray[bankRow_];
    auto p = std::make_shared<AxFutsAccountBalanceQueryEx>();
    record->setLoginInfoToPacket(*p);
    p->setMoneyType(moneyType());
    p->setBankAccount(bank.value(QStringLiteral("keyId")).toString());
    p->setBankNo(bank.value(QStringLiteral("bankNo")).toString());
    if (bankPasswordShow_)
        p->setBankPassword(passwordField_->text());
    if (fundPasswordShow_)
        p->setFundPassword(fundPasswordField_->text());
    // A new enquiry: the record of the last one's serial is no longer awaited.
    serialNo_.clear();
    AxNetEvent ev(p);
    ev.setSenderId(kBalanceSender);
    gate_.send(ev, kBalanceSender, this);
    clearSecrets();
}

void AxBankTransferPage::clearSecrets()
{
    passwordField_->setText(QString());
    fundPasswordField_->setText(QString());
}

void AxBankTransferPage::resetbuttonPressed()
{
    if (type_ != kBalance)
        amountField_->setText(QString());
    clearSecrets();
}

void AxBankTransferPage::sendBalanceEnquiry() { submit(); }

void AxBankTransferPage::sendBalanceResult(const QString& serial)
{
    // Only the record of the latest enquiry's serial is asked.
    if (serial.isEmpty() || serial != serialNo_)
        return;
    AxFutsPageKit::sendStamped<AxFutsBankFutuTransFlowQuery>(
        kFlowSender, this,
        [serial](AxFutsBankFutuTransFlowQuery& p) {
            p.setEntrustNo(serial);
            p.setRequestNum(QStringLiteral("1"));
        },
        &gate_);
}

bool AxBankTransferPage::onNetResponse(AxNetEvent& event)
{
    // The latest enquiry's answer and its serial's record, for the bank asked about only.
    if (!gate_.take(event))
        return true;
    const int fn = event.getSenderId();
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body) {
        AxFutsPageKit::message(v.success || v.errorInfo.isEmpty() ? QStringLiteral("余额查询失败") : v.errorInfo,
                               QStringLiteral("余额查询"));
        return true;
    }
    if (fn == kBalanceSender) {
        auto answer = AxFutsAccountBalanceQueryEx::initWithStream(*body);
        serialNo_ = answer->getSerialNo().value_or(QString()).trimmed();
        const QString amount = answer->getOccurBalance().value_or(QString()).trimmed();
        // An empty balance is not known; a serial number says the bank answers later.
        if (!amount.isEmpty() && (serialNo_.isEmpty() || AxFutsDecimal::cents(amount).value_or(0) != 0)) {
            AxFutsPageKit::message(QStringLiteral("余额:") + axp::fixedText(axp::leadingDouble(amount), 2));
        } else if (!serialNo_.isEmpty()) {
            axp::after(kBalanceResultDelayMs, this, [this, serial = serialNo_] { sendBalanceResult(serial); });
        } else {
            AxFutsPageKit::alert(QStringLiteral("提示"), QStringLiteral("余额和流水单号查询失败."),
                                 {QStringLiteral("重试"), QStringLiteral("取消")},
                                 [page = QPointer<AxBankTransferPage>(this)](int index) {
                                     if (page && index == 0)
                                         page->sendBalanceEnquiry();
                                 });
        }
        return true;
    }
    auto answer = AxFutsBankFutuTransFlowQuery::initWithStream(*body);
    const QString amount = answer->getOccurBalance().value_or(QString()).trimmed();
    if (!amount.isEmpty() && AxFutsDecimal::isDecimal(amount)) {
        AxFutsPageKit::message(QStringLiteral("余额查询:") + axp::fixedText(axp::leadingDouble(amount), 2));
        return true;
    }
    const QString hint = QStringLiteral("委托成功，请到转账流水界面查询，委托编号：") + serialNo_;
    if (retries_ >= 1) {
        --retries_;
        AxFutsPageKit::alert(QStringLiteral("提示"), hint, {QStringLiteral("重试"), QStringLiteral("取消")},
                             [page = QPointer<AxBankTransferPage>(this), serial = serialNo_](int index) {
                                 if (page && index == 0)
                                     page->sendBalanceResult(serial);
                             });
    } else {
        AxFutsPageKit::message(hint);
    }
    return true;
}

void AxBankTransferPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(kTransferMenus[std::clamp(type_, 0, 2)], 4097, menuId);
}

} // namespace ax
