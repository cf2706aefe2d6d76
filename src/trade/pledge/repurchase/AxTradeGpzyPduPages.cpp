#include "trade/pledge/repurchase/AxTradeGpzyPduPages.h"

#include "trade/session/AxMoneyLifecycle.h"
#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/AxRepurchasePackets.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyPduStandardPage, "createPage:", &AxTradeGpzyPduStandardPage::createPage);
AX_REGISTER_FACTORY(AxTradeGpzyPduCustomPage, "createPage:", &AxTradeGpzyPduCustomPage::createPage);

namespace key = pledge;

namespace {
constexpr int kPduTermsSender = 7785;
constexpr int kPduQuotaSender = 28540;
constexpr int kPduRateSender = 8790;

axp::Rect pduFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}
} // namespace

const QStringList& AxGpzyPduPage::fundUses()
{
    static const QStringList uses{QStringLiteral("证券交易"), QStringLiteral("企业经营"), QStringLiteral("购房装修"),
                                  QStringLiteral("流动资金"), QStringLiteral("购买物品"), QStringLiteral("其他"),
                                  QStringLiteral("新股申购")};
    return uses;
}

AxGpzyPduPage::AxGpzyPduPage(const axp::Rect& frame, const QString& kind)
    : AxViewPage(frame), kind_(kind),
      run_(this, this, [this](const QString& summary, const AxMoneyOutcome& o, bool shown) { ordersFinished(summary, o, shown); })
{
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    answers_.on(kPduQuotaSender, [this] { return AxFormKey{{AxFormKey::Product, kind_}}; }, [this](AxTablePacket& a) {
        quota_->setText(gpzy::firstValue(a, QStringLiteral("c_used_quota"), QStringLiteral("0.00")));
    });
    // A confirmation drawn for the last product or date goes with them.
    answers_.setOnChange([this] { run_.withdraw(); });
}

void AxGpzyPduPage::termsChanged()
{
    run_.withdraw(); // the terms change under an open confirmation
    answers_.refresh();
    if (inputRows_.isEmpty())
        return;
    for (axp::Label* l : {registerFee_.data(), commission_.data(), predict_.data()})
        l->setText(QStringLiteral("--"));
    transaction_.reset();
    transaction_ = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(inputRows_, this);
}

axp::TextField* AxGpzyPduPage::pickerField(const QString& text)
{
    auto* f = new axp::TextField(axp::Rect());
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setFont(axp::Font::systemFont(14));
    f->setText(text);
    // The drop-down mark of a picker row.
    auto* mark = new axp::ImageView(axp::Rect(0, 0, 20, 20));
    mark->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("accounttype")));
    mark->setObjectName(QStringLiteral("gpzyDropDown"));
    f->setRightView(mark);
    f->setRightViewMode(axp::TextFieldViewMode::Always);
    return f;
}

void AxGpzyPduPage::build()
{
    const qreal w = width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, w, height() - 42), this);
    scroll_->setBackgroundColor(Qt::transparent);
    form_ = std::make_unique<gpzy::AxGpzyForm>(scroll_, w);
    addTermRows();
    quota_ = form_->addLabelRow(QStringLiteral("我的剩余额度"), QStringLiteral("--"));
    applySum_ = new axp::Label(axp::Rect());
    applySum_->setFont(axp::Font::systemFont(14));
    applySum_->setBackgroundColor(Qt::transparent);
    inputButton_ = gpzy::inputButton(nullptr, axp::Rect());
    inputButton_->setObjectName(QStringLiteral("gpzyInput"));
    inputButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { inputBtnPress(); }, this);
    form_->addControlRow(QStringLiteral("申请金额合计"), applySum_, inputButton_, 44);
    registerFee_ = form_->addLabelRow(QStringLiteral("质押登记费"));
    commission_ = form_->addLabelRow(QStringLiteral("佣金"));
    predict_ = form_->addLabelRow(QStringLiteral("预计实际到账金额"));
    fundUseField_ = pickerField(fundUses().first());
    form_->addControlRow(QStringLiteral("资金用途"), fundUseField_);
    fundUse_ = new AxFormPicker<QString>(fundUseField_, QStringLiteral("选择资金用途"), [](const QString& s) { return s; });
    fundUse_->setOnChosen([this](int) { run_.withdraw(); });
    fundUse_->setItems(fundUses());
    fundUse_->select(0);
    addLowerRows();
    scroll_->setContentSize(axp::Size(w, std::max(height() - 40, form_->bottom() + 34)));
    submitButton_ = gpzy::submitButton(this, axp::Rect(15, height() - 38, w - 30, 30), QStringLiteral("提交"));
    submitButton_->setObjectName(QStringLiteral("gpzySubmit"));
    submitButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitBtnPress(); }, this);
}

