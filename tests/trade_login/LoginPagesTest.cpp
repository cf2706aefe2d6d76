// The trade login pages through the UI driver against the peer's trading counter: the
// login form with the SMS password, the page asked for after the login, the remembered
// account, the account bar's picker, and the unlock prompt after time in the background.
#include "support/PageDisplay.h"
#include "support/SystemLifecycle.h"
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "platform/Sandbox.h"
#include "trade/login/AxCaoPanLoginPage.h"
#include "trade/login/AxCentralizedCert.h"
#include "trade/login/AxSecurityInformation.h"
#include "trade/login/AxTradeAccountMgrPage.h"
#include "trade/login/AxTradeAccountSwitchPage.h"
#include "trade/login/AxTradeFetchSMSPwdView.h"
#include "trade/login/AxTradeLockActionView.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/login/AxTradeLoginPageForDunm.h"
#include "trade/login/AxTradePassWordModifyPage.h"
#include "trade/login/AxTradeintervalSettingPage.h"
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/login/AxUnlockFreezeView.h"
#include "uidriver/UiDriver.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace axtest;
using S = ax::AxTradeConfigration;

namespace {

// Pages the session asks for: the login page is made by the component factory and put
// on the window; every other page stays a recorded stand-in.
class ScreenNavigator : public RecordingNavigator {
public:
    explicit ScreenNavigator(axp::Window& w) : window(w) {}
    QObject* createPage(const QString& component, const QVariantMap& params) override
    {
        if (component == QStringLiteral("caopanloginpage")) {
            created << component;
            QObject* page = ax::AxComponentFactory::sharedManager().createComponent(component, params);
            caoPan = dynamic_cast<ax::AxCaoPanLoginPage*>(page);
            if (page)
                owned.emplace_back(page);
            return page;
        }
        if (component != QStringLiteral("tradeloginpage"))
            return RecordingNavigator::createPage(component, params);
        created << component;
        QObject* page = ax::AxComponentFactory::sharedManager().createComponent(component, params);
        if (page)
            page->setObjectName(component);
        loginPage = dynamic_cast<ax::AxTradeLoginPage*>(page);
        if (!loginPage && page)
            owned.emplace_back(page); // the edition's page
        return page;
    }
    void addPageToTop(QObject* page, int animation) override
    {
        RecordingNavigator::addPageToTop(page, animation);
        if (auto* p = dynamic_cast<ax::AxTradeLoginPage*>(page)) {
            p->setTop(64);
            window.addSubview(p);
            axtest::displayLikeTheRoot(p);
        } else if (auto* c = dynamic_cast<ax::AxCaoPanLoginPage*>(page)) {
            c->setTop(64);
            window.addSubview(c);
            axtest::displayLikeTheRoot(c);
        } else if (auto* e = dynamic_cast<ax::AxTradeLoginPageForDunm*>(page)) {
            e->setFrame(axp::Rect(0, 64, window.width(), window.height() - 64));
            window.addSubview(e);
            axtest::displayLikeTheRoot(e);
        }
    }
    axp::Window& window;
    QPointer<ax::AxTradeLoginPage> loginPage;
    QPointer<ax::AxCaoPanLoginPage> caoPan;
    std::vector<std::unique_ptr<QObject>> owned;
};

QByteArray settingsFileBytes()
{
    QByteArray all;
    for (const QFileInfo& fi : QDir(axp::Sandbox::documentsDir()).entryInfoList(QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

class LoginPages : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        axp::Application::sharedApplication().setDelegate(&appDelegate);
        axp::Application::sharedApplication().followSystemState(&window);
        ax::axInstallKeyboards();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        auto nav = std::make_unique<ScreenNavigator>(window);
        screen = nav.get();
        navigator = nav.get();
        S::sharedManager().setNavigator(std::move(nav));
        rt("trade_secu_safety", QStringLiteral("3|6"));
    }
    void TearDown() override
    {
        auto& app = axp::Application::sharedApplication();
        app.followSystemState(nullptr);
        app.setDelegate(nullptr);
        app.moveToState(axp::ApplicationState::Active);
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        if (screen && screen->loginPage)
            delete screen->loginPage.data();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        TradeSessionTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return pump([&] { ui.settle(); return done(); }); }
    QString alertText() const
    {
        const auto alerts = ui.alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    // A trade page asked for while nobody is logged in brings the login page.
    void askForTradePage()
    {
        asked.setObjectName(QStringLiteral("tradestocklistpage"));
        asked.setProperty("stock_code", QStringLiteral("600000"));
        ax::AxMessage request(S::kMsgTradePage);
        request.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(&asked)}});
        S::sharedManager().distributeTradeMessage(request);
        ui.settle();
    }
    ax::AxTradeLoginPage* page() const { return screen->loginPage; }
    axp::TextField* fieldWithPlaceholder(const QString& text) const
    {
        return dynamic_cast<axp::TextField*>(ui.find(text));
    }
    // The whole login of 1001 with the SMS password, as a person does it.
    void smsLoginFromThePage(bool screenshots)
    {
        counter->setRequiredSafety(QStringLiteral("1001"), QStringLiteral("6"));
        askForTradePage();
        ASSERT_TRUE(page());
        EXPECT_EQ(page()->title(), QStringLiteral("交易登录"));

        ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入账号")), QStringLiteral("1001")));
        ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入账号密码")), QStringLiteral("111111")));

        // "3|6": the token is offered first; the SMS password is picked in the picker,
        // and its "获取密码" button comes with it.
        ASSERT_EQ(page()->safeTypeNames(), (QStringList{QStringLiteral("动态口令"), QStringLiteral("短信密码")}));
        EXPECT_EQ(page()->safetyType(), 3);
        EXPECT_FALSE(ui.find(QStringLiteral("获取密码")));
        ASSERT_TRUE(ui.tap(QStringLiteral("动态口令")));
        ui.settle();
        auto* picker = ui.findByType<ax::AxPickerView>();
        ASSERT_TRUE(picker);
        ASSERT_TRUE(ui.spin(picker, 0, 1));
        ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
        ui.advance(400);
        EXPECT_EQ(page()->safetyType(), 6);
        ASSERT_TRUE(ui.find(QStringLiteral("获取密码")));
        ASSERT_TRUE(ui.find(QStringLiteral("请输入短信密码")));
        if (screenshots)
            ui.record(QStringLiteral("trade_login_page"));

        // "获取密码": the counter's mobile number, the identity check, the SMS.
        ASSERT_TRUE(ui.tap(QStringLiteral("获取密码")));
        ASSERT_TRUE(waitFor([&] { return ui.findByType<ax::AxTradeFetchSMSPwdView>() != nullptr; }));
        ASSERT_TRUE(ui.find(QStringLiteral("138*****000")));
        ASSERT_TRUE(ui.find(QStringLiteral("身份证")));
        auto* smsView = ui.findByType<ax::AxTradeFetchSMSPwdView>();
        ASSERT_TRUE(ui.typeText(smsView->idField(), QStringLiteral("110101199001011234")));
        if (screenshots)
            ui.record(QStringLiteral("trade_login_sms_step"));
        ASSERT_TRUE(ui.tap(ui.findByTag(998)));
        ASSERT_TRUE(waitFor([&] { return ui.findByType<ax::AxTradeFetchSMSPwdView>() == nullptr; }));
        ASSERT_TRUE(waitFor([&] { return alertText() == QStringLiteral("验证成功,请等待短信密码!"); }));
        ASSERT_TRUE(ui.pressAlertButton(0));
        const QString code = counter->smsCodeFor(QStringLiteral("1001"));
        ASSERT_EQ(code.size(), 6);

        auto* second = fieldWithPlaceholder(QStringLiteral("请输入短信密码"));
        ASSERT_TRUE(ui.typeText(second, code));
        ui.pressReturn(second); // the keyboard goes, "登录" shows again
        // A first login: the box starts unticked; the customer asks to remember.
        auto* remember = ui.findByType<ax::AxCheckBoxWidgets>();
        ASSERT_TRUE(remember);
        EXPECT_FALSE(remember->isChecked());
        ASSERT_TRUE(ui.tap(remember));
        EXPECT_TRUE(remember->isChecked());
        ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
        ASSERT_TRUE(waitFor([] { return S::sharedManager().usermodels() && S::sharedManager().usermodels()->allStockAccountReq; }))
            << alertText().toStdString();
        smsCode = code;
    }

