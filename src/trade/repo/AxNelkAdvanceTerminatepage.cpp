#include "trade/repo/AxNelkAdvanceTerminatepage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/repo/AxSZBjhgPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxAmountRule.h"

#include <QDate>

namespace ax {

AX_REGISTER_FACTORY(AxNelkAdvanceTerminatepage, "createAdvanceTerminatePage:", &AxNelkAdvanceTerminatepage::createAdvanceTerminatePage);
AX_REGISTER_FACTORY(AxNelkAdvanceTerminatepage, "createLargeReserveTerminatePage:",
                    &AxNelkAdvanceTerminatepage::createLargeReserveTerminatePage);

namespace {

axp::Rect nelkTerminateFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

} // namespace

QObject* AxNelkAdvanceTerminatepage::createAdvanceTerminatePage(const QVariant&)
{
    auto* page = new AxNelkAdvanceTerminatepage(nelkTerminateFrame(), 0);
    page->setObjectName(QStringLiteral("nelkAdvanceTerminatePage"));
    return page;
}

QObject* AxNelkAdvanceTerminatepage::createLargeReserveTerminatePage(const QVariant&)
{
    auto* page = new AxNelkAdvanceTerminatepage(nelkTerminateFrame(), 1);
    page->setObjectName(QStringLiteral("nelkLargeReserveTerminatePage"));
    return page;
}

AxNelkAdvanceTerminatepage::AxNelkAdvanceTerminatepage(const axp::Rect& frame, int pageType)
    : AxViewPage(frame), pageType_(pageType == 1 ? 1 : 0), amountKit_(this, [this](const QString& t) { return nelk::cents(t) > nelk::cents(available_->text()); })
{
    setTitle(QStringLiteral("提前终止"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor(nelk::kPageBackground));
    const qreal fieldW = frame.width() - 150;
    for (auto*& l : labels_)
        l = nelk::rowLabel(this, axp::Rect(), QString());
    code_ = nelk::rowField(this, axp::Rect(140, 0, fieldW, 30), false);
    name_ = nelk::rowField(this, axp::Rect(140, 0, fieldW, 30), false);
    available_ = nelk::rowField(this, axp::Rect(140, 0, fieldW, 30), false);
    date_ = nelk::rowField(this, axp::Rect(140, 0, fieldW, 30), true);
    date_->setObjectName(QStringLiteral("nelkDateField"));
    amount_ = nelk::rowField(this, axp::Rect(140, 0, fieldW, 30), true);
    amount_->setObjectName(QStringLiteral("nelkTerminateAmountField"));
    amountKit_.attach(amount_);
    // The appointment date is picked, never typed: the next thirty days from tomorrow.
    QList<QString> days;
    const QDate today = axp::exchangeToday();
    for (int i = 1; i <= 30; ++i)
        days << today.addDays(i).toString(QStringLiteral("yyyyMMdd"));
    dates_ = new AxFormPicker<QString>(date_, QStringLiteral("选择日期"), [](const QString& d) { return d; });
    dates_->setItems(days);
    dates_->setOnChosen([this](int i) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        date_->setText(dates_->items().value(i));
    });
    date_->setText(days.first());
    box_ = new AxCheckBoxWidgets(axp::Rect(), false, this);
    box_->setRepeat(true);
    box_->setDeletegate(this);
    boxLabel_ = nelk::rowLabel(this, axp::Rect(), QStringLiteral("大额预约"));
    confirm_ = nelk::formButton(this, axp::Rect(), QStringLiteral("确定"), true);
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    confirm_->setKeptAboveKeyboard(true);
    reset_ = nelk::formButton(this, axp::Rect(), QStringLiteral("重置"), false);
    reset_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetPressed(); }, this);
    list_ = new AxStockPositionView(axp::Rect(), this);
    list_->setFuctionID(28520);
    list_->setDelegate(this);
    setPageType(pageType_);
}

AxNelkAdvanceTerminatepage::~AxNelkAdvanceTerminatepage() { AxNetworkController::removeNetworkListener(this); }

