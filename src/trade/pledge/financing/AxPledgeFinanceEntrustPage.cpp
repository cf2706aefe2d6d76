#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxKeyboardForm.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace ax {

namespace {

using P = AxPledgeFinanceProduct;
using Kind = AxPledgeFinanceEntrustPage::Kind;

constexpr qreal kPledgeFormPitch = 33;
constexpr qint64 kPledgeMinimumLoan = 5000;
const QString kPledgeNoCode = QStringLiteral("无此代码，或\n该账号不支持此类股票交易");
const QString kPledgeNotSupported = QStringLiteral("该账号不支持此类股票交易");
const QString kPledgeNoMarket = QStringLiteral("市场类型或股东账号取不到，交易可能不会成功");

QColor pledgeHex(const char* c) { return QColor(QString::fromLatin1(c)); }

// The form's mode: the kind (order 0, supplementary 2) plus the product (A 0, B 1).
int pledgeMode(const P& product, Kind kind) { return (kind == Kind::Order ? 0 : 2) + (product.id == P::A ? 0 : 1); }

// Rows by mode bits: 1 A order, 2 B order, 4 A supplementary, 8 B supplementary.
struct PledgeValueRow {
    const char* label;
    unsigned modes;
};
// The value rows after the amount row, in each mode's order.
const PledgeValueRow kPledgeValueRows[] = {
    {"融资起点金额", 2},
    {"质押数量", 1 | 2},   {"可借金额", 1},   {"可质押数量", 1 | 4 | 8}, {"购回日期", 2 | 4 | 8},
    {"可质押数量", 2},     {"可借金额", 2},   {"融资利率", 1},           {"预警值", 4 | 8},
    {"履约保障比", 1 | 4 | 8},
};

// The pledge record keys of a contract and the answer columns they are read from.
const std::pair<const char*, const char*> kPledgeContractKeys[] = {
    {"AxExchangeTypeKey", "exchange_type"},   {"AxStockCodeKey", "stock_code"},
    {"AxContractIdKey", "contract_id"},       {"AxJoinContractIdKey", "join_contract_id"},
    {"AxDateBackKey", "date_back"},           {"AxFunderNoKey", "funder_no"},
    {"AxFunderTypeKey", "funder_type"},       {"AxMarginAlertRatioKey", "margin_alert_ratio"},
    {"AxSrpKindKey", "srp_kind"},             {"AxAvMarginRatioKey", "av_margin_ratio"},
    {"AxRealBackBalanceKey", "real_back_balance"}, {"AxEntrustBalanceKey", "entrust_balance"},
};

QString pledgeColumn(AxTablePacket& a, const char* column)
{
    return a.getStringValue(QString::fromLatin1(column)).value_or(QString());
}

// "%ld" of a counter's figure, truncated.
QString pledgeWhole(const QString& text) { return QString::number(static_cast<long long>(axp::leadingDouble(text))); }

axp::TextField* pledgeField(const QString& placeholder)
{
    auto* f = entrustform::field(nullptr, axp::Rect(), placeholder);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setAdjustsFontSizeToFitWidth(true);
    f->setMinimumFontSize(6);
    return f;
}

void pledgeDropMark(axp::TextField* f)
{
    auto* mark = new axp::ImageView(axp::Rect(0, 0, 20, 20));
    mark->setImage(axp::Image::named(QStringLiteral("trade_accountbtn")));
    f->setRightView(mark);
    f->setRightViewMode(axp::TextFieldViewMode::Always);
}

} // namespace

QList<AxPledgeContract> axPledgeContractsOf(AxTablePacket& answer)
{
    QList<AxPledgeContract> out;
    for (int row = 1; row < answer.getRowCount(); ++row) {
        answer.locateRow(row);
        AxPledgeContract c;
        for (const auto& [key, column] : kPledgeContractKeys)
            c[QString::fromLatin1(key)] = pledgeColumn(answer, column);
        out << c;
    }
    return out;
}

// ---- creation ---------------------------------------------------------------------------

QObject* AxPledgeFinanceEntrustPage::create(const AxPledgeFinanceProduct& product, Kind kind, const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const axp::Size s = axp::Screen::main().pageSize();
    axp::Rect frame(0, 0, s.width(), s.height() - 44);
    if (const QString f = p.value(QStringLiteral("frame")).toString(); !f.isEmpty())
        frame = axp::rectFromString(f);
    auto* page = new AxPledgeFinanceEntrustPage(frame, product, kind);
    // A stock handed over by another page: a code only, or the stock itself.
    const QVariantMap stock = p.value(QStringLiteral("basicInfo")).toMap();
    const QString code = stock.value(QStringLiteral("stock_code")).toString();
    if (!code.isEmpty() && page->codeField_) {
        page->codeField_->blockSignals(true);
        page->codeField_->setText(code);
        page->codeField_->blockSignals(false);
    }
    return page;
}

AX_REGISTER_FACTORY(AxVyxoPledgeEntrustPage, "createVyxoPledgeEntrustPage:", [](const QVariant& params) -> QObject* {
    return AxPledgeFinanceEntrustPage::create(P::of(P::A), Kind::Order, params);
});
AX_REGISTER_FACTORY(AxDuxaPledgeEntrustPage, "createDuxaPledgeEntrustPage:", [](const QVariant& params) -> QObject* {
    return AxPledgeFinanceEntrustPage::create(P::of(P::B), Kind::Order, params);
});
AX_REGISTER_FACTORY(AxVyxoSupplementaryEntrustPage, "createVyxoSupplementaryEntrustPage:", [](const QVariant&) -> QObject* {
    return AxPledgeFinanceEntrustPage::create(P::of(P::A), Kind::Supplementary, {});
});
AX_REGISTER_FACTORY(AxSupplementaryEntrustPage, "createDuxaSupplementaryEntrustPage:", [](const QVariant&) -> QObject* {
    return AxPledgeFinanceEntrustPage::create(P::of(P::B), Kind::Supplementary, {});
});

