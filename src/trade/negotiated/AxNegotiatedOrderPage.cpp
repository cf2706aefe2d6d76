#include "trade/negotiated/AxNegotiatedOrderPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/negotiated/AxNegotiatedFormKit.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/negotiated/AxOtcQuotePackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormRows.h"

#include <cmath>

namespace ax {

namespace {

const QString kOtcExchange = QStringLiteral("O1");
const QString kNoSupport = QStringLiteral("不支持此类股票交易");
constexpr qreal kPitch = 34;

QColor negotiatedHex(const char* c) { return QColor(QString::fromLatin1(c)); }


} // namespace

// ---- the table of pages ---------------------------------------------------------------

const std::vector<AxNegotiatedVariant>& AxNegotiatedVariant::all()
{
    using V = AxNegotiatedVariant;
    static const std::vector<V> rows{
#define AX_NEGOTIATED_PAGE(Cls, factory, component, title, buy, sell, trans, prefill, rowUse, agreement, holder) \
    V{component, title, buy, sell, trans, V::prefill, V::rowUse, agreement, holder},
#include "trade/negotiated/AxNegotiatedPages.def"
#undef AX_NEGOTIATED_PAGE
    };
    return rows;
}

const AxNegotiatedVariant* AxNegotiatedVariant::byComponent(const QString& component)
{
    for (const AxNegotiatedVariant& v : all())
        if (component == QLatin1String(v.component))
            return &v;
    return nullptr;
}

#define AX_NEGOTIATED_PAGE(Cls, factory, component, title, buy, sell, trans, prefill, rowUse, agreement, holder) \
    AX_REGISTER_FACTORY(Cls, factory, [](const QVariant& p) -> QObject* {                                     \
        return AxNegotiatedOrderPage::createPage(*AxNegotiatedVariant::byComponent(QStringLiteral(component)), p); \
    });
#include "trade/negotiated/AxNegotiatedPages.def"
#undef AX_NEGOTIATED_PAGE

// ---- steppers -------------------------------------------------------------------------

namespace negotiatedstep {

std::optional<QString> price(const QString& text, int direction, double step, int places)
{
    const double now = axp::leadingDouble(text);
    if (direction > 0)
        return axp::fixedText(now + step, places);
    // Down never raises: an empty or sub-step price stays, and no price goes below one step.
    if (now < step - 1e-9 || std::abs(now - step) < 1e-9)
        return std::nullopt;
    return axp::fixedText(std::max(now - step, step), places);
}

std::optional<QString> amount(const QString& text, int direction, long long lot)
{
    const long long now = static_cast<long long>(axp::leadingDouble(text));
    if (direction > 0)
        return QString::number(now + lot);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return QString::number(std::max(0LL, now - lot));
}

bool priceOutsideLimits(const QString& text, int priceUnit, std::int64_t upLimit, std::int64_t downLimit)
{
    const auto n = static_cast<std::int64_t>(axp::leadingDouble(text) * priceUnit + 0.01);
    if (n <= 0)
        return true;
    return downLimit < upLimit && (n < downLimit || n > upLimit);
}

} // namespace negotiatedstep

// ---- the page -------------------------------------------------------------------------

QObject* AxNegotiatedOrderPage::createPage(const AxNegotiatedVariant& variant, const QVariant&)
{
    return new AxNegotiatedOrderPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), variant);
}