void AxGpzyPduPage::sendQuotaQuery()
{
    auto p = std::make_shared<AxRepurchaseDebtQuery>();
    gpzy::send(p, kPduQuotaSender, this, answers_, [&] {
        p->setSrpKind(kind_);
        p->setSrpApplyType(QStringLiteral("0"));
    });
}

void AxGpzyPduPage::inputBtnPress()
{
    curProductItem_.insert(QStringLiteral("delegate"), QVariant::fromValue<QObject*>(this));
    curProductItem_.insert(QStringLiteral("srpKindCode"), kindCode_);
    curProductItem_.insert(QStringLiteral("srpKind"), kind_);
    curProductItem_.insert(QStringLiteral("kindDays"), kindDays_);
    curProductItem_.insert(QStringLiteral("date_back"), dateBack());
    gpzy::open(QStringLiteral("gpzycanpledgestockpage"), curProductItem_);
}

void AxGpzyPduPage::canPledgeStockPageSubmitData(QObject*, const QList<QVariantMap>& rows)
{
    run_.withdraw();
    inputRows_ = rows;
    applySum_->setText(gpzy::sumOf(rows, key::AxStockApplyMoneyKey));
    for (axp::Label* l : {registerFee_.data(), commission_.data(), predict_.data()})
        l->setText(QStringLiteral("--"));
    transaction_.reset();
    transaction_ = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(inputRows_, this);
}

void AxGpzyPduPage::transactionApplyOrCoverCheck(AxTradePacketTransaction&, AxRepurchasedaimaCheck& p)
{
    p.setSrpKind(kind_);
    p.setSrpKindCode(kindCode_);
    p.setFunderNo(funderNo_);
    p.setEntrustDate(checkEntrustDate());
    p.setDateBack(dateBack());
    p.setJoinContractId(QString());
}

void AxGpzyPduPage::transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p)
{
    const QString fee = p.value(key::AxParamPledgeRegisterFeeKey).toString();
    const QString commission = p.value(key::AxParamCommissionFeeKey).toString();
    registerFee_->setText(fee);
    commission_->setText(commission);
    predict_->setText(gpzy::money(gpzy::cents(applySum_->text()) - gpzy::cents(fee) - gpzy::cents(commission)));
}

void AxGpzyPduPage::transactionParamCheckDidFail(AxTradePacketTransaction&)
{
    for (axp::Label* l : {registerFee_.data(), commission_.data(), predict_.data()})
        l->setText(QString());
}

void AxGpzyPduPage::submitBtnPress()
{
    if (run_.busy())
        return;
    if (!gpzy::hasMoney(applySum_->text())) {
        (new axp::AlertView(QStringLiteral("提示"), QStringLiteral("\n请输入金额\n"), nullptr, QStringLiteral("确认")))->show();
        return;
    }
    if (!figuresReady())
        return;
    QString message = QStringLiteral("产品名称: %1\n产品代码: %2\n对应利率: %3\n申请金额合计: %4")
                          .arg(productName(), kindCode_, rate_ ? rate_->text() : QString(), applySum_->text());
    // The fees and what reaches the cash as the form shows them: what the loan costs is
    // confirmed too.
    const std::pair<const char*, axp::Label*> fees[] = {
        {"质押登记费", registerFee_.data()}, {"佣金", commission_.data()}, {"预计实际到账金额", predict_.data()}};
    for (const auto& [title, label] : fees)
        if (label && !label->text().isEmpty() && label->text() != QLatin1String("--"))
            message += QStringLiteral("\n%1: %2").arg(QString::fromUtf8(title), label->text());
    message += gpzy::AxGpzyOrderRun::lines(inputRows_, AxTradePacketTransactionKind::InitEntrust, QStringLiteral("申请金额"));
    message += QStringLiteral("\n质押交易一旦成交，不可撤销。\n股票在质押期间不可卖出。");
    // The orders are built now, from the form as it is confirmed; "确认" stops a fee check
    // still running and sends them.
    run_.confirm(AxTradePacketTransactionKind::InitEntrust, inputRows_, confirmationTitle(), message, [this] {
        if (transaction_ && !transaction_->isFinished())
            transaction_.reset();
    });
}