AxPledgeFinanceEntrustPage::AxPledgeFinanceEntrustPage(const axp::Rect& frame, const AxPledgeFinanceProduct& product,
                                                       Kind kind)
    : AxViewPage(frame), product_(product), kind_(kind)
{
    targetName_ = QString::fromLatin1(product.prefix) +
                  (kind == Order ? QStringLiteral("PledgeEntrustPage") : QStringLiteral("SupplementaryEntrustPage"));
    setNavigationStatus(0);
    setMenuStatus(0);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    // Built once: a later frame change only moves the holdings below the form.
    build();
}

AxPledgeFinanceEntrustPage::~AxPledgeFinanceEntrustPage()
{
    AxNetworkController::removeNetworkListener(this);
}

void AxPledgeFinanceEntrustPage::build()
{
    const qreal W = width();
    const int mode = pledgeMode(product_, kind_);
    const unsigned orderRows = 1 | 2, supplementaryRows = 4 | 8;
    const qreal upper = kind_ == Order ? 310 : 280;
    // While the keyboard is up the upper part can scroll by its height, and the amount (or
    // volume) being edited goes up to 100 points up, never past the top; the holdings keep
    // the rest below.
    scroll_ = new AxKeyboardForm(axp::Rect(0, 0, W, upper), this);
    scroll_->setLift([this] {
        if (amountField_ && amountField_->isFirstResponder())
            scroll_->scrollUp(amountField_, 100);
    });
    rows_ = new AxFormView(axp::Rect(0, 8, W, 0), kPledgeFormPitch, 108, scroll_);
    rows_->setBackgroundColor(Qt::transparent);

    choiceField_ = pledgeField(QString());
    pledgeDropMark(choiceField_);
    if (kind_ == Order) {
        uses_ = new AxFormPicker<AxPledgeFinanceUse>(choiceField_, QStringLiteral("选择资金用途"),
                                                     [](const AxPledgeFinanceUse& u) { return QString::fromUtf8(u.title); });
        uses_->setItems(product_.uses);
        uses_->setOnChosen([this](int) {
            // Another use: the stock is chosen again under it.
            if (product_.id == P::A)
                clearStock();
        });
        rows_->addRow(QStringLiteral("资金用途"), choiceField_, orderRows);
    } else {
        contractPicker_ = new AxFormPicker<AxPledgeContract>(choiceField_, QStringLiteral("选择关联合同号"),
                                                              [](const AxPledgeContract& c) {
                                                                  return c.value(QStringLiteral("AxJoinContractIdKey"));
                                                              });
        contractPicker_->setOnChosen([this](int index) {
            takeContract(index);
            clearStock();
        });
        rows_->addRow(QStringLiteral("关联合同号"), choiceField_, supplementaryRows);
    }
    codeField_ = pledgeField(QStringLiteral("股票名称/代码"));
    codeField_->setFont(axp::Font::systemFont(14));
    codeField_->setDelegate(this);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    rows_->addRow(QStringLiteral("证券代码"), codeField_);
    if (product_.termFromList && kind_ == Order) {
        termField_ = pledgeField(QString());
        pledgeDropMark(termField_);
        terms_ = new AxFormPicker<QPair<QString, QString>>(termField_, QStringLiteral("选择期限类型"),
                                                            [](const QPair<QString, QString>& t) { return t.second; });
        terms_->setOnChosen([this](int index) {
            if (index < 0 || listingTerms_)
                return; // the list was replaced: its answer asks the trial
            showMinimum();
            if (!amountField_->text().isEmpty()) {
                amountField_->setText(QString());
                setValue(QStringLiteral("质押数量"), QString());
            }
            formChanged();
            askTrial(false);
        });
        rows_->addRow(QStringLiteral("期限类型"), termField_, 2);
    }
    // The amount (or volume) between its minus and plus buttons.
    auto* box = new axp::View(axp::Rect(0, 0, 200, kPledgeFormPitch - 3));
    box->setBackgroundColor(Qt::transparent);
    amountField_ = pledgeField(QString());
    amountField_->setNumberInput(0);
    amountField_->setDelegate(this);
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { formChanged(); }, this);
    box->addSubview(amountField_);
    minus_ = new axp::Button(axp::Rect(), box);
    minus_->setTag(1002);
    minus_->setImage(axp::Image::named(QStringLiteral("btn_jian")));
    minus_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { step(-1); }, this);
    plus_ = new axp::Button(axp::Rect(), box);
    plus_->setTag(1003);
    plus_->setImage(axp::Image::named(QStringLiteral("btn_jia")));
    plus_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { step(1); }, this);
    rows_->addRow(kind_ == Order ? QStringLiteral("借款金额") : QStringLiteral("质押数量"), box,
                  kind_ == Order ? orderRows : supplementaryRows);
    for (const PledgeValueRow& r : kPledgeValueRows) {
        auto* l = entrustform::insideLabel(nullptr, axp::Rect());
        l->setTextAlignment(axp::TextAlignment::Left);
        l->setFont(axp::Font::systemFont(15));
        l->setAdjustsFontSizeToFitWidth(true);
        const QString label = QString::fromUtf8(r.label);
        l->setText(QStringLiteral("--"));
        rows_->addRow(label, l, r.modes);
        values_.insert(label, l);
    }
    rows_->setMode(mode);
    for (axp::View* control : rows_->subviews())
        if (axp::Label* hint = rows_->labelOf(control)) {
            hint->setFont(axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 17));
            hint->setTextColor(pledgeHex("#373737"));
        }
    rows_->setFrame(axp::Rect(0, 8, W, rows_->contentHeight()));
    {
        const qreal w = box->width(), h = box->height();
        minus_->setFrame(axp::Rect(0, (h - 24) / 2, 24, 24));
        plus_->setFrame(axp::Rect(w - 24, (h - 24) / 2, 24, 24));
        amountField_->setFrame(axp::Rect(27, 0, std::max<qreal>(0, w - 54), h));
    }
    const qreal buttonTop = std::min(upper - 36, rows_->frame().bottom() + 6);
    orderButton_ = entrustform::confirmButton(scroll_, axp::Rect(20, buttonTop, W - 40, 30), [this] { orderButtonPressed(); });
    orderButton_->setTitle(QStringLiteral("下单"));
    orderButton_->setBackgroundImage(axp::Image::named(QStringLiteral("trade_btn_buy")));
    orderButton_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    orderButton_->titleLabel()->setFont(axp::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 20));
    scroll_->setRestingContentSize(axp::Size(W, upper));
    positions_ = new AxStockPositionView(axp::Rect(0, upper + 5, W, std::max<qreal>(0, height() - upper - 5)), this);
    positions_->setSubSystemID(103);
    positions_->setFuctionID(403);
    searchView_ = new AxTradeSearchView(axp::Rect(121, 8 + 2 * kPledgeFormPitch, std::min<qreal>(170, W - 130), 100), scroll_);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    // What each answer belongs to; a change of it takes its figures off the form.
    gate_.declare(kRateSender, [this] {
             const AxPledgeFinanceUse* use = uses_ ? uses_->chosen() : nullptr;
             return AxFormKey{{AxFormKey::Security, security_ ? security_->code() : QString()},
                              {AxFormKey::Market, exchangeType_},
                              {AxFormKey::Product, use ? QString::fromLatin1(use->key) : QString()}};
         })
        .clears([this] {
            rate_.clear();
            setValue(QStringLiteral("融资利率"), QStringLiteral("--"));
            if (terms_) {
                listingTerms_ = true;
                terms_->setItems({});
                listingTerms_ = false;
                showMinimum();
            }
        });
    gate_.declare(kTrialSender, [this] { return trialKey(); }).clears([this] {
        availableVolume_ = 0;
        borrowable_ = 0;
        dateBack_.clear();
        static const char* const kOrderFigures[] = {"可借金额", "可质押数量", "购回日期"};
        static const char* const kSupplementaryFigures[] = {"可质押数量", "购回日期", "预警值"};
        for (const char* l : kind_ == Order ? kOrderFigures : kSupplementaryFigures)
            setValue(QString::fromUtf8(l), QStringLiteral("--"));
    });
    gate_.declare(kSecondTrialSender, [this] { return trialKey().with(AxFormKey::Amount, trialAmount()); });
    gate_.declare(kContractSender, [] { return AxFormKey(); });
}