    axp::Window window;
    UiDriver ui{&window};
    ScreenNavigator* screen = nullptr;
    // The application's delegate, following the window: minimising it through Qt sends
    // the application to the background as the window system does.
    ax::AxAppDelegate appDelegate;
    QObject asked;
    QString smsCode;
};

} // namespace

TEST_F(LoginPages, SmsLoginFromThePageOpensTheAskedPageUnderTheAccountAndKeepsNoPasswordInTheSettings)
{
    connectBoth();
    ASSERT_NO_FATAL_FAILURE(smsLoginFromThePage(true));

    const auto sent = peer.requestsFor(103, 200).last();
    EXPECT_EQ(sent.value(QStringLiteral("account_content")), QStringLiteral("1001"));
    EXPECT_EQ(sent.value(QStringLiteral("input_content")), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QStringLiteral("entrust_safety")), QStringLiteral("6"));
    EXPECT_EQ(sent.value(QStringLiteral("mob_ck_code")), smsCode);
    EXPECT_TRUE(sent.tls);

    S& s = S::sharedManager();
    EXPECT_EQ(s.currentAccount(), QStringLiteral("普通交易-1001"));
    // The page asked for opens, with what it was made with.
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().first, S::kMsgOpenPage);
    QObject* target = root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>();
    ASSERT_EQ(target, &asked);
    EXPECT_EQ(target->property("stock_code").toString(), QStringLiteral("600000"));

    EXPECT_EQ(setting("trade_account_secu"), QStringLiteral("普通交易-1001"));
    EXPECT_EQ(setting("trade_select_safety"), QStringLiteral("6"));
    EXPECT_EQ(setting("trade_select_type"), QStringLiteral("普通交易"));
    ASSERT_TRUE(ax::AxConfigration::sharedManager().saveFileDic());
    const QByteArray file = settingsFileBytes();
    EXPECT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains("111111"));
    EXPECT_FALSE(file.contains(smsCode.toLatin1()));
    EXPECT_FALSE(file.contains("110101199001011234"));

    // The account bar's picker: the logged-in key with its mark, then "添加新账号".
    ax::AxTradeSubTitleWidgets* bar = ax::AxTradeSubTitleWidgets::tradeSubTitle();
    window.addSubview(bar);
    bar->setTop(20);
    bar->onMultiAccountClick();
    ui.settle();
    EXPECT_EQ(bar->pickerEntries(), (QStringList{QStringLiteral("普通交易-1001*"), QStringLiteral("添加新账号")}));
    ASSERT_TRUE(bar->picker());
    EXPECT_EQ(bar->picker()->dataSourceOne(), bar->pickerEntries());
    EXPECT_EQ(bar->picker()->selectedRowInComponent(0), 0);
    ui.record(QStringLiteral("trade_account_bar_picker"));
    ASSERT_TRUE(ui.tap(QStringLiteral("取消")));
    ui.advance(400);
    bar->removeFromSuperview();
}

