#include "trade/repo/AxBjhgEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/repo/AxBjhgPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

AX_REGISTER_FACTORY(AxBjhgEntrustPage, "createPage:", &AxBjhgEntrustPage::createPage);

namespace {

constexpr unsigned kEndDateMode = 1u << 1;
void bjhgMessage(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }
AxUserTradeInfoModels* bjhgAccount() { return AxTradeConfigration::sharedManager().usermodels(); }
QString bjhgDay(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

} // namespace

QObject* AxBjhgEntrustPage::createPage(const QVariant& params) { return new AxBjhgEntrustPage(params.toMap()); }

bool AxBjhgEntrustPage::entrustModeAmount() { return configText("trade_bjhg_entrust_mode") == QLatin1String("1"); }

AxBjhgEntrustPage::AxBjhgEntrustPage(const QVariantMap& params)
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }()),
      amountFilter_(AxTypingRule::of(AxTypingKind::RepoMoney))
{
    setTitle(QStringLiteral("报价回购买入"));
    setMenuStatus(2);
    setPageCacheType(1);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const double W = width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    scroll_->setBackgroundColor(Qt::transparent);
    form_ = new AxFormView(axp::Rect(0, 0, W, 40 * 11), 40, 140, scroll_);

    codeField_ = new axp::TextField(axp::Rect(), nullptr);
    codeField_->setObjectName(QStringLiteral("bjhgCodeField"));
    codeField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    codePicker_ = new AxFormPicker<AxBjhgCodeModel>(codeField_, QStringLiteral("选择品种代码"), [](const AxBjhgCodeModel& m) {
        return QStringLiteral("%1-%2").arg(m.code, m.name);
    });
    codePicker_->setOnChosen([this](int i) {
        if (settingItems_ || i < 0 || i >= products_.size())
            return;
        amount_->setText(QString());
        chooseProduct(products_[i]);
    });
    accountField_ = new axp::TextField(axp::Rect(), nullptr);
    accountField_->setObjectName(QStringLiteral("bjhgAccountField"));
    accountField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    accountPicker_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账户"),
                                                           [](const AxStockAccountModel& a) {
                                                               AxStockAccountModel c = a;
                                                               return c.accountKey();
                                                           });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accountPicker_->setChoosesFirst(true);
    form_->addRow(QStringLiteral("品种代码"), codeField_);
    form_->addRow(QStringLiteral("股东账号"), accountField_);
    form_->addRow(QStringLiteral("品种名称"), name_ = valueLabel());
    if (AxSysConfig::counterType() != 10)
        form_->addRow(QStringLiteral("回购期限"), term_ = valueLabel());
    form_->addRow(QStringLiteral("到期年收益率"), rate_ = valueLabel());
    form_->addRow(QStringLiteral("提前购回年收益率"), earlyRate_ = valueLabel());
    form_->addRow(QStringLiteral("报价回购额度"), quota_ = valueLabel());
    form_->addRow(QStringLiteral("可用资金"), funds_ = valueLabel());
    renewRow_ = new axp::View(axp::Rect(0, 0, 130, 36), nullptr);
    renewSwitch_ = new AxCheckBoxWidgets(axp::Rect(0, 4, 90, 28), renewRow_);
    renewSwitch_->setObjectName(QStringLiteral("bjhgRenewSwitch"));
    renewSwitch_->setTitle(QStringLiteral("续约"));
    renewSwitch_->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#333333")));
    renewSwitch_->setDeletegate(this);
    renewText_ = new axp::Label(axp::Rect(0, 0, 130, 36), renewRow_);
    renewText_->setBackgroundColor(Qt::transparent);
    form_->addRow(QStringLiteral("是否续约"), renewRow_);
    endDateField_ = new axp::TextField(axp::Rect(), nullptr);
    endDateField_->setObjectName(QStringLiteral("bjhgEndDateField"));
    endDateField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    endDateField_->setDelegate(this);
    form_->addRow(QStringLiteral("结束日期"), endDateField_, kEndDateMode);
    amount_ = new axp::TextField(axp::Rect(), nullptr);
    amount_->setObjectName(QStringLiteral("bjhgAmountField"));
    amount_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    amount_->setPlaceholder(entrustModeAmount() ? QStringLiteral("请输入数量") : QStringLiteral("请输入金额"));
    amount_->setNumberInput(2);
    amount_->setDelegate(this);
    amount_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { amountChanged(); }, this);
    form_->addRow(entrustModeAmount() ? QStringLiteral("回购数量") : QStringLiteral("回购金额"), amount_);

    const double bw = W * 150 / 320;
    confirmButton_ = new axp::Button(axp::Rect(W * 4 / 320, 0, bw, 30), scroll_);
    confirmButton_->setObjectName(QStringLiteral("bjhgConfirmButton"));
    confirmButton_->setKeptAboveKeyboard(true);
    confirmButton_->setTitle(QStringLiteral("确认"));
    confirmButton_->setTitleColor(Qt::white);
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirm(); }, this);
    clearButton_ = new axp::Button(axp::Rect(W * 164 / 320, 0, bw, 30), scroll_);
    clearButton_->setObjectName(QStringLiteral("bjhgClearButton"));
    clearButton_->setTitle(QStringLiteral("重置"));
    clearButton_->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")));
    clearButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    clearButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { clearDisplay(); }, this);

    // The list belongs to the customer, the funds to the product and the account, the tiers
    // to the product: an answer of another moment is dropped, a change clears them.
    answers_.on(kCodesSender, [] { return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}}; },
                [this](AxTablePacket& a) {
        products_.clear();
        for (int row = 1; row <= a.getRowCount(); ++row) {
            a.locateRow(row);
            const auto col = [&a](const char* c) { return a.getStringValue(QString::fromLatin1(c)).value_or(QString()); };
            if (col("buy_flag") == QLatin1String("0"))
                continue;
            AxBjhgCodeModel m = AxBjhgCodeModel::fromRow(col);
            m.searchIndex = int(products_.size());
            products_ << m;
        }
        settingItems_ = true;
        codePicker_->setItems(products_);
        settingItems_ = false;
        if (!base_ && !products_.isEmpty())
            chooseProduct(products_.first());
        else if (base_)
            selectShownProduct();
    }, QStringLiteral("暂时无法进行交易，请稍候重试"), [this](const AxTradeAnswerVerdict&) { clearDisplay(); });
    answers_.on(kBalanceSender, [this] { return balanceKey(); }, [this](AxTablePacket& a) {
        a.locateRow(1);
        quotaShown_ = a.getStringValue(QStringLiteral("enable_quota")).value_or(QString());
        quota_->setText(quotaShown_);
        funds_->setText(a.getStringValue(QStringLiteral("enable_balance")).value_or(QString()));
    }, QStringLiteral("系统暂不支持此代码交易"), [this](const AxTradeAnswerVerdict&) { funds_->setText(QStringLiteral("--")); })
        .clears([this] { funds_->setText(QStringLiteral("--")); });
    answers_.declare(kTiersQuery, [this] {
        return AxFormKey{{AxFormKey::Product, base_ ? base_->code : QString()}, {AxFormKey::Market, base_ ? base_->exchangeType : QString()}};
    }).clears([this] { tiers_.clear(); });

    if (params.contains(QStringLiteral("bjhgCodeModel"))) {
        const QVariantMap m = params.value(QStringLiteral("bjhgCodeModel")).toMap();
        chooseProduct(AxBjhgCodeModel::fromRow([&m](const char* c) { return m.value(QString::fromLatin1(c)).toString(); }));
    }
    clearDisplay();
    layoutRows();
}

