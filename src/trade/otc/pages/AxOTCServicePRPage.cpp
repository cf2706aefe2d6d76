#include "trade/otc/pages/AxOTCServicePRPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/otc/AxOtcServicePackets.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"
#include "trade/otc/pages/AxOtcPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

AX_REGISTER_FACTORY(AxOTCServicePRPage, "createOTCServiceProductBuyPage:", &AxOTCServicePRPage::createOTCServiceProductBuyPage);

namespace {

AxUserTradeInfoModels* serviceSession() { return AxTradeConfigration::sharedManager().usermodels(); }

} // namespace

QObject* AxOTCServicePRPage::createOTCServiceProductBuyPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxOTCServicePRPage(axp::Rect(0, 0, s.width(), s.height()));
    page->setData(params.toMap().value(QStringLiteral("funddata")));
    return page;
}

AxOTCServicePRPage::AxOTCServicePRPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("产品购买"));
    setNavigationStatus(0);
    setMenuStatus(2);
    setBackgroundColor(axOtcPageBackground());
    runner_ = new AxOtcGateRunner(this);
    today_ = [] { return axp::exchangeToday(); };
    const double W = width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    form_ = new AxFormView(axp::Rect(0, 15, W, 0), 40, 85, scroll_);
    codeField_ = axOtcTextField(this, AxOtcKeys::Letters);
    codeField_->setObjectName(QStringLiteral("otcServiceCode"));
    codeField_->setPlaceholder(QStringLiteral("请输入产品代码"));
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    form_->addRow(QStringLiteral("产品代码"), codeField_);
    nameLabel_ = axOtcValueLabel();
    form_->addRow(QStringLiteral("产品名称"), nameLabel_);
    priceLabel_ = axOtcValueLabel();
    form_->addRow(QStringLiteral("产品单价"), priceLabel_);
    availableLabel_ = axOtcValueLabel(QStringLiteral("--"));
    form_->addRow(QStringLiteral("可用资金"), availableLabel_);
    amountField_ = axOtcTextField(this, AxOtcKeys::Decimal);
    amountField_->setObjectName(QStringLiteral("otcServiceAmount"));
    amountField_->setPlaceholder(QStringLiteral("请输入购买金额"));
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        runner_->stop();
        AxMoneyLifecycle::sharedManager().withdraw(this);
    }, this);
    form_->addRow(QStringLiteral("购买金额"), amountField_); // an amount of money, not the unit price
    axOtcStyleLabels(form_);
    form_->setFrame(axp::Rect(0, 15, W, form_->contentHeight()));
    const double y = 15 + form_->contentHeight();
    hintLabel_ = new axp::Label(axp::Rect(10, y, W - 20, 40), scroll_);
    hintLabel_->setNumberOfLines(0);
    hintLabel_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    hintLabel_->setFont(axp::Font::systemFont(14));
    hintLabel_->setTextColor(uiColor("#666666"));
    hintLabel_->setBackgroundColor(Qt::transparent);
    submit_ = axOtcSubmitButton(QStringLiteral("委托"), axp::Rect(10, y + 50, W - 20, 30), scroll_);
    submit_->setKeptAboveKeyboard(true);
    submit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitPressed(); }, this);
    scroll_->setContentSize(axp::Size(W, y + 100));

    // The funds belong to the customer, the service's information to the code typed.
    answers_.on(kCapitalSender, [] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    }, [this](AxTablePacket& a) {
        const QString v = axOtcRows(a).value(0).value(QStringLiteral("enable_balance"));
        availableLabel_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    });
    answers_.on(kCodeSender, [this] { return AxFormKey{{AxFormKey::Code, codeField_ ? codeField_->text() : QString()}}; },
                [this](AxTablePacket& a) {
        const QList<QMap<QString, QString>> rows = axOtcRows(a);
        if (rows.isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("此产品代码没找到！"), QStringLiteral("提示"));
            return;
        }
        const QMap<QString, QString>& r = rows.first();
        productCode_ = codeField_->text();
        nameLabel_->setText(r.value(QStringLiteral("prod_name")));
        price_ = r.value(QStringLiteral("issue_price"));
        priceLabel_->setText(QStringLiteral("%1元/月").arg(price_));
        prodTaNo_ = r.value(QStringLiteral("prodta_no"));
        eContractFlag_ = r.value(QStringLiteral("econtract_flag"));
        eContractContent_ = r.value(QStringLiteral("econtract_content"));
        hintLabel_->setText(hintText());
    }, QStringLiteral("产品查询失败"));
}

int AxOTCServicePRPage::minimumMonths() const
{
    return AxSuperMarketUtils::getProductTermDic().value(codeField_->text()).toInt();
}

QString AxOTCServicePRPage::hintText() const
{
    const QString m = QString::number(minimumMonths());
    return QStringLiteral("本产品至少需购买%1个月，请输入%2或%3以上整数倍产品价格的金额").arg(m, m, m);
}

void AxOTCServicePRPage::setData(const QVariant& data)
{
    const QVariantMap m = data.toMap();
    if (!m.contains(QStringLiteral("fundCode")))
        return;
    codeField_->setText(m.value(QStringLiteral("fundCode")).toString());
    nameLabel_->setText(m.value(QStringLiteral("fundName")).toString());
    codeChanged();
}

void AxOTCServicePRPage::componentDidDisplay()
{
    scroll_->setContentOffset(axp::Point(0, 0));
    auto p = std::make_shared<AxBankCapitalQuery>();
    if (const AxUserTradeInfoModels* m = serviceSession())
        m->setLoginInfoToPacket(*p);
    p->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(p);
    answers_.send(ev, kCapitalSender, this);
}