void AxGpzyPduPage::transactionInitOrCoverEntrust(AxTradePacketTransaction&, AxRepurchaseInitEntrust& p)
{
    p.setPapercontId(papercontId_);
    p.setSrpKind(kind_);
    p.setSrpKindCode(kindCode_);
    p.setFunderNo(funderNo_);
    p.setDateBack(dateBack());
    p.setFundUsage(fundUseField_->text());
    p.setJoinContractId(QString());
}

void AxGpzyPduPage::ordersFinished(const QString& summary, const AxMoneyOutcome& o, bool shown)
{
    if (shown)
        AxMoneyLifecycle::notify(o, summary);
    // What was placed, or may have been, used the quota: it is asked again (a page not on
    // screen asks it when shown).
    if (shown)
        sendQuotaQuery();
    // A choice made since is the customer's new one. Of the run's own, a placed or unknown
    // order leaves the form (never sent twice); a refused one stays to be sent again.
    if (inputRows_ != run_.records())
        return;
    inputRows_ = gpzy::AxGpzyOrderRun::keptAfter(inputRows_, o, AxTradePacketTransactionKind::InitEntrust);
    applySum_->setText(inputRows_.isEmpty() ? QString() : gpzy::sumOf(inputRows_, key::AxStockApplyMoneyKey));
    for (axp::Label* l : {registerFee_.data(), commission_.data(), predict_.data()})
        l->setText(QString());
}

void AxGpzyPduPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    answers_.forgetAsked();
    // A fee check stops; a confirmed run of orders is the lifecycle's and goes to its end.
    transaction_.reset();
}

// ---- standard product

QObject* AxTradeGpzyPduStandardPage::createPage(const QVariant& params)
{
    auto* page = new AxTradeGpzyPduStandardPage(pduFrame());
    page->setParamInfo(params.toMap());
    page->setTitle(QStringLiteral("标准产品"));
    return page;
}

AxTradeGpzyPduStandardPage::AxTradeGpzyPduStandardPage(const axp::Rect& frame) : AxGpzyPduPage(frame, QStringLiteral("0"))
{
    build();
    answers_.on(kPduTermsSender, [] { return AxFormKey(); }, [this](AxTablePacket& a) { productsAnswered(a); });
    auto p = std::make_shared<AxRepurchaseQixianlilvQuery>();
    gpzy::send(p, kPduTermsSender, this, answers_, [&] { p->setSrpKind(QStringLiteral("0")); });
}

void AxTradeGpzyPduStandardPage::addTermRows()
{
    productField_ = pickerField(QString());
    productField_->setObjectName(QStringLiteral("gpzyProduct"));
    form_->addControlRow(QStringLiteral("产品名称"), productField_);
    product_ = new AxFormPicker<QString>(productField_, QStringLiteral("选择产品类型"), [this](const QString& k) {
        for (const auto& [days, record] : products_)
            if (days == k)
                return gpzy::textOf(record, key::AxSrpKindNameKey);
        return k;
    });
    product_->setOnChosen([this](int index) {
        if (listing_)
            return;
        currentKindDays_ = product_->items().value(index);
        reloadContent();
    });
    dateBack_ = form_->addLabelRow(QStringLiteral("还款日期"));
    rate_ = form_->addLabelRow(QStringLiteral("对应利率"), QString(), QStringLiteral("%/年"));
}

void AxTradeGpzyPduStandardPage::addLowerRows()
{
    initialBalance_ = form_->addLabelRow(QStringLiteral("融资起点金额"), QStringLiteral("--"));
    reportUnit_ = form_->addLabelRow(QStringLiteral("融资累进额"), QStringLiteral("--"));
    advanceBuy_ = form_->addLabelRow(QStringLiteral("是否允许提前归还"), QStringLiteral("--"));
    delay_ = form_->addLabelRow(QStringLiteral("是否允许展期"), QStringLiteral("--"));
    interestPeriod_ = form_->addLabelRow(QStringLiteral("结息模式"), QStringLiteral("--"));
    priDelay_ = form_->addLabelRow(QStringLiteral("本金逾期违约金率"), QStringLiteral("--"), QStringLiteral("%/年"));
}