AxBjhgEntrustPage::~AxBjhgEntrustPage() { AxNetworkController::removeNetworkListener(this); }

axp::Label* AxBjhgEntrustPage::valueLabel()
{
    auto* l = new axp::Label(axp::Rect(), nullptr);
    l->setBackgroundColor(Qt::transparent);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumFontSize(6);
    // A little room after the longest caption ("提前购回年收益率"), as the daily cash form has.
    l->setTextIndent(6);
    return l;
}

void AxBjhgEntrustPage::layoutRows()
{
    form_->setMode(renewal_.showEndDate ? 1 : 0);
    renewSwitch_->setHidden(!renewal_.showRenew);
    renewText_->setHidden(renewal_.showRenew);
    renewSwitch_->setIsChecked(renewal_.switchOn);
    renewText_->setText(renewal_.switchOn ? QStringLiteral("是") : QStringLiteral("否"));
    const double y = form_->contentHeight() + 10;
    form_->setFrame(axp::Rect(0, 0, width(), form_->contentHeight()));
    confirmButton_->setFrame(axp::Rect(width() * 4 / 320, y, width() * 150 / 320, 30));
    clearButton_->setFrame(axp::Rect(width() * 164 / 320, y, width() * 150 / 320, 30));
    scroll_->setContentSize(axp::Size(width(), y + 60));
}

