#include "trade/home/AxTradeFunctionListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/login/AxTradeSubTitleWidgets.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeFunctionListPage, "createTradeListPage:", &AxTradeFunctionListPage::createTradeListPage);
AX_REGISTER_FACTORY(AxTradeFunctionListPage, "createSearchListPage:", &AxTradeFunctionListPage::createSearchListPage);
AX_REGISTER_FACTORY(AxTradeFunctionListPage, "createPage:", &AxTradeFunctionListPage::createPage);
AX_REGISTER_FACTORY(AxTradeFunctionListPage, "createTestPage:", &AxTradeFunctionListPage::createTestPage);

namespace {

axp::Rect pageFrame()
{
    const axp::Size size = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, size.width(), size.height() - 44 - 37);
}

} // namespace

QObject* AxTradeFunctionListPage::childPage(const QString& childName, bool tradeForm)
{
    for (const AxFunctionItem::Ptr& child : axStockFunctionChildren())
        if (child && child->_itemName == childName)
            return new AxTradeFunctionListPage(pageFrame(), child, tradeForm);
    return nullptr;
}

QObject* AxTradeFunctionListPage::createTradeListPage(const QVariant&)
{
    return childPage(QStringLiteral("general_stock_other"), true);
}

QObject* AxTradeFunctionListPage::createSearchListPage(const QVariant&)
{
    return childPage(QStringLiteral("general_stock_query"), false);
}

QObject* AxTradeFunctionListPage::createPage(const QVariant&)
{
    const QList<AxFunctionItem::Ptr> children = axStockFunctionChildren();
    if (children.size() < 2 || !children[1])
        return nullptr;
    return new AxTradeFunctionListPage(pageFrame(), children[1], false);
}

QObject* AxTradeFunctionListPage::createTestPage(const QVariant&) { return new AxTradeFunctionListPage(pageFrame()); }

void AxTradeFunctionListPage::setPageTitle()
{
    setTitle(AxRequirementsConfig::sharedManager().getAppType() == 3 ? QStringLiteral("普通交易")
                                                                     : QStringLiteral("证券交易"));
}

AxTradeFunctionListPage::AxTradeFunctionListPage(const axp::Rect& frame, const AxFunctionItem::Ptr& child,
                                                 bool tradeForm)
    : AxViewPage(frame)
{
    setPageTitle();
    listView_ = new AxFuncitonListView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    if (!child->_functionsArray.isEmpty()) {
        const QList<AxFuncObject::Ptr> list =
            axFunctionsOfChild(*child, tradeForm ? axStockTradeItems() : QStringList());
        child->_bEnable = !list.isEmpty();
        if (!list.isEmpty())
            listContent_.append(list);
    }
    if (!listContent_.isEmpty())
        listView_->setObjectArray(listContent_.first());
}

AxTradeFunctionListPage::AxTradeFunctionListPage(const axp::Rect& frame)
    : AxTradeFunctionListPage(frame, axStockFunctionChildren(), 30)
{
}

AxTradeFunctionListPage::AxTradeFunctionListPage(const axp::Rect& frame, const QList<AxFunctionItem::Ptr>& items,
                                                 qreal listTop,
                                                 const std::function<AxFuncObject::Ptr(const AxFunctionItem&)>& resolve)
    : AxViewPage(frame), listTop_(listTop)
{
    setPageTitle();
    segment_ = new AxSimpleSegmentView(axp::Rect(0, 0, 320, 30), this);
    segment_->setDelegate(this);
    listView_ = new AxFuncitonListView(axp::Rect(0, 30, frame.width(), frame.height() - 30), this);
    // One tab per list the groups produce; the plain items last (see AxTradeMenuPage.h).
    AxTradeMenuTabs tabs = axTradeMenuTabs(items, resolve);
    listContent_ = std::move(tabs.lists);
    if (!listContent_.isEmpty())
        listView_->setObjectArray(listContent_.first());
    if (!tabs.titles.isEmpty())
        segment_->setTitles(tabs.titles);
    segment_->setHidden(tabs.titles.isEmpty());
    setFrame(frame);
}

void AxTradeFunctionListPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!listView_)
        return;
    const qreal top = !segment_ ? 0 : segment_->isHidden() ? listTop_ : listTop_ + 30;
    listView_->setFrame(axp::Rect(0, top, frame.width(), frame.height() - top));
}

void AxTradeFunctionListPage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to > 3 || to < 0 || to >= listContent_.size())
        return;
    listView_->setObjectArray(listContent_[int(to)]);
    listView_->reloadData();
}

void AxTradeFunctionListPage::componentWillDisplay()
{
    if (AxTradeSubTitleWidgets* bar = AxTradeSubTitleWidgets::tradeSubTitle()) {
        bar->setFrame(axp::Rect(0, 0, 320, 30));
        bar->setHidden(true);
        addSubview(bar);
    }
    listView_->reloadData();
}

void AxTradeFunctionListPage::pageWillShow() { listView_->reloadData(); }

} // namespace ax