// The form's background: a tap beside the fields ends the typing, a drag over it does not.
TEST_F(LoginPages, ATapOnTheFormBesideTheFieldsEndsTypingAndADragDoesNot)
{
    connectBoth();
    askForTradePage();
    ASSERT_TRUE(page());
    auto* form = ui.findByType<ax::AxTradeLockActionView>();
    ASSERT_TRUE(form);
    auto* account = fieldWithPlaceholder(QStringLiteral("请输入账号"));
    ASSERT_TRUE(account);
    // Beside the account field, left of its caption's column: nothing but the form.
    const axp::Point beside = form->convertPointToView(axp::Point(4, account->frame().y() + 4), nullptr);
    const struct {
        bool drag;
        bool stillTyping;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        ASSERT_TRUE(ui.typeText(account, QStringLiteral("1")));
        ASSERT_TRUE(account->isFirstResponder());
        if (c.drag)
            ui.drag(beside, axp::Point(beside.x() + 60, beside.y()));
        else
            ui.tapAt(beside);
        ui.settle();
        EXPECT_EQ(account->isFirstResponder(), c.stillTyping);
    }
}

// A picker's field is chosen, never typed in: a click on it (the window system's mouse, not
// a touch) opens its picker and leaves no text cursor behind once the picker is closed.
TEST_F(LoginPages, APickersFieldTakesNoTypingCursorFromAClick)
{
    connectBoth();
    askForTradePage();
    ASSERT_TRUE(page());
    auto* kind = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("资金账号")));
    ASSERT_TRUE(kind);
    QTest::mouseClick(kind->lineEdit(), Qt::LeftButton, {}, kind->lineEdit()->rect().center());
    ASSERT_TRUE(waitFor([&] { return ui.findByType<ax::AxPickerView>() != nullptr; }));
    EXPECT_FALSE(kind->lineEdit()->hasFocus()) << "a cursor while the picker shows";
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    ui.advance(400);
    ASSERT_TRUE(waitFor([&] { return ui.findByType<ax::AxPickerView>() == nullptr; }));
    EXPECT_FALSE(kind->isFirstResponder());
    EXPECT_FALSE(kind->lineEdit()->hasFocus()) << "a cursor in the picker's field";
    EXPECT_NE(window.focusWidget(), kind->lineEdit());
    // A typing field still takes the cursor from a click.
    auto* account = fieldWithPlaceholder(QStringLiteral("请输入账号"));
    ASSERT_TRUE(account);
    QTest::mouseClick(account->lineEdit(), Qt::LeftButton, {}, account->lineEdit()->rect().center());
    ui.settle();
    EXPECT_TRUE(account->isFirstResponder());
    EXPECT_EQ(window.focusWidget(), account->lineEdit());
}

