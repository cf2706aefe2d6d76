#include "trade/home/AxTradeMenuPage.h"

#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/login/AxTradeSubTitleWidgets.h"

namespace ax {

const char* const kAxTradeMenuPlainTabTitle = "其他";

AxTradeMenuTabs axTradeMenuTabs(const QList<AxFunctionItem::Ptr>& items, const AxTradeMenuResolver& resolve)
{
    const AxTradeMenuResolver lookup = resolve ? resolve : AxTradeMenuResolver(&AxTradeFunctionManager::functionForMenuItem);
    AxTradeMenuTabs out;
    QList<AxFuncObject::Ptr> plain;
    for (const AxFunctionItem::Ptr& item : items) {
        if (!item)
            continue;
        if (item->_functionsArray.isEmpty()) {
            if (AxFuncObject::Ptr f = lookup(*item))
                plain.append(f);
            continue;
        }
        QList<AxFuncObject::Ptr> group;
        for (const AxFunctionItem::Ptr& member : item->_functionsArray)
            if (member)
                if (AxFuncObject::Ptr f = lookup(*member))
                    group.append(f);
        item->_bEnable = !group.isEmpty();
        if (group.isEmpty())
            continue;
        out.titles << item->_itemCaption;
        out.lists << group;
    }
    if (!plain.isEmpty()) {
        if (!out.lists.isEmpty())
            out.titles << QString::fromUtf8(kAxTradeMenuPlainTabTitle);
        out.lists << plain;
    }
    return out;
}

namespace {

QList<AxFunctionItem::Ptr> menuItems(const AxTradeMenuSpec& spec)
{
    return AxFunctionConfig::menuItemsWithMainName(QString::fromLatin1(spec.mainName), QString::fromLatin1(spec.menuId))
        .value_or(QList<AxFunctionItem::Ptr>());
}

} // namespace

QString AxTradeMenuPage::titleOf(const AxTradeMenuSpec& spec)
{
    const QString edition = QString::fromUtf8(spec.editionTitle);
    if (const qsizetype colon = edition.indexOf(QLatin1Char(':')); colon > 0) {
        const QString flag = AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString();
        if (flag == edition.left(colon))
            return edition.mid(colon + 1);
    }
    const QString id = QString::fromLatin1(spec.menuId);
    const std::optional<QString> named = spec.titleFrom == AxTradeMenuTitle::RequirementName
                                             ? AxRequirementsConfig::sharedManager().functionAddedNameWithID(id)
                                             : AxFunctionConfig::getMainFunctionNameWithFunctionID(id);
    return named && !named->isEmpty() ? *named : QString::fromUtf8(spec.title);
}

AxTradeMenuPage::AxTradeMenuPage(const axp::Rect& frame, const AxTradeMenuSpec& spec, bool withMenuSource)
    : AxTradeFunctionListPage(frame, menuItems(spec), spec.subTitleShown ? 30 : 0),
      targetName_(QString::fromLatin1(spec.component)), subTitleShown_(spec.subTitleShown)
{
    setTitle(titleOf(spec));
    if (subTitleShown_)
        segment()->setFrame(axp::Rect(0, 30, frame.width(), 30));
    if (withMenuSource && spec.menuSelection > 0)
        setMenuSource(spec.marginMenu ? AxMenuItemInfo::menuListForMarginTradePageWithSelect(std::uint64_t(spec.menuSelection))
                                      : AxMenuItemInfo::menuListForStockTradePageWithSelect(std::uint64_t(spec.menuSelection)));
}

void AxTradeMenuPage::componentWillDisplay()
{
    // The list page places the shared bar hidden at the top; a menu that names it shows it.
    AxTradeFunctionListPage::componentWillDisplay();
    if (!subTitleShown_)
        return;
    if (AxTradeSubTitleWidgets* bar = AxTradeSubTitleWidgets::tradeSubTitle()) {
        bar->setHidden(false);
        bringSubviewToFront(bar);
    }
}

QObject* AxTradeMenuPage::create(const AxTradeMenuSpec& spec, bool withMenuSource)
{
    const axp::Size size = axp::Screen::main().pageSize();
    return new AxTradeMenuPage(axp::Rect(0, 0, size.width(), size.height() - 44 - 37), spec, withMenuSource);
}

} // namespace ax
