#include "trade/derivatives/options_pages/AxOptionFunctionListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/home/AxTradeFunctionManager.h"

namespace ax {

AX_REGISTER_FACTORY(AxOptionFunctionListPage, "createPage:", &AxOptionFunctionListPage::createPage);

QObject* AxOptionFunctionListPage::createPage(const QVariant&)
{
    return new AxOptionFunctionListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxOptionFunctionListPage::AxOptionFunctionListPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("股票期权交易"));
    setNavigationStatus(AxNavigationShownAsBuilt);
    segment_ = new AxSimpleSegmentView(axp::Rect(0, 0, frame.width(), 30), this);
    segment_->setDelegate(this);
    listView_ = new AxFuncitonListView(axp::Rect(0, 30, frame.width(), frame.height() - 30), this);
    const AxTradeFunctionManager* mgr = AxTradeFunctionManager::shared();
    const bool rosk =
        AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("rosk");
    const auto children = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("option"), QStringLiteral("1-21-24"));
    QList<AxFuncObject::Ptr> loose;
    for (const AxFunctionItem::Ptr& child : children.value_or(QList<AxFunctionItem::Ptr>())) {
        if (!child || !mgr)
            continue;
        if (child->_functionsArray.isEmpty()) {
            // The edition's holdings stand in a tab of their own, at the item's place.
            if (rosk && child->_itemName == QLatin1String("option_hold")) {
                tabs_.append({child->_itemCaption.isEmpty() ? QStringLiteral("持仓") : child->_itemCaption, {},
                              QStringLiteral("tradeStockSearchPage"),
                              {{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("9123")},
                               {QStringLiteral("AxTradeSearchKeyForTargetName"), QStringLiteral("OptionHold")}},
                              372});
            } else if (AxFuncObject::Ptr f = mgr->getItemFunctionArrayWithItem(*child)) {
                loose.append(f);
            }
            continue;
        }
        QList<AxFuncObject::Ptr> rows;
        for (const AxFunctionItem::Ptr& item : child->_functionsArray)
            if (item)
                if (AxFuncObject::Ptr f = mgr->getItemFunctionArrayWithItem(*item))
                    rows.append(f);
        child->_bEnable = !rows.isEmpty();
        // A tab only for a group with rows, so that every tab shows its own list.
        if (!rows.isEmpty())
            tabs_.append({child->_itemCaption, rows, {}, {}});
    }
    if (!loose.isEmpty())
        tabs_.append({QStringLiteral("其他"), loose, {}, {}});
    // The option business's other functions, in the home grid.
    bool otherFunctions = false;
    for (const AxFunctionItem::Ptr& main : AxFunctionConfig::sharedManager().mainFunctionItemArray())
        if (main && main->_itemName == QLatin1String("option"))
            for (const AxFunctionItem::Ptr& f : main->_functionsArray)
                otherFunctions = otherFunctions || (f && f->_itemName != QLatin1String("1-21-3") &&
                                                    f->_itemName != QLatin1String("1-21-24"));
    if (otherFunctions && !tabs_.isEmpty())
        tabs_.append({QStringLiteral("更多功能"), {}, QStringLiteral("optionhomesudoku"), {}, 0});
    for (const Tab& t : tabs_)
        titles_ << t.title;
    if (titles_.size() > 1) {
        segment_->setTitles(titles_);
    } else {
        segment_->setHidden(true);
        listView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
    }
    if (!tabs_.isEmpty())
        showTab(0);
}

AxOptionFunctionListPage::~AxOptionFunctionListPage() = default;

void AxOptionFunctionListPage::removeEmbedded()
{
    if (!embedded_)
        return;
    embedded_->componentWillDisappear();
    embedded_->componentDidDisappear();
    // Gone at once: a page left for later would outlive what it was made for (its
    // timers and requests). No event of the embedded page is on the way here.
    AxViewPage* page = embedded_.data();
    embedded_ = nullptr;
    page->removeFromSuperview();
    delete page;
}

void AxOptionFunctionListPage::showTab(int index)
{
    if (index < 0 || index >= tabs_.size())
        return;
    currentIndex_ = index;
    removeEmbedded();
    const Tab& tab = tabs_[index];
    listView_->setObjectArray(tab.rows);
    listView_->reloadData();
    listView_->setHidden(!tab.component.isEmpty());
    if (tab.component.isEmpty())
        return;
    auto* page = dynamic_cast<AxViewPage*>(AxComponentFactory::createAndRegComponent(tab.component, tab.params, tab.component));
    if (!page)
        return;
    const axp::Rect area = listView_->frame();
    page->setFrame(axp::Rect(area.x(), area.y(), area.width(), tab.height > 0 ? std::min(tab.height, area.height()) : area.height()));
    // Over the list's white, whatever the page draws of its own.
    if (page->backgroundColor().alpha() == 0)
        page->setBackgroundColor(Qt::white);
    addSubview(page);
    embedded_ = page;
    page->componentWillDisplay();
    page->componentDidDisplay();
}

axp::NavigationItem* AxOptionFunctionListPage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (!navigationBuilt_) {
        navigationBuilt_ = true;
        auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 80, 44));
        button->setObjectName(QStringLiteral("moreTradeButton"));
        button->setTitle(QStringLiteral("更多交易"));
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(axp::Font::systemFont(16));
        button->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { moreTrade(); }, this);
        item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
        AxViewController::sharedManager().addNavRepraceRightView(button, this);
    }
    return item;
}

void AxOptionFunctionListPage::moreTrade()
{
    const QString id = QStringLiteral("othertradepage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, QVariant(), id))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxOptionFunctionListPage::componentWillDisplay()
{
    // A page of the current tab is made again, so that it shows what is current.
    if (currentIndex_ < tabs_.size() && !tabs_[currentIndex_].component.isEmpty())
        showTab(currentIndex_);
    else
        listView_->reloadData();
}

void AxOptionFunctionListPage::componentWillDisappear()
{
    if (embedded_)
        embedded_->componentWillDisappear();
}

void AxOptionFunctionListPage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to < 0 || to > 4 || to >= tabs_.size())
        return;
    showTab(int(to));
}

} // namespace ax
