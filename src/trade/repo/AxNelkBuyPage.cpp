#include "trade/repo/AxNelkBuyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/repo/AxSZBjhgPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AX_REGISTER_FACTORY(AxNelkBuyPage, "createPage:", &AxNelkBuyPage::createPage);

QObject* AxNelkBuyPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxNelkBuyPage(axp::Rect(0, 0, s.width(), s.height() - 44));
    page->setCurStockCode(params.toMap().value(QStringLiteral("component_code")).toString());
    return page;
}

AxNelkBuyPage::AxNelkBuyPage(const axp::Rect& frame) : AxViewPage(frame), amountKit_(this, [this](const QString&) { return amountOutOfRange(); })
{
    alertRelay_.page = this;
    setTitle(QStringLiteral("日日丰储买入"));
    setMenuStatus(2);
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor(nelk::kPageBackground));
    const qreal W = frame.width();
    const qreal fieldW = W - 150;
    const char* const labels[] = {"股东账号", "产品名称", "产品代码",     "交易单位",        "回购期限",
                                  "最小买入单位", "到期年收益率", "提前购回年收益率", "可用资金", "回购金额"};
    const qreal tops[] = {15, 47, 79, 111, 143, 175, 207, 239, 271, 303};
    for (int i = 0; i < 10; ++i)
        nelk::rowLabel(this, axp::Rect(10, tops[i], 130, 30), QString::fromUtf8(labels[i]));
    accountField_ = nelk::rowField(this, axp::Rect(140, 15, fieldW, 30), true);
    accountField_->setObjectName(QStringLiteral("nelkAccountField"));
    productField_ = nelk::rowField(this, axp::Rect(140, 47, fieldW, 30), true);
    productField_->setObjectName(QStringLiteral("nelkProductField"));
    for (int i = 0; i < 6; ++i) {
        values_[i] = nelk::rowLabel(this, axp::Rect(146, tops[i + 2], fieldW - 6, 30), QString());
    }
    available_ = nelk::rowLabel(this, axp::Rect(146, 271, fieldW - 6, 30), QStringLiteral("--"));
    amountField_ = nelk::rowField(this, axp::Rect(140, 303, fieldW, 30), true);
    amountField_->setObjectName(QStringLiteral("nelkAmountField"));
    amountField_->setPlaceholder(QStringLiteral("请输入回购金额"));
    amountKit_.attach(amountField_);
    const qreal bw = (W - 40) / 2;
    confirm_ = nelk::formButton(this, axp::Rect(10, 346, bw, 30), QStringLiteral("提交"), true);
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    confirm_->setKeptAboveKeyboard(true);
    auto* reset = nelk::formButton(this, axp::Rect(bw + 30, 346, bw, 30), QStringLiteral("重置"), false);
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetPressed(); }, this);

    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账号"),
                                                      [](const AxStockAccountModel& a) { return AxStockAccountModel(a).accountKey(); });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    productPicker_ = new AxFormPicker<AxNelkQueryRowData>(productField_, QStringLiteral("选择产品代码"),
                                                          [](const AxNelkQueryRowData& p) { return p.productName; });
    productPicker_->setOnChosen([this](int index) {
        if (!loadingProducts_ && index >= 0 && index < productPicker_->items().size())
            setNelkQueryRowData(productPicker_->items().at(index).productCode);
    });

    answers_.on(kCapitalSender, nelk::clientKey, [this](AxTablePacket& a) {
        a.locateRow(1);
        const QString v = a.getStringValue(QStringLiteral("enable_balance")).value_or(QString()).trimmed();
        available_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    }, QStringLiteral("可用资金查询失败"));
    answers_.on(kProtocolSender, nelk::clientKey, [this](AxTablePacket& a) { protocolAnswered(a); }, QStringLiteral("协议状态查询失败"),
                [this](const AxTradeAnswerVerdict&) { confirm_->setEnabled(true); });

    // The product list: loaded once, by a list that is never on screen.
    fetcher_ = new AxStockPositionView(axp::Rect(0, 0, W, 0), this);
    fetcher_->setHidden(true);
    fetcher_->setFuctionID(28516);
    fetcher_->params().insert(QStringLiteral("version"), QString());
    fetcher_->params().insert(QStringLiteral("position_str"), QString());
    fetcher_->params().insert(QStringLiteral("request_num"), QStringLiteral("1000"));
    fetcher_->setDelegate(this);
    fetcher_->sendRequest();
}

