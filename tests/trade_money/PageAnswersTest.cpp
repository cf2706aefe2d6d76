// The pages' check: every page of src/trade, opened as its menu opens it once its account has
// logged in, and every page of src/services and src/hybrid, opened over the stock account's
// login, reads the trading counters' answers only through the keyed answers of its form
// (widgets/form/AxFormAnswers, trade/session/AxAnswerGate). The controller reports every
// answer it hands to a listener with whether the listener's keyed answers judged it by its
// moment (network/AxAnswerAudit); a listener that read one otherwise - by its sender or
// function id alone - is named. The listeners not converted yet stand on a list that only
// shrinks: a listed one whose every answer was judged must leave it.
//
// The service and hybrid pages' answers of the information, customer-management and product
// servers (the club's, the branches', the products') are counted too, with the club served.
// The quote and code-search answers are matched by the code they carry (the quote screens'
// rule) and are not counted here; money-moving answers reach the request lifecycle, never a
// page.
#include "MoneyRoad.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"
#include "network/AxAnswerAudit.h"
#include "network/AxNetEvent.h"
#include "peer/info/ClubDesk.h"
#include "platform/ui/TextField.h"
#include "trade/home/AxTradeFunctionManager.h"

#include <cxxabi.h>
#include <map>
#include <memory>
#include <set>

namespace axtest {
namespace {

// The listeners that read a counter's answers without the keyed answers, each with the way it
// reads them. Converting one takes it off; nothing is added.
const std::map<std::string, const char*>& notYetKeyed()
{
    static const std::map<std::string, const char*> list = {};
    return list;
}

// Not pages: the session, the login and the request lifecycle read their own answers.
const std::set<std::string>& services()
{
    static const std::set<std::string> s = {
        "ax::AxMoneyLifecycle",
        "ax::AxTradeConfigration",
        "ax::AxTradeLoginService",
        "ax::AxNetEventController",
    };
    return s;
}

bool fromCounter(const ax::AxNetEvent& answer)
{
    switch (answer.getSubSystemNo()) {
    case 103:
    case 111:
    case 112:
    case 18:
    case 118: return true;
    default: return false;
    }
}

// The information (100), customer-management (101) and product (115) servers.
bool fromServers(const ax::AxNetEvent& answer)
{
    switch (answer.getSubSystemNo()) {
    case 100:
    case 101:
    case 115: return true;
    default: return false;
    }
}

std::string className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The pages of one account's menus, or of a folder beside the trade pages: the folder their
// classes are registered from.
struct PageGroup {
    const char* name;
    const char* road;   // the money road whose opening logs the account in (null: the stock tab)
    const char* folder; // under src (null: every folder of src/trade the others do not take)
    // The servers' answers count too (the club served).
    bool servers = false;
};

bool inFolder(const QString& file, const char* folder) { return file.contains(QLatin1String("src/") + QLatin1String(folder)); }

void PrintTo(const PageGroup& g, std::ostream* os) { *os << g.name; }

class PageAnswers : public MoneyRoadFixture, public ::testing::WithParamInterface<PageGroup> {
protected:
    struct Heard {
        int answers = 0;
        std::set<QString> unjudged; // "system:function"
    };

    void TearDown() override
    {
        ax::AxAnswerAudit::setObserver({});
        club.reset();
        MoneyRoadFixture::TearDown();
    }
    const MoneyRoad* road(const char* key) const
    {
        for (const MoneyRoad& r : moneyRoads())
            if (std::string_view(r.key) == key)
                return &r;
        return nullptr;
    }
    // Lets `ms` of virtual time pass in small steps, serving the loop on the way.
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 200) {
            axtest::stepClock(clock->clock, 200);
        }
        driver->settle();
    }
    // The components of the group's folder, each with the parameters its first menu row
    // gives it (none when no row names it).
    std::vector<std::pair<QString, QVariantMap>> pagesOf(const PageGroup& g) const
    {
        const auto inGroup = [&](const QString& component) {
            const auto reg = ax::AxComponentFactory::sharedManager().registration(component);
            if (!reg || !reg->createClass)
                return false;
            const QString file = reg->createClass->sourceFile;
            if (g.folder)
                return inFolder(file, g.folder);
            return inFolder(file, "trade/") && !inFolder(file, "trade/margin/") && !inFolder(file, "trade/derivatives/");
        };
        std::map<QString, QVariantMap> made;
        ax::AxTradeFunctionManager menus;
        for (auto t = menus.tables().constBegin(); t != menus.tables().constEnd(); ++t)
            for (const ax::AxTradeFunctionManager::Row& row : t.value()) {
                if (made.count(row.target) || !inGroup(row.target))
                    continue;
                ax::AxFunctionItem item;
                item._itemName = row.id;
                item._itemCaption = row.title;
                item._bEnable = true;
                const ax::AxFuncObject::Ptr f = menus.getItemFunctionArrayWithItem(item);
                made[row.target] = f && f->target == row.target ? f->params : QVariantMap();
            }
        for (auto it = ax::AxComponentFactory::sharedManager().regComponentDic().constBegin();
             it != ax::AxComponentFactory::sharedManager().regComponentDic().constEnd(); ++it)
            if (!made.count(it.key()) && inGroup(it.key()))
                made[it.key()] = QVariantMap();
        return {made.begin(), made.end()};
    }

