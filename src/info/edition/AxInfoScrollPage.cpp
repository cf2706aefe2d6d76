#include "info/edition/AxInfoScrollPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxClubPackets.h"
#include "info/requests/AxInfoPackets.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxInfoScrollPage, "createPage:", &AxInfoScrollPage::createPage);
extern const bool kAxInfoScrollPageRegistered = true;

const QString AxInfoScrollPage::kBranchColumn = QStringLiteral("营业部岱舟策");
const QString AxQELVInfoAccess::kRefused = QStringLiteral("抱歉,您没有查看资讯详情的权限！");

namespace {
AxExpUserInfoModels& club() { return AxTradeConfigration::sharedManager().expmodels(); }
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
bool isNull(const QString& s) { return s.trimmed().isEmpty(); }
const QString kNotification = QStringLiteral("qelvInfoScrollPageClick");
} // namespace

// --- shared access rules ------------------------------------------------------------------

bool AxQELVInfoAccess::hasTradeClient()
{
    const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().clubCustomer();
    return r && !r->clientID.isEmpty();
}

bool AxQELVInfoAccess::loggedIn() { return hasTradeClient() || club().isLogin; }

AxFormKey AxQELVInfoAccess::customerKey()
{
    if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().clubCustomer(); r && !r->clientID.isEmpty())
        return AxFormKey{{AxFormKey::Client, r->clientID}};
    if (club().isLogin)
        return AxFormKey{{AxFormKey::Client, QStringLiteral("card:") + club().experienceAccount}};
    return AxFormKey();
}

void AxQELVInfoAccess::routeToLogin(const QVariant& pending, const QString& notification)
{
    AxExpUserInfoModels& c = club();
    c.experienceParamsArray.append(pending);
    c.experienceFromPageIdentify = notification;
    c.isFromTradeMenu = false;
    const QVariant chosen = AxConfigration::readConfigWithKey(QStringLiteral("experience_customer"));
    const QString way = chosen.toString();
    if (!chosen.isValid() || way.isEmpty() || way == QLatin1String("trade_customer")) {
        c.isLogin = false;
        c.isByExpWay = false;
    } else if (way == QLatin1String("experience_customer")) {
        c.isLogin = false;
        c.isByExpWay = true;
    }
    if (c.isByExpWay) {
        if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("experienceloginpage"), QVariant(),
                                                                      QStringLiteral("experienceloginpage")))
            AxViewController::sharedManager().addPageToTop(page);
        return;
    }
    // The trade login itself (not the trade home behind it), for the trade home.
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    s.loginToStockTradePage(s.tradeHomePageName(), {});
}

void AxQELVInfoAccess::leaveLogin()
{
    AxViewController& root = AxViewController::sharedManager();
    // The card login is a page of the tapped page's stack and goes one step back; the
    // trade login lives with the trade pages, and the root has already shown the tapped
    // page's entry again once the account logged in (a step back here would take the
    // tapped page instead).
    if (QObject* page = root.presentedPage(); page && page->inherits("ax::AxExperienceLoginPage"))
        root.back();
}

void AxQELVInfoAccess::openDetail(const AxInformationTitleContentCellData& item)
{
    const QString name = QStringLiteral("informationscrolldetailpage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(
            name, QVariantMap{{QStringLiteral("data"), QVariant::fromValue(item)}}, name))
        AxViewController::sharedManager().addPageToTop(page);
}

// --- the page -----------------------------------------------------------------------------

QObject* AxInfoScrollPage::createPage(const QVariant&)
{
    auto* page = new AxInfoScrollPage();
    page->setTitle(QStringLiteral("资讯产品"));
    page->setNavigationStatus(3);
    page->setMenuStatus(0);
    page->setPageCacheType(0);
    page->setPageInfo();
    page->initInfo();
    return page;
}

AxInfoScrollPage::AxInfoScrollPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44 - 49))
{
    setBackgroundColor(colour("#F3F3F4"));
    scrollInfoView_ = new AxScrollInfoView(axp::Rect(0, 0, width(), height()), this);
    scrollInfoView_->setInfoScrolldelegate(this);
    auto* search = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 6, 49, 31));
    search->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_search")));
    search->addTarget(axp::ControlEventTouchUpInside,
                      [](axp::Control*) { AxViewController::sharedManager().displaySearchView(); }, this);
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(search));
    club().observe(kNotification, this, [this] { validIsClickItem(); });
    const auto key = [this] {
        return AxQELVInfoAccess::customerKey().with(AxFormKey::List, QString::number(currentIndex_));
    };
    asked_.declare(710106, key);
    asked_.declare(730011, [this, key] { return key().with(AxFormKey::Code, QString::number(currentSubIndex_)); });
}

