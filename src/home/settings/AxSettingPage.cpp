#include "home/settings/AxSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxOpenableAddress.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "config/AxURLUtil.h"
#include "home/AxHomeSettings.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "platform/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <thread>

namespace ax {

AX_REGISTER_FACTORY(AxSettingPage, "createSettingPage:", &AxSettingPage::createSettingPage);
extern const bool kAxSettingPageRegistered = true;

namespace {
QString userDefault(const char* key) { return AxConfigration::readUserDefaultWithKey(QString::fromLatin1(key)).toString(); }
const QColor kGroupedBackground(0xef, 0xef, 0xf4);

// What a row shows and does: the row table, one entry per row name.
struct RowSpec {
    std::function<std::pair<QString, QString>(AxSettingPage&)> texts;
    bool disclosure = false;
    std::function<void(AxSettingPage&)> tap;
};
} // namespace

QObject* AxSettingPage::createSettingPage(const QVariant&)
{
    auto* page = new AxSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(21));
    const QString titleId = AxRequirementsConfig::sharedManager().getAppType() == 2 ? QStringLiteral("2-3") : QStringLiteral("1-20");
    page->setTitle(AxRequirementsConfig::sharedManager().desktopNameWithID(titleId).value_or(QStringLiteral("系统设置")));
    return page;
}

QList<QStringList> AxSettingPage::sectionsFor(bool messageCentre, bool lockSwitch, bool cultural, bool recommend, bool feedback)
{
    QStringList system;
    if (messageCentre)
        system = lockSwitch ? QStringList{"reset", "notify_center", "sitechoice", "affiche", "securityinformation", "reg_active", "trade_timeinterval"}
                            : QStringList{"reset", "notify_center", "sitechoice", "affiche", "reg_active", "trade_timeinterval"};
    else if (cultural)
        system = {"reset", "sitechoice", "affiche", "trade_timeinterval"};
    else
        system = lockSwitch ? QStringList{"reset", "sitechoice", "affiche", "securityinformation", "reg_active", "trade_timeinterval"}
                            : QStringList{"reset", "sitechoice", "affiche", "reg_active", "trade_timeinterval"};
    QStringList help{"help"};
    if (recommend) help << "recommend";
    return {system, {"traffic", "reset_traffic"}, help, feedback ? QStringList{"feedback", "about"} : QStringList{"about"}};
}

AxSettingPage::AxSettingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(kGroupedBackground);
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    sections_ = sectionsFor(AxNotifyInfoCenter::defaultCenter().isEnabled(), req.checkFunctionAddedWithId(QStringLiteral("1-21-20")),
                            req.getAppType() == 3, req.checkFunctionAddedWithId(QStringLiteral("1-28")),
                            !configText("web_evaluation_url").isEmpty());
    table_ = new axp::TableView(axp::Rect(0, 0, axp::Screen::main().bounds().width(), frame.height() - 44),
                                axp::TableViewStyle::Grouped, this);
    table_->setDataSource(this);
    table_->setDelegate(this);
    alertLink_ = std::make_unique<AlertLink>(this);
    resetAlert();
    trafficAlert();
}

AxSettingPage::~AxSettingPage()
{
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
    for (axp::AlertView* a : {resetAlert_.data(), trafficAlert_.data()})
        if (a && !a->isVisible()) delete a;
}

axp::AlertView* AxSettingPage::resetAlert()
{
    if (!resetAlert_)
        resetAlert_ = new axp::AlertView(QStringLiteral("提示"),
                                         QStringLiteral("重置系统数据会清除已经保存的数据(自选信息、手机号码注册信息等)，确定执行？"),
                                         alertLink_.get(), QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
    return resetAlert_;
}

axp::AlertView* AxSettingPage::trafficAlert()
{
    if (!trafficAlert_)
        trafficAlert_ = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("确定重置流量统计？"), alertLink_.get(), QString(),
                                           {QStringLiteral("确定"), QStringLiteral("取消")});
    return trafficAlert_;
}