void AxBjhgEntrustPage::chooseProduct(const AxBjhgCodeModel& m)
{
    base_ = m;
    // Another product's tiers never price this one.
    tiers_.clear();
    show(m);
    answers_.refresh();
    selectShownProduct();
    sendTiers();
    sendBalance();
}

void AxBjhgEntrustPage::selectShownProduct()
{
    // The picker shows the product chosen (a product handed in may not be on the list).
    for (int i = 0; base_ && i < products_.size(); ++i)
        if (products_[i].code == base_->code && products_[i].exchangeType == base_->exchangeType)
            return codePicker_->select(i);
    codeField_->setText(base_ ? QStringLiteral("%1-%2").arg(base_->code, base_->name) : QString());
}

void AxBjhgEntrustPage::show(const AxBjhgCodeModel& m)
{
    AxMoneyLifecycle::sharedManager().withdraw(this); // the confirmation was of another product
    shown_ = m;
    name_->setText(m.name);
    // Yearly rates in per cent, as the confirmation words them.
    rate_->setText(m.expireYearRate.isEmpty() ? QString() : m.expireYearRate + QLatin1Char('%'));
    earlyRate_->setText(m.preendYearRate.isEmpty() ? QString() : m.preendYearRate + QLatin1Char('%'));
    quota_->setText(m.enableQuota);
    if (term_ && !m.bondTerm.isEmpty())
        term_->setText(m.bondTerm);
    // The product's exchange decides the account, whichever the customer chose before.
    QList<AxStockAccountModel> accounts;
    int chosen = -1;
    if (const AxUserTradeInfoModels* a = bjhgAccount()) {
        for (AxStockAccountModel* s : a->allStockAccountModels())
            if (s)
                accounts << *s;
        if (const AxStockAccountModel* s = a->accountModelWithExchangeType(m.exchangeType))
            for (int i = 0; i < accounts.size(); ++i)
                if (accounts[i].stockAccount == s->stockAccount && accounts[i].exchangeType == s->exchangeType)
                    chosen = i;
    }
    accountPicker_->setItems(accounts);
    accountPicker_->select(chosen);
    if (chosen < 0 && accountWarned_ != m.exchangeType) {
        accountWarned_ = m.exchangeType; // once per product, not per keystroke
        bjhgMessage(QStringLiteral("股东账号不存在！"));
    }
    renewal_ = AxBjhgRenewal::of(m.posteponeFlag, m.endDateFlag);
    layoutRows();
}

void AxBjhgEntrustPage::clearDisplay()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    amount_->setText(QString());
    endDate_ = axBjhgDefaultEndDate(configText("bjhg_entrust_date"), axp::exchangeToday());
    endDateField_->setText(bjhgDay(endDate_));
    if (base_)
        show(*base_);
}

void AxBjhgEntrustPage::amountChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this); // the amount under the confirmation changed
    if (!base_)
        return;
    showTierOfAmount();
    sendBalance();
}

void AxBjhgEntrustPage::showTierOfAmount()
{
    if (!base_)
        return;
    const int tier = axBjhgTierIndex(tiers_, axp::leadingDouble(amount_->text()));
    if (tier >= 0)
        show(base_->withTierRate(tiers_[tier], quota_->text()));
    else
        show(*base_);
}

