#include "MainFrame/shell/AxMenuActions.h"

#include "config/AxConfigration.h"
#include "platform/TextValues.h"

#include <QStringList>
#include <array>

namespace ax {

namespace {

using K = AxMenuActionKind;
using F = AxMenuFilter;

constexpr AxMenuActionEntry level1(std::uint64_t id, const char* name) {
    return {.menuId = id, .kind = K::Level1Page, .component = name};
}
constexpr AxMenuActionEntry trade(std::uint64_t id, const char* name) {
    return {.menuId = id, .kind = K::TradePage, .component = name};
}
constexpr AxMenuActionEntry query(std::uint64_t id, const char* func, const char* target) {
    return {.menuId = id, .kind = K::TradePage, .component = "tradeStockSearchPage", .queryFunc = func,
            .queryTarget = target};
}
constexpr AxMenuActionEntry search(std::uint64_t id, const char* func, const char* pkg, F filter = F::None) {
    return {.menuId = id, .kind = K::TradePage, .component = "tradeSearchPage", .queryFunc = func,
            .pkgParams = pkg, .filter = filter};
}
constexpr AxMenuActionEntry general(std::uint64_t id, const char* name, const char* functionId) {
    // The other-business home pages take their requirement id as "functionId".
    return {.menuId = id, .kind = K::TradePage, .component = name, .params = functionId};
}

constexpr std::array kTable = {
    // Level-one pages: each replaces the previous one under the id "level1page".
    level1(19, "lastbrowsepage"), level1(21, "settingpage"), level1(22, "notifyInfoCenterPage"),
    level1(256, "generalsortpage"), level1(257, "marketIndexPage"), level1(258, "generalsortpage"),
    level1(259, "blockClassificationPage"), level1(260, "hkmarketpage"), level1(261, "globalindexpage"),
    level1(262, "delistingmarketpage"), level1(263, "ddxsortpage"), level1(264, "forexquotepage"),
    level1(265, "globalindexwithquotepage"), level1(266, "optionpage"), level1(267, "huGangTongQuotePage"),
    level1(320, "fundCompanyPage"), level1(384, "futuremarketpage"), level1(945, "informationPage"),

    // Pages added to the top directly.
    AxMenuActionEntry{.menuId = 385, .kind = K::TopPage, .component = "fundCompanyPage", .params = "marketName=上海期货"},
    AxMenuActionEntry{.menuId = 386, .kind = K::TopPage, .component = "fundCompanyPage", .params = "marketName=大连期货"},
    AxMenuActionEntry{.menuId = 387, .kind = K::TopPage, .component = "fundCompanyPage", .params = "marketName=郑州期货"},
    AxMenuActionEntry{.menuId = 388, .kind = K::TopPage, .component = "fundCompanyPage", .params = "marketName=股指期货"},
    AxMenuActionEntry{.menuId = 517, .kind = K::TopPage, .component = "ahpage"},
    AxMenuActionEntry{.menuId = 652, .kind = K::NormalPage, .component = "cashMgrList"},

    AxMenuActionEntry{.menuId = 512, .kind = K::LogoutConfirm},

    // Trade pages through the trade session (login first when needed).
    trade(513, "tradePasswordModifyPage"), trade(514, "tradeBankTransferListPage"), trade(516, "multiBankMgrPage"),
    trade(518, "tradeSuitableListPage"), trade(576, "stocktradehome"), trade(577, "stockentrustpage"),
    trade(578, "stockentrustpage"), trade(582, "tradeTodayEntrustPage"), trade(585, "tradeHistoryTurnoverPage"),
    trade(589, "tradewjslistpage"), trade(593, "tradeBillQueryPage"), trade(640, "fundFirstpage"),
    trade(641, "fundSubscribePage"), trade(642, "fundPurchasePage"), trade(643, "fundRedeemPage"),
    trade(644, "fundDividendsPage"), trade(645, "fundWithdrawPage"), trade(646, "fundSharePage"),
    trade(650, "fundAccountPage"), trade(653, "marginhome"), trade(654, "marginentrust"),
    trade(656, "marginEntrustRevocablePage"), trade(657, "marginTodayEntrustPage"),
    trade(658, "marginHistoryEntrustPage"), trade(659, "marginTodayTurnoverPage"),
    trade(660, "marginHistoryTurnoverPage"), trade(661, "marginFundPage"), trade(662, "marginStockPositionsPage"),
    trade(665, "margindirectmoney"), trade(666, "marginFinSecuAssurePage"), trade(668, "marginFinDebitPage"),
    trade(669, "marginFinDebitSynthesizePage"), trade(673, "marginSloSecuAssurePage"),
    trade(675, "marginSloDebitPage"), trade(676, "marginSloDebitSynthesizePage"),
    trade(677, "marginTradePasswordModifyPage"), trade(679, "marginDebitSummaryQueryPage"),
    trade(680, "marginTreatyQueryPage"), trade(681, "marginFundQueryPage"),
    trade(682, "marginDebitChangesQueryPage"), trade(683, "marginContractQueryPage"),
    trade(684, "marginDebitSummaryQueryMarginPage"), trade(685, "marginCreditUpperBoundPage"),
    trade(686, "marginSloDebitQueryPage"), trade(687, "optionhome"), trade(688, "firstpage"),
    trade(689, "thirdMarketPageList"), trade(691, "thirdMarketEntrustQueryPage"),
    trade(692, "thirdMarketQuoteQueryPage"), trade(699, "bjhgPageList"), trade(700, "bjhgPledgeRegDetailQueryPage"),
    trade(703, "openbjhg"), trade(704, "bjhgAheadCommitPage"), trade(705, "bjhgRenewalAdjustPage"),
    trade(707, "bjhgEntrustQueryPage"), trade(708, "etfPageList"), trade(713, "centralizedCertList"),
    trade(714, "OTCListPage"), trade(715, "REFLoanListPage"), trade(716, "REFPromiseListPage"),
    trade(954, "optionPasswordModifyPage"),

    // Trade pages with parameters or another id.
    AxMenuActionEntry{.menuId = 579, .kind = K::TradePage, .component = "stockentrustpage", .params = "EntrustDirection=1"},
    AxMenuActionEntry{.menuId = 580, .kind = K::TradePage, .component = "stockentrustpage", .params = "EntrustDirection=2"},
    AxMenuActionEntry{.menuId = 581, .kind = K::TradePage, .component = "stockentrustpage", .params = "EntrustDirection=3"},
    query(583, "421", "tradeHistoryEntrustPage"),
    query(586, "412", "tradeHistoryFundFlowPage"),
    query(587, "401", "tradeEntrustRevocablePage"),
    AxMenuActionEntry{.menuId = 584, .kind = K::TradePage, .component = "tradeTodayTurnoverPage",
                      .componentId = "futsTodayDealQueryPage"},
    AxMenuActionEntry{.menuId = 588, .kind = K::TradePage, .component = "tradeStockPositionsPage",
                      .componentId = "futsPositionsQueryPage"},
    AxMenuActionEntry{.menuId = 590, .kind = K::TradePage, .component = "tradeStockFundPage", .params = "moneyType=0&fundId=405"},
    search(647, "7410", "action_in=0"),
    search(648, "7450", nullptr, F::Always),
    search(649, "7452", nullptr, F::Always),
    search(651, "7413", "position_str=&request_num=21"),
    AxMenuActionEntry{.menuId = 655, .kind = K::TradePage, .component = "marginentrust", .params = "EntrustDirection=1"},
    AxMenuActionEntry{.menuId = 663, .kind = K::TradePage, .component = "mgfinacncing",
                      .params = "moneyType=0&fundId=405"},
    AxMenuActionEntry{.menuId = 670, .kind = K::TradePage, .component = "mgmarginsell",
                      .params = "moneyType=0&fundId=405"},
    AxMenuActionEntry{.menuId = 664, .kind = K::TradePage, .component = "mgsellloan",
                      .params = "fundId=403"},
    AxMenuActionEntry{.menuId = 671, .kind = K::TradePage, .component = "mgbuyloan",
                      .params = "fundId=403"},
    AxMenuActionEntry{.menuId = 667, .kind = K::TradePage, .component = "tradeSearchPage", .queryFunc = "720",
                      .subSysNo = "112", .filter = F::WhenSettingIsOne, .filterSetting = "margin_moneydebit_detail"},
    AxMenuActionEntry{.menuId = 674, .kind = K::TradePage, .component = "tradeSearchPage", .queryFunc = "706",
                      .subSysNo = "112", .filter = F::WhenSettingIsOne, .filterSetting = "margin_stockdebit_detail"},
    AxMenuActionEntry{.menuId = 678, .kind = K::TradePage, .component = "marginTradeBankTransferListPage",
                      .titleOf678 = true},
    search(690, "333", "action_in=0&sort_direction=1&market_flag=1&EntrustDirection=0"),
    AxMenuActionEntry{.menuId = 693, .kind = K::TradePage2003, .component = "ntmentrust", .params = "entrustType=0"},
    AxMenuActionEntry{.menuId = 694, .kind = K::TradePage2003, .component = "ntmentrust", .params = "entrustType=1"},
    AxMenuActionEntry{.menuId = 695, .kind = K::TradePage2003, .component = "ntmentrust", .params = "entrustType=2"},
    AxMenuActionEntry{.menuId = 696, .kind = K::TradePage2003, .component = "ntmentrust", .params = "entrustType=3"},
    AxMenuActionEntry{.menuId = 697, .kind = K::TradePage2003, .component = "ntmcommit", .componentId = "ntmentrust",
                      .params = "EntrustDirection=0"},
    AxMenuActionEntry{.menuId = 698, .kind = K::TradePage2003, .component = "ntmcommit", .componentId = "ntmentrust",
                      .params = "EntrustDirection=1"},
    search(701, "7750", nullptr, F::Always),
    search(702, "7722", nullptr, F::Always),
    search(706, "7721", "fundId=&exchange_type="),
    general(717, "nelkListPage", "functionId=1-21-23&functionType=general"),
    general(718, "gpzyhghomepage", "functionId=1-51&functionType=general"),
    general(950, "huGangTongTradeHomePage", "functionId=1-21-39&functionType=general"),
    general(951, "agreementPricesFirstpage", "functionId=1-21-44&functionType=general"),
    general(952, "marketEntrustFirstpage", "functionId=1-21-45&functionType=general"),
    general(953, "electronicTradeFirstpage", "functionId=1-21-46&functionType=general"),
    AxMenuActionEntry{.menuId = 955, .kind = K::TradePage, .component = "tradeBankTransferListPage",
                      .titleOf678 = true, .pageType = 955},
    general(956, "duxaRonListPage", "functionId=1-21-49&functionType=general"),
    general(957, "vyxoRonListPage", "functionId=1-21-50&functionType=general"),
    general(958, "SZLOFListPage", "functionId=1-21-51&functionType=general"),
};

} // namespace

std::span<const AxMenuActionEntry> AxMenuActions::table() { return kTable; }

const AxMenuActionEntry* AxMenuActions::find(std::uint64_t menuId) {
    for (const auto& e : kTable)
        if (e.menuId == menuId) return &e;
    return nullptr;
}

QString AxMenuActions::componentIdOf(const AxMenuActionEntry& e) {
    return QString::fromUtf8(e.componentId ? e.componentId : e.component);
}

QVariantMap AxMenuActions::pairs(const char* text) {
    QVariantMap out;
    if (!text) return out;
    const QStringList parts = QString::fromUtf8(text).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& kv : parts) {
        const qsizetype eq = kv.indexOf(QLatin1Char('='));
        if (eq > 0) out.insert(kv.left(eq), kv.mid(eq + 1));
    }
    return out;
}

