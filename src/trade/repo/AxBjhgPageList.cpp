#include "trade/repo/AxBjhgPageList.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

namespace {
// A row of the one menu page: titled with the menu's configured caption.
const AxTradeMenuSpec kBjhgMenu{"bjhgPageList", "1-21-11", "报价回购", AxTradeMenuTitle::FunctionCaption, 699, ""};
void gateMessage(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }
} // namespace

AX_REGISTER_FACTORY(AxBjhgPageList, "createPage:", &AxBjhgPageList::createPage);

QObject* AxBjhgPageList::createPage(const QVariant&)
{
    QObject* page = AxTradeMenuPage::create(kBjhgMenu);
    if (auto* menu = dynamic_cast<AxTradeMenuPage*>(page))
        menu->listView()->setDelegate(new AxBjhgPrivilegeGate(menu));
    return page;
}

AxBjhgPrivilegeGate::AxBjhgPrivilegeGate(axp::View* page) : QObject(page), page_(page)
{
    const auto account = [] {
        return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    };
    privileges_.declare(AxBusinessSupportForDUNM::kStockUserSender, account);
    privileges_.declare(AxBusinessSupportForDUNM::kUserInfoSender, account);
}

AxBjhgPrivilegeGate::~AxBjhgPrivilegeGate() { AxNetworkController::removeNetworkListener(this); }

void AxBjhgPrivilegeGate::premisCheck(const AxFuncObject::Ptr& function, std::function<bool()> forward)
{
    currentTarget_ = function ? function->target : QString();
    if (!AxBusinessSupportForDUNM::isGatedPage(currentTarget_)) {
        invocation_ = {};
        forward();
        return;
    }
    if (blockView_)
        return; // one check at a time
    invocation_ = std::move(forward);
    presentBlockView();
    if (!AxBusinessSupportForDUNM::sendStockUserInfoRequest(this, privileges_)) {
        dismissBlockView();
        invocation_ = {};
    }
}

void AxBjhgPrivilegeGate::presentBlockView()
{
    if (!page_)
        return;
    auto* overlay = new axp::View(axp::Rect(0, 0, page_->width(), page_->height()), page_);
    overlay->setObjectName(QStringLiteral("bjhgPrivilegeBlock"));
    overlay->setBackgroundColor(QColor(0, 0, 0, 0x30));
    auto* box = new axp::View(axp::Rect(overlay->width() / 2 - 100, overlay->height() / 2 - 22, 180, 33), overlay);
    box->setBackgroundColor(QColor(0x55, 0x55, 0x55));
    box->setCornerRadius(4);
    auto* label = new axp::Label(axp::Rect(10, 0, 130, 33), box);
    label->setText(QStringLiteral("正在查询用户权限"));
    label->setFont(axp::Font::systemFont(15));
    label->setTextColor(QColor(0xdd, 0xdd, 0xdd));
    label->setBackgroundColor(Qt::transparent);
    auto* cancel = new axp::Button(axp::Rect(136, 0, 44, 33), box);
    cancel->setObjectName(QStringLiteral("bjhgPrivilegeCancel"));
    cancel->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("cancel_action")));
    cancel->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { cancelQueryingUserInfo(); }, this);
    blockView_ = overlay;
}

void AxBjhgPrivilegeGate::dismissBlockView()
{
    if (blockView_) {
        blockView_->removeFromSuperview();
        blockView_->deleteLater();
    }
    blockView_ = nullptr;
}

void AxBjhgPrivilegeGate::cancelQueryingUserInfo()
{
    AxNetworkController::removeNetworkListener(this);
    privileges_.forgetAsked();
    invocation_ = {};
    dismissBlockView();
}

void AxBjhgPrivilegeGate::offer()
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("请先开通溪伴盈权限!"), this, QStringLiteral("取消"));
    alert->addButtonWithTitle(QStringLiteral("去开通"));
    alert->setTag(kOfferTag);
    alert->show();
}

void AxBjhgPrivilegeGate::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert && alert->tag() == kOfferTag && index == 1)
        AxBusinessSupportForDUNM::directToXiBanyingApply(currentTarget_);
}

bool AxBjhgPrivilegeGate::onNetResponse(AxNetEvent& event)
{
    const int sender = int(event.getSenderId());
    // Only the look-up asked last, for the account still logged in.
    if (!privileges_.take(event))
        return true;
    AxBusinessSupportForDUNM& s = AxBusinessSupportForDUNM::sharedManager();
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body) {
        dismissBlockView();
        invocation_ = {};
        gateMessage(v.errorInfo.isEmpty() ? QStringLiteral("查询用户权限失败") : v.errorInfo);
        return true;
    }
    AxTablePacket answer(AxFromStream{}, *body);
    answer.locateRow(1);
    const auto col = [&answer](const char* c) { return answer.getStringValue(QString::fromLatin1(c)).value_or(QString()); };
    if (sender == AxBusinessSupportForDUNM::kStockUserSender) {
        // The Shanghai record, wherever the counter lists it; of several, the account every
        // page takes for the market (the session's, its main account), so that the privilege
        // is held by the account the repo buys with.
        const AxUserTradeInfoModels* session = AxTradeConfigration::sharedManager().usermodels();
        const AxStockAccountModel* preferred = session ? session->accountModelWithExchangeType(QStringLiteral("1")) : nullptr;
        int chosen = 0, main = 0, first = 0;
        for (int row = 1; row <= answer.getRowCount(); ++row) {
            answer.locateRow(row);
            if (col("exchange_type") != QLatin1String("1"))
                continue;
            if (!first)
                first = row;
            if (!main && col("main_flag") == QLatin1String("1"))
                main = row;
            if (!chosen && preferred && col("stock_account") == preferred->stockAccount)
                chosen = row;
        }
        answer.locateRow(chosen ? chosen : main ? main : first);
        const QString account = first ? col("stock_account") : QString();
        if (answer.getRowCount() < 1 || account.isEmpty() || col("exchange_type") != QLatin1String("1")) {
            dismissBlockView();
            invocation_ = {};
            gateMessage(QStringLiteral("没有沪A的股东账号"));
            return true;
        }
        s.stockAccount = account;
        if (col("holder_rights").contains(QLatin1Char('k'))) {
            s.isStockUserHask = true;
            if (!AxBusinessSupportForDUNM::sendUserInfoRequest(this, privileges_)) {
                dismissBlockView();
                invocation_ = {};
            }
            return true;
        }
        s.isStockUserHask = false;
        dismissBlockView();
        invocation_ = {};
        if (AxBusinessSupportForDUNM::isXibanyingApplyPage(currentTarget_))
            AxBusinessSupportForDUNM::directToXiBanyingApply(currentTarget_);
        else
            offer();
        return true;
    }
    dismissBlockView();
    s.accData = col("account_data");
    auto open = std::exchange(invocation_, {});
    if (!s.accData.contains(QLatin1Char('O'))) {
        if (AxBusinessSupportForDUNM::isXibanyingApplyPage(currentTarget_))
            AxBusinessSupportForDUNM::directToXiBanyingApply(currentTarget_);
        else
            offer();
    } else if (AxBusinessSupportForDUNM::isXibanyingApplyPage(currentTarget_)) {
        gateMessage(QStringLiteral("溪伴盈业务已开通"));
    } else if (open) {
        open();
    }
    return true;
}

} // namespace ax