void AxNelkAdvanceTerminatepage::setPageType(int type)
{
    pageType_ = type == 1 ? 1 : 0;
    box_->setIsChecked(pageType_ == 1);
    list_->params().insert(QStringLiteral("action_in"), pageType_ == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    layoutForm();
}

QString AxNelkAdvanceTerminatepage::amountLabel() const
{
    return pageType_ == 1 ? QStringLiteral("预约购回金额") : QStringLiteral("提前回购金额");
}

QString AxNelkAdvanceTerminatepage::availableLabel() const
{
    return pageType_ == 1 ? QStringLiteral("可预约购回金额") : QStringLiteral("可提前回购金额");
}

void AxNelkAdvanceTerminatepage::layoutForm()
{
    const qreal W = frame().width();
    const QString texts[] = {QStringLiteral("产品代码"), QStringLiteral("产品名称"),
                             availableLabel(),
                             QStringLiteral("预约日期"), amountLabel()};
    axp::TextField* fields[] = {code_, name_, available_, date_, amount_};
    qreal y = 15;
    for (int i = 0; i < 5; ++i) {
        const bool shown = i != 3 || pageType_ == 1;
        labels_[i]->setHidden(!shown);
        fields[i]->setHidden(!shown);
        if (!shown)
            continue;
        labels_[i]->setText(texts[i]);
        labels_[i]->setFrame(axp::Rect(10, y, 130, 30));
        fields[i]->setFrame(axp::Rect(140, y, W - 150, 30));
        y += 32;
    }
    box_->setFrame(axp::Rect(10, y + 3, 24, 24));
    boxLabel_->setFrame(axp::Rect(40, y, 120, 30));
    y += 35;
    const qreal bw = (W - 40) / 2;
    confirm_->setFrame(axp::Rect(10, y, bw, 30));
    reset_->setFrame(axp::Rect(bw + 30, y, bw, 30));
    y += 40;
    list_->setFrame(axp::Rect(0, y, W, std::max<qreal>(100, frame().height() - y)));
}

void AxNelkAdvanceTerminatepage::componentDidDisplay() { list_->sendRequest(); }

void AxNelkAdvanceTerminatepage::componentDidDisappear()
{
    endEditing(true);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    list_->pageWillDisappear();
}

void AxNelkAdvanceTerminatepage::userSelectedContract(const AxPositionRowData& row)
{
    setNelkQueryRowData(nelk::rowMap(list_->model(), row));
}

void AxNelkAdvanceTerminatepage::setNelkQueryRowData(const QMap<QString, QString>& row)
{
    if (row.isEmpty())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    code_->setText(row.value(QStringLiteral("component_code")));
    name_->setText(row.value(QStringLiteral("component_name")));
    available_->setText(row.value(QStringLiteral("entrust_balance")));
    amount_->setText(row.value(QStringLiteral("entrust_balance")));
    serialNo_ = row.value(QStringLiteral("serial_no"));
    exchangeType_ = row.value(QStringLiteral("exchange_type"));
    entrustDate_ = row.value(QStringLiteral("entrust_date"));
    stockAccount_ = row.value(QStringLiteral("stock_account"));
}

void AxNelkAdvanceTerminatepage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    const int type = box->isChecked() ? 1 : 0;
    if (type == pageType_)
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    clearForm();
    serialNo_.clear();
    exchangeType_.clear();
    entrustDate_.clear();
    stockAccount_.clear();
    setPageType(type);
    list_->sendRequest();
}

void AxNelkAdvanceTerminatepage::clearForm()
{
    for (axp::TextField* f : {amount_, code_, name_, available_})
        f->setText(QString());
}

void AxNelkAdvanceTerminatepage::resetPressed()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    clearForm();
    endEditing(true);
}

void AxNelkAdvanceTerminatepage::confirmPressed()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const AxAmount amount = axReadAmount(amount_->text());
    std::optional<QString> failure;
    if (amount.kind == AxAmount::Empty)
        failure = QStringLiteral("提前购回金额不能为空！");
    else if (code_->text().isEmpty() || serialNo_.isEmpty())
        failure = QStringLiteral("产品代码不能为空！");
    else if (pageType_ == 1 && date_->text().isEmpty())
        failure = QStringLiteral("预约日期不能为空！");
    else if (amount.kind != AxAmount::Valid)
        failure = QStringLiteral("%1不能为0或空,请确认并重新输入！").arg(amountLabel());
    else if (nelk::cents(amount.normalised) > nelk::cents(available_->text()))
        failure = nelk::amountRefusal(amountLabel(), availableLabel()); // more than the contract holds is never sent
    if (failure) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    std::shared_ptr<AxTablePacket> packet;
    if (pageType_ == 1) {
        auto p = std::make_shared<AxSZBjhgEarlyBackOrder>();
        record->setLoginInfoToPacket(*p);
        p->setEntrustBalance(amount.normalised);
        p->setExchangeType(exchangeType_);
        p->setQrpPreType(QStringLiteral("0"));
        p->setSerialNo(serialNo_);
        p->setEntrustDate(entrustDate_);
        p->setStockAccount(stockAccount_);
        p->setPreDate(date_->text());
        packet = p;
    } else {
        auto p = std::make_shared<AxSZBjhgEarlyBack>();
        record->setLoginInfoToPacket(*p);
        p->setEntrustBalance(amount.normalised);
        p->setExchangeType(exchangeType_);
        p->setSerialNo(serialNo_);
        p->setEntrustDate(entrustDate_);
        packet = p;
    }
    std::unique_ptr<AxMoneyRequest> request = nelk::stamped(packet, serialNo_);
    AxMoneyConfirmation c;
    // The contract the termination carries, by its product's name and its number.
    c.message = QStringLiteral("产品名称:%1\r合约编号:%2\r").arg(name_->text(), request->value(QStringLiteral("serial_no")));
    if (pageType_ == 1)
        c.message += QStringLiteral("%1:%2\r").arg(QStringLiteral("预约日期"), request->value(QStringLiteral("pre_date")));
    c.message += QStringLiteral("%1:%2\r").arg(amountLabel(), request->value(QStringLiteral("entrust_balance")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxNelkAdvanceTerminatepage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed or refused, found or not, the contract is picked again for the next request,
    // from the contracts as they are now.
    clearForm();
    list_->sendRequest();
    if (isHidden() || !window())
        return false;
    const bool reserve = o.function && o.function->function == 28521;
    const QString text = reserve ? nelk::outcomeText(o, QStringLiteral("大额预约终止已提交，委托编号：%1"), QStringLiteral("大额预约终止已提交"))
                                 : nelk::outcomeText(o, QStringLiteral("提前终止已提交，委托编号：%1"), QStringLiteral("提前终止已提交"));
    AxMoneyLifecycle::notify(o, text);
    return true;
}

} // namespace ax