AxFormKey AxPledgeFinanceEntrustPage::trialKey() const
{
    AxFormKey k{{AxFormKey::Security, code()}, {AxFormKey::Market, exchangeType_}};
    if (kind_ == Order) {
        const AxPledgeFinanceUse* use = uses_->chosen();
        k.with(AxFormKey::Product, use ? QString::fromLatin1(use->key) : QString());
        if (termField_)
            k.with(AxFormKey::Term, entrustform::codePart(termField_->text()));
    } else if (const AxPledgeContract* c = contractPicker_->chosen()) {
        k.with(AxFormKey::Contract,
               c->value(QStringLiteral("AxJoinContractIdKey")) + QLatin1Char('/') + c->value(QStringLiteral("AxDateBackKey")));
    }
    return k;
}

QString AxPledgeFinanceEntrustPage::trialAmount() const
{
    if (kind_ != Order)
        return {};
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    return amount >= kPledgeMinimumLoan ? QString::number(amount) : QString();
}

bool AxPledgeFinanceEntrustPage::amountFiguresCurrent() const
{
    return amountFigures_ && *amountFigures_ == trialKey().with(AxFormKey::Amount, trialAmount());
}

void AxPledgeFinanceEntrustPage::formChanged()
{
    if (gate_.refresh())
        orderWaits_ = false;
    // A supplementary ratio tried for another volume: the contract's own again, until the
    // trial of the volume typed now answers.
    if (kind_ == Supplementary && !ratioVolume_.isEmpty() && ratioVolume_ != amountField_->text()) {
        ratioVolume_.clear();
        showContractRatio();
    }
    // The volume to pledge and the ratio of another amount (or stock, use, term) go.
    if (kind_ == Order && amountFigures_ && !amountFiguresCurrent()) {
        amountFigures_.reset();
        setValue(QStringLiteral("质押数量"), QStringLiteral("--"));
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
    }
}

// ---- values -------------------------------------------------------------------------------

QString AxPledgeFinanceEntrustPage::valueText(const QString& label) const
{
    for (const QPointer<axp::Label>& l : values_.values(label))
        if (l && rows_->isRowShown(l))
            return l->text();
    return {};
}

void AxPledgeFinanceEntrustPage::setValue(const QString& label, const QString& text)
{
    for (const QPointer<axp::Label>& l : values_.values(label))
        if (l)
            l->setText(text);
}

AxFormPickerBase* AxPledgeFinanceEntrustPage::contractPicker() const { return contractPicker_; }

int AxPledgeFinanceEntrustPage::contractIndex() const { return contractPicker_ ? contractPicker_->selectedIndex() : -1; }

QString AxPledgeFinanceEntrustPage::code() const { return entrustform::codePart(codeField_->text()); }

QString AxPledgeFinanceEntrustPage::marketOfOrder() const
{
    if (!exchangeType_.isEmpty())
        return exchangeType_;
    return kind_ == Supplementary && security_ ? entrustform::exchangeTypeOfCodeType(security_->type()) : QString();
}

std::shared_ptr<AxTablePacket> AxPledgeFinanceEntrustPage::stamped(std::shared_ptr<AxTablePacket> packet) const
{
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        record->setLoginInfoToPacket(*packet);
    return packet;
}

// ---- lifecycle ------------------------------------------------------------------------------