AxNelkBuyPage::~AxNelkBuyPage() { AxNetworkController::removeNetworkListener(this); }

void AxNelkBuyPage::componentDidDisplay()
{
    initPrepareData();
    sendBankCapitalQuery();
}

void AxNelkBuyPage::componentDidDisappear()
{
    endEditing(true);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxNelkBuyPage::initPrepareData()
{
    accounts_->setItems(nelk::shenzhenAccounts());
}

void AxNelkBuyPage::sendBankCapitalQuery() { nelk::askCapital(this, answers_, kCapitalSender); }

void AxNelkBuyPage::getReturnPacket(AxTablePacket&)
{
    const AxPositionQueryModel& m = fetcher_->model();
    QList<AxNelkQueryRowData> list;
    for (int i = 0; i < m.count(); ++i) {
        AxNelkQueryRowData d;
        d.productCode = nelk::rowValue(m, i, QStringLiteral("component_code"));
        d.productName = nelk::rowValue(m, i, QStringLiteral("component_name"));
        d.tradeUnit = nelk::rowValue(m, i, QStringLiteral("buy_unit"));
        d.repurchasePeriod = nelk::rowValue(m, i, QStringLiteral("bond_term"));
        d.minBuyUnit = nelk::rowValue(m, i, QStringLiteral("low_balance"));
        d.maturityPurchaseProfit = nelk::rowValue(m, i, QStringLiteral("expire_year_rate"));
        d.advancePurchaseProfit = nelk::rowValue(m, i, QStringLiteral("preend_year_rate"));
        d.availableMoney = nelk::rowValue(m, i, QStringLiteral("enable_quota"));
        d.stockCode = nelk::rowValue(m, i, QStringLiteral("stock_code"));
        // A later row of the same product replaces the earlier one.
        auto same = std::find_if(list.begin(), list.end(), [&](const AxNelkQueryRowData& o) { return o.productCode == d.productCode; });
        if (same != list.end())
            *same = d;
        else
            list << d;
    }
    products_ = list;
    loadingProducts_ = true;
    productPicker_->setItems(list);
    loadingProducts_ = false;
    if (curStockCode_.isEmpty() && !list.isEmpty())
        curStockCode_ = list.first().productCode;
    // A product the list does not hold leaves the form empty (confirm stops at the code).
    productField_->setText(QString());
    setNelkQueryRowData(curStockCode_);
}

void AxNelkBuyPage::setNelkQueryRowData(const QString& productCode)
{
    for (const AxNelkQueryRowData& d : products_) {
        if (d.productCode != productCode && d.stockCode != productCode)
            continue;
        AxMoneyLifecycle::sharedManager().withdraw(this);
        productField_->setText(d.productName);
        values_[0]->setText(d.productCode);
        values_[1]->setText(d.tradeUnit);
        values_[2]->setText(d.repurchasePeriod);
        values_[3]->setText(d.minBuyUnit);
        values_[4]->setText(d.maturityPurchaseProfit.isEmpty() ? QString() : d.maturityPurchaseProfit + QLatin1Char('%'));
        values_[5]->setText(d.advancePurchaseProfit.isEmpty() ? QString() : d.advancePurchaseProfit + QLatin1Char('%'));
        curStockCode_ = d.productCode;
        return;
    }
}

std::optional<QString> AxNelkBuyPage::amountRefusal() const
{
    // Compared in exact cents: 1500 is off a unit of 1000.
    const qint64 amount = nelk::cents(amountField_->text()), unit = nelk::cents(values_[1]->text());
    if (amount > nelk::cents(available_->text()))
        return nelk::amountRefusal(QStringLiteral("回购金额"), QStringLiteral("可用资金"));
    if (amount < nelk::cents(values_[3]->text()))
        return QStringLiteral("回购金额不能低于最小买入单位%1元！").arg(values_[3]->text());
    if (unit > 0 && amount % unit != 0)
        return QStringLiteral("回购金额须为交易单位%1元的整数倍！").arg(values_[1]->text());
    return std::nullopt;
}

void AxNelkBuyPage::resetPressed()
{
    amountKit_.reset();
}

void AxNelkBuyPage::confirmPressed()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const AxAmount amount = axReadAmount(amountField_->text());
    std::optional<QString> failure;
    if (!accounts_->chosen() || accountField_->text().isEmpty())
        failure = QStringLiteral("股东账号不能为空！");
    else if (values_[0]->text().isEmpty())
        failure = QStringLiteral("股票代码不能为空！");
    else if (amount.kind == AxAmount::Empty)
        failure = QStringLiteral("委托金额不能为空！");
    else if (amount.kind != AxAmount::Valid)
        failure = QStringLiteral("%1不能为0或空,请确认并重新输入！").arg(QStringLiteral("回购金额"));
    else
        failure = amountRefusal();
    if (failure) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxSZBjhgNewAgreementQuery>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(accounts_->chosen()->exchangeType);
    p->setStockAccount(accounts_->chosen()->stockAccount);
    p->setAgreementType(QStringLiteral("702"));
    AxNetEvent ev(p);
    ev.setSenderId(kProtocolSender);
    confirm_->setEnabled(false);
    answers_.send(ev, kProtocolSender, this);
}

