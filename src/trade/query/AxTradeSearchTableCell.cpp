#include "trade/query/AxTradeSearchTableCell.h"

#include "MainFrame/AxFuncObject.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxSysConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "trade/query/AxFundContractChecks.h"
#include "trade/query/AxQueryResultCell.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxSearchPageSupport.h"
#include "widgets/button/AxLinkWidgets.h"

#include <QSet>
#include <cmath>
#include <map>

namespace ax {

namespace {

using Place = AxResultButton::Place;
using Ctx = AxResultCellContext;

constexpr int kConfirmTag = 1;
constexpr int kFundCancelTag = 2050;

QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
bool has(const QVariantMap& m, const char* key) { return m.contains(QString::fromLatin1(key)); }
bool is(const QVariantMap& m, const char* key, const char* value) { return text(m, key) == QString::fromUtf8(value); }
std::int64_t integer(const QVariantMap& m, const char* key) { return axp::leadingInteger(text(m, key)); }
bool postponable(const QVariantMap& m)
{
    const QString f = text(m, "can_postpone_flag");
    return f.contains(QLatin1Char('1')) || f.contains(QLatin1Char('2')) || f.contains(QLatin1Char('3'));
}
bool noPosition(const QVariantMap& m) { return text(m, "position_str").trimmed().isEmpty(); }

std::map<QString, AxTradeSearchTableCell::BusinessAction>& businessActions()
{
    static std::map<QString, AxTradeSearchTableCell::BusinessAction> actions;
    return actions;
}

// --- the button rules, first match decides ----------------------------------------------------

using Decide = std::optional<AxResultButton> (*)(const Ctx&);

struct ButtonRule {
    std::initializer_list<int> funcs;
    std::initializer_list<const char*> targets;
    Decide decide;
};

AxResultButton make(const char* title, const char* action, Place place = Place::Standard, double size = 14)
{
    return {QString::fromUtf8(title), QString::fromLatin1(action), place, size};
}

template <const char* Title, const char* Action>
std::optional<AxResultButton> fixed(const Ctx&)
{
    return make(Title, Action);
}

constexpr char kWithdraw[] = "entrustWithdrawAction";
constexpr char kRedeem[] = "赎回";
constexpr char kUnsubscribe[] = "退订";
constexpr char kRevoke[] = "撤销";
constexpr char kClose[] = "平仓";
constexpr char kJump[] = "jumpEntrustPage";
constexpr char kOperate[] = "操作";
constexpr char kCashAlert[] = "showCashQueryAlertView";
constexpr char kBuy[] = "购买";
constexpr char kNelkBuy[] = "nelkBuyProduct";
constexpr char kBjhgBuy[] = "bjhgBuyProduct";

const ButtonRule kButtonRules[] = {
    {{}, {"futsPositionsQueryPage"}, fixed<kClose, kJump>},
    {{28603, 33333},
     {"marginEntrustRevocablePage", "fundWithdrawPage", "tradeEntrustRevocablePage", "marginSecuEntrustRevocablePage",
      "thirdMarketEntrustQueryPage", "tradeEtfSharePurchaseRevokePage", "tradeEtfCashPurchaseRevokePage",
      "OTCProtocolWithDrawPage", "OTCBankSRWithdrawPage", "nelkWithdrawPage", "nelkCancelReserveTerminationPage",
      "nelkCancelPreDrawDownPage", "REFPromiseWithdrawPage", "REFLoanEntrustForWithdrawQueryPage", "duxaWithdrawPage",
      "vyxoWithdrawPage", "fundAfterHourWithdrawPage", "OTCStockSRWithdrawPage", "OTCStockChechanPage",
      "OTCStockWithdrawPage"},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         if (!AxTradeSearchTableCell::cancelGateShows(c))
             return std::nullopt;
         const bool revoke = c.targetName == QLatin1String("nelkCancelReserveTerminationPage") ||
                             c.targetName == QLatin1String("nelkCancelPreDrawDownPage") ||
                             c.targetName == QLatin1String("OTCBankSRWithdrawPage");
         return make(revoke ? "撤销" : "撤单", kWithdraw, Place::Cancel);
     }},
    {{}, {"huGangTongWithdrawQueryPage", "OptionWithdrawPage", "Optionnoentrustwithdraw"},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         if (is(c.params, "withdraw_flag", "0"))
             return std::nullopt;
         return make("撤单", kWithdraw);
     }},
    {{10351}, {"vyxoRepayForPledgePage", "duxaRepayForPledgePage"}, fixed<kRedeem, kWithdraw>},
    {{}, {"OTCServiceProductUnsubscribe"}, fixed<kUnsubscribe, kWithdraw>},
    {{}, {"OTCServiceProductWithdraw"}, fixed<kRevoke, kWithdraw>},
    {{7720}, {},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         if (integer(c.params, "business_type") != 4)
             return std::nullopt;
         if (is(c.params, "entrust_type", "撤单") || is(c.params, "entrust_type", "2")) {
             if (c.counterType == 10 && (!has(c.params, "cancel_flag") || is(c.params, "cancel_flag", "1")))
                 return make("撤单", "onButtonOptCommit");
             return std::nullopt;
         }
         if (is(c.params, "cancel_flag", "1") || postponable(c.params))
             return make("操作", "showCustomAlertView");
         return std::nullopt;
     }},
    {{393}, {},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         if (is(c.params, "transaction_type", "6B"))
             return make("定价卖", "matchAction");
         if (is(c.params, "transaction_type", "6S"))
             return make("定价买", "matchAction");
         return std::nullopt;
     }},
    {{7470}, {}, fixed<kOperate, kCashAlert>},
    {{7721, 7727, 28351, 28352}, {},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         switch (integer(c.params, "business_type")) {
         case 1:
             if (!(is(c.params, "advance_buy_flag", "1") || is(c.params, "appterm_flag", "1") ||
                   is(c.params, "prev_status", "4")))
                 return std::nullopt;
             if (c.funId == 7721) {
                 if (!is(c.params, "advance_buy_flag", "1"))
                     return std::nullopt;
                 return make(is(c.params, "exchange_type", "1") ? "全部购回" : "购回", "onButtonOptCommit",
                             Place::Standard, 12);
             }
             return make("操作", "showCustomAlertView");
         case 2:
             if (postponable(c.params))
                 return make("操作", "showCustomAlertView");
             return std::nullopt;
         case 3:
             return make("预约", "renewal", Place::Reservation);
         case 5:
             return make("撤销", "cancelRenewal", Place::Reservation);
         case 6:
             return make("预约", "canNotWorkRenewal", Place::Reservation);
         default:
             return std::nullopt;
         }
     }},
    {{}, {"OTCAgreementMarketQueryPage"},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         static const std::pair<const char*, const char*> kinds[] = {
             {"HB", "意向买"}, {"HS", "意向卖"}, {"OB", "定价买"}, {"OS", "定价卖"}};
         for (const auto& [type, title] : kinds)
             if (is(c.params, "transaction_type", type))
                 return make(title, "matchActionForOTC");
         return std::nullopt;
     }},
    {{7723}, {"etfSubcribeRedeemQueryRevokeForPavt"},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         if (is(c.params, "cancel_flag", "0"))
             return std::nullopt;
         return make("撤单", "onEtfSubcribeRedeemQueryRevoke");
     }},
    {{7439}, {},
     [](const Ctx& c) -> std::optional<AxResultButton> {
         if (!is(c.params, "targetName", "cancelContract"))
             return std::nullopt;
         return make("解约", "signElectronContract", Place::Narrow);
     }},
    {{653}, {}, [](const Ctx&) -> std::optional<AxResultButton> { return make("签约", "signElectronContract", Place::Signing); }},
    {{28516}, {}, [](const Ctx&) -> std::optional<AxResultButton> { return make("购买", kNelkBuy, Place::Narrow); }},
    {{}, {"bjhgMarketSearchPage"}, fixed<kBuy, kBjhgBuy>},
};