QVariantMap AxMenuActions::paramsOf(const AxMenuActionEntry& e, const std::function<QString(std::uint64_t)>& titleOf) {
    QVariantMap out = pairs(e.params);
    if (e.queryFunc) out.insert(QStringLiteral("AxTradeSearchKeyForFuncId"), QString::fromUtf8(e.queryFunc));
    if (e.queryTarget) out.insert(QStringLiteral("AxTradeSearchKeyForTargetName"), QString::fromUtf8(e.queryTarget));
    if (e.subSysNo) out.insert(QStringLiteral("AxTradeSearchKeyForSubSysNo"), QString::fromUtf8(e.subSysNo));
    if (e.pkgParams) out.insert(QStringLiteral("AxTradeSearchKeyForPkgParam"), pairs(e.pkgParams));
    const bool filter =
        e.filter == AxMenuFilter::Always ||
        (e.filter == AxMenuFilter::WhenSettingIsOne &&
         axp::stringValue(AxConfigration::readConfigWithKey(QString::fromUtf8(e.filterSetting))) == QLatin1String("1"));
    if (filter) out.insert(QStringLiteral("AxTradeSearchKeyForFilterType"), QStringLiteral("1"));
    if (e.titleOf678) {
        const QString title = titleOf ? titleOf(678) : QString();
        if (!title.isEmpty()) {
            out.insert(QStringLiteral("pagetitle"), title);
            if (e.pageType) out.insert(QStringLiteral("pageType"), e.pageType);
        }
    }
    return out;
}

} // namespace ax
