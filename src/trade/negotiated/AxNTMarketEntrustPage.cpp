#include "trade/negotiated/AxNTMarketEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/negotiated/AxNegotiatedFormKit.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"
#include "trade/negotiated/AxThirdMarketPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <cmath>
#include <utility>

namespace ax {

namespace {

constexpr qreal kNtmPitch = 34;
const char* const kNtmProps[] = {"a", "b", "c", "cc", "d"};

QColor ntmHex(const char* c) { return QColor(QString::fromLatin1(c)); }

} // namespace

AX_REGISTER_FACTORY(AxNTMarketEntrustPage, "createPage:", &AxNTMarketEntrustPage::createPage);
AX_REGISTER_FACTORY(AxNTMarketEntrustPage, "createTestPage:", &AxNTMarketEntrustPage::createTestPage);

QObject* AxNTMarketEntrustPage::createTestPage(const QVariant& params)
{
    QVariantMap p = params.toMap();
    const long long type = axp::leadingInteger(p.value(QStringLiteral("entrustType")).toString());
    p.insert(QStringLiteral("entrustType"), QString::number(type >= 0 && type <= 5 ? type : 0));
    const QVariantMap info = p.value(QStringLiteral("basicInfo")).toMap();
    if (!info.value(QStringLiteral("code")).toString().isEmpty()) {
        p.remove(QStringLiteral("PriceString"));
        if (const QString thousandths = p.value(QStringLiteral("EntrustPrice")).toString(); !thousandths.isEmpty()) {
            const int places = info.value(QStringLiteral("remain")).toInt() == 3 ? 3 : 2;
            p.insert(QStringLiteral("PriceString"), axp::fixedText(axp::leadingDouble(thousandths) / 1000.0, places));
        }
    }
    return createPage(p);
}

QObject* AxNTMarketEntrustPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    auto* page = new AxNTMarketEntrustPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                           int(axp::leadingInteger(p.value(QStringLiteral("entrustType")).toString())));
    // The security the opener names: its code is searched when the page shows.
    const QVariantMap info = p.value(QStringLiteral("basicInfo")).toMap();
    QString code = info.value(QStringLiteral("code")).toString();
    if (code.isEmpty())
        code = p.value(QStringLiteral("stock_code")).toString();
    page->setCode(code);
    if (const QString price = p.value(QStringLiteral("PriceString")).toString(); !price.isEmpty()) {
        page->priceField()->setText(price);
        page->autoFill_ = false;
    }
    if (const QString v = p.value(QStringLiteral("EntrustVolume")).toString(); !v.isEmpty())
        page->volumeField()->setText(v);
    return page;
}

