#include "trade/otc/pages/AxOTCSPRPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ExchangeTime.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "trade/otc/AxOtcAccountPackets.h"
#include "trade/otc/AxOtcCounterPackets.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"
#include "trade/otc/pages/AxOtcPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

namespace {

using P = AxOtcProduct;
using O = AxOtcOperation;

template <int N>
QObject* createVariant(const QVariant& params)
{
    return AxOTCSPRPage::create(N, params);
}

AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCStockProductSubscribePage:", &createVariant<0>);
AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCStockProductPurchasePage:", &createVariant<1>);
AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCStockProductRedeemPage:", &createVariant<2>);
AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCProtocolApptermSubscribePage:", &createVariant<3>);
AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCBankProductSubscribePage:", &createVariant<4>);
AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCBankProductPurchasePage:", &createVariant<5>);
AX_REGISTER_FACTORY(AxOTCSPRPage, "createOTCBankProductRedeemPage:", &createVariant<6>);
// The reservations are the same form with a processing date.
AX_REGISTER_FACTORY(AxOTCReservationPage, "creatOTCStockReservationSubscribePage:", &createVariant<7>);
AX_REGISTER_FACTORY(AxOTCReservationPage, "creatOTCStockReservationPurchasePage:", &createVariant<8>);
AX_REGISTER_FACTORY(AxOTCReservationPage, "creatOTCStockReservationRedeemPage:", &createVariant<9>);

const QString kNoProduct = QStringLiteral("此产品代码没找到！");
const QString kNoAccount = QStringLiteral("您在该产品登记机构没有账户，请先开户");
const QString kPickDate = QStringLiteral("请选择处理日期");
const QString kNoOpenDate = QStringLiteral("此产品没有设置开放日");

} // namespace

const QList<AxOtcOrderVariant>& AxOTCSPRPage::variants()
{
    static const QList<AxOtcOrderVariant> all{
        {"OTCStockProductSubscribePage", "产品认购", P::Securities, O::Subscribe, "认购金额", false, true, "2", false, true},
        {"OTCStockProductPurchasePage", "产品申购", P::Securities, O::Purchase, "申购金额", false, true, "1", false, true},
        {"OTCStockProductRedeemPage", "产品赎回", P::Securities, O::Redeem, "赎回份额", true, false, "", false, false},
        {"OTCProtocolApptermSubscribePage", "预约认购", P::Trust, O::Purchase, "认购金额", false, false, "", false, false},
        {"OTCBankProductSubscribePage", "产品认购", P::Bank, O::Subscribe, "认购金额", false, true, "", false, true},
        {"OTCBankProductPurchasePage", "产品申购", P::Bank, O::Purchase, "申购金额", false, true, "", false, true},
        {"OTCBankProductRedeemPage", "产品赎回", P::Bank, O::Redeem, "赎回份额", true, false, "", false, false},
        {"OTCStockReservationSubscribePage", "预约认购", P::Reserved, O::Subscribe, "认购金额", false, false, "", true, true},
        {"OTCStockReservationPurchasePage", "预约申购", P::Reserved, O::Purchase, "申购金额", false, false, "", true, true},
        {"OTCStockReservationRedeemPage", "预约赎回", P::Reserved, O::Redeem, "赎回份额", true, false, "", true, false},
    };
    return all;
}

QObject* AxOTCSPRPage::create(int pageType, const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxOTCSPRPage(axp::Rect(0, 0, s.width(), s.height()), pageType);
    page->setData(params.toMap().value(QStringLiteral("funddata")));
    return page;
}

