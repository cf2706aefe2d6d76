#include "trade/pledge/refinancing/AxLendingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/refinancing/AxRefinancePackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AX_REGISTER_FACTORY(AxLendingPage, "createPage:", &AxLendingPage::createPage);

QObject* AxLendingPage::createPage(const QVariant&)
{
    auto* page = new AxLendingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTargetName(QStringLiteral("lendingPage"));
    return page;
}

AxLendingPage::AxLendingPage(const axp::Rect& frame)
    : AxRefinanceFormPage(frame, Counter::Securities, 32, 130)
{
    setTitle(QStringLiteral("转融通出借"));
    code_ = numberField();
    code_->setObjectName(QStringLiteral("refStockCode"));
    followCode(code_, [this](const QString& code) { lookUp(code); });
    form()->addRow(QStringLiteral("股票代码"), code_);
    name_ = valueLabel();
    name_->setObjectName(QStringLiteral("refStockName"));
    form()->addRow(QStringLiteral("股票名称"), name_);
    term_ = pickerField();
    term_->setObjectName(QStringLiteral("refTerm"));
    terms_ = choice(term_, QStringLiteral("选择期限天数"), AxRefTables::terms());
    // Another term: the rate of the last one goes, the rate of this one is asked.
    terms_->setOnChosen([this](int) { inputsChanged(); });
    form()->addRow(QStringLiteral("期限天数"), term_);
    rate_ = valueLabel();
    rate_->setObjectName(QStringLiteral("refRate"));
    form()->addRow(QStringLiteral("年化利率"), rate_);
    declaration_ = pickerField();
    declaration_->setObjectName(QStringLiteral("refDeclaration"));
    declarations_ = choice(declaration_, QStringLiteral("选择申报类别"), AxRefTables::declarations());
    declarations_->setOnChosen([this](int) { applyDeclaration(); });
    form()->addRow(QStringLiteral("申报类别"), declaration_);
    agreement_ = numberField();
    agreement_->setObjectName(QStringLiteral("refAgreement"));
    form()->addRow(QStringLiteral("约定号"), agreement_);
    lendable_ = valueLabel();
    lendable_->setObjectName(QStringLiteral("refLendable"));
    form()->addRow(QStringLiteral("可出借数"), lendable_);
    quantity_ = numberField();
    quantity_->setObjectName(QStringLiteral("refQuantity"));
    filterTyping(quantity_, AxTypingRule::of(AxTypingKind::WholeAmount));
    form()->addRow(QStringLiteral("委托数量"), quantity_);

    const QString noLink = QStringLiteral("无法连接到服务器，请稍后重试一下");
    answers().on(kLookupSender, [this] { return AxFormKey{{AxFormKey::Code, lookedUp_}}; }, [this](AxTablePacket& a) {
        a.locateRow(1);
        stockName_ = a.getStringValue(QStringLiteral("stock_name")).value_or(QString());
        exchangeType_ = a.getStringValue(QStringLiteral("exchange_type")).value_or(QString());
        if (stockName_.isEmpty())
            return;
        name_->setText(stockName_);
        AxTradeConfigration& session = AxTradeConfigration::sharedManager();
        if (AxUserTradeInfoModels* record = session.usermodels(); record && !record->allStockAccountReq)
            session.sendStockAccountRequest();
        else
            accountsKnown();
    }, noLink, [this](const AxTradeAnswerVerdict&) {
        clearForm(); // nothing of the last stock stays on the form
        failed();
    });
    // The lendable quantity of the stock in its stockholder account, the rate of its term.
    answers()
        .on(kLendableSender,
            [this] { return AxFormKey{{AxFormKey::Code, lookedUp_}, {AxFormKey::Market, exchangeType_}, {AxFormKey::Account, stockAccount_}}; },
            [this](AxTablePacket& a) {
                const QString amount = rowsOf(a).value(0).value(QStringLiteral("enable_amount"));
                // A whole number of shares: "1000.00" reads 1000.
                lendable_->setText(amount.isEmpty() ? QString() : QString::number(axp::leadingInteger(amount.trimmed())));
                resumeConfirm();
            },
            noLink, [this](const AxTradeAnswerVerdict&) { failed(); })
        .clears([this] { lendable_->setText(QString()); });
    answers()
        .on(kRateSender, [this] { return AxFormKey{{AxFormKey::Code, lookedUp_}, {AxFormKey::Term, codeOf(terms_)}}; },
            [this](AxTablePacket& a) {
                rate_->setText(rowsOf(a).value(0).value(QStringLiteral("ref_rate")));
                resumeConfirm();
            },
            noLink, [this](const AxTradeAnswerVerdict&) { failed(); })
        .clears([this] { rate_->setText(QString()); })
        .reasks([this] {
            if (!stockName_.isEmpty())
                askRate();
        });

    finishPagedLayout(103, 403);
    applyDeclaration();
}