AxNTMarketEntrustPage::AxNTMarketEntrustPage(const axp::Rect& frame, int entrustType) : AxViewPage(frame)
{
    if (entrustType < 0 || entrustType > 9)
        entrustType = 0;
    kind_ = entrustType / 2;
    direction_ = entrustType % 2;
    static const char* const titles[] = {"意向买入", "意向卖出", "定价买入", "定价卖出"};
    setTitle(entrustType < 4 ? QString::fromUtf8(titles[entrustType]) : QStringLiteral("委托买入"));
    negotiatedform::dressPage(*this);
    setPageCacheType(AxPageCacheCurrentStack);
    const qreal W = frame.width(), H = frame.height();
    const qreal R = W * 120 / 320, L = W - R - 4;

    auto* rows = new AxFormView(axp::Rect(0, 2, L, 0), kNtmPitch, 56, this);
    accountField_ = entrustform::field(nullptr, axp::Rect(), QStringLiteral("股东账户"));
    {
        auto* arrow = new axp::ImageView(axp::Rect(0, 0, 16, 16));
        arrow->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
        accountField_->setRightView(arrow);
        accountField_->setRightViewMode(axp::TextFieldViewMode::Always);
    }
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账户"), negotiatedform::accountText);
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    accounts_->setOnChosen([this](int) {
        if (const AxStockAccountModel* a = chosenAccount())
            accountField_->setText(negotiatedform::accountText(*a));
        gate_.refresh();
        askAmount();
    });
    rows->addRow(QStringLiteral("股东账户"), accountField_);
    codeField_ = entrustform::codeField(nullptr, axp::Rect(), QStringLiteral("股票名称/代码"));
    codeField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    // "code name" in a narrow column: the text grows smaller rather than being cut, as the
    // stock order page draws its name.
    codeField_->setAdjustsFontSizeToFitWidth(true);
    codeField_->setMinimumFontSize(9);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    rows->addRow(QStringLiteral("股票代码"), codeField_);

    auto* box = new axp::View(axp::Rect(0, 0, 160, kNtmPitch - 8));
    box->setBackgroundColor(Qt::transparent);
    priceField_ = entrustform::field(box, axp::Rect(), QStringLiteral("请输入价格"));
    priceField_->setTextAlignment(axp::TextAlignment::Center);
    priceField_->setNumberInput(3);
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        autoFill_ = false;
        priceTyped_ = true;
        priceField_->setTextColor(ntmHex("#1e1e1e"));
        gate_.refresh();
    }, this);
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        priceField_->setTextColor(priceValid() ? ntmHex("#1e1e1e") : ntmHex("#f24957"));
        if (priceTyped_ && security_)
            askAmount();
        priceTyped_ = false;
    }, this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(), box);
        b->setTag(1002 + i);
        b->setObjectName(QString::fromLatin1(i == 0 ? "ax_btn_minus" : "ax_btn_add"));
        b->setImage(AxConfigrationHelpers::getImgFile(b->objectName()));
        const int d = i == 0 ? -1 : 1;
        b->addTarget(axp::ControlEventTouchUpInside, [this, d](axp::Control*) { stepPrice(d); }, this);
        (i == 0 ? minus_ : plus_) = b;
    }
    rows->addRow(QStringLiteral("委托价格"), box);
    {
        const qreal w = box->width(), h = box->height();
        minus_->setFrame(axp::Rect(0, 0, h, h));
        plus_->setFrame(axp::Rect(w - h, 0, h, h));
        priceField_->setFrame(axp::Rect(h + 1, 0, std::max<qreal>(0, w - 2 * h - 2), h));
    }
    availableLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
    availableLabel_->setTextAlignment(axp::TextAlignment::Left);
    availableLabel_->setText(QStringLiteral("--"));
    // The value names itself ("可买:…", "可卖:…").
    rows->addRow(QString(), availableLabel_);
    volumeField_ = entrustform::field(nullptr, axp::Rect(), QStringLiteral("请输入委托数量"));
    volumeField_->setTextAlignment(axp::TextAlignment::Center);
    volumeField_->setNumberInput(0);
    volumeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        volumeField_->setTextColor(ntmHex("#1e1e1e"));
        quoteVolume_ = 0; // typed over: the customer's own volume
    }, this);
    volumeField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        const QString t = volumeField_->text();
        const bool fits = !security_ || t.isEmpty() ||
                          entrustform::expectedVolume(t.toLongLong(), !isSell(), std::max<long long>(1, security_->hand()), available_) ==
                              t.toLongLong();
        volumeField_->setTextColor(fits ? ntmHex("#1e1e1e") : ntmHex("#f24957"));
    }, this);
    rows->addRow(QStringLiteral("委托数量"), volumeField_);
    for (axp::Label* l : rows->findChildren<axp::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        l->setTextColor(ntmHex("#003f97"));
        l->setFont(axp::Font::systemFont(14));
    }
    qreal y = 2 + rows->contentHeight();
    rows->setFrame(axp::Rect(0, 2, L, rows->contentHeight()));
    fractions_ = entrustform::fractionButtons(this, ntmHex("#003F97"), [this](int n) { pressFraction(n); });
    const qreal fw = (L - 10) / 4;
    for (int i = 0; i < fractions_.size(); ++i)
        fractions_[i]->setFrame(axp::Rect(5 + i * fw, y + 2, fw - 4, 24));
    y += 30;
    const negotiatedform::OrderButtons buttons =
        negotiatedform::orderButtons(this, axp::Rect(6, y + 2, (L - 18) / 2, 30), axp::Rect(12 + (L - 18) / 2, y + 2, (L - 18) / 2, 30),
                                     isSell(), [this] { confirmButtonPressed(); }, [this] { reset(); });
    confirmButton_ = buttons.confirm;
    resetButton_ = buttons.reset;
    // Both order buttons stay above the keyboard, as the confirm button of every form does.
    resetButton_->setKeptAboveKeyboard(true);
    y += 40;

    form_.setBookFrames(axp::Rect(W - R, 4, R - 2, 236), axp::Rect(W - R, 242, R - 2, 18), axp::Rect(W - R, 260, R - 2, 18));
    pagerTop_ = std::max<qreal>(y + 4, 282);
    // The intent quotations of the market on the pager's first page, unless the edition
    // leaves the list, header and trend out.
    withQuotations_ = AxConfigration::readConfigWithKey(QStringLiteral("trade_newthridmarket_fix_limit_price_quote_type")).toString() !=
                      QLatin1String("1");
    form_.setPagerFrame(withQuotations_ ? axp::Rect(0, pagerTop_, W, std::max<qreal>(0, H - pagerTop_)) : axp::Rect());
    form_.positions()->setSubSystemID(103);
    form_.positions()->setFuctionID(393);
    form_.positions()->setParams({{QStringLiteral("exchange_type"), QStringLiteral("9")}});
    searchView_ = new AxTradeSearchView(axp::Rect(60, 2 + 2 * kNtmPitch - 4, L - 62, 120), this);
    searchView_->setSearchType(0);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    // The amount of the security, market, account (and the buy price) it was asked for.
    const auto amountKey = [this] {
        const AxStockAccountModel* a = chosenAccount();
        return AxFormKey{{AxFormKey::Security, entrustform::codePart(codeField_->text())},
                         {AxFormKey::Market, exchangeType_},
                         {AxFormKey::Account, a ? a->exchangeType + QLatin1Char('/') + a->stockAccount : QString()}};
    };
    const auto clearAmount = [this] {
        available_ = 0;
        showAvailable();
    };
    gate_.declare(kBuyableSender, [this, amountKey] { return amountKey().with(AxFormKey::Price, priceField_->text().trimmed()); })
        .clears(clearAmount);
    gate_.declare(kSellableSender, amountKey).clears(clearAmount);
}