void AxNelkBuyPage::protocolAnswered(AxTablePacket& answer)
{
    confirm_->setEnabled(true);
    if (nelk::agreementSigned(answer)) {
        confirmPurchase();
        return;
    }
    nelk::askToSign(&alertRelay_, kUnsignedTag);
}

void AxNelkBuyPage::AlertRelay::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == kUnsignedTag && index == 0)
        page->openSignPage();
}

void AxNelkBuyPage::openSignPage()
{
    const AxStockAccountModel* account = accounts_->chosen();
    if (!account)
        return;
    nelk::openAgreementSigning(this, *account);
}

void AxNelkBuyPage::confirmPurchase()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* account = accounts_->chosen();
    if (!record || !account)
        return;
    const AxAmount amount = axReadAmount(amountField_->text());
    auto p = std::make_shared<AxSZBjhgBuy>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(account->exchangeType);
    p->setStockAccount(account->stockAccount);
    QString stockCode;
    for (const AxNelkQueryRowData& d : products_)
        if (d.productCode == curStockCode_)
            stockCode = d.stockCode;
    p->setStockCode(stockCode);
    p->setComponentCode(values_[0]->text());
    p->setEntrustBalance(amount.normalised);
    std::unique_ptr<AxMoneyRequest> request = nelk::stamped(p, values_[0]->text());
    request->context().shown.insert(QStringLiteral("product_name"), productField_->text());
    AxMoneyConfirmation c;
    c.message = QStringLiteral("产品代码:%1\r产品名称:%2\r委托金额:%3\r")
                    .arg(request->value(QStringLiteral("component_code")), productField_->text(),
                         request->value(QStringLiteral("entrust_balance")));
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(c), this);
}

bool AxNelkBuyPage::onNetResponse(AxNetEvent& event) { return answers_.dispatch(event), true; }

bool AxNelkBuyPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the contracts were asked: the amount goes.
    if (o.placed())
        amountField_->setText(QString());
    // Placed (or found placed), or perhaps (unknown): the funds are asked again with the list.
    if (o.placed() || o.unknown())
        sendBankCapitalQuery();
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, nelk::outcomeText(o, QStringLiteral("委托请求已提交，委托编号：%1"), QStringLiteral("委托请求已提交")));
    return true;
}

} // namespace ax