AxOTCSPRPage::AxOTCSPRPage(const axp::Rect& frame, int pageType) : AxOtcFormPage(frame), pageType_(pageType)
{
    const AxOtcOrderVariant& v = variant();
    targetName_ = QString::fromLatin1(v.component);
    setTitle(QString::fromUtf8(v.title));
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(0);
    setBackgroundColor(axOtcPageBackground());
    runner_ = new AxOtcGateRunner(this);
    buildForm();

    // What the customer is and has belongs to the customer; the product's records and open
    // date to the code typed; the holding to the product shown and its account.
    const auto client = [] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    };
    const auto code = [this] { return AxFormKey{{AxFormKey::Code, codeField_ ? codeField_->text() : QString()}}; };
    answers_.on(kClientInfoSender, client, [this](AxTablePacket& a) {
        organProp_ = axOtcRows(a).value(0).value(QStringLiteral("organ_prop"));
        organKnown_ = true;
        if (codeField_->text().size() == 6)
            lookUp();
    });
    answers_.on(kCapitalSender, client, [this](AxTablePacket& a) {
        const QString v = axOtcRows(a).value(0).value(QStringLiteral("enable_balance"));
        availableLabel_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    });
    answers_.on(kRiskSender, client, [](AxTablePacket& a) {
        const QMap<QString, QString> r = axOtcRows(a).value(0);
        AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels();
        if (!m)
            return;
        const QString level = r.value(QStringLiteral("risk_level"), r.value(QStringLiteral("client_risklevel")));
        if (!level.isEmpty())
            m->corpRiskLevel = m->corpRiskLevelNormal = level;
        const QString name = r.value(QStringLiteral("risk_level_name"), r.value(QStringLiteral("client_risklevel_name")));
        if (!name.isEmpty())
            m->corpRiskLevelName = name;
        const QString valid = r.value(QStringLiteral("valid_flag"));
        m->setCorpValid(!valid.isEmpty() && valid != QLatin1String("0"));
    });
    // Outside the edition whose OTC login keeps them, the product accounts are asked here.
    answers_.on(kAccountsSender, client, [this](AxTablePacket& a) {
        axOtcKeepSessionAccounts(axOtcRows(a));
        if (shown_)
            account_ = axOtcAccountByTaCode(axOtcSessionAccounts(), shown_->taCode);
    });
    answers_.on(kCodeSender, code, [this](AxTablePacket& a) { codeAnswer(a); }, QStringLiteral("产品查询失败"));
    answers_.on(kOpenDateSender, code, [this](AxTablePacket& a) {
        prodOpenDate_ = axOtcRows(a).value(0).value(QStringLiteral("prod_open_date"));
        if (prodOpenDate_ == QLatin1String("0"))
            showMessage(kNoOpenDate);
        else if (hopeDateField_ && variant().op != O::Subscribe)
            hopeDateField_->setText(prodOpenDate_);
    });
    answers_.on(kHoldingSender, [this, code] {
        return code().with(AxFormKey::Product, shown_ ? shown_->productCodeStr + QLatin1Char('/') + shown_->productTaNoStr : QString())
            .with(AxFormKey::Account, account_ ? account_->value(QStringLiteral("secum_account")).toString() : QString());
    }, [this](AxTablePacket& a) {
        const QMap<QString, QString> r = axOtcRows(a).value(0);
        allotNo_ = r.value(QStringLiteral("allot_no"));
        const QString v = r.value(QStringLiteral("enable_amount"));
        availableLabel_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    });
}

AxOTCSPRPage::~AxOTCSPRPage() = default;