void AxTradeGpzyPduStandardPage::setParamInfo(const QVariantMap& params)
{
    if (!params.contains(QStringLiteral("productArray")))
        return;
    const QVariantList all = params.value(QStringLiteral("productArray")).toList();
    products_.clear();
    for (const QVariant& v : all) {
        const QVariantMap r = v.toMap();
        products_.append({gpzy::textOf(r, key::AxSrpKindNameKey), r});
    }
    const int row = int(axp::leadingInteger(params.value(QStringLiteral("row")).toString()));
    if (row >= 0 && row < all.size()) {
        const QVariantMap r = all.at(row).toMap();
        currentKindDays_ = gpzy::textOf(r, key::AxSrpKindDaysKey);
        productField_->setText(gpzy::textOf(r, key::AxSrpKindNameKey));
    }
    setProductItems();
}

void AxTradeGpzyPduStandardPage::setProductItems()
{
    QStringList keys;
    for (const auto& [k, r] : products_)
        keys << k;
    listing_ = true;
    product_->setItems(keys);
    listing_ = false;
}

QStringList AxTradeGpzyPduStandardPage::productKeys() const { return product_->items(); }

void AxTradeGpzyPduStandardPage::productsAnswered(AxTablePacket& a)
{
    // Keyed by term: the product chosen in the list is found again by its term, and a later
    // row of the same term replaces an earlier one.
    products_.clear();
    for (const QVariantMap& row : gpzy::answerRows(a)) {
        const QString days = row.value(QStringLiteral("srp_kind_days")).toString();
        if (days.isEmpty())
            continue;
        const QVariantMap record = AxPledgeRecord::fromRow(AxPledgeRecordKind::ProductTerms, row);
        bool replaced = false;
        for (auto& [k, r] : products_)
            if (k == days) {
                r = record;
                replaced = true;
            }
        if (!replaced)
            products_.append({days, record});
    }
    setProductItems();
    reloadContent();
}

void AxTradeGpzyPduStandardPage::reloadContent()
{
    if (currentKindDays_.isEmpty())
        return;
    run_.withdraw(); // the terms change under an open confirmation
    QVariantMap current;
    for (int i = 0; i < products_.size(); ++i)
        if (products_[i].first == currentKindDays_) {
            current = products_[i].second;
            product_->select(i);
        }
    curProductItem_ = current;
    kindCode_ = gpzy::textOf(current, key::AxSrpKindCodeKey);
    kindDays_ = gpzy::textOf(current, key::AxSrpKindDaysKey);
    funderNo_ = gpzy::textOf(current, key::AxFunderNoKey);
    papercontId_ = gpzy::textOf(current, key::AxPapercontIdKey);
    productField_->setText(gpzy::textOf(current, key::AxSrpKindNameKey));
    dateBack_->setText(gpzy::textOf(current, key::AxDateBackKey));
    rate_->setText(gpzy::textOf(current, key::AxSrpInterestRateKey));
    initialBalance_->setText(gpzy::textOf(current, key::AxInitialBalanceKey));
    reportUnit_->setText(gpzy::textOf(current, key::AxReportUnitKey));
    advanceBuy_->setText(gpzy::yesNo(gpzy::textOf(current, key::AxAdvanceBuyFlagKey)));
    delay_->setText(gpzy::yesNo(gpzy::textOf(current, key::AxDelayFlagKey)));
    interestPeriod_->setText(gpzy::interestPattern(gpzy::textOf(current, key::AxInterestPeriodTypeKey)));
    priDelay_->setText(gpzy::textOf(current, key::AxPriDelayRateKey));
    fundUse_->select(0);
    termsChanged();
    sendQuotaQuery();
}

QString AxTradeGpzyPduStandardPage::productName() const { return productField_->text(); }
QString AxTradeGpzyPduStandardPage::dateBack() const { return dateBack_->text(); }

QString AxTradeGpzyPduStandardPage::checkEntrustDate() const
{
    const QString d = gpzy::textOf(curProductItem_, key::AxEntrustDateKey);
    return d.isEmpty() ? gpzy::today() : d;
}

