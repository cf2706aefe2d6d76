#include "trade/listedfund_cash/AxListedFundOrderPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTradePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "trade/listedfund_cash/AxFundDiskPackets.h"
#include "trade/listedfund_cash/AxSZLOFPackets.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"

#include <cmath>
#include <utility>

namespace ax {

namespace {

using LofVariant = AxListedFundVariant;
using LofForm = AxFundLOFBasePage::Form;

// The pages, as the menus and the registry name them. Texts are the counter business's own.
const std::vector<AxListedFundVariant>& lofTable()
{
    static const std::vector<AxListedFundVariant> t = {
        {"fundLOFPurchasePage", "AxLOFPurchasePage", "createLOFPurchasePage:", "fundLOFPurchasePage", "基金申购", LofForm::Fund,
         LofVariant::Order::Stock, "L", "1", LofVariant::Limit::Purchase, "可申上限", "可用资金", LofVariant::Price::None, false, false, false, "",
         "申购金额", "请输入申购金额", "代码不能为空！", "申购金额不能为0或空，请确认并重新输入",
         "申购金额中包含非法字符，请重新输入", "", "委托", true, true, "申购", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;申购金额=entrust_amount", "确定要发出委托吗？",
         "委托请求已提交"},
        {"fundLOFSubscribePage", "AxLOFSubscribePage", "createLOFSubscribePage:", "fundLOFSubscribePage", "基金认购", LofForm::Fund,
         LofVariant::Order::Stock, "3", "1", LofVariant::Limit::Subscribe, "认购上限", "可用资金", LofVariant::Price::None, false, false, false, "",
         "认购金额", "请输入认购金额", "代码不能为空！", "认购金额不能为0或空，请确认并重新输入",
         "认购金额中包含非法字符，请重新输入", "", "委托", true, true, "申购", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;申购金额=entrust_amount", "确定要发出委托吗？",
         "委托请求已提交"},
        {"fundLOFRedeemPage", "AxLOFRedeemPage", "createLOFRedeemPage:", "fundLOFRedeemPage", "基金赎回", LofForm::Fund,
         LofVariant::Order::Stock, "L", "2", LofVariant::Limit::Holding, "可赎数量", "", LofVariant::Price::None, false, false, true, "L", "赎回份额",
         "请输入赎回份额", "代码不能为空！", "赎回份额不能为0或空，请确认并重新输入", "赎回份额中包含非法字符，请重新输入",
         "赎回数量不正确，请确认并重新输入", "委托", true, true, "赎回", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;赎回份额=entrust_amount", "确定要发出委托吗？",
         "委托请求已提交"},
        {"fundWarrantsPage", "AxWarrantsPage", "createWarrantsPage:", "fundWarrantsPage", "权证行权", LofForm::Warrant,
         LofVariant::Order::Stock, "P", "1", LofVariant::Limit::Warrant, "可行权数量", "可用资金", LofVariant::Price::None, false, false, false, "",
         "行权数量", "请输入行权数量", "权证代码不能为0或空，请确认并重新输入", "行权数量不能为0或空，请确认并重新输入",
         "行权数量中包含非法字符，请重新输入", "", "委托", true, true, "权证行权", "",
         "股票代码=stock_code;股东账号=stock_account;行权数量=entrust_amount", "确定要发出委托吗？", "委托请求已提交"},
        {"SZLOFPurchasePage", "AxSZLOFPurchasePage", "createSZLOFPurchasePage:", "SZLOFPurchasePage", "基金申购", LofForm::Fund,
         LofVariant::Order::SZLOF, "LFC", "", LofVariant::Limit::Affordable, "最大委托数量", "可用金额", LofVariant::Price::Field, true, false, false, "",
         "申购数量", "请输入申购数量", "代码不能为空！", "申购数量不能为0或空，请确认并重新输入",
         "申购数量中包含非法字符，请重新输入", "", "委托", true, true, "申购", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;委托价格=entrust_price;申购数量=entrust_amount",
         "确定要发出委托吗？", "委托请求已提交"},
        {"SZLOFSubscribePage", "AxSZLOFSubscribePage", "createSZLOFSubscribePage:", "SZLOFSubscribePage", "基金认购", LofForm::Fund,
         LofVariant::Order::SZLOF, "LFS", "", LofVariant::Limit::Affordable, "最大委托数量", "可用金额", LofVariant::Price::Field, true, false, false, "",
         "认购数量", "请输入认购数量", "代码不能为空！", "认购数量不能为0或空，请确认并重新输入",
         "认购数量中包含非法字符，请重新输入", "", "委托", true, true, "认购", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;委托价格=entrust_price;认购数量=entrust_amount",
         "确定要发出委托吗？", "委托请求已提交"},
        {"SZLOFRedeemPage", "AxSZLOFRedeemPage", "createSZLOFRedeemPage:", "SZLOFRedeemPage", "基金赎回", LofForm::Fund,
         LofVariant::Order::SZLOF, "LFR", "", LofVariant::Limit::Maximum, "可赎数量", "", LofVariant::Price::Field, true, false, true, "", "赎回数量",
         "请输入赎回数量", "代码不能为空！", "赎回数量不能为0或空，请确认并重新输入", "赎回数量中包含非法字符，请重新输入", "",
         "委托", true, true, "赎回", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;委托价格=entrust_price;赎回数量=entrust_amount",
         "确定要发出委托吗？", "委托请求已提交"},
        {"SZLOFTransferCustodianPage", "AxSZLOFTransferCustodianPage", "createSZLOFTransferCustodianPage:",
         "AxSZLOFTransferCustodianPage", "转托管", LofForm::Fund, LofVariant::Order::SZLOF, "LFT", "", LofVariant::Limit::Maximum, "最大委托数量",
         "可用金额", LofVariant::Price::Hidden, false, true, false, "", "委托数量", "请输入委托数量", "代码不能为空！",
         "委托数量不能为0或空，请确认并重新输入", "委托数量中包含非法字符，请重新输入", "", "下  单", false, true, "交易确认",
         "", "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;委托数量=entrust_amount;对方席位=prop_seat_no",
         "确定要发出委托吗?", "委托请求已提交"},
        {"SZLOFMergePage", "AxSZLOFMergePage", "createSZLOFMergePage:", "AxSZLOFMergePage", "基金合并", LofForm::Fund,
         LofVariant::Order::SZLOF, "LFM", "", LofVariant::Limit::ChangeMerge, "可合数量", "", LofVariant::Price::Field, false, false, false, "",
         "委托数量", "请输入委托数量", "代码不能为空！", "委托数量不能为0或空，请确认并重新输入",
         "委托数量中包含非法字符，请重新输入", "", "下  单", false, false, "交易确认", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;委托价格=entrust_price;委托数量=entrust_amount",
         "确定要发出委托吗？", "委托请求已提交"},
        {"SZLOFPartitionPage", "AxSZLOFPartitionPage", "createSZLOFPartitionPage:", "AxSZLOFPartitionPage", "基金分拆",
         LofForm::Fund, LofVariant::Order::SZLOF, "LFP", "", LofVariant::Limit::ChangeSplit, "可拆数量", "", LofVariant::Price::Field, false, false, false, "",
         "委托数量", "请输入委托数量", "代码不能为空！", "委托数量不能为0或空，请确认并重新输入",
         "委托数量中包含非法字符，请重新输入", "", "下  单", false, false, "交易确认", "",
         "基金代码=stock_code;基金名称=fund_name;股东账号=stock_account;委托价格=entrust_price;委托数量=entrust_amount",
         "确定要发出委托吗？", "委托请求已提交"},
        {"fundpartition", "AxFundDiskPartitionPage", "createPage:", "fundpartition", "基金拆分", LofForm::Fund, LofVariant::Order::DiskSplit,
         "", "", LofVariant::Limit::DiskSplit, "可委托数量", "", LofVariant::Price::None, false, false, false, "", "委托数量", "请输入数量",
         "基金代码不能为0或空，请确认并重新输入", "可拆分基金数量不能为0或空，请确认并重新输入",
         "委托数量中包含非法字符，请重新输入", "", "下单", true, true, "提示", "基金拆分",
         "基金代码=stock_code;基金拆分数量=amount", "", "基金拆分请求已提交"},
        {"fundmerge", "AxFundDiskMergePage", "createPage:", "fundmerge", "基金合并", LofForm::Fund, LofVariant::Order::DiskMerge, "", "",
         LofVariant::Limit::DiskMerge, "可委托数量", "", LofVariant::Price::None, false, false, false, "", "委托数量", "请输入数量",
         "基金代码不能为0或空，请确认并重新输入", "可合并基金数量不能为0或空，请确认并重新输入",
         "委托数量中包含非法字符，请重新输入", "", "下单", true, true, "提示", "基金合并",
         "基金代码=stock_code;基金合并数量=amount", "", "基金合并请求已提交"},
    };
    return t;
}

QString lofText(const char* s) { return QString::fromUtf8(s); }

AxUserTradeInfoModels* lofRecord() { return AxTradeConfigration::sharedManager().usermodels(); }

// The page area less the bar; the redemption and warrant pages keep the shorter frame of
// their edition.
axp::Rect lofFrame()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - 44);
}

