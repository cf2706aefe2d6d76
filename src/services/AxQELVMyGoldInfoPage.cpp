#include "services/AxQELVMyGoldInfoPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "info/edition/AxInfoScrollPage.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"
#include "trade/login/AxLoginFormParts.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxQELVMyGoldInfoPage, "createPage:", &AxQELVMyGoldInfoPage::createPage);
extern const bool kAxQELVMyGoldInfoPageRegistered = true;

namespace {
axp::Label* myClubLabel(const axp::Rect& r, const QString& text, bool value, axp::View* parent)
{
    auto* l = new axp::Label(r, parent);
    l->setText(text);
    l->setFont(axp::Font::systemFont(14));
    l->setTextColor(AxClubForm::colour(value ? "#868686" : "#383838"));
    l->setTextAlignment(value ? axp::TextAlignment::Right : axp::TextAlignment::Left);
    l->setBackgroundColor(Qt::transparent);
    return l;
}
} // namespace

QObject* AxQELVMyGoldInfoPage::createPage(const QVariant&)
{
    auto* page = new AxQELVMyGoldInfoPage();
    page->setNavigationStatus(3);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    return page;
}

AxQELVMyGoldInfoPage::AxQELVMyGoldInfoPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    setTitle(QStringLiteral("我的岱舟策"));
    const qreal W = width();
    setBackgroundColor(AxClubForm::colour("#F3F3F4"));
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    auto* top = new axp::View(axp::Rect(0, 0, W, 44), scroll_);
    top->setBackgroundColor(AxClubForm::colour("#FAFAFA"));
    myClubLabel(axp::Rect(10, 0, 100, 44), QStringLiteral("姓名"), false, top);
    name_ = myClubLabel(axp::Rect(110, 0, W - 130, 44), QString(), true, top);
    switch_ = AxLoginFormParts::button(axp::Rect(10, 30, W - 20, 40), QStringLiteral("切换为北汀客户登陆"), "#C80D17", scroll_);
    switch_->setHidden(true);
    switch_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { changeTradeUserLoginBtnClick(); }, this);

    auto* back = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    back->setObjectName(QStringLiteral("top_icon_back"));
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_back")));
    back->titleLabel()->setFont(axp::Font::systemFont(14));
    back->addTarget(axp::ControlEventTouchUpInside, [](axp::Control*) { AxViewController::sharedManager().back(); }, this);
    auto* leave = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    leave->setTitle(QStringLiteral("退出"));
    leave->setTitleColor(Qt::white);
    leave->titleLabel()->setFont(axp::Font::systemFont(14));
    leave->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { logoutBtn(); }, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(back));
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(leave));
}

AxQELVMyGoldInfoPage::~AxQELVMyGoldInfoPage() { AxNetworkController::removeNetworkListener(this); }

bool AxQELVMyGoldInfoPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxQELVMyGoldInfoPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxQELVMyGoldInfoPage::componentDidDisplay() { sendMyClubRequest(); }

void AxQELVMyGoldInfoPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxQELVMyGoldInfoPage::sendMyClubRequest()
{
    bool byCard = false;
    if (!asked_.declared(710114))
        asked_.declare(710114, &AxClubActionRunner::clubCustomerKey);
    ticket_ = asked_.ask(710114);
    eventId_ = AxClubActionRunner::sendMyClubRequest(this, &byCard);
    if (byCard)
        switch_->setHidden(false);
}

QString AxQELVMyGoldInfoPage::levelName(const QString& productId)
{
    bool ok = false;
    const int n = productId.toInt(&ok);
    static const char* const names[] = {"岱珂", "岱璋", "岱琮", "岱瑜"};
    return ok && n >= 1 && n <= 4 ? QString::fromUtf8(names[n - 1]) : QString();
}

