#include "trade/margin/pages/AxMarginFunctionListPages.h"

#include "trade/bank/AxBankAccountList.h"
#include "trade/bank/AxBankPasswordFlags.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginFunctionListPage, "createPage:", &AxMarginFunctionListPage::createPage);
AX_REGISTER_FACTORY(AxMarginTradeListPage, "createPage:", &AxMarginTradeListPage::createPage);
AX_REGISTER_FACTORY(AxMarginTradeListPage, "createTradeListPage:", &AxMarginTradeListPage::createTradeListPage);
AX_REGISTER_FACTORY(AxMarginTradeListPage, "createSearchListPage:", &AxMarginTradeListPage::createSearchListPage);
AX_REGISTER_FACTORY(AxMarginTradeListPage, "createMoreListPage:", &AxMarginTradeListPage::createMoreListPage);
AX_REGISTER_FACTORY(AxMarginTradeListPage, "createTestPage:", &AxMarginTradeListPage::createTestPage);
AX_REGISTER_FACTORY(AxMarginTradeListPage, "createFunctionPage:", &AxMarginTradeListPage::createFunctionPage);
AX_REGISTER_FACTORY(AxMarginTradeBankTransferListPage, "createAxMarginTradeBankTransferListPage:",
                    &AxMarginTradeBankTransferListPage::createAxMarginTradeBankTransferListPage);

namespace {

const QString kMain = QStringLiteral("margin");

axp::Rect tabFrame()
{
    const axp::Size size = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, size.width(), size.height() - 44 - 37);
}

axp::Rect pageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

AxFuncObject::Ptr resolveGeneral(const AxFunctionItem& item) { return AxTradeFunctionManager::functionForMenuItem(item); }

} // namespace

// --- the shared list ------------------------------------------------------------------------

AxMarginFunctionListBase::AxMarginFunctionListBase(const axp::Rect& frame, int highestSegment)
    : AxViewPage(frame), highestSegment_(highestSegment)
{
    setTitle(QStringLiteral("融资融券"));
    segment_ = new AxSimpleSegmentView(axp::Rect(0, 0, frame.width(), 30), this);
    segment_->setDelegate(this);
    segment_->setHidden(true);
    listView_ = new AxFuncitonListView(axp::Rect(0, 0, frame.width(), frame.height()), this);
}

void AxMarginFunctionListBase::layoutList()
{
    const qreal top = segment_->isHidden() ? 0 : 30;
    listView_->setFrame(axp::Rect(0, top, frame().width(), frame().height() - top));
}

void AxMarginFunctionListBase::buildTabs(const QString& menu, const Resolver& resolve)
{
    const auto entries = AxFunctionConfig::menuItemsWithMainName(kMain, menu);
    if (!entries)
        return;
    QList<AxFuncObject::Ptr> loose;
    for (const AxFunctionItem::Ptr& entry : *entries) {
        if (!entry)
            continue;
        if (entry->_functionsArray.isEmpty()) {
            if (AxFuncObject::Ptr f = resolve(*entry))
                loose.append(f);
            continue;
        }
        QList<AxFuncObject::Ptr> list;
        for (const AxFunctionItem::Ptr& child : entry->_functionsArray)
            if (child)
                if (AxFuncObject::Ptr f = resolve(*child))
                    list.append(f);
        entry->_bEnable = !list.isEmpty();
        // A segment only for a tab with a list, so that each segment shows its own.
        if (!list.isEmpty()) {
            listContent_.append(list);
            segmentTitles_ << entry->_itemCaption;
        }
    }
    if (!loose.isEmpty()) {
        listContent_.append(loose);
        if (!segmentTitles_.isEmpty())
            segmentTitles_ << QStringLiteral("其他");
    }
    if (!listContent_.isEmpty())
        listView_->setObjectArray(listContent_.first());
    if (segmentTitles_.size() > 1) {
        segment_->setTitles(segmentTitles_);
        segment_->setHidden(false);
    }
    layoutList();
}