void AxTradeGpzyPduStandardPage::componentDidDisplay() { sendQuotaQuery(); }

// ---- custom product

QObject* AxTradeGpzyPduCustomPage::createPage(const QVariant& params)
{
    auto* page = new AxTradeGpzyPduCustomPage(pduFrame());
    page->setParamInfo(params.toMap());
    page->setTitle(QStringLiteral("私人定制产品"));
    return page;
}

AxTradeGpzyPduCustomPage::AxTradeGpzyPduCustomPage(const axp::Rect& frame) : AxGpzyPduPage(frame, QStringLiteral("34"))
{
    build();
    const qreal w = width();
    warning_ = gpzy::label(this, axp::Rect(15, height() - 38 - 52, w - 30, 50), QString(), 12, "#CB101A");
    warning_->setTextColor(Qt::red);
    warning_->setNumberOfLines(3);
    warning_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    warning_->hide();
    scroll_->setFrame(axp::Rect(0, 0, w, height() - 42 - 54));
    answers_.on(kPduTermsSender, [this] { return AxFormKey{{AxFormKey::Product, kindCode_}}; },
                [this](AxTablePacket& a) { termsAnswered(a); });
    // The rate of the end date shown.
    answers_.on(kPduRateSender, [this] { return AxFormKey{{AxFormKey::Product, kindCode_}, {AxFormKey::Date, endDate_->text()}}; },
                [this](AxTablePacket& a) {
                    rate_->setText(gpzy::firstValue(a, QStringLiteral("expire_year_rate"), QStringLiteral("--")));
                    if (std::exchange(submitWaits_, false))
                        submitBtnPress();
                },
                QString(), [this](const AxTradeAnswerVerdict&) { submitWaits_ = false; })
        .clears([this] {
            submitWaits_ = false;
            rate_->setText(QStringLiteral("--"));
        })
        .reasks([this] { sendRateCheck(); });
}

bool AxTradeGpzyPduCustomPage::figuresReady()
{
    if (answers_.current(kPduRateSender))
        return true;
    if (!answers_.waiting(kPduRateSender))
        sendRateCheck();
    submitWaits_ = true;
    return false;
}

void AxTradeGpzyPduCustomPage::addTermRows()
{
    name_ = form_->addLabelRow(QStringLiteral("产品名称"), QStringLiteral("私人定制"));
    entryDate_ = form_->addLabelRow(QStringLiteral("初始交易日期"), gpzy::today());
    endDate_ = new axp::TextField(axp::Rect());
    endDate_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    endDate_->setFont(axp::Font::systemFont(14));
    endDate_->setObjectName(QStringLiteral("gpzyEndDate"));
    form_->addControlRow(QStringLiteral("终止日期"), endDate_);
    new gpzy::AxGpzyDateField(endDate_, QStringLiteral("选择终止日期"), {}, [this](const QString&) { termsChanged(); });
    rate_ = form_->addLabelRow(QStringLiteral("对应利率"), QString(), QStringLiteral("%/年"));
}

void AxTradeGpzyPduCustomPage::addLowerRows()
{
    range_ = form_->addLabelRow(QStringLiteral("期限范围"), QStringLiteral("--"));
    initialBalance_ = form_->addLabelRow(QStringLiteral("融资起点金额"), QStringLiteral("--"));
    reportUnit_ = form_->addLabelRow(QStringLiteral("融资累进额"), QStringLiteral("--"));
    advanceBuy_ = form_->addLabelRow(QStringLiteral("是否允许提前归还"), QStringLiteral("--"));
    delay_ = form_->addLabelRow(QStringLiteral("是否允许展期"), QStringLiteral("--"));
    interestPeriod_ = form_->addLabelRow(QStringLiteral("结息模式"), QStringLiteral("--"));
    advRate_ = form_->addLabelRow(QStringLiteral("提前归还违约金率"), QStringLiteral("--"));
    advRow_ = 16;
    priDelay_ = form_->addLabelRow(QStringLiteral("本金逾期违约金率"), QStringLiteral("--"));
    form_->setRowHidden(advRow_, true);
}