// One create operation per row of the table (the registry takes plain functions).
constexpr std::size_t kLofPageCount = 12;

template <std::size_t I>
QObject* createListedFundPage(const QVariant& params)
{
    const bool fromTrade = params.toMap().contains(QStringLiteral("fromTrade"));
    return new AxListedFundOrderPage(lofTable()[I], lofFrame(), fromTrade);
}

template <std::size_t... I>
bool registerListedFundPages(std::index_sequence<I...>)
{
    Q_ASSERT(lofTable().size() == kLofPageCount);
    (AxClassRegistry::registerFactory(lofTable()[I].className, lofTable()[I].selector, &createListedFundPage<I>), ...);
    return true;
}

const bool kLofRegistered = registerListedFundPages(std::make_index_sequence<kLofPageCount>());

} // namespace

const std::vector<AxListedFundVariant>& AxListedFundOrderPage::variants() { return lofTable(); }

const AxListedFundVariant* AxListedFundOrderPage::variantOf(const QString& component)
{
    for (const AxListedFundVariant& v : lofTable())
        if (component == QLatin1String(v.component))
            return &v;
    return nullptr;
}

bool AxListedFundOrderPage::pricedByCounter()
{
    return configText("custumer_type_flag").trimmed() == QLatin1String("rosk") ||
           axp::leadingInteger(configText("counter_type")) == 7;
}