void AxOTCSPRPage::buildForm()
{
    const AxOtcOrderVariant& v = variant();
    const double W = width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    // "希望处理日期" takes a wider label column than the others.
    form_ = new AxFormView(axp::Rect(0, 15, W, 0), 40, v.reservation ? 100 : 85, scroll_);
    codeField_ = axOtcTextField(this, AxOtcKeys::Letters);
    codeField_->setObjectName(QStringLiteral("otcProductCode"));
    codeField_->setPlaceholder(QStringLiteral("请输入产品代码"));
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    form_->addRow(QStringLiteral("产品代码"), codeField_);
    nameLabel_ = axOtcValueLabel();
    form_->addRow(QStringLiteral("产品名称"), nameLabel_);
    expireLabel_ = axOtcValueLabel();
    form_->addRow(QStringLiteral("到期日期"), expireLabel_);
    yieldLabel_ = axOtcValueLabel();
    form_->addRow(QStringLiteral("到期收益率"), yieldLabel_);
    if (v.startMoney) {
        startMoneyLabel_ = axOtcValueLabel();
        form_->addRow(QStringLiteral("起购金额"), startMoneyLabel_);
    }
    availableLabel_ = axOtcValueLabel(QStringLiteral("--"));
    form_->addRow(v.redeem ? QStringLiteral("可赎份额") : QStringLiteral("可用资金"), availableLabel_);
    amountField_ = axOtcTextField(this, AxOtcKeys::Decimal);
    amountField_->setObjectName(QStringLiteral("otcAmount"));
    amountField_->setPlaceholder(v.redeem ? QStringLiteral("请输入赎回份额") : QStringLiteral("请输入金额"));
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        if (gate_)
            endGate();
    }, this);
    form_->addRow(QString::fromUtf8(v.amountLabel), amountField_);
    if (v.reservation) {
        hopeDateField_ = axOtcTextField(this);
        hopeDateField_->setObjectName(QStringLiteral("otcHopeDate"));
        hopeDateField_->setPlaceholder(kPickDate);
        form_->addRow(QStringLiteral("希望处理日期"), hopeDateField_);
    }
    if (v.reservation && v.redeem && AxOtcChannel::isEditionCounter()) {
        auto* flag = axOtcTextField(this);
        flag->setObjectName(QStringLiteral("otcExceedFlag"));
        exceedFlag_ = new AxFormPicker<QString>(flag, QStringLiteral("赎回标志"), [](const QString& t) { return t; });
        exceedFlag_->setItems({QStringLiteral("取消"), QStringLiteral("顺延")});
        exceedFlag_->setOnChosen([this](int) {
            if (gate_)
                endGate();
        });
        form_->addRow(QStringLiteral("赎回标志"), flag);
    }
    axOtcStyleLabels(form_);
    const double formBottom = 15 + form_->contentHeight();
    form_->setFrame(axp::Rect(0, 15, W, form_->contentHeight()));
    submit_ = axOtcSubmitButton(QStringLiteral("提交"), axp::Rect(10, formBottom + 30, W - 20, 30), scroll_);
    submit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitPressed(); }, this);
    submit_->setKeptAboveKeyboard(true);
    const double listTop = formBottom + 70;
    const double listHeight = std::max(150.0, height() - listTop);
    list_ = new AxStockPositionView(axp::Rect(0, listTop, W, listHeight), scroll_);
    list_->setObjectName(QStringLiteral("otcProductList"));
    scroll_->setContentSize(axp::Size(W, listTop + listHeight + 1));
}