void AxPledgeFinanceEntrustPage::componentDidDisplay()
{
    AxTradeConfigration::sharedManager().setStockAccountLister(this);
    if (security_ && exchangeType_.isEmpty())
        searchView_->searchForString(security_->code());
    else if (!security_ && !codeField_->text().isEmpty())
        searchView_->searchForString(code());
    positions_->setDelegate(this);
    positions_->sendRequest();
    if (kind_ == Order) {
        uses_->select(0);
        formChanged();
        if (product_.termFromList && !exchangeType_.isEmpty())
            askRate();
    } else {
        askContracts();
    }
}

void AxPledgeFinanceEntrustPage::componentWillDisappear() { endEditing(); }

void AxPledgeFinanceEntrustPage::componentDidDisappear()
{
    positions_->setDelegate(nullptr);
    positions_->removeNetworkListener();
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::removeNetworkListener(searchView_);
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
    gate_.forgetAsked();
    orderWaits_ = false;
}

void AxPledgeFinanceEntrustPage::endEditing()
{
    for (axp::TextField* f : findChildren<axp::TextField*>())
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

// ---- typing -----------------------------------------------------------------------------

bool AxPledgeFinanceEntrustPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                        axp::TextRange range,
                                                                                        const QString& replacement)
{
    static const QRegularExpression kLead(QStringLiteral("^[a-zA-Z0-9]"));
    if (field == codeField_) {
        if (!replacement.isEmpty() && !kLead.match(replacement).hasMatch())
            return false;
        if (range.location + replacement.size() > 6)
            return false;
        if (!replacement.isEmpty() && codeField_->text().size() - range.length + replacement.size() >= 6)
            QTimer::singleShot(0, codeField_, [f = QPointer<axp::TextField>(codeField_)] {
                if (f)
                    f->resignFirstResponder();
            });
        return true;
    }
    if (field == amountField_) {
        if (replacement.isEmpty())
            return true;
        if (!replacement.front().isDigit())
            return false;
        // Amounts are read as 64-bit numbers: a text longer than twelve digits is refused.
        if (amountField_->text().size() - range.length + replacement.size() > 12)
            return false;
        typedVolume_ = true;
        return true;
    }
    return true;
}

bool AxPledgeFinanceEntrustPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == codeField_)
        amountField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

bool AxPledgeFinanceEntrustPage::textFieldShouldClear(axp::TextField* field)
{
    if (field == codeField_) {
        availableVolume_ = 0;
        endEditing();
        clearStock();
        codeField_->blockSignals(true);
        codeField_->setText(QString());
        codeField_->blockSignals(false);
        searchView_->setHidden(true);
        return false;
    }
    return true;
}

void AxPledgeFinanceEntrustPage::textFieldDidBeginEditing(axp::TextField* field)
{
    if (field != amountField_)
        return;
    amountField_->setTextColor(pledgeHex("#1e1e1e"));
    scroll_->lift(); // the keyboard may be up already, for the code
}

void AxPledgeFinanceEntrustPage::textFieldDidEndEditing(axp::TextField* field)
{
    if (field != amountField_)
        return;
    colourAmount();
    if (code().isEmpty())
        return;
    if (kind_ == Order) {
        if (!amountField_->text().isEmpty()) {
            askTrial(true);
        } else {
            if (product_.id == P::A)
                askRate();
            askTrial(false);
        }
    } else if (product_.typedVolumeTrial && typedVolume_) {
        typedVolume_ = false;
        askTrial(false);
    }
}

void AxPledgeFinanceEntrustPage::codeChanged()
{
    QString text = codeField_->text();
    if (text.size() > 6) {
        text.truncate(6);
        codeField_->blockSignals(true);
        codeField_->setText(text);
        codeField_->blockSignals(false);
    }
    // The customer types another code: the chosen stock and its figures go.
    if (security_ && entrustform::codePart(text) != security_->code())
        security_.reset();
    formChanged();
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(text);
}

// ---- choosing a stock ---------------------------------------------------------------------

void AxPledgeFinanceEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (results.isEmpty() || results.size() > 2 || codeField_->text().size() != 6)
        return;
    const AxSearchCodeInfo& first = results.first();
    if (security_ && first.code == security_->code() && code().size() < first.code.size())
        return;
    if (AxConfigrationHelpers::isInvalidateExchange(first.exchangeType, first.name)) {
        axPledgeAlert(QStringLiteral("提示"), kPledgeNoCode, {QStringLiteral("确定")}, [this](int) { lastErrorId_ = 0; });
        searchView_->setHidden(true);
    }
    if (first.type == 0)
        return;
    if (results.size() == 1 && !(security_ && security_->code() == first.code))
        take(first);
    amountField_->becomeFirstResponder();
}

void AxPledgeFinanceEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    take(info);
    amountField_->becomeFirstResponder();
}

void AxPledgeFinanceEntrustPage::userSelectedCode(const QString& c)
{
    codeField_->setText(c);
    codeChanged();
}

void AxPledgeFinanceEntrustPage::take(const AxSearchCodeInfo& info)
{
    lastErrorId_ = 0;
    searchView_->setHidden(true);
    AxNetworkController::removeNetworkListener(searchView_);
    codeField_->blockSignals(true);
    codeField_->setText(info.name.isEmpty() ? info.code : QStringLiteral("%1 %2").arg(info.code, info.name));
    codeField_->setTextColor(pledgeHex("#1e1e1e"));
    codeField_->blockSignals(false);
    amountField_->setText(QString());
    amountField_->setTextColor(pledgeHex("#1e1e1e"));
    exchangeType_ = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    formChanged();
    if (kind_ == Order) {
        askRate();
        if (!product_.termFromList)
            askTrial(false);
    } else {
        askTrial(false);
    }
}

