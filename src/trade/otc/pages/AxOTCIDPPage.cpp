#include "trade/otc/pages/AxOTCIDPPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "trade/otc/AxOtcChannel.h"
#include "trade/otc/pages/AxOtcPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxFormRows.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

namespace {

template <int N>
QObject* createTransfer(const QVariant& params)
{
    return AxOTCIDPPage::create(N, params);
}

AX_REGISTER_FACTORY(AxOTCIDPPage, "createOTCStockIntentBuyPage:", &createTransfer<0>);
AX_REGISTER_FACTORY(AxOTCIDPPage, "createOTCStockIntentSellPage:", &createTransfer<1>);
AX_REGISTER_FACTORY(AxOTCIDPPage, "createOTCStockDetermineBuyPage:", &createTransfer<2>);
AX_REGISTER_FACTORY(AxOTCIDPPage, "createOTCStockConDetermineSellPage:", &createTransfer<3>);
AX_REGISTER_FACTORY(AxOTCIDPPage, "createOTCStockConPricingBuyPage:", &createTransfer<4>);
AX_REGISTER_FACTORY(AxOTCIDPPage, "createOTCStockConPricingSellPage:", &createTransfer<5>);

const char* const kTitles[] = {"意向买入", "意向卖出", "确定买入", "确定卖出", "定价买入", "定价卖出"};
const char* const kProps[] = {"HB0", "HS0", "1B0", "1S0", "OB0", "OS0"};
const QStringList kIntentDeals{QStringLiteral("全部成交"), QStringLiteral("可部分成交")};
const QStringList kDetermineDeals{QStringLiteral("意向成交"), QStringLiteral("普通成交"), QStringLiteral("定价成交")};

// The form's modes: 0 the kind's own rows; in edition vbak 1 + the deal mode.
constexpr unsigned bit(int mode) { return 1u << mode; }
constexpr unsigned kPlain = bit(0);
constexpr unsigned kEdition = bit(1) | bit(2) | bit(3);

void stampTransfer(AxTablePacket& p)
{
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(p);
}

} // namespace

QObject* AxOTCIDPPage::create(int pageType, const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxOTCIDPPage(axp::Rect(0, 0, s.width(), s.height()), pageType);
}

QString AxOTCIDPPage::prodProp() const
{
    return pageType_ >= 0 && pageType_ < 6 ? QString::fromLatin1(kProps[pageType_]) : QString();
}

