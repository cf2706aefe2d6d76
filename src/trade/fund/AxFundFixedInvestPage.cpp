#include "trade/fund/AxFundFixedInvestPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundFixedPageKit.h"

namespace ax {

AX_REGISTER_FACTORY(AxFundFixedInvestPage, "createPage:", &AxFundFixedInvestPage::createPage);

using namespace fundfixed;

QObject* AxFundFixedInvestPage::createPage(const QVariant&)
{
    auto* page = new AxFundFixedInvestPage(pageFrame());
    page->setTitle(QStringLiteral("定投基金"));
    return page;
}

AxFundFixedInvestPage::AxFundFixedInvestPage(const axp::Rect& frame) : AxViewPage(frame)
{
    dressPage(this);
    titleArray_ = {QStringLiteral("已定投产品"), QStringLiteral("可投产品")};
    const axp::Size screen = axp::Screen::main().bounds().size();
    scrollView_ = new AxScrollInfoView(axp::Rect(0, 0, screen.width(), screen.height() - 64), this);
    scrollView_->setBackgroundColor(color("#f6f6f8"));
    scrollView_->setInfoScrolldelegate(this);
    scrollView_->loadTitle();
}

QVariantMap AxFundFixedInvestPage::tabParams(int index)
{
    const QVariantMap pkg{{QStringLiteral("action_in"), QStringLiteral("1")}};
    if (index == 0)
        return {{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("7431")},
                {QStringLiteral("AxTradeSearchKeyForPkgParam"), pkg},
                {QStringLiteral("AxTradeSearchKeyForEventType"), QStringLiteral("2")},
                {QStringLiteral("jumpKey"), QStringLiteral("alreadyBidProduct")},
                {QStringLiteral("titleCount"), QStringLiteral("6")}};
    if (index == 1)
        return {{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("7413")},
                {QStringLiteral("AxTradeSearchKeyForPkgParam"), pkg},
                {QStringLiteral("AxTradeSearchKeyForEventType"), QStringLiteral("2")},
                {QStringLiteral("jumpKey"), QStringLiteral("canBidProduct")}};
    return {};
}

QObject* AxFundFixedInvestPage::getScrollContentViewIndex(int index)
{
    if (index < 0 || index >= titleArray_.size())
        return nullptr;
    currentIndex_ = index;
    const QString id = QStringLiteral("tradeSearchPage");
    QObject* page = AxComponentFactory::createAndRegComponent(id, tabParams(index), id);
    const axp::Size screen = axp::Screen::main().bounds().size();
    if (auto* v = dynamic_cast<axp::View*>(page))
        v->setFrame(axp::Rect(index * screen.width(), 0, screen.width(), height() - 81));
    return page;
}

axp::NavigationItem* AxFundFixedInvestPage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (!navigationBuilt_) {
        navigationBuilt_ = true;
        auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 40, 44));
        button->setObjectName(QStringLiteral("fundFixedAddButton"));
        button->setTitle(QStringLiteral("添加"));
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(axp::Font::systemFont(18));
        button->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navRightBtnPress(); }, this);
        item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
        AxViewController::sharedManager().addNavRepraceRightView(button, this);
    }
    return item;
}

void AxFundFixedInvestPage::navRightBtnPress() { push(AxComponentFactory::createAndRegComponent(kEditor, QVariant(), kEditor)); }

void AxFundFixedInvestPage::componentDidDisplay() { scrollView_->_setFocusIndex(currentIndex_); }

void AxFundFixedInvestPage::componentDidDisappear()
{
    scrollView_->stopActivity();
    AxNetworkController::removeNetworkListener(this);
}

} // namespace ax