void AxPledgeFinanceEntrustPage::clearStock()
{
    security_.reset();
    codeField_->blockSignals(true);
    codeField_->setText(QString());
    codeField_->setTextColor(pledgeHex("#1e1e1e"));
    codeField_->blockSignals(false);
    amountField_->setText(QString());
    amountField_->setTextColor(pledgeHex("#1e1e1e"));
    typedVolume_ = false;
    availableVolume_ = 0;
    borrowable_ = 0;
    dateBack_.clear();
    const QStringList cleared = kind_ == Order
                                    ? QStringList{QStringLiteral("质押数量"), QStringLiteral("可借金额"), QStringLiteral("可质押数量"),
                                                  QStringLiteral("购回日期"), QStringLiteral("融资利率"), QStringLiteral("履约保障比")}
                                    : QStringList{QStringLiteral("可质押数量"), QStringLiteral("购回日期"), QStringLiteral("预警值")};
    for (const QString& l : cleared)
        setValue(l, QStringLiteral("--"));
    formChanged();
}

// ---- requests ---------------------------------------------------------------------------

void AxPledgeFinanceEntrustPage::askRate()
{
    const AxPledgeFinanceUse* use = uses_ ? uses_->chosen() : nullptr;
    QString market = exchangeType_;
    if (market.isEmpty() && security_)
        if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
            if (const AxStockAccountModel* a =
                    record->accountModelWithExchangeType(entrustform::exchangeTypeOfCodeType(security_->type())))
                market = a->exchangeType;
    if (market.isEmpty() && !security_)
        return;
    auto p = std::make_shared<AxRepurchaseQixianlilvQuery>();
    stamped(p);
    p->setExchangeType(market);
    if (!product_.termFromList) {
        setValue(QStringLiteral("融资利率"), QStringLiteral("--"));
        p->setSrpKindDays(QString::fromLatin1(product_.fixedTermDays));
    }
    p->setFunderNo(QString::fromLatin1(product_.funderNo));
    p->setSrpKind(use ? QString::fromLatin1(use->key) : QString::fromLatin1(product_.uses.first().key));
    AxNetEvent ev(p);
    ev.setSenderId(kRateSender);
    gate_.send(ev, kRateSender, this);
}

void AxPledgeFinanceEntrustPage::askTrial(bool second)
{
    const QString c = code();
    if (c.isEmpty() || choiceField_->text().isEmpty())
        return;
    if (kind_ == Order && termField_ && termField_->text().isEmpty())
        return;
    if (second && amountField_->text().isEmpty())
        return;
    const QString market = exchangeType_.isEmpty() && security_ ? entrustform::exchangeTypeOfCodeType(security_->type())
                                                                : exchangeType_;
    auto p = std::make_shared<AxRzdxInititalCodeConfirmPacket>();
    stamped(p);
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    if (kind_ == Order) {
        if (!second) {
            availableVolume_ = 0;
            borrowable_ = 0;
            for (const char* l : {"可借金额", "可质押数量", "履约保障比"})
                setValue(QString::fromUtf8(l), QStringLiteral("--"));
        }
        const AxPledgeFinanceUse* use = uses_->chosen();
        p->setExchangeType(market);
        if (use)
            p->setSrpKind(QString::fromLatin1(use->key));
        p->setStockCode(c);
        p->setFunderNo(QString::fromLatin1(product_.funderNo));
        if (amount >= kPledgeMinimumLoan)
            p->setEntrustBalance(QString::number(amount));
        p->setSrpKindDays(termField_ ? entrustform::codePart(termField_->text()) : QString::fromLatin1(product_.fixedTermDays));
        p->setJoinContractId(QString());
        p->setActionIn(QString::fromLatin1(product_.firstTrialActionIn));
    } else {
        availableVolume_ = 0;
        for (const char* l : {"可质押数量", "购回日期", "预警值"})
            setValue(QString::fromUtf8(l), QStringLiteral("--"));
        const AxPledgeContract* contract = contractPicker_->chosen();
        p->setFunderNo(QString::fromLatin1(product_.funderNo));
        p->setEntrustBalance(QStringLiteral("0"));
        p->setEntrustAmount(amountField_->text().isEmpty() ? QStringLiteral("0") : amountField_->text());
        trialVolume_ = amountField_->text();
        p->setStockCode(c);
        p->setJoinContractId(choiceField_->text());
        p->setSrpKind(curSrpKind_);
        p->setActionIn(QStringLiteral("1"));
        if (contract)
            p->setDateBack(contract->value(QStringLiteral("AxDateBackKey")));
        p->setRequestNum(QStringLiteral("1"));
        if (*product_.fixedTermDays)
            p->setSrpKindDays(QString::fromLatin1(product_.fixedTermDays));
        p->setExchangeType(market);
        if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
            p->setStockAccount(record->stockAccountWithExchangeType(market).value_or(QString()));
    }
    const int sender = second ? kSecondTrialSender : kTrialSender;
    if (!second)
        firstTrialAmount_ = trialAmount();
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    gate_.send(ev, sender, this);
}

void AxPledgeFinanceEntrustPage::askContracts()
{
    auto p = std::make_shared<AxRepurchaseHetongQuery>();
    stamped(p);
    p->setSrpKind(QStringLiteral("!"));
    p->setQueryType(QStringLiteral("1"));
    AxNetEvent ev(p);
    ev.setSenderId(kContractSender);
    gate_.send(ev, kContractSender, this);
}

// ---- answers -----------------------------------------------------------------------------

bool AxPledgeFinanceEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (sender == kTrialSender || sender == kSecondTrialSender)
            orderWaits_ = false; // nothing of that trial to confirm
        if (sender == kTrialSender) {
            trialFailed(v);
        } else if (sender == kContractSender) {
            AxFormAnswers::showFailure(v, QStringLiteral("合约查询失败"));
            contracts_.clear();
            contractPicker_->setItems({});
            curSrpKind_.clear();
            setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
        } else {
            AxFormAnswers::showFailure(v);
            if (sender == kRateSender && terms_) {
                listingTerms_ = true;
                terms_->setItems({});
                listingTerms_ = false;
            }
        }
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return true;
    std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
    a->locateRow(1);
    switch (sender) {
    case kTrialSender:
        trialAnswer(*a, false);
        break;
    case kSecondTrialSender:
        trialAnswer(*a, true);
        break;
    case kRateSender:
        rateAnswer(*a);
        break;
    case kContractSender:
        contractAnswer(*a);
        break;
    default:
        break;
    }
    return true;
}