AxNTMarketEntrustPage::~AxNTMarketEntrustPage()
{
    AxNetworkController::removeNetworkListener(this);
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
    form_.stopPush();
}

QString AxNTMarketEntrustPage::entrustProp() const { return QString::fromLatin1(kNtmProps[kind_]); }

bool AxNTMarketEntrustPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || AxViewPage::respondsTo(sel);
}

int AxNTMarketEntrustPage::places() const { return security_ ? entrustform::pricePlaces(security_.get()) : 2; }

// ---- display ------------------------------------------------------------------------------

void AxNTMarketEntrustPage::componentDidDisplay()
{
    if (withQuotations_)
        form_.setPagerFrame(axp::Rect(0, pagerTop_, width(), std::max<qreal>(0, height() - pagerTop_)));
    showAvailable();
    negotiatedform::awaitAccounts(*this);
    if (security_) {
        form_.sendFieldRequest(this);
        form_.sendTrendRequest(this);
        form_.showPage(1);
    } else if (const QString code = codeText_.isEmpty() ? codeField_->text() : codeText_; !code.isEmpty()) {
        codeText_.clear();
        codeField_->blockSignals(true);
        codeField_->setText(code);
        codeField_->blockSignals(false);
        searchView_->searchForString(code);
    }
    if (withQuotations_) {
        form_.positions()->setDelegate(this);
        form_.positions()->sendRequest();
    }
}

void AxNTMarketEntrustPage::componentDidDisappear()
{
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
    AxNetworkController::removeNetworkListener(this);
    form_.stopPush();
    form_.positions()->pageWillDisappear();
    form_.positions()->setDelegate(nullptr);
    negotiatedform::endEditing(*this);
    gate_.forgetAsked();
}

