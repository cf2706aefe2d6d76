#include "info/centre/AxInformationPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxInfoPackets.h"
#include "info/requests/AxProductInfoPackets.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"

#include <algorithm>

namespace ax {

AX_REGISTER_FACTORY(AxInformationPage, "createInformationPage:", &AxInformationPage::createInformationPage);
AX_REGISTER_FACTORY(AxInformationPageForZORT, "createInformationPage:", &AxInformationPageForZORT::createInformationPage);
extern const bool kAxInformationPageRegistered = true;

namespace {
constexpr int kCentreMenuId = 945;
const QString kRootSite = QStringLiteral("HA");

QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

axp::Button* searchButton(QObject* context, std::function<void()> action)
{
    auto* b = new axp::Button(axp::Rect(0, 6, 49, 31));
    const axp::Image icon = AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_search"));
    if (icon.isNull()) {
        b->setTitle(QStringLiteral("搜索"));
        b->setTitleColor(Qt::white);
    } else {
        b->setImage(icon);
    }
    b->setObjectName(QStringLiteral("navSearch"));
    b->addTarget(axp::ControlEventTouchUpInside, [action = std::move(action)](axp::Control*) { action(); }, context);
    return b;
}
} // namespace

// --- creation -----------------------------------------------------------------------------

QObject* AxInformationPage::createWebInformationPage(const QVariant& param)
{
    if (AxConfigration::readConfigWithKey(QStringLiteral("show_type_info")).toInt() != 1)
        return nullptr;
    if (setting("custumer_type_flag") == QLatin1String("wenk")) {
        // The hybrid pages register themselves by class when the application carries them.
        if (const AxClassInfo* c = AxClassRegistry::classNamed(QStringLiteral("HybridViewCtl")))
            if (const auto creator = c->selectors.value(QStringLiteral("createHybridPage:")))
                return creator(param);
    }
    QVariantMap p{{QStringLiteral("pageType"), QStringLiteral("webZiXun")}, {QStringLiteral("NavBgColor"), QStringLiteral("#f24957")}};
    const QVariant address = AxConfigration::readConfigWithKey(QStringLiteral("web_url_info"));
    if (address.isValid() && !address.toString().isEmpty()) {
        QString url = address.toString();
        url.replace(QStringLiteral("{openid}"), axp::UserDefaults::standard().value(QStringLiteral("deviceId")).toString());
        url.replace(QStringLiteral("{app_type}"), QStringLiteral("ios"));
        p.insert(QStringLiteral("url"), url);
    }
    return AxComponentFactory::createAndRegComponent(QStringLiteral("webInfoListPage"), p, QStringLiteral("webInfoListPage"));
}

namespace {
// The web centre when configured, else a native centre of class Page.
template <class Page>
QObject* createCentre(const QVariant& param)
{
    if (AxConfigration::readConfigWithKey(QStringLiteral("show_type_info")).toInt() == 1)
        return AxInformationPage::createWebInformationPage(param);
    auto* page = new Page();
    page->takeDesktopTitle(param.toMap());
    return page;
}
} // namespace

QObject* AxInformationPage::createInformationPage(const QVariant& param) { return createCentre<AxInformationPage>(param); }

void AxInformationPage::takeDesktopTitle(const QVariantMap& params)
{
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(kCentreMenuId));
    QString id = params.value(QStringLiteral("pagetitle")).toString();
    if (id.isEmpty())
        id = QStringLiteral("1-18");
    const QString name = AxRequirementsConfig::sharedManager().desktopNameWithID(id).value_or(QStringLiteral("资讯中心"));
    targetName_ = name;
    setTitle(name);
}

AxInformationPage::AxInformationPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    setBackgroundColor(uiColor("#fafafa"));
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(searchButton(this, [this] { navSearch(); })));
    secondMenu_ = new AxInformationSecondMenu(this);
    secondMenu_->setMenuDelegate(this);
    tableView_ = new AxInformationTableView(axp::Rect(0, AxInformationSecondMenu::kHeight, width(), 302), this);
    getSecondMenuItems();
}