AxOTCIDPPage::AxOTCIDPPage(const axp::Rect& frame, int pageType)
    : AxOtcFormPage(frame), pageType_(std::clamp(pageType, 0, 5)), edition_(AxOtcChannel::isEditionCounter())
{
    setTitle(QString::fromUtf8(kTitles[pageType_]));
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(1);
    setBackgroundColor(axOtcPageBackground());
    const double W = width();
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    // The edition's determine rows ("对手会员编码", "对手证券账号") take a wider label column.
    form_ = new AxFormView(axp::Rect(0, 15, W, 0), 40, edition_ && kind() == kDetermine ? 100 : 85, scroll_);
    axp::TextField* code = addField(QStringLiteral("产品代码"), AxFormView::kAllModes);
    code->setKeyboardType(axp::KeyboardTypeASCIICapable);
    code->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    nameLabel_ = axOtcValueLabel();
    form_->addRow(QStringLiteral("产品名称"), nameLabel_);
    // A price takes places: the keys with the point.
    addField(QStringLiteral("委托价格"), AxFormView::kAllModes)->setKeyboardType(axp::KeyboardTypeDecimalPad);
    if (isBuy()) {
        cashLabel_ = axOtcValueLabel(QStringLiteral("--"));
        form_->addRow(QStringLiteral("可用资金"), cashLabel_);
    }
    enableLabel_ = axOtcValueLabel();
    form_->addRow(isBuy() ? QStringLiteral("可买数量") : QStringLiteral("可卖数量"), enableLabel_);
    addField(QStringLiteral("委托数量"), AxFormView::kAllModes);
    switch (kind()) {
    case kIntent:
        fields_[QStringLiteral("联系人")] = addField(QStringLiteral("联系人"), AxFormView::kAllModes);
        fields_[QStringLiteral("联系人")]->setKeyboardType(axp::KeyboardTypeNumbersAndPunctuation);
        addField(QStringLiteral("联系方式"), AxFormView::kAllModes);
        addField(QStringLiteral("成交方式"), kEdition, true);
        addField(QStringLiteral("有效日期"), kEdition, true);
        break;
    case kDetermine:
        addField(QStringLiteral("对方席位号"), kPlain);
        addField(QStringLiteral("成交方式"), kEdition, true);
        addField(QStringLiteral("委托编号"), bit(1) | bit(3));
        addField(QStringLiteral("对手会员编码"), bit(3));
        addField(QStringLiteral("对手证券账号"), bit(3));
        addField(QStringLiteral("对手交易账号"), bit(3));
        addField(QStringLiteral("报价日期"), bit(1) | bit(3), true);
        addField(QStringLiteral("约定号"), kPlain | bit(1) | bit(2));
        break;
    case kPricing: addField(QStringLiteral("有效日期"), AxFormView::kAllModes, true); break;
    }
    axOtcStyleLabels(form_);
    submit_ = axOtcSubmitButton(QStringLiteral("委托"), axp::Rect(10, 0, W - 20, 30), scroll_);
    submit_->setKeptAboveKeyboard(true);
    submit_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitPressed(); }, this);
    list_ = new AxStockPositionView(axp::Rect(), scroll_);
    list_->setObjectName(QStringLiteral("otcTransferProducts"));
    setDealMode(0);

    // The funds belong to the customer, the product's records to the code typed, the
    // amounts to the product chosen, the side and the price.
    answers_.on(kCapitalSender, [] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    }, [this](AxTablePacket& a) {
        const QString v = axOtcRows(a).value(0).value(QStringLiteral("enable_balance"));
        if (cashLabel_)
            cashLabel_->setText(v.isEmpty() ? QStringLiteral("--") : v);
    }, QString(), [this](const AxTradeAnswerVerdict&) {
        if (cashLabel_)
            cashLabel_->setText(QStringLiteral("--"));
    });
    answers_.on(kCodeSender, [this] { return AxFormKey{{AxFormKey::Code, text("产品代码")}}; }, [this](AxTablePacket& a) {
        records_.clear();
        for (const QMap<QString, QString>& r : axOtcRows(a))
            records_ << AxOtcProductInfoData::fromRow([&](const char* c) { return r.value(QString::fromLatin1(c)); }, false);
        account_ = records_.isEmpty() ? std::nullopt : axOtcAccountByTaCode(axOtcSessionAccounts(), records_.first().taCode);
        chosen_.reset();
        for (const AxOtcProductInfoData& d : records_)
            if (d.productCodeStr == text("产品代码"))
                chosen_ = d; // a code listed twice: the later row
        if (!chosen_) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("此产品代码没找到！"), QStringLiteral("提示"));
            return;
        }
        nameLabel_->setText(chosen_->productNameStr);
        askAmount();
    }, QStringLiteral("产品查询失败"));
    const auto amountAnswer = [this](const char* column) {
        return [this, column](AxTablePacket& a) {
            const QString v = axOtcRows(a).value(0).value(QString::fromLatin1(column));
            enableLabel_->setText(v.isEmpty() ? QStringLiteral("--") : v);
        };
    };
    const auto amountKey = [this] {
        return AxFormKey{{AxFormKey::Code, text("产品代码")},
                         {AxFormKey::Product, chosen_ ? chosen_->productCodeStr + QLatin1Char('/') + chosen_->productTaNoStr : QString()},
                         {AxFormKey::Mode, prodProp()},
                         {AxFormKey::Price, isBuy() ? text("委托价格") : QString()}};
    };
    answers_.on(kSellableSender, amountKey, amountAnswer("enable_amount"), QString(),
                [this](const AxTradeAnswerVerdict&) { enableLabel_->setText(QStringLiteral("--")); });
    answers_.on(kBuyableSender, amountKey, amountAnswer("enable_buy_amount"), QString(),
                [this](const AxTradeAnswerVerdict&) { enableLabel_->setText(QStringLiteral("--")); });
}

