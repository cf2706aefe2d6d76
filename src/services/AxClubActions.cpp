#include "services/AxClubActions.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/edition/AxInfoScrollPage.h"
#include "info/requests/AxClubPackets.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {
AxExpUserInfoModels& club() { return AxTradeConfigration::sharedManager().expmodels(); }
const AxUserTradeInfoModels* tradeAccount() { return AxClubActionRunner::clubCustomer(); }
} // namespace

const AxUserTradeInfoModels* AxClubActionRunner::clubCustomer() { return AxTradeConfigration::sharedManager().clubCustomer(); }

AxFormKey AxClubActionRunner::clubCustomerKey()
{
    if (const AxUserTradeInfoModels* r = clubCustomer())
        return AxFormKey{{AxFormKey::Client, r->clientID}};
    if (club().isLogin)
        return AxFormKey{{AxFormKey::Client, QStringLiteral("card:") + club().experienceAccount}};
    return AxFormKey();
}

const QList<AxClubAction>& AxClubActionRunner::table()
{
    static const QList<AxClubAction> rows = {
        {"joinBtn", 710107, true, "qelvgoldsignpage"},
        {"updateBtn", 710116, false, "qelvgoldsignpage"},
        {"experienceBtn", 710117, true, "experienceApplypage"},
        {"myGoldBtn", 0, false, "qelvmyGoldinfopage"},
    };
    return rows;
}

const AxClubAction* AxClubActionRunner::action(const QString& token)
{
    for (const AxClubAction& a : table())
        if (token == QLatin1String(a.token))
            return &a;
    return nullptr;
}

AxClubActionRunner::AxClubActionRunner(QObject* page) : QObject(page)
{
    for (const AxClubAction& a : table())
        if (a.function)
            asked_.declare(a.function, &AxClubActionRunner::clubCustomerKey);
}

AxClubActionRunner::~AxClubActionRunner() { AxNetworkController::removeNetworkListener(this); }

void AxClubActionRunner::openPage(const QString& name, const QVariantMap& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params.isEmpty() ? QVariant() : QVariant(params), name))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxClubActionRunner::check(const AxClubAction& a)
{
    const QString account = tradeAccount()->account;
    std::shared_ptr<AxTablePacket> p;
    switch (a.function) {
    case 710107: {
        auto q = std::make_shared<AxInfoCheckJoinClubPacket>();
        q->setFundAccount(account);
        p = q;
        break;
    }
    case 710116: {
        auto q = std::make_shared<AxInfoCheckClientAsset>();
        q->setFundAccount(account);
        p = q;
        break;
    }
    case 710117: {
        auto q = std::make_shared<AxInfoCheckClientTrialPacket>();
        q->setFundAccount(account);
        p = q;
        break;
    }
    default: return;
    }
    ticket_ = asked_.ask(a.function);
    eventId_ = axSendInfoRequest(p, this, a.function);
}

void AxClubActionRunner::run(const QString& token, const QString& notification)
{
    const AxClubAction* a = action(token);
    if (!a)
        return;
    AxExpUserInfoModels& c = club();
    if (a->function && tradeAccount())
        return check(*a);
    if (tradeAccount() || c.isLogin)
        return openPage(QStringLiteral("qelvmyGoldinfopage"));
    c.experienceParamsArray.append(token);
    c.experienceFromPageIdentify = notification;
    c.isFromTradeMenu = false;
    if (c.isByExpWay) {
        openPage(QStringLiteral("experienceloginpage"));
        return;
    }
    AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    s.loginToStockTradePage(s.tradeHomePageName(), {});
}

void AxClubActionRunner::resume()
{
    AxExpUserInfoModels& c = club();
    if (c.experienceParamsArray.isEmpty())
        return;
    const QString token = c.experienceParamsArray.first().toString();
    c.experienceParamsArray.clear();
    AxQELVInfoAccess::leaveLogin();
    const AxClubAction* a = action(token);
    if (!a)
        return;
    if (!a->function)
        return openPage(QLatin1String(a->next));
    if (tradeAccount())
        return check(*a);
    if (c.isLogin)
        openPage(QStringLiteral("qelvmyGoldinfopage"));
}

bool AxClubActionRunner::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != eventId_)
        return false;
    eventId_ = -1;
    if (!asked_.take(event.getSenderId(), ticket_))
        return false; // asked for another customer
    const AxClubAction* a = nullptr;
    for (const AxClubAction& r : table())
        if (r.function == event.getSenderId())
            a = &r;
    if (!a)
        return false;
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success || !event.getMessageBody()) {
        if (a->errorOffersMyClub) {
            refusal_ = new axp::AlertView(QStringLiteral("温馨提示"), j.errorInfo, this, QString(),
                                          {QStringLiteral("我的岱舟策"), QStringLiteral("取消")});
            refusal_->show();
        } else {
            AxConfigrationHelpers::MessageBox(j.errorInfo);
        }
        return false;
    }
    if (a->function == 710117) {
        openPage(QLatin1String(a->next), {{QStringLiteral("cusType"), QStringLiteral("trade")}});
        return true;
    }
    // The packages the customer may take, in the answer's order.
    AxExpUserInfoModels& c = club();
    c.expSignProductIdArray.clear();
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    answer.beforeFirst();
    while (answer.nextRow())
        if (const auto id = answer.getStringValue(QStringLiteral("pdt_id")); id && !id->isEmpty())
            c.expSignProductIdArray.append(*id);
    openPage(QLatin1String(a->next));
    return true;
}

void AxClubActionRunner::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert == refusal_ && index == 0)
        openPage(QStringLiteral("qelvmyGoldinfopage"));
    else if (alert == cardNotice_ && index == 0)
        openPage(QStringLiteral("experienceApplypage"), {{QStringLiteral("cusType"), QStringLiteral("experience")}});
}

void AxClubActionRunner::applyForTrialCard()
{
    if (tradeAccount()) {
        openPage(QStringLiteral("experienceApplypage"), {{QStringLiteral("cusType"), QStringLiteral("trade")}});
        return;
    }
    if (club().isLogin) {
        (new axp::AlertView(QStringLiteral("温馨提示"), QStringLiteral("非北汀用户，您已经登陆，不能再申请体验卡"), nullptr,
                            QString(), {QStringLiteral("确定")}))
            ->show();
        return;
    }
    if (cardNotice_)
        return; // a second tap while the notice is open
    cardNotice_ = new axp::AlertView(
        QStringLiteral("温馨提示"),
        QStringLiteral("此处申请针对非北汀客户，如果是北汀客户请登录后到首页岱舟策签约中进行体验卡申请,点击确定继续体验卡申请"),
        this, QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
    cardNotice_->show();
}

int AxClubActionRunner::sendMyClubRequest(AxNetworkListener* listener, bool* byCard)
{
    auto p = std::make_shared<AxInfoGetMyClubPacket>();
    if (byCard)
        *byCard = false;
    if (const AxUserTradeInfoModels* r = tradeAccount()) {
        p->setAppClientId(r->clientID);
    } else if (club().isLogin) {
        p->setExperienceNo(club().experienceAccount);
        p->setExperiencePwd(club().experiencePwd);
        if (byCard)
            *byCard = true;
    }
    return axSendInfoRequest(p, listener, 710114);
}

} // namespace ax