void AxOTCSPRPage::showMessage(const QString& text) const { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

void AxOTCSPRPage::ask(const std::shared_ptr<AxTablePacket>& p, int sender, int system)
{
    if (!p)
        return;
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    if (system)
        ev.setSubSystemNo(system);
    answers_.send(ev, sender, this);
}

void AxOTCSPRPage::sendCapital()
{
    auto p = std::make_shared<AxBankCapitalQuery>();
    p->setMoneyType(QStringLiteral("0"));
    ask(p, kCapitalSender);
}

void AxOTCSPRPage::sendList()
{
    const AxOtcOrderVariant& v = variant();
    list_->setDelegate(this);
    // The products of the variant's kind (its code query as a list), or its holdings.
    const O listOp = v.redeem && v.product != P::Bank ? O::Holdings : O::CodeQuery;
    const bool opwa = AxOtcChannel::usesOpwa(v.product, listOp);
    list_->setFuctionID(AxOtcChannel::functionOf(v.product, listOp));
    list_->setSubSystemID(opwa ? AxOtcChannel::kOpwaSystemNo
                               : (AxOtcChannel::isEditionCounter() ? AxOtcChannel::kEditionCounterSystemNo : 103));
    QMap<QString, QString> params;
    if (*v.listStatus)
        params.insert(QStringLiteral("en_prod_status"), QString::fromLatin1(v.listStatus));
    if (v.reservation) {
        params.insert(QStringLiteral("prod_type"), QStringLiteral("5"));
        AxTradeConfigration::sharedManager().setYuYueType(v.op == O::Subscribe  ? QStringLiteral("subscribe")
                                                          : v.op == O::Purchase ? QStringLiteral("purchase")
                                                                                : QStringLiteral("redeem"));
    }
    list_->setParams(params);
    list_->sendRequest();
}

void AxOTCSPRPage::componentWillDisplay() { ask(std::make_shared<AxUserInfoQuery>(), kClientInfoSender); }

void AxOTCSPRPage::componentDidDisplay()
{
    ask(std::make_shared<AxFundCustomerRiskLevelQuery>(), kRiskSender, AxOtcChannel::counterSystem());
    scroll_->setContentOffset(axp::Point(0, 0));
    if (!variant().redeem)
        sendCapital();
    if (axOtcSessionAccounts().isEmpty() && !AxOtcChannel::isEditionCounter())
        ask(std::make_shared<AxFinanceSecuAccountQuery>(), kAccountsSender);
    sendList();
}

bool AxOTCSPRPage::onNetResponse(AxNetEvent& event)
{
    // An answer for a code typed over (or another product, customer) is dropped.
    return answers_.dispatch(event);
}

void AxOTCSPRPage::setData(const QVariant& data)
{
    const QVariantMap m = data.toMap();
    if (!m.contains(QStringLiteral("fundCode")))
        return;
    codeField_->setText(m.value(QStringLiteral("fundCode")).toString());
    nameLabel_->setText(m.value(QStringLiteral("fundName")).toString());
    lookUp();
}

axp::TextField* AxOTCSPRPage::productCodeField() const { return codeField_; }

void AxOTCSPRPage::codeChanged()
{
    if (gate_)
        endGate();
    AxMoneyLifecycle::sharedManager().withdraw(this);
    QString t = codeField_->text();
    if (t.size() > 6) {
        codeField_->setText(t.left(6));
        return;
    }
    if (t.size() == 6) {
        codeField_->resignFirstResponder();
        // Another product: what was typed or shown for the last one goes with it.
        if (!shown_ || shown_->productCodeStr != t)
            clearProduct();
        lookUp();
        return;
    }
    clearProduct();
}

void AxOTCSPRPage::clearProduct()
{
    shown_.reset();
    account_.reset();
    nameLabel_->setText(QString());
    expireLabel_->setText(QString());
    yieldLabel_->setText(QString());
    if (startMoneyLabel_)
        startMoneyLabel_->setText(QString());
    amountField_->setText(QString());
    if (variant().redeem)
        availableLabel_->setText(QStringLiteral("--"));
}

void AxOTCSPRPage::lookUp()
{
    const AxOtcOrderVariant& v = variant();
    // Every lookup starts from nothing: no record, no account, no e-contract state of an
    // earlier product stays with the new code.
    records_.clear();
    shown_.reset();
    account_.reset();
    std::shared_ptr<AxTablePacket> p = AxOtcChannel::makeRequest(v.product, O::CodeQuery);
    if (!p)
        return;
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    AxOtcChannel::set(*p, "prod_code", codeField_->text());
    AxNetEvent ev(p);
    answers_.send(ev, kCodeSender, this);
}

void AxOTCSPRPage::codeAnswer(AxTablePacket& answer)
{
    const AxOtcOrderVariant& v = variant();
    const bool edition = AxOtcChannel::isEditionCounter();
    const QString code = codeField_->text();
    const bool individual = organProp_ == QLatin1String("0");
    records_.clear();
    for (const QMap<QString, QString>& r : axOtcRows(answer)) {
        AxOtcProductInfoData d =
            AxOtcProductInfoData::fromRow([&](const char* c) { return r.value(QString::fromLatin1(c)); }, edition);
        if (v.startMoney) {
            const bool subscribe = v.op == O::Subscribe;
            d.startMoney = r.value(individual ? QString::fromLatin1(subscribe ? "min_share" : "min_share2")
                                              : QString::fromLatin1(subscribe ? "org_lowlimit_balance" : "org_lowlimit_balance2"));
        }
        if (v.reservation && hopeDateField_) {
            if (v.op == O::Subscribe && hopeDateField_->text().isEmpty())
                hopeDateField_->setPlaceholder(QStringLiteral("%1 至 %2").arg(r.value(QStringLiteral("ipo_begin_date")),
                                                                             r.value(QStringLiteral("ipo_end_date"))));
        }
        records_ << d;
    }
    if (!records_.isEmpty())
        account_ = axOtcAccountByTaCode(axOtcSessionAccounts(), records_.first().taCode);
    const AxOtcProductInfoData* found = nullptr;
    for (const AxOtcProductInfoData& d : records_)
        if (d.productCodeStr == code) {
            found = &d;
            break;
        }
    if (!found) {
        showMessage(kNoProduct);
        return;
    }
    shown_ = *found;
    if (found->taCode != records_.first().taCode)
        account_ = axOtcAccountByTaCode(axOtcSessionAccounts(), found->taCode);
    nameLabel_->setText(found->productNameStr);
    expireLabel_->setText(found->expireDateStr);
    // The minimum is money: two decimals, the same text the mall shows for it.
    if (startMoneyLabel_)
        startMoneyLabel_->setText(found->startMoney.isEmpty()
                                      ? QString()
                                      : AxSuperMarketUtils::replaceWithDashIfStringIsNull(found->startMoney));
    yieldLabel_->setText(found->expireProfitStr.isEmpty() || edition
                             ? found->expireProfitStr
                             : AxSuperMarketUtils::addPercentSignForRealString(found->expireProfitStr));
    if (v.reservation && v.op != O::Subscribe) {
        auto open = std::make_shared<AxFinanceSecuCodeQuery>();
        open->setProdCode(code);
        if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
            m->setLoginInfoToPacket(*open);
        AxNetEvent oev(open);
        answers_.send(oev, kOpenDateSender, this);
    }
    if (v.redeem) {
        std::shared_ptr<AxTablePacket> h = AxOtcChannel::makeRequest(v.product, O::Holdings);
        if (h) {
            if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
                m->setLoginInfoToPacket(*h);
            AxOtcChannel::set(*h, "prod_code", code);
            AxOtcChannel::set(*h, "prodta_no", found->productTaNoStr);
            if (account_)
                AxOtcChannel::set(*h, "secum_account", account_->value(QStringLiteral("secum_account")).toString());
            AxNetEvent ev(h);
            answers_.send(ev, kHoldingSender, this);
        }
    }
}

// --- typing ------------------------------------------------------------------------------

bool AxOTCSPRPage::textFieldShouldBeginEditing(axp::TextField* f)
{
    if (f == hopeDateField_) {
        // The processing date is picked, never typed; only a subscription picks it (the
        // other reservations take the product's open date).
        if (variant().op == O::Subscribe && !dateSheet_) {
            auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
            picker->setDatePickerMode(axp::DatePickerMode::Date);
            const QDate current = QDate::fromString(hopeDateField_->text(), QStringLiteral("yyyyMMdd"));
            picker->setDate(QDateTime(current.isValid() ? current : axp::exchangeToday(), QTime(0, 0)));
            auto* sheet = new AxPickerViewSheet(picker);
            sheet->setSheetDelegate(this);
            sheet->setSheetTitle(QStringLiteral("选择日期"));
            dateSheet_ = sheet;
            axp::postToMain([s = QPointer<AxPickerViewSheet>(sheet)] {
                if (s)
                    s->show();
            });
        }
        return false;
    }
    return true;
}

void AxOTCSPRPage::OnMultiSheetDidDone(axp::View* contentView)
{
    if (auto* picker = qobject_cast<axp::DatePicker*>(contentView); picker && hopeDateField_) {
        if (gate_)
            endGate();
        hopeDateField_->setText(picker->date().date().toString(QStringLiteral("yyyyMMdd")));
    }
}

bool AxOTCSPRPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                           const QString& replacement)
{
    if (f != amountField_ || replacement.isEmpty() || pageType_ == 3)
        return true;
    // Only a number on its way: the whole text the edit leaves is judged.
    QString next = f->text();
    next.replace(int(range.location), int(range.length), replacement);
    return axOtcAmountTyping(next);
}