    // "600000" into the first code field on screen that the customer types into.
    void typeCode()
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<axp::TextField*>(v) != nullptr; })) {
            auto* f = static_cast<axp::TextField*>(v);
            if (f->isHidden() || !f->window() || !f->text().isEmpty() || !f->placeholder().contains(QStringLiteral("代码")))
                continue;
            if (driver->typeText(f, QStringLiteral("600000"))) {
                f->resignFirstResponder();
                answersIn();
                idle(1000);
                answersIn();
            }
            return;
        }
    }

    std::map<std::string, Heard> heard;
    std::unique_ptr<axpeer::ClubDesk> club;
};

} // namespace

TEST_P(PageAnswers, EveryPageReadsTheCountersAnswersThroughTheKeyedAnswersOfItsForm)
{
    const PageGroup& g = GetParam();
    const MoneyRoad* login = g.road ? road(g.road) : nullptr;
    ASSERT_TRUE(login || !g.road);
    if (login && login->prepare)
        login->prepare(*this);
    if (g.servers) {
        club = std::make_unique<axpeer::ClubDesk>(peer, *info);
        club->loadDefaultFixture();
    }
    launch(login ? login->settings : QStringList{QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(login ? login->open(*this) : loginFromTradeTab("持仓", "1001")) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(answersIn());

    ax::AxAnswerAudit::setObserver([this, &g](ax::AxNetworkListener*, const std::type_info& type, const ax::AxNetEvent& answer, bool judged) {
        if (!(fromCounter(answer) || (g.servers && fromServers(answer))) || answer.getEventID() == 0)
            return;
        Heard& h = heard[className(type)];
        ++h.answers;
        if (!judged)
            h.unjudged.insert(QStringLiteral("%1:%2").arg(answer.getSubSystemNo()).arg(answer.getFunctionId()));
    });
    const auto pages = pagesOf(g);
    ASSERT_FALSE(pages.empty());
    for (const auto& [component, params] : pages) {
        SCOPED_TRACE(component.toStdString());
        if (!openMade(component.toUtf8().constData(), params))
            continue;
        // Its display's questions answered, and what it asks a moment later; then a security
        // code typed where the form asks for one, and what the form asks for it.
        answersIn();
        idle(1000);
        answersIn();
        typeCode();
        dismissAlerts();
        ax::AxMessageCenter::sendMessage(2004, nullptr, nullptr, {});
        driver->settle();
        answersIn();
        dismissAlerts();
    }
    ax::AxAnswerAudit::setObserver({});
    // AX_PAGE_ANSWERS_LIST=1 lists every listener heard, with the answers it read unjudged.
    if (qEnvironmentVariableIsSet("AX_PAGE_ANSWERS_LIST"))
        for (const auto& [name, h] : heard)
            std::fprintf(stderr, "heard %s %d %s\n", name.c_str(), h.answers, qPrintable(QStringList(h.unjudged.begin(), h.unjudged.end()).join(' ')));

    for (const auto& [name, h] : heard) {
        if (services().count(name))
            continue;
        const bool listed = notYetKeyed().count(name) > 0;
        QStringList functions(h.unjudged.begin(), h.unjudged.end());
        if (!listed)
            EXPECT_TRUE(h.unjudged.empty()) << name << " read the counter's answers " << functions.join(QLatin1Char(' ')).toStdString()
                                            << " outside the keyed answers of its form";
        else
            EXPECT_FALSE(h.unjudged.empty()) << name << " judged every answer it got (" << h.answers
                                             << "): it leaves the list of the listeners not yet converted";
    }
}

INSTANTIATE_TEST_SUITE_P(Accounts, PageAnswers,
                         ::testing::Values(PageGroup{"stock", nullptr, nullptr}, PageGroup{"margin", "credit.order", "trade/margin/"},
                                           PageGroup{"option", "option.order", "trade/derivatives/options"},
                                           PageGroup{"futures", "futures.order", "trade/derivatives/futures"},
                                           PageGroup{"services", nullptr, "services/", true},
                                           PageGroup{"hybrid", nullptr, "hybrid/", true}),
                         [](const ::testing::TestParamInfo<PageGroup>& info) { return std::string(info.param.name); });

} // namespace axtest