void AxMarginFunctionListBase::buildSingle(const AxFunctionItem::Ptr& entry, const QStringList& skipped)
{
    if (!entry)
        return;
    QList<AxFuncObject::Ptr> list = axFunctionsOfChild(*entry, skipped);
    entry->_bEnable = !list.isEmpty();
    if (!list.isEmpty()) {
        listContent_.append(list);
        listView_->setObjectArray(list);
    }
    layoutList();
}

AxFunctionItem::Ptr AxMarginFunctionListBase::entryOfTradeMenu(const QString& name, int position)
{
    const auto entries = AxFunctionConfig::menuItemsWithMainName(kMain, QStringLiteral("1-21-9-1"));
    if (!entries)
        return nullptr;
    if (!name.isEmpty()) {
        for (const AxFunctionItem::Ptr& e : *entries)
            if (e && e->_itemName == name)
                return e;
        return nullptr;
    }
    return position < entries->size() ? entries->at(position) : nullptr;
}

void AxMarginFunctionListBase::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to < 0 || to > highestSegment_ || to >= listContent_.size())
        return;
    listView_->setObjectArray(listContent_[int(to)]);
    listView_->reloadData();
}

void AxMarginFunctionListBase::componentWillDisplay()
{
    if (AxTradeSubTitleWidgets* bar = AxTradeSubTitleWidgets::tradeSubTitle()) {
        bar->setFrame(axp::Rect(0, 0, frame().width(), 30));
        bar->setHidden(true);
        addSubview(bar);
    }
    listView_->reloadData();
}

// --- the margin function list ---------------------------------------------------------------

QObject* AxMarginFunctionListPage::createPage(const QVariant&) { return new AxMarginFunctionListPage(pageFrame()); }

AxMarginFunctionListPage::AxMarginFunctionListPage(const axp::Rect& frame) : AxMarginFunctionListBase(frame, 4)
{
    buildTabs(QStringLiteral("1-21-9"), resolveGeneral);
}

axp::NavigationItem* AxMarginFunctionListPage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (!navigationBuilt_) {
        navigationBuilt_ = true;
        auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 80, 44));
        button->setObjectName(QStringLiteral("moreTradeButton"));
        button->setTitle(QStringLiteral("更多交易"));
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(axp::Font::boldSystemFont(18));
        button->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { moreTrade(); }, this);
        item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
        AxViewController::sharedManager().addNavRepraceRightView(button, this);
    }
    return item;
}