void AxPledgeFinanceEntrustPage::trialAnswer(AxTablePacket& a, bool second)
{
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    if (kind_ == Supplementary) {
        availableVolume_ = axp::leadingDouble(pledgeColumn(a, "enable_amount"));
        setValue(QStringLiteral("可质押数量"), pledgeWhole(pledgeColumn(a, "enable_amount")));
        if (const AxPledgeContract* c = contractPicker_->chosen()) {
            setValue(QStringLiteral("预警值"), axPledgePercent(c->value(QStringLiteral("AxMarginAlertRatioKey"))));
            setValue(QStringLiteral("购回日期"), c->value(QStringLiteral("AxDateBackKey")));
        }
        // The ratio the contract would have with the volume tried, while that is the volume
        // typed; the contract's own for no volume.
        const QString ratio = pledgeColumn(a, "margin_ratio");
        const qint64 volume = axPledgeWholeAmount(trialVolume_).value_or(0);
        if (volume > 0 && trialVolume_ == amountField_->text() && !ratio.isEmpty()) {
            setValue(QStringLiteral("履约保障比"), axPledgePercent(ratio));
            ratioVolume_ = trialVolume_;
        } else {
            ratioVolume_.clear();
            showContractRatio();
        }
        colourAmount();
        return;
    }
    const AxFormKey amountKey = trialKey().with(AxFormKey::Amount, trialAmount());
    if (second) {
        setValue(QStringLiteral("质押数量"),
                 amount >= kPledgeMinimumLoan ? pledgeWhole(pledgeColumn(a, "entrust_amount")) : QString());
        // The ratio of the trial of this amount, when the counter gives it.
        const QString ratio = pledgeColumn(a, "margin_ratio");
        setValue(QStringLiteral("履约保障比"), ratio.isEmpty() ? QStringLiteral("--") : axPledgePercent(ratio));
        amountFigures_ = amountKey;
        resumeOrder();
        return;
    }
    availableVolume_ = axp::leadingDouble(pledgeColumn(a, "enable_amount"));
    if (amountField_->text().isEmpty())
        borrowable_ = axp::leadingDouble(pledgeColumn(a, "entrust_balance"));
    setValue(QStringLiteral("可质押数量"), pledgeWhole(pledgeColumn(a, "enable_amount")));
    setValue(QStringLiteral("可借金额"), axp::fixedText(borrowable_, 2));
    dateBack_ = pledgeColumn(a, "date_back");
    setValue(QStringLiteral("购回日期"), dateBack_.isEmpty() ? QStringLiteral("--") : dateBack_);
    if (!rate_.isEmpty())
        setValue(QStringLiteral("融资利率"), axPledgePercent(rate_));
    // The volume and the ratio only when the trial carried the amount the form holds now.
    if (firstTrialAmount_ == trialAmount()) {
        setValue(QStringLiteral("质押数量"), amount >= kPledgeMinimumLoan ? pledgeColumn(a, "entrust_amount") : QString());
        setValue(QStringLiteral("履约保障比"), axPledgePercent(pledgeColumn(a, "margin_ratio")));
        amountFigures_ = amountKey;
    }
    colourAmount();
    resumeOrder();
}

void AxPledgeFinanceEntrustPage::resumeOrder()
{
    if (std::exchange(orderWaits_, false))
        orderButtonPressed();
}

void AxPledgeFinanceEntrustPage::trialFailed(const AxTradeAnswerVerdict& v)
{
    availableVolume_ = 0;
    setValue(QStringLiteral("可质押数量"), QStringLiteral("--"));
    if (kind_ == Order) {
        borrowable_ = 0;
        setValue(QStringLiteral("可借金额"), QStringLiteral("--"));
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
    }
    if (lastErrorId_ == kTrialSender)
        return; // its alert is up
    lastErrorId_ = kTrialSender;
    const QString fallback = security_ && code() == security_->code() ? kPledgeNotSupported : kPledgeNoCode;
    axPledgeAlert(QStringLiteral("提示"), AxFormAnswers::failureText(v, fallback), {QStringLiteral("确定")},
                  [this](int) { lastErrorId_ = 0; });
}

void AxPledgeFinanceEntrustPage::rateAnswer(AxTablePacket& a)
{
    if (!product_.termFromList) {
        rate_ = pledgeColumn(a, "srp_interest_ratio");
        return;
    }
    // Product B's terms: one per row, keyed by the row number from "1".
    QList<QPair<QString, QString>> terms;
    termRates_.clear();
    termMinimums_.clear();
    for (int row = 1; row < a.getRowCount(); ++row) {
        a.locateRow(row);
        const QString key = QString::number(row);
        terms << qMakePair(key, QStringLiteral("%1 %2").arg(pledgeColumn(a, "srp_kind_days"), pledgeColumn(a, "srp_kind_name")));
        // The term's rate and the least it lends (融资起点金额), as the counter lists them.
        termRates_.insert(key, pledgeColumn(a, "srp_interest_ratio"));
        termMinimums_.insert(key, pledgeColumn(a, "initial_balance"));
    }
    listingTerms_ = true;
    terms_->setItems(terms);
    terms_->select(terms.isEmpty() ? -1 : 0);
    listingTerms_ = false;
    showMinimum();
    formChanged();
    askTrial(false);
}