qreal AxQELVMyGoldInfoPage::addSection(qreal p, bool service, Section* out)
{
    const qreal W = width();
    auto line = [&](qreal x, qreal y) {
        auto* v = new axp::View(axp::Rect(x, y, W - 2 * x, 0.5), scroll_);
        v->setBackgroundColor(AxClubForm::colour("#D8D8D8"));
        sectionViews_.append(v);
    };
    line(0, p);
    auto* head = myClubLabel(axp::Rect(10, p, W - 20, 30), service ? QStringLiteral("我的服务产品") : QStringLiteral("我的体验产品"), false, scroll_);
    head->setFont(axp::Font::systemFont(12));
    head->setTextColor(AxClubForm::colour("#868686"));
    sectionViews_.append(head);
    line(0, p + 30);
    const char* titles[] = {"服务产品级别", service ? "使用有效期" : "体验卡有效期", "申请状态"};
    axp::Label* values[3];
    for (int i = 0; i < 3; ++i) {
        auto* row = new axp::View(axp::Rect(0, p + 31 + 36 * i, W, 35), scroll_);
        row->setBackgroundColor(AxClubForm::colour("#FAFAFA"));
        sectionViews_.append(row);
        myClubLabel(axp::Rect(10, 0, 100, 35), QString::fromUtf8(titles[i]), false, row);
        values[i] = myClubLabel(axp::Rect(110, 0, W - 130, 35), QString(), true, row);
        line(i < 2 ? 10 : 0, p + 66 + 36 * i);
    }
    values[2]->setTextColor(AxClubForm::colour("#E6464B"));
    out->service = service;
    out->level = values[0];
    out->validity = values[1];
    out->status = values[2];
    return p + 138;
}

bool AxQELVMyGoldInfoPage::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != eventId_)
        return false;
    if (!asked_.take(710114, ticket_))
        return false; // asked for another customer
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success || !event.getMessageBody()) {
        if (!j.errorInfo.isEmpty())
            AxConfigrationHelpers::MessageBox(j.errorInfo);
        return false;
    }
    // Every answer lays the sections out afresh.
    for (axp::View* v : sectionViews_)
        delete v;
    sectionViews_.clear();
    sections_.clear();
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    answer.beforeFirst();
    qreal p = 44;
    auto text = [&](const char* c) { return answer.getStringValue(QString::fromLatin1(c)).value_or(QString()); };
    while (answer.nextRow()) {
        const int type = text("type").toInt(); // empty or not a number counts as 0
        if (type != 0 && type != 1)
            continue;
        Section s;
        p = addSection(p, type == 1, &s);
        name_->setText(text("client_name"));
        s.level->setText(levelName(text("pdt_id")));
        s.validity->setText(QStringLiteral("%1--%2").arg(text("effect_begin_time"), text("effect_end_time")));
        s.status->setText(text("status"));
        switch_->setTop(p + 10);
        sections_.append(s);
    }
    scroll_->setContentSize(axp::Size(width(), std::max(scroll_->height(), (switch_->isHidden() ? p : switch_->frame().bottom()) + 10)));
    return true;
}

void AxQELVMyGoldInfoPage::logoutBtn()
{
    leave_ = new axp::AlertView(QStringLiteral("温馨提示"), QStringLiteral("确定退出岱舟策"), this, QString(),
                                {QStringLiteral("确定"), QStringLiteral("取消")});
    leave_->show();
}

void AxQELVMyGoldInfoPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert == leave_ && index == 0)
        leaveClub();
}

void AxQELVMyGoldInfoPage::changeTradeUserLoginBtnClick() { leaveClub(); }

void AxQELVMyGoldInfoPage::leaveClub()
{
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    // Leaving ends the card's session too, not only the trade account's.
    AxExpUserInfoModels& c = s.expmodels();
    if (c.isLogin && !c.experienceAccount.isEmpty()) {
        c.isLogin = false;
        c.experienceAccount.clear();
        c.experiencePwd.clear();
        c.experienceDic.clear();
    }
    if (s.loginstatus())
        s.logout();
    AxViewController::sharedManager().home();
    c.isByExpWay = true;
    s.loginToHomePage();
}

} // namespace ax
