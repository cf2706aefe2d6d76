#include "trade/negotiated/AxThirdMarketSubPag.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxThirdMarketSubPag, "createPage:", &AxThirdMarketSubPag::createPage);

namespace {

constexpr qreal kBarHeight = 44;
constexpr qreal kMenuHeight = 49;

// The web pages of the grid that are pushed by their component name.
QString pushedComponent(const QString& itemId)
{
    if (itemId == QLatin1String("1-24"))
        return QStringLiteral("hybridCaoPan");
    if (itemId == QLatin1String("1-25"))
        return QStringLiteral("hybirdResearchPage");
    if (itemId == QLatin1String("1-93"))
        return QStringLiteral("hybirdDataPage");
    return QString();
}

} // namespace

QObject* AxThirdMarketSubPag::createPage(const QVariant&)
{
    const axp::Size size = axp::Screen::main().pageSize();
    return new AxThirdMarketSubPag(axp::Rect(0, 0, size.width(), std::max(0.0, size.height() - kBarHeight - kMenuHeight)));
}

AxThirdMarketSubPag::AxThirdMarketSubPag(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(0);
    setPageCacheType(AxPageCacheMarketStack);
    setBackgroundColor(uiColor("#f3f3f4"));

    searchButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    searchButton_->setObjectName(QStringLiteral("top_icon_search"));
    searchButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_search")), axp::ControlStateNormal);
    searchButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    AxViewController::sharedManager().addNavRepraceRightView(searchButton_, this);
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(searchButton_));

    // Type 0: the quote functions of the setting "quote_function".
    subviewMore_ = new AxSudokuWidget(axp::Rect(0, 0, frame.width(), frame.height()), 4, 0, this);
    subviewMore_->setBackgroundColor(uiColor("#ffffff"));
    subviewMore_->setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
    subviewMore_->contentView()->setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
    subviewMore_->setDelegate(this);
}

bool AxThirdMarketSubPag::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxThirdMarketSubPag>(sel) || AxViewPage::respondsTo(sel);
}

void AxThirdMarketSubPag::OnSudokuClick(const QString& itemId)
{
    const QString name = pushedComponent(itemId);
    if (!name.isEmpty()) {
        if (QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), name))
            AxViewController::sharedManager().addPageToTop(page);
        return;
    }
    // Nothing made: the factory has told the customer so with the root's banner.
    if (QObject* page = AxComponentFactory::createAndRegComponentWithID(itemId, QVariantMap{{QStringLiteral("pagetitle"), itemId}}))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxThirdMarketSubPag::navSearch() { AxViewController::sharedManager().displaySearchView(); }

void AxThirdMarketSubPag::adjustForContentSize(const axp::Size& size)
{
    setFrame(axp::Rect(frame().x(), frame().y(), size.width(), size.height()));
    subviewMore_->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

} // namespace ax