qint64 AxPledgeFinanceEntrustPage::minimumCents() const
{
    // The chosen term's least loan; the product's 5000 when the counter names none.
    const QPair<QString, QString>* term = terms_ ? terms_->chosen() : nullptr;
    const QString listed = term ? termMinimums_.value(term->first) : QString();
    const std::optional<QString> exact = axp::exactDecimal(listed.trimmed(), 2);
    const qint64 cents = exact ? std::llround(exact->toDouble() * 100) : 0;
    return cents > 0 ? cents : kPledgeMinimumLoan * 100;
}

void AxPledgeFinanceEntrustPage::showMinimum()
{
    if (!terms_)
        return;
    setValue(QStringLiteral("融资起点金额"),
             terms_->chosen() ? axp::fixedQuotientText(minimumCents(), 100, 2) + QStringLiteral("元") : QStringLiteral("--"));
}

void AxPledgeFinanceEntrustPage::contractAnswer(AxTablePacket& a)
{
    QList<AxPledgeContract> own;
    for (const AxPledgeContract& c : axPledgeContractsOf(a))
        if (product_.ownsInitialContract(c))
            own << c;
    contracts_ = own;
    // The list is replaced without the choice's side effects (no stock is dropped). The
    // chosen contract is kept by its number; a list without it chooses none, so no check
    // or order goes without its repurchase date.
    auto* picker = contractPicker_;
    picker->setOnChosen({});
    picker->setItems(own);
    takeContract(picker->selectedIndex());
    picker->setOnChosen([this](int index) {
        takeContract(index);
        clearStock();
    });
    formChanged();
    askTrial(false);
}

void AxPledgeFinanceEntrustPage::takeContract(int index)
{
    ratioVolume_.clear();
    if (index < 0 || index >= contracts_.size()) {
        curSrpKind_.clear();
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
        return;
    }
    curSrpKind_ = contracts_[index].value(QStringLiteral("AxSrpKindKey"));
    showContractRatio();
}

void AxPledgeFinanceEntrustPage::showContractRatio()
{
    const AxPledgeContract* c = contractPicker_ ? contractPicker_->chosen() : nullptr;
    if (!c) {
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
        return;
    }
    setValue(QStringLiteral("履约保障比"),
             axPledgeGuaranteeRatio(c->value(QStringLiteral("AxAvMarginRatioKey")), c->value(QStringLiteral("AxRealBackBalanceKey")),
                                    c->value(QStringLiteral("AxEntrustBalanceKey"))));
}

// ---- the amount ----------------------------------------------------------------------------

void AxPledgeFinanceEntrustPage::step(int direction)
{
    const qint64 now = axPledgeWholeAmount(amountField_->text()).value_or(0);
    const qint64 next = direction < 0 ? (now <= 100 ? 0 : now - 100) : now + 100;
    amountField_->setText(QString::number(next));
    formChanged();
    if (next <= 0)
        return;
    colourAmount();
    if (!code().isEmpty())
        askTrial(kind_ == Order);
}

void AxPledgeFinanceEntrustPage::colourAmount()
{
    const QString text = amountField_->text();
    const qint64 v = axPledgeWholeAmount(text).value_or(0);
    bool red;
    if (kind_ == Order)
        red = v < kPledgeMinimumLoan || double(v) > borrowable_;
    else
        red = v <= 0 || double(v) > availableVolume_;
    amountField_->setTextColor(red ? pledgeHex("#f24957") : pledgeHex("#1e1e1e"));
}

bool AxPledgeFinanceEntrustPage::amountValid() const
{
    const QString text = amountField_->text().trimmed();
    const std::optional<qint64> v = axPledgeWholeAmount(text);
    if (!v || *v == 0 || text.startsWith(QLatin1Char('0')))
        return false;
    if (kind_ == Order)
        return *v >= kPledgeMinimumLoan && double(*v) <= borrowable_;
    return double(*v) <= availableVolume_;
}

// ---- the order -----------------------------------------------------------------------------