TEST_F(LoginPages, ValidationAndAWrongPasswordKeepTheFormAndSendNothingUntilValid)
{
    connectBoth();
    rt("trade_secu_safety", QStringLiteral("1"));
    askForTradePage();
    ASSERT_TRUE(page());
    // The check code alone: no choice row, the code shown beside its field.
    EXPECT_FALSE(page()->isMutilSafeType());
    EXPECT_EQ(page()->safetyType(), 1);
    ASSERT_TRUE(ui.find(page()->validateCode()));

    struct Case {
        const char* account;
        const char* password;
        bool rightCode;
        const char* message;
    } cases[] = {
        {"", "111111", true, "请输入账号!"},
        {"1001", "", true, "请输入密码!"},
        {"1001", "111111", false, "检验码输入错误!"},
    };
    auto* account = fieldWithPlaceholder(QStringLiteral("请输入账号"));
    auto* password = fieldWithPlaceholder(QStringLiteral("请输入账号密码"));
    auto* code = fieldWithPlaceholder(QStringLiteral("请输入检验码"));
    ASSERT_TRUE(account && password && code);
    for (const Case& c : cases) {
        for (axp::TextField* f : {account, password, code})
            f->setText(QString());
        if (*c.account) {
            ASSERT_TRUE(ui.typeText(account, QString::fromUtf8(c.account)));
        }
        if (*c.password) {
            ASSERT_TRUE(ui.typeText(password, QString::fromUtf8(c.password)));
        }
        ASSERT_TRUE(ui.typeText(code, c.rightCode ? page()->validateCode() : QStringLiteral("9x9x")));
        ui.pressReturn(code);
        ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
        ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
        EXPECT_EQ(alertText(), QString::fromUtf8(c.message)) << c.message;
        ASSERT_TRUE(ui.pressAlertButton(0));
        ui.settle();
    }
    EXPECT_TRUE(peer.requestsFor(103, 200).isEmpty());

    // A refused login empties the password and draws a new code; the account stays.
    for (axp::TextField* f : {account, password, code})
        f->setText(QString());
    ASSERT_TRUE(ui.typeText(account, QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(password, QStringLiteral("999999")));
    ASSERT_TRUE(ui.typeText(code, page()->validateCode()));
    ui.pressReturn(code);
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_FALSE(alertText().isEmpty());
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_EQ(account->text(), QStringLiteral("1001"));
    EXPECT_EQ(peer.requestsFor(103, 200).size(), 1);
}

TEST_F(LoginPages, TheUnlockPromptComesAfterMoreThanTheLockTimeAndLogsEveryAccountOut)
{
    connectBoth();
    ASSERT_NO_FATAL_FAILURE(smsLoginFromThePage(false));
    rt("trade_timeinterval", QStringLiteral("300"));
    screen->menuId = S::kTradeMenu; // a trade page is on screen

    awayFor(&window, vclock.clock, 300'000);
    ui.settle();
    EXPECT_FALSE(S::sharedManager().bLockAndFreezed());
    EXPECT_FALSE(ui.findByType<ax::AxUnlockFreezeView>());

    awayFor(&window, vclock.clock, 301'000);
    ui.settle();
    ASSERT_TRUE(S::sharedManager().bLockAndFreezed());
    auto* prompt = ui.findByType<ax::AxUnlockFreezeView>();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(ui.find(QStringLiteral("当前账号已锁定")));
    ui.record(QStringLiteral("trade_unlock_prompt"));

    // A wrong password keeps the prompt and empties its field; the hint "解锁失败" with
    // the time stands over the prompt, in the window the customer looks at.
    ASSERT_TRUE(ui.typeText(prompt->passwordField(), QStringLiteral("000000")));
    ASSERT_TRUE(ui.tap(QStringLiteral("解锁")));
    ui.settle();
    EXPECT_TRUE(S::sharedManager().bLockAndFreezed());
    ASSERT_TRUE(ui.findByType<ax::AxUnlockFreezeView>());
    EXPECT_TRUE(prompt->passwordField()->text().isEmpty());
    const QString failed = QStringLiteral("解锁失败  ") + ax::AxConfigrationHelpers::currentSystemTime();
    EXPECT_TRUE(ui.visibleTexts().contains(failed)) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    axp::View* hint = ax::AxAlertStatusBarWidget::sharedView().topBar();
    ASSERT_FALSE(window.subviews().isEmpty());
    EXPECT_EQ(window.subviews().last(), hint) << "above the prompt";
    ui.record(QStringLiteral("trade_unlock_failed"));
    ui.advance(1500); // the hint goes

    // "注销": every account logs out and the prompt goes.
    ASSERT_TRUE(ui.tap(QStringLiteral("注销")));
    ui.advance(400);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_FALSE(S::sharedManager().bLockAndFreezed());
    EXPECT_FALSE(ui.findByType<ax::AxUnlockFreezeView>());
    EXPECT_FALSE(S::sharedManager().currentAccount());
}

TEST_F(LoginPages, AfterAnOvernightSleepTheTradePageAskedForOpensOnlyAfterTheRightPassword)
{
    connectBoth();
    ASSERT_NO_FATAL_FAILURE(smsLoginFromThePage(false));
    rt("trade_timeinterval", QStringLiteral("300"));
    // The market page is on screen: the lock waits for the next trade page.
    screen->menuId = 16;
    awayFor(&window, vclock.clock, 8 * 3600 * 1000, Away::Asleep);
    ui.settle();
    ASSERT_TRUE(S::sharedManager().bLockAndFreezed());
    EXPECT_FALSE(ui.findByType<ax::AxUnlockFreezeView>());

    // The function menu asks for a trade page (the root hands 5201 to the session): the
    // prompt, not the page.
    root.messages.clear();
    QObject entrust;
    entrust.setObjectName(QStringLiteral("tradestocklistpage"));
    ax::AxMessage request(S::kMsgTradePage);
    request.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(&entrust)}});
    S::sharedManager().distributeTradeMessage(request);
    ui.settle();
    auto* prompt = ui.findByType<ax::AxUnlockFreezeView>();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(root.messages.empty());

    ASSERT_TRUE(ui.typeText(prompt->passwordField(), QStringLiteral("111111")));
    ASSERT_TRUE(ui.tap(QStringLiteral("解锁")));
    ui.advance(400);
    EXPECT_FALSE(S::sharedManager().bLockAndFreezed());
    EXPECT_FALSE(ui.findByType<ax::AxUnlockFreezeView>());
    EXPECT_TRUE(S::sharedManager().loginstatus());
    ASSERT_EQ(root.messages.size(), 1u);
    EXPECT_EQ(root.messages[0].first, S::kMsgOpenPage);
    EXPECT_EQ(ax::AxMessage::objectFrom(root.messages[0].second.value(QStringLiteral("targetpage"))), &entrust);
}

TEST_F(LoginPages, TheRememberBoxIsTickedOnlyWhenTheLastLoginAskedForIt)
{
    for (const auto& [value, ticked] : {std::pair{"", false}, {"0", false}, {"true", false}, {"1", true}}) {
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("remember_account"), QString::fromLatin1(value));
        askForTradePage();
        ASSERT_TRUE(page());
        auto* remember = ui.findByType<ax::AxCheckBoxWidgets>();
        ASSERT_TRUE(remember);
        EXPECT_EQ(remember->isChecked(), ticked) << '"' << value << '"';
        delete screen->loginPage.data();
    }
}