bool matches(const ButtonRule& r, const Ctx& c)
{
    for (int f : r.funcs)
        if (f == c.funId)
            return true;
    for (const char* t : r.targets)
        if (c.targetName == QLatin1String(t))
            return true;
    return false;
}

// --- the cancel gate --------------------------------------------------------------------------

enum class Flag { None, WithdrawFlag, One, CancelFlag };
struct Gate {
    std::initializer_list<int> funcs;
    Flag flag;
    bool (*hidden)(const Ctx&);
};

const Gate kGates[] = {
    {{401}, Flag::None,
     [](const Ctx& c) { return c.targetName == QLatin1String("tradeTodayEntrustPage") && noPosition(c.params); }},
    {{8152, 10452, 834019}, Flag::WithdrawFlag, [](const Ctx& c) { return noPosition(c.params); }},
    {{28603}, Flag::WithdrawFlag, [](const Ctx& c) { return !c.wjsFlow || noPosition(c.params); }},
    {{10352}, Flag::WithdrawFlag, [](const Ctx&) { return false; }},
    {{9018, 9055}, Flag::One, [](const Ctx&) { return false; }},
    {{28514}, Flag::None, [](const Ctx& c) { return integer(c.params, "occur_balance") < 1; }},
};

// --- what a confirmed row sends ----------------------------------------------------------------

} // namespace

// Cell: the row's order number, exchange type and account (plus the code for 713);
// Params: the row dictionary; Revocable: the order number with qrp_pre_type "1".
struct AxResultCellDispatch {
    enum class Args { Cell, Params, Revocable, Business, Futures };
    std::initializer_list<int> funcs;
    int system; // 0: any
    const char* target;
    const char* operation;
    Args args;
};

