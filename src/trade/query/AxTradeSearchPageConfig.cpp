#include "trade/query/AxTradeSearchPage.h"

// The configurable query page's creation: the creator's parameter dictionary read into
// the page's configuration, then the built-in defaults of its function (one table, every
// matching row applies), the frame it is given, and the history-deals page.

#include "config/AxConfigration.h"
#include "platform/NumberText.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {

QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
bool has(const QVariantMap& m, const char* key) { return m.contains(QString::fromLatin1(key)); }
int integer(const QVariantMap& m, const char* key) { return static_cast<int>(axp::leadingInteger(text(m, key))); }

void putParam(AxQueryParams& params, const QString& column, const QString& value)
{
    for (auto& [c, v] : params)
        if (c == column) {
            v = value;
            return;
        }
    params.append({column, value});
}

AxQueryParams paramsOf(const QVariant& v)
{
    AxQueryParams out;
    const QVariantMap m = v.toMap();
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.value().canConvert<QString>())
            out.append({it.key(), it.value().toString()});
    return out;
}

void addFields(QStringList& fields, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        fields << QString::fromLatin1(n);
}

// The built-in defaults by function: a first-match-free list, every matching row applies.
struct DefaultRule {
    bool (*applies)(const AxTradeSearchConfig&);
    void (*apply)(AxTradeSearchConfig&, int tradeType);
};

const DefaultRule kDefaults[] = {
    {[](const AxTradeSearchConfig& c) { return c.funcId == 401 && (c.subSysNo == 103 || c.subSysNo == 112); },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent, {"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name",
                                            "entrust_price", "entrust_amount"});
         c.actionSenderId = AxTradeSearchPage::kCancelSenderId;
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 107; },
     [](AxTradeSearchConfig& c, int) { putParam(c.sendParamDict, QStringLiteral("collect_date"), QString()); }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 403 || c.funcId == 7766; },
     [](AxTradeSearchConfig& c, int) {
         if (c.fieldNameForShowColor.isEmpty())
             c.fieldNameForShowColor = QStringLiteral("income_balance");
         if (c.fieldNameForJudgeColor.isEmpty())
             c.fieldNameForJudgeColor = QStringLiteral("income_balance");
         if (configText("trade_hold_to_histroy_deal") == QLatin1String("1"))
             addFields(c.fieldNameArrForEvent, {"stock_code"});
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 418 || c.funcId == 501; },
     [](AxTradeSearchConfig& c, int tradeType) {
         // Futures flows belong to the futures counter (111), not to a quote server.
         switch (tradeType) {
         case 2: c.subSysNo = 112; break;
         case 3: c.subSysNo = 18; break;
         case 1: c.subSysNo = 111; break;
         default: break;
         }
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 713 && c.funcIdForEvent == 719; },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent,
                   {"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name", "entrust_amount"});
     }},
    {[](const AxTradeSearchConfig& c) {
         return c.funcId == 714 || c.funcId == 715 || c.funcId == 716 || c.funcId == 727 || c.funcId == 9100;
     },
     [](AxTradeSearchConfig& c, int) { c.multiplePage = true; }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 9120 && c.funcIdForEvent == 9112; },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent, {"entrust_no", "exchange_type", "withdraw_flag", "option_account",
                                            "option_code", "entrust_price", "entrust_amount"});
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 9123; },
     [](AxTradeSearchConfig& c, int) {
         if (configText("option_hold_detail_pingcang") == QLatin1String("1"))
             addFields(c.fieldNameArrForEvent, {"stock_code", "option_code", "opthold_type"});
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 28730 && c.funcIdForEvent == 28732; },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent, {"entrust_no", "exchange_type", "seat_no", "report_seat", "withdraw_flag",
                                            "option_account", "entrust_price", "entrust_amount"});
     }},
};


// The creator's frame, else the full width over 372 points.
axp::Rect frameOf(const QVariantMap& m)
{
    if (has(m, "AxTradeSearchKeyForFrame"))
        return axp::rectFromString(text(m, "AxTradeSearchKeyForFrame"));
    return axp::Rect(0, 0, axp::Screen::main().width(), 372);
}

} // namespace

