#include "hybrid/pages/HybridBasePage.h"

#include "MainFrame/shell/AxViewController.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "platform/ui/Screen.h"

#include <QFileInfo>

namespace ax {

HybridBasePage::HybridBasePage(const QString& startPage, bool loadNow)
    : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize())),
      hybridController_(std::make_unique<HybridBridgeMainViewController>()),
      actions_(std::make_unique<HybridPageActions>(hybridController_.get(), this))
{
    hybridController_->setWwwFolderName(QStringLiteral("www"));
    hybridController_->setStartPage(startPage);
    actions_->addOperations(operations_);
    operations_.insert(QStringLiteral("setTitle:"), [this](const QVariant& v) { setTitleAction(v); });
    operations_.insert(QStringLiteral("showBottomMenu:"), [this](const QVariant& v) { showBottomMenu(v); });
    const axp::Rect screen = axp::Screen::main().bounds();
    hybridController_->view()->setFrame(axp::Rect(0, 0, screen.width(), screen.height() - 64));
    const QString check = HybridStartPage::packagePath(startPage, QStringLiteral("www"));
    if (check.isEmpty() || !QFileInfo(check).isFile()) {
        // No such page: no bridge, and the error text in place of a blank page.
        addSubview(hybridController_->view());
        hybridController_->webView()->showLoadFailure();
        return;
    }
    hybridController_->setH2cDelegate(this);
    hybridController_->setSplashViewWithImage(QStringLiteral("bgd"));
    const axp::Size area = axp::Screen::main().pageSize();
    hybridController_->splashView()->setFrame(axp::Rect(0, 0, area.width(), area.height() - 64));
    addSubview(hybridController_->view());
    delegate_ = hybridController_.get();
    showMenu_ = 2;
    startPending_ = true;
    if (loadNow) loadStartPageIfPending();
}

void HybridBasePage::loadStartPageIfPending()
{
    if (!startPending_) return;
    startPending_ = false;
    hybridController_->loadStartPage();
}

HybridBasePage::~HybridBasePage()
{
    hybridController_->setH2cDelegate(nullptr);
    actions_.reset();
    hybridController_.reset();
}

bool HybridBasePage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<HybridBasePage>(sel) || AxViewPage::respondsTo(sel);
}

void HybridBasePage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (hybridController_)
        hybridController_->view()->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void HybridBasePage::adjustForContentSize(const axp::Size& size)
{
    hybridController_->view()->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

std::optional<bool> HybridBasePage::defaultBackEvent()
{
    if (!delegate_)
        return false;
    return delegate_->handlerEventWithName(QStringLiteral("back"), QVariant());
}

bool HybridBasePage::performHostOperation(const QString& operation, const QVariant& arg)
{
    if (!delegate_)
        return false;
    const auto it = operations_.constFind(operation);
    if (it == operations_.constEnd())
        return false;
    (*it)(arg);
    return true;
}

std::optional<bool> HybridBasePage::hostShouldStartLoad(const QUrl& url) { return actions_->handleLink(url); }

QString HybridBasePage::pathForResource(const QString& startPage) const
{
    return HybridStartPage::resolve(startPage, hybridController_->wwwFolderName()).toString();
}

void HybridBasePage::setTitleAction(const QVariant& text) { setTitle(text.toString()); }

void HybridBasePage::showBottomMenu(const QVariant& text)
{
    showMenu_ = text.toString() == QLatin1String("YES") ? 0 : 2;
    AxViewController::sharedManager().refreshDisplay();
}

} // namespace ax