namespace {

using Dispatch = AxResultCellDispatch;
using Args = AxResultCellDispatch::Args;

const Dispatch kDispatch[] = {
    {{}, 0, "futsPositionsQueryPage", "", Args::Futures},
    {{333}, 0, nullptr, "thirdMarketWithdrawByEntrustNo", Args::Cell},
    {{401}, 103, nullptr, "stockWithdrawByEntrustNo", Args::Cell},
    {{401}, 112, nullptr, "marginStockWithdrawByEntrustNo", Args::Cell},
    {{713}, 0, nullptr, "marginSeucWithdrawByEntrustNo", Args::Cell},
    {{7410}, 0, nullptr, "fundWithdraw", Args::Business},
    {{7723}, 0, nullptr, "sendEtfSubcribeRedeemQueryRevoke", Args::Params},
    {{9836}, 0, nullptr, "tradeEtfCashPurchaseRevoke", Args::Params},
    {{9838}, 0, nullptr, "tradeEtfSharePurchaseRevoke", Args::Params},
    {{28351}, 0, nullptr, "sendReservationAheadCommitRequest", Args::Business},
    {{33333}, 0, nullptr, "futsWithdrawByContractCode", Args::Business},
    {{}, 0, "etfSubcribeRedeemQueryRevokeForPavt", "sendEtfSubcribeRedeemQueryRevokeForPavt", Args::Params},
    {{8152}, 0, nullptr, "sendOTCProtocolSRWithdrawByProdCode", Args::Params},
    {{10076}, 0, nullptr, "sendOTCStockSRWithdrawByYuYueProdCode", Args::Params},
    {{10351}, 0, nullptr, "sendOTCBankDirectionWithdrawByProdCode", Args::Params},
    {{10352}, 0, nullptr, "sendOTCBankSRWithdrawByProdCode", Args::Params},
    {{10452, 834019}, 0, nullptr, "sendOTCStockSRWithdrawByProdCode", Args::Params},
    {{10453, 834020}, 0, nullptr, "sendOTCStockWithdrawByEntrustNo", Args::Params},
    {{}, 0, "OTCServiceProductUnsubscribe", "sendOTCServiceProductUnsubscribe", Args::Params},
    {{}, 0, "OTCServiceProductWithdraw", "sendOTCServiceProductWithdraw", Args::Params},
    {{28519}, 0, nullptr, "sendNELKEntrustWithdrawRequest", Args::Params},
    {{9055}, 0, nullptr, "sendREFLoanEntrustWithdrawRequest", Args::Params},
    {{9018}, 0, nullptr, "sendREFPromiseWithdrawRequest", Args::Params},
    {{}, 0, "tradeEntrustRevocablePage", "sendEntrustRevocableRequest", Args::Revocable},
    {{}, 0, "nelkCancelReserveTerminationPage", "sendCancelReserveTerminationRequest", Args::Params},
    {{}, 0, "nelkCancelPreDrawDownPage", "sendCancelPreDrawDownRequest", Args::Params},
    {{28603}, 0, nullptr, "wjsWithdrawByEntrustNo", Args::Params},
    {{}, 0, "huGangTongWithdrawQueryPage", "sendCancelHuGangTongEntrustRequest", Args::Params},
    {{}, 0, "vyxoWithdrawPage", "sendCancelVyxoEntrustRequest", Args::Params},
    {{}, 0, "duxaWithdrawPage", "sendCancelDuxaEntrustRequest", Args::Params},
    {{}, 0, "vyxoRepayForPledgePage", "sendPreDownVyxoEntrustRequest", Args::Params},
    {{}, 0, "duxaRepayForPledgePage", "sendPreDownDuxaEntrustRequest", Args::Params},
    {{}, 0, "fundAfterHourWithdrawPage", "sendFundAfterHourWithdrawRequest", Args::Params},
    {{}, 0, "OptionWithdrawPage", "sendCancelOptionEntrustRequest", Args::Params},
    {{}, 0, "Optionnoentrustwithdraw", "sendOptionNoEntrustQueryRequest", Args::Params},
};

const Dispatch* dispatchFor(int funId, int system, const QString& target)
{
    for (const Dispatch& d : kDispatch) {
        if (d.target) {
            if (target == QLatin1String(d.target))
                return &d;
            continue;
        }
        for (int f : d.funcs)
            if (f == funId && (d.system == 0 || d.system == system))
                return &d;
    }
    return nullptr;
}

// --- page openers ----------------------------------------------------------------------------

struct Opener {
    const char* action;
    const char* title; // the button's; nullptr: any other
    const char* target;
    const char* image;
    const char* function; // function id whose name titles the page, or the fixed title
    bool fixedTitle;
    std::initializer_list<std::pair<const char*, const char*>> added;
};

const Opener kOpeners[] = {
    {"matchAction", "买入", "ntmcommit", "trade_quedingmairu", "1-21-30-5", false, {{"EntrustDirection", "0"}}},
    {"matchAction", "定价买", "ntmcommit", "trade_quedingmairu", "1-21-30-5", false,
     {{"EntrustDirection", "0"}, {"entrustType", "0"}}},
    {"matchAction", "定价卖", "ntmcommit", "trade_quedingmairu", "1-21-30-6", false,
     {{"EntrustDirection", "1"}, {"entrustType", "1"}}},
    {"matchAction", nullptr, "ntmcommit", "trade_quedingmairu", "1-21-30-6", false, {{"EntrustDirection", "1"}}},
    {"matchActionForOTC", "意向买", "OTCStockIntentBuyPage", "", "1-21-21-1-15", false, {}},
    {"matchActionForOTC", "意向卖", "OTCStockIntentSellPage", "", "1-21-21-1-16", false, {}},
    {"matchActionForOTC", "定价买", "OTCStockConPricingBuyPage", "", "1-21-21-1-19", false, {}},
    {"matchActionForOTC", "定价卖", "OTCStockConPricingSellPage", "", "1-21-21-1-20", false, {}},
    {"nelkBuyProduct", "购买", "nelkBuyEntrustPage", "trade_quedingmairu", "买入", true, {}},
    {"bjhgBuyProduct", "购买", "openbjhg", "trade_xinkaihuigou", "1-21-11-18", false, {}},
};

void pushPage(QObject* sender, QObject* page)
{
    if (page)
        AxMessageCenter::sendMessage(2003, sender, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

const QColor kDefaultColor = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737"));
const QColor kRed = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#e90000"));
const QColor kGreen = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#0b9a00"));

// The older result lists show their rows in this cell, buttons included.
const bool kMakerInstalled = [] {
    AxQueryResultCell::setMaker([](axp::TableView&, const AxQueryResultCellSpec& spec) -> axp::TableViewCell* {
        if (!spec.content)
            return nullptr;
        auto* cell = new AxTradeSearchTableCell();
        cell->setSubSysNo(spec.subSysNo ? spec.subSysNo : 103);
        cell->setTag(spec.tag);
        cell->setFunId(spec.functionId);
        cell->setWjsFlow(spec.wjsFlow);
        cell->setOwner(spec.owner);
        cell->buildSearchTableCell(*spec.content, spec.titleCount);
        return cell;
    });
    return true;
}();

} // namespace

void AxTradeSearchTableCell::setBusinessAction(const QString& name, BusinessAction action)
{
    if (action)
        businessActions()[name] = std::move(action);
    else
        businessActions().erase(name);
}

AxTradeSearchTableCell::AxTradeSearchTableCell(const QString& reuseIdentifier)
    : AxTradeSearchBaseTableCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
}

AxTradeSearchTableCell::~AxTradeSearchTableCell()
{
    // The row is no longer shown: a confirmation it asked closes unsent.
    AxQueryRowActions::sharedManager().listRedrawn(this);
    // A late dismissal never reaches a destroyed cell.
    if (av_) {
        av_->setDelegate(nullptr);
        av_->dismissWithClickedButtonIndex(-1, false);
    }
}

// --- rules -------------------------------------------------------------------------------------

bool AxTradeSearchTableCell::cancelGateShows(const AxResultCellContext& c)
{
    Flag flag = Flag::CancelFlag;
    bool hidden = false;
    for (const Gate& g : kGates) {
        bool hit = false;
        for (int f : g.funcs)
            hit = hit || f == c.funId;
        if (hit) {
            flag = g.flag;
            hidden = g.hidden(c);
            break;
        }
    }
    QString f;
    switch (flag) {
    case Flag::None: break;
    case Flag::WithdrawFlag: f = text(c.params, "withdraw_flag"); break;
    case Flag::One: f = QStringLiteral("1"); break;
    case Flag::CancelFlag: f = text(c.params, "cancel_flag"); break;
    }
    return !hidden && f != QLatin1String("0") && !is(c.params, "entrust_amount", "0");
}

std::optional<AxResultButton> AxTradeSearchTableCell::chooseButton(const AxResultCellContext& c)
{
    for (const ButtonRule& r : kButtonRules)
        if (matches(r, c))
            return r.decide(c);
    return std::nullopt;
}

QColor AxTradeSearchTableCell::rowColor(int funId, const QVariantMap& params)
{
    const bool present = params.contains(QStringLiteral("colorType"));
    const QString t = params.value(QStringLiteral("colorType")).toString();
    const double v = axp::leadingDouble(t);
    switch (funId) {
    case 333: case 401: case 402: case 412: case 421:
        if (!present)
            return kDefaultColor;
        if (t == QLatin1String("1") || t.contains(QStringLiteral("买")))
            return kRed;
        if (t == QLatin1String("2") || t.contains(QStringLiteral("卖")))
            return kGreen;
        return kDefaultColor;
    case 403: return v > 0 ? kRed : v < 0 ? kGreen : kDefaultColor;
    case 1503: return v > 0 ? kRed : kGreen;
    case 1506: return t == QLatin1String("1") ? kRed : t == QLatin1String("2") ? kGreen : kDefaultColor;
    default: return kDefaultColor;
    }
}

// --- building ----------------------------------------------------------------------------------

bool AxTradeSearchTableCell::buildSearchTableCell(const AxTableCellContentDTO& dto, int count)
{
    if (count <= 0)
        return true;
    if (dto.params)
        params_ = dto.params; // shared with the row: the keys the actions write stay on it
    const QVariantMap& p = *params_;
    auto copy = [](QString& field, const std::optional<QString>& v) {
        if (v)
            field = *v;
    };
    copy(contractCode_, dto.contractCode);
    copy(entrustNo_, dto.entrustNo);
    copy(allotNum_, dto.allotNo);
    copy(allotDate_, dto.allotDate);
    copy(exchangeType_, dto.exchangeType);
    copy(stockCode_, dto.stockCode);
    copy(fundCompanyNum_, dto.fundCompany);
    shownTitles_ = dto.shownTitles;
    shown_.clear();
    for (const std::optional<QString>& v : {dto.leftUpStr, dto.leftDownStr, dto.middleUpStr, dto.middelDownStr,
                                            dto.rightUpStr, dto.rightDownStr})
        shown_ << v.value_or(QString());
    if (funId_ == 7410) {
        fundCode_ = dto.fundCode.value_or(dto.leftDownStr.value_or(QString()));
        fundCompany_ = dto.fundCompany.value_or(dto.leftUpStr.value_or(QString()));
        entrustPrice_ = dto.entrustPrice.value_or(dto.middleUpStr.value_or(QString()));
        entrustNum_ = dto.entrustNum.value_or(dto.middelDownStr.value_or(QString()));
    }
    targetName_ = !text(p, "targetName").isEmpty() ? text(p, "targetName") : dto.targetName.value_or(QString());
    if (funId_ == 1503 || targetName_ == QLatin1String("futsPositionsQueryPage"))
        volume_ = text(p, "enable_amount");

    const qreal W = axp::Screen::main().width();
    const int c = static_cast<int>((W - 10) / count);
    auto* separator = new axp::ImageView(axp::Rect(0, 43, W, 1), contentView());
    separator->setImage(axp::Image::named(QStringLiteral("table_cell_white_separator")));

    const QColor color = rowColor(funId_, p);
    const axp::TextAlignment middle = count == 2 ? axp::TextAlignment::Right : axp::TextAlignment::Center;
    const struct {
        const std::optional<QString>& text;
        int column, y;
        axp::TextAlignment alignment;
    } cells[] = {
        {dto.leftUpStr, 0, 3, axp::TextAlignment::Left},   {dto.leftDownStr, 0, 23, axp::TextAlignment::Left},
        {dto.middleUpStr, 1, 3, middle},                   {dto.middelDownStr, 1, 23, middle},
        {dto.rightUpStr, 2, 3, axp::TextAlignment::Center}, {dto.rightDownStr, 2, 23, axp::TextAlignment::Center},
    };
    labels_.clear();
    for (const auto& cell : cells) {
        const QString t = cell.text.value_or(QString());
        axp::Label* l = createCellTextLabelByFrame(axp::Rect(cell.column * c + 5, cell.y, c, 21), t, cell.alignment, color);
        AxTableCellContentDTO::autoResizeLabelFontWith(l, t, 15);
        labels_ << l;
    }

    AxResultCellContext ctx{funId_, subSysNo_, targetName_, p, wjsFlow_, AxSysConfig::counterType()};
    const std::optional<AxResultButton> choice = chooseButton(ctx);
    if (!choice)
        return true;
    if (funId_ == 7439)
        params_->insert(QStringLiteral("ofcash_status"), QStringLiteral("1"));
    const int B = static_cast<int>(3 * c + 5 + 30 * W / 320);
    if (choice->place == Place::Signing) {
        buildTableCellFor653(dto, count <= 5 ? std::trunc(W - 55) : B);
    } else {
        axp::Rect frame(B, 9, 50, 28);
        if (choice->place == Place::Cancel && B > W)
            frame = axp::Rect(static_cast<int>(W - 55), 9, 50, 28);
        else if (choice->place == Place::Reservation)
            frame = axp::Rect(B - 8, 9, 55, 28);
        else if (choice->place == Place::Narrow && count <= 5)
            frame = axp::Rect(static_cast<int>(W - 55), 9, 50, 28);
        button_ = createCellButtonByFrame(frame, choice->title, QString());
    }
    if (choice->fontSize != 14)
        if (axp::Label* l = button_->titleLabel())
            l->setFont(axp::Font::systemFont(choice->fontSize));
    static const QStringList kOwnFields{QStringLiteral("jumpEntrustPage"), QStringLiteral("entrustWithdrawAction")};
    if (!kOwnFields.contains(choice->action))
        button_->setDataParams(*params_);
    const QString action = choice->action;
    button_->addTarget(axp::ControlEventTouchUpInside, [this, action](axp::Control* sender) {
        runAction(action, static_cast<CellButton*>(sender));
    }, this);
    return true;
}

void AxTradeSearchTableCell::buildTableCellFor653(const AxTableCellContentDTO&, qreal x)
{
    params_->remove(QStringLiteral("ofcash_status"));
    if (is(*params_, "ofund_type", "m"))
        params_->insert(QStringLiteral("ofcash_status"), QStringLiteral("0"));
    const qreal W = axp::Screen::main().width();
    button_ = createCellButtonByFrame(axp::Rect(x + (W - x - 50) / 2, 9, 50, 28), QStringLiteral("签约"), QString());
}

// --- actions -----------------------------------------------------------------------------------

void AxTradeSearchTableCell::runAction(const QString& action, CellButton* b)
{
    if (action == QLatin1String("jumpEntrustPage"))
        jumpEntrustPage(b);
    else if (action == QLatin1String("entrustWithdrawAction"))
        entrustWithdrawAction(b);
    else if (action == QLatin1String("onEtfSubcribeRedeemQueryRevoke"))
        onEtfSubcribeRedeemQueryRevoke(b);
    else if (action == QLatin1String("signElectronContract"))
        signElectronContract(b);
    else if (action.startsWith(QLatin1String("match")) || action.endsWith(QLatin1String("BuyProduct")))
        openPage(b, action);
    else
        businessAction(b, action);
}

AxTradeSearchTableCell::Confirmation AxTradeSearchTableCell::confirmationFor(bool closePosition) const
{
    const QStringList yes{QStringLiteral("确定"), QStringLiteral("取消")};
    if (closePosition)
        return {QStringLiteral("提示"), QStringLiteral("是否平仓？"), yes};
    if (funId_ == 7410) {
        QString m;
        // The fund by its name (the company's code is no name), when the row has it.
        const QString name = params_->value(QStringLiteral("fund_name")).toString();
        const QString& shownName = name.isEmpty() ? fundCompany_ : name;
        const std::pair<const char*, const QString*> lines[] = {{"委托编号:", &entrustNo_}, {"基金代码:", &fundCode_},
                                                                {"基金名称:", &shownName}, {"委托价格:", &entrustPrice_},
                                                                {"撤单数量:", &entrustNum_}};
        for (const auto& [label, v] : lines)
            m += QLatin1Char('\n') + QString::fromUtf8(label) + *v;
        return {QStringLiteral("撤单确认"), m, {QStringLiteral("确认"), QStringLiteral("取消")}};
    }
    if (targetName_ == QLatin1String("OTCServiceProductUnsubscribe"))
        return {QStringLiteral("提示"), QStringLiteral("是否退订"), yes};
    if (targetName_ == QLatin1String("vyxoRepayForPledgePage") || targetName_ == QLatin1String("duxaRepayForPledgePage")) {
        // The contract the repayment sends (join_contract_id), so that the customer knows which one ends.
        QString m = QStringLiteral("是否提前购回？");
        const QString contract = params_->value(QStringLiteral("join_contract_id")).toString();
        if (!contract.isEmpty())
            m += QStringLiteral("\n合约编号:") + contract;
        return {QStringLiteral("提示"), m, yes};
    }
    if (funId_ == 10351)
        return {QStringLiteral("提示"), QStringLiteral("是否赎回？"), yes};
    // The question names the order it cancels: its number, and of what its row shows, the
    // names and what the cancel sends (a cancel that sends the row's columns sends those
    // values; one that sends the number alone, only that).
    QString m = QStringLiteral("是否撤单？");
    // A list whose rows are numbered by a column of their own (the refinancing promise
    // applications, refpreapply_id) names that number and the row's quantity: two
    // applications of one stock are told apart.
    static const struct {
        int function;
        const char *numberColumn, *numberTitle, *amountColumn, *amountTitle;
    } kOwnNumbers[] = {{9018, "refpreapply_id", "申请编号", "entrust_amount", "数量"}};
    for (const auto& own : kOwnNumbers) {
        if (own.function != funId_)
            continue;
        m += QStringLiteral("\n%1:%2").arg(QString::fromUtf8(own.numberTitle), text(*params_, own.numberColumn));
        for (qsizetype i = 0; i < shown_.size(); ++i)
            if (shownTitles_.value(i).trimmed().endsWith(QStringLiteral("名称")) && !shown_[i].isEmpty())
                m += QLatin1Char('\n') + shownTitles_.value(i).trimmed() + QLatin1Char(':') + shown_[i];
        QString amount = text(*params_, own.amountColumn);
        for (qsizetype i = 0; amount.isEmpty() && i < shown_.size(); ++i)
            if (shownTitles_.value(i).trimmed().endsWith(QString::fromUtf8(own.amountTitle)))
                amount = shown_[i];
        const QString shownAmount = amount.isEmpty() ? QStringLiteral("--") : amount;
        m += QStringLiteral("\n%1:%2").arg(QString::fromUtf8(own.amountTitle), shownAmount);
        return {QStringLiteral("提示"), m, yes, {{QString::fromUtf8(own.amountTitle), shownAmount}}};
    }
    const QString number = !text(*params_, "entrust_no").isEmpty() ? text(*params_, "entrust_no") : entrustNo_;
    if (!number.isEmpty())
        m += QStringLiteral("\n委托编号:") + number;
    const Dispatch* d = dispatchFor(funId_, subSysNo_, targetName_);
    QSet<QString> sentValues;
    if (d && d->args == Args::Params)
        for (auto it = params_->cbegin(); it != params_->cend(); ++it)
            sentValues.insert(it.value().toString());
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const QString title = shownTitles_.value(i).trimmed();
        const QString& value = shown_[i];
        if (title.isEmpty() || value.isEmpty() || title.contains(QStringLiteral("编号")))
            continue;
        if (title.endsWith(QStringLiteral("名称")) || sentValues.contains(value))
            m += QLatin1Char('\n') + title + QLatin1Char(':') + value;
    }
    return {QStringLiteral("提示"), m, yes};
}

