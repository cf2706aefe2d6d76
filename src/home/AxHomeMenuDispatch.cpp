// What a tap on a cell of the main home's menu grid opens: a table of requirement
// ids (some only in one edition) to the page, the bottom-menu tab selected with it
// and its parameters; the few ids with rules of their own follow the table. Ids the
// table does not name go to the component registry.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "home/AxHomePageForNARV.h"

#include <QDesktopServices>
#include <QUrl>

namespace ax {

namespace {

QString edition() { return AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString(); }

enum class Act {
    Show,          // create the component, show it
    ShowParamId,   // the same with parameter mystock_itemID
    TradeHome,     // the trade login for the trade home
    StockTrade,    // the trade login for a stock trade page (component may be empty)
    WebProduct,    // a web product behind the web-product login
    MarketById,    // tab 23, the component registered for the id, addNormalPage
    MarketList,    // "marketlistpage" with the title, tab 23 when made
    ById,          // by id with title and pagetitle, show, tab 23
    NewStock,      // the new-stock subscription page through the trade session
    Realtime,      // rule R1
    DailyStrategy, // rule R2
    OtherApp,      // rule R3
    Nothing,
    Sector,        // rule R4
};

struct Row {
    Row(QStringList i, QString e, Act a, QString c = {}, int t = -1, QString p = {})
        : ids(std::move(i)), edition(std::move(e)), act(a), component(std::move(c)), tab(t), param(std::move(p)) {}
    QStringList ids;
    QString edition; // empty: any edition
    Act act;
    QString component;
    int tab;         // bottom menu id selected first, -1 none
    QString param;
};

// In the order the ids are tested; the first row that matches acts.
const QList<Row>& table()
{
    static const QList<Row> rows = {
        // The operating web product needs a logged-in user or account: its login page first.
        {{"1-24"}, {}, Act::WebProduct, "hybridCaoPan"},
        {{"1-25"}, {}, Act::Show, "hybirdResearchPage"},
        {{"1-93"}, {}, Act::Show, "hybirdDataPage"},
        {{"1-21", "2-6"}, {}, Act::TradeHome, {}},
        {{"1-22"}, {}, Act::Show, "notifyInfoCenterPage"},
        {{"1-40"}, {}, Act::Show, "qelvgoldwealmanagementpage"},
        {{"1-41"}, {}, Act::Show, "infoscrollpage", 944},
        {{"1-44"}, "jrou", Act::Realtime, "qelvrealtimeinformationpage"},
        {{"1-45"}, {}, Act::ShowParamId, "selfstockpage", 18, "3000"},
        {{"1-7"}, {}, Act::ShowParamId, "selfstockpage", 18, "1000"},
        {{"1-44"}, "rosk", Act::DailyStrategy, "informationListPage"},
        {{"1-18"}, "nisp", Act::Show, "informationPage", 0},
        {{"1-18"}, {}, Act::Show, "informationPage", 944},
        {{"1-21-4"}, {}, Act::StockTrade, {}},
        {{"1-21-11"}, {}, Act::StockTrade, "bjhgPageList"},
        {{"1-8", "1-9", "1-27", "1-13", "1-14", "1-15", "1-17", "1-36"}, {}, Act::MarketById, {}, 23},
        {{"1-60"}, "tamsel", Act::OtherApp, "thinkiveiosopen://"},
        {{"1-61"}, "tamsel", Act::OtherApp, "thinkiveTransTamSel://"},
        {{"1-61"}, {}, Act::Nothing, {}},
        {{"1-21-31"}, {}, Act::MarketList, "marketlistpage", 23},
        {{"1-10"}, {}, Act::Sector, "blockClassificationPage", 23},
        {{"1-24-1"}, {}, Act::Show, "hybirdWeatherPage"},
        // The names the component registry gives these two hybrid pages.
        {{"1-25-1"}, {}, Act::Show, "hybirdtovuoptimizationPage"},
        {{"1-25-2"}, {}, Act::Show, "hybirdtovuliangyankanpanPage"},
        {{"trade"}, {}, Act::Show, "tradehomepage", 515},
        {{"1-21-31-1"}, {}, Act::ById, {}, 23},
        {{"1-21-52"}, {}, Act::NewStock, "newStockSubscribePage"},
    };
    return rows;
}

void selectTab(int tab)
{
    if (tab >= 0) AxViewController::sharedManager().reloadMenuAtSelected(tab);
}

void showPage(QObject* page)
{
    if (page) AxViewController::sharedManager().addPageToTop(page);
}

QObject* makePage(const QString& name, const QVariantMap& params = {})
{
    return AxComponentFactory::createAndRegComponent(name, params.isEmpty() ? QVariant() : QVariant(params), name);
}

// Elements "name-number" of a list setting, trimmed, without empty or short ones.
QList<std::pair<QString, QString>> namedNumbers(const QString& text)
{
    QList<std::pair<QString, QString>> out;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString e = raw.trimmed();
        if (e.isEmpty()) continue;
        const QStringList parts = e.split(QLatin1Char('-'));
        if (parts.size() < 2) continue;
        out.append({parts[0].trimmed(), parts[1].trimmed()});
    }
    return out;
}

} // namespace

