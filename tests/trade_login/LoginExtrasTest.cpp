// What the editions add to the login pages: the lumKT segment control and "在线开户",
// the "jrou" experience login, the "fesk" outside account-opening address, and the
// links and account picker of the "dunmere" page. Pages these open are the recording
// navigator's stand-ins, so the test reads what was asked for and with which parameters.
#include "trade_session/TradeFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/login/AxTradeLoginPageForDunm.h"
#include "uidriver/UiDriver.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/segment/AxSegmentViews.h"

using namespace axtest;

namespace {

class LoginExtras : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        ax::axInstallKeyboards();
        rt("trade_secu_safety", QStringLiteral("0"));
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        page.reset();
        TradeSessionTest::TearDown();
    }
    // The page the login component makes, on screen below a 64-point bar.
    template <class P>
    P* show()
    {
        page.reset(ax::AxTradeLoginPage::createTradeLoginPage(QVariantMap{}));
        auto* p = dynamic_cast<P*>(page.get());
        if (!p)
            return nullptr;
        p->setFrame(axp::Rect(0, 64, window.width(), window.height() - 64));
        window.addSubview(p);
        p->componentWillDisplay();
        ui.settle();
        return p;
    }
    // The parameters of the last stand-in page the navigator made under `component`.
    QVariantMap paramsOf(const QString& component) const
    {
        for (auto it = navigator->pages.rbegin(); it != navigator->pages.rend(); ++it)
            if ((*it)->objectName() == component)
                return (*it)->property("params").toMap();
        return {};
    }

    axp::Window window;
    UiDriver ui{&window};
    std::unique_ptr<QObject> page;
};

TEST_F(LoginExtras, WithoutAnEditionThePageHasNoSegmentsNoOpeningAndNoExperienceButton)
{
    auto* p = show<ax::AxTradeLoginPage>();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->segmentControl());
    EXPECT_TRUE(ui.find(QStringLiteral("交易类型")));
    EXPECT_FALSE(ui.find(QStringLiteral("在线开户")));
    EXPECT_FALSE(ui.find(QStringLiteral("非北汀用户登录")));
}

TEST_F(LoginExtras, LumKTPicksTheTradeTypeWithSegmentsAndOpensItsOwnAccountOpeningPage)
{
    rt("business_type_flag", QStringLiteral("lumKT"));
    auto* p = show<ax::AxTradeLoginPage>();
    ASSERT_TRUE(p);
    ax::AxCustomSegmentControl* seg = p->segmentControl();
    ASSERT_TRUE(seg);
    ASSERT_FALSE(seg->isHidden());
    const QStringList titles = seg->titleArray();
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.first(), QStringLiteral("普通交易"));
    // The segments take the trade-type row: no caption, no field.
    EXPECT_FALSE(ui.find(QStringLiteral("交易类型")));
    EXPECT_FALSE(ui.find(QStringLiteral("普通交易")) && dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("普通交易"))));
    EXPECT_EQ(p->tradeType(), S::kStock);
    ui.record(QStringLiteral("trade_login_lumkt"));

    // A tap on another segment changes the trade type and its safety types.
    if (titles.size() > 1) {
        rt("trade_margin_safety", QStringLiteral("3"));
        ASSERT_TRUE(ui.tap(seg->btnArr().at(1)));
        ui.settle();
        EXPECT_EQ(seg->selectedSegmentIndex(), 1);
        EXPECT_EQ(p->tradeType(), S::tradeType(titles.at(1)));
    }

    // "在线开户": the edition's opening page, handed to the root as the page to open.
    ASSERT_TRUE(ui.tap(QStringLiteral("在线开户")));
    ASSERT_TRUE(navigator->created.contains(QStringLiteral("onlineopenaccountlmkt")));
    EXPECT_EQ(paramsOf(QStringLiteral("onlineopenaccountlmkt")).value(QStringLiteral("btnTag")), QStringLiteral("0"));
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().first, S::kMsgOpenPage);
    QObject* target = root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->objectName(), QStringLiteral("onlineopenaccountlmkt"));
    EXPECT_EQ(root.messages.back().second.value(QStringLiteral("btnTag")), QStringLiteral("0"));
}

TEST_F(LoginExtras, JrouShowsTheExperienceLoginWhichMarksTheCustomerAndOpensOnTop)
{
    rt("custumer_type_flag", QStringLiteral("jrou"));
    auto* p = show<ax::AxTradeLoginPage>();
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.find(QStringLiteral("非北汀用户登录")));
    EXPECT_FALSE(ui.find(QStringLiteral("在线开户"))); // opening belongs to lumKT
    ASSERT_TRUE(ui.tap(QStringLiteral("非北汀用户登录")));
    EXPECT_EQ(setting("experience_customer"), QStringLiteral("experience_customer"));
    EXPECT_TRUE(navigator->shown.contains(QStringLiteral("experienceloginpage")));
}

