#include "trade/repo/AxNelkPreDrawDownPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/repo/AxSZBjhgPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AX_REGISTER_FACTORY(AxNelkPreDrawDownPage, "createPage:", &AxNelkPreDrawDownPage::createPage);

QObject* AxNelkPreDrawDownPage::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxNelkPreDrawDownPage(axp::Rect(0, 0, s.width(), s.height() - 44));
}

AxNelkPreDrawDownPage::AxNelkPreDrawDownPage(const axp::Rect& frame) : AxViewPage(frame), amountKit_(this, [this](const QString& t) { return nelk::cents(t) > nelk::cents(available_->text()); })
{
    setTitle(QStringLiteral("预约取款"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor(nelk::kPageBackground));
    const qreal W = frame.width();
    const char* const labels[] = {"资金账号", "可预约取款金额", "预约取款金额"};
    for (int i = 0; i < 3; ++i)
        nelk::rowLabel(this, axp::Rect(10, 15 + 32 * i, 130, 30), QString::fromUtf8(labels[i]));
    fund_ = nelk::rowField(this, axp::Rect(140, 15, W - 150, 30), false);
    available_ = nelk::rowField(this, axp::Rect(140, 47, W - 150, 30), false);
    amount_ = nelk::rowField(this, axp::Rect(140, 79, W - 150, 30), true);
    amount_->setObjectName(QStringLiteral("nelkDrawDownAmountField"));
    amount_->setPlaceholder(QStringLiteral("请输入预约取款金额"));
    amountKit_.attach(amount_);
    const qreal bw = (W - 40) / 2;
    auto* confirm = nelk::formButton(this, axp::Rect(10, 120, bw, 30), QStringLiteral("确定"), true);
    confirm->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    confirm->setKeptAboveKeyboard(true);
    auto* reset = nelk::formButton(this, axp::Rect(bw + 30, 120, bw, 30), QStringLiteral("重置"), false);
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetPressed(); }, this);
    list_ = new AxStockPositionView(axp::Rect(0, 160, W, std::max<qreal>(100, frame.height() - 160)), this);
    list_->setFuctionID(28514);
    list_->params().insert(QStringLiteral("action_in"), QStringLiteral("2"));
    list_->setDelegate(this);
    answers_.on(kCapitalSender, nelk::clientKey, [this](AxTablePacket& a) {
        a.locateRow(1);
        available_->setText(a.getStringValue(QStringLiteral("enable_balance")).value_or(QString()));
    }, QStringLiteral("可用资金查询失败"));
    // The fund account is the logged-in one until the list names it.
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        fund_->setText(record->account);
}

AxNelkPreDrawDownPage::~AxNelkPreDrawDownPage() { AxNetworkController::removeNetworkListener(this); }

void AxNelkPreDrawDownPage::componentDidDisplay()
{
    list_->sendRequest();
    sendBankCapitalQuery();
}

void AxNelkPreDrawDownPage::componentDidDisappear()
{
    endEditing(true);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    list_->pageWillDisappear();
    AxNetworkController::removeNetworkListener(this);
}

void AxNelkPreDrawDownPage::sendBankCapitalQuery() { nelk::askCapital(this, answers_, kCapitalSender); }

void AxNelkPreDrawDownPage::getReturnPacket(AxTablePacket&)
{
    const AxPositionQueryModel& m = list_->model();
    fundAccounts_.clear();
    for (int i = 0; i < m.count(); ++i)
        fundAccounts_ << nelk::rowValue(m, i, QStringLiteral("fund_account"));
    if (!fundAccounts_.isEmpty() && !fundAccounts_.first().isEmpty())
        fund_->setText(fundAccounts_.first());
}

void AxNelkPreDrawDownPage::userSelectedCode(const QString& code)
{
    if (fundAccounts_.contains(code) && !code.isEmpty())
        fund_->setText(code);
}

void AxNelkPreDrawDownPage::resetPressed()
{
    amountKit_.reset();
}

void AxNelkPreDrawDownPage::confirmPressed()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const AxAmount amount = axReadAmount(amount_->text());
    std::optional<QString> failure;
    if (amount.kind == AxAmount::Empty)
        failure = QStringLiteral("预约取款金额不能为空！");
    else if (fund_->text().isEmpty())
        failure = QStringLiteral("资金账户不能为空！");
    else if (amount.kind != AxAmount::Valid)
        failure = QStringLiteral("%1不能为0或空,请确认并重新输入！").arg(QStringLiteral("预约取款金额"));
    else if (nelk::cents(amount.normalised) > nelk::cents(available_->text()))
        failure = nelk::amountRefusal(QStringLiteral("预约取款金额"), QStringLiteral("可预约取款金额"));
    if (failure) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxSZBjhgCashOrder>();
    record->setLoginInfoToPacket(*p);
    p->setEntrustBalance(amount.normalised);
    p->setActionIn(QStringLiteral("1"));
    std::unique_ptr<AxMoneyRequest> request = nelk::stamped(p, fund_->text());
    AxMoneyConfirmation c;
    c.message = QStringLiteral("%1:%2\r%3:%4\r")
                    .arg(QStringLiteral("资金账号"), fund_->text(), QStringLiteral("预约取款金额"), request->value(QStringLiteral("entrust_balance")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxNelkPreDrawDownPage::onNetResponse(AxNetEvent& event) { return answers_.dispatch(event), true; }

bool AxNelkPreDrawDownPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Every answer takes the amount; a request not found keeps the form as it was.
    if (!o.resolved || o.placed())
        amount_->setText(QString());
    // Placed (or found placed), or perhaps (unknown): the funds and the bookings are asked again.
    if (o.placed() || o.unknown()) {
        sendBankCapitalQuery();
        list_->sendRequest();
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, nelk::outcomeText(o, QStringLiteral("预约取款已提交，委托编号：%1"), QStringLiteral("预约取款已提交")));
    return true;
}

} // namespace ax