TEST_F(LoginPages, AWebProductAsksForALoginFirstAndOpensAfterAUserOrATradeLogin)
{
    connectBoth();
    counter->addUser(QStringLiteral("u100"), QStringLiteral("pw100"));
    S& s = S::sharedManager();
    s.loginWebPage(QStringLiteral("hybridProbe"));
    ASSERT_TRUE(screen->caoPan);
    ax::AxCaoPanLoginPage* page = screen->caoPan;
    EXPECT_EQ(page->title(), QStringLiteral("用户登录"));
    EXPECT_EQ(page->loginType(), QStringLiteral("用户账号登录"));

    // Without the picture code nothing is sent.
    ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入账号")), QStringLiteral("u100")));
    ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入账号密码")), QStringLiteral("pw100")));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ui.settle();
    EXPECT_EQ(alertText(), QStringLiteral("请输入验证码!"));
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_TRUE(peer.requestsFor(101, 20056).isEmpty());

    ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入验证码")), page->validateCode()));
    ASSERT_TRUE(ui.tap(ui.findByType<ax::AxCheckBoxWidgets>()));
    ui.record(QStringLiteral("web_product_user_login"));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(waitFor([&] { return navigator->created.contains(QStringLiteral("hybridProbe")); }));
    EXPECT_TRUE(peer.requestsFor(101, 20056).last().tls);
    EXPECT_EQ(setting("isUserLogin"), QStringLiteral("YES"));
    EXPECT_EQ(setting("user_no"), QStringLiteral("u100"));
    EXPECT_EQ(setting("user_login_account_array"), QStringLiteral("u100"));
    // The secret fields do not keep their text under the web product.
    EXPECT_TRUE(ui.find(QStringLiteral("请输入账号密码")));
    EXPECT_TRUE(ui.find(QStringLiteral("请输入验证码")));
    // Logged in: the next time the product opens at once.
    navigator->created.clear();
    s.loginWebPage(QStringLiteral("hybridProbe"));
    EXPECT_EQ(navigator->created, QStringList{QStringLiteral("hybridProbe")});

    // The trading-account way, on a new page.
    rt("isUserLogin", QStringLiteral("NO"));
    page->removeFromSuperview();
    navigator->created.clear();
    s.loginWebPage(QStringLiteral("hybridProbe"));
    ASSERT_TRUE(screen->caoPan && screen->caoPan != page);
    page = screen->caoPan;
    ASSERT_TRUE(ui.tap(QStringLiteral("用户账号登录")));
    ui.advance(1);
    auto* picker = ui.findByType<ax::AxPickerView>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(ui.spin(picker, 0, 1));
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    ui.advance(400);
    ASSERT_EQ(page->loginType(), QStringLiteral("交易登录"));
    ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入账号")), QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入账号密码")), QStringLiteral("111111")));
    ASSERT_TRUE(ui.typeText(fieldWithPlaceholder(QStringLiteral("请输入动态口令")), QStringLiteral("654321")));
    ui.record(QStringLiteral("web_product_trade_login"));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(waitFor([&] { return navigator->created.contains(QStringLiteral("hybridProbe")); })) << alertText().toStdString();
    EXPECT_TRUE(s.loginstatus());
    EXPECT_EQ(setting("isUserLogin"), QStringLiteral("YES"));
    EXPECT_EQ(setting("fund_account"), QStringLiteral("1001"));
    EXPECT_EQ(setting("user_no"), QString());
}

TEST_F(LoginPages, PasswordChangeFromThePageReachesTheCounterAndTheSessionUsesTheNewPassword)
{
    connectBoth();
    ASSERT_NO_FATAL_FAILURE(smsLoginFromThePage(false));
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    std::unique_ptr<QObject> made(ax::AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("tradePasswordModifyPage"), QVariant()));
    auto* page = dynamic_cast<ax::AxTradePassWordModifyPage*>(made.get());
    ASSERT_TRUE(page);
    // The title is the configured name of the function.
    EXPECT_EQ(page->title(), ax::AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-2"))
                                 .value_or(QStringLiteral("密码修改")));
    EXPECT_EQ(page->kindField()->text(), QStringLiteral("交易密码"));
    page->setTop(64);
    window.addSubview(page);
    ui.settle();

    auto fill = [&](const char* oldPwd, const char* newPwd, const char* again) {
        for (axp::TextField* f : {page->oldField(), page->newField(), page->confirmField()})
            f->setText(QString());
        ASSERT_TRUE(ui.typeText(page->oldField(), QString::fromLatin1(oldPwd)));
        ASSERT_TRUE(ui.typeText(page->newField(), QString::fromLatin1(newPwd)));
        ASSERT_TRUE(ui.typeText(page->confirmField(), QString::fromLatin1(again)));
        ui.pressReturn(page->confirmField());
    };
    // A letter never enters; a repeat that differs empties the fields and sends nothing.
    ASSERT_NO_FATAL_FAILURE(fill("111111", "12a34", "1234"));
    EXPECT_EQ(page->newField()->text(), QStringLiteral("1234"));
    ASSERT_NO_FATAL_FAILURE(fill("111111", "123456", "654321"));
    ASSERT_TRUE(ui.tap(QStringLiteral("提交")));
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(alertText(), QStringLiteral("新密码两次输入不匹配！"));
    EXPECT_TRUE(page->newField()->text().isEmpty());
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_TRUE(peer.requestsFor(103, 201).isEmpty());

    ASSERT_NO_FATAL_FAILURE(fill("111111", "123456", "123456"));
    ASSERT_TRUE(ui.tap(QStringLiteral("提交")));
    ui.settle();
    ASSERT_EQ(alertText(), QStringLiteral("密码修改"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertText() == QStringLiteral("密码修改成功"); }));
    EXPECT_EQ(counter->passwordOf(QStringLiteral("1001"), QStringLiteral("2")), QStringLiteral("123456"));
    EXPECT_EQ(S::sharedManager().usermodels()->password, QStringLiteral("123456"));
    EXPECT_TRUE(page->oldField()->text().isEmpty());
    EXPECT_TRUE(peer.requestsFor(103, 201).last().tls);
    page->removeFromSuperview();
}