bool AxLendingPage::firmOrder() const { return declaration_->text() == QStringLiteral("确定委托"); }

void AxLendingPage::applyDeclaration()
{
    const bool firm = firmOrder();
    agreement_->setEnabled(firm);
    agreement_->setAlpha(firm ? 1.0 : 0.4);
    if (axp::Label* l = form()->labelOf(agreement_))
        l->setAlpha(firm ? 1.0 : 0.4);
}

void AxLendingPage::userSelectedCode(const QString& code)
{
    if (code.isEmpty())
        return;
    code_->setText(code);
    lookUp(code);
}

void AxLendingPage::userSelectedRowData(const AxPositionRowData& row)
{
    // Told right after the row's code: the holding lends from its own account.
    if (row.codeValue != lookedUp_)
        return;
    heldAccount_ = row.stockAccount;
    heldExchange_ = row.exchangType;
}

void AxLendingPage::lookUp(const QString& code)
{
    // Another stock: nothing of the last one stays to be lent.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    lookedUp_ = code;
    heldAccount_.clear();
    heldExchange_.clear();
    stockName_.clear();
    exchangeType_.clear();
    stockAccount_.clear();
    name_->setText(QString());
    lendable_->setText(QString());
    rate_->setText(QString());
    inputsChanged();
    sendCodeLookup(code, AxRequirementsConfig::sharedManager().getAppType() == AxRequirementsConfig::AppTypeCultural ? 256 : 0,
                   kLookupSender);
}

void AxLendingPage::accountsKnown()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* a = record ? record->accountModelWithExchangeType(exchangeType_) : nullptr;
    stockAccount_ = !heldAccount_.isEmpty() && (heldExchange_.isEmpty() || heldExchange_ == exchangeType_)
                        ? heldAccount_
                        : a ? a->stockAccount : QString();
    inputsChanged();
    askLendable();
    askRate();
}

void AxLendingPage::askLendable()
{
    auto lendable = stamped<AxRefinanceLoanAmountQuery>();
    lendable->setStockCode(lookedUp_);
    lendable->setStockAccount(stockAccount_);
    lendable->setExchangeType(exchangeType_);
    ask(lendable, kLendableSender);
}

void AxLendingPage::askRate()
{
    auto rate = stamped<AxRefinanceLoanRateQuery>();
    rate->setRefType(QStringLiteral("1"));
    rate->setRefBs(QStringLiteral("2"));
    rate->setStockCode(lookedUp_);
    rate->setRefTerm(codeOf(terms_));
    ask(rate, kRateSender);
}

void AxLendingPage::onStockAccountReceived()
{
    if (!stockName_.isEmpty() && stockAccount_.isEmpty())
        accountsKnown();
}

void AxLendingPage::componentWillDisplay()
{
    AxRefinanceFormPage::componentWillDisplay();
    AxTradeConfigration::sharedManager().setStockAccountLister(this);
}

void AxLendingPage::componentWillDisappear()
{
    AxRefinanceFormPage::componentWillDisappear();
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
}