void AxTradeSearchTableCell::showConfirmation(const Confirmation& c, int tag)
{
    if (av_) { // one confirmation at a time: the new one replaces the old
        av_->setDelegate(nullptr);
        av_->dismissWithClickedButtonIndex(-1, false);
    }
    auto* alert = new axp::AlertView(c.title, c.message, this, c.buttons.value(0), c.buttons.mid(1));
    alert->setTag(tag);
    av_ = alert;
    willPresentAlertView(alert);
    alert->show();
}

void AxTradeSearchTableCell::jumpEntrustPage(CellButton*)
{
    showConfirmation(confirmationFor(true), kConfirmTag);
}

void AxTradeSearchTableCell::entrustWithdrawAction(CellButton*)
{
    // A fund order's cancel is confirmed by the request lifecycle, from the cancel it sends.
    if (funId_ == 7410 && businessActions().count(QStringLiteral("fundWithdraw"))) {
        actOnConfirmation();
        return;
    }
    const Dispatch* d = dispatchFor(funId_, subSysNo_, targetName_);
    // The later businesses that confirm the request they send themselves (the futures
    // cancel once its exchange and seat are known, the repo reservation's cancel) are
    // handed the row at once: one confirmation, drawn from what is sent.
    if (d && d->args == Args::Business && funId_ != 7410) {
        actOnConfirmation();
        return;
    }
    if (d && d->args != Args::Business && d->args != Args::Futures) {
        confirmRowAction(*d, confirmationFor(false));
        return;
    }
    showConfirmation(confirmationFor(false), funId_ == 7410 ? kFundCancelTag : kConfirmTag);
}