AxListedFundOrderPage::AxListedFundOrderPage(const AxListedFundVariant& variant, const axp::Rect& frame, bool fromTrade)
    : AxFundLOFBasePage(frame, variant.form), variant_(variant), fromTrade_(fromTrade)
{
    (void)kLofRegistered;
    setTitle(lofText(variant.title));
    // Mode 1: the editions that price these orders themselves show no price row.
    const unsigned normalOnly = variant.edition ? 1u : AxFormView::kAllModes;
    if (variant.price == LofVariant::Price::Field) {
        priceField_ = addFieldRow(QStringLiteral("委托价格"), kPriceTag, true, normalOnly);
        priceField_->setPlaceholder(QStringLiteral("请输入委托价格"));
        priceField_->setNumberInput(3);
        priceField_->setDelegate(this);
    }
    // The warrant the code names: the code search's name (no answer of the page gives its
    // strike or the exercise's cost).
    if (variant.form == LofForm::Warrant)
        warrantName_ = addValueRow(QStringLiteral("权证名称"), kWarrantNameTag);
    if (*variant.fundsLabel)
        fundsLabel_ = addValueRow(lofText(variant.fundsLabel), kFundsTag);
    limitLabel_ = addValueRow(lofText(variant.limitLabel), kLimitTag);
    amountField_ = addFieldRow(lofText(variant.amountLabel), kAmountTag, true);
    amountField_->setPlaceholder(lofText(variant.amountPlaceholder));
    amountField_->setNumberInput(9);
    amountField_->setDelegate(this);
    if (variant.seat) {
        seatField_ = addFieldRow(QStringLiteral("对方席位"), kSeatTag, true);
        seatField_->setPlaceholder(QStringLiteral("请输入对方席位"));
    }
    for (axp::TextField* f : {amountField_, priceField_, seatField_})
        if (f)
            f->addTarget(axp::ControlEventEditingChanged, [this, f](axp::Control*) {
                formChanged();
                if (f == priceField_)
                    answers_.refresh();
            }, this);
    if (variant.edition && pricedByCounter())
        form_->setMode(1);
    const qreal below = placeButtons(lofText(variant.orderTitle), variant.resetButton);
    accounts_->setOnChosen([this](int) { formChanged(); });
    if (variant.positions) {
        positions_ = new AxStockPositionView(axp::Rect(0, below + 10, W_, std::max<qreal>(120, H_ - below - 10)), scroll_);
        positions_->setSubSystemID(103);
        positions_->setFuctionID(403);
        positions_->setFieldNameForShowColor(QStringLiteral("income_balance"));
        if (*variant.positionsType)
            positions_->setFilterDict({{QStringLiteral("stock_type"), lofText(variant.positionsType)}});
        scroll_->setContentSize(axp::Size(W_, below + 10 + positions_->frame().height()));
    }

    auto amountRow = [this](const char* column, const char* absent) {
        return [this, column, absent](AxTablePacket& a) {
            const QString v = a.getStringValue(QString::fromLatin1(column)).value_or(QString());
            limitLabel_->setText(v.isEmpty() ? QString::fromLatin1(absent) : v);
        };
    };
    // The amounts belong to the fund looked up, its exchange and the account; its
    // information (the name) to the fund alone.
    const auto amountKey = [this] {
        return AxFormKey{{AxFormKey::Code, lookedUp_}, {AxFormKey::Market, fundExchange_}, {AxFormKey::Account, stockAccountStr()}};
    };
    answers_.on(kMergeAmountSender, amountKey, amountRow("merge_amount", ""));
    answers_.on(kSplitAmountSender, amountKey, amountRow("split_amount", ""));
    answers_.on(kDiskAmountSender, amountKey,
                variant.limit == LofVariant::Limit::DiskSplit ? amountRow("partition_amount", "--") : amountRow("merge_amount", ""));
    answers_.declare(kFundInfoQuery, [this] { return AxFormKey{{AxFormKey::Code, lookedUp_}}; });
    answers_.declare(kPriceSender, [this] {
        return AxFormKey{{AxFormKey::Security, codeNo_}, {AxFormKey::Market, QString::number(codeType_)}};
    });
    // The largest quantity the funds buy is the counter's at the market's price: beside a
    // price typed over it, it shows nothing; back at the market's price it is asked again.
    answers_
        .declare(kAffordableQuery, [this] {
            return AxFormKey{{AxFormKey::Code, lookedUp_}, {AxFormKey::Market, fundExchange_},
                             {AxFormKey::Price, atMarketPrice() ? QStringLiteral("market") : priceField_->text().trimmed()}};
        })
        .clears([this] { limitLabel_->setText(QStringLiteral("--")); })
        .reasks([this] {
            if (atMarketPrice() && !lookedUp_.isEmpty() && !codeNo_.isEmpty() && nameField_ && !nameField_->text().isEmpty())
                askLimit();
        });
}