TEST_F(LoginPages, TheAccountPageListsEachAccountOnceAndItsLogoutEndsTheSession)
{
    connectBoth();
    ASSERT_NO_FATAL_FAILURE(smsLoginFromThePage(false));
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    std::unique_ptr<QObject> made(
        ax::AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeaccountmgrpage"), QVariant()));
    auto* page = dynamic_cast<ax::AxTradeAccountMgrPage*>(made.get());
    ASSERT_TRUE(page);
    page->setTop(64);
    window.addSubview(page);
    page->componentWillDisplay();
    page->componentDidDisplay();
    ui.settle();
    EXPECT_EQ(page->currAccountLabel()->text(), QStringLiteral("1001"));
    EXPECT_EQ(ax::AxTradeSubTitleWidgets::maskedAccount(QStringLiteral("123456789")), QStringLiteral("*****6789"));

    // Remembered and logged in: listed once, with its mark.
    auto openPicker = [&] {
        ASSERT_TRUE(ui.tap(page->currAccountLabel()->superview())); // the row "账号切换"
        ui.settle();
    };
    ASSERT_NO_FATAL_FAILURE(openPicker());
    EXPECT_EQ(page->entries(), (QStringList{QStringLiteral("普通交易-1001*"), QStringLiteral("添加新账号")}));
    ASSERT_TRUE(ui.tap(QStringLiteral("取消")));
    ui.advance(400);

    // "注销" asks first; "取消" keeps the session.
    ASSERT_TRUE(ui.tap(QStringLiteral("注销")));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(alertText(), QStringLiteral("确认注销?"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.advance(200);
    EXPECT_TRUE(S::sharedManager().loginstatus());

    // "确定" logs every account out once the alert has gone, and says so.
    navigator->banners.clear();
    ASSERT_TRUE(ui.tap(QStringLiteral("注销")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_TRUE(S::sharedManager().loginstatus()) << "the logout waits until the alert has gone";
    ui.advance(150);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_EQ(navigator->banners, QStringList{QStringLiteral("已注销全部交易账号")});
    page->componentWillDisplay();
    EXPECT_TRUE(page->logoutBtn()->isHidden());

    // The picker offers the accounts as they are now, not as at its first opening: the
    // remembered account, no longer logged in.
    ASSERT_NO_FATAL_FAILURE(openPicker());
    EXPECT_EQ(page->entries(), (QStringList{QStringLiteral("普通交易-1001"), QStringLiteral("添加新账号")}));
    ASSERT_TRUE(ui.tap(QStringLiteral("取消")));
    ui.advance(400);
    page->removeFromSuperview();
}

TEST_F(LoginPages, ReservedMessageAndTokenSyncReachTheCounterAndTheNoticeSplitsItsParagraphs)
{
    connectBoth();
    ASSERT_NO_FATAL_FAILURE(smsLoginFromThePage(false));
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);

    // The shipped configuration lists the certificate download only: the last-login page.
    EXPECT_EQ(S::sharedManager().usermodels()->safetyType, 6);
    const auto content = ax::AxCentralizedCertPage::listContent();
    ASSERT_EQ(content.size(), 1);
    ASSERT_EQ(content.first().size(), 1);
    EXPECT_EQ(content.first().first()->target, QStringLiteral("centralizedCertFeedback"));
    EXPECT_EQ(content.first().first()->title, QStringLiteral("证书下载"));

    std::unique_ptr<QObject> made(ax::AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("centralizedCertPreserveInfo"), QVariant()));
    auto* page = dynamic_cast<ax::AxCentralizedCertPreserveInfo*>(made.get());
    ASSERT_TRUE(page);
    page->setTop(64);
    window.addSubview(page);
    ui.settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("确认修改")));
    ASSERT_TRUE(waitFor([&] { return alertText() == QStringLiteral("预留信息不能为空!"); }));
    ASSERT_TRUE(ui.pressAlertButton(0));
    ASSERT_TRUE(ui.typeText(page->field(), QStringLiteral("hello")));
    ui.pressReturn(page->field());
    ASSERT_TRUE(ui.tap(QStringLiteral("确认修改")));
    ASSERT_TRUE(waitFor([&] { return alertText() == QStringLiteral("预留信息已修改!"); }));
    EXPECT_EQ(counter->reserveMsgOf(QStringLiteral("1001")), QStringLiteral("hello"));
    EXPECT_EQ(S::sharedManager().usermodels()->userReserveMsg, QStringLiteral("hello"));
    EXPECT_EQ(page->currentLabel()->text(), QStringLiteral("hello"));
    EXPECT_TRUE(page->field()->text().isEmpty());
    ASSERT_TRUE(ui.pressAlertButton(0));
    page->removeFromSuperview();

    // The token synchronisation: the first empty field is named; a full form is sent.
    std::unique_ptr<QObject> sync(ax::AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("centralizedCertDynPwdSync"), QVariant()));
    auto* syncPage = dynamic_cast<ax::AxCentralizedCertDynamicPwdSync*>(sync.get());
    ASSERT_TRUE(syncPage);
    syncPage->setTop(64);
    window.addSubview(syncPage);
    ui.settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("同步")));
    ASSERT_TRUE(waitFor([&] { return alertText() == QStringLiteral("令牌序列号不能为空!"); }));
    ASSERT_TRUE(ui.pressAlertButton(0));
    const QStringList values{QStringLiteral("T123"), QStringLiteral("111222"), QStringLiteral("333444")};
    const QStringList placeholders{QStringLiteral("令牌背面的令牌序列号"), QStringLiteral("当前的动态密码"),
                                   QStringLiteral("下一分钟的动态密码")};
    for (int i = 0; i < 3; ++i) {
        auto* f = fieldWithPlaceholder(placeholders[i]);
        ASSERT_TRUE(f);
        ASSERT_TRUE(ui.typeText(f, values[i]));
        ui.pressReturn(f);
    }
    ASSERT_TRUE(ui.tap(QStringLiteral("同步")));
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 65091).isEmpty() && !ui.alerts().isEmpty(); }));
    const auto syncSent = peer.requestsFor(103, 65091).last();
    EXPECT_EQ(syncSent.value(QStringLiteral("token_id")), QStringLiteral("T123"));
    EXPECT_EQ(syncSent.value(QStringLiteral("dyn_pwd2")), QStringLiteral("333444"));
    EXPECT_EQ(syncSent.value(QStringLiteral("account_content")), QStringLiteral("1001"));
    ui.pressAlertButton(0);
    syncPage->removeFromSuperview();

    // Two Windows line ends or four line feeds part two paragraphs; five leave an empty one.
    using I = ax::AxInstructionView;
    EXPECT_EQ(I::preDealWithInfo(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "b"}));
    EXPECT_EQ(I::preDealWithInfo(QStringLiteral("a\n\n\n\nb")), (QStringList{"a", "b"}));
    EXPECT_EQ(I::preDealWithInfo(QStringLiteral("a\n\n\n\n\nb")), (QStringList{"a", "", "b"}));

    // The security popup: one at a time; "不再提示" turns the setting off.
    auto* popup = ax::AxSecurityInformationView::show(QStringLiteral("first"));
    EXPECT_EQ(ax::AxSecurityInformationView::show(QStringLiteral("second")), popup);
    ASSERT_TRUE(ui.tap(QStringLiteral("不再提示")));
    EXPECT_EQ(setting("trade_login_show_security_info"), QStringLiteral("false"));
    ASSERT_TRUE(ui.tap(QStringLiteral("关闭")));
    EXPECT_FALSE(ax::AxSecurityInformationView::current());
}