void AxLendingPage::confirmPressed()
{
    endTyping();
    AxFormValidators checks;
    checks.add([this] { return !code_->text().trimmed().isEmpty(); }, QStringLiteral("股票代码不能为空！"));
    checks.add([this] { return !term_->text().isEmpty(); }, QStringLiteral("期限天数不能为空！"));
    checks.add([this] { return !firmOrder() || !agreement_->text().trimmed().isEmpty(); }, QStringLiteral("约定号不能为空！"));
    checks.addAmount(quantity_, QStringLiteral("委托数量不能为空！"), QStringLiteral("委托数量输入不正确！"), 0);
    // An order for a stock the counter has not named goes nowhere.
    checks.add([this] { return !stockName_.isEmpty() && lookedUp_ == code_->text(); }, QStringLiteral("股票代码不存在！"));
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    // The lendable quantity and the rate of the stock, account and term sent.
    if (!figuresCurrent({kLendableSender, kRateSender}, [this](int kind) { kind == kRateSender ? askRate() : askLendable(); }))
        return;
    // No more than the account may lend: the counter would refuse it.
    if (!lendable_->text().isEmpty() &&
        axp::leadingInteger(axReadAmount(quantity_->text(), 0).normalised) > axp::leadingInteger(lendable_->text())) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("委托数量超过可出借数量！"));
        return;
    }
    auto p = stamped<AxRefinanceLoanTrade>();
    p->setStockCode(code_->text());
    p->setEntrustAmount(axReadAmount(quantity_->text(), 0).normalised);
    p->setStockAccount(stockAccount_);
    p->setExchangeType(exchangeType_);
    p->setRefTerm(codeOf(terms_));
    if (firmOrder())
        p->setCbpconferId(agreement_->text().trimmed());
    // What the order carries: the agreement number of a firm order only. Beside it the
    // counter's rate of the term sent, the figure answered for that term (the lendable
    // quantity is no part of the order).
    AxMoneyContext context;
    context.shown.insert(QStringLiteral("stock_name"), name_->text());
    const QString term = AxRefTables::textOf(AxRefTables::terms(), sent(p, QStringLiteral("ref_term")));
    context.shown.insert(QStringLiteral("ref_term"), term);
    QString text = QStringLiteral("股票代码:%1\r股票名称:%2\r期限天数:%3\r").arg(sent(p, QStringLiteral("stock_code")), name_->text(), term);
    if (const QString rate = currentFigure(kRateSender, QStringLiteral("ref_rate")); !rate.isEmpty()) {
        context.figures.insert(QStringLiteral("年化利率"), rate);
        text += QStringLiteral("年化利率:%1\r").arg(rate);
    }
    if (firmOrder())
        text += QStringLiteral("约定号:%1\r").arg(sent(p, QStringLiteral("cbpconfer_id")));
    text += QStringLiteral("委托数量:%1\r").arg(sent(p, QStringLiteral("entrust_amount")));
    confirmOrder(p, text, std::move(context));
}

void AxLendingPage::keyboardShown()
{
    axp::ScrollView* area = formScroll();
    const qreal w = frame().width();
    area->setContentSize(axp::Size(w, frame().height() + 220));
    area->setScrollEnabled(true);
    if (!quantity_->isFirstResponder())
        return;
    const qreal point = quantity_->convertRectToView(quantity_->bounds(), area).top() + 263;
    if (point > 410)
        area->scrollRectToVisible(axp::Rect(0, point - 1, w, 1), false);
}

void AxLendingPage::keyboardHidden()
{
    axp::ScrollView* area = formScroll();
    area->setContentOffset(axp::Point(0, 0), false);
    area->setScrollEnabled(false);
    layoutBelowForm();
}

void AxLendingPage::clearForm()
{
    code_->setText(QString());
    name_->setText(QString());
    rate_->setText(QString());
    agreement_->setText(QString());
    lendable_->setText(QString());
    quantity_->setText(QString());
    stockName_.clear();
    lookedUp_.clear();
    heldAccount_.clear();
    heldExchange_.clear();
    inputsChanged();
}

} // namespace ax
