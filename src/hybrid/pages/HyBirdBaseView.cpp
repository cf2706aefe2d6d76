#include "hybrid/pages/HyBirdBaseView.h"

#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "info/requests/AxInfoPacket.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "trade/fund/AxOpenFundCellData.h"
#include "trade/session/AxTradeConfigration.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ax {

HyBirdBaseView::HyBirdBaseView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), hybridController_(std::make_unique<HybridBridgeMainViewController>()),
      actions_(std::make_unique<HybridPageActions>(hybridController_.get(), this))
{
    hybridController_->setH2cDelegate(this);
    hybridController_->setSplashViewWithImage(QStringLiteral("hybird_bgd"));
    actions_->addOperations(operations_);
    operations_.insert(QStringLiteral("requestHomeWebData:"), [this](const QVariant& v) { requestHomeWebData(v); });
    operations_.insert(QStringLiteral("openFundTrade:"), [this](const QVariant& v) { openFundTrade(v); });
    operations_.insert(QStringLiteral("redirectTrade:"), [this](const QVariant& v) { redirectTrade(v); });
    operations_.insert(QStringLiteral("redirectZijin:"), [this](const QVariant& v) { redirectZijin(v); });
    operations_.insert(QStringLiteral("redirectOnlineOpenAccount:"), [this](const QVariant& v) { redirectOnlineOpenAccount(v); });
}

HyBirdBaseView::~HyBirdBaseView()
{
    AxNetworkController::removeNetworkListener(this);
    hybridController_->setH2cDelegate(nullptr);
    actions_.reset();
    hybridController_.reset();
}

void HyBirdBaseView::setStartPage(const QString& path)
{
    if (path.isEmpty())
        return;
    hybridController_->setWwwFolderName(QString());
    hybridController_->setStartPage(path);
    const axp::Rect screen = axp::Screen::main().bounds();
    hybridController_->view()->setFrame(axp::Rect(0, 0, screen.width(), screen.height() - 64));
    if (axp::ImageView* splash = hybridController_->splashView())
        splash->setFrame(axp::Rect(0, 0, screen.width(), screen.height() - 64));
    addSubview(hybridController_->view());
    hybridController_->loadStartPage();
}

void HyBirdBaseView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (hybridController_ && hybridController_->view()->superview() == this)
        hybridController_->view()->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void HyBirdBaseView::adjustForContentSize(const axp::Size& size)
{
    hybridController_->view()->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

bool HyBirdBaseView::defaultBackEvent() { return hybridController_->handlerEventWithName(QStringLiteral("back"), QVariant()); }

bool HyBirdBaseView::performHostOperation(const QString& operation, const QVariant& arg)
{
    const auto it = operations_.constFind(operation);
    if (it == operations_.constEnd())
        return false;
    (*it)(arg);
    return true;
}

std::optional<bool> HyBirdBaseView::hostShouldStartLoad(const QUrl& url)
{
    if (std::optional<bool> link = actions_->handleLink(url))
        return link;
    if (!url.isLocalFile() && configText("business_type_flag") == QLatin1String("lumKT"))
        AxTradeConfigration::sharedManager().setEntrustBuyType(1);
    return std::nullopt;
}

void HyBirdBaseView::requestHomeWebData(const QVariant& args) { HybridPageActions::sendProductListRequest(args, this); }

bool HyBirdBaseView::onNetResponse(AxNetEvent& event)
{
    if (event.getErrorNO() != 0) {
        AxConfigrationHelpers::MessageBox(event.getErrorInfo());
        return false;
    }
    const AxByteData* body = event.getMessageBody();
    if (event.getSenderId() != kProductSenderId || !body)
        return true;
    AxProductPacket answer(AxFromStream{}, *body);
    QJsonObject o;
    o.insert(QStringLiteral("errorNo"), QStringLiteral("0"));
    o.insert(QStringLiteral("resultCount"), QStringLiteral("1"));
    o.insert(QStringLiteral("resultList"), QJsonArray{QJsonObject::fromVariantMap(HybridPageActions::productListRow(answer, true))});
    o.insert(QStringLiteral("device"), QString());
    hybridController_->scriptCall(QStringLiteral("backInfomation"),
                                  QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
    return true;
}

void HyBirdBaseView::openFundTrade(const QVariant& options)
{
    const QVariantMap o = options.toMap();
    if (o.isEmpty())
        return;
    // The fund record every order page reads: the page's code and kind, nothing else.
    AxOpenFundCellData fund;
    fund.fundCode = o.value(QStringLiteral("code")).toString();
    fund.productKind = o.value(QStringLiteral("kind")).toString();
    const QString page = o.value(QStringLiteral("type")).toString() == QLatin1String("fundSubscription")
                             ? QStringLiteral("fundSubscribePage")
                             : QStringLiteral("fundPurchasePage");
    AxTradeConfigration::sharedManager().directToTradePage(
        page, QVariantMap{{QStringLiteral("funddata"), fund.toVariant()}, {QStringLiteral("loginType"), QStringLiteral("YES")}});
}

void HyBirdBaseView::redirectTrade(const QVariant& object)
{
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    AxViewController::sharedManager().reloadMenuAtSelected(515);
    session.prepareParamForStockHomePage();
    if (session.loginstatus() && !session.bLockAndFreezed()) {
        session.switchToStockHomePage();
    } else if (session.loginstatus()) {
        session.setBforwordToTradePage(true);
        session.tryToUnlockFreeze();
    } else {
        AxMessage message(5201, this, nullptr);
        if (object.typeId() == QMetaType::QVariantMap)
            message.params() = object.toMap();
        session.activeAndLogin(message);
    }
}

void HyBirdBaseView::redirectZijin(const QVariant&)
{
    AxTradeConfigration::sharedManager().loginToStockTradePage(QStringLiteral("onlineopenaccountlmkt"),
                                                             QVariantMap{{QStringLiteral("btnTag"), QStringLiteral("3")}});
}

void HyBirdBaseView::redirectOnlineOpenAccount(const QVariant&)
{
    if (configText("custumer_type_flag") == QLatin1String("fesk")) {
        const QUrl url(configText("trade_open_account_url_normal"));
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            QDesktopServices::openUrl(url);
        return;
    }
    if (configText("business_type_flag") == QLatin1String("lumKT")) {
        const QVariantMap params{{QStringLiteral("btnTag"), QStringLiteral("0")}};
        QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("onlineopenaccountlmkt"), params,
                                                                  QStringLiteral("onlineopenaccountlmkt"));
        if (page)
            AxMessageCenter::sendMessage(2003, this, nullptr,
                                         QVariantMap{{QStringLiteral("btnTag"), QStringLiteral("0")},
                                                     {QStringLiteral("targetpage"), QVariant::fromValue(page)}});
        return;
    }
    HybridPageActions::openComponent(QStringLiteral("onlineopenaccount"), QVariant());
}

} // namespace ax