bool AxSettingPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::StartPageScrollEvent || sel == AxSel::StopPageScrollEvent ||
           sel == AxSel::AdjustForContentSize;
}

void AxSettingPage::adjustForContentSize(const axp::Size& size) { table_->setFrame(axp::Rect(axp::Point(0, 0), size)); }

void AxSettingPage::componentDidDisplay()
{
    const QVariant h = AxConfigration::readUserDefaultWithKey(QStringLiteral("traffic_history"));
    if (h.isValid()) historyTraffic_ = h.toString().toULongLong();
    table_->reloadData();
}

void AxSettingPage::open(const QString& component, const QVariant& params)
{
    // Shown on top by the root controller, through the bus as every page is.
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

namespace {
// The store lookup waits for the network: it runs off the main thread and touches
// nothing of the page; its link (a newer version) or the notice comes on the main one.
void lookUpUpdate()
{
    std::thread([] {
        const std::optional<QString> link = AxURLUtil::updatePargamURL();
        axp::postToMain([link] {
            if (link && isOpenableServerAddress(*link)) axp::Application::sharedApplication().openURL(*link);
            else AxViewController::sharedManager().displayNotification(QStringLiteral("当前已经是最新版本，无需升级"));
        });
    }).detach();
}

const QHash<QString, RowSpec>& rowTable()
{
    using P = AxSettingPage;
    static const QHash<QString, RowSpec> rows = {
        {"reset", {[](P&) { return std::pair{QStringLiteral("重置系统"), QStringLiteral("重置程序中的数据")}; }, false,
                   [](P& p) { p.resetAlert()->show(); }}},
        {"notify_center", {[](P&) {
                               return std::pair{QStringLiteral("系统推送消息"),
                                                AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid()
                                                    ? QStringLiteral("已订阅") : QStringLiteral("未订阅")};
                           }, true, [](P& p) {
                               AxComponentFactory::sharedManager().registerComponent(QStringLiteral("APNsSubscribe"),
                                   QStringLiteral("AxAPNsSettingPage"), QStringLiteral("createPage:"));
                               p.tapRow(QStringLiteral("open:APNsSubscribe"));
                           }}},
        {"sitechoice", {[](P&) {
                            if (AxConfigrationHelpers::isLoadBalance())
                                return std::pair{QStringLiteral("站点选择"), QStringLiteral("服务器站点设置")};
                            const QStringList f = homesettings::currentSite().split(QLatin1Char(':'));
                            return std::pair{QStringLiteral("站点选择"), QStringLiteral("当前站点:%1").arg(f.size() >= 6 ? f[5] : QString())};
                        }, true, [](P& p) {
                            p.tapRow(AxConfigrationHelpers::isLoadBalance() ? QStringLiteral("open:serveraddrsettingpage")
                                                                            : QStringLiteral("open:splashpage"));
                        }}},
        {"affiche", {[](P&) {
                         return std::pair{QStringLiteral("公告设置"), AxConfigration::readConfigWithKey(QStringLiteral("sys-showAffiche")).toBool()
                                                                     ? QStringLiteral("显示") : QStringLiteral("不显示")};
                     }, true, [](P& p) { p.tapRow(QStringLiteral("open:afficheSetting")); }}},
        {"securityinformation", {[](P&) {
                                     return std::pair{QStringLiteral("安全信息设置"),
                                                      configText("trade_login_show_security_info") == QLatin1String("true") ? QStringLiteral("提示") : QStringLiteral("不提示")};
                                 }, true, [](P& p) { p.tapRow(QStringLiteral("open:securityInformationSetting")); }}},
        {"reg_active", {[](P&) { return std::pair{QStringLiteral("激活状态"), AxSysConfig::isRegActive() ? QStringLiteral("已经激活") : QStringLiteral("未激活")}; },
                        false, {}}},
        {"trade_timeinterval", {[](P&) { return std::pair{QStringLiteral("交易账号锁定时间设置"), configText("trade_timeinterval") + QStringLiteral(" 秒")}; },
                                true, [](P& p) { p.tapRow(QStringLiteral("open:tradetimeintervalSetting")); }}},
        {"traffic", {[](P& p) {
                         const std::uint64_t now = AxNetworkController::getNetWorkTraffic();
                         return std::pair{QStringLiteral("流量统计"), QStringLiteral("本次流量:   %1KB 历史总流量: %2KB").arg(now).arg(now + p.historyTraffic())};
                     }, false, [](P& p) {
                         AxConfigrationHelpers::MessageBox(p.trafficText(), QStringLiteral("流量统计"));
                         p.table()->reloadData();
                     }}},
        {"reset_traffic", {[](P&) { return std::pair{QStringLiteral("重置流量"), QStringLiteral("重置已使用流量的统计")}; }, false,
                           [](P& p) { p.trafficAlert()->show(); }}},
        {"help", {[](P&) { return std::pair{QStringLiteral("帮助"), QString()}; }, true, [](P& p) { p.tapRow(QStringLiteral("open:helppage")); }}},
        {"recommend", {[](P&) { return std::pair{QStringLiteral("推荐好友"), QString()}; }, true, [](P& p) {
                           p.tapRow(AxSysConfig::isRegActive() || !AxSysConfig::isShowActivePage() ? QStringLiteral("open:RecommendToFriendPage")
                                                                                                   : QStringLiteral("open:activepage"));
                       }}},
        {"feedback", {[](P&) { return std::pair{QStringLiteral("评价"), QString()}; }, true, [](P& p) { p.tapRow(QStringLiteral("open:DunmereFeedbackPage")); }}},
        {"about", {[](P&) { return std::pair{QStringLiteral("关于"), QString()}; }, true, [](P& p) { p.tapRow(QStringLiteral("open:aboutpage")); }}},
        {"update", {[](P&) {
                        const bool store = configText("appstore_upload") == QLatin1String("1");
                        const bool newer = store ? AxSysConfig::haveUpdate() : AxSysConfig::haveUpdateApple();
                        const QString version = configText(store ? "c_update_sug_ver" : "appstore_version");
                        return std::pair{QStringLiteral("软件升级"), newer ? QStringLiteral("当前最新版本为%1，可以升级").arg(version)
                                                                         : QStringLiteral("当前已经是最新版本")};
                    }, false, [](P&) { lookUpUpdate(); }}},
        {"operation_guide", {[](P&) { return std::pair{QStringLiteral("操作指南"), QString()}; }, true, [](P& p) { p.tapRow(QStringLiteral("open:tablecontainer")); }}},
    };
    return rows;
}
} // namespace

std::pair<QString, QString> AxSettingPage::rowTexts(const QString& name)
{
    const auto it = rowTable().find(name);
    return it == rowTable().end() || !it->texts ? std::pair<QString, QString>() : it->texts(*this);
}

void AxSettingPage::tapRow(const QString& name)
{
    if (name.startsWith(QLatin1String("open:"))) {
        const QString component = name.mid(5);
        if (component == QLatin1String("splashpage")) open(component, QVariantMap{{QStringLiteral("splashtype"), QStringLiteral("setting")}});
        else open(component);
        return;
    }
    const auto it = rowTable().find(name);
    if (it != rowTable().end() && it->tap) it->tap(*this);
}

int AxSettingPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return section < sections_.size() ? int(sections_[section].size()) : 0;
}

