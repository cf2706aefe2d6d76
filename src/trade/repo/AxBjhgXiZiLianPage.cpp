#include "trade/repo/AxBjhgXiZiLianPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradePacket.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

AX_REGISTER_FACTORY(AxBjhgXiZiLianPage, "createBjhgXiZiLianPage:", &AxBjhgXiZiLianPage::createBjhgXiZiLianPage);

namespace {

// The tabs are the kit's steps.
static_assert(int(AxBjhgXiZiLianPage::Register) == int(AxBjhgAgencyKit::kRegister)
              && int(AxBjhgXiZiLianPage::Modify) == int(AxBjhgAgencyKit::kModify)
              && int(AxBjhgXiZiLianPage::Cancel) == int(AxBjhgAgencyKit::kCancel));
constexpr unsigned kPlanEditModes = (1u << AxBjhgXiZiLianPage::Register) | (1u << AxBjhgXiZiLianPage::Modify);
const char* const kPlanTitles[] = {"溪资联登记", "溪资联修改", "溪资联取消"};
const char* const kPlanButtons[] = {"登记", "修改", "取消"};
void planMessage(const QString& text) { AxBjhgAgencyKit::message(text); }
QString planMoneyName(const QString& code)
{
    return code == QLatin1String("0")   ? QStringLiteral("人民币")
           : code == QLatin1String("1") ? QStringLiteral("美元")
           : code == QLatin1String("2") ? QStringLiteral("港元")
                                        : code;
}

} // namespace

QObject* AxBjhgXiZiLianPage::createBjhgXiZiLianPage(const QVariant&) { return new AxBjhgXiZiLianPage(); }

AxBjhgXiZiLianPage::AxBjhgXiZiLianPage()
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }()),
      amountFilter_(AxTypingRule::of(AxTypingKind::PlanMoney))
{
    const AxBjhgAgencyKit::Frame frame = AxBjhgAgencyKit::buildFrame(this, "1-21-11-13", QStringLiteral("溪资联"), this);
    segment_ = frame.segment;
    scroll_ = frame.scroll;
    form_ = frame.form;
    form_->addRow(QStringLiteral("资金账号"), account_ = valueLabel());
    form_->addRow(QStringLiteral("转账类型"), transType_ = valueLabel());
    bankField_ = new axp::TextField(axp::Rect(), nullptr);
    bankField_->setObjectName(QStringLiteral("planBankField"));
    bankField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    bankPicker_ = new AxFormPicker<Bank>(bankField_, QStringLiteral("选择银行账户"), [](const Bank& b) { return b.name; });
    bankPicker_->setOnChosen([this](int i) {
        if (const Bank* b = bankPicker_->chosen(); b && i >= 0)
            bankNo_ = b->no;
    });
    form_->addRow(QStringLiteral("银行账号"), bankField_);
    form_->addRow(QStringLiteral("币    种"), money_ = valueLabel());
    form_->addRow(QStringLiteral("可用资金"), available_ = valueLabel(), kPlanEditModes);
    amount_ = new axp::TextField(axp::Rect(), nullptr);
    amount_->setObjectName(QStringLiteral("planAmountField"));
    amount_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    amount_->setNumberInput(2);
    amount_->setDelegate(this);
    amount_->addTarget(axp::ControlEventEditingChanged,
                       [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); }, this);
    form_->addRow(QStringLiteral("预留金额"), amount_, kPlanEditModes);
    password_ = new axp::TextField(axp::Rect(), nullptr);
    password_->setObjectName(QStringLiteral("planPasswordField"));
    password_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    password_->setSecureTextEntry(true);
    password_->setKeyboardType(axp::KeyboardTypeNumberPad); // a bank's password is digits
    password_->setDelegate(this);
    form_->addRow(QStringLiteral("银行密码"), password_, kPlanEditModes);
    form_->addRow(QStringLiteral("起始日期"), begin_ = valueLabel());
    form_->addRow(QStringLiteral("结束日期"), end_ = valueLabel());
    form_->addRow(QStringLiteral("触发状态"), status_ = valueLabel());
    const AxBjhgAgencyKit::Buttons buttons =
        AxBjhgAgencyKit::buildButtons(scroll_, QStringLiteral("plan"), [this] { confirm(); }, [this] { clearFields(); }, this);
    confirmButton_ = buttons.confirm;
    resetButton_ = buttons.reset;
    listHead_ = AxBjhgAgencyKit::buildListHead(scroll_);
    listHead_->setText(QStringLiteral("  银行 / 预留金额 / 状态"));
    table_ = AxBjhgAgencyKit::buildTable(scroll_, QStringLiteral("planTable"), this, this);
    const auto listAgain = [this] {
        sendRequest();
        clearFields();
    };
    outcomes_ = {QStringLiteral("Q"),
                 QStringLiteral("溪资联"),
                 {{9873, QStringLiteral("登记成功，委托序号：%1"),
                   [this] {
                       amount_->setText(QString());
                       password_->clearSecret();
                       sendRequest();
                   }},
                  {9874, QStringLiteral("修改成功，委托序号：%1"), listAgain},
                  {9875, QStringLiteral("取消成功，委托序号：%1"), listAgain}},
                 listAgain};

    answers_.on(kBankSender, AxBjhgAgencyKit::clientKey, [this](AxTablePacket& a) {
        QList<Bank> banks;
        for (int row = 1; row < a.getRowCount(); ++row) {
            a.locateRow(row);
            const QString no = a.getStringValue(QStringLiteral("bank_no")).value_or(QString());
            const QString name = a.getStringValue(QStringLiteral("bank_name")).value_or(QString());
            if (!no.isEmpty() || !name.isEmpty())
                banks << Bank{no, name};
        }
        if (banks.isEmpty())
            return planMessage(QStringLiteral("没有相关的银行账号"));
        bankPicker_->setItems(banks);
        bankPicker_->select(0);
        bankNo_ = banks.first().no;
        moneyTypeValue_ = QStringLiteral("0");
        money_->setText(planMoneyName(moneyTypeValue_));
    });
    answers_.on(kCapitalSender, AxBjhgAgencyKit::clientKey, [this](AxTablePacket& a) {
        a.locateRow(1);
        const QString v = a.getStringValue(QStringLiteral("enable_balance")).value_or(QString());
        available_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    });
    layoutMode();
}

