// Server address editing and choice under load balancing: an address added on the
// edit page, chosen on the setting page and confirmed is what the address manager
// takes at the next launch.
#include "HomeFixture.h"

#include "home/settings/AxServerAddrPages.h"
#include "network/AxNetworkAddrManager.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "support/PageDisplay.h"

using namespace ax;

namespace {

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
    // The quote section's entry row comes first: its empty fields and its "添加".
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
    // A preset goes too: the second row, as its "删除" does.
    edit->deleteRow(0, 1);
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

} // namespace