axp::TableViewCell* AxSettingPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("settingcell"));
    if (!cell) cell = new axp::TableViewCell(axp::TableViewCellStyle::Subtitle, QStringLiteral("settingcell"));
    cell->textLabel()->setText(QString());
    cell->detailTextLabel()->setText(QString());
    cell->setAccessoryType(axp::TableViewCellAccessory::None);
    const QString name = sections_.value(p.section).value(p.row);
    const auto it = rowTable().find(name);
    if (it == rowTable().end()) return cell;
    const auto [title, detail] = it->texts(*this);
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(detail);
    if (it->disclosure) cell->setAccessoryType(axp::TableViewCellAccessory::DisclosureIndicator);
    if (name == QLatin1String("sitechoice")) cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    return cell;
}

QString AxSettingPage::headerText(int section) const
{
    switch (section) {
    case 0: return QStringLiteral("系统设置");
    case 1: {
        const QString when = userDefault("traffic_reset_time");
        return when.isEmpty() ? QStringLiteral("流量统计") : QStringLiteral("流量统计    上次重置时间: %1").arg(when);
    }
    case 2: return QStringLiteral("帮助");
    case 3: return QStringLiteral("关于");
    default: return {};
    }
}

axp::View* AxSettingPage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    const qreal w = table_ ? table_->width() : 320;
    auto* v = new axp::View(axp::Rect(0, 0, w, kHeaderHeight));
    v->setBackgroundColor(kGroupedBackground);
    auto* l = new axp::Label(axp::Rect(10, 0, w - 20, kHeaderHeight), v);
    l->setFont(axp::Font::systemFont(16));
    // The traffic heading with its reset date gets smaller rather than cut.
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.6);
    l->setBackgroundColor(Qt::transparent);
    l->setText(headerText(section));
    return v;
}