void AxMarginFunctionListPage::moreTrade()
{
    const QString id = QStringLiteral("othertradepage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, QVariant(), id))
        AxViewController::sharedManager().addPageToTop(page);
}

// --- one entry of the margin trade menu -----------------------------------------------------

QObject* AxMarginTradeListPage::createPage(const QVariant&)
{
    const AxFunctionItem::Ptr entry = entryOfTradeMenu(QString(), 1);
    auto* page = new AxMarginTradeListPage(tabFrame(), entry, false);
    if (!entry || entry->_functionsArray.isEmpty())
        AxConfigrationHelpers::MessageBox(QStringLiteral("暂无此功能，敬请期待..."));
    return page;
}

QObject* AxMarginTradeListPage::createTradeListPage(const QVariant&)
{
    return new AxMarginTradeListPage(tabFrame(), entryOfTradeMenu(QString(), 0), true);
}

QObject* AxMarginTradeListPage::createSearchListPage(const QVariant&)
{
    const AxFunctionItem::Ptr entry = entryOfTradeMenu(QStringLiteral("general_stock_query"), 0);
    return entry ? new AxMarginTradeListPage(tabFrame(), entry, false) : nullptr;
}

QObject* AxMarginTradeListPage::createMoreListPage(const QVariant&)
{
    const AxFunctionItem::Ptr entry = entryOfTradeMenu(QStringLiteral("general_stock_other"), 0);
    return entry ? new AxMarginTradeListPage(tabFrame(), entry, false) : nullptr;
}

QObject* AxMarginTradeListPage::createTestPage(const QVariant&) { return new AxMarginTradeListPage(tabFrame()); }

AxMarginTradeListPage::AxMarginTradeListPage(const axp::Rect& frame) : AxMarginFunctionListBase(frame, 3)
{
    buildTabs(QStringLiteral("1-21-9-1"), resolveGeneral);
}

QObject* AxMarginTradeListPage::createFunctionPage(const QVariant& param)
{
    const QVariantMap map = param.toMap();
    const QString function = map.value(QStringLiteral("functionName")).toString();
    auto* page = new AxMarginTradeListPage(pageFrame(), function);
    // The grid names the cell it opens; a function known by its id keeps that name.
    QString title = map.value(QStringLiteral("pagetitle")).toString();
    if (title.isEmpty())
        title = AxFunctionConfig::functionNameWithFunctionID(function).value_or(QString());
    page->setTitle(title.isEmpty() ? QStringLiteral("融资融券") : title);
    return page;
}

AxMarginTradeListPage::AxMarginTradeListPage(const axp::Rect& frame, const QString& function)
    : AxMarginFunctionListBase(frame, 3)
{
    setMenuStatus(2);
    buildTabs(function, resolveGeneral);
}

AxMarginTradeListPage::AxMarginTradeListPage(const axp::Rect& frame, const AxFunctionItem::Ptr& entry, bool tradeForm)
    : AxMarginFunctionListBase(frame, 3)
{
    static const QStringList homeTabs{QStringLiteral("1-21-9-1-1"), QStringLiteral("1-21-9-1-2"),
                                      QStringLiteral("1-21-9-1-5"), QStringLiteral("1-21-9-1-7")};
    buildSingle(entry, tradeForm ? homeTabs : QStringList());
}

// --- bank transfer kinds and the bank accounts ----------------------------------------------

QObject* AxMarginTradeBankTransferListPage::createAxMarginTradeBankTransferListPage(const QVariant& param)
{
    auto* page = new AxMarginTradeBankTransferListPage(pageFrame());
    const QString title = param.toMap().value(QStringLiteral("pagetitle")).toString();
    page->setTitle(title.isEmpty() ? QStringLiteral("融资融券银证转账") : title);
    return page;
}

AxMarginTradeBankTransferListPage::AxMarginTradeBankTransferListPage(const axp::Rect& frame)
    : AxMarginFunctionListBase(frame, 3)
{
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    if (const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
        back && !back->isEmpty())
        setBackgroundColor(AxConfigrationHelpers::uiColorFromString(*back));
    submit();
    const AxTradeFunctionManager* mgr = AxTradeFunctionManager::shared();
    buildTabs(QStringLiteral("1-21-6"), [mgr](const AxFunctionItem& item) {
        return mgr ? mgr->getItemFunctionArrayForBankWithItem(item, AxTradeConfigration::kMargin) : nullptr;
    });
}

AxMarginTradeBankTransferListPage::~AxMarginTradeBankTransferListPage() { AxNetworkController::removeNetworkListener(this); }

void AxMarginTradeBankTransferListPage::submit() { asked_.send(axBankListRequest<AxMarginBankAccountQuery>(), this); }

QString AxMarginTradeBankTransferListPage::moneyName(const QString& code) { return AxBankAccountList::moneyName(code); }

void AxMarginTradeBankTransferListPage::storeBankAccounts(const QList<QMap<QString, QString>>& rows, const QString& accountKey)
{
    AxBankAccountList::store(rows, accountKey, QStringLiteral("MarginGetPassword"));
}

bool AxMarginTradeBankTransferListPage::onNetResponse(AxNetEvent& event)
{
    asked_.answer(event, &AxMarginTradeBankTransferListPage::takeBankAnswer);
    return true;
}

std::optional<QString> AxMarginTradeBankTransferListPage::takeBankAnswer(const AxNetEvent& event, const QString& accountKey)
{
    return AxBankAccountList::take(event, accountKey, QStringLiteral("MarginGetPassword"));
}

} // namespace ax
