#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"

// The pledge-financing order form itself: its creation for each product and kind, its
// rows by mode (use, stock, term or contract, amount or volume, the value rows), the key
// its figures belong to and what a change of it takes off the form, its value rows, the
// pickers' choices and what it does when shown and hidden. The rest of the form lives
// beside it, one concern a file: AxPledgeFinanceEntrustPageInput.cpp (typing, and the
// stock typed, searched or tapped), AxPledgeFinanceEntrustPageFigures.cpp (the rate, the
// terms, the trial and the contracts asked and their answers, the amount rules) and
// AxPledgeFinanceEntrustPageOrder.cpp (the order confirmed and sent, and its outcome).

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPageSupport.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxKeyboardForm.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

using namespace pledgefinance;

namespace {

using Kind = AxPledgeFinanceEntrustPage::Kind;

constexpr qreal kPledgeFormPitch = 33;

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
    // "下单" under the last row: a form of more rows (product B's term and minimum) takes
    // more of the page from the holdings below.
    const qreal buttonTop = rows_->frame().bottom() + 6;
    const qreal formHeight = std::max(upper, buttonTop + 36);
    scroll_->setFrame(axp::Rect(0, 0, W, formHeight));
    orderButton_ = entrustform::confirmButton(scroll_, axp::Rect(20, buttonTop, W - 40, 30), [this] { orderButtonPressed(); });
    orderButton_->setTitle(QStringLiteral("下单"));
    orderButton_->setBackgroundImage(axp::Image::named(QStringLiteral("trade_btn_buy")));
    orderButton_->setTitleColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc")));
    orderButton_->titleLabel()->setFont(axp::Font::fontWithName(QStringLiteral("Arial-BoldMT"), 20));
    scroll_->setRestingContentSize(axp::Size(W, formHeight));
    positions_ = new AxStockPositionView(axp::Rect(0, formHeight + 5, W, std::max<qreal>(0, height() - formHeight - 5)), this);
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