AxFormKey AxBjhgEntrustPage::balanceKey() const
{
    const AxStockAccountModel* s = accountPicker_ ? accountPicker_->chosen() : nullptr;
    return AxFormKey{{AxFormKey::Product, shown_ ? shown_->code : QString()},
                     {AxFormKey::Market, shown_ ? shown_->exchangeType : QString()},
                     {AxFormKey::Account, s ? s->stockAccount : QString()}};
}

void AxBjhgEntrustPage::componentDidDisplay()
{
    sendTiers();
    sendCodes();
    sendBalance();
}

void AxBjhgEntrustPage::componentDidDisappear()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxBjhgEntrustPage::sendCodes()
{
    const AxUserTradeInfoModels* a = bjhgAccount();
    if (!a)
        return;
    auto p = std::make_shared<AxBjhgCodeQuery>();
    a->setLoginInfoToPacket(*p);
    p->setRequestNum(QStringLiteral("20"));
    AxNetEvent e(p);
    answers_.send(e, kCodesSender, this);
}

void AxBjhgEntrustPage::sendBalance()
{
    const AxUserTradeInfoModels* a = bjhgAccount();
    if (!a || !shown_)
        return;
    auto p = std::make_shared<AxBjhgEnableBalanceQuery>();
    a->setLoginInfoToPacket(*p);
    const AxStockAccountModel* s = accountPicker_->chosen();
    p->setStockAccount(s ? s->stockAccount : QString());
    p->setMoneyType(QStringLiteral("0"));
    p->setExchangeType(shown_->exchangeType);
    p->setStockCode(shown_->code);
    AxNetEvent e(p);
    answers_.send(e, kBalanceSender, this);
}

void AxBjhgEntrustPage::sendTiers()
{
    if (!bjhgAccount())
        return;
    tierQuery_ = std::make_unique<AxTradeQueryOperation>();
    tierTicket_ = answers_.ask(kTiersQuery);
    tierQuery_->sendRequestWithSubSysNo(103, 28427, 0, this, {});
}

void AxBjhgEntrustPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& r)
{
    // Only the latest list, asked for the product still chosen.
    if (tierQuery_.get() != &op || !answers_.take(kTiersQuery, tierTicket_))
        return;
    tiers_.clear();
    for (int row = 0; row < r.contentRowCount(); ++row) {
        const auto col = [&](const char* c) { return r.contentAtRow(row, QString::fromLatin1(c)).value_or(QString()); };
        AxBjhgCodeModel t = AxBjhgCodeModel::fromRow(col);
        if (t.code.isEmpty())
            break;
        t.initDate = col("init_date");
        t.lowBalance = col("low_balance");
        t.searchIndex = row;
        if (base_ && t.code == base_->code)
            tiers_ << t;
    }
    // The amount already typed takes its tier now.
    if (!amount_->text().isEmpty())
        showTierOfAmount();
}

bool AxBjhgEntrustPage::onNetResponse(AxNetEvent& event)
{
    answers_.dispatch(event);
    return true;
}

void AxBjhgEntrustPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box != renewSwitch_ || !shown_ || (shown_->posteponeFlag != 1 && shown_->posteponeFlag != 3))
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    renewal_ = AxBjhgRenewal::switched(box->isChecked(), shown_->endDateFlag);
    layoutRows();
}

bool AxBjhgEntrustPage::textFieldShouldBeginEditing(axp::TextField* f)
{
    if (f != endDateField_)
        return true;
    amount_->resignFirstResponder();
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    picker->setDate(QDateTime(endDate_, QTime(0, 0)));
    datePicker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择时间"));
    sheet->setSheetDelegate(this);
    sheet->show();
    return false;
}

bool AxBjhgEntrustPage::onSheetDidDone()
{
    if (datePicker_) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        endDate_ = datePicker_->date().date();
        endDateField_->setText(bjhgDay(endDate_));
    }
    return true;
}

bool AxBjhgEntrustPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                               const QString& replacement)
{
    return f != amount_ || amountFilter_.shouldChange(f, range, replacement);
}