TEST_F(LoginPages, TheEditionPageSetsTheLockTimeAndLogsInWithTheFactorTheCounterDemands)
{
    connectBoth();
    rt("custumer_type_flag", QStringLiteral("dunmere"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_timeinterval"), QStringLiteral("90"));
    counter->setRequiredSafety(QStringLiteral("1001"), QStringLiteral("2"));
    askForTradePage();
    // The login component of this edition is its own page.
    ASSERT_EQ(screen->owned.size(), 1u);
    auto* page = dynamic_cast<ax::AxTradeLoginPageForDunm*>(screen->owned.front().get());
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->isHidden());
    ASSERT_TRUE(ui.find(QStringLiteral("1分钟"))); // 90 s shows as whole minutes

    // The lock duration picker writes the seconds.
    ASSERT_TRUE(ui.tap(page->lockRow())); // the row "交易锁定时长"
    ui.settle();
    auto* picker = ui.findByType<ax::AxPickerView>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(ui.spin(picker, 0, 2));
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    ui.advance(400);
    EXPECT_EQ(setting("trade_timeinterval"), QStringLiteral("1800"));
    ui.record(QStringLiteral("trade_login_edition_page"));

    ASSERT_TRUE(ui.typeText(page->accountField(), QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(page->passwordField(), QStringLiteral("111111")));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    // The counter demands the communication password: the second-factor form.
    ASSERT_TRUE(waitFor([&] { return page->currentType() == 2; }));
    EXPECT_EQ(page->safetyType(), 2);
    EXPECT_TRUE(ui.alerts().isEmpty());
    ASSERT_TRUE(ui.find(QStringLiteral("请输入6位通讯密码")));
    ASSERT_TRUE(ui.typeText(page->validateField(), QStringLiteral("222222")));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(waitFor([] { return S::sharedManager().usermodels() && S::sharedManager().usermodels()->allStockAccountReq; }))
        << alertText().toStdString();
    const auto sent = peer.requestsFor(103, 200).last();
    EXPECT_EQ(sent.senderId, 1000);
    EXPECT_EQ(sent.value(QStringLiteral("commpassword")), QStringLiteral("222222"));
    EXPECT_EQ(S::sharedManager().currentAccount(), QStringLiteral("普通交易-1001"));
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>(), &asked);
    // The kept login for renewal is the password step.
    EXPECT_EQ(setting("trade_select_type"), QStringLiteral("普通交易"));
    page->removeFromSuperview();
}

TEST_F(LoginPages, TheSafetySettingDecidesTheSecondFieldAndTheSmsButtonShowsWheneverSmsIsChosen)
{
    struct Case {
        const char* setting;
        const char* last; // trade_select_safety
        int type;
        bool multi;
        QStringList names;
        bool smsButton;
    } cases[] = {
        {"6", "", 6, false, {"短信密码"}, true}, // the only type: no choice row, yet the button
        {"3|6", "", 3, true, {"动态口令", "短信密码"}, false},
        {"3|6", "6", 6, true, {"动态口令", "短信密码"}, true},
        {"3|6", "2", 3, true, {"动态口令", "短信密码"}, false},
        {"0|3", "", 0, false, {"无验证", "动态口令"}, false},
        {"5|3", "", 0, false, {"无验证", "动态口令"}, false},
        {"2|9", "", 2, true, {"通讯密码", "无验证"}, false},
    };
    for (const Case& c : cases) {
        rt("trade_secu_safety", QString::fromLatin1(c.setting));
        rt("trade_select_safety", QString::fromLatin1(c.last));
        std::unique_ptr<QObject> made(
            ax::AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeloginpage"), QVariant()));
        auto* page = dynamic_cast<ax::AxTradeLoginPage*>(made.get());
        ASSERT_TRUE(page);
        window.addSubview(page);
        page->componentWillDisplay();
        ui.settle();
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(page->safetyType(), c.type);
        EXPECT_EQ(page->isMutilSafeType(), c.multi);
        EXPECT_EQ(page->safeTypeNames(), c.names);
        EXPECT_EQ(ui.find(QStringLiteral("获取密码")) != nullptr, c.smsButton);
        EXPECT_EQ(ui.find(QStringLiteral("安全方式")) != nullptr, c.multi);
        page->removeFromSuperview();
    }
}

TEST_F(LoginPages, TheLockTimePageWritesOnlyWholeSecondsFromOneToADay)
{
    std::unique_ptr<QObject> made(ax::AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("tradetimeintervalSetting"), QVariant()));
    auto* page = dynamic_cast<ax::AxTradeintervalSettingPage*>(made.get());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("交易账号锁定时间设置"));
    page->setTop(64);
    window.addSubview(page);
    ui.settle();
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {{"0", "请输入有效数字(1s~86400s)"}, {"86401", "请输入有效数字(1s~86400s)"}, {"", "请输入有效数字(1s~86400s)"},
                 {"1", "修改成功！"}, {"86400", "修改成功！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page->field()->setText(QString());
        // The seconds are tapped on the number pad the field shows, which has no letters.
        ASSERT_TRUE(ui.tap(page->field()));
        ASSERT_EQ(ui.keyboardView(), window.keyboardArea()->systemKeyboard());
        EXPECT_EQ(window.keyboardArea()->systemKeyboard()->layer(), axp::SystemKeyboard::Layer::NumberPad);
        EXPECT_FALSE(ui.tapKey(QStringLiteral("a")));
        ASSERT_TRUE(ui.tapKeys(QString::fromLatin1(c.typed)));
        EXPECT_EQ(page->field()->text(), QString::fromLatin1(c.typed));
        ASSERT_TRUE(ui.tapKey(QStringLiteral("完成")));
        EXPECT_FALSE(ui.keyboardShown());
        const int backs = navigator->backs;
        ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
        EXPECT_EQ(alertText(), QString::fromUtf8(c.message));
        ASSERT_TRUE(ui.pressAlertButton(0));
        ui.settle();
        const bool ok = QString::fromUtf8(c.message) == QStringLiteral("修改成功！");
        EXPECT_EQ(navigator->backs, backs + (ok ? 1 : 0));
        if (ok) {
            EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("trade_timeinterval")).toString(),
                      QString::fromLatin1(c.typed));
        }
    }
    page->removeFromSuperview();
}

TEST_F(LoginPages, TheSwitchPageSkeletonShowsItsConfirmBarOnceWhileClearing)
{
    std::unique_ptr<QObject> made(ax::AxTradeAccountSwitchPage::createPage(QVariant()));
    auto* page = dynamic_cast<ax::AxTradeAccountSwitchPage*>(made.get());
    ASSERT_TRUE(page);
    page->setTop(64);
    window.addSubview(page);
    ui.settle();
    EXPECT_FALSE(ui.find(QStringLiteral("确定")));
    page->navRightBtnPress();
    page->navRightBtnPress(); // a second "清除" changes nothing
    ui.settle();
    EXPECT_TRUE(page->isEditing());
    ASSERT_TRUE(ui.tap(QStringLiteral("确定")));
    EXPECT_FALSE(page->isEditing());
    EXPECT_FALSE(ui.find(QStringLiteral("确定")));
    page->removeFromSuperview();
}