AxNegotiatedOrderPage::AxNegotiatedOrderPage(const axp::Rect& frame, const AxNegotiatedVariant& variant)
    : AxViewPage(frame), variant_(variant)
{
    negotiatedform::dressPage(*this);
    setTitle(QString::fromUtf8(variant.title));
    const double W = frame.width(), H = frame.height();
    const double R = W * 120 / 320, L = W - R - 4;

    auto* rows = new AxFormView(axp::Rect(0, 2, L, 0), kPitch, 64, this);
    codeField_ = negotiatedform::shareCodeRow(*rows, this, [this] { codeChanged(); });
    nameLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
    nameLabel_->setText(QStringLiteral("--"));
    rows->addRow(QStringLiteral("股份名称"), nameLabel_);
    const bool both = variant.bothSides();
    for (Side s : {Buy, Sell}) {
        if (!hasSide(s))
            continue;
        const QString word = s == Buy ? QStringLiteral("买入") : QStringLiteral("卖出");
        stepperRow(rows, both ? word + QStringLiteral("价格") : QStringLiteral("委托价格"), s, true);
        auto* available = entrustform::insideLabel(nullptr, axp::Rect());
        available->setText(QStringLiteral("--"));
        sides_[s].available = available;
        rows->addRow(s == Buy ? QStringLiteral("可买数量") : QStringLiteral("可卖数量"), available);
        stepperRow(rows, both ? word + QStringLiteral("数量") : QStringLiteral("委托数量"), s, false);
    }
    if (variant.agreementNumber) {
        agreementField_ = entrustform::field(nullptr, axp::Rect(), QStringLiteral("协议编号"));
        agreementField_->setTextAlignment(axp::TextAlignment::Center);
        agreementField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        agreementField_->setNumberInput(0);
        // An agreement number has at most ten digits.
        agreementField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
            if (agreementField_->text().size() > 10)
                agreementField_->setText(agreementField_->text().left(10));
        }, this);
        rows->addRow(QStringLiteral("协议编号"), agreementField_);
    }
    for (axp::Label* l : rows->findChildren<axp::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        l->setTextColor(negotiatedHex("#003f97"));
        l->setFont(axp::Font::systemFont(14));
    }
    const qreal formBottom = 2 + rows->contentHeight();
    rows->setFrame(axp::Rect(0, 2, L, rows->contentHeight()));
    confirmButton_ = entrustform::confirmButton(this, axp::Rect(10, formBottom + 4, L - 14, 30), [this] { confirmButtonPressed(); });
    const bool buyButton = variant.hasBuy();
    confirmButton_->setTitle(variant.bothSides() ? QStringLiteral("委托") : buyButton ? QStringLiteral("买入") : QStringLiteral("卖出"));
    confirmButton_->setBackgroundColor(buyButton ? negotiatedHex("#eb3045") : negotiatedHex("#16ac03"));
    const qreal top = pagerTop_ = std::max<qreal>(formBottom + 40, 282);
    form_.setBookFrames(axp::Rect(W - R, 4, R - 2, 236), axp::Rect(W - R, 242, R - 2, 18), axp::Rect(W - R, 260, R - 2, 18));
    form_.setPagerFrame(axp::Rect(0, top, W, std::max(0.0, H - top)));
    searchView_ = new AxTradeSearchView(axp::Rect(74, 2 + kPitch - 4, L - 80, 120), this);
    searchView_->setSearchType(0);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);
    form_.positions()->setFuctionID(6177);
    form_.positions()->setSubSystemID(103);
    for (Side s : {Buy, Sell})
        enableAmount(s);
    amountGate_.declare(kBuyableSender, [this] {
                   return amountKey().with(AxFormKey::Price, sides_[Buy].price ? sides_[Buy].price->text().trimmed() : QString());
               })
        .clears([this] {
            if (sides_[Buy].available)
                sides_[Buy].available->setText(QString());
        });
    amountGate_.declare(kSellableSender, [this] { return amountKey(); }).clears([this] {
        if (sides_[Sell].available)
            sides_[Sell].available->setText(QString());
    });
}

AxFormKey AxNegotiatedOrderPage::amountKey() const
{
    return AxFormKey{{AxFormKey::Security, entrustform::codePart(codeField_->text())},
                     {AxFormKey::Market, exchangeType_},
                     {AxFormKey::Account, stockAccount_}};
}

AxNegotiatedOrderPage::~AxNegotiatedOrderPage()
{
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
}