void AxPledgeFinanceEntrustPage::orderButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    typedVolume_ = false; // ending the edit for the order asks no trial
    endEditing();
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const QString c = code();
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    AxFormValidators checks;
    checks.add([&] { return !c.isEmpty(); }, QStringLiteral("代码不能为空！"));
    if (kind_ == Order) {
        checks.add([&] { return amount % 100 == 0; }, QStringLiteral("最小变动单位为100元"))
            .add([&] { return amount > 0; }, QString::fromUtf8(product_.zeroAmountMessage));
        // A term's least loan is a floor the counter keeps: an amount under it is not sent.
        if (product_.termFromList)
            checks.add([&] { return amount * 100 >= minimumCents(); },
                       QStringLiteral("借款金额不能低于融资起点金额%1元").arg(axp::fixedQuotientText(minimumCents(), 100, 2)));
    } else
        checks.add([&] { return amount > 0; }, QStringLiteral("质押数量应大于0，请确认并重新输入！"))
            .add([this] { return contractPicker_->chosen() != nullptr; }, QStringLiteral("请选择关联合同号"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    if (kind_ == Order && !figuresReady())
        return; // the confirmation opens once the trial of the form as it is answers
    const QString market = marketOfOrder();
    auto p = std::make_shared<AxInitialEntrustPacket>();
    stamped(p);
    p->setStockCode(c);
    p->setExchangeType(market);
    AxMoneyContext context;
    context.security = c;
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = security_ && !security_->name().isEmpty() ? security_->name() : QStringLiteral("--");
    QString message;
    const QString warning = amountValid() ? QString()
                                          : QStringLiteral("\n%1不合法，\n交易可能不成功")
                                                .arg(kind_ == Order ? QString::fromUtf8(product_.amountWarningName)
                                                                    : QStringLiteral("数量"));
    if (kind_ == Order) {
        const AxPledgeFinanceUse* use = uses_->chosen();
        p->setEntrustBalance(QString::number(amount));
        p->setEntrustAmount(amountFiguresCurrent() ? valueText(QStringLiteral("质押数量")) : QString());
        p->setFunderNo(QString::fromLatin1(product_.funderNo));
        p->setSrpKind(use ? QString::fromLatin1(use->key) : QString());
        if (product_.termFromList)
            p->setJoinContractId(QString());
        p->setEntrustDate(axPledgeToday());
        p->setDateBack(dateBack_);
        // The use the order's kind carries, in its words.
        context.shown[QStringLiteral("srp_kind")] = choiceField_->text();
        // Product B's term, as the term list names it (its days are the order's date_back).
        if (termField_)
            context.shown[QStringLiteral("srp_kind_days")] = termField_->text();
        // The rate of the product (A: its 365 days; B: the term chosen), a figure of the
        // form's current key.
        const QPair<QString, QString>* term = terms_ ? terms_->chosen() : nullptr;
        const QString rate = product_.termFromList ? (term ? termRates_.value(term->first) : QString()) : rate_;
        context.figures.insert(QStringLiteral("融资利率"), rate.isEmpty() ? QStringLiteral("--") : axPledgePercent(rate));
        auto request = std::make_unique<AxMoneyRequest>(p, context);
        const qint64 balanceCents = axPledgeWholeAmount(request->value(QStringLiteral("entrust_balance"))).value_or(0) * 100;
        message = QStringLiteral("资金用途:%1\r股票代码:%2\r股票名称:%3\r").arg(context.shown.value(QStringLiteral("srp_kind")),
                                                                             request->value(QStringLiteral("stock_code")),
                                                                             context.shown.value(QStringLiteral("stock_name")));
        if (termField_)
            message += QStringLiteral("期限类型:%1\r").arg(context.shown.value(QStringLiteral("srp_kind_days")));
        message += QStringLiteral("借款金额:%1\r质押数量:%2\r")
                       .arg(axp::fixedQuotientText(balanceCents, 100, 2), request->value(QStringLiteral("entrust_amount")));
        if (termField_)
            message += QStringLiteral("购回日期:%1\r").arg(request->value(QStringLiteral("date_back")));
        message += QStringLiteral("融资利率:%1%2\n").arg(context.figures.value(QStringLiteral("融资利率")), warning);
        if (market.isEmpty()) {
            axPledgeAlert(QStringLiteral("通知"), kPledgeNoMarket, {QStringLiteral("确定")});
            return;
        }
        AxMoneyConfirmation confirmation;
        confirmation.message = message;
        confirmation.messageIndent = 30;
        gate_.confirm(std::move(request), std::move(confirmation));
        return;
    }
    const AxPledgeContract* contract = contractPicker_->chosen();
    p->setStockAccount(record->stockAccountWithExchangeType(market).value_or(QString()));
    p->setEntrustBalance(QStringLiteral("0"));
    p->setFunderNo(QString::fromLatin1(product_.funderNo));
    p->setEntrustAmount(QString::number(amount));
    p->setJoinContractId(choiceField_->text());
    p->setSrpKind(curSrpKind_);
    p->setDateBack(contract->value(QStringLiteral("AxDateBackKey")));
    context.shown[QStringLiteral("business_name")] = QString::fromUtf8(product_.supplementaryOperation);
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    message = QStringLiteral("关联合同号:%1\r操作类别:%2\r股票代码:%3\r股票名称:%4\r质押数量:%5\r%6\n")
                  .arg(request->value(QStringLiteral("join_contract_id")), context.shown.value(QStringLiteral("business_name")),
                       request->value(QStringLiteral("stock_code")), context.shown.value(QStringLiteral("stock_name")),
                       request->value(QStringLiteral("entrust_amount")), warning);
    if (market.isEmpty()) {
        axPledgeAlert(QStringLiteral("通知"), kPledgeNoMarket, {QStringLiteral("确定")});
        return;
    }
    AxMoneyConfirmation confirmation;
    confirmation.message = message;
    confirmation.messageIndent = 30;
    gate_.confirm(std::move(request), std::move(confirmation));
}

bool AxPledgeFinanceEntrustPage::figuresReady()
{
    // The repurchase date and the volume the order carries come from the trials of the
    // stock, use, term and amount it holds now.
    const bool first = gate_.current(kTrialSender);
    const bool volume = trialAmount().isEmpty() || amountFiguresCurrent();
    if (first && volume)
        return true;
    if (!gate_.waiting(kTrialSender) && !gate_.waiting(kSecondTrialSender)) {
        if (first) {
            askTrial(true);
        } else {
            if (product_.id == P::A)
                askRate();
            askTrial(false);
        }
    }
    // A trial that cannot go (no term to try) leaves the figures empty, never another
    // moment's.
    orderWaits_ = gate_.waiting(kTrialSender) || gate_.waiting(kSecondTrialSender);
    return !orderWaits_;
}

// A placed order empties the form; whether the page is there to tell the outcome.
bool AxPledgeFinanceEntrustPage::formTakesOutcome(const AxMoneyOutcome& o)
{
    if (o.placed()) {
        clearStock();
        if (termField_)
            termField_->setText(QString());
        // The contract covered by more collateral: its guarantee ratio is asked again.
        if (kind_ == Supplementary)
            askContracts();
    }
    return !isHidden() && window();
}

bool AxPledgeFinanceEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the form lets go of it.
    if (!formTakesOutcome(o))
        return false;
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o);
        return true;
    }
    AxMoneyLifecycle::notify(o, QString(), QStringLiteral("交易提示"), [p = QPointer<AxPledgeFinanceEntrustPage>(this)] {
        if (p)
            p->positions_->sendRequest();
    });
    return true;
}

void AxPledgeFinanceEntrustPage::chooseUse(int index)
{
    if (uses_)
        uses_->setSelectedIndex(index);
}

void AxPledgeFinanceEntrustPage::chooseTerm(int index)
{
    if (terms_)
        terms_->setSelectedIndex(index);
}

void AxPledgeFinanceEntrustPage::chooseContract(int index)
{
    if (contractPicker_)
        contractPicker_->setSelectedIndex(index < 0 || index >= contracts_.size() ? 0 : index);
}

} // namespace ax
