#include "trade/negotiated/AxBiddingBuyPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/negotiated/AxBiddingInfo.h"
#include "trade/negotiated/AxNegotiatedFormKit.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/negotiated/AxOtcQuotePackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

namespace {

constexpr qreal kBidPitch = 34;
const QString kBidOtc = QStringLiteral("O1");
const QString kBidNoSupport = QStringLiteral("不支持此类股票交易");

QColor bidHex(const char* c) { return QColor(QString::fromLatin1(c)); }

bool bidPlaceholder(const QString& t) { return t.trimmed().isEmpty() || t == QLatin1String("--"); }

} // namespace

AX_REGISTER_FACTORY(AxBiddingBuyPage, "createBiddingTradePage:", &AxBiddingBuyPage::createBiddingTradePage);

QObject* AxBiddingBuyPage::createBiddingTradePage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    auto* page = new AxBiddingBuyPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->pNewPrice_ = p.value(QStringLiteral("entrust_price")).toString();
    if (p.contains(QStringLiteral("stock_code")) && p.contains(QStringLiteral("entrust_price")) && p.contains(QStringLiteral("stock_name"))) {
        page->fastBiddingBuy(p.value(QStringLiteral("stock_code")).toString(), p.value(QStringLiteral("stock_name")).toString());
        // The quotation's latest bid: the lowest one taken is a step above it.
        page->latest_ = axp::leadingDouble(page->pNewPrice_);
        page->auctionKnown_ = page->latest_ > 0;
    }
    return page;
}

AxBiddingBuyPage::AxBiddingBuyPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("报价买单"));
    negotiatedform::dressPage(*this);
    const qreal W = frame.width(), H = frame.height();
    // The five-level pane on the right stays empty for an auction item: the form takes the
    // room its amount needs between the steppers.
    const qreal R = W * 100 / 320, L = W - R - 4;
    auto* rows = new AxFormView(axp::Rect(0, 2, L, 0), kBidPitch, 78, this);
    codeField_ = negotiatedform::shareCodeRow(*rows, this, [this] { codeChanged(); });
    auto label = [] {
        auto* l = entrustform::insideLabel(nullptr, axp::Rect());
        l->setText(QStringLiteral("--"));
        return l;
    };
    nameLabel_ = label();
    rows->addRow(QStringLiteral("股份名称"), nameLabel_);
    stepLabel_ = label();
    rows->addRow(QStringLiteral("加价幅度"), stepLabel_);
    auto* box = new axp::View(axp::Rect(0, 0, 160, kBidPitch - 8));
    box->setBackgroundColor(Qt::transparent);
    amountField_ = entrustform::field(box, axp::Rect(), QStringLiteral("金额"));
    amountField_->setTextAlignment(axp::TextAlignment::Center);
    amountField_->setNumberInput(2);
    amountField_->setFont(axp::Font::systemFont(12));
    // The field between the steppers is narrow: an amount such as 12000.00 shows whole.
    amountField_->setAdjustsFontSizeToFitWidth(true);
    amountField_->setMinimumFontSize(7);
    // The deposit follows the amount: a typed change asks it again once the edit ends.
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        proposing_ = false; // the customer's own amount
        inputsChanged();
    }, this);
    amountField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        searchView_->setHidden(true);
        askDeposit();
    }, this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(), box);
        b->setTag(1002 + i);
        b->setObjectName(QString::fromLatin1(i == 0 ? "btn_jian" : "btn_jia"));
        b->setImage(AxConfigrationHelpers::getImgFile(b->objectName()));
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { changePriceBtnClick(1002 + i); }, this);
        (i == 0 ? minus_ : plus_) = b;
    }
    rows->addRow(QStringLiteral("委托金额"), box);
    {
        const qreal w = box->width(), h = box->height();
        minus_->setFrame(axp::Rect(0, 0, h, h));
        plus_->setFrame(axp::Rect(w - h, 0, h, h));
        amountField_->setFrame(axp::Rect(h + 1, 0, std::max<qreal>(0, w - 2 * h - 2), h));
    }
    depositLabel_ = label();
    rows->addRow(QStringLiteral("保证金金额"), depositLabel_);
    for (axp::Label* l : rows->findChildren<axp::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        l->setTextColor(bidHex("#003f97"));
        l->setFont(axp::Font::systemFont(14));
    }
    const qreal bottom = 2 + rows->contentHeight();
    rows->setFrame(axp::Rect(0, 2, L, rows->contentHeight()));
    confirmButton_ = entrustform::confirmButton(this, axp::Rect(10, bottom + 6, L - 14, 30), [this] { confirmButtonPressed(); });
    confirmButton_->setTitle(QStringLiteral("买入"));
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmButton_->setBackgroundColor(bidHex("#eb3045"));
    form_.setBookFrames(axp::Rect(W - R, 4, R - 2, 236), axp::Rect(W - R, 242, R - 2, 18), axp::Rect(W - R, 260, R - 2, 18));
    const qreal top = std::max<qreal>(bottom + 46, 282);
    form_.setPagerFrame(axp::Rect(0, top, W, std::max<qreal>(0, H - top)));
    // The holdings of the OTC quote system below the form.
    form_.positions()->setSubSystemID(103);
    form_.positions()->setFuctionID(13008);
    form_.positions()->setParams({{QStringLiteral("request_num"), QStringLiteral("2000")},
                                  {QStringLiteral("exchange_type"), kBidOtc},
                                  {QStringLiteral("entrust_bs"), QStringLiteral("2")},
                                  {QStringLiteral("entrust_type"), QStringLiteral("0")},
                                  {QStringLiteral("corp_risk_level"), QStringLiteral("0")},
                                  {QStringLiteral("position_str"), QString()}});
    searchView_ = new AxTradeSearchView(axp::Rect(74, 2 + kBidPitch - 4, L - 80, 120), this);
    searchView_->setSearchType(0);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    const auto item = [this] { return AxFormKey{{AxFormKey::Security, code_}, {AxFormKey::Market, QString::number(type_)}}; };
    gate_.declare(kStepSender, [this] { return AxFormKey{{AxFormKey::Security, entrustform::codePart(codeField_->text())}}; })
        .clears([this] { stepLabel_->setText(QStringLiteral("--")); });
    gate_.declare(kListingSender, item);
    gate_.declare(kDepositSender, [this, item] { return item().with(AxFormKey::Amount, amountField_->text().trimmed()); })
        .clears([this] { depositLabel_->setText(QStringLiteral("--")); });
}