void AxTradeGpzyPduCustomPage::setParamInfo(const QVariantMap& params)
{
    if (params.isEmpty())
        return;
    curProductItem_ = params;
    kindDays_ = gpzy::textOf(params, key::AxSrpKindDaysKey);
    kindCode_ = gpzy::textOf(params, key::AxSrpKindCodeKey);
    funderNo_ = gpzy::textOf(params, key::AxFunderNoKey);
    papercontId_ = gpzy::textOf(params, key::AxPapercontIdKey);
    exchange_ = gpzy::textOf(params, key::AxExchangeTypeKey);
    name_->setText(gpzy::textOf(params, key::AxSrpKindNameKey));
    entryDate_->setText(gpzy::today());
    customKindDays_ = kindDays_;
}

void AxTradeGpzyPduCustomPage::componentDidDisplay()
{
    if (fundUseField_->text().isEmpty())
        fundUse_->select(0);
    auto terms = std::make_shared<AxRepurchaseQixianlilvQuery>();
    gpzy::send(terms, kPduTermsSender, this, answers_, [&] {
        terms->setSrpKind(QStringLiteral("34"));
        terms->setSrpKindDays(customKindDays_);
        terms->setFunderNo(funderNo_);
        terms->setExchangeType(exchange_);
    });
    sendQuotaQuery();
}

void AxTradeGpzyPduCustomPage::termsAnswered(AxTablePacket& a)
{
    const QVariantMap row = gpzy::answerRows(a).value(0);
    auto value = [&](const char* c, const QString& fallback = QStringLiteral("--")) {
        const QString v = row.value(QString::fromLatin1(c)).toString();
        return v.isEmpty() ? fallback : v;
    };
    if (endDate_->text().isEmpty()) {
        if (!value("entrust_date", {}).isEmpty())
            entryDate_->setText(value("entrust_date"));
        if (!value("date_back", {}).isEmpty()) {
            endDate_->setText(value("date_back"));
            termsChanged();
            if (!answers_.waiting(kPduRateSender))
                sendRateCheck();
        }
    }
    if (!value("exchange_type", {}).isEmpty()) {
        exchange_ = value("exchange_type");
        curProductItem_.insert(QStringLiteral("exchange_type"), exchange_);
    }
    range_->setText(QStringLiteral("%1-%2").arg(value("down_limit_date"), value("up_limit_date")));
    initialBalance_->setText(value("initial_balance"));
    reportUnit_->setText(value("report_unit"));
    advance_ = value("advance_buy_flag", {}) == QLatin1String("1");
    advanceBuy_->setText(gpzy::yesNo(value("advance_buy_flag", {})));
    delay_->setText(gpzy::yesNo(value("delay_flag", {})));
    interestPeriod_->setText(gpzy::interestPattern(value("interest_period_type", {})));
    advRate_->setText(QStringLiteral("%1  %/年").arg(value("adv_rate")));
    warning_->setText(QStringLiteral("如提前归还，须支付补偿金。提前归还补偿金=提前归还金额*(%1%/365)*提前天数，提前天数多于%2天的按%3天算。")
                          .arg(value("adv_rate"), value("max_penalty_days"), value("max_penalty_days")));
    priDelay_->setText(QStringLiteral("%1  %/年").arg(value("pri_delay_rate")));
    relayLastRows();
}

void AxTradeGpzyPduCustomPage::relayLastRows()
{
    form_->setRowHidden(advRow_, !advance_);
    warning_->setHidden(!advance_);
    scroll_->setContentSize(axp::Size(width(), form_->bottom() + 34));
}

void AxTradeGpzyPduCustomPage::sendRateCheck()
{
    auto p = std::make_shared<AxRepurchasedaimaCheck>();
    gpzy::send(p, kPduRateSender, this, answers_, [&] {
        p->setStockAccount(gpzy::stockAccount(exchange_));
        p->setExchangeType(exchange_);
        p->setStockCode(QString());
        p->setFunderNo(funderNo_);
        p->setEntrustAmount(QStringLiteral("0"));
        p->setEntrustDate(gpzy::today());
        p->setJoinContractId(QString());
        p->setSrpKindCode(kindCode_);
        p->setSrpKind(QStringLiteral("34"));
        p->setDateBack(endDate_->text());
    });
}

QString AxTradeGpzyPduCustomPage::productName() const { return name_->text(); }
QString AxTradeGpzyPduCustomPage::dateBack() const { return endDate_->text(); }
QString AxTradeGpzyPduCustomPage::checkEntrustDate() const { return entryDate_->text(); }

} // namespace ax