axp::TextField* AxOTCIDPPage::addField(const QString& label, unsigned modes, bool picker)
{
    axp::TextField* f = axOtcTextField(this);
    f->setObjectName(QStringLiteral("otcTransfer_") + label);
    if (picker)
        f->setPlaceholder(QStringLiteral("请选择"));
    else
        f->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { AxMoneyLifecycle::sharedManager().withdraw(this); }, this);
    fields_[label] = f;
    form_->addRow(label, f, modes);
    return f;
}

axp::TextField* AxOTCIDPPage::field(const QString& label) const { return fields_.value(label); }

QString AxOTCIDPPage::text(const char* label) const
{
    axp::TextField* f = fields_.value(QString::fromUtf8(label));
    return f && form_->isRowShown(f) ? f->text().trimmed() : QString();
}

void AxOTCIDPPage::setDealMode(int row)
{
    const QStringList& deals = kind() == kIntent ? kIntentDeals : kDetermineDeals;
    dealMode_ = std::clamp(row, 0, int(deals.size()) - 1);
    if (axp::TextField* f = fields_.value(QStringLiteral("成交方式")))
        f->setText(deals[dealMode_]);
    const QString today = axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"));
    for (const char* d : {"有效日期", "报价日期"})
        if (axp::TextField* f = fields_.value(QString::fromUtf8(d)); f && f->text().isEmpty())
            f->setText(today);
    form_->setMode(!edition_ ? 0 : kind() == kDetermine ? 1 + dealMode_ : kind() == kIntent ? 1 : 0);
    layout();
}

void AxOTCIDPPage::layout()
{
    const double W = width();
    form_->setFrame(axp::Rect(0, 15, W, form_->contentHeight()));
    const double y = 15 + form_->contentHeight() + 30;
    submit_->setFrame(axp::Rect(10, y, W - 20, 30));
    const double listTop = y + 40, listHeight = std::max(150.0, height() - listTop);
    list_->setFrame(axp::Rect(0, listTop, W, listHeight));
    scroll_->setContentSize(axp::Size(W, listTop + listHeight + 1));
}

void AxOTCIDPPage::sendCapital()
{
    if (!isBuy())
        return;
    auto p = std::make_shared<AxBankCapitalQuery>();
    stampTransfer(*p);
    p->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(p);
    answers_.send(ev, kCapitalSender, this);
}

void AxOTCIDPPage::componentDidDisplay()
{
    sendCapital();
    // The products, whose rows fill the code when touched.
    const bool opwa = AxOtcChannel::usesOpwa(AxOtcProduct::Securities, AxOtcOperation::CodeQuery);
    list_->setDelegate(this);
    // The edition's determine kinds list the agreement-quote market instead, to take a quote over.
    list_->setFuctionID(edition_ && kind() == kDetermine
                            ? kQuoteMarketFunction
                            : AxOtcChannel::functionOf(AxOtcProduct::Securities, AxOtcOperation::CodeQuery));
    list_->setSubSystemID(opwa ? AxOtcChannel::kOpwaSystemNo : edition_ ? AxOtcChannel::kEditionCounterSystemNo : 103);
    list_->sendRequest();
}