void AxNTMarketEntrustPage::showAvailable()
{
    const QString word = isSell() ? QStringLiteral("可卖:%1") : QStringLiteral("可买:%1");
    availableLabel_->setText(word.arg(security_ && available_ > 0 ? axp::shortestText(available_) : QStringLiteral("--")));
}

void AxNTMarketEntrustPage::onStockAccountReceived() { takeAccounts(); }

void AxNTMarketEntrustPage::takeAccounts()
{
    // The accounts of the security's exchange, all while none is known.
    negotiatedform::offerAccounts(*accounts_, *accountField_, exchangeType_);
}

const AxStockAccountModel* AxNTMarketEntrustPage::chosenAccount() const { return accounts_->chosen(); }

// ---- choosing a security ----------------------------------------------------------------------

void AxNTMarketEntrustPage::codeChanged()
{
    const QString text = codeField_->text();
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        reset();
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    if (security_ && text != security_->code())
        clearQuote();
    searchView_->searchForString(text);
}

void AxNTMarketEntrustPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (results.size() != 1 || entrustform::codePart(codeField_->text()).size() != 6)
        return;
    const AxSearchCodeInfo& r = results.first();
    if (AxConfigrationHelpers::isInvalidateExchange(r.exchangeType, r.name)) {
        axp::AlertView* alert = entrustform::formAlert(QStringLiteral("提示"), QStringLiteral("无此代码，或\n该账号不支持此类股票交易"),
                                                       nullptr, 0, {}, false);
        entrustform::present(alert);
    }
    if (!(security_ && security_->code() == r.code))
        take(r);
}

void AxNTMarketEntrustPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info) { take(info); }

void AxNTMarketEntrustPage::userSelectedRowData(const AxPositionRowData& row)
{
    const QStringList columns = form_.positions()->model().columnNames();
    const auto cell = [&](const char* c) { return row.valueOfColumn(int(columns.indexOf(QString::fromLatin1(c)))); };
    const QString code = !row.codeValue.isEmpty() ? row.codeValue : cell("stock_code");
    if (code.isEmpty())
        return;
    tapped_ = TappedQuote{code, cell("entrust_price"), cell("entrust_amount")};
    if (security_ && security_->code() == code) {
        take(negotiatedform::searchInfoOf(*security_, exchangeType_));
        return;
    }
    // Searched as if typed: the security (its market and price unit) comes from the search.
    codeField_->blockSignals(true);
    codeField_->setText(code);
    codeField_->blockSignals(false);
    if (security_)
        clearQuote();
    searchView_->searchForString(code);
}

void AxNTMarketEntrustPage::take(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    codeField_->blockSignals(true);
    codeField_->setText(info.code);
    codeField_->blockSignals(false);
    volumeField_->setText(QString());
    exchangeType_ = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    codeField_->blockSignals(true);
    codeField_->setText(QStringLiteral("%1 %2").arg(info.code, info.name));
    codeField_->blockSignals(false);
    if (priceField_->text().isEmpty())
        autoFill_ = true;
    upLimit_ = downLimit_ = 0;
    available_ = 0;
    quoteVolume_ = 0;
    quoteAmountIn_ = quoteHandIn_ = false;
    // A tapped quotation of this security gives its price and quantity.
    if (tapped_) {
        const TappedQuote q = *tapped_;
        tapped_.reset();
        if (q.code == info.code) {
            if (!q.price.isEmpty()) {
                priceField_->setText(q.price);
                autoFill_ = false;
            }
            if (!q.amount.isEmpty()) {
                volumeField_->setText(QString::number(axp::leadingInteger(q.amount)));
                quoteVolume_ = axp::leadingInteger(q.amount);
            }
        }
    }
    showAvailable();
    takeAccounts();
    gate_.refresh();
    form_.showSecurity(security_, exchangeType_);
    form_.sendFieldRequest(this);
    form_.sendTrendRequest(this);
    if (withQuotations_)
        form_.showPage(1);
    if (!autoFill_)
        askAmount();
}