AxTradeSearchConfig AxTradeSearchConfig::fromParams(const QVariantMap& m, int tradeType)
{
    AxTradeSearchConfig c;
    if (has(m, "AxTradeSearchKeyForSubSysNo"))
        c.subSysNo = integer(m, "AxTradeSearchKeyForSubSysNo");
    if (has(m, "AxTradeSearchKeyForFuncId"))
        c.funcId = integer(m, "AxTradeSearchKeyForFuncId");
    c.filterType = integer(m, "AxTradeSearchKeyForFilterType");
    // A package's "fundId" names the list's function (given above), never a condition of it:
    // the counter refuses a column its function does not have.
    for (const auto& [k, v] : paramsOf(m.value(QStringLiteral("AxTradeSearchKeyForPkgParam"))))
        if (k != QLatin1String("fundId"))
            putParam(c.sendParamDict, k, v);
    if (has(m, "AxTradeSearchKeyForColOfShowColor"))
        c.colForShowColor = axp::leadingInteger(text(m, "AxTradeSearchKeyForColOfShowColor"));
    if (has(m, "titleCount"))
        c.titleCount = integer(m, "titleCount");
    if (has(m, "jumpKey"))
        c.jumpValue = text(m, "jumpKey");
    c.fieldNameForShowColor = text(m, "AxTradeSearchKeyForNameOfShowColor");
    c.fieldNameForJudgeColor = text(m, "AxTradeSearchKeyForNameOfJudgeColor");
    c.fieldValueForUpColor = text(m, "AxTradeSearchKeyForValueOfUpColor");
    c.eventType = integer(m, "AxTradeSearchKeyForEventType");
    c.funcIdForEvent = integer(m, "AxTradeSearchKeyForFuncIdOfEvent");
    for (const auto& [k, v] : paramsOf(m.value(QStringLiteral("AxTradeSearchKeyForPkgParamOfEvent"))))
        putParam(c.sendParamDictForEvent, k, v);
    if (has(m, "AxTradeSearchKeyForNameArrOfEvent"))
        c.fieldNameArrForEvent << m.value(QStringLiteral("AxTradeSearchKeyForNameArrOfEvent")).toStringList();
    c.alertMsgForEvent = text(m, "AxTradeSearchKeyForAlertMsgOfEvent");
    c.confirmTitleForEvent = text(m, "AxTradeSearchKeyForConfirmTitleOfEvent");
    c.cancelTitleForEvent = text(m, "AxTradeSearchKeyForCancelTitleOfEvent");
    if (has(m, "AxTradeSearchKeyForPageTitle"))
        c.title = text(m, "AxTradeSearchKeyForPageTitle");

    auto fill = [](QString& field, const char* value) {
        if (field.isEmpty())
            field = QString::fromUtf8(value);
    };
    fill(c.alertMsgForEvent, "是否操作？");
    fill(c.confirmTitleForEvent, "确定");
    fill(c.cancelTitleForEvent, "取消");
    for (const DefaultRule& r : kDefaults)
        if (r.applies(c))
            r.apply(c, tradeType);
    fill(c.fieldNameForShowColor, "stock_code");
    fill(c.fieldNameForJudgeColor, "bs_name");
    fill(c.fieldValueForUpColor, "买");
    // The day's orders and deals: a fill or a cancel changes them while the customer looks.
    c.followsOrders = !c.multiplePage && c.filterType == 0 && (c.funcId == 401 || c.funcId == 402);
    return c;
}

QObject* AxTradeSearchPage::createPage(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    const AxTradeSearchConfig c =
        AxTradeSearchConfig::fromParams(m, AxTradeConfigration::sharedManager().currentTradeType());
    auto* page = new AxTradeSearchPage(frameOf(m), c);
    if (c.title)
        page->setTitle(*c.title);
    return page;
}

QObject* AxTradeSearchPage::createStockHistoryTurnoverPage(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    AxTradeSearchConfig c;
    c.funcId = configText("custumer_type_flag") == QLatin1String("rosk") && text(m, "query_mode") == QLatin1String("2")
                   ? 28362
                   : 411;
    c.filterType = 1;
    auto* page = new AxTradeSearchPage(frameOf(m), c);
    if (has(m, "AxTradeSearchKeyForPageTitle"))
        page->setTitle(text(m, "AxTradeSearchKeyForPageTitle"));
    return page;
}

} // namespace ax