axp::TextField* AxNegotiatedOrderPage::stepperRow(AxFormView* rows, const QString& label, Side s, bool price)
{
    auto* box = new axp::View(axp::Rect(0, 0, 160, kPitch - 8));
    box->setBackgroundColor(Qt::transparent);
    auto* f = entrustform::field(box, axp::Rect(), price ? QStringLiteral("价格") : QStringLiteral("数量"));
    f->setTextAlignment(axp::TextAlignment::Center);
    // Prices take digits and one point (the typing rule of the order prices), amounts whole
    // numbers of at most twelve digits.
    f->setNumberInput(price ? 2 : 0);
    if (!price)
        f->addTarget(axp::ControlEventEditingChanged, [f](axp::Control*) {
            if (f->text().size() > 12)
                f->setText(f->text().left(12));
        }, this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(), box);
        b->setTag(1002 + i);
        b->setObjectName(QString::fromLatin1(i == 0 ? "btn_jian" : "btn_jia"));
        b->setTitle(i == 0 ? QStringLiteral("－") : QStringLiteral("＋"));
        b->setTitleColor(negotiatedHex("#454545"));
        b->setBackgroundColor(negotiatedHex("#e6e6e8"));
        const int direction = i == 0 ? -1 : 1;
        b->addTarget(axp::ControlEventTouchUpInside, [this, s, price, direction](axp::Control*) {
            price ? stepPrice(s, direction) : stepAmount(s, direction);
        }, this);
        sides_[s].buttons[(price ? 0 : 2) + i] = b;
    }
    // The field between its two buttons, whatever width the form gives the row.
    auto lay = [box, f, this, s, price] {
        const qreal w = box->width(), h = box->height();
        sides_[s].buttons[price ? 0 : 2]->setFrame(axp::Rect(0, 0, h, h));
        sides_[s].buttons[price ? 1 : 3]->setFrame(axp::Rect(w - h, 0, h, h));
        f->setFrame(axp::Rect(h + 1, 0, std::max<qreal>(0, w - 2 * h - 2), h));
    };
    rows->addRow(label, box);
    lay();
    (price ? sides_[s].price : sides_[s].amount) = f;
    if (price) {
        f->addTarget(axp::ControlEventEditingDidEnd, [this, s](axp::Control*) {
            if (s == Buy)
                askAmount(Buy);
        }, this);
        f->addTarget(axp::ControlEventEditingChanged, [this, s](axp::Control*) {
            enableAmount(s);
            amountGate_.refresh();
        }, this);
    }
    return f;
}

void AxNegotiatedOrderPage::enableAmount(Side s)
{
    // On the two-sided form an amount waits for its side's price.
    if (!variant_.bothSides() || !sides_[s].amount)
        return;
    const bool on = axp::leadingDouble(sides_[s].price->text()) > 0.0001;
    // Shut controls are drawn faded, so that the customer sees why a tap does nothing.
    for (axp::Control* c : {static_cast<axp::Control*>(sides_[s].amount), static_cast<axp::Control*>(sides_[s].buttons[2]),
                            static_cast<axp::Control*>(sides_[s].buttons[3])}) {
        c->setEnabled(on);
        c->setAlpha(on ? 1.0 : 0.45);
    }
}

axp::Button* AxNegotiatedOrderPage::stepButton(Side s, bool price, int direction) const
{
    return sides_[s].buttons[(price ? 0 : 2) + (direction > 0 ? 1 : 0)];
}

QString AxNegotiatedOrderPage::propOf(Side s) const
{
    return QString::fromLatin1(s == Buy ? variant_.buyProp : variant_.sellProp);
}

// ---- display ----------------------------------------------------------------------------

void AxNegotiatedOrderPage::componentDidDisplay()
{
    // The pager takes what the host left of the page below the form.
    form_.setPagerFrame(axp::Rect(0, pagerTop_, width(), std::max(0.0, height() - pagerTop_)));
    form_.positions()->setDelegate(this);
    if (variant_.holderAccount)
        sendHolderAccount();
    else
        configureQuotes();
    if (security_) {
        form_.sendFieldRequest(this);
        form_.sendTrendRequest(this);
    }
}