void AxOTCIDPPage::userSelectedRowData(const AxPositionRowData& row)
{
    if (!edition_ || kind() != kDetermine || list_->fuctionID() != kQuoteMarketFunction)
        return;
    const QStringList& names = list_->model().columnNames();
    const auto cell = [&](const char* c) { return row.valueOfColumn(int(names.indexOf(QString::fromLatin1(c)))).trimmed(); };
    const auto put = [this](const char* label, const QString& value) {
        if (axp::TextField* f = fields_.value(QString::fromUtf8(label)))
            f->setText(value);
    };
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const QString trans = cell("trans_type");
    const QString code = cell("prod_code").isEmpty() ? row.codeValue : cell("prod_code");
    const bool intent = trans == QLatin1String("HB") || trans == QLatin1String("HS");
    const bool pricing = trans == QLatin1String("OB") || trans == QLatin1String("OS");
    // The quote's own number, date and agreement are not in its row: the investor types them.
    for (const char* f : {"委托编号", "约定号", "报价日期", "对手会员编码", "对手证券账号", "对手交易账号"})
        put(f, QString());
    setDealMode(pricing ? 2 : 0);
    if (intent || pricing) {
        const double price = axp::leadingDouble(cell("entrust_price"));
        put("委托价格", price > 0 ? axp::fixedText(price, 2) : QString());
        const long long amount = static_cast<long long>(axp::leadingDouble(cell("entrust_amount")));
        put("委托数量", amount > 0 ? QString::number(amount) : QString());
    } else {
        put("委托价格", QString());
        put("委托数量", QString());
    }
    if (pricing)
        put("对手证券账号", cell("stock_account").isEmpty() ? row.stockAccount : cell("stock_account"));
    if (!code.isEmpty()) {
        fields_.value(QStringLiteral("产品代码"))->setText(code.left(6));
        codeChanged();
    }
}

void AxOTCIDPPage::componentDidDisappear() { AxMoneyLifecycle::sharedManager().withdraw(this); }

bool AxOTCIDPPage::onNetResponse(AxNetEvent& event)
{
    // An answer for a code typed over, another product, side or price is dropped.
    return answers_.dispatch(event);
}

axp::TextField* AxOTCIDPPage::productCodeField() const { return fields_.value(QStringLiteral("产品代码")); }

void AxOTCIDPPage::codeChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    axp::TextField* code = fields_.value(QStringLiteral("产品代码"));
    if (code->text().size() > 6)
        code->setText(code->text().left(6));
    if (code->text().size() == 6) {
        code->resignFirstResponder();
        lookUp();
        return;
    }
    chosen_.reset();
    account_.reset();
    nameLabel_->setText(QString());
    enableLabel_->setText(QString());
}

void AxOTCIDPPage::lookUp()
{
    records_.clear();
    chosen_.reset();
    account_.reset();
    std::shared_ptr<AxTablePacket> p = AxOtcChannel::makeRequest(AxOtcProduct::Securities, AxOtcOperation::CodeQuery);
    stampTransfer(*p);
    AxOtcChannel::set(*p, "prod_code", text("产品代码"));
    AxNetEvent ev(p);
    answers_.send(ev, kCodeSender, this);
}

void AxOTCIDPPage::askAmount()
{
    if (!chosen_ || (isBuy() && text("委托价格").isEmpty()))
        return;
    std::shared_ptr<AxTablePacket> p = AxOtcChannel::makeRequest(
        AxOtcProduct::Securities, isBuy() ? AxOtcOperation::TransferBuyable : AxOtcOperation::TransferSellable);
    stampTransfer(*p);
    AxOtcChannel::set(*p, "prod_code", chosen_->productCodeStr);
    AxOtcChannel::set(*p, "prodta_no", chosen_->productTaNoStr);
    AxOtcChannel::set(*p, "prod_prop", prodProp());
    AxOtcChannel::set(*p, "secum_account", QString());
    if (isBuy())
        AxOtcChannel::set(*p, "entrust_price", text("委托价格"));
    AxNetEvent ev(p);
    answers_.send(ev, isBuy() ? kBuyableSender : kSellableSender, this);
}