void AxBiddingBuyPage::inputsChanged() { gate_.refresh(); }

AxBiddingBuyPage::~AxBiddingBuyPage()
{
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
}

bool AxBiddingBuyPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || AxViewPage::respondsTo(sel);
}

void AxBiddingBuyPage::componentDidDisplay()
{
    form_.positions()->setDelegate(this);
    form_.positions()->sendRequest();
}

void AxBiddingBuyPage::componentDidDisappear()
{
    form_.positions()->pageWillDisappear();
    form_.positions()->setDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    negotiatedform::endEditing(*this);
    gate_.forgetAsked();
}

void AxBiddingBuyPage::fastBiddingBuy(const QString& code, const QString& name)
{
    codeField_->blockSignals(true);
    codeField_->setText(code);
    codeField_->blockSignals(false);
    nameLabel_->setText(name);
    code_ = code;
    inputsChanged();
    askStep();
}

// ---- choosing an item -------------------------------------------------------------------

void AxBiddingBuyPage::codeChanged()
{
    const QString text = codeField_->text();
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    searchView_->setHidden(text.isEmpty());
    // Another code: the item is taken again from its search; the last one's step, listing
    // and deposit no longer apply.
    if (security_ && text != security_->code()) {
        security_.reset();
        code_.clear();
        type_ = 0;
        latest_ = listing_ = 0;
        auctionKnown_ = proposing_ = false;
        form_.clearSecurity();
        nameLabel_->setText(QStringLiteral("--"));
    }
    inputsChanged();
    if (text.isEmpty()) {
        resetTextField();
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(text);
}

void AxBiddingBuyPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (const std::optional<AxSearchCodeInfo> r = negotiatedform::soleResult(results, codeField_->text(), searchView_, security_.get()))
        take(*r);
}

void AxBiddingBuyPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info) { take(info); }

void AxBiddingBuyPage::userSelectedCode(const QString& code)
{
    codeField_->blockSignals(true);
    codeField_->setText(code);
    codeField_->blockSignals(false);
    codeChanged();
}

void AxBiddingBuyPage::take(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    codeField_->blockSignals(true);
    codeField_->setText(info.code);
    codeField_->blockSignals(false);
    nameLabel_->setText(info.name.isEmpty() ? QStringLiteral("--") : info.name);
    code_ = info.code;
    exchangeType_ = info.exchangeType;
    type_ = info.type;
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    priceUnit_ = security_->priceUnit();
    upLimit_ = downLimit_ = 0;
    amountField_->setText(QString());
    pNewPrice_.clear();
    latest_ = listing_ = 0;
    auctionKnown_ = proposing_ = false;
    minus_->setEnabled(true);
    inputsChanged();
    if (info.type == AxBiddingInfo::kMarketType) {
        form_.clearSecurity();
        gate_.asked(AxBiddingInfo::sendListingRequest(AxCodeInfo(info.code, std::int16_t(info.type)), kListingSender, this, false),
                    kListingSender);
    } else {
        form_.showSecurity(security_, exchangeType_);
        form_.sendFieldRequest(this);
    }
    askStep();
}