void AxTradeSearchTableCell::onEtfSubcribeRedeemQueryRevoke(CellButton* b)
{
    if (b)
        b->setDataParams(*params_);
    const Confirmation c{QStringLiteral("提示"), QStringLiteral("确认要撤单吗?"), {QStringLiteral("确定"), QStringLiteral("取消")}};
    if (const Dispatch* d = dispatchFor(funId_, subSysNo_, targetName_); d && d->args == Args::Params)
        confirmRowAction(*d, c);
}

QVariantMap AxTradeSearchTableCell::rowOf(const Dispatch& d)
{
    const QVariantMap& p = *params_;
    switch (d.args) {
    case Args::Cell: {
        if ((funId_ == 333 || funId_ == 401) && exchangeType_.isEmpty())
            exchangeType_ = QStringLiteral("0");
        QVariantMap row{{QStringLiteral("entrust_no"), entrustNo_},
                        {QStringLiteral("exchange_type"), exchangeType_},
                        {QStringLiteral("stock_account"), text(p, "stock_account")}};
        if (funId_ == 713)
            row.insert(QStringLiteral("stock_code"), stockCode_);
        return row;
    }
    case Args::Revocable:
        return {{QStringLiteral("entrust_no"), entrustNo_}, {QStringLiteral("qrp_pre_type"), QStringLiteral("1")}};
    default: return p;
    }
}

