// The router into trade pages: logs in or registers first where needed, remembers the
// page asked for, and opens it once the login succeeded.
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "platform/NumberText.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/session/AxTradeConfigration.h"

#include <memory>

namespace ax {

namespace {

const QString kTargetPageType = QStringLiteral("AxTradeKey_TargetPageType");
const QString kTradeTypeKey = QStringLiteral("AxTradeKey_TradeType");
const QString kPageComponent = QStringLiteral("AxTradeKey_PageComponent");
const QString kPageParma = QStringLiteral("AxTradeKey_PageParma");
const QString kPageTitle = QStringLiteral("AxTradeKey_PageTitle");
const QString kPageObject = QStringLiteral("AxTradeKey_PageObject");
const QString kTargetLoginType = QStringLiteral("AxTradeKey_TargetLoginType");
const QString kPageActionType = QStringLiteral("AxTradeKey_PageActionType");
const QString kTargetPage = QStringLiteral("targetpage");
const QString kForwardInsert = QStringLiteral("tradeforwordinsertpage");
const QString kTradeHome = QStringLiteral("tradehomepage");

QVariant pageVariant(QObject* page) { return QVariant::fromValue(page); }
QObject* pageOf(const QVariant& v) { return v.value<QObject*>(); }

} // namespace

bool AxTradeConfigration::needsRegistration() const
{
    const AxShellServiceHooks& h = AxShellServiceHooks::shared();
    const bool show = h.isShowRegWhenLogin ? h.isShowRegWhenLogin() : false;
    const bool active = h.isRegActive ? h.isRegActive() : true;
    return show && !active;
}

void AxTradeConfigration::sendOn2003(AxMessage& message)
{
    message.setNumber(kMsgOpenPage);
    AxMessageCenter::sendMessage(message);
}

bool AxTradeConfigration::holdWhileLocked(AxMessage& message)
{
    if (!bLockAndFreezed_)
        return false;
    const QVariantMap params = message.params();
    const std::uint64_t n = message.number();
    const bool opensForLoggedIn =
        n == kMsgSwitchAccount ? checkIsLoginedAccount(params.value(QStringLiteral("tradeaccount")).toString())
        : n == kMsgActiveAndLogin || n == kMsgLoggedIn ? false
                                                        : currentAccountLoginstatus();
    if (!opensForLoggedIn)
        return false;
    HeldRequest h;
    h.number = n;
    h.params = params;
    h.hadTarget = params.contains(kTargetPage);
    h.target = pageOf(params.value(kTargetPage));
    held_ = std::move(h);
    bforwordToTradePage_ = true;
    tryToUnlockFreeze();
    return true;
}

void AxTradeConfigration::resumeHeldRequest()
{
    if (!held_)
        return;
    HeldRequest h = std::move(*held_);
    held_.reset();
    bforwordToTradePage_ = false;
    if (h.reopen) {
        h.reopen();
        return;
    }
    if (h.hadTarget && !h.target)
        return; // the page asked for is gone
    AxMessage m(h.number);
    m.setParams(h.params);
    distributeTradeMessage(m);
}

void AxTradeConfigration::distributeTradeMessage(AxMessage& message)
{
    if (holdWhileLocked(message))
        return;
    const QVariantMap params = message.params();
    switch (message.number()) {
    case kMsgSwitchAccount: {
        const QString key = params.value(QStringLiteral("tradeaccount")).toString();
        if (checkIsLoginedAccount(key)) {
            changedAccount(key);
            if (AxNotifyCenterHooks* n = AxNotifyCenterHooks::installed(); n && n->infoCenterType() != 2)
                n->registerDevice(false);
            const QStringList parts = key.split(QLatin1Char('-'));
            if (parts.size() >= 2 && !parts[1].trimmed().isEmpty()) {
                navigator().removeTradePages();
                sendOn2003(message);
            }
            return;
        }
        tradePagesDict_.insert(kPageActionType, QStringLiteral("tradehome"));
        message.setNumber(kMsgLoggedIn);
        activeAndLogin(message);
        return;
    }
    case kMsgActiveAndLogin:
        message.setNumber(kMsgLoggedIn);
        activeAndLogin(message);
        return;
    case kMsgLoggedIn:
        sendOn2003(message);
        return;
    default:
        if (currentAccountLoginstatus())
            sendOn2003(message);
        else
            activeAndLogin(message);
        return;
    }
}

void AxTradeConfigration::enterTradePageWithParam(const QVariantMap& param)
{
    const int type = param.value(kTargetPageType).toInt();
    if (type == 1 || type == 2)
        return;
    QObject* page = nullptr;
    if (type == 9) {
        page = navigator().createPage(param.value(kPageComponent).toString(), param.value(kPageParma).toMap());
        if (auto* shown = dynamic_cast<AxPage*>(page); shown && param.contains(kPageTitle))
            shown->setTitle(param.value(kPageTitle).toString()); // the bar shows the function's title
        else if (page && param.contains(kPageTitle))
            page->setProperty("title", param.value(kPageTitle));
    } else if (type == 8) {
        page = pageOf(param.value(kPageObject));
    } else {
        navigator().back();
        return;
    }
    if (!page)
        return;
    AxMessage m(kMsgOpenPage);
    QVariantMap p;
    p.insert(kTargetPage, pageVariant(page));
    m.setParams(p);
    AxMessageCenter::sendMessage(m);
}

void AxTradeConfigration::enterTradePageWithComponent(const QString& component, const QVariantMap& param,
                                                      const QString& title, int type)
{
    if (bLockAndFreezed_ && !needsRegistration() && loginstatusForType(type)) {
        // Locked: the page waits for the unlock instead of opening behind the prompt.
        HeldRequest h;
        h.reopen = [this, component, param, title, type] { enterTradePageWithComponent(component, param, title, type); };
        held_ = std::move(h);
        bforwordToTradePage_ = true;
        tryToUnlockFreeze();
        return;
    }
    tradePagesDict_.clear();
    tradePagesDict_.insert(kTradeTypeKey, type);
    tradePagesDict_.insert(kTargetPageType, 9);
    tradePagesDict_.insert(kPageComponent, component);
    if (!param.isEmpty())
        tradePagesDict_.insert(kPageParma, param);
    if (!title.isEmpty())
        tradePagesDict_.insert(kPageTitle, title);
    if (needsRegistration()) {
        if (QObject* reg = navigator().createPage(QStringLiteral("activepage"), {}))
            navigator().addPageToTop(reg, 0);
    } else if (loginstatusForType(type)) {
        if (type >= kStock && type <= kOption && type != currentTradeType_) {
            if (const std::optional<QString> last = getLastLoginedAccount(type)) {
                changedAccount(*last);
                if (observer())
                    observer()->changePickerView();
            }
        }
        const QVariantMap route = tradePagesDict_;
        tradePagesDict_.clear();
        enterTradePageWithParam(route);
    } else {
        regSuccessAndRedirectPage();
    }
    tryToUnlockFreeze();
}

void AxTradeConfigration::fastBuyWithParams(const QVariantMap& params)
{
    QVariantMap p = params;
    p.insert(QStringLiteral("EntrustDirection"), QStringLiteral("0"));
    p.insert(QStringLiteral("fastBuy"), QStringLiteral("buy"));
    if (AxTradeSessionHooks* h = AxTradeSessionHooks::installed())
        h->setIsFromTradeMenu(false);
    fastTradeWithParams(p);
}

void AxTradeConfigration::fastSellWithParams(const QVariantMap& params)
{
    QVariantMap p = params;
    p.insert(QStringLiteral("EntrustDirection"), QStringLiteral("1"));
    p.insert(QStringLiteral("fastSell"), QStringLiteral("sell"));
    fastTradeWithParams(p);
}

QVariantMap AxTradeConfigration::particularConvertForThreeBoad(const QVariantMap& params)
{
    QVariantMap out;
    std::int64_t direction = 0;
    if (params.contains(QStringLiteral("EntrustDirection"))) {
        out.insert(QStringLiteral("EntrustDirection"), params.value(QStringLiteral("EntrustDirection")));
        direction = axp::leadingInteger(params.value(QStringLiteral("EntrustDirection")).toString());
    }
    out.insert(QStringLiteral("entrustType"), QString::fromLatin1(std::to_string(direction + 2).c_str()));
    if (params.contains(QStringLiteral("basicInfo")))
        out.insert(QStringLiteral("basicInfo"), params.value(QStringLiteral("basicInfo")));
    return out;
}

// The stock is the quote pages' security under "basicInfo"; without one the kind of
// trade alone decides.
void AxTradeConfigration::fastTradeWithParams(const QVariantMap& params)
{
    const auto stock = params.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    QVariantMap p = params;
    QString target;
    int type = kStock;
    if (stock && stock->threeBoad()) {
        // The share-transfer order page needs the function "1-21-30" of "general"; the
        // function configuration is checked through the requirement of the same id.
        if (!AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-30"))) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("本版本暂不支持股转交易。"), QStringLiteral("提示"));
            return;
        }
        p = particularConvertForThreeBoad(params);
        target = QStringLiteral("ntmentrust");
    } else if (stock && stock->HKStock() &&
               !AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-39"))) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("不支持港股交易"), QStringLiteral("提示"));
        return;
    }
    tradePagesDict_.clear();
    if (bLockAndFreezed_)
        bforwordToTradePage_ = true;
    if (target.isEmpty()) {
        const int layout = stock ? stock->layoutType() : 0;
        if (layout == 8) {
            target = QStringLiteral("huGangTongTradeHomePage");
        } else if (layout == 7) {
            target = QStringLiteral("optionentrust");
            type = kOption;
        } else {
            switch (axp::leadingInteger(params.value(QStringLiteral("EntrustTradeType")).toString())) {
            case 1: target = QStringLiteral("firstpage"); type = kFutures; break;
            case 2: target = QStringLiteral("newtrademarginlistpage"); type = kMargin; break;
            case 3: target = QStringLiteral("optionhome"); type = kOption; break;
            default: target = QStringLiteral("tradestocklistpage"); break;
            }
        }
    }
    AxTradeNavigator& nav = navigator();
    if (nav.currentMenuID() == kTradeMenu && nav.currentStackEmpty() && target != kTradeHome)
        if (QObject* home = nav.createPage(kTradeHome, {}))
            nav.insertPageToTop(home);
    enterTradePageWithComponent(target, p, QString(), type);
}

bool AxTradeConfigration::shouldDirectToPage(const QString& c)
{
    static const QStringList pages{QStringLiteral("fundSubscribePage"),   QStringLiteral("fundPurchasePage"),
                                   QStringLiteral("fundRedeemPage"),      QStringLiteral("bjhgPageList"),
                                   QStringLiteral("fundFirstpage"),       QStringLiteral("OTCBankProductSubscribePage"),
                                   QStringLiteral("OTCBankProductPurchasePage"),
                                   QStringLiteral("OTCStockProductSubscribePage"), QStringLiteral("OTCStockProductPurchasePage"),
                                   QStringLiteral("OTCServiceProductBuyPage"), QStringLiteral("huGangTongTradeHomePage")};
    return pages.contains(c);
}

void AxTradeConfigration::loginToHomePage()
{
    AxTradeNavigator& nav = navigator();
    nav.reloadMenuAtSelected(kTradeMenu);
    QObject* page = nav.bottomPageOfCurrentStack();
    if (!page)
        page = nav.createPage(kTradeHome, {});
    if (page)
        nav.addPageToTop(page, 0);
    if (bLockAndFreezed_) {
        bforwordToTradePage_ = true;
        tryToUnlockFreeze();
    }
}

void AxTradeConfigration::loginToStockTradePage(const QString& component, const QVariantMap& params)
{
    AxTradeNavigator& nav = navigator();
    nav.reloadMenuAtSelected(kTradeMenu);
    if (component.isEmpty()) {
        QObject* page = nav.bottomPageOfCurrentStack();
        if (!page)
            page = nav.createPage(kTradeHome, {});
        if (page)
            nav.addPageToTop(page, 0);
        return;
    }
    if (nav.currentStackEmpty() && component != kTradeHome)
        if (QObject* home = nav.createPage(kTradeHome, {}))
            nav.insertPageToTop(home);
    // The futures edition's trade home is the futures home: asked as a stock page, its
    // login would preset a type the edition does not offer and the redirect would refuse
    // the futures account.
    const bool futuresHome =
        AxRequirementsConfig::sharedManager().getAppType() == 2 && component == tradeHomePageName();
    enterTradePageWithComponent(component, params, QString(), futuresHome ? kFutures : kStock);
}

void AxTradeConfigration::directToTradePage(const QString& component, const QVariantMap& params)
{
    if (bLockAndFreezed_)
        bforwordToTradePage_ = true;
    AxTradeNavigator& nav = navigator();
    if (nav.currentMenuID() == kTradeMenu && nav.currentStackEmpty() && component != kTradeHome)
        if (QObject* home = nav.createPage(kTradeHome, {}))
            nav.insertPageToTop(home);
    enterTradePageWithComponent(component, params, QString(), kStock);
}

void AxTradeConfigration::newLoginToHomePage()
{
    AxTradeNavigator& nav = navigator();
    QObject* bottom = nav.bottomPageOfCurrentStack();
    if (!bottom || nav.componentIdOf(bottom) != kTradeHome)
        return;
    tradePagesDict_.clear();
    tradePagesDict_.insert(kTargetLoginType, 5);
    tradePagesDict_.insert(kTradeTypeKey, kAnyType);
    tradePagesDict_.insert(kTargetPageType, 8);
    tradePagesDict_.insert(kPageObject, pageVariant(bottom));
    if (!needsRegistration())
        regSuccessAndRedirectPage();
    else if (QObject* reg = nav.createPage(QStringLiteral("activepage"), {}))
        nav.addPageToTop(reg, 0);
}

void AxTradeConfigration::loginWebPage(const QString& component)
{
    const bool userLogin =
        AxConfigration::readConfigWithKey(QStringLiteral("isUserLogin")).toString() == QLatin1String("YES");
    QObject* page = nullptr;
    if (userLogin || currentAccountLoginstatus())
        page = navigator().createPage(component, {});
    else
        page = navigator().createPage(QStringLiteral("caopanloginpage"), {{QStringLiteral("webAction"), component}});
    if (page)
        navigator().addPageToTop(page, 1);
}

void AxTradeConfigration::prepareParamForStockHomePage()
{
    AxTradeNavigator& nav = navigator();
    if (nav.currentStackEmpty())
        if (QObject* home = nav.createPage(kTradeHome, {}))
            nav.insertPageToTop(home);
    tradePagesDict_.insert(kTargetPageType, 9);
    tradePagesDict_.insert(kPageComponent, QStringLiteral("tradestocklistpage"));
    tradePagesDict_.insert(kTradeTypeKey, kStock);
}

void AxTradeConfigration::switchToStockHomePage()
{
    if (currentTradeType_ != kStock) {
        bool switched = false;
        for (const QString& key : getCurrLoginedAccounts()) {
            const QStringList parts = key.split(QLatin1Char('-'));
            if (!checkIsLoginedAccount(key) || parts.size() != 2 || parts[0].trimmed() != tradeTypeNameForType(kStock))
                continue;
            changedAccount(key);
            if (AxNotifyCenterHooks* n = AxNotifyCenterHooks::installed(); n && n->infoCenterType() != 2)
                n->registerDevice(false);
            navigator().displayNotification(QStringLiteral("当前账号已自动切换"));
            switched = true;
            break;
        }
        if (!switched) {
            AxMessage m(kMsgTradePage);
            activeAndLogin(m);
            return;
        }
    }
    AxTradeNavigator& nav = navigator();
    AxMessage m(kMsgOpenPage);
    QVariantMap mp;
    QVariantMap params = tradePagesDict_.value(kPageParma).toMap();
    if (params.isEmpty() &&
        AxConfigration::readConfigWithKey(QStringLiteral("business_type_flag")).toString() == QLatin1String("lumKT"))
        params.insert(QStringLiteral("type"), QStringLiteral("1"));
    QString target = QStringLiteral("tradestocklistpage");
    if (tradePagesDict_.contains(kPageComponent) &&
        tradePagesDict_.value(kPageComponent).toString() != QStringLiteral("tradestocklistpage")) {
        mp.insert(kForwardInsert, pageVariant(nav.createPage(QStringLiteral("tradestocklistpage"), {})));
        target = tradePagesDict_.value(kPageComponent).toString();
    }
    mp.insert(kTargetPage, pageVariant(nav.createPage(target, params)));
    m.setParams(mp);
    tradePagesDict_.clear();
    distributeTradeMessage(m);
}

void AxTradeConfigration::activeAndLogin(AxMessage& message)
{
    tradePageType_ = message.number();
    const QVariantMap params = message.params();
    // The page asked for is kept under the message number and opened after the login.
    if (params.contains(kTargetPage)) {
        tradePagesDict_.insert(QString::fromLatin1(std::to_string(message.number()).c_str()), params.value(kTargetPage));
        filedTarget_ = pageOf(params.value(kTargetPage));
    }
    QObject* page = nullptr;
    if (!needsRegistration()) {
        QVariantMap p;
        p.insert(QStringLiteral("tradeaccount"), params.value(QStringLiteral("tradeaccount")).toString());
        if (params.contains(QStringLiteral("type")))
            p.insert(QStringLiteral("type"), params.value(QStringLiteral("type")));
        page = navigator().createPage(QStringLiteral("tradeloginpage"), p);
    } else {
        page = navigator().createPage(QStringLiteral("activepage"), {});
    }
    if (page)
        navigator().addPageToTop(page, 0);
}

void AxTradeConfigration::activeWithoutAction()
{
    tradePagesDict_.clear();
    tradePagesDict_.insert(kTargetLoginType, 4);
}

void AxTradeConfigration::regSuccessAndRedirectPage()
{
    int loginType = 5;
    if (tradePagesDict_.contains(kTargetLoginType)) {
        loginType = tradePagesDict_.value(kTargetLoginType).toInt();
    } else if (tradePagesDict_.contains(kTradeTypeKey)) {
        const int t = tradePagesDict_.value(kTradeTypeKey).toInt();
        loginType = t >= kStock && t <= kOption ? t : 5;
    }
    switch (loginType) {
    case kStock:
    case kFutures:
    case kMargin:
    case kOption: appointTypeForLogin_ = loginType; break;
    case 4: {
        const QVariantMap route = tradePagesDict_;
        tradePagesDict_.clear();
        enterTradePageWithParam(route);
        return;
    }
    case 5: appointTypeForLogin_ = kAnyType; break;
    default: navigator().back(); return;
    }
    if (QObject* login = navigator().createPage(QStringLiteral("tradeloginpage"), {}))
        navigator().addPageToTop(login, 1);
}

void AxTradeConfigration::redirectToTradePage()
{
    if (!loginstatus())
        return;
    AxTradeNavigator& nav = navigator();
    const QVariantMap route = tradePagesDict_;
    tradePagesDict_.clear();
    const int targetType = route.value(kTargetPageType).toInt();
    if (targetType != 0) {
        int type = route.value(kTradeTypeKey).toInt();
        if (type == kAnyType) {
            type = currentTradeType_;
            appointTypeForTradeHomePage_ = type;
        }
        if (type == currentTradeType_) {
            enterTradePageWithParam(route);
        } else {
            nav.displayNotification(QStringLiteral("登录成功的类型和选择的不合而中止处理"));
            nav.back();
        }
        return;
    }
    const QString home = tradeHomePageName();
    const QVariantMap params = route.value(kPageParma).toMap();
    AxMessage m;
    QVariantMap mp;
    const QString filed = QString::fromLatin1(std::to_string(tradePageType_).c_str());
    QPointer<QObject> asked = filedTarget_;
    filedTarget_.clear();
    if (route.contains(kTradeTypeKey) && route.value(kTradeTypeKey).toInt() == kStock &&
        route.contains(kPageComponent) && currentTradeType_ == kStock) {
        const QString component = route.value(kPageComponent).toString();
        m.setNumber(kMsgOpenPage);
        mp.insert(kTargetPage, pageVariant(nav.createPage(component, params)));
        if (component != home)
            mp.insert(kForwardInsert, pageVariant(nav.createPage(home, params)));
    } else if (route.contains(filed) && asked) {
        // The page whose request needed this login.
        m.setNumber(tradePageType_);
        mp.insert(kTargetPage, pageVariant(asked.data()));
    } else {
        m.setNumber(tradePageType_);
        const QString action = route.value(kPageActionType).toString();
        if (action == QLatin1String("tradehome") || action.isEmpty() || !shouldDirectToPage(action)) {
            mp.insert(kTargetPage, pageVariant(nav.createPage(home, params)));
        } else if (currentTradeType_ != kStock) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("当前账号无权限，请进行账号切换或者重新登陆。"),
                                              QStringLiteral("提示"));
            mp.insert(kTargetPage, pageVariant(nav.createPage(home, params)));
        } else {
            mp.insert(kTargetPage, pageVariant(nav.createPage(action, params)));
            mp.insert(kForwardInsert, pageVariant(nav.createPage(home, params)));
        }
    }
    m.setParams(mp);
    distributeTradeMessage(m);
}

QString AxTradeConfigration::entrustPageOfCurrentTrade() const
{
    if (!loginstatus())
        return QStringLiteral("tradestocklistpage");
    switch (currentTradeType_) {
    case kMargin: return QStringLiteral("marginentrust");
    case kFutures: return QStringLiteral("futsentrustpage");
    case kOption: return QStringLiteral("optionhome");
    default: return QStringLiteral("tradestocklistpage");
    }
}

QString AxTradeConfigration::tradeHomePageName() const
{
    if (AxRequirementsConfig::sharedManager().getAppType() == 2)
        return QStringLiteral("firstpage");
    if (!loginstatus())
        return AxConfigration::readConfigWithKey(QStringLiteral("trade_select_type")).toString() == QStringLiteral("融资融券")
                   ? QStringLiteral("marginhome")
                   : QStringLiteral("tradestocklistpage");
    switch (currentTradeType_) {
    case kMargin: return QStringLiteral("marginhome");
    case kFutures: return QStringLiteral("firstpage");
    case kOption: return QStringLiteral("optionhome");
    default: return QStringLiteral("tradestocklistpage");
    }
}

} // namespace ax