void AxNTMarketEntrustPage::clearQuote()
{
    security_.reset();
    exchangeType_.clear();
    form_.clearSecurity();
    form_.stopPush();
    available_ = 0;
    upLimit_ = downLimit_ = 0;
    availableLabel_->setText(QStringLiteral("--"));
    for (axp::Button* b : fractions_)
        b->setSelected(false);
    gate_.refresh();
}

void AxNTMarketEntrustPage::reset()
{
    clearQuote();
    autoFill_ = false;
    codeField_->blockSignals(true);
    codeField_->setText(QString());
    codeField_->blockSignals(false);
    priceField_->setText(QString());
    volumeField_->setText(QString());
    searchView_->setHidden(true);
    if (withQuotations_) {
        form_.showPage(0);
        if (window())
            form_.positions()->sendRequest();
    }
    negotiatedform::endEditing(*this);
    takeAccounts();
}

// ---- answers ----------------------------------------------------------------------------

bool AxNTMarketEntrustPage::onNetResponse(AxNetEvent& event)
{
    const negotiatedform::AnswerHead head{form_, gate_, kBuyableSender, kSellableSender, [this](AxNetEvent& e) { fieldAnswer(e); },
                                          [this](AxNetEvent& e, bool buy) { takeAmount(e, buy); }};
    negotiatedform::takeHead(event, security_ != nullptr, head);
    return true;
}

void AxNTMarketEntrustPage::takeAmount(AxNetEvent& event, bool buy)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        available_ = 0;
        availableLabel_->setText(buy ? QStringLiteral("可买:--") : QStringLiteral("可卖:--"));
        autoFill_ = false;
        const bool same = security_ && entrustform::codePart(codeField_->text()) == security_->code();
        entrustform::present(entrustform::formAlert(QStringLiteral("提示"), entrustform::amountFailureText(v.errorInfo, buy, same),
                                                    nullptr, 0, {}, false));
        return;
    }
    amountAnswer(event, buy);
}

void AxNTMarketEntrustPage::fieldAnswer(AxNetEvent& event)
{
    if (!security_)
        return;
    const std::optional<AxEntrustForm::FieldQuote> q = form_.takeField(event);
    if (!q)
        return;
    upLimit_ = q->upLimit;
    downLimit_ = q->downLimit;
    // The hand is known now.
    quoteHandIn_ = true;
    capQuoteVolume();
    if (!autoFill_)
        return;
    std::int64_t p = isSell() ? q->buy1 : q->sell1;
    if (p <= 0)
        p = q->last;
    if (p <= 0)
        p = q->previous;
    if (p <= 0)
        return;
    priceField_->setText(security_->stringOfPrice(p));
    priceField_->setTextColor(ntmHex("#1e1e1e"));
    autoFill_ = false;
    askAmount();
}

void AxNTMarketEntrustPage::askAmount()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    if (!record || code.isEmpty() || !security_)
        return;
    const AxStockAccountModel* account = chosenAccount();
    const QString exchange = exchangeType_.isEmpty() ? entrustform::exchangeTypeOfCodeType(security_->type()) : exchangeType_;
    std::shared_ptr<AxTablePacket> packet;
    int sender = kSellableSender;
    if (!isSell()) {
        if (axp::leadingDouble(priceField_->text()) <= 0)
            return;
        auto p = std::make_shared<AxEntrustPricePacket>();
        record->setLoginInfoToPacket(*p);
        p->setEntrustPrice(priceField_->text());
        p->setStockCode(code);
        if (kind_ != 4)
            p->setEntrustProp(entrustProp());
        p->setExchangeType(account && !exchangeType_.isEmpty() ? account->exchangeType : exchange);
        p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        if (account)
            p->setStockAccount(account->stockAccount);
        packet = p;
        sender = kBuyableSender;
    } else {
        auto p = std::make_shared<AxStockPositionQuery>();
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(exchange);
        p->setStockCode(code);
        packet = p;
    }
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    gate_.send(ev, sender, this);
}