void AxTradeSearchTableCell::confirmRowAction(const Dispatch& d, const Confirmation& c)
{
    if (av_) { // a confirmation of the cell's own gives way
        av_->setDelegate(nullptr);
        av_->dismissWithClickedButtonIndex(-1, false);
    }
    aimRefreshAtOwner();
    // The request is made of the row now: what the customer confirms is what is sent,
    // whatever the list shows by then. The order cancels and the gold-transfer cancel
    // wait under the wait view.
    const bool wait = d.args == Args::Cell || funId_ == 28603;
    AxQueryRowActions::Confirmation confirmation;
    confirmation.title = c.title;
    confirmation.message = c.message;
    confirmation.buttons = c.buttons;
    confirmation.figures = c.figures;
    // The list that shows the row: drawn anew under the open confirmation, it closes it.
    AxQueryRowActions::sharedManager().confirm(QString::fromLatin1(d.operation), rowOf(d), confirmation, wait, listOfRow());
}

void AxTradeSearchTableCell::signElectronContract(CellButton* b)
{
    // The row's own list decides between signing and cancelling.
    AxFundContractChecks& checks = AxFundContractChecks::sharedManager();
    checks.setCurrFundId(funId_);
    checks.signElectronContract(b ? b->dataParams() : *params_);
}

