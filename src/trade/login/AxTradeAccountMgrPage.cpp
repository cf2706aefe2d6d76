#include "trade/login/AxTradeAccountMgrPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/session/AxTradeConfigration.h"

#include <QCoreApplication>

namespace ax {

AX_REGISTER_FACTORY(AxTradeAccountMgrPage, "createPage:", &AxTradeAccountMgrPage::createPage);

namespace {
using S = AxTradeConfigration;
}

QObject* AxTradeAccountMgrPage::createPage(const QVariant&)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeAccountMgrPage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("账号管理"));
    return page;
}

AxTradeAccountMgrPage::AxTradeAccountMgrPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    auto* row = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 14, frame.width(), 44), this);
    row->setBackgroundColor(Qt::white);
    row->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { accountSwitchPress(); }, this);
    auto* caption = new axp::Label(axp::Rect(10, 11.5, 100, 21), row);
    caption->setText(QStringLiteral("账号切换"));
    caption->setFont(axp::Font::systemFont(16));
    caption->setBackgroundColor(Qt::transparent);
    caption->setUserInteractionEnabled(false);
    currAccountLabel_ = new axp::Label(axp::Rect(frame.width() - 115, 11.5, 100, 21), row);
    currAccountLabel_->setFont(axp::Font::systemFont(16));
    currAccountLabel_->setTextAlignment(axp::TextAlignment::Right);
    currAccountLabel_->setTextColor(Qt::gray);
    currAccountLabel_->setBackgroundColor(Qt::transparent);
    currAccountLabel_->setUserInteractionEnabled(false);
    logoutBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, frame.height() - 44, frame.width(), 44), this);
    logoutBtn_->setBackgroundColor(Qt::white);
    logoutBtn_->setTitle(QStringLiteral("注销"));
    logoutBtn_->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#4393fe")));
    logoutBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { logoutBtnPress(); }, this);
}

AxTradeAccountMgrPage::~AxTradeAccountMgrPage()
{
    if (logoutAlert_) {
        logoutAlert_->setDelegate(nullptr);
        logoutAlert_->dismissWithClickedButtonIndex(1, false);
    }
    if (pickerViewSheet_) {
        pickerViewSheet_->setSheetDelegate(nullptr);
        pickerViewSheet_->disMissView();
    }
}

void AxTradeAccountMgrPage::componentWillDisplay() { logoutBtn_->setHidden(!S::sharedManager().loginstatus()); }

void AxTradeAccountMgrPage::componentDidDisplay()
{
    S::sharedManager().setAppointTypeForTradeHomePage(S::kAnyType);
    refrushCurrentAccount();
}

void AxTradeAccountMgrPage::refrushCurrentAccount()
{
    const std::optional<QString> key = S::sharedManager().currentAccount();
    currAccountLabel_->setText(key ? AxTradeSubTitleWidgets::maskedAccount(key->split(QLatin1Char('-')).last()) : QString());
}

QStringList AxTradeAccountMgrPage::readTradeAccountArray()
{
    const S& s = S::sharedManager();
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    QStringList list;
    auto addRemembered = [&](const char* key) {
        const QString text = AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString();
        for (const QString& raw : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString k = raw.trimmed();
            if (!k.isEmpty())
                list << (s.accountLoginStatus(k) ? k + QLatin1Char('*') : k);
        }
    };
    addRemembered("trade_account_secu");
    if (req.checkFunctionAddedWithId(QStringLiteral("1-21-9")))
        addRemembered("trade_account_margin");
    addRemembered("trade_account_futs");
    if (req.checkFunctionAddedWithId(QStringLiteral("1-21-24")))
        addRemembered("trade_account_option");
    for (const QString& k : s.getCurrLoginedAccounts())
        if (s.accountLoginStatus(k) && !list.contains(k + QLatin1Char('*')))
            list << k + QLatin1Char('*');
    list << S::kAddAccount;
    return list;
}

void AxTradeAccountMgrPage::accountSwitchPress() { showPickViewForTag(0); }

void AxTradeAccountMgrPage::showPickViewForTag(int tag)
{
    if (tag != 0 || pickerViewSheet_)
        return;
    // The accounts as they are now: one logged out or in since the last opening is
    // neither offered nor missed.
    arrayForTradeAccount_ = readTradeAccountArray();
    auto* picker = new AxPickerView(1);
    picker->setTag(0);
    picker->setDataSourceOne(*arrayForTradeAccount_);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择账号"));
    sheet->setSheetDelegate(this);
    pickerViewSheet_ = sheet;
    sheet->show();
    int row = 0;
    const std::optional<QString> current = S::sharedManager().currentAccount();
    for (int i = 0; current && i < arrayForTradeAccount_->size(); ++i)
        if (arrayForTradeAccount_->at(i).endsWith(QLatin1Char('*')) && arrayForTradeAccount_->at(i).contains(*current)) {
            row = i;
            break;
        }
    picker->selectRow(row, 0, false);
}

void AxTradeAccountMgrPage::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    if (!picker || picker->tag() != 0 || !picker->dataSourceOne() || picker->dataSourceOne()->isEmpty())
        return;
    executeSwitchAccount(picker->dataSourceOne()->value(int(picker->currentrow())));
}

void AxTradeAccountMgrPage::executeSwitchAccount(const QString& entry)
{
    S& s = S::sharedManager();
    if (entry == S::kAddAccount) {
        s.newLoginToHomePage();
        return;
    }
    const QString key = QString(entry).remove(QLatin1Char('*'));
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        return;
    const int type = S::tradeType(parts[0].trimmed());
    QObject* bottom = s.navigator().bottomPageOfCurrentStack();
    if (!bottom)
        return;
    s.setAppointTypeForTradeHomePage(type);
    if (s.checkIsLoginedAccount(key)) {
        s.changedAccount(key);
        s.navigator().addPageToTop(bottom, 2);
        return;
    }
    s.setAppointTypeForLogin(type);
    QVariantMap& dict = s.tradePagesDict();
    dict.clear();
    dict.insert(QStringLiteral("AxTradeKey_TargetLoginType"), type);
    dict.insert(QStringLiteral("AxTradeKey_TradeType"), type);
    dict.insert(QStringLiteral("AxTradeKey_TargetPageType"), 8);
    dict.insert(QStringLiteral("AxTradeKey_PageObject"), QVariant::fromValue(bottom));
    AxMessage m(0);
    m.setParams({{QStringLiteral("tradeaccount"), key}});
    s.activeAndLogin(m);
}

void AxTradeAccountMgrPage::logoutBtnPress()
{
    if (logoutAlert_ || !S::sharedManager().loginstatus())
        return;
    auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("确认注销?"), this, QStringLiteral("确定"),
                                     {QStringLiteral("取消")});
    logoutAlert_ = alert;
    alert->show();
}

void AxTradeAccountMgrPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert != logoutAlert_)
        return;
    logoutAlert_.clear();
    if (index != alert->cancelButtonIndex())
        return;
    // After the alert has gone. The call is not the page's: the logout takes this page
    // off the trade stack.
    axp::after(100, QCoreApplication::instance(), [] {
        S& s = S::sharedManager();
        s.logoutAllAccount(true);
        s.navigator().displayNotification(loggedOutText());
    });
}

} // namespace ax