bool AxOTCSPRPage::textFieldShouldClear(axp::TextField*) { return true; }

// --- submit and the gate --------------------------------------------------------------------

void AxOTCSPRPage::submitPressed()
{
    codeField_->resignFirstResponder();
    amountField_->resignFirstResponder();
    // A request out is said so first; a gate still asking its questions holds the tap.
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || gate_)
        return;
    const AxOtcOrderVariant& v = variant();
    const QString what = QString::fromUtf8(v.amountLabel);
    const AxAmount amount = axReadAmount(amountField_->text(), v.redeem ? 2 : 2);
    AxFormValidators checks;
    checks.add([&] { return !codeField_->text().isEmpty(); }, QStringLiteral("产品代码不能为空！"))
        .add([&] { return amount.kind != AxAmount::Empty; }, what + QStringLiteral("不能为空！"))
        .add([&] { return amount.kind != AxAmount::Zero; }, what + QStringLiteral("不能为0！"))
        .add([&] { return amount.kind == AxAmount::Valid; }, what + QStringLiteral("不正确，请重新输入！"))
        .add([&] { return !nameLabel_->text().isEmpty() && shown_.has_value(); }, QStringLiteral("产品名称不能为空！"));
    // An order that pays now pays from the available money: more than it is said before
    // the confirmation (a reservation pays on its day).
    if (!v.redeem && !v.reservation)
        checks.add([&] { return !axOtcAboveAvailable(amount.normalised, availableLabel_->text()); },
                   what + QStringLiteral("超过可用资金！"));
    if (v.reservation) {
        checks.add([&] { return prodOpenDate_ != QLatin1String("0"); }, kNoOpenDate)
            .add([&] { return hopeDateField_ && axOtcIsDate(hopeDateField_->text()); }, kPickDate);
    }
    // A product that names its registrar is ordered only with the customer's account
    // there.
    checks.add([&] { return !shown_ || shown_->taCode.isEmpty() || account_.has_value(); }, kNoAccount);
    if (const std::optional<QString> failure = checks.firstFailure()) {
        showMessage(*failure);
        return;
    }
    Gate g;
    g.code = codeField_->text();
    g.amount = amount.normalised;
    g.hopeDate = hopeDateField_ ? hopeDateField_->text() : QString();
    if (exceedFlag_)
        g.exceedFlag = exceedFlag_->selectedIndex() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    g.product = *shown_;
    g.account = account_;
    g.availableText = availableLabel_->text();
    gate_ = g;
    if (!v.gate) {
        confirmOrder();
        return;
    }
    const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels();
    AxOtcGateRunner::Order o;
    o.code = g.code;
    o.taNo = g.product.productTaNoStr;
    o.contentUrl = g.product.eContractContent;
    o.facts.rightHeld = m && m->clientRights.contains(QLatin1Char('e'));
    o.facts.flag = g.product.eContractFlag;
    o.facts.productLevel = g.product.prodRiskLevelStr;
    o.facts.clientLevel = m ? m->corpRiskLevelNormal : QString();
    QPointer<AxOTCSPRPage> self(this);
    runner_->start(o, [self] { if (self) self->confirmOrder(); }, [self] { if (self) self->gate_.reset(); });
}