bool AxOTCIDPPage::textFieldShouldBeginEditing(axp::TextField* f)
{
    const QString label = fields_.key(f);
    const bool deal = label == QLatin1String("成交方式");
    const bool date = label == QLatin1String("有效日期") || label == QLatin1String("报价日期");
    if (!deal && !date)
        return true;
    if (sheet_)
        return false;
    sheetField_ = f;
    AxPickerViewSheet* sheet = nullptr;
    if (deal) {
        sheet = AxPickerViewSheet::showOneColumn(kind() == kIntent ? kIntentDeals : kDetermineDeals, dealMode_,
                                                 QStringLiteral("成交方式"), this);
    } else {
        auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
        picker->setDatePickerMode(axp::DatePickerMode::Date);
        const QDate d = QDate::fromString(f->text(), QStringLiteral("yyyyMMdd"));
        picker->setDate(QDateTime(d.isValid() ? d : axp::exchangeToday(), QTime(0, 0)));
        sheet = new AxPickerViewSheet(picker);
        sheet->setSheetDelegate(this);
        sheet->setSheetTitle(QStringLiteral("请选择日期"));
        sheet->show();
    }
    sheet_ = sheet;
    return false;
}

void AxOTCIDPPage::OnMultiSheetDidDone(axp::View* contentView)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (auto* picker = qobject_cast<axp::DatePicker*>(contentView)) {
        if (sheetField_)
            sheetField_->setText(picker->date().date().toString(QStringLiteral("yyyyMMdd")));
    } else if (auto* rows = dynamic_cast<AxPickerView*>(contentView)) {
        setDealMode(int(rows->currentrow()));
    }
}

bool AxOTCIDPPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                           const QString& replacement)
{
    if (replacement.isEmpty())
        return true;
    QString next = f->text();
    next.replace(int(range.location), int(range.length), replacement);
    if (f == fields_.value(QStringLiteral("委托价格")))
        return axOtcAmountTyping(next);
    if (f == fields_.value(QStringLiteral("委托数量")))
        return std::all_of(next.cbegin(), next.cend(), [](QChar c) { return c.isDigit(); }) && next.size() <= 12;
    return true;
}

void AxOTCIDPPage::textFieldDidEndEditing(axp::TextField* f)
{
    if (f == fields_.value(QStringLiteral("委托价格")) && isBuy() && text("产品代码").size() == 6)
        askAmount();
}

void AxOTCIDPPage::submitPressed()
{
    for (axp::TextField* f : fields_)
        f->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    AxFormValidators checks;
    const auto need = [&](const char* label, const char* message) {
        checks.add([this, label] { axp::TextField* f = fields_.value(QString::fromUtf8(label));
                                   return !f || !form_->isRowShown(f) || !f->text().trimmed().isEmpty(); },
                   QString::fromUtf8(message));
    };
    need("产品代码", "产品代码不能为空！");
    need("委托价格", "委托价格不能为空！");
    need("委托数量", "委托数量不能为空！");
    checks.add([this] { return text("委托价格").isEmpty() || axReadAmount(text("委托价格"), 3).kind == AxAmount::Valid; }, QStringLiteral("委托价格不正确，请重新输入！"));
    checks.add([this] { return text("委托数量").isEmpty() || axReadWholeNumber(text("委托数量")).has_value(); }, QStringLiteral("委托数量不能为0！"));
    need("联系人", "联系人不能为空！");
    need("联系方式", "联系方式不能为空！");
    need("对方席位号", "对方席位号不能为空！");
    need("委托编号", "委托编号不能为空！");
    need("对手会员编码", "对手会员编码不能为空！");
    need("对手证券账号", "对手证券账号不能为空！");
    need("对手交易账号", "对手交易账号不能为空！");
    need("报价日期", "报价日期不能为空！");
    need("约定号", "约定号不能为空！");
    checks.add([this] { return chosen_.has_value() && chosen_->productCodeStr == text("产品代码"); }, QStringLiteral("此产品代码没找到！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure, QStringLiteral("提示"));
        return;
    }
    std::unique_ptr<AxMoneyRequest> order = orderRequest();
    if (!order)
        return;
    // The lines are the order's columns: what no order packet carries (the validity and
    // quote dates, the entrust number, the counterparty of "定价成交") is not confirmed.
    QList<AxConfirmLine> lines{{QStringLiteral("产品代码"), QStringLiteral("prod_code")},
                               {QStringLiteral("委托价格"), QStringLiteral("entrust_price")},
                               {QStringLiteral("委托数量"), QStringLiteral("entrust_amount")}};
    static const std::pair<const char*, const char*> kSent[] = {{"lump_flag", "成交方式"},     {"relation_name", "联系人"},
                                                                {"relation_tel", "联系方式"}, {"oppo_seatno", "对方席位号"},
                                                                {"inv_promise_no", "约定号"}};
    for (const auto& [column, label] : kSent) {
        const QString key = QString::fromLatin1(column);
        // A code is shown in its words only (the deal mode has them where the form asks it).
        const bool coded = key == QLatin1String("lump_flag");
        if (!order->value(key).isEmpty() && (!coded || !order->context().shown.value(key).isEmpty()))
            lines << AxConfirmLine{QString::fromUtf8(label), key};
    }
    const AxMoneyRequest& r = *order;
    AxMoneyConfirmation c;
    c.message = AxFormConfirmation::text(lines, [&](const QString& key) { return r.context().shown.value(key, r.value(key)); });
    c.messageIndent = 10;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(c), this);
}