bool AxOTCServicePRPage::onNetResponse(AxNetEvent& event)
{
    // An answer for a code the customer has typed over is dropped.
    return answers_.dispatch(event);
}

void AxOTCServicePRPage::clearProduct()
{
    productCode_.clear();
    price_.clear();
    nameLabel_->setText(QString());
    priceLabel_->setText(QString());
    amountField_->setText(QString());
    hintLabel_->setText(QString());
}

void AxOTCServicePRPage::codeChanged()
{
    runner_->stop();
    waitingTest_ = false;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const QString t = codeField_->text();
    if (t.size() > 6) {
        codeField_->setText(t.left(6));
        return;
    }
    if (t.size() == 6) {
        productCode_.clear();
        price_.clear();
        // The service's code information goes without any session field.
        auto p = std::make_shared<AxFinanceServiceCodeQuery>();
        p->setProdCode(t);
        AxNetEvent ev(p);
        answers_.send(ev, kCodeSender, this);
        codeField_->resignFirstResponder();
        return;
    }
    clearProduct();
}

bool AxOTCServicePRPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                 const QString& replacement)
{
    if (f != amountField_ || replacement.isEmpty())
        return true;
    QString next = f->text();
    next.replace(int(range.location), int(range.length), replacement);
    return axOtcAmountTyping(next);
}

bool AxOTCServicePRPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxOTCServicePRPage::submitPressed()
{
    codeField_->resignFirstResponder();
    amountField_->resignFirstResponder();
    if (runner_->running() || waitingTest_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const std::optional<int> months = axOtcServiceMonths(amountField_->text(), price_, minimumMonths());
    AxFormValidators checks;
    checks.add([&] { return !codeField_->text().isEmpty(); }, QStringLiteral("产品代码不能为空！"))
        .add([&] { return !amountField_->text().trimmed().isEmpty(); }, QStringLiteral("购买金额不能为空！"))
        .add([&] { return productCode_ == codeField_->text() && months.has_value(); }, hintText())
        // Paid now, from the available money: more than it is said before any confirmation.
        .add([&] { return !axOtcAboveAvailable(amountField_->text(), availableLabel_->text()); },
             QStringLiteral("购买金额超过可用资金！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure, QStringLiteral("提示"));
        return;
    }
    months_ = *months;
    const AxUserTradeInfoModels* m = serviceSession();
    if (m && !m->corpValidNormal()) {
        // The assessment first; the order goes on once the customer accepted a level.
        waitingTest_ = true;
        QObject* test = AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeSuitableTestPage"), QVariant());
        if (auto* page = qobject_cast<AxTradeSuitableTestPage*>(test))
            page->setDelegate(this);
        AxMessage msg(AxTradeConfigration::kMsgTradePage);
        msg.params().insert(QStringLiteral("targetpage"), QVariant::fromValue(test));
        AxTradeConfigration::sharedManager().distributeTradeMessage(msg);
        return;
    }
    runGate();
}

void AxOTCServicePRPage::testCommitSuccess()
{
    if (!waitingTest_)
        return;
    waitingTest_ = false;
    runGate();
}

void AxOTCServicePRPage::runGate()
{
    const AxUserTradeInfoModels* m = serviceSession();
    AxOtcGateRunner::Order o;
    o.code = codeField_->text();
    o.taNo = prodTaNo_;
    o.contentUrl = eContractContent_;
    o.facts.rightHeld = !(m && m->authorityStatus == QLatin1String("0"));
    // A product whose answer names no flag needs its contract.
    o.facts.flag = eContractFlag_.isEmpty() ? QStringLiteral("1") : eContractFlag_;
    QPointer<AxOTCServicePRPage> self(this);
    runner_->start(o, [self] { if (self) self->confirmOrder(); }, nullptr);
}

void AxOTCServicePRPage::confirmOrder()
{
    auto p = std::make_shared<AxServicePREntrust>();
    const AxOtcServiceDates dates = axOtcServiceDates(today_(), months_);
    p->setPayKind(QStringLiteral("0"));
    p->setProdtaNo(prodTaNo_);
    p->setBeginDate(dates.begin);
    p->setEndDate(dates.end);
    p->setProdCode(codeField_->text());
    p->setConsumeBalance(amountField_->text().trimmed());
    if (const AxUserTradeInfoModels* m = serviceSession())
        m->setLoginInfoToPacket(*p);
    AxMoneyContext c;
    c.security = codeField_->text();
    c.shown.insert(QStringLiteral("prod_name"), nameLabel_->text());
    auto order = std::make_unique<AxMoneyRequest>(p, c);
    const AxMoneyRequest& r = *order;
    // The service's term as the order carries it; the product's price and the funds are the
    // form's figures, not the order's.
    AxMoneyConfirmation conf;
    conf.message = AxFormConfirmation::text({{QStringLiteral("产品代码"), QStringLiteral("prod_code")},
                                             {QStringLiteral("产品名称"), QStringLiteral("prod_name")},
                                             {QStringLiteral("开始日期"), QStringLiteral("begin_date")},
                                             {QStringLiteral("结束日期"), QStringLiteral("end_date")},
                                             {QStringLiteral("购买金额"), QStringLiteral("consume_balance")}},
                                            [&](const QString& key) { return r.context().shown.value(key, r.value(key)); }) +
                   QStringLiteral("\r");
    conf.messageIndent = 10;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(conf), this);
}

bool AxOTCServicePRPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool onScreen = !isHidden() && window();
    componentDidDisplay(); // the money is asked again, whatever the outcome
    if (o.placed() && o.context.security == codeField_->text()) {
        codeField_->setText(QString());
        clearProduct();
    }
    if (!onScreen)
        return false;
    AxMoneyLifecycle::notify(o, axOtcOutcomeText(o, o.number));
    return true;
}

} // namespace ax