void AxTradeSearchTableCell::businessAction(CellButton* b, const QString& name)
{
    static const QStringList kOnCellParams{QStringLiteral("renewal"), QStringLiteral("cancelRenewal"),
                                           QStringLiteral("onButtonOptCommit"), QStringLiteral("showCashQueryAlertView"),
                                           QStringLiteral("showCustomAlertView")};
    QVariantMap& p = *params_;
    if (b && kOnCellParams.contains(name))
        b->setDataParams(p);
    const QString title = b ? b->currentTitle() : QString();
    QString hook = name;
    QString alertTitle;
    if (name == QLatin1String("renewal") || name == QLatin1String("cancelRenewal")) {
        p.insert(QStringLiteral("ASK_FLAG"), QStringLiteral("0"));
        alertTitle = name == QLatin1String("renewal") ? QStringLiteral("是否确定预约?") : QStringLiteral("是否确定撤销?");
    } else if (name == QLatin1String("canNotWorkRenewal")) {
        p.insert(QStringLiteral("qrp_change_type"), QStringLiteral("2"));
        alertTitle = QStringLiteral("不再续作预约");
    } else if (name == QLatin1String("onButtonOptCommit")) {
        if (funId_ != 7720 && funId_ != 7721)
            return;
        p.insert(QStringLiteral("kind"), funId_ == 7720 ? QStringLiteral("7703") : QStringLiteral("7704"));
        if (is(p, "exchange_type", "2") && title == QStringLiteral("购回")) {
            const QString component = QStringLiteral("bjhgEarlyPurchasePage");
            pushPage(this, AxComponentFactory::createAndRegComponent(component, p, component));
            return;
        }
        hook = QStringLiteral("askConfirmToCommit");
    } else if (name == QLatin1String("showCashQueryAlertView") || name == QLatin1String("showCustomAlertView")) {
        alertTitle = QStringLiteral("业务操作");
    }
    const auto it = businessActions().find(hook);
    if (it == businessActions().end())
        return;
    aimRefreshAtOwner();
    // A confirmation the business asks for this row closes when the list is drawn anew.
    AxQueryRowActions::sharedManager().businessRowTapped(listOfRow());
    it->second(p, alertTitle);
}