void AxNTMarketEntrustPage::amountAnswer(AxNetEvent& event, bool buy)
{
    const double amount = negotiatedform::enableAmountOf(event, buy, security_ ? security_->code() : QString());
    available_ = amount;
    availableLabel_->setText((buy ? QStringLiteral("可买:%1") : QStringLiteral("可卖:%1")).arg(axp::shortestText(amount)));
    quoteAmountIn_ = true;
    capQuoteVolume();
    if (buy && security_ && amount < std::max<long long>(1, security_->hand()))
        volumeField_->setText(QString());
}

void AxNTMarketEntrustPage::capQuoteVolume()
{
    // A tapped quotation's quantity beyond what can be bought (in whole hands) or sold is
    // cut down to it once both are known, and the customer is told why the volume is not
    // the quotation's.
    if (quoteVolume_ <= 0 || !quoteAmountIn_ || !quoteHandIn_ || !security_)
        return;
    const long long quoted = std::exchange(quoteVolume_, 0);
    if (volumeField_->text() != QString::number(quoted))
        return;
    const bool buy = !isSell();
    const long long hand = buy ? std::max<long long>(1, security_->hand()) : 1;
    const long long cap = static_cast<long long>(available_) / hand * hand;
    if (quoted <= cap)
        return;
    volumeField_->setText(cap > 0 ? QString::number(cap) : QString());
    const QString which = buy ? QStringLiteral("可买") : QStringLiteral("可卖");
    const QString head = QStringLiteral("报价数量%1超过%2数量%3").arg(quoted).arg(which, axp::shortestText(available_));
    AxConfigrationHelpers::MessageBox(cap > 0 ? QStringLiteral("%1，委托数量已改为%2").arg(head).arg(cap)
                                              : head + (buy ? QStringLiteral("，不足一手") : QString()));
}

// ---- steppers, fractions and the bid/ask pane ---------------------------------------------

void AxNTMarketEntrustPage::stepPrice(int direction)
{
    const double step = std::pow(10.0, -places());
    autoFill_ = false;
    if (const std::optional<QString> t = negotiatedstep::price(priceField_->text(), direction, step, places())) {
        priceField_->setText(*t);
        askAmount();
    }
    priceField_->setTextColor(priceValid() ? ntmHex("#1e1e1e") : ntmHex("#f24957"));
}

void AxNTMarketEntrustPage::pressFraction(int n)
{
    const long long hand = security_ && !isSell() ? std::max<long long>(1, security_->hand()) : 0;
    volumeField_->setText(QString::number(entrustform::fractionOf(available_, n, hand)));
    volumeField_->setTextColor(ntmHex("#1e1e1e"));
    for (int i = 0; i < fractions_.size(); ++i)
        fractions_[i]->setSelected(i == n - 1);
}

void AxNTMarketEntrustPage::userClickedOn(AxTradeInfoView*, const QString& price)
{
    if (axp::leadingDouble(price) <= 0)
        return;
    priceField_->setText(price);
    autoFill_ = false;
    askAmount();
}

bool AxNTMarketEntrustPage::priceValid() const
{
    const auto p = static_cast<std::int64_t>(axp::leadingDouble(priceField_->text()) * 1000 + 0.01);
    if (p <= 0)
        return false;
    if (!security_ || downLimit_ >= upLimit_)
        return true;
    // The limits are in quote units; the check reads both in thousandths.
    const double unit = std::max(1, security_->priceUnit());
    const auto up = static_cast<std::int64_t>(double(upLimit_) * 1000 / unit + 0.01);
    const auto down = static_cast<std::int64_t>(double(downLimit_) * 1000 / unit + 0.01);
    return p >= down && p <= up;
}