bool AxListedFundOrderPage::atMarketPrice() const
{
    if (!priceField_)
        return true;
    // Until the market's price is filled in, the field (empty) stands for it.
    const QString typed = priceField_->text().trimmed();
    if (entrustPrice_.isEmpty())
        return typed.isEmpty();
    return !typed.isEmpty() && std::abs(axp::leadingDouble(typed) - axp::leadingDouble(entrustPrice_)) < 1e-9;
}

AxListedFundOrderPage::~AxListedFundOrderPage()
{
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
    AxFundBusinessSupport& fund = AxFundBusinessSupport::sharedManager();
    if (fund.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        fund.setDelegate(nullptr);
}

int AxListedFundOrderPage::navigationStatus() const
{
    if (variant_.form == LofForm::Warrant)
        return fromTrade_ ? 2 : 0;
    return AxFundLOFBasePage::navigationStatus();
}

void AxListedFundOrderPage::componentDidDisplay()
{
    AxSearchPageSupport::sharedManager().resetListenerForDelegate(this);
    AxSearchPageSupport::sharedManager().targetName = targetName();
    AxFundBusinessSupport::sharedManager().setDelegate(this);
    if (fundsLabel_)
        AxSearchPageSupport::sharedManager().bankCapitalQuery();
    if (positions_) {
        positions_->setDelegate(this);
        positions_->sendRequest();
    }
    if (variant_.edition)
        form_->setMode(pricedByCounter() ? 1 : 0);
}

void AxListedFundOrderPage::componentDidDisappear()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxSearchPageSupport::sharedManager().cancelListenerForDelegate(this);
    AxFundBusinessSupport& fund = AxFundBusinessSupport::sharedManager();
    if (fund.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        fund.setDelegate(nullptr);
    fund.cancleNetworkListener();
    if (positions_) {
        positions_->setDelegate(nullptr);
        positions_->removeNetworkListener();
    }
    AxNetworkController::removeNetworkListener(this);
}

// --- the fund ------------------------------------------------------------------------------

void AxListedFundOrderPage::codeEditingChanged()
{
    AxFundLOFBasePage::codeEditingChanged();
    const QString code = codeField_->text();
    if (code != lookedUp_) {
        formChanged();
        if (!lookedUp_.isEmpty())
            forgetFund();
    }
    if (code.size() == 6 && code != lookedUp_) {
        startLookup(code);
        textFieldShouldReturn(codeField_);
    }
}

void AxListedFundOrderPage::forgetFund()
{
    lookedUp_.clear();
    codeNo_.clear();
    codeType_ = 0;
    entrustPrice_.clear();
    maxWarrants_ = 0;
    if (nameField_)
        nameField_->setText(QString());
    if (warrantName_)
        warrantName_->setText(QStringLiteral("--"));
    limitLabel_->setText(QStringLiteral("--"));
    answers_.refresh();
}

void AxListedFundOrderPage::startLookup(const QString& code)
{
    forgetFund();
    lookedUp_ = code;
    // What was still asked for the previous fund is dropped: its answers never reach a row.
    AxSearchPageSupport& support = AxSearchPageSupport::sharedManager();
    support.cancleNetworkListener();
    AxNetworkController::removeNetworkListener(this);
    support.sendCodeSearchRequest(code);
    if (fundsLabel_ && fundsLabel_->text() == QLatin1String("--"))
        support.bankCapitalQuery();
}

void AxListedFundOrderPage::arrayDataCallBack(const QList<AxSearchCodeInfo>& found)
{
    if (found.isEmpty() || lookedUp_.isEmpty())
        return;
    const AxSearchCodeInfo& match = found.first();
    codeNo_ = match.code;
    codeType_ = static_cast<std::int16_t>(match.type);
    fundExchange_ = match.exchangeType;
    dyncChangeStockAccount(match.exchangeType);
    if (variant_.form == LofForm::Fund && match.name.isEmpty()) {
        fundInfoTicket_ = answers_.ask(kFundInfoQuery);
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(match.code);
        return;
    }
    if (nameField_)
        nameField_->setText(match.name);
    if (warrantName_)
        warrantName_->setText(match.name.isEmpty() ? QStringLiteral("--") : match.name);
    askLimit();
    askPrice();
}

void AxListedFundOrderPage::dictionaryDataCallBack(const QVariantMap& fund)
{
    if (!nameField_ || lookedUp_.isEmpty())
        return;
    // Only the information asked for the fund typed now: a late one of a code typed over
    // never names this one.
    const QString code = fund.value(QStringLiteral("fund_code")).toString();
    if ((!code.isEmpty() && code != lookedUp_) || !answers_.take(kFundInfoQuery, fundInfoTicket_))
        return;
    nameField_->setText(fund.value(QStringLiteral("fundName")).toString());
    if (!nameField_->text().isEmpty())
        askLimit();
}

void AxListedFundOrderPage::askLimit()
{
    AxSearchPageSupport& s = AxSearchPageSupport::sharedManager();
    const QString code = codeField_->text();
    const QString ex = fundExchange_.isEmpty() ? exchangeType() : fundExchange_;
    switch (variant_.limit) {
    case LofVariant::Limit::Purchase: s.searchEnablePurchaseAmount(code, ex); break;
    case LofVariant::Limit::Subscribe: s.searchEnableSubscribeAmount(code, ex); break;
    case LofVariant::Limit::Holding: s.stockEnableRedeemAmount(code, stockAccountStr(), ex); break;
    case LofVariant::Limit::Warrant:
        s.sendAvailableRedeemAmountRequest(AxSearchParams{{QStringLiteral("stock_code"), code},
                                                          {QStringLiteral("exchange_type"), ex},
                                                          {QStringLiteral("stock_account"), stockAccountStr()}});
        break;
    case LofVariant::Limit::Maximum: s.searchSZLOFMaxEntrustAmount(code, ex, stockAccountStr(), lofText(variant_.entrustProp)); break;
    case LofVariant::Limit::Affordable:
        affordableTicket_ = answers_.ask(kAffordableQuery);
        s.searchSZLOFMaxEntrustAmount(code, ex, stockAccountStr(), lofText(variant_.entrustProp));
        break;
    case LofVariant::Limit::ChangeMerge:
    case LofVariant::Limit::ChangeSplit:
        if (variant_.price == LofVariant::Price::None)
            askChangeAmount();
        break; // after the latest price
    case LofVariant::Limit::DiskSplit:
    case LofVariant::Limit::DiskMerge: askDiskAmount(); break;
    }
}

void AxListedFundOrderPage::askLimitAgain()
{
    limitLabel_->setText(QStringLiteral("--"));
    if (variant_.limit == LofVariant::Limit::ChangeMerge || variant_.limit == LofVariant::Limit::ChangeSplit)
        askChangeAmount(); // at the price on the form
    else if (variant_.limit != LofVariant::Limit::Affordable || atMarketPrice())
        askLimit();
}

void AxListedFundOrderPage::askPrice()
{
    if (variant_.price == LofVariant::Price::None || codeNo_.isEmpty())
        return;
    auto ask = std::make_shared<AxQuoteFieldPacket>();
    ask->addReqData(AxCodeInfo(codeNo_, static_cast<std::uint16_t>(codeType_)));
    ask->addReqField(49);
    AxNetEvent ev(ask);
    ev.setSenderId(kPriceSender);
    answers_.send(ev, kPriceSender, this);
}

void AxListedFundOrderPage::askChangeAmount()
{
    auto p = std::make_shared<AxSZLOFChangeEntrustAmountPacket>();
    if (const AxUserTradeInfoModels* r = lofRecord())
        r->setLoginInfoToPacket(*p);
    const QString ex = fundExchange_.isEmpty() ? exchangeType() : fundExchange_;
    p->setEntrustPrice(priceField_ ? priceField_->text() : entrustPrice_);
    p->setStockCode(codeField_->text());
    p->setExchangeType(ex);
    if (const AxUserTradeInfoModels* r = lofRecord())
        p->setStockAccount(r->stockAccountWithExchangeType(ex).value_or(QString()));
    AxNetEvent ev(p);
    answers_.send(ev, variant_.limit == LofVariant::Limit::ChangeMerge ? kMergeAmountSender : kSplitAmountSender, this);
}

void AxListedFundOrderPage::askDiskAmount()
{
    auto p = std::make_shared<AxFundDiskCanPartitionAmountPacket>();
    if (const AxUserTradeInfoModels* r = lofRecord())
        r->setLoginInfoToPacket(*p);
    p->setStockCode(codeField_->text());
    if (!stockAccountStr().isEmpty())
        p->setStockAccount(stockAccountStr());
    if (!fundExchange_.isEmpty())
        p->setExchangeType(fundExchange_);
    AxNetEvent ev(p);
    answers_.send(ev, kDiskAmountSender, this);
}

bool AxListedFundOrderPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() == kPriceSender) {
        // Only the latest price asked, for the fund looked up now.
        if (!answers_.take(event))
            return true;
        if (event.getRetunCode() != 0 || event.getErrorNO() != 0) {
            AxFormAnswers::showFailure(AxTradeAnswer::judge(event));
            return true;
        }
        responseForField(event);
        return true;
    }
    return answers_.dispatch(event);
}

