#include "trade/pledge/refinancing/AxPromiseCreditPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/refinancing/AxRefinancePackets.h"
#include "widgets/form/AxAmountRule.h"

#include <functional>

namespace ax {

AX_REGISTER_FACTORY(AxPromiseCreditPage, "createREFFinancePromisePage:", &AxPromiseCreditPage::createREFFinancePromisePage);
AX_REGISTER_FACTORY(AxPromiseCreditPage, "createREFMarginPromisePage:", &AxPromiseCreditPage::createREFMarginPromisePage);

namespace {

// The form's modes: bit 0 the variant (1 securities), bit 1 the promisable row answered,
// bit 2 the rate row answered. A row's mask names the modes it shows in.
unsigned promiseRowModes(const std::function<bool(bool securities, bool promisable, bool rate)>& shown)
{
    unsigned mask = 0;
    for (int m = 0; m < 8; ++m)
        if (shown(m & 1, m & 2, m & 4))
            mask |= 1u << m;
    return mask;
}

axp::Rect promisePageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

} // namespace

QObject* AxPromiseCreditPage::createREFFinancePromisePage(const QVariant&)
{
    auto* page = new AxPromiseCreditPage(promisePageFrame(), 0);
    page->setTargetName(QStringLiteral("REFFinancePromisePage"));
    page->askPromisable();
    return page;
}

QObject* AxPromiseCreditPage::createREFMarginPromisePage(const QVariant&)
{
    auto* page = new AxPromiseCreditPage(promisePageFrame(), 1);
    page->setTargetName(QStringLiteral("REFMarginPromisePage"));
    return page;
}

AxPromiseCreditPage::AxPromiseCreditPage(const axp::Rect& frame, int pageType)
    : AxRefinanceFormPage(frame, Counter::Credit, 34, 130), pageType_(pageType)
{
    setTitle(financing() ? QStringLiteral("融资约定申报") : QStringLiteral("融券约定申报"));
    const unsigned securitiesOnly = promiseRowModes([](bool s, bool, bool) { return s; });
    const unsigned financingOnly = promiseRowModes([](bool s, bool, bool) { return !s; });
    const unsigned promisable = promiseRowModes([](bool, bool p, bool) { return p; });
    const unsigned rate = promiseRowModes([](bool, bool, bool r) { return r; });

    account_ = pickerField();
    account_->setObjectName(QStringLiteral("refAccount"));
    accounts_ = new AxFormPicker<AxStockAccountModel>(account_, QStringLiteral("选择股东账号"),
                                                      [](const AxStockAccountModel& a) {
                                                          AxStockAccountModel copy = a;
                                                          return copy.accountKey();
                                                      });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    form()->addRow(QStringLiteral("股东账号"), account_, securitiesOnly);
    code_ = numberField();
    code_->setObjectName(QStringLiteral("refStockCode"));
    followCode(code_, [this](const QString& code) {
        lookedUp_ = code;
        inputsChanged();
        sendCodeLookup(code, 0, kLookupSender);
    });
    form()->addRow(QStringLiteral("股票代码"), code_, securitiesOnly);
    name_ = valueLabel();
    form()->addRow(QStringLiteral("股票名称"), name_, securitiesOnly);
    currency_ = pickerField();
    currency_->setObjectName(QStringLiteral("refCurrency"));
    currencies_ = choice(currency_, QStringLiteral("选择币种"), AxRefTables::currencies());
    form()->addRow(QStringLiteral("币种类别"), currency_, financingOnly);
    term_ = pickerField();
    term_->setObjectName(QStringLiteral("refTerm"));
    terms_ = choice(term_, QStringLiteral("选择期限天数"), AxRefTables::terms());
    // Another term or mode: the rate and the promisable figure of the last ones go, those
    // of the new ones are asked.
    terms_->setOnChosen([this](int) { inputsChanged(); });
    form()->addRow(QStringLiteral("期限天数"), term_);
    mode_ = pickerField();
    mode_->setObjectName(QStringLiteral("refMode"));
    modes_ = choice(mode_, QStringLiteral("选择约定模式"), AxRefTables::promiseModes());
    modes_->setOnChosen([this](int) {
        applyDateRule();
        inputsChanged();
    });
    form()->addRow(QStringLiteral("转融通约定模式"), mode_);
    start_ = dateField(QStringLiteral("选择起始日期"));
    start_->setObjectName(QStringLiteral("refStartDate"));
    form()->addRow(QStringLiteral("起始日期"), start_);
    end_ = dateField(QStringLiteral("选择终止日期"));
    end_->setObjectName(QStringLiteral("refEndDate"));
    form()->addRow(QStringLiteral("终止日期"), end_);
    promisable_ = valueLabel();
    promisable_->setObjectName(QStringLiteral("refPromisable"));
    form()->addRow(financing() ? QStringLiteral("可约金额") : QStringLiteral("可约数量"), promisable_, promisable);
    rate_ = valueLabel();
    rate_->setObjectName(QStringLiteral("refRate"));
    form()->addRow(QStringLiteral("约定利率"), rate_, rate);
    amount_ = numberField();
    amount_->setObjectName(QStringLiteral("refAmount"));
    filterTyping(amount_, AxTypingRule::of(AxTypingKind::WholeAmount));
    form()->addRow(financing() ? QStringLiteral("委托金额") : QStringLiteral("委托数量"), amount_);
    if (axp::Label* l = form()->labelOf(mode_))
        l->setAdjustsFontSizeToFitWidth(true);

    const QString noLink = QStringLiteral("无法连接到服务器，请稍后重试一下");
    // An answered figure shows its row; a confirmation that waited for it goes on.
    const auto show = [this](axp::Label* label, bool& shown, const QString& text) {
        label->setText(text);
        shown = true;
        applyMode();
        resumeConfirm();
    };
    answers()
        .on(kAmountSender,
            [this] {
                AxFormKey k{{AxFormKey::Mode, codeOf(modes_)}};
                if (!financing())
                    k.with(AxFormKey::Code, lookedUp_).with(AxFormKey::Market, exchangeType_).with(AxFormKey::Term, codeOf(terms_));
                return k;
            },
            [this, show](AxTablePacket& a) {
                const QMap<QString, QString> row = rowsOf(a).value(0);
                show(promisable_, promisableShown_,
                     row.value(financing() ? QStringLiteral("high_balance") : QStringLiteral("high_amount")));
            },
            noLink, [this](const AxTradeAnswerVerdict&) { failed(); })
        .clears([this] { promisable_->setText(QString()); })
        .reasks([this] {
            if (!codeOf(modes_).isEmpty() && (financing() || (!stockName_.isEmpty() && !codeOf(terms_).isEmpty())))
                askPromisable();
        });
    answers()
        .on(kRateSender, [this] { return AxFormKey{{AxFormKey::Term, codeOf(terms_)}}; },
            [this, show](AxTablePacket& a) { show(rate_, rateShown_, rowsOf(a).value(0).value(QStringLiteral("ref_rate"))); },
            noLink, [this](const AxTradeAnswerVerdict&) { failed(); })
        .clears([this] { rate_->setText(QString()); })
        .reasks([this] {
            if (!codeOf(terms_).isEmpty())
                askRate();
        });
    answers().on(kLookupSender, [this] { return AxFormKey{{AxFormKey::Code, lookedUp_}}; }, [this](AxTablePacket& a) {
        a.locateRow(1);
        exchangeType_ = a.getStringValue(QStringLiteral("exchange_type")).value_or(QString());
        stockName_ = a.getStringValue(QStringLiteral("stock_name")).value_or(QString());
        if (stockName_.isEmpty())
            return;
        name_->setText(stockName_);
        inputsChanged();
        loadAccounts();
        // The promisable quantity belongs to a mode and a term: without them (a form reset
        // after a placed promise) it is asked once they are chosen, never refused meanwhile.
        if (!codeOf(modes_).isEmpty() && !codeOf(terms_).isEmpty())
            askPromisable();
    }, noLink, [this](const AxTradeAnswerVerdict&) {
        clearForm(); // nothing of the last stock stays on the form
        failed();
    });

    // The form scrolls above the list, which keeps at least three rows in sight.
    finishLayout(frame.height() - 150, 112, financing() ? 9018 : 9012);
    applyMode();
    askRate();
}

AxPromiseCreditPage::~AxPromiseCreditPage() = default;

void AxPromiseCreditPage::applyMode()
{
    form()->setMode((financing() ? 0 : 1) | (promisableShown_ ? 2 : 0) | (rateShown_ ? 4 : 0));
    applyDateRule();
    layoutBelowForm();
}

void AxPromiseCreditPage::applyDateRule()
{
    const QString mode = mode_->text();
    bool enabled;
    if (mode == QStringLiteral("T+0约定") || mode == QStringLiteral("T+1约定"))
        enabled = false;
    else if (mode == QStringLiteral("混合"))
        enabled = true;
    else
        return;
    for (axp::TextField* f : {start_, end_}) {
        f->setEnabled(enabled);
        f->setAlpha(enabled ? 1.0 : 0.4);
        // The date stays; greyed it reads as out of reach.
        f->setTextColor(enabled ? QColor(0x37, 0x37, 0x37) : QColor(0xa0, 0xa0, 0xa0));
    }
}

void AxPromiseCreditPage::askPromisable()
{
    if (financing()) {
        auto p = stamped<AxRefinanceConventionMoneyQuery>();
        p->setRefpreapplyMode(codeOf(modes_).isEmpty() ? QStringLiteral("0") : codeOf(modes_));
        ask(p, kAmountSender);
        return;
    }
    auto p = stamped<AxRefinanceConventionAmountQuery>();
    p->setRefpreapplyMode(codeOf(modes_));
    p->setStockCode(code_->text());
    p->setExchangeType(exchangeType_);
    p->setRefTerm(codeOf(terms_));
    ask(p, kAmountSender);
}

void AxPromiseCreditPage::askRate()
{
    auto p = stamped<AxRefinanceConventionRateQuery>();
    p->setRefTerm(codeOf(terms_).isEmpty() ? QStringLiteral("3") : codeOf(terms_));
    ask(p, kRateSender);
}

void AxPromiseCreditPage::loadAccounts()
{
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    AxUserTradeInfoModels* record = session.usermodels();
    if (!record)
        return;
    if (!record->allStockAccountReq) {
        session.sendMarginStockAccountRequest();
        return;
    }
    QList<AxStockAccountModel> list;
    for (const AxStockAccountModel* a : record->allStockAccountModels())
        if (a)
            list << *a;
    accounts_->setItems(list);
    showAccountOf(exchangeType_.isEmpty() ? QStringLiteral("1") : exchangeType_);
}

void AxPromiseCreditPage::showAccountOf(const QString& exchangeType)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* wanted = record ? record->accountModelWithExchangeType(exchangeType) : nullptr;
    const QList<AxStockAccountModel>& list = accounts_->items();
    for (int i = 0; wanted && i < list.size(); ++i)
        if (list[i].stockAccount == wanted->stockAccount && list[i].exchangeType == wanted->exchangeType) {
            accounts_->select(i);
            return;
        }
}