bool AxBjhgEntrustPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxBjhgEntrustPage::confirm()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const AxStockAccountModel* s = accountPicker_->chosen();
    if (!s || s->stockAccount.isEmpty())
        return bjhgMessage(QStringLiteral("股东账号不能为空！"));
    const bool quantity = entrustModeAmount();
    const AxAmount amount = axReadAmount(amount_->text());
    if (amount.kind != AxAmount::Valid || axp::leadingDouble(amount.normalised) < 0.0001)
        return bjhgMessage(QStringLiteral("%1不能为0或空，请确认并重新输入！").arg(quantity ? QStringLiteral("数量") : QStringLiteral("金额")));
    if (!shown_)
        return bjhgMessage(QStringLiteral("暂时无法进行交易，请稍候重试"));
    if (renewal_.postEndDate && renewal_.showEndDate && endDate_ < axp::exchangeToday())
        return bjhgMessage(QStringLiteral("请检查时间设置"));
    const AxUserTradeInfoModels* a = bjhgAccount();
    if (!a)
        return;
    auto p = std::make_shared<AxBjhgCommitPacket>();
    a->setLoginInfoToPacket(*p);
    p->setExchangeType(shown_->exchangeType);
    p->setStockAccount(s->stockAccount);
    p->setStockCode(shown_->code);
    if (quantity) {
        p->setEntrustAmount(amount.normalised);
    } else {
        p->setEntrustBalance(amount.normalised);
        p->setEntrustPrice(shown_->expireYearRate);
    }
    p->setPostponeFlag(renewal_.switchOn ? QStringLiteral("1") : QStringLiteral("0"));
    if (renewal_.postEndDate)
        p->setEndDate(renewal_.showEndDate ? bjhgDay(endDate_) : QString::fromLatin1(kAxBjhgFixedEndDate));
    AxMoneyContext ctx;
    ctx.security = shown_->code;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // Every line is a column of the order: the rate and the end date it carries too.
    ctx.shown.insert(QStringLiteral("business_name"), QStringLiteral("买入"));
    ctx.shown.insert(QStringLiteral("stock_name"), shown_->name);
    ctx.shown.insert(QStringLiteral("postpone_flag"),
                     p->getStringValue(QStringLiteral("postpone_flag")).value_or(QString()) == QLatin1String("1") ? QStringLiteral("是")
                                                                                                              : QStringLiteral("否"));
    auto order = std::make_unique<AxMoneyRequest>(p, std::move(ctx));
    const AxMoneyRequest& r = *order;
    const auto v = [&r](const char* column) { return r.context().shown.value(QString::fromLatin1(column), r.value(QString::fromLatin1(column))); };
    AxMoneyConfirmation c;
    c.title = QStringLiteral("交易确认");
    c.message = QStringLiteral("尊敬的投资者，报价回购业务的约定利率可能与其他市场利率存在偏差，请注意其中的风险。\r买卖方向:%1\r"
                               "品种代码:%2\r品种名称:%3\r股东账号:%4")
                    .arg(v("business_name"), v("stock_code"), v("stock_name"), v("stock_account"));
    if (!quantity)
        c.message += QStringLiteral("\r到期年收益率:%1%").arg(v("entrust_price"));
    c.message += QStringLiteral("\r是否续约:%1").arg(v("postpone_flag"));
    if (renewal_.postEndDate)
        c.message += QStringLiteral("\r结束日期:%1").arg(v("end_date"));
    c.message += QStringLiteral("\r回购%1:%2").arg(quantity ? QStringLiteral("数量") : QStringLiteral("金额"),
                                                  v(quantity ? "entrust_amount" : "entrust_balance"));
    c.messageIndent = 30;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(c), this);
}

bool AxBjhgEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (!o.placed()) {
        // The order may have gone (or the list showed nothing of it): the funds are asked
        // again with the list.
        if (o.unknown())
            sendBalance();
        AxMoneyLifecycle::notify(o, o.text.isEmpty() && !o.unknown() ? QStringLiteral("委托失败") : QString());
        return true;
    }
    // Placed, or found placed once the list was asked: the form lets go of it.
    clearDisplay();
    const QString no = o.answer ? o.answer->getStringValue(QStringLiteral("entrust_no")).value_or(QString()).trimmed() : o.number;
    AxMoneyLifecycle::notify(o, o.resolved ? o.text : QStringLiteral("委托请求已提交，委托编号：%1").arg(no));
    sendBalance();
    return true;
}

} // namespace ax