void AxListedFundOrderPage::responseForField(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (body && !codeNo_.isEmpty()) {
        AxQuoteFieldPacket answer(AxFromStream{}, *body);
        const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
        const AxCodeInfo code(codeNo_, static_cast<std::uint16_t>(codeType_));
        if (data && data->rowOf(code)) {
            // Single precision, as the counter's own pages compute it.
            const float unit = float(AxStockInfoDataImpl::sharedManager().getPriceUnit(codeType_));
            const float price = float(data->getNewPriceWithCodeEx(code)) / unit;
            const QString text = axp::fixedText(double(price), 3);
            entrustPrice_ = text;
            if (priceField_) {
                priceField_->setText(text);
                answers_.refresh();
            }
        }
    }
    if (variant_.limit == LofVariant::Limit::ChangeMerge || variant_.limit == LofVariant::Limit::ChangeSplit)
        askChangeAmount();
}

void AxListedFundOrderPage::propertiesDataCallBack(const QString& value, int senderId)
{
    const QString shown = value.isEmpty() ? QStringLiteral("--") : value;
    if (senderId == AxSearchPageSupport::kBankCapital) {
        showFunds(shown);
        return;
    }
    const bool ours = (variant_.limit == LofVariant::Limit::Purchase && senderId == AxSearchPageSupport::kPurchaseAmount) ||
                      (variant_.limit == LofVariant::Limit::Subscribe && senderId == AxSearchPageSupport::kSubscribeAmount) ||
                      (variant_.limit == LofVariant::Limit::Holding && senderId == AxSearchPageSupport::kPosition) ||
                      (variant_.limit == LofVariant::Limit::Warrant && senderId == AxSearchPageSupport::kRedeemAmount) ||
                      ((variant_.limit == LofVariant::Limit::Maximum || variant_.limit == LofVariant::Limit::Affordable) &&
                       senderId == AxSearchPageSupport::kSzLofMaxAmount);
    if (!ours || lookedUp_.isEmpty())
        return;
    if (variant_.limit == LofVariant::Limit::Affordable && !answers_.take(kAffordableQuery, affordableTicket_))
        return;
    limitLabel_->setText(shown);
    if (variant_.limit == LofVariant::Limit::Warrant)
        maxWarrants_ = axp::leadingInteger(value);
}

