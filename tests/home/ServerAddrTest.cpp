// Server address editing and choice under load balancing: an address added on the
// edit page, chosen on the setting page and confirmed is what the address manager
// takes at the next launch.
#include "HomeFixture.h"

#include "home/settings/AxServerAddrPages.h"
#include "network/AxNetworkAddrManager.h"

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
    set("site_use_load_balance_protocol", QStringLiteral("true"));
    set("site_tcp_list", QStringLiteral("10.0.0.1:8001:行情一;10.0.0.2:8002:行情二"));
    set("site_ssl_list", QStringLiteral("10.0.1.1:9001:交易一"));

    edit.reset(static_cast<AxServerAddrEditPage*>(AxServerAddrEditPage::createPage(QVariant())));
    window.addSubview(edit.get());
    edit->componentDidDisplay();
    EXPECT_EQ(edit->entries(0).size(), 2);
    // Refused: a name with ";", an empty port.
    EXPECT_FALSE(edit->addAddress(0, QStringLiteral("坏;名"), QStringLiteral("10.0.0.9"), QStringLiteral("1")));
    EXPECT_FALSE(edit->addAddress(1, QStringLiteral("名"), QStringLiteral("10.0.0.9"), QString()));
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(edit->addAddress(0, QStringLiteral("自建行情"), QStringLiteral("127.0.0.1"), QStringLiteral("7001")));
    edit->deleteRow(0, 1); // a preset goes too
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