AxInformationPage::~AxInformationPage() { AxNetworkController::removeNetworkListener(this); }

bool AxInformationPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInformationPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxInformationPage::navSearch() { AxViewController::sharedManager().displaySearchView(); }

void AxInformationPage::getSecondMenuItems()
{
    auto packet = std::make_shared<AxInfoCategory>();
    packet->setServiceSite(kRootSite);
    getSecondMenuItemsEventId_ = axSendInfoRequest(packet, this);
}

bool AxInformationPage::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != getSecondMenuItemsEventId_ || !AxTradeAnswer::isSuccess(event) || !event.getMessageBody())
        return false;
    receiveSecondMenuItems(event);
    return true;
}

void AxInformationPage::receiveSecondMenuItems(AxNetEvent& event)
{
    AxInfoCategory answer(AxFromStream{}, *event.getMessageBody());
    secondMenuItemArray_ = AxInformationMenuItem::menuListWithInfoPacket(answer);
    for (int i = 0; i < secondMenuItemArray_.size(); ++i)
        secondMenu_->addMenuItem(secondMenuItemArray_[i]->serviceName, i);
    if (secondMenuItemArray_.isEmpty())
        return;
    secondMenu_->setItemSelected(0);
    secondMenu_->refreshPageDot();
    onSecondMenuItemPressed(0);
}

void AxInformationPage::onSecondMenuItemPressed(int index)
{
    if (index < 0 || index >= secondMenuItemArray_.size())
        return;
    tableView_->setMenuItem(secondMenuItemArray_[index]);
    sendRequest();
}

void AxInformationPage::sendRequest() { tableView_->viewDidDisplay(); }
void AxInformationPage::componentDidDisplay() { sendRequest(); }
void AxInformationPage::componentDidDisappear() { tableView_->viewDidDisappear(); }

void AxInformationPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (tableView_)
        adjustForContentSize(frame.size());
}

void AxInformationPage::adjustForContentSize(const axp::Size& size)
{
    tableView_->setFrame(axp::Rect(0, AxInformationSecondMenu::kHeight, size.width(), size.height() - AxInformationSecondMenu::kHeight));
}

// --- the edition centre ---------------------------------------------------------------

QObject* AxInformationPageForZORT::createInformationPage(const QVariant& param)
{
    return createCentre<AxInformationPageForZORT>(param);
}

AxInformationPageForZORT::AxInformationPageForZORT() = default;

void AxInformationPageForZORT::setTitle(const QString& title)
{
    AxInformationPage::setTitle(title);
    if (segment_)
        return;
    auto* box = new axp::View(axp::Rect(0, 0, 280, 30));
    box->setBackgroundColor(Qt::transparent);
    box->setBorderWidth(1);
    box->setBorderColor(Qt::white);
    box->setCornerRadius(4);
    const QString names[] = {QStringLiteral("理财产品"), QStringLiteral("综合资讯")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(i * 140, 0, 140, 30), box);
        b->setTitle(names[i]);
        b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        b->setTitleColor(Qt::white);
        b->setTitleColor(uiColor("#d92c36"), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { segmentChanged(i); }, this);
        buttons_.append(b);
    }
    segment_ = box;
    navigationItem()->setTitleView(box);
    selected_ = -1;
    segmentChanged(1);
}

void AxInformationPageForZORT::segmentChanged(int index)
{
    if (index == selected_)
        return; // a value change only
    selected_ = index;
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]) {
            buttons_[i]->setSelected(i == index);
            buttons_[i]->setBackgroundColor(i == index ? Qt::white : Qt::transparent);
        }
    if (index != 0)
        return;
    if (QObject* mall = AxComponentFactory::createAndRegComponent(QStringLiteral("financesupermarketpage"), QVariant(),
                                                                  QStringLiteral("financesupermarketpage")))
        AxViewController::sharedManager().addPageToTop(mall);
}

// --- the edition's product information table ---------------------------------------------