const void* AxTradeSearchTableCell::listOfRow() const
{
    for (axp::View* up = superview(); up; up = up->superview())
        if (const auto* table = dynamic_cast<const axp::TableView*>(up))
            return table;
    return this;
}

void AxTradeSearchTableCell::openPage(CellButton* b, const QString& action)
{
    const QString title = b ? b->currentTitle() : QString();
    const Opener* o = nullptr;
    for (const Opener& op : kOpeners)
        if (action == QLatin1String(op.action) && (!op.title || title == QString::fromUtf8(op.title))) {
            o = &op;
            break;
        }
    if (!o)
        return;
    AxFuncObject f;
    f.target = QString::fromLatin1(o->target);
    f.image = QString::fromLatin1(o->image);
    f.title = o->fixedTitle ? QString::fromUtf8(o->function)
                            : AxFunctionConfig::functionNameWithFunctionID(QString::fromLatin1(o->function)).value_or(QString());
    for (const auto& [k, v] : o->added)
        f.params.insert(QString::fromLatin1(k), QString::fromLatin1(v));
    if (b) // the row's values over the fixed keys
        for (auto it = b->dataParams().cbegin(); it != b->dataParams().cend(); ++it)
            f.params.insert(it.key(), it.value());
    const QString id = f.componentID.isEmpty() ? f.target : f.componentID;
    QObject* page = AxComponentFactory::createAndRegComponent(f.target, f.params, id);
    if (auto* ap = dynamic_cast<AxPage*>(page); ap && (action != QLatin1String("matchActionForOTC") || !f.title.isEmpty()))
        ap->setTitle(f.title);
    pushPage(this, page);
}

void AxTradeSearchTableCell::willPresentAlertView(axp::AlertView* alert)
{
    if (alert && alert->tag() == kFundCancelTag)
        AxConfigrationHelpers::formatMessageContent(alert);
}

void AxTradeSearchTableCell::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (!alert || index != 0)
        return;
    actOnConfirmation();
}

void AxTradeSearchTableCell::aimRefreshAtOwner()
{
    // The list that holds the row queries again once the action's result is dismissed.
    QPointer<QObject> owner = owner_;
    if (owner && dynamic_cast<StockSearchDataResolveDelegate*>(owner.data()))
        AxQueryRowActions::sharedManager().setRefreshTarget(owner, [owner] {
            if (auto* page = owner ? dynamic_cast<StockSearchDataResolveDelegate*>(owner.data()) : nullptr)
                page->refreshTableDate();
        });
    else
        AxQueryRowActions::sharedManager().setRefreshTarget(nullptr, {});
}

void AxTradeSearchTableCell::actOnConfirmation()
{
    const Dispatch* d = dispatchFor(funId_, subSysNo_, targetName_);
    if (!d)
        return;
    aimRefreshAtOwner();
    QVariantMap& p = *params_;
    switch (d->args) {
    case Args::Futures: {
        const QString component = QStringLiteral("futsentrustpage");
        const QVariantMap params{
            {QStringLiteral("basicInfo"), QVariantMap{{QStringLiteral("stock_code"), contractCode_},
                                                      {QStringLiteral("stock_type"), 0}}},
            {QStringLiteral("EntrustVolume"), volume_}};
        AxMessage m(2003, this);
        m.setParams({{QStringLiteral("targetpage"),
                      QVariant::fromValue(AxComponentFactory::createAndRegComponent(component, params, component))}});
        AxShellServices::distributeTradeMessage(m);
        return;
    }
    case Args::Cell:
    case Args::Revocable:
    case Args::Params:
        AxQueryRowActions::sharedManager().send(QString::fromLatin1(d->operation), rowOf(*d),
                                                d->args == Args::Cell || funId_ == 28603);
        return;
    case Args::Business: {
        if (funId_ == 28351)
            p.insert(QStringLiteral("qrp_pre_type"), QStringLiteral("1"));
        QVariantMap args = p;
        if (funId_ == 7410) {
            args.insert(QStringLiteral("entrust_no"), entrustNo_);
            args.insert(QStringLiteral("allot_no"), allotNum_);
            args.insert(QStringLiteral("allot_date"), allotDate_);
            args.insert(QStringLiteral("fund_code"), fundCode_);
            args.insert(QStringLiteral("fund_company"), fundCompany_);
            // What the confirmation shows beside the cancel's own columns, as the row shows it.
            const QString name = params_->value(QStringLiteral("fund_name")).toString();
            args.insert(QStringLiteral("fund_name"), name.isEmpty() ? fundCompany_ : name);
            args.insert(QStringLiteral("entrust_price"), entrustPrice_);
            args.insert(QStringLiteral("entrust_amount"), entrustNum_);
        } else if (funId_ == 33333) {
            args.insert(QStringLiteral("contract_code"), contractCode_);
            args.insert(QStringLiteral("entrust_no"), entrustNo_);
        }
        const auto it = businessActions().find(QString::fromLatin1(d->operation));
        if (it != businessActions().end())
            it->second(args, QString());
        return;
    }
    }
}

} // namespace ax
