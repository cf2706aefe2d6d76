#include "trade/derivatives/options_pages/AxOptionFunctionListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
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
    const auto children = AxFunctionConfig::menuItemsWithMainName(QStringLiteral("option"), QStringLiteral("1-21-24"));
    QList<AxFuncObject::Ptr> loose;
    for (const AxFunctionItem::Ptr& child : children.value_or(QList<AxFunctionItem::Ptr>())) {
        if (!child || !mgr)
            continue;
        if (child->_functionsArray.isEmpty()) {
            if (AxFuncObject::Ptr f = mgr->getItemFunctionArrayWithItem(*child))
                loose.append(f);
            continue;
        }
        QList<AxFuncObject::Ptr> rows;
        for (const AxFunctionItem::Ptr& item : child->_functionsArray)
            if (item)
                if (AxFuncObject::Ptr f = mgr->getItemFunctionArrayWithItem(*item))
                    rows.append(f);
        child->_bEnable = !rows.isEmpty();
        // A tab only for a group with rows, so that every tab shows its own list.
        if (!rows.isEmpty()) {
            listContent_.append(rows);
            titles_ << child->_itemCaption;
        }
    }
    if (!loose.isEmpty()) {
        listContent_.append(loose);
        if (!titles_.isEmpty())
            titles_ << QStringLiteral("其他");
    }
    if (titles_.size() > 1) {
        segment_->setTitles(titles_);
    } else {
        segment_->setHidden(true);
        listView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
    }
    if (!listContent_.isEmpty())
        listView_->setObjectArray(listContent_.first());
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

void AxOptionFunctionListPage::componentWillDisplay() { listView_->reloadData(); }

void AxOptionFunctionListPage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to < 0 || to > 4 || to >= listContent_.size())
        return;
    listView_->setObjectArray(listContent_[int(to)]);
    listView_->reloadData();
}

} // namespace ax