void AxNegotiatedOrderPage::componentWillDisappear()
{
    negotiatedform::endEditing(*this);
    searchView_->setHidden(true);
    form_.positions()->pageWillDisappear();
    form_.positions()->setDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    amountGate_.forgetAsked();
}

void AxNegotiatedOrderPage::sendHolderAccount() { negotiatedform::sendHolderAccount(this, kHolderSender, amountGate_); }

void AxNegotiatedOrderPage::configureQuotes()
{
    AxStockPositionView* list = form_.positions();
    QMap<QString, QString> params{{QStringLiteral("trans_type"), QString::fromLatin1(variant_.transType)},
                                  {QStringLiteral("exchange_type"), QStringLiteral("9")},
                                  {QStringLiteral("request_num"), QStringLiteral("2000")}};
    if (variant_.holderAccount) {
        params[QStringLiteral("fund_account")] = fundAccount_;
        params[QStringLiteral("stock_account")] = stockAccount_;
        params[QStringLiteral("BusinessType")] = QStringLiteral("5");
        if (variant_.bothSides())
            params[QStringLiteral("yhdm")] = stockAccount_;
    }
    list->setFuctionID(6177);
    list->setParams(params);
    list->setDelegate(this);
    list->sendRequest();
}

// ---- choosing a security -----------------------------------------------------------------

void AxNegotiatedOrderPage::codeChanged()
{
    const QString text = codeField_->text();
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        clearForm(true);
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    if (security_ && text != security_->code()) {
        // Another code: what was confirmed or asked for the last security goes.
        security_.reset();
        exchangeType_.clear();
        form_.clearSecurity();
    }
    amountGate_.refresh();
    searchView_->searchForString(text);
}

void AxNegotiatedOrderPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    // A quote waiting for its security is not filled in under an unknown code.
    if (const std::optional<AxSearchCodeInfo> r = negotiatedform::soleResult(results, codeField_->text(), searchView_, security_.get(),
                                                                             [this] { pendingRow_.reset(); }))
        take(*r);
}

void AxNegotiatedOrderPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info) { take(info); }

void AxNegotiatedOrderPage::take(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    codeField_->blockSignals(true);
    codeField_->setText(info.code);
    codeField_->blockSignals(false);
    nameLabel_->setText(info.name);
    exchangeType_ = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    priceUnit_ = security_->priceUnit();
    upLimit_ = downLimit_ = 0;
    rowFilled_ = false;
    for (Side s : {Buy, Sell})
        if (sides_[s].price)
            sides_[s].price->setTextColor(negotiatedHex("#454545"));
    // A quote taken from the list fills in once its security is known: the agreement then
    // confirms against the quote's own security.
    if (pendingRow_) {
        const AxPositionRowData row = *pendingRow_;
        pendingRow_.reset();
        if (quoteCode(row) == info.code) {
            // The quote's own columns by place: price third, amount fourth (the counter
            // writes it with two places; the field takes whole shares), agreement number
            // fourteenth.
            const Side s = variant_.hasSell() ? Sell : Buy;
            sides_[s].price->setText(row.valueOfColumn(kQuotePriceColumn));
            const QString amount = row.valueOfColumn(kQuoteAmountColumn);
            sides_[s].amount->setText(amount.isEmpty() ? QString() : QString::number(axp::leadingInteger(amount)));
            if (agreementField_)
                agreementField_->setText(row.valueOfColumn(kQuoteAgreementColumn));
            rowFilled_ = true;
        }
    }
    amountGate_.refresh();
    form_.showSecurity(security_, exchangeType_);
    form_.sendFieldRequest(this);
    form_.sendTrendRequest(this);
    if (variant_.hasSell() && variant_.prefill != AxNegotiatedVariant::BestBid)
        askAmount(Sell);
}

void AxNegotiatedOrderPage::clearForm(bool keepCode)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (!keepCode)
        codeField_->setText(QString());
    clearFigures(true);
    if (codeField_->text().isEmpty()) {
        security_.reset();
        exchangeType_.clear();
        form_.clearSecurity();
        upLimit_ = downLimit_ = 0;
    }
    amountGate_.refresh();
}