AxInfoScrollPage::~AxInfoScrollPage() { club().stopObserving(this); }

bool AxInfoScrollPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInfoScrollPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxInfoScrollPage::setPageInfo()
{
    AxExpUserInfoModels& c = club();
    c.experienceDic.clear();
    for (const AxExpMarketType& t : AxExpUserInfoModels::marketTypes()) {
        infoListTitleArray_.append(t.name);
        infoListIndexArray_.append(t.serviceNo);
        // Known by name only: opens nothing until a verification answers for it.
        c.experienceDic.insert(t.serviceNo, {t.serviceNo, t.name, QStringLiteral("-1"), t.needBranch});
    }
    columns_.assign(std::size_t(infoListIndexArray_.size()), Column());
    const int first = c.theInitRequestIndexNo.toInt();
    currentPage_ = currentIndex_ = first >= 0 && first < infoListIndexArray_.size() ? first : 0;
}

void AxInfoScrollPage::initInfo()
{
    infoCellData_.clear();
    scrollInfoView_->_setSegmentTitleLine(26);
    scrollInfoView_->loadTitle();
    // Focusing the first column loads it (sendInfoPageRequest) and shows its page.
    if (!infoListIndexArray_.isEmpty())
        scrollInfoView_->_setFocusIndex(currentIndex_);
}

std::optional<QVariantList> AxInfoScrollPage::storedSections(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[std::size_t(column)].stored : std::nullopt;
}

AxExpansionTableWidget* AxInfoScrollPage::tableOfColumn(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[std::size_t(column)].table.data() : nullptr;
}

void AxInfoScrollPage::sendInfoPageRequest(int index)
{
    if (index < 0 || index >= int(columns_.size()))
        return;
    currentIndex_ = currentPage_ = index;
    infoCellData_.clear();
    sendExperienceCustomerLogin();
}

void AxInfoScrollPage::sendExperienceCustomerLogin()
{
    AxExpUserInfoModels& c = club();
    auto p = std::make_shared<AxInfoUserVerifyPacket>();
    if (c.isLogin && !c.isByExpWay) {
        if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().clubCustomer())
            p->setAppClientId(r->clientID);
    } else if (c.isLogin && c.isByExpWay) {
        p->setExperienceNo(c.experienceAccount);
        p->setExperiencePwd(c.experiencePwd);
    }
    if (currentIndex_ >= 0 && currentIndex_ < infoListIndexArray_.size())
        p->setParentServiceNo(infoListIndexArray_[currentIndex_]);
    ticket_ = asked_.ask(710106);
    pendingEvent_ = axSendInfoRequest(p, this, 710106);
}

void AxInfoScrollPage::sendIndexQueryRequest()
{
    Column& col = columns_[std::size_t(currentIndex_)];
    if (currentSubIndex_ < 0 || currentSubIndex_ >= col.subNos.size()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("730011的数组越界"));
        return;
    }
    const QString no = col.subNos[currentSubIndex_];
    auto p = std::make_shared<AxInfoIndexQuery>();
    p->setServiceNo(no);
    p->setStart(QStringLiteral("1"));
    p->setLimit(QStringLiteral("2"));
    if (club().getExpSendBranchId(no) == QStringLiteral("true"))
        if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().clubCustomer())
            p->setBranchNoSend(r->branchNo);
    ticket_ = asked_.ask(730011);
    pendingEvent_ = axSendInfoRequest(p, this, 730011);
}