void AxOTCSPRPage::endGate()
{
    gate_.reset();
    runner_->stop();
    AxMoneyLifecycle::sharedManager().withdraw(this);
}

std::unique_ptr<AxMoneyRequest> AxOTCSPRPage::orderRequest() const
{
    const AxOtcOrderVariant& v = variant();
    std::shared_ptr<AxTablePacket> p = AxOtcChannel::makeRequest(v.product, v.op);
    if (!p)
        return nullptr;
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    const auto acct = [&](const char* key) {
        return gate_->account ? gate_->account->value(QString::fromLatin1(key)).toString() : QString();
    };
    AxOtcChannel::set(*p, "prod_code", gate_->code);
    AxOtcChannel::set(*p, "prodta_no", gate_->product.productTaNoStr);
    AxOtcChannel::set(*p, "entrust_balance", gate_->amount);
    AxOtcChannel::set(*p, "amount", gate_->amount);
    AxOtcChannel::set(*p, "allot_no", allotNo_);
    if (v.reservation) {
        AxOtcChannel::set(*p, "hope_date", gate_->hopeDate);
        AxOtcChannel::set(*p, "entrust_amount", gate_->amount);
    }
    if (!gate_->exceedFlag.isEmpty())
        AxOtcChannel::set(*p, "exceedflag", gate_->exceedFlag);
    for (const char* key : {"secum_account", "trade_account", "ta_code", "stock_account"})
        if (gate_->account)
            AxOtcChannel::set(*p, key, acct(key));
    AxMoneyContext c;
    c.security = gate_->code;
    c.shown.insert(QStringLiteral("prod_name"), gate_->product.productNameStr);
    c.shown.insert(QStringLiteral("amount"), gate_->amount);
    c.shown.insert(QStringLiteral("hope_date"), gate_->hopeDate);
    c.shown.insert(QStringLiteral("exceedflag"), gate_->exceedFlag == QLatin1String("1") ? QStringLiteral("顺延") : QStringLiteral("取消"));
    return std::make_unique<AxMoneyRequest>(p, c);
}