void AxBiddingBuyPage::resetTextField()
{
    nameLabel_->setText(QStringLiteral("--"));
    stepLabel_->setText(QStringLiteral("--"));
    amountField_->setText(QString());
    depositLabel_->setText(QStringLiteral("--"));
    minus_->setEnabled(true);
    if (codeField_->text().isEmpty()) {
        security_.reset();
        code_.clear();
        type_ = 0;
        form_.clearSecurity();
    }
    inputsChanged();
}

// ---- requests ------------------------------------------------------------------------------

void AxBiddingBuyPage::askStep()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    if (!record || code.isEmpty())
        return;
    auto p = std::make_shared<AxOTCStockRightCodeInfo>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(code);
    AxNetEvent ev(p);
    gate_.send(ev, kStepSender, this);
}

void AxBiddingBuyPage::askDeposit()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    depositLabel_->setText(QStringLiteral("--"));
    if (!record || code.isEmpty() || axp::leadingDouble(amountField_->text()) <= 0)
        return;
    auto p = std::make_shared<AxOTCGainCanBuyCount>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(kBidOtc);
    p->setStockCode(code);
    p->setEntrustProp(QStringLiteral("LB5"));
    p->setEntrustPrice(amountField_->text());
    p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
    p->insertValue(QStringLiteral("0"), QStringLiteral("entrust_type"));
    p->insertValue(QStringLiteral("0"), QStringLiteral("corp_risk_level"));
    AxNetEvent ev(p);
    gate_.send(ev, kDepositSender, this);
}

bool AxBiddingBuyPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    // The step, the listing and the deposit of the item and amount shown, nothing older.
    if ((sender == kStepSender || sender == kListingSender || sender == kDepositSender) && !gate_.take(event))
        return true;
    if (sender == kListingSender) {
        // The listing only proposes an amount: without it the customer types one.
        if (event.getReturnCode() != 0) {
            if (const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event); !v.transportFailure)
                AxFormAnswers::showFailure(v, kBidNoSupport);
            return true;
        }
        const std::optional<AxBiddingInfo> info = AxBiddingInfo::fromAnswer(event);
        if (!info)
            return true;
        latest_ = info->dbNewPrice > 0 ? double(info->dbNewPrice) : 0;
        listing_ = info->dbListPrice > 0 ? double(info->dbListPrice) : 0;
        auctionKnown_ = proposing_ = true;
        settleReference();
        return true;
    }
    if (sender == kFieldSender) {
        if (const std::optional<AxEntrustForm::FieldQuote> q = form_.takeField(event); q && priceUnit_ > 0) {
            upLimit_ = q->upLimit;
            downLimit_ = q->downLimit;
            pNewPrice_ = axp::fixedText(double(q->previous) / priceUnit_, 2);
            amountField_->setText(pNewPrice_);
            inputsChanged();
            askDeposit();
        }
        return true;
    }
    if (sender != kStepSender && sender != kDepositSender)
        return true;
    if (!AxTradeAnswer::isSuccess(event)) {
        AxFormAnswers::showFailure(AxTradeAnswer::judge(event), kBidNoSupport);
        return true;
    }
    std::optional<QString> value;
    if (const AxByteData* body = event.getMessageBody(); body && body->getDatalen() > 0) {
        std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
        a->locateRow(1);
        value = a->getStringValue(sender == kStepSender ? QStringLiteral("ref_value") : QStringLiteral("prev_balance"));
    }
    if (sender == kStepSender) {
        stepLabel_->setText(value && !value->isEmpty() ? axp::fixedText(axp::leadingDouble(*value), 2) : QStringLiteral("--"));
        settleReference();
    } else
        depositLabel_->setText(value && !value->isEmpty() ? *value : QStringLiteral("0"));
    return true;
}

void AxBiddingBuyPage::settleReference()
{
    if (!auctionKnown_)
        return;
    double reference = listing_;
    if (latest_ > 0) {
        // Above the latest bid by one step: until the step is known there is no reference.
        if (bidPlaceholder(stepLabel_->text()))
            return;
        reference = latest_ + axp::leadingDouble(stepLabel_->text());
    }
    const auto whole = static_cast<std::int64_t>(reference);
    pNewPrice_ = double(whole) == reference ? QString::number(whole) : axp::fixedText(reference, 2);
    if (!proposing_)
        return;
    proposing_ = false;
    amountField_->setText(reference > 0 ? pNewPrice_ : QStringLiteral("0"));
    inputsChanged();
    askDeposit();
}