void AxListedFundOrderPage::showFunds(const QString& value)
{
    if (fundsLabel_)
        fundsLabel_->setText(value);
}

void AxListedFundOrderPage::userSelectedCode(const QString& code)
{
    codeField_->setText(code.left(6));
    codeEditingChanged();
}

// --- typing --------------------------------------------------------------------------------

bool AxListedFundOrderPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                  const QString& replacement)
{
    if (f == amountField_)
        return amountFilter_.shouldChange(f, range, replacement);
    if (f == priceField_)
        return priceFilter_.shouldChange(f, range, replacement);
    return true;
}

void AxListedFundOrderPage::textFieldDidEndEditing(axp::TextField* f)
{
    // A price changed by hand asks the mergeable or splittable quantity at that price.
    if (f == priceField_ && !codeNo_.isEmpty() &&
        (variant_.limit == LofVariant::Limit::ChangeMerge || variant_.limit == LofVariant::Limit::ChangeSplit))
        askChangeAmount();
}

bool AxListedFundOrderPage::textFieldShouldClear(axp::TextField* f)
{
    if (f == codeField_)
        resetInputField();
    return AxFundLOFBasePage::textFieldShouldClear(f);
}

void AxListedFundOrderPage::formChanged() { AxMoneyLifecycle::sharedManager().withdraw(this); }