std::optional<QString> AxHomePageForNARV::findTitleName(const QString& itemId)
{
    if (itemId.isNull()) return std::nullopt;
    const auto items = AxRequirementsConfig::sharedManager().getDesktopItems();
    if (!items) return std::nullopt;
    for (const auto& item : *items)
        if (item && item->itemId == itemId) return item->itemName;
    return std::nullopt;
}

void AxHomePageForNARV::touchInName(const QString& itemId, const QString& title) { dispatchMenu(itemId, title, this); }

void AxHomePageForNARV::dispatchMenu(const QString& itemId, const QString& title, QObject* sender)
{
    const QString ed = edition();
    const Row* row = nullptr;
    for (const Row& r : table())
        if (r.ids.contains(itemId) && (r.edition.isEmpty() || r.edition == ed)) {
            row = &r;
            break;
        }
    AxTradeSessionHooks* trade = AxTradeSessionHooks::installed();

    if (!row) {
        // The registry's page for the id, shown by the root through the bus.
        QObject* page = AxComponentFactory::createAndRegComponentWithID(itemId, QVariantMap{{QStringLiteral("pagetitle"), itemId}});
        if (page)
            AxMessageCenter::sendMessage(2003, sender, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
        return;
    }
    switch (row->act) {
    case Act::Show:
        selectTab(row->tab);
        showPage(makePage(row->component));
        return;
    case Act::ShowParamId:
        selectTab(row->tab);
        if (QObject* page = AxComponentFactory::createAndRegComponent(
                row->component, QVariantMap{{QStringLiteral("mystock_itemID"), row->param}}, QStringLiteral("level1page")))
            showPage(page);
        return;
    case Act::TradeHome:
        if (trade) trade->loginToStockTradePage(trade->tradeHomePageName(), {});
        return;
    case Act::StockTrade:
        if (trade) trade->loginToStockTradePage(row->component, {});
        return;
    case Act::WebProduct:
        if (trade) trade->loginWebPage(row->component);
        return;
    case Act::NewStock:
        if (trade)
            trade->loginToStockTradePage(row->component, {{QStringLiteral("fundId"), QStringLiteral("28525")},
                                                          {QStringLiteral("pageType"), QStringLiteral("counter")},
                                                          {QStringLiteral("title"), QStringLiteral("新股列表")}});
        return;
    case Act::MarketById: {
        // Back from the page returns to the home, not down the quotes entry's stack.
        const auto name = AxComponentFactory::sharedManager().componentNameWithID(itemId);
        if (name) AxViewController::sharedManager().addPageToTopOfEntry(makePage(*name), row->tab);
        else selectTab(row->tab);
        return;
    }
    case Act::MarketList:
        if (QObject* page = makePage(row->component, {{QStringLiteral("marketSegmentTitle"), title}}))
            AxViewController::sharedManager().addPageToTopOfEntry(page, row->tab);
        return;
    case Act::ById:
        showPage(AxComponentFactory::createAndRegComponentWithID(
            itemId, QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("pagetitle"), itemId}}));
        selectTab(row->tab);
        return;
    case Act::Realtime: {
        QStringList numbers;
        for (const auto& [name, number] :
             namedNumbers(AxConfigration::readConfigWithKey(QStringLiteral("qelvrealtime_market_type")).toString()))
            numbers.append(number);
        showPage(makePage(row->component, {{QStringLiteral("tableServiceNo"), numbers}}));
        return;
    }
    case Act::DailyStrategy: {
        QString number;
        for (const auto& [name, n] : namedNumbers(AxConfigration::readConfigWithKey(QStringLiteral("home_info_no")).toString())) {
            if (name.isEmpty()) continue;
            number = n;
            if (name == QStringLiteral("每日策略") && !n.isEmpty()) break;
        }
        showPage(makePage(row->component, {{QStringLiteral("menuItem"),
                                      QVariantMap{{QStringLiteral("serviceNO"), number},
                                                  {QStringLiteral("serviceName"), QStringLiteral("每日策略")}}}}));
        return;
    }
    case Act::OtherApp: {
        // The store page of the application is a deployment setting named after the
        // scheme ("app_store_url_<scheme without ://>").
        const QString scheme = row->component;
        const QString store = AxConfigration::readConfigWithKey(
            QStringLiteral("app_store_url_") + QString(scheme).remove(QStringLiteral("://"))).toString();
        if (!QDesktopServices::openUrl(QUrl(scheme)) && store.startsWith(QLatin1String("https://")))
            QDesktopServices::openUrl(QUrl(store));
        return;
    }
    case Act::Nothing: return;
    case Act::Sector: {
        const auto name = findTitleName(itemId);
        if (!name) return;
        std::optional<QString> hint;
        for (const auto& group : AxFunctionConfig::sharedManager().stockMarketItemArray()) {
            if (!group || group->_itemName != itemId) continue;
            for (const auto& f : group->_functionsArray)
                if (f && f->_itemCaption == *name) {
                    hint = f->_itemHint;
                    break;
                }
            break;
        }
        const int type = hint && *hint == QLatin1String("-1") ? -1
                                                               : int(std::int16_t(AxConfigrationHelpers::hexStringToDecimal(hint)));
        if (QObject* page = makePage(row->component, {{QStringLiteral("marketType"), QString::number(type)},
                                                    {QStringLiteral("title"), *name}})) {
            selectTab(row->tab);
            showPage(page);
        }
        return;
    }
    }
}

} // namespace ax