// ---- steppers --------------------------------------------------------------------------------

void AxBiddingBuyPage::changePriceBtnClick(int tag)
{
    if (bidPlaceholder(stepLabel_->text())) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入股份代码,并查询加价幅度!"));
        return;
    }
    const double a = axp::leadingDouble(amountField_->text()), s = axp::leadingDouble(stepLabel_->text());
    const double r = axp::leadingDouble(pNewPrice_);
    if (tag == 1002) {
        double next = a - s;
        if (next < s)
            next = s;
        // Minus stops at the reference price.
        if (r > next + 1e-9) {
            minus_->setEnabled(false);
            amountField_->setText(pNewPrice_);
        } else {
            amountField_->setText(axp::fixedText(next, 2));
        }
    } else {
        amountField_->setText(axp::fixedText(a + s, 2));
        minus_->setEnabled(true);
    }
    proposing_ = false;
    colourAmount();
    inputsChanged();
    askDeposit();
}

void AxBiddingBuyPage::colourAmount()
{
    // An item opened from its quotation has no price unit yet: the amount alone decides.
    const int unit = priceUnit_ > 0 ? priceUnit_ : 1;
    const auto n = static_cast<std::int64_t>(float(axp::leadingDouble(amountField_->text())) * float(unit) + 0.01f);
    const bool red = n <= 0 || (downLimit_ < upLimit_ && (n < downLimit_ || n > upLimit_));
    amountField_->setTextColor(red ? bidHex("#f24957") : bidHex("#1e1e1e"));
}

// ---- the order --------------------------------------------------------------------------------

void AxBiddingBuyPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    negotiatedform::endEditing(*this);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    AxFormValidators checks;
    checks.add([&] { return !bidPlaceholder(code); }, QStringLiteral("代码不能为空！"))
        .add([this] { return axReadAmount(amountField_->text(), 2).kind == AxAmount::Valid; },
             QStringLiteral("委托价格或委托数量应大于0，请确认并重新输入！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    if (!record)
        return;
    auto p = std::make_shared<AxOTCNormalEntrust>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(code);
    p->setEntrustProp(QStringLiteral("LB5"));
    // The amount goes as shown (the counter reads it with its two places).
    p->setEntrustPrice(amountField_->text().trimmed());
    p->setEntrustAmount(QStringLiteral("1"));
    p->setExchangeType(kBidOtc);
    p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
    p->insertValue(QStringLiteral("0"), QStringLiteral("entrust_type"));
    p->insertValue(QStringLiteral("0"), QStringLiteral("corp_risk_level"));
    AxMoneyContext context;
    context.security = code;
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = nameLabel_->text();
    context.shown[QStringLiteral("entrust_bs")] = QStringLiteral("买入");
    context.shown[QStringLiteral("entrust_price")] = amountField_->text().trimmed();
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    AxMoneyConfirmation c;
    c.message = QStringLiteral("买卖方向:%1\r股份代码:%2\r股份名称:%3\r委托金额:%4")
                    .arg(request->context().shown.value(QStringLiteral("entrust_bs")), request->value(QStringLiteral("stock_code")), nameLabel_->text(),
                         request->value(QStringLiteral("entrust_price")));
    gate_.confirm(std::move(request), std::move(c));
}

bool AxBiddingBuyPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the bid's amount goes; the item stays
    // on the form and its figures are asked again, as when it was taken. The bid just placed
    // is the item's latest: the next one taken is a step above it.
    if (o.placed() && o.context.security == entrustform::codePart(codeField_->text())) {
        const QString shownName = o.context.shown.value(QStringLiteral("stock_name"));
        // The amount goes and the steppers start again from it: minus, stopped at the bid
        // just placed, proposes the next lowest one.
        amountField_->setText(QString());
        depositLabel_->setText(QStringLiteral("--"));
        minus_->setEnabled(true);
        if (security_ && security_->code() == o.context.security) {
            AxSearchCodeInfo item;
            item.name = security_->name();
            item.code = security_->code();
            item.type = type_;
            item.exchangeType = exchangeType_;
            take(item);
        } else if (code_ == o.context.security) {
            fastBiddingBuy(code_, bidPlaceholder(shownName) ? QStringLiteral("--") : shownName);
        } else {
            nameLabel_->setText(QStringLiteral("--"));
            stepLabel_->setText(QStringLiteral("--"));
        }
        const double bid = axp::leadingDouble(o.context.shown.value(QStringLiteral("entrust_price")));
        if (bid > latest_) {
            latest_ = bid;
            auctionKnown_ = true;
        }
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