void AxNegotiatedOrderPage::clearFigures(bool askAgain)
{
    nameLabel_->setText(QString());
    for (Side s : {Buy, Sell}) {
        if (!hasSide(s))
            continue;
        sides_[s].price->setText(QString());
        sides_[s].amount->setText(QString());
        sides_[s].available->setText(QString());
        if (askAgain)
            enableAmount(s);
    }
    if (agreementField_)
        agreementField_->setText(QString());
}

// ---- answers ----------------------------------------------------------------------------

bool AxNegotiatedOrderPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    const negotiatedform::AnswerHead head{form_, amountGate_, kBuyableSender, kSellableSender,
                                          [this](AxNetEvent& e) { fieldAnswer(e); },
                                          [this](AxNetEvent& e, bool buyable) {
                                              if (!AxTradeAnswer::isSuccess(e))
                                                  AxFormAnswers::showFailure(AxTradeAnswer::judge(e), kNoSupport);
                                              else
                                                  amountAnswer(e, buyable ? Buy : Sell);
                                          }};
    if (negotiatedform::takeHead(event, security_ != nullptr, head))
        return true;
    if (sender == kHolderSender) {
        // The latest holder account of the account logged in only.
        if (amountGate_.take(event) && negotiatedform::takeHolderAccount(event, kNoSupport, fundAccount_, stockAccount_)) {
            amountGate_.refresh();
            configureQuotes();
        }
        return true;
    }
    return true;
}

void AxNegotiatedOrderPage::fieldAnswer(AxNetEvent& event)
{
    if (!security_)
        return;
    const std::optional<AxEntrustForm::FieldQuote> q = form_.takeField(event);
    if (q) {
        upLimit_ = q->upLimit;
        downLimit_ = q->downLimit;
        std::int64_t proposal = 0;
        if (variant_.prefill == AxNegotiatedVariant::BestAsk)
            proposal = q->sell1;
        else if (variant_.prefill == AxNegotiatedVariant::BestBid)
            proposal = q->buy1;
        if (variant_.prefill != AxNegotiatedVariant::None && proposal < 1)
            proposal = q->previous;
        // A quote taken from the list keeps its price.
        const Side s = variant_.hasBuy() ? Buy : Sell;
        if (variant_.prefill != AxNegotiatedVariant::None && !rowFilled_ && proposal > 0 && !variant_.bothSides())
            sides_[s].price->setText(axp::fixedText(double(proposal) / priceUnit_, 2));
        rowFilled_ = false;
    }
    if (variant_.hasBuy())
        askAmount(Buy);
    if (variant_.hasSell() && variant_.prefill == AxNegotiatedVariant::BestBid)
        askAmount(Sell);
}

void AxNegotiatedOrderPage::askAmount(Side s)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    if (!record || !hasSide(s) || code.isEmpty())
        return;
    std::shared_ptr<AxTablePacket> p;
    if (s == Buy) {
        // The buyable amount depends on the price: none is asked without one.
        if (axp::leadingDouble(sides_[Buy].price->text()) <= 0)
            return;
        auto q = std::make_shared<AxOTCGainCanBuyCount>();
        record->setLoginInfoToPacket(*q);
        q->setExchangeType(kOtcExchange);
        q->setStockCode(code);
        q->setEntrustProp(propOf(Buy));
        q->setEntrustPrice(sides_[Buy].price->text());
        if (!stockAccount_.isEmpty())
            q->setStockAccount(stockAccount_);
        q->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        q->insertValue(QStringLiteral("0"), QStringLiteral("entrust_type"));
        q->insertValue(QStringLiteral("0"), QStringLiteral("corp_risk_level"));
        p = q;
    } else {
        auto q = std::make_shared<AxOTCCustomerHoldingQuery>();
        record->setLoginInfoToPacket(*q);
        q->setExchangeType(kOtcExchange);
        q->setStockCode(code);
        q->insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
        q->insertValue(QStringLiteral("0"), QStringLiteral("entrust_type"));
        q->insertValue(QStringLiteral("0"), QStringLiteral("corp_risk_level"));
        q->setRequestNum(QStringLiteral("2000"));
        q->setPositionStr(QString());
        q->insertValue(propOf(Sell), QStringLiteral("entrust_prop"));
        p = q;
    }
    const int sender = s == Buy ? kBuyableSender : kSellableSender;
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    amountGate_.send(ev, sender, this);
}