TEST_F(LoginExtras, FeskOpensOnlyAWebAddressInTheWebPage)
{
    rt("business_type_flag", QStringLiteral("lumKT"));
    rt("custumer_type_flag", QStringLiteral("fesk"));
    auto* p = show<ax::AxTradeLoginPage>();
    ASSERT_TRUE(p);
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://open.firm.example/account?ch=1", true},
        {"http://open.firm.example/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tel://95555", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        navigator->created.clear();
        navigator->shown.clear();
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_open_account_url_normal"), QString::fromUtf8(c.address));
        ASSERT_TRUE(ui.tap(QStringLiteral("在线开户")));
        EXPECT_EQ(navigator->shown.contains(QStringLiteral("webpage")), c.opens);
        EXPECT_FALSE(navigator->created.contains(QStringLiteral("onlineopenaccountlmkt")));
        if (c.opens) {
            EXPECT_EQ(paramsOf(QStringLiteral("webpage")).value(QStringLiteral("webUrl")), QString::fromUtf8(c.address));
        }
    }
    EXPECT_TRUE(axp::Application::sharedApplication().openedURLs().isEmpty());
}

TEST_F(LoginExtras, TheEditionPageOpensItsAccountPickerAndItsLinksPerLayoutState)
{
    rt("custumer_type_flag", QStringLiteral("dunmere"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_firm_web_site"), QStringLiteral("https://www.firm.example/"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_firm_hotline"), QStringLiteral("95555"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_account_secu"), QStringLiteral("普通交易-1001,普通交易-1002"));
    auto* p = show<ax::AxTradeLoginPageForDunm>();
    ASSERT_TRUE(p);
    using D = ax::AxTradeLoginPageForDunm;

    // The account field's button lists the remembered accounts.
    ASSERT_TRUE(ui.tap(p->accountPickerButton()));
    ui.settle();
    auto* picker = ui.findByType<ax::AxPickerView>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->dataSourceOne().value_or(QStringList()), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    ASSERT_TRUE(ui.tap(QStringLiteral("取消")) || ui.tap(QStringLiteral("确定")));
    ui.advance(400);

    // The password form: the banner only; it opens the reservation page.
    EXPECT_FALSE(ui.findByTag(D::HotlineLink));
    EXPECT_FALSE(ui.findByTag(D::HelpLink));
    ASSERT_TRUE(ui.tap(p->linkButton(D::OpenAccountLink)));
    EXPECT_EQ(paramsOf(QStringLiteral("webpage")).value(QStringLiteral("webUrl")),
              QStringLiteral("https://www.firm.example/wzweb/preopen/index.action"));

    // The counter demands a second factor: hotline and help replace the banner.
    connectBoth();
    counter->setRequiredSafety(QStringLiteral("1001"), QStringLiteral("3"));
    p->accountField()->setText(QStringLiteral("1001"));
    p->passwordField()->setText(QStringLiteral("111111"));
    p->loginButtonPressed();
    ASSERT_TRUE(pump([&] { return p->currentType() == 2; }));
    ui.settle();
    EXPECT_FALSE(ui.findByTag(D::OpenAccountLink));
    ASSERT_TRUE(ui.find(QStringLiteral("服务热线:95555")));
    ui.record(QStringLiteral("trade_login_edition_second_factor"));
    axp::Application::sharedApplication().clearOpenedURLs();
    ASSERT_TRUE(ui.tap(p->linkButton(D::HotlineLink)));
    EXPECT_EQ(axp::Application::sharedApplication().openedURLs(), QStringList{QStringLiteral("tel://95555")});
    ASSERT_TRUE(ui.tap(p->linkButton(D::HelpLink)));
    EXPECT_EQ(paramsOf(QStringLiteral("webpage")).value(QStringLiteral("webUrl")),
              QStringLiteral("https://www.firm.example/wzweb/dynamicPass/toDynamicPassMain.action"));

    // A site or number from the settings that is not one opens nothing.
    navigator->shown.clear();
    axp::Application::sharedApplication().clearOpenedURLs();
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_firm_web_site"), QStringLiteral("javascript:x"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_firm_hotline"), QStringLiteral("1;reboot"));
    ASSERT_TRUE(ui.tap(p->linkButton(D::HelpLink)));
    ASSERT_TRUE(ui.tap(p->linkButton(D::HotlineLink)));
    EXPECT_TRUE(navigator->shown.isEmpty());
    EXPECT_TRUE(axp::Application::sharedApplication().openedURLs().isEmpty());
}

} // namespace
