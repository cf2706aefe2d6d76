#include "trade/home/AxOtherTradePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/login/AxTradeAccountMgrPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxOtherTradePage, "createPage:", &AxOtherTradePage::createPage);

namespace {

using S = AxTradeConfigration;

axp::Button* makeButton(const axp::Rect& frame, const char* colour, const QString& title, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, frame, parent);
    b->setBackgroundColor(uiColor(colour));
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setTitleColor(Qt::darkGray, axp::ControlStateHighlighted);
    b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(15));
    b->setCornerRadius(4);
    return b;
}

} // namespace

QObject* AxOtherTradePage::createPage(const QVariant&)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxOtherTradePage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("更多交易"));
    return page;
}

AxOtherTradePage::AxOtherTradePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(uiColor("#FAFAFA"));
    displayDataControls();
}

AxOtherTradePage::~AxOtherTradePage()
{
    logoutTimer_.invalidate();
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

QString AxOtherTradePage::accountText(const std::optional<QString>& key, const QString& clientName)
{
    QString text;
    if (key) {
        const QString number = key->split(QLatin1Char('-')).last();
        text = number.size() >= 5 ? QString(number.size() - 4, QLatin1Char('*')) + number.right(4) : *key;
    }
    if (!clientName.isEmpty())
        text += QStringLiteral("   (%1)").arg(clientName);
    return text;
}

void AxOtherTradePage::displayDataControls()
{
    if (userAccoutLabel_)
        return;
    const qreal w = axp::Screen::main().pageSize().width();
    const bool tall = axp::Screen::main().height() == 568;
    const S& s = S::sharedManager();
    const AxUserTradeInfoModels* record = s.usermodels();

    auto* head = new axp::ImageView(axp::Rect(8, 8, 34, 34), this);
    head->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("account_head")));
    head->setBackgroundColor(Qt::transparent);
    // Wide enough for a whole key with the client name, up to the switch button.
    userAccoutLabel_ = new axp::Label(axp::Rect(50, 8, w - 108 - 54, 21), this);
    userAccoutLabel_->setTextColor(uiColor("#383838"));
    userAccoutLabel_->setFont(AxConfigrationHelpers::systemFontOfSize(15));
    userAccoutLabel_->setAdjustsFontSizeToFitWidth(true);
    userAccoutLabel_->setMinimumScaleFactor(0.8);
    userAccoutLabel_->setBackgroundColor(Qt::transparent);
    userAccoutLabel_->setText(accountText(s.currentAccount(), record ? record->clientName : QString()));
    userLastLoginTimeLabel_ = new axp::Label(axp::Rect(50, 25, 120, 21), this);
    userLastLoginTimeLabel_->setTextColor(uiColor("#868686"));
    userLastLoginTimeLabel_->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    userLastLoginTimeLabel_->setBackgroundColor(Qt::transparent);
    userLastLoginTimeLabel_->setText(record && !record->lastLoginTime.isEmpty() ? record->lastLoginTime
                                                                               : QStringLiteral("<未知>"));
    switchAccountBtn_ = makeButton(axp::Rect(w - 108, 8, 100, 34), "#FF960E", QStringLiteral("账号切换"), this);
    switchAccountBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { startSwitchAccount(); }, this);
    markLabel_ = new axp::Label(axp::Rect(0, 50, w, 30), this);
    markLabel_->setBackgroundColor(QColor(243, 243, 244));
    markLabel_->setTextColor(QColor(134, 134, 134));
    markLabel_->setFont(AxConfigrationHelpers::systemFontOfSize(15));
    markLabel_->setBorderWidth(1);
    markLabel_->setBorderColor(QColor(203, 203, 203));
    markLabel_->setText(QStringLiteral("  其他交易"));
    const int type = s.currentTradeType() == S::kMargin ? 2 : s.currentTradeType() == S::kOption ? 3 : 1;
    listSudokuWidget_ = new AxSudokuWidget(axp::Rect(0, 80, w, tall ? 327 : 273), 4, type, this);
    listSudokuWidget_->setDelegate(this);
    logoutAccountBtn_ = makeButton(axp::Rect(40, tall ? 437 : 373, w - 80, 34), "#CA091F", QStringLiteral("退出账号"), this);
    logoutAccountBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { startLogoutAccout(); }, this);
}

QStringList AxOtherTradePage::initPickerViewData()
{
    // The same rows as the account management page's picker.
    return AxTradeAccountMgrPage::readTradeAccountArray();
}

void AxOtherTradePage::startSwitchAccount()
{
    if (sheet_)
        return;
    // The accounts as they are now, not as they were at the first opening.
    rows_ = initPickerViewData();
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(*rows_);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择账号"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    const std::optional<QString> current = S::sharedManager().currentAccount();
    const int row = AxConfigrationHelpers::selectPickViewIndex(
        *rows_, current ? std::optional<QString>(*current + QLatin1Char('*')) : std::nullopt);
    picker->selectRow(row < 0 ? 0 : row, 0, false);
}

void AxOtherTradePage::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    if (!picker || !picker->dataSourceOne() || picker->dataSourceOne()->isEmpty())
        return;
    switchToAccountRow(picker->dataSourceOne()->value(int(picker->currentrow())));
}

void AxOtherTradePage::switchToAccountRow(const QString& row)
{
    S& s = S::sharedManager();
    if (row == S::kAddAccount) {
        s.newLoginToHomePage();
        return;
    }
    if (s.currentAccount() && row == *s.currentAccount())
        return;
    const QStringList parts = row.split(QLatin1Char('-'));
    if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        return;
    const QString key = QString(row).remove(QLatin1Char('*'));
    const int type = S::tradeType(parts[0].trimmed());
    const QString home = type == S::kStock    ? QStringLiteral("tradestocklistpage")
                         : type == S::kMargin ? QStringLiteral("marginhome")
                         : type == S::kOption ? QStringLiteral("optionhome")
                                              : QString();
    if (home.isEmpty())
        return; // futures accounts are not switched to here
    s.setAppointTypeForLogin(type);
    AxMessage message(S::kMsgSwitchAccount);
    message.setParams({{QStringLiteral("targetpage"),
                        QVariant::fromValue(AxComponentFactory::createAndRegComponent(home, QVariant(), QStringLiteral("tradehome")))},
                       {QStringLiteral("tradeaccount"), key}});
    s.distributeTradeMessage(message);
}

void AxOtherTradePage::startLogoutAccout()
{
    // "确定" stands in the cancel position: index 0 confirms.
    auto* alert = new axp::AlertView(QString(), QStringLiteral("是否退出当前交易账号"), this, QStringLiteral("确定"),
                                     {QStringLiteral("取消")});
    alert->show();
}

void AxOtherTradePage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (index != alert->cancelButtonIndex())
        return;
    // After the alert has gone.
    logoutTimer_.start(100, false, [this] { tradeLogout(); }, this);
}

void AxOtherTradePage::tradeLogout() { S::sharedManager().logout(); }

void AxOtherTradePage::OnSudokuClick(const QString& requirementId)
{
    AxViewController::sharedManager().forwordWithMenuOnClick(AxMenuItemInfo::menuIDFromRequireID(requirementId));
}

} // namespace ax