void AxListedFundOrderPage::resetInputField()
{
    formChanged();
    AxFundLOFBasePage::resetInputField();
    forgetFund();
    for (axp::TextField* f : {amountField_, priceField_, seatField_})
        if (f)
            f->setText(QString());
    if (positions_)
        positions_->sendRequest();
}

// --- the order -----------------------------------------------------------------------------

QString AxListedFundOrderPage::orderPrice() const
{
    if (variant_.order == LofVariant::Order::Stock)
        return QStringLiteral("1");
    if (variant_.edition && pricedByCounter())
        return QStringLiteral("1");
    if (variant_.price == LofVariant::Price::Hidden)
        return entrustPrice_;
    return priceField_ ? priceField_->text() : QString();
}

bool AxListedFundOrderPage::inputFieldValidate()
{
    for (axp::TextField* f : {codeField_, amountField_, priceField_, seatField_})
        if (f)
            f->resignFirstResponder();
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    if (lifecycle.isBusyOnTap(this))
        return false;
    if (codeField_->text().isEmpty()) {
        showMessage(lofText(variant_.codeEmpty));
        return false;
    }
    if (!AxFundLOFBasePage::inputFieldValidate())
        return false;
    if (variant_.price != LofVariant::Price::None && variant_.order == LofVariant::Order::SZLOF && orderPrice().isEmpty()) {
        showMessage(QStringLiteral("委托价格不能为空"));
        return false;
    }
    // The amount is judged whole: a plain decimal above zero, or nothing is confirmed.
    const QString typed = amountField_->text();
    const AxAmount amount = axReadAmount(typed, 9);
    if (amount.kind == AxAmount::Empty || amount.kind == AxAmount::Zero) {
        showMessage(lofText(variant_.amountEmpty));
        return false;
    }
    if (amount.kind == AxAmount::Malformed || checkInputTextIsNumber(typed)) {
        showMessage(lofText(variant_.amountBad));
        amountField_->setText(QString());
        return false;
    }
    if (*variant_.wholeZero && axp::leadingInteger(typed) == 0) {
        showMessage(lofText(variant_.wholeZero));
        return false;
    }
    std::unique_ptr<AxMoneyRequest> order = buildOrder(typed);
    AxMoneyConfirmation confirmation;
    confirmation.title = lofText(variant_.confirmTitle);
    confirmation.message = confirmationText(*order);
    confirmation.messageIndent = 50;
    return lifecycle.confirm(std::move(order), std::move(confirmation), this);
}