QString AxNTMarketEntrustPage::volumeProblem() const
{
    if (volumeValid())
        return QString();
    const QString t = volumeField_->text();
    const auto v = static_cast<long long>(axp::leadingDouble(t));
    if (!security_ || v == 0 || t.startsWith(QLatin1Char('0')))
        return QStringLiteral("委托数量不合法");
    const long long hand = std::max<long long>(1, security_->hand());
    const QString which = isSell() ? QStringLiteral("可卖") : QStringLiteral("可买");
    if (!isSell() && v % hand != 0)
        return QStringLiteral("委托数量须为%1的整数倍").arg(hand);
    // Not known yet (the label still "可买:--") or not that much.
    if (availableLabel_->text().endsWith(QLatin1String("--")))
        return QStringLiteral("%1数量未知").arg(which);
    return QStringLiteral("委托数量超过%1数量%2").arg(which, axp::shortestText(available_));
}

bool AxNTMarketEntrustPage::volumeValid() const
{
    const QString t = volumeField_->text();
    if (!security_)
        return !t.isEmpty() && !t.startsWith(QLatin1Char('0'));
    return entrustform::volumeFits(t, !isSell(), std::max<long long>(1, security_->hand()), available_);
}

// ---- the order ----------------------------------------------------------------------------

void AxNTMarketEntrustPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    autoFill_ = false;
    priceTyped_ = false;
    negotiatedform::endEditing(*this);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    AxFormValidators checks;
    negotiatedform::addOrderChecks(checks, code, priceField_, volumeField_, QStringLiteral("价格或数量不能为0或空，请确认并重新输入！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxStockAccountModel* account = chosenAccount();
    if (!record || !account || account->exchangeType.isEmpty() || account->stockAccount.isEmpty()) {
        entrustform::present(entrustform::formAlert(QStringLiteral("通知"), entrustform::noAccountText(),
                                                    nullptr, 0, {}, false));
        return;
    }
    // Each rule broken is named by its cause.
    QStringList causes;
    if (!priceValid())
        causes << QStringLiteral("委托价格超出涨跌停价格");
    if (const QString volume = volumeProblem(); !volume.isEmpty())
        causes << volume;
    const QString warning = causes.isEmpty() ? QString()
                                             : QStringLiteral("\n%1，\n交易可能不成功").arg(causes.join(QStringLiteral("，")));

    auto p = std::make_shared<AxThirdMarketEntrustPacket>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(code);
    p->setEntrustPrice(axReadAmount(priceField_->text(), 3).normalised);
    p->setEntrustAmount(axReadAmount(volumeField_->text(), 0).normalised);
    p->insertValue(QStringLiteral("1"), QStringLiteral("market_flag"));
    p->setEntrustProp(entrustProp());
    p->setStockAccount(account->stockAccount);
    const bool counterNine = AxConfigration::readConfigWithKey(QStringLiteral("counter_type")).toString() == QLatin1String("3");
    p->setExchangeType(counterNine ? QStringLiteral("9") : account->exchangeType);
    p->setEntrustBs(isSell() ? QStringLiteral("2") : QStringLiteral("1"));
    AxMoneyContext context;
    context.security = code;
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = security_ ? security_->name() : QString();
    context.shown[QStringLiteral("entrust_bs")] = isSell() ? QStringLiteral("卖出") : QStringLiteral("买入");
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    AxMoneyConfirmation c;
    c.message = QStringLiteral("股东账户:%1\r操作类别:%2\r股票代码:%3\r委托价格:%4\r委托数量:%5%6")
                    .arg(account->stockAccount, request->context().shown.value(QStringLiteral("entrust_bs")), codeField_->text(),
                         axShownAmount(request->value(QStringLiteral("entrust_price"))), request->value(QStringLiteral("entrust_amount")), warning);
    gate_.confirm(std::move(request), std::move(c));
}

bool AxNTMarketEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Every answer takes the quantity; a request not found keeps the form as it was.
    if (!o.resolved || o.placed())
        volumeField_->setText(QString());
    // Placed, or found placed once the list was asked: the form leaves the order's security.
    if (o.placed()) {
        autoFill_ = false;
        if (o.context.security == entrustform::codePart(codeField_->text())) {
            clearQuote();
            codeField_->blockSignals(true);
            codeField_->setText(QString());
            codeField_->blockSignals(false);
            priceField_->setText(QString());
            if (withQuotations_) {
                form_.showPage(0);
                form_.positions()->sendRequest();
            }
        }
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