void AxSettingPage::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, false);
    if (p.section >= sections_.size() || p.row >= sections_[p.section].size()) return;
    tapRow(sections_[p.section][p.row]);
}

QString AxSettingPage::trafficText() const
{
    const std::uint64_t now = AxNetworkController::getNetWorkTraffic();
    QString when = userDefault("traffic_reset_time");
    if (when.isEmpty()) when = QStringLiteral("无数据!");
    const QString a = QStringLiteral("本次访问流量:   %1KB").arg(now);
    const QString b = QStringLiteral("历史访问总流量: %1KB").arg(now + historyTraffic_);
    const QString c = QStringLiteral("上次重置时间: %1").arg(when);
    return QStringLiteral("%1 \n%2").arg(QStringLiteral("%1 \n%2").arg(a, b), c);
}

void AxSettingPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (index != 0) return;
    if (alert == resetAlert_) resetData();
    else if (alert == trafficAlert_) resetTraffic();
    AxConfigration::sharedManager().saveFileDic();
}

void AxSettingPage::resetData()
{
    // The stored layers go; the packaged ones stay.
    AxConfigration& c = AxConfigration::sharedManager();
    c.setRtConfDic({});
    c.setFileConfDic({});
    c.setTempConfDic({});
    AxConfigration::writeConfigWithKey(QStringLiteral("homepage-NewbleGuideNotice"), QStringLiteral("showed"));
    // The self stocks and the recently browsed stocks are held in memory as well: read
    // again from the emptied settings, so that no cached list is written back later.
    AxSelfStockStore::resetMyStock();
    AxSelfStockStore::resetLastBrowseStocks();
    AxConfigrationHelpers::MessageBox(QStringLiteral("数据重置完成"));
    AxViewController::sharedManager().redoSplash();
    c.saveFileDic();
}

void AxSettingPage::resetTraffic()
{
    AxNetworkController::clearNetWorkTraffic();
    AxConfigration::writeUserDefaultWithKey(QStringLiteral("traffic_history"), QStringLiteral("0"));
    historyTraffic_ = 0;
    AxConfigration::writeUserDefaultWithKey(QStringLiteral("traffic_reset_time"),
                                            axp::Clock::current().wallNow().toString(QStringLiteral("yyyy/MM/dd")));
    AxConfigrationHelpers::MessageBox(QStringLiteral("流量重置成功"));
    table_->reloadData();
    AxConfigration::sharedManager().saveFileDic();
}

} // namespace ax