std::unique_ptr<AxMoneyRequest> AxOTCIDPPage::orderRequest() const
{
    std::shared_ptr<AxTablePacket> p = AxOtcChannel::makeRequest(AxOtcProduct::Securities, AxOtcOperation::TransferOrder);
    if (!p || !chosen_)
        return nullptr;
    stampTransfer(*p);
    const auto set = [&](const char* column, const QString& v) { AxOtcChannel::set(*p, column, v); };
    set("prod_code", chosen_->productCodeStr);
    set("prodta_no", chosen_->productTaNoStr);
    set("prod_prop", prodProp());
    set("entrust_amount", axReadWholeNumber(text("委托数量")) ? QString::number(*axReadWholeNumber(text("委托数量"))) : QString());
    set("entrust_price", axReadAmount(text("委托价格"), 3).normalised);
    set("prod_promise_no", QString());
    if (kind() == kIntent) {
        set("relation_name", text("联系人"));
        set("relation_tel", text("联系方式"));
    } else if (kind() == kDetermine) {
        set("oppo_seatno", text("对方席位号"));
        set("inv_promise_no", text("约定号"));
    }
    const auto acct = [&](const char* k) { return account_ ? account_->value(QString::fromLatin1(k)).toString() : QString(); };
    set("secum_account", acct("secum_account"));
    set("lump_flag", QString::number(dealMode_));
    AxMoneyContext c;
    c.security = chosen_->productCodeStr;
    // The deal mode in its words, where the packet carries it.
    if (!text("成交方式").isEmpty())
        c.shown.insert(QStringLiteral("lump_flag"), text("成交方式"));
    return std::make_unique<AxMoneyRequest>(p, c);
}

void AxOTCIDPPage::resetForm()
{
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (it.key() != QLatin1String("成交方式") && it.key() != QLatin1String("有效日期") && it.key() != QLatin1String("报价日期"))
            it.value()->setText(QString());
    nameLabel_->setText(QString());
    enableLabel_->setText(QString());
    if (cashLabel_)
        cashLabel_->setText(QStringLiteral("--"));
    chosen_.reset();
    account_.reset();
    setDealMode(kind() == kIntent ? 0 : dealMode_);
}

bool AxOTCIDPPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool onScreen = !isHidden() && window();
    if (o.placed() || o.unknown())
        sendCapital();
    // Placed, or found placed once the list was asked: the form lets go of it.
    if (o.placed() && o.context.security == text("产品代码"))
        resetForm();
    if (!onScreen)
        return false;
    AxMoneyLifecycle::notify(o, axOtcOutcomeText(o, o.number));
    return true;
}

void AxOTCIDPPage::moneyListDidAnswer(const AxMoneyFunction&)
{
    // A transfer that may have gone moved the funds.
    sendCapital();
}

} // namespace ax