AxBjhgXiZiLianPage::~AxBjhgXiZiLianPage() { AxNetworkController::removeNetworkListener(this); }

axp::Label* AxBjhgXiZiLianPage::valueLabel() { return AxBjhgAgencyKit::valueLabel(); }

void AxBjhgXiZiLianPage::layoutMode()
{
    const double W = width();
    form_->setMode(mode_);
    form_->setFrame(axp::Rect(0, 0, W, form_->contentHeight()));
    const bool editable = mode_ == Register;
    bankField_->setEnabled(editable);
    bankField_->setBackgroundColor(editable ? Qt::white : AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    confirmButton_->setTitle(QString::fromUtf8(kPlanButtons[mode_]));
    const double y = form_->contentHeight() + 5;
    AxBjhgAgencyKit::layoutButtons(confirmButton_, resetButton_, W, y, mode_ == Cancel);
    listHead_->setFrame(axp::Rect(0, y + 35, W, 20));
    table_->setFrame(axp::Rect(0, y + 55, W, 150));
    scroll_->setContentSize(axp::Size(W, y + 55 + 150 + 10));
}

void AxBjhgXiZiLianPage::setMode(int mode)
{
    if (mode < Register || mode > Cancel)
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    amount_->resignFirstResponder();
    password_->resignFirstResponder();
    mode_ = mode;
    segment_->setFocusIndexWithoutAction(mode);
    layoutMode();
    sendRequest();
    if (mode_ == Register)
        setUpDefaultVars();
    else
        clearFields();
}

void AxBjhgXiZiLianPage::segmentChangedFromTo(axp::View* segment, std::int64_t, std::int64_t to)
{
    if (segment == segment_)
        setMode(int(to));
}

std::shared_ptr<AxTradePacket> AxBjhgXiZiLianPage::stamped(int function)
{
    return AxBjhgAgencyKit::stamped(std::make_shared<AxTradePacket>(function));
}

void AxBjhgXiZiLianPage::sendRequest()
{
    table_->setHidden(true);
    planQuery_ = std::make_unique<AxTradeQueryOperation>();
    if (AxTradeConfigration::sharedManager().usermodels())
        planQuery_->sendRequestWithSubSysNo(103, 9607, 0, this, {});
    if (mode_ == Register)
        if (auto p = stamped(452)) {
            AxNetEvent e(p);
            e.setSenderId(kBankSender);
            answers_.send(e, kBankSender, this);
        }
    AxBjhgAgencyKit::sendCapitalQuery(this, answers_, kCapitalSender);
}

void AxBjhgXiZiLianPage::setUpDefaultVars()
{
    planPeriod_ = QStringLiteral("9");
    planDate_ = QStringLiteral("0");
    transStatusValue_ = QStringLiteral("0");
    execTypeValue_ = QStringLiteral("1");
    const AxUserTradeInfoModels* a = AxTradeConfigration::sharedManager().usermodels();
    fundAccountSrc_ = a ? a->account : QString();
    account_->setText(fundAccountSrc_);
    transType_->setText(QStringLiteral("银转证"));
    money_->setText(QStringLiteral("人民币"));
    begin_->setText(axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")));
    // An eight-character setting counts only when it is a date.
    const QString setting = configText("bjhg_entrust_date");
    const bool valid = setting.size() == 8 && QDate::fromString(setting, QStringLiteral("yyyyMMdd")).isValid();
    end_->setText(valid ? setting : QStringLiteral("29991231"));
    status_->setText(QStringLiteral("正常"));
}

void AxBjhgXiZiLianPage::clearFields()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    amount_->setText(QString());
    password_->clearSecret();
    if (mode_ == Register)
        return;
    bankField_->setText(QString());
    for (axp::Label* l : {account_, transType_, money_, begin_, end_, status_})
        l->setText(QString());
}

void AxBjhgXiZiLianPage::componentDidDisplay()
{
    sendRequest();
    setUpDefaultVars();
}

void AxBjhgXiZiLianPage::componentDidDisappear()
{
    agreement_.dismiss(); // the registration is not sent
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxBjhgXiZiLianPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& r)
{
    if (planQuery_.get() != &op)
        return;
    plans_.clear();
    const QStringList columns = r.columnNames();
    for (int row = 0; row < r.contentRowCount(); ++row) {
        QVariantMap m;
        for (const QString& c : columns)
            m.insert(c, r.contentAtRow(row, c).value_or(QString()));
        plans_ << m;
    }
    table_->setHidden(false);
    table_->reloadData();
}

void AxBjhgXiZiLianPage::tradeQueryOperationDidFail(AxTradeQueryOperation& op)
{
    if (planQuery_.get() != &op)
        return;
    plans_.clear();
    table_->setHidden(false);
    table_->reloadData();
}

axp::TableViewCell* AxBjhgXiZiLianPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    static const QString kId = QStringLiteral("planCell");
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kId);
    if (path.row >= 0 && path.row < plans_.size()) {
        const QVariantMap& p = plans_[path.row];
        cell->textLabel()->setText(QStringLiteral("%1  %2  %3").arg(p.value(QStringLiteral("bank_name")).toString(),
                                                                   p.value(QStringLiteral("occur_balance")).toString(),
                                                                   p.value(QStringLiteral("plan_status_name")).toString()));
        cell->textLabel()->setFont(axp::Font::systemFont(14));
    }
    return cell;
}