void AxNegotiatedOrderPage::amountAnswer(AxNetEvent& event, Side s)
{
    const AxByteData* body = event.getMessageBody();
    std::optional<QString> enable;
    if (body && body->getDatalen() > 0) {
        std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
        a->locateRow(1);
        enable = a->getStringValue(QStringLiteral("enable_amount"));
    }
    QString text = enable.value_or(s == Sell ? QStringLiteral("0") : QString());
    text.replace(QLatin1String(".00"), QString());
    sides_[s].available->setText(text);
}

// ---- steppers and taps ------------------------------------------------------------------

void AxNegotiatedOrderPage::stepPrice(Side s, int direction)
{
    if (!hasSide(s))
        return;
    if (const std::optional<QString> t = negotiatedstep::price(sides_[s].price->text(), direction, 0.01, 2)) {
        sides_[s].price->setText(*t);
        enableAmount(s);
        if (s == Buy && axp::leadingDouble(*t) > 0)
            askAmount(Buy);
    }
    colourPrice(s);
}

void AxNegotiatedOrderPage::stepAmount(Side s, int direction)
{
    if (!hasSide(s))
        return;
    if (const std::optional<QString> t = negotiatedstep::amount(sides_[s].amount->text(), direction, 1)) {
        sides_[s].amount->setText(*t);
        if (s == Buy && t->toLongLong() > 0)
            askAmount(Buy);
    }
}

void AxNegotiatedOrderPage::colourPrice(Side s)
{
    const bool red = negotiatedstep::priceOutsideLimits(sides_[s].price->text(), priceUnit_, upLimit_, downLimit_);
    sides_[s].price->setTextColor(red ? negotiatedHex("#f24957") : negotiatedHex("#454545"));
}

void AxNegotiatedOrderPage::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (variant_.bothSides() || price.isEmpty() || axp::leadingDouble(price) <= 0)
        return;
    const Side s = variant_.hasBuy() ? Buy : Sell;
    sides_[s].price->setText(price);
    askAmount(s);
}

void AxNegotiatedOrderPage::getReturnPacket(AxTablePacket& answer)
{
    listRows_.clear();
    const QStringList names = answer.getTableHeadNames();
    // Records: 1 full titles, 2 short titles, then the rows.
    for (int r = 3; r <= answer.getRowCount(); ++r) {
        answer.locateRow(r);
        QMap<QString, QString> cells;
        for (const QString& n : names)
            cells[n] = answer.getStringValue(n).value_or(QString());
        listRows_.push_back(cells);
    }
}

const QMap<QString, QString>* AxNegotiatedOrderPage::cellsOf(const AxPositionRowData& row) const
{
    const AxPositionQueryModel& model = form_.positions()->model();
    for (int i = 0; i < model.count() && i < int(listRows_.size()); ++i)
        if (const AxPositionRowData* r = model.rowDataOfRow(i); r && r->dataArray == row.dataArray)
            return &listRows_[i];
    return nullptr;
}

QString AxNegotiatedOrderPage::quoteCode(const AxPositionRowData& row)
{
    // A quotation row (6177) names no "stock_code": its security is its first column.
    return row.codeValue.isEmpty() ? row.valueOfColumn(kQuoteCodeColumn) : row.codeValue;
}