void AxPromiseCreditPage::onStockAccountReceived() { loadAccounts(); }

void AxPromiseCreditPage::componentWillDisplay()
{
    AxRefinanceFormPage::componentWillDisplay();
    if (!financing()) {
        AxTradeConfigration::sharedManager().setStockAccountLister(this);
        loadAccounts();
    }
}

void AxPromiseCreditPage::componentWillDisappear()
{
    AxRefinanceFormPage::componentWillDisappear();
    if (!financing())
        AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
}

void AxPromiseCreditPage::confirmPressed()
{
    endTyping();
    AxFormValidators checks;
    const auto filled = [](const axp::TextField* f) { return [f] { return !f->text().trimmed().isEmpty(); }; };
    if (financing()) {
        checks.add(filled(currency_), QStringLiteral("币种类别不能为空！"));
    } else {
        checks.add(filled(account_), QStringLiteral("股东账号不能为空！"));
        checks.add(filled(code_), QStringLiteral("股票代码不能为空！"));
    }
    checks.add(filled(term_), QStringLiteral("期限天数不能为空！"));
    checks.add(filled(mode_), QStringLiteral("约定模式不能为空！"));
    checks.add(filled(start_), QStringLiteral("起始日期不能为空！"));
    checks.add(filled(end_), QStringLiteral("终止日期不能为空！"));
    // The securities variant asks a quantity: its messages name it so.
    const QString amountName = financing() ? QStringLiteral("委托金额") : QStringLiteral("委托数量");
    checks.addAmount(amount_, amountName + QStringLiteral("不能为空！"), amountName + QStringLiteral("输入不正确！"), 0);
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    // The promisable figure and the rate shown are those of the mode, stock and term sent.
    QList<int> shown;
    if (promisableShown_)
        shown << kAmountSender;
    if (rateShown_)
        shown << kRateSender;
    if (!figuresCurrent(shown, [this](int kind) { kind == kRateSender ? askRate() : askPromisable(); }))
        return;
    const QString amount = axReadAmount(amount_->text(), 0).normalised;
    const bool mixed = codeOf(modes_) == QLatin1String("2");
    std::shared_ptr<AxTablePacket> packet;
    if (financing()) {
        auto p = stamped<AxRefinanceConventionRz>();
        p->setMoneyType(codeOf(currencies_));
        p->setEntrustBalance(amount);
        p->setRefTerm(codeOf(terms_));
        p->setRefpreapplyMode(codeOf(modes_));
        if (mixed) {
            p->setStartDate(start_->text());
            p->setEndDate(end_->text());
        }
        packet = p;
    } else {
        auto p = stamped<AxRefinanceConventionRq>();
        p->setStockCode(code_->text());
        p->setEntrustAmount(amount);
        p->setRefTerm(codeOf(terms_));
        p->setRefpreapplyMode(codeOf(modes_));
        p->setExchangeType(exchangeType_);
        if (mixed) {
            p->setStartDate(start_->text());
            p->setEndDate(end_->text());
        }
        packet = p;
    }
    // Drawn from the request: the codes it carries, shown as the form names them; the
    // dates only where the mode sends them, the amount or quantity in the variant's words.
    AxMoneyContext context;
    const auto word = [&](const char* column, const QString& text) {
        context.shown.insert(QString::fromLatin1(column), text);
        return text;
    };
    QString text;
    if (financing())
        text += QStringLiteral("币种类别:%1\r").arg(word("money_type", AxRefTables::textOf(AxRefTables::currencies(), sent(packet, QStringLiteral("money_type")))));
    else
        text += QStringLiteral("股票代码:%1\r股票名称:%2\r").arg(sent(packet, QStringLiteral("stock_code")), word("stock_name", name_->text()));
    text += QStringLiteral("期限天数:%1\r约定模式:%2\r")
                .arg(word("ref_term", AxRefTables::textOf(AxRefTables::terms(), sent(packet, QStringLiteral("ref_term")))),
                     word("refpreapply_mode", AxRefTables::textOf(AxRefTables::promiseModes(), sent(packet, QStringLiteral("refpreapply_mode")))));
    if (mixed)
        text += QStringLiteral("起始日期:%1\r终止日期:%2\r").arg(sent(packet, QStringLiteral("start_date")), sent(packet, QStringLiteral("end_date")));
    // The counter's rate of the term sent, as answered for that term (no column of the promise).
    if (const QString rate = currentFigure(kRateSender, QStringLiteral("ref_rate")); rateShown_ && !rate.isEmpty()) {
        context.figures.insert(QStringLiteral("约定利率"), rate);
        text += QStringLiteral("约定利率:%1\r").arg(rate);
    }
    text += financing() ? QStringLiteral("委托金额:%1\r").arg(sent(packet, QStringLiteral("entrust_balance")))
                        : QStringLiteral("委托数量:%1\r").arg(sent(packet, QStringLiteral("entrust_amount")));
    confirmOrder(packet, text, std::move(context));
}

void AxPromiseCreditPage::keyboardShown()
{
    if (amount_->isFirstResponder())
        formScroll()->setContentOffset(axp::Point(0, financing() ? 50 : 130), false);
}

void AxPromiseCreditPage::keyboardHidden() { formScroll()->setContentOffset(axp::Point(0, 0), false); }

void AxPromiseCreditPage::clearForm()
{
    code_->setText(QString());
    amount_->setText(QString());
    accounts_->select(-1);
    name_->setText(QString());
    stockName_.clear();
    currencies_->select(-1);
    terms_->select(-1);
    modes_->select(-1);
    promisable_->setText(QString());
    rate_->setText(QString());
    lookedUp_.clear();
    inputsChanged();
}

} // namespace ax