std::optional<axp::IndexPath> AxBjhgXiZiLianPage::tableViewWillSelectRowAtIndexPath(axp::TableView*,
                                                                                  const axp::IndexPath& path)
{
    choosePlan(path.row);
    return std::nullopt; // no detail page
}

void AxBjhgXiZiLianPage::choosePlan(int row)
{
    if (mode_ == Register || row < 0 || row >= plans_.size())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const QVariantMap& p = plans_[row];
    const auto v = [&p](const char* c) { return p.value(QString::fromLatin1(c)).toString(); };
    moneyTypeValue_ = v("money_type");
    fundAccountDest_ = v("fund_account_d");
    fundAccountSrc_ = v("fund_account_s");
    planPeriod_ = v("plan_period");
    planDate_ = v("plan_date");
    occurBalance_ = v("occur_balance");
    serialNo_ = v("serial_no");
    planTypeValue_ = v("plan_type");
    transStatusValue_ = v("plan_status");
    execTypeValue_ = v("exec_type");
    initDate_ = v("init_date");
    bankNo_ = v("bank_no");
    money_->setText(planMoneyName(moneyTypeValue_));
    status_->setText(v("plan_status_name"));
    begin_->setText(v("begin_date"));
    end_->setText(v("end_date"));
    transType_->setText(v("plan_type_name"));
    account_->setText(fundAccountSrc_);
    bankField_->setText(v("bank_name"));
    // A change starts from the plan's own amount; the bank password is asked each time.
    amount_->setText(mode_ == Modify ? occurBalance_ : QString());
    password_->clearSecret();
}

std::unique_ptr<AxMoneyRequest> AxBjhgXiZiLianPage::registerRequest() const
{
    auto p = stamped(9873);
    if (!p)
        return nullptr;
    const QString amount = axReadAmount(amount_->text()).normalised;
    const QList<std::pair<const char*, QString>> cols{
        {"bank_no", bankNo_}, {"bank_password", password_->text()}, {"money_type", QStringLiteral("0")},
        {"trans_status", QStringLiteral("0")}, {"reserve_balance", amount}, {"begin_date", begin_->text()},
        {"end_date", end_->text()}, {"fund_account_src", fundAccountSrc_}, {"plan_period", QStringLiteral("9")},
        {"plan_date", QStringLiteral("0")}, {"occur_balance", amount}, {"trans_type", QStringLiteral("1")},
        {"deputy_flag", QStringLiteral("1")}, {"exec_type", QStringLiteral("2")}, {"message_flag", QStringLiteral("0")},
        {"action_in", QStringLiteral("1")}, {"identity_type", QString()}, {"remark", QStringLiteral("批量代理转账")}};
    for (const auto& [c, value] : cols)
        p->insertValue(value, QString::fromLatin1(c));
    return std::make_unique<AxMoneyRequest>(p, AxMoneyContext{});
}