AxInformationTableViewForZORT::AxInformationTableViewForZORT(const axp::Rect& frame, axp::View* superview)
    : AxInfoPagedTable(frame, superview, uiColor("#ececec"))
{
}

AxInformationTableViewForZORT::~AxInformationTableViewForZORT() = default;

void AxInformationTableViewForZORT::setMenuItem(const AxInformationMenuItemPtr& item, int index)
{
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    menuItem_ = item;
    // The other segment's rows and pending answer are not this column's.
    pendingEventId_ = -1;
    titles_.clear();
    receiveCount_ = 0;
    reloadData();
}

void AxInformationTableViewForZORT::viewDidDisplay()
{
    const qint64 stored = storedPosition();
    beginPosition_ = stored > 0 ? stored : 1;
    getContent();
}

void AxInformationTableViewForZORT::viewDidDisappear() { leave(beginPosition_); }

void AxInformationTableViewForZORT::getContent()
{
    setMultiPages(true);
    setGettingData(false);
    getInformationTitle();
}

void AxInformationTableViewForZORT::getInformationTitle() { getInformationTitle(beginPosition_); }

void AxInformationTableViewForZORT::getInformationTitle(qint64 position)
{
    pendingEventId_ = -1;
    if (menuItem_ && menuItem_->hasServiceNO()) {
        sendQueryInfoList(position);
        return;
    }
    titles_.clear();
    reloadData();
}

void AxInformationTableViewForZORT::sendQueryInfoList() { sendQueryInfoList(beginPosition_); }

void AxInformationTableViewForZORT::sendQueryInfoList(qint64 position)
{
    auto packet = std::make_shared<AxInfoProductPacket>();
    if (AxUserTradeInfoModels* user = AxTradeConfigration::sharedManager().usermodels())
        user->setLoginInfoToPacket(*packet);
    packet->setServiceNo(menuItem_->serviceNO->toLongLong());
    packet->insertValue(QString::number(position), QStringLiteral("start"));
    packet->insertValue(QString::number(requestCount_), QStringLiteral("limit"));
    requestedPosition_ = position;
    pendingEventId_ = axSendInfoRequest(packet, this, kSender);
}

bool AxInformationTableViewForZORT::onNetResponse(AxNetEvent& event)
{
    // Only the answer to the latest request of this column.
    if (event.getSenderId() != kSender || event.getEventID() != pendingEventId_)
        return false;
    pendingEventId_ = -1;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success || !event.getMessageBody()) {
        setGettingData(false);
        AxConfigrationHelpers::MessageBox(verdict.errorInfo.isEmpty() ? QStringLiteral("资讯请求失败") : verdict.errorInfo);
        return false;
    }
    AxInfoProductPacket answer(AxFromStream{}, *event.getMessageBody());
    beginPosition_ = requestedPosition_;
    receiveCount_ = readTitles(answer, requestCount_, titles_, [&](AxInformationTitleCellData& d) {
        d.title = answer.getTitle().value_or(QString());
        d.date = AxInformationTitleCellData::changeDateFormat(answer.getSendDate().value_or(QString()));
        d.serialNO = answer.getIndexNo().value_or(QString());
    });
    reloadData();
    setGettingData(false);
    return true;
}

bool AxInformationTableViewForZORT::scrollToPrePage()
{
    getInformationTitle(std::max<qint64>(1, beginPosition_ + 1 - requestCount_));
    return true;
}

bool AxInformationTableViewForZORT::scrollToNextPage()
{
    getInformationTitle(receiveCount_ == requestCount_ ? beginPosition_ + receiveCount_ - 1 : beginPosition_);
    return true;
}

axp::TableViewCell* AxInformationTableViewForZORT::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= titles_.size())
        return nullptr;
    return titleCell(titles_[p.row], QStringLiteral("zortinformationDetailPage"));
}

void AxInformationTableViewForZORT::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= titles_.size())
        return;
    if (auto* cell = dynamic_cast<AxInformationTitleCell*>(cellForRowAtIndexPath(p)))
        cell->displayDetailPage();
    deselectRowAtIndexPath(p, true);
}

} // namespace ax