std::unique_ptr<AxMoneyRequest> AxListedFundOrderPage::buildOrder(const QString& amount)
{
    const AxUserTradeInfoModels* record = lofRecord();
    const QString code = codeField_->text(), account = stockAccountStr();
    const QString ex = fundExchange_.isEmpty() ? exchangeType() : fundExchange_;
    std::shared_ptr<AxTablePacket> packet;
    switch (variant_.order) {
    case LofVariant::Order::Stock: {
        auto p = std::make_shared<AxTradePacket>(302);
        p->setSubSystemNo(103);
        p->appendRow();
        if (record)
            record->setLoginInfoToPacket(*p);
        const std::pair<const char*, QString> columns[] = {
            {"stock_account", account},  {"stock_code", code}, {"entrust_price", QStringLiteral("1")},
            {"entrust_prop", lofText(variant_.entrustProp)}, {"exchange_type", exchangeType()},
            {"entrust_bs", lofText(variant_.entrustBs)}, {"entrust_amount", amount}};
        for (const auto& [column, value] : columns)
            p->insertValue(value, QString::fromLatin1(column));
        packet = p;
        break;
    }
    case LofVariant::Order::SZLOF: {
        auto p = std::make_shared<AxSZLOFEntrustCommitPacket>();
        if (record)
            record->setLoginInfoToPacket(*p);
        p->setStockAccount(account);
        p->setStockCode(code);
        p->setEntrustProp(lofText(variant_.entrustProp));
        p->setExchangeType(exchangeType());
        p->setEntrustAmount(amount);
        p->setEntrustPrice(orderPrice());
        // Every order carries the seat column; only the custody transfer fills it.
        p->setPropSeatNo(seatField_ ? seatField_->text() : QString());
        packet = p;
        break;
    }
    case LofVariant::Order::DiskSplit:
    case LofVariant::Order::DiskMerge: {
        auto fill = [&](auto p) {
            if (record)
                record->setLoginInfoToPacket(*p);
            if (!account.isEmpty())
                p->setStockAccount(account);
            if (!ex.isEmpty())
                p->setExchangeType(ex);
            p->setStockCode(code);
            p->setAmount(amount);
            packet = p;
        };
        if (variant_.order == LofVariant::Order::DiskSplit)
            fill(std::make_shared<AxFundDiskPartitionPacket>());
        else
            fill(std::make_shared<AxFundDiskMergePacket>());
        break;
    }
    }
    AxMoneyContext context;
    context.security = code;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    if (nameField_)
        context.shown.insert(QStringLiteral("fund_name"), nameField_->text());
    return std::make_unique<AxMoneyRequest>(packet, std::move(context));
}

QString AxListedFundOrderPage::confirmationText(const AxMoneyRequest& order) const
{
    QList<AxConfirmLine> lines;
    for (const QString& pair : lofText(variant_.confirmLines).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString label = pair.section(QLatin1Char('='), 0, 0), key = pair.section(QLatin1Char('='), 1);
        // The edition priced by the counter shows no price line.
        if (key == QLatin1String("entrust_price") && variant_.edition && pricedByCounter())
            continue;
        lines << AxConfirmLine{label, key};
    }
    QString text = AxFormConfirmation::text(lines, [&](const QString& key) {
        return order.context().shown.value(key, order.value(key));
    });
    if (*variant_.confirmHead)
        text.prepend(lofText(variant_.confirmHead) + QLatin1Char('\r'));
    // An exercise above the exercisable quantity may still go; the customer is warned.
    if (variant_.limit == LofVariant::Limit::Warrant && axp::leadingInteger(order.value(QStringLiteral("entrust_amount"))) > maxWarrants_)
        text += QStringLiteral("\r行权数量大于可行权数量");
    if (*variant_.confirmTail)
        text += QLatin1Char('\r') + lofText(variant_.confirmTail);
    return text;
}

bool AxListedFundOrderPage::moneyRequestDidFinish(const AxMoneyOutcome& outcome)
{
    const bool same = outcome.context.security == codeField_->text();
    // Placed, or found placed once the list was asked: the form lets go of it (a split's
    // quantity too, so that it cannot be split again unseen).
    const bool reset = outcome.placed() && same && variant_.resetAfterOrder;
    if (reset)
        resetInputField();
    else if (outcome.placed() && same && amountField_)
        amountField_->setText(QString());
    // Placed (or found placed), or perhaps (unknown): what the order moved is asked again, the
    // limit of the fund still on the form too (a split leaves less to split).
    if (outcome.placed() || outcome.unknown()) {
        if (fundsLabel_)
            AxSearchPageSupport::sharedManager().bankCapitalQuery();
        else if (positions_)
            positions_->sendRequest();
        if (!reset && same && !lookedUp_.isEmpty() && !codeNo_.isEmpty() && lookedUp_ == codeField_->text())
            askLimitAgain();
    }
    if (isHidden() || !window())
        return false;
    QString text;
    if (outcome.placed() && !outcome.resolved) {
        const QString placed = lofText(variant_.placedText);
        text = outcome.number.isEmpty() ? placed : placed + QStringLiteral("，委托编号：") + outcome.number;
    }
    AxMoneyLifecycle::notify(outcome, text);
    return true;
}

} // namespace ax