std::unique_ptr<AxMoneyRequest> AxBjhgXiZiLianPage::modifyRequest() const
{
    auto p = stamped(9874);
    if (!p)
        return nullptr;
    const QString amount = axReadAmount(amount_->text()).normalised;
    const QList<std::pair<const char*, QString>> cols{
        {"bank_no", bankNo_}, {"bank_password", password_->text()}, {"money_type", moneyTypeValue_},
        {"trans_status", transStatusValue_}, {"begin_date", begin_->text()}, {"end_date", end_->text()},
        {"reserve_balance", amount}, {"fund_account_src", fundAccountSrc_}, {"fund_account_dest", fundAccountDest_},
        {"plan_period", planPeriod_}, {"plan_date", planDate_}, {"occur_balance", amount}, {"trans_type", planTypeValue_},
        {"deputy_flag", QStringLiteral("1")}, {"exec_type", execTypeValue_}, {"serial_no", serialNo_},
        {"init_date", initDate_}};
    for (const auto& [c, value] : cols)
        p->insertValue(value, QString::fromLatin1(c));
    return std::make_unique<AxMoneyRequest>(p, AxMoneyContext{});
}

std::unique_ptr<AxMoneyRequest> AxBjhgXiZiLianPage::cancelRequest() const
{
    auto p = stamped(9875);
    if (!p)
        return nullptr;
    // The plan's own source account, written after the stamp so that it is the one sent.
    p->insertValue(fundAccountSrc_, QStringLiteral("fund_account"));
    p->insertValue(moneyTypeValue_, QStringLiteral("money_type"));
    p->insertValue(serialNo_, QStringLiteral("serial_no"));
    p->insertValue(initDate_, QStringLiteral("init_date"));
    return std::make_unique<AxMoneyRequest>(p, AxMoneyContext{});
}

void AxBjhgXiZiLianPage::confirm()
{
    amount_->resignFirstResponder();
    password_->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (mode_ != Cancel) {
        const AxAmount a = axReadAmount(amount_->text());
        if (a.kind != AxAmount::Valid || axp::leadingDouble(a.normalised) < 0.0001)
            return planMessage(QStringLiteral("预留金额不合法，请重新输入!"));
        if (password_->text().isEmpty())
            return planMessage(QStringLiteral("银行密码不能为空!"));
    }
    if (account_->text().isEmpty())
        return planMessage(QStringLiteral("资金账号不能为空"));
    std::unique_ptr<AxMoneyRequest> r = mode_ == Register ? registerRequest() : mode_ == Modify ? modifyRequest() : cancelRequest();
    if (!r)
        return;
    // The words of the codes the request carries, captured with it; a cancel carries the
    // plan's account and currency only.
    QMap<QString, QString>& words = r->context().shown;
    words.insert(QStringLiteral("money_type"), money_->text());
    AxMoneyConfirmation c;
    c.title = QString::fromUtf8(kPlanTitles[mode_]);
    c.message = QStringLiteral("资金账号:%1").arg(account_->text());
    if (mode_ == Cancel) {
        c.message += QStringLiteral("\n币种:%1").arg(money_->text());
    } else {
        words.insert(QStringLiteral("trans_type"), transType_->text());
        words.insert(QStringLiteral("bank_name"), bankField_->text());
        words.insert(QStringLiteral("trans_status"), status_->text());
        c.message += QStringLiteral("\n转账类型:%1\n银行账号:%2\n币种:%3\n预留金额:%4\n起始日期:%5\n结束日期:%6\n触发状态:%7")
                         .arg(transType_->text(), bankField_->text(), money_->text(), r->value(QStringLiteral("reserve_balance")),
                              r->value(QStringLiteral("begin_date")), r->value(QStringLiteral("end_date")), status_->text());
    }
    AxBjhgAgencyKit::confirm(std::move(r), std::move(c), mode_, outcomes_, agreement_, this);
}

bool AxBjhgXiZiLianPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    AxBjhgAgencyKit::finish(o, outcomes_, this);
    return true;
}

bool AxBjhgXiZiLianPage::onNetResponse(AxNetEvent& event)
{
    answers_.dispatch(event);
    return true;
}

bool AxBjhgXiZiLianPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                const QString& replacement)
{
    return f != amount_ || amountFilter_.shouldChange(f, range, replacement);
}

bool AxBjhgXiZiLianPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

} // namespace ax