void AxOTCSPRPage::confirmOrder()
{
    std::unique_ptr<AxMoneyRequest> order = orderRequest();
    if (!order) {
        endGate();
        return;
    }
    const AxOtcOrderVariant& v = variant();
    // What the order carries: the product's figures (its end date and yield, the funds or
    // shares available) are the form's, not the order's.
    QList<AxConfirmLine> lines{{QStringLiteral("产品代码"), QStringLiteral("prod_code")},
                               {QStringLiteral("产品名称"), QStringLiteral("prod_name")},
                               {QString::fromUtf8(v.amountLabel), QStringLiteral("amount")}};
    if (v.reservation)
        lines << AxConfirmLine{QStringLiteral("希望处理日期"), QStringLiteral("hope_date")};
    if (exceedFlag_)
        lines << AxConfirmLine{QStringLiteral("赎回标志"), QStringLiteral("exceedflag")};
    const AxMoneyRequest& r = *order;
    AxMoneyConfirmation c;
    c.message = AxFormConfirmation::text(lines, [&](const QString& key) {
                    return r.context().shown.value(key, r.value(key));
                }) + QStringLiteral("\r");
    c.messageIndent = 10;
    QPointer<AxOTCSPRPage> self(this);
    c.cancelled = [self] {
        if (self)
            self->gate_.reset();
    };
    if (!AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(c), this))
        gate_.reset();
}

bool AxOTCSPRPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool onScreen = !isHidden() && window();
    gate_.reset();
    if (!variant().redeem)
        sendCapital();
    if (o.placed()) {
        // Placed, or found placed once the list was asked: the form lets go of it and the
        // product's figures are asked again.
        if (o.context.security == codeField_->text())
            resetForm();
        list_->sendRequest();
        if (!onScreen)
            return false;
        const QString number = AxOtcChannel::isEditionCounter() && o.answer
                                   ? axOtcRows(*o.answer).value(0).value(QStringLiteral("allot_no"), o.number)
                                   : o.number;
        AxMoneyLifecycle::notify(o, axOtcOutcomeText(o, number));
        return true;
    }
    // Perhaps placed (unknown): the product's list as it is now.
    if (o.unknown())
        list_->sendRequest();
    if (!onScreen)
        return false;
    AxMoneyLifecycle::notify(o, axOtcOutcomeText(o, o.number));
    return true;
}

void AxOTCSPRPage::resetForm()
{
    codeField_->setText(QString());
    clearProduct();
    records_.clear();
    allotNo_.clear();
}

} // namespace ax