void AxNegotiatedOrderPage::userSelectedRowData(const AxPositionRowData& row)
{
    // The row's quote kind by name, its code by place: a row without a code changes no field.
    const QMap<QString, QString>* cells = cellsOf(row);
    const QString code = variant_.rowUse == AxNegotiatedVariant::CodeOnly ? row.codeValue : quoteCode(row);
    if (variant_.rowUse == AxNegotiatedVariant::IntentCode) {
        const QString trans = cells ? cells->value(QStringLiteral("trans_type")) : QString();
        if (trans != QLatin1String("HB") && trans != QLatin1String("HS")) {
            // Said in the root's banner: the row tapped stays in view, nothing waits for a tap.
            AxShellServices::displayNotification(QStringLiteral("该持仓代码点击不支持意向买入或卖出"));
            clearForm(true);
            return;
        }
    }
    if (code.isEmpty())
        return;
    if (variant_.rowUse == AxNegotiatedVariant::FillQuote)
        pendingRow_ = row;
    if (security_ && security_->code() == code && variant_.rowUse == AxNegotiatedVariant::FillQuote) {
        take(negotiatedform::searchInfoOf(*security_, exchangeType_));
        return;
    }
    // The row's code is searched as if typed: the security (its market and price unit)
    // comes from the search, never from the last one taken.
    codeField_->blockSignals(true);
    codeField_->setText(code);
    codeField_->blockSignals(false);
    if (security_ && security_->code() != code) {
        security_.reset();
        exchangeType_.clear();
        form_.clearSecurity();
    }
    amountGate_.refresh();
    searchView_->searchForString(code);
}

// ---- the order ----------------------------------------------------------------------------

bool AxNegotiatedOrderPage::sideComplete(Side s) const
{
    if (!hasSide(s))
        return false;
    return axReadAmount(sides_[s].price->text(), 3).kind == AxAmount::Valid &&
           axReadAmount(sides_[s].amount->text(), 0).kind == AxAmount::Valid;
}

std::unique_ptr<AxMoneyRequest> AxNegotiatedOrderPage::orderOf(Side s) const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    auto p = std::make_shared<AxOTCDealToEntrust>();
    record->setLoginInfoToPacket(*p);
    p->setEntrustPrice(axReadAmount(sides_[s].price->text(), 3).normalised);
    p->setEntrustAmount(axReadAmount(sides_[s].amount->text(), 0).normalised);
    p->setEntrustProp(propOf(s));
    p->setExchangeType(kOtcExchange);
    p->setStockCode(entrustform::codePart(codeField_->text()));
    if (!stockAccount_.isEmpty())
        p->setStockAccount(stockAccount_);
    // The confirm pages deal against a quote: the agreement number goes with the order.
    if (agreementField_)
        p->setInvPromiseNo(agreementField_->text().trimmed());
    p->insertValue(s == Buy ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("entrust_bs"));
    p->insertValue(QStringLiteral("0"), QStringLiteral("entrust_type"));
    AxMoneyContext context;
    context.security = entrustform::codePart(codeField_->text());
    context.account = record->account;
    amountGate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = security_ ? security_->name() : nameLabel_->text();
    context.shown[QStringLiteral("entrust_bs")] = s == Buy ? QStringLiteral("买入") : QStringLiteral("卖出");
    auto r = std::make_unique<AxMoneyRequest>(p, context);
    r->setLabel(s == Buy ? QStringLiteral("买入") : QStringLiteral("卖出"));
    return r;
}

QString AxNegotiatedOrderPage::confirmationOf(const std::vector<std::unique_ptr<AxMoneyRequest>>& orders) const
{
    QStringList blocks;
    for (const auto& o : orders) {
        QString b = QStringLiteral("买卖方向:%1\r股份代码:%2\r股份名称:%3\r委托价格:%4\r委托数量:%5")
                        .arg(o->context().shown.value(QStringLiteral("entrust_bs")),
                             o->value(QStringLiteral("stock_code")), o->context().shown.value(QStringLiteral("stock_name")),
                             axShownAmount(o->value(QStringLiteral("entrust_price"))), o->value(QStringLiteral("entrust_amount")));
        if (agreementField_)
            b += QStringLiteral("\r协议编号:%1").arg(o->value(QStringLiteral("inv_promise_no")));
        blocks << b;
    }
    return blocks.join(QStringLiteral("\r\r"));
}

void AxNegotiatedOrderPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    negotiatedform::endEditing(*this);
    AxFormValidators checks;
    checks.add([this] { return !entrustform::codePart(codeField_->text()).isEmpty(); }, QStringLiteral("代码不能为空！"))
        .add([this] { return sideComplete(Buy) || sideComplete(Sell); },
             QStringLiteral("委托价格或委托数量应大于0，请确认并重新输入！"));
    if (agreementField_)
        checks.add([this] { return !agreementField_->text().trimmed().isEmpty(); }, QStringLiteral("您没有填写协议编号，请填写！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    // Without a security taken from the code search the order names no market.
    if (!security_ || exchangeType_.isEmpty()) {
        axp::AlertView* alert = entrustform::formAlert(QStringLiteral("通知"), QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"),
                                                       nullptr, 0, {}, false);
        entrustform::present(alert);
        return;
    }
    std::vector<std::unique_ptr<AxMoneyRequest>> orders;
    for (Side s : {Buy, Sell})
        if (sideComplete(s))
            if (auto o = orderOf(s))
                orders.push_back(std::move(o));
    if (orders.empty())
        return;
    AxMoneyConfirmation confirmation;
    confirmation.message = confirmationOf(orders);
    if (orders.size() > 1) {
        // Both sides: each goes as its own request, buy first, each judged on its own.
        auto rest = std::make_shared<std::vector<std::unique_ptr<AxMoneyRequest>>>();
        for (std::size_t i = 1; i < orders.size(); ++i)
            rest->push_back(std::move(orders[i]));
        auto head = std::make_shared<std::unique_ptr<AxMoneyRequest>>(orderOf(orders.front()->value(QStringLiteral("entrust_bs")) == QLatin1String("1") ? Buy : Sell));
        QPointer<AxNegotiatedOrderPage> self(this);
        confirmation.gate = [self, rest, head](std::function<void()>, std::function<void()> abandon) {
            abandon();
            if (!self)
                return;
            std::vector<std::unique_ptr<AxMoneyRequest>> batch;
            batch.push_back(std::move(*head));
            for (auto& r : *rest)
                batch.push_back(std::move(r));
            AxMoneyLifecycle::sharedManager().submitBatch(std::move(batch), self.data());
        };
        orders.resize(1);
    }
    amountGate_.confirm(std::move(orders.front()), std::move(confirmation));
}

bool AxNegotiatedOrderPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    QStringList lines;
    bool anyPlaced = false;
    for (const AxMoneyPart& p : o.parts) {
        const QString who = o.parts.size() > 1 ? p.label + QStringLiteral("：") : QString();
        if (p.kind == AxMoneyPart::Placed) {
            anyPlaced = true;
            lines << who + (o.resolved ? p.text
                            : p.number.isEmpty() ? AxMoneyFunctions::placedText(*p.function)
                                                 : AxMoneyFunctions::placedText(*p.function) + QStringLiteral("，") +
                                                       AxMoneyFunctions::numberLabel(*p.function) + QStringLiteral("：") + p.number);
        } else {
            lines << who + p.text;
        }
    }
    if (lines.isEmpty() || (o.resolved && o.parts.size() <= 1))
        lines = QStringList{AxMoneyLifecycle::noticeText(o)};
    // Placed, or found placed once the list was asked: the code stays, the order's figures go
    // and the kept security's are asked again (its name, prices and amounts), as when taken.
    if (anyPlaced && o.context.security == entrustform::codePart(codeField_->text())) {
        clearFigures(false);
        if (security_ && security_->code() == o.context.security) {
            AxSearchCodeInfo kept;
            kept.name = security_->name();
            kept.code = security_->code();
            kept.type = security_->type();
            kept.exchangeType = exchangeType_;
            pendingRow_.reset();
            take(kept);
        }
        configureQuotes();
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, lines.join(QLatin1Char('\n')));
    return true;
}

} // namespace ax