bool AxInfoScrollPage::onNetResponse(AxNetEvent& event)
{
    // Only the answer to the request in flight, for the column it was sent for.
    if (event.getEventID() != pendingEvent_)
        return false;
    pendingEvent_ = -1;
    // Only for the column (and customer) it was asked for.
    if (!asked_.take(event.getSenderId(), ticket_))
        return false;
    if (!axInfoAnswerTaken(event))
        return false;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    Column& col = columns_[std::size_t(currentIndex_)];
    if (event.getSenderId() == 710106) {
        col.subNos.clear();
        col.subNames.clear();
        answer.beforeFirst();
        while (answer.nextRow()) {
            const QString no = answer.getStringValue(QStringLiteral("service_no")).value_or(QString());
            const QString name = answer.getStringValue(QStringLiteral("service_name")).value_or(QString());
            if (isNull(no) || isNull(name))
                continue;
            club().experienceDic.insert(
                no, {no, name, answer.getStringValue(QStringLiteral("lock_flag")).value_or(QString()), QStringLiteral("empty")});
            col.subNos.append(no);
            col.subNames.append(name);
        }
        currentSubIndex_ = 0;
        if (col.subNos.isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("抱歉，服务器返回的栏目号是空值"));
            return false;
        }
        sendIndexQueryRequest();
        return true;
    }
    if (event.getSenderId() != 730011)
        return true;
    if (currentSubIndex_ < 0 || currentSubIndex_ >= col.subNos.size()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("回调时 730011的数组越界"));
        return true;
    }
    QVariantList items;
    answer.beforeFirst();
    // Every answer is read from its first row: an empty one still gives one item.
    answer.nextRow();
    do {
        AxInformationTitleContentCellData d = AxInformationTitleContentCellData::fromIndexRow(answer, QStringLiteral("无标题信息"));
        d.columnNo = col.subNos[currentSubIndex_];
        items.append(QVariant::fromValue(d));
    } while (answer.nextRow());
    infoCellData_.append(QVariantMap{{QStringLiteral("title"), col.subNames[currentSubIndex_]},
                                     {QStringLiteral("content"), items}});
    if (currentSubIndex_ + 1 < col.subNos.size()) {
        ++currentSubIndex_;
        sendIndexQueryRequest();
        return true;
    }
    finishColumn();
    return true;
}

void AxInfoScrollPage::finishColumn()
{
    Column& col = columns_[std::size_t(currentIndex_)];
    col.stored = infoCellData_;
    scrollInfoView_->loadPage(currentIndex_);
}

bool AxInfoScrollPage::showsBranchPrompt(int column) const
{
    return !AxQELVInfoAccess::loggedIn() && column >= 0 && column < infoListTitleArray_.size() &&
           infoListTitleArray_[column] == kBranchColumn;
}

axp::View* AxInfoScrollPage::buildColumnView(int column)
{
    const qreal W = axp::Screen::main().width();
    const qreal page = axp::Screen::main().pageSize().height();
    auto* view = new axp::ScrollView(axp::Rect(column * W, 0, W, page - 49 - 44 - 37));
    view->setBounces(false);
    Column& col = columns_[std::size_t(column)];
    if (showsBranchPrompt(column)) {
        club().isByExpWay = true;
        auto* label = new axp::Label(axp::Rect(10, 60, W - 20, 40), view);
        label->setText(QStringLiteral("您尚未登录,无法查看营业部相关资讯"));
        label->setFont(axp::Font::systemFont(14));
        label->setTextAlignment(axp::TextAlignment::Center);
        label->setBackgroundColor(Qt::transparent);
        auto* login = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, 110, W - 20, 40), view);
        login->setTitle(QStringLiteral("登录"));
        login->setTitleColor(Qt::white);
        login->setBackgroundColor(colour("#C80D17"));
        login->setBorderColor(colour("#C80D17"));
        login->setBorderWidth(1);
        login->setCornerRadius(4);
        login->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { scrollBtnClick(); }, this);
        col.table = nullptr;
        return view;
    }
    auto* picture = new axp::ImageView(axp::Rect(0, 0, W, 120), view);
    picture->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("zixun_picture")));
    const int n = int(infoCellData_.size());
    const qreal h = page - 44 - 49 - 37 - 120 + 30 * n + 88;
    auto* table = new AxExpansionTableWidget(axp::Rect(0, 120, W, h), 0, view);
    table->setClickdelegate(this);
    table->setTag(column);
    table->setDataList(infoCellData_);
    table->setFristSection(0, 0);
    view->setContentSize(axp::Size(W, 30 * n + 216));
    col.table = table;
    return view;
}

QObject* AxInfoScrollPage::getScrollContentViewIndex(int index)
{
    if (index < 0 || index >= int(columns_.size()))
        return nullptr;
    currentPage_ = index;
    Column& col = columns_[std::size_t(index)];
    if (col.view)
        col.view->deleteLater(); // the paged view has let go of it or is about to
    col.view = buildColumnView(index);
    return col.view;
}

