// Server address editing and choice under load balancing: an address added on the
// edit page, chosen on the setting page and confirmed is what the address manager
// takes at the next launch.
#include "HomeFixture.h"

#include "home/settings/AxServerAddrPages.h"
#include "MainFrame/framework/AxPageBase.h"
#include "quote/selfstock/AxSearchView.h"
#include "quote/selfstock/AxSelfStockServices.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote_market/ShellPeer.h"
#include "network/AxNetworkAddrManager.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "support/PageDisplay.h"

using namespace ax;
using shelltest::StockPageProbe;

AX_REGISTER_FACTORY(StockPageProbe, "create:", &StockPageProbe::create);

namespace {

// The "删除" of the row showing `field`.
axp::Button* deleteButtonOf(axp::View* field)
{
    axp::View* row = field ? field->superview() : nullptr;
    auto* button = row ? qobject_cast<axp::Button*>(row->viewWithTag(AxServerAddrEditPage::kActionTag)) : nullptr;
    return button && button->currentTitle() == QStringLiteral("删除") ? button : nullptr;
}

struct ServerAddr : hometest::HomeFixture {
    void TearDown() override
    {
        edit.reset();
        choice.reset();
        HomeFixture::TearDown();
    }
    std::unique_ptr<AxServerAddrEditPage> edit;
    std::unique_ptr<AxServerAddrSettingPage> choice;
};

TEST_F(ServerAddr, EditedAddressIsUsedAtTheNextLaunch)
{
    loadComponentRegistry();
    set("site_use_load_balance_protocol", QStringLiteral("true"));
    set("site_tcp_list", QStringLiteral("10.0.0.1:8001:行情一;10.0.0.2:8002:行情二"));
    set("site_ssl_list", QStringLiteral("10.0.1.1:9001:交易一"));

    edit.reset(qobject_cast<AxServerAddrEditPage*>(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("serveraddreditpage"), QVariant())));
    ASSERT_TRUE(edit);
    window.addSubview(edit.get());
    axtest::displayLikeTheRoot(edit);
    ui.settle();
    EXPECT_EQ(edit->entries(0).size(), 2);
    // The quote section's entry row: its empty fields and its "添加".
    auto entryField = [&](const char* placeholder) -> axp::TextField* {
        const auto found = ui.views([placeholder](axp::View* v) {
            auto* f = qobject_cast<axp::TextField*>(v);
            return f && f->isEnabled() && f->placeholder() == QString::fromUtf8(placeholder) && f->superview() &&
                   f->superview()->tag() == 0;
        });
        return found.isEmpty() ? nullptr : qobject_cast<axp::TextField*>(found.first());
    };
    axp::TextField* name = entryField("地址名称");
    axp::TextField* ip = entryField("地址IP");
    axp::TextField* port = entryField("端口");
    ASSERT_TRUE(name && ip && port);
    // Refused: a name with ";"; the row keeps what was typed.
    ASSERT_TRUE(ui.typeText(name, QStringLiteral("坏;名")));
    ASSERT_TRUE(ui.typeText(ip, QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(ui.typeText(port, QStringLiteral("7001")));
    const auto adds = name->superview()->findChildren<axp::Button*>(); // the row's "添加"
    ASSERT_EQ(adds.size(), 1);
    ASSERT_TRUE(ui.tap(adds.first()));
    ui.advance(10);
    ASSERT_EQ(ui.alerts().size(), 1);
    ui.pressAlertButton(0);
    EXPECT_EQ(edit->entries(0).size(), 2);
    EXPECT_EQ(name->text(), "坏;名");
    ui.pressBackspace(name, 3);
    ASSERT_TRUE(ui.typeText(name, QStringLiteral("自建行情")));
    ASSERT_TRUE(ui.typeText(port, QString()));
    ui.pressReturn(port); // the port field's return key adds as well
    ui.advance(10);
    ASSERT_EQ(edit->entries(0).size(), 3);
    EXPECT_EQ(edit->entries(0)[2], "127.0.0.1:7001:自建行情");
    // A preset goes too: the second row's "删除".
    axp::Button* del = deleteButtonOf(ui.find(QStringLiteral("行情二")));
    ASSERT_TRUE(del);
    ASSERT_TRUE(ui.tap(del));
    ui.advance(10);
    EXPECT_EQ(edit->entries(0), (QStringList{"10.0.0.1:8001:行情一", "127.0.0.1:7001:自建行情"}));
    edit->componentWillDisappear();
    EXPECT_EQ(get("site_market").toString(), "127.0.0.1:7001:自建行情");
    EXPECT_EQ(get("site_tcp_list").toString(), "10.0.0.1:8001:行情一");
    edit.reset();

    choice.reset(static_cast<AxServerAddrSettingPage*>(AxServerAddrSettingPage::createPage(QVariant())));
    window.addSubview(choice.get());
    choice->componentDidDisplay();
    EXPECT_EQ(choice->quoteList(), (QStringList{"10.0.0.1:8001:行情一", "127.0.0.1:7001:自建行情"}));
    EXPECT_EQ(choice->tradeText(), "交易一") << "the first entry when none was chosen";
    EXPECT_EQ(choice->quoteText(), "行情一");
    choice->showPickerViewWithTag(2);
    ASSERT_TRUE(choice->picker());
    EXPECT_EQ(choice->picker()->height() > 0, true);
    choice->userSelectedRow(1);
    EXPECT_EQ(choice->quoteText(), "自建行情");
    choice->checkBoxBtnPressUp();
    EXPECT_TRUE(choice->isChecked());
    EXPECT_TRUE(choice->confirmBtnPressUp()) << "use flag changed: start-up again";
    EXPECT_FALSE(choice->confirmBtnPressUp()) << "nothing changed the second time";
    choice.reset();

    // The next launch: the settings from their file, the address manager's choice.
    AxConfigration::resetForTesting();
    AxConfigration::sharedManager().loadConfigData();
    EXPECT_EQ(get("site_is_use_set").toString(), "1");
    AxNetworkAddrManager manager;
    manager.reloadData();
    ASSERT_TRUE(manager.addrForCurrTcp());
    EXPECT_EQ(manager.addrForCurrTcp()->addressIp(), "127.0.0.1");
    EXPECT_EQ(manager.addrForCurrTcp()->addressPort(), "7001");
    ASSERT_TRUE(manager.addrForCurrSsl());
    EXPECT_EQ(manager.addrForCurrSsl()->addressIp(), "10.0.1.1");
}

// As a customer reaches it: the search command opens the edit page over the launched
// shell, each "删除" tapped takes its row, the back arrow stores the lists, and a
// relaunch shows them as they were left.
struct ServerAddrRoad : shelltest::ShellPeerTest {
    void addServers() override { AxSelfStockStore::resetForTesting(); }
    void afterShellDown() override { AxSelfStockStore::resetForTesting(); }
    // The program's services (the search view among them), then the shell.
    void launchClient()
    {
        installSelfStockServices();
        launch();
    }
    static void set(const char* key, const QString& value)
    {
        AxConfigration::writeConfigWithKey(QString::fromLatin1(key), value);
    }
    static QString get(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }
    AxServerAddrEditPage* openByTheSearchCommand()
    {
        auto* search = dynamic_cast<AxSearchView*>(root().searchView());
        EXPECT_TRUE(search) << "the shell's search view";
        if (!search) return nullptr;
        root().displaySearchView();
        driver->settle();
        EXPECT_TRUE(driver->typeText(search->textField(), QStringLiteral(".qtwom")));
        driver->advance(10);
        driver->settle();
        return presented<AxServerAddrEditPage>();
    }
    // The addresses the page shows: "section:name" of each disabled row, sorted.
    std::string shownNames(AxServerAddrEditPage* page)
    {
        QStringList names;
        for (axp::View* v : driver->views([page](axp::View* v) {
                 auto* f = qobject_cast<axp::TextField*>(v);
                 if (!f || f->isEnabled() || f->tag() != AxServerAddrEditPage::kNameTag) return false;
                 for (axp::View* up = f; up; up = up->superview())
                     if (up == page) return true;
                 return false;
             }))
            names << QString::number(v->superview()->tag()) + QLatin1Char(':') + driver->textOf(v);
        names.sort();
        return names.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(ServerAddrRoad, TappedDeletesTakeTheirRowsAndStayTakenAfterARelaunch)
{
    launchClient();
    set("site_use_load_balance_protocol", QStringLiteral("true"));
    set("site_tcp_list", QStringLiteral("10.0.0.1:8001:行情一;10.0.0.2:8002:行情二"));
    set("site_ssl_list", QStringLiteral("10.0.1.1:9001:交易一;10.0.1.2:9002:交易二"));
    set("site_market", QStringLiteral("10.0.0.9:8009:自建行情"));
    set("site_trade", QString());
    AxServerAddrEditPage* page = openByTheSearchCommand();
    ASSERT_TRUE(page) << "load balancing on: the command opens the edit page";
    EXPECT_EQ(shownNames(page), "0:自建行情 0:行情一 0:行情二 1:交易一 1:交易二");
    driver->record(QStringLiteral("server_addr_edit"));

    // A preset and an addition of the quote section, a preset of the trade section.
    for (const char* name : {"行情二", "自建行情", "交易一"}) {
        SCOPED_TRACE(name);
        axp::Button* del = deleteButtonOf(driver->find(QString::fromUtf8(name)));
        ASSERT_TRUE(del);
        ASSERT_TRUE(driver->tap(del));
        driver->advance(10);
        driver->settle();
        EXPECT_FALSE(driver->find(QString::fromUtf8(name)));
    }
    EXPECT_EQ(shownNames(page), "0:行情一 1:交易二");

    auto* back = qobject_cast<axp::Button*>(page->repraceLeftView());
    ASSERT_TRUE(back);
    ASSERT_TRUE(driver->tap(back));
    driver->advance(500);
    driver->settle();
    EXPECT_FALSE(presented<AxServerAddrEditPage>());

    // The next launch reads the settings file.
    driver.reset();
    AxViewController::resetForTesting();
    delegate.reset();
    C::resetForTesting();
    AxComponentFactory::sharedManager().resetForTesting();
    AxConfigration::resetForTesting();
    launchClient();
    EXPECT_EQ(get("site_tcp_list"), "10.0.0.1:8001:行情一");
    EXPECT_EQ(get("site_market"), "");
    EXPECT_EQ(get("site_ssl_list"), "10.0.1.2:9002:交易二");
    page = openByTheSearchCommand();
    ASSERT_TRUE(page);
    EXPECT_EQ(shownNames(page), "0:行情一 1:交易二");
}

} // namespace