void AxInfoScrollPage::getCurrentPage(int index)
{
    if (index < 0 || index >= int(columns_.size()))
        return;
    currentPage_ = index;
    infoCellData_ = columns_[std::size_t(index)].stored.value_or(QVariantList());
}

void AxInfoScrollPage::componentWillDisplay()
{
    // The branch column follows the login state.
    if (currentPage_ >= 0 && currentPage_ < infoListTitleArray_.size() && infoListTitleArray_[currentPage_] == kBranchColumn) {
        infoCellData_ = columns_[std::size_t(currentPage_)].stored.value_or(QVariantList());
        scrollInfoView_->updateScrollPage(currentPage_, getScrollContentViewIndex(currentPage_));
    }
}

void AxInfoScrollPage::clickMoreContent(int section)
{
    const Column& col = columns_[std::size_t(currentPage_)];
    if (section < 0 || section >= col.subNos.size())
        return;
    const QString name = QStringLiteral("informationscrolllistpage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(
            name,
            QVariantMap{{QStringLiteral("serviceNo"), col.subNos[section]},
                        {QStringLiteral("title"), col.subNames[section]},
                        {QStringLiteral("serviceIndex"), col.subNos[section]}},
            name))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxInfoScrollPage::clickDetailInfo(int section, int row)
{
    const Column& col = columns_[std::size_t(currentPage_)];
    const QVariantList sections = col.stored.value_or(QVariantList());
    if (section < 0 || section >= sections.size())
        return;
    const QVariantList content = sections[section].toMap().value(QStringLiteral("content")).toList();
    if (row < 0 || row >= content.size())
        return;
    const auto item = content[row].value<AxInformationTitleContentCellData>();
    if (isNull(item.serviceNo))
        return;
    const QString sub = item.columnNo;
    if (sub == QLatin1String("20031") || sub == QLatin1String("20032")) {
        AxQELVInfoAccess::openDetail(item);
        return;
    }
    if (AxQELVInfoAccess::loggedIn()) {
        if (!club().isPermitted(sub)) {
            AxConfigrationHelpers::MessageBox(AxQELVInfoAccess::kRefused);
            return;
        }
        AxQELVInfoAccess::openDetail(item);
        return;
    }
    AxQELVInfoAccess::routeToLogin(QVariantMap{{QStringLiteral("data"), QVariant::fromValue(item)}}, kNotification);
}

void AxInfoScrollPage::scrollBtnClick()
{
    AxQELVInfoAccess::routeToLogin(QVariantMap{{QStringLiteral("flag"), QStringLiteral("scrollBtnClick")},
                                              {QStringLiteral("currentIndex"), QString::number(currentPage_)}},
                                   kNotification);
}

void AxInfoScrollPage::validIsClickItem()
{
    AxExpUserInfoModels& c = club();
    if (c.experienceParamsArray.isEmpty())
        return;
    const QVariantMap entry = c.experienceParamsArray.first().toMap();
    AxQELVInfoAccess::leaveLogin();
    if (entry.value(QStringLiteral("flag")).toString() == QLatin1String("scrollBtnClick")) {
        const int column = entry.value(QStringLiteral("currentIndex")).toString().toInt();
        c.experienceParamsArray.clear();
        if (column >= 0 && column < int(columns_.size())) {
            infoCellData_ = columns_[std::size_t(column)].stored.value_or(QVariantList());
            scrollInfoView_->updateScrollPage(column, getScrollContentViewIndex(column));
            // The column was only a prompt so far: its lists load now.
            if (!columns_[std::size_t(column)].stored)
                sendInfoPageRequest(column);
        }
        return;
    }
    const auto item = entry.value(QStringLiteral("data")).value<AxInformationTitleContentCellData>();
    // The sub-columns' locks were told before the login: the shown column is verified
    // again with the new identity.
    if (currentPage_ >= 0 && currentPage_ < int(columns_.size()))
        sendInfoPageRequest(currentPage_);
    // The shown column's own lock, which the login's verification has just told.
    const QString no = currentPage_ < infoListIndexArray_.size() ? infoListIndexArray_[currentPage_] : QString();
    if (!c.isPermitted(no)) {
        AxConfigrationHelpers::MessageBox(AxQELVInfoAccess::kRefused);
        return;
    }
    c.experienceParamsArray.clear();
    AxQELVInfoAccess::openDetail(item);
}

} // namespace ax
