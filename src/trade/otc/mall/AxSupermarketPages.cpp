#include "trade/otc/mall/AxSupermarketPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxProductPacket.h"
#include "platform/ui/Screen.h"
#include "trade/otc/AxProductServerPackets.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxFinanceSupermarketPage, "createPage:", &AxFinanceSupermarketPage::createPage);
AX_REGISTER_FACTORY(AxSupermarketPageForGAVQ, "createPage:", &AxSupermarketPageForGAVQ::createPage);

namespace {

constexpr int kCalendar = 720018, kWealth = 721001, kFunds = 720001, kFinancing = 720016;
constexpr int kBank = 7290011, kService = 7290012;

axp::Rect pageArea() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

// A paged product-server list request of the first page.
std::shared_ptr<AxTablePacket> firstPage(std::shared_ptr<AxTablePacket> p, const char* limit)
{
    if (p->getRowCount() < 2)
        p->appendRow();
    p->insertValue(QStringLiteral("1"), QStringLiteral("start"));
    p->insertValue(QString::fromLatin1(limit), QStringLiteral("limit"));
    return p;
}

// The cells of a list answer, one per row.
QList<AxMarketCardCell*> cellsOf(const AxNetEvent& answer, const AxMallRow& rule, int productType = -1)
{
    QList<AxMarketCardCell*> cells;
    const double W = axp::Screen::main().width();
    AxMallPage::forEachRow(answer, [&](const AxRowColumn& col) {
        const AxFundMarketListItemModel m = rule.read(col);
        cells << (productType >= 0 ? AxMallPage::productCell(m, productType) : AxMallPage::fundCell(m, W, 92));
    });
    return cells;
}

QString desktopName118()
{
    const auto item = AxRequirementsConfig::sharedManager().getDesktopDic().value(QStringLiteral("1-18"));
    return item && !item->itemName.isEmpty() ? item->itemName : QStringLiteral("综合资讯");
}

} // namespace

// --- the standard mall ---------------------------------------------------------------------

QObject* AxFinanceSupermarketPage::createPage(const QVariant&) { return new AxFinanceSupermarketPage(); }

bool AxFinanceSupermarketPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxFinanceSupermarketPage>(sel) || AxMallPage::respondsTo(sel);
}

AxFinanceSupermarketPage::AxFinanceSupermarketPage()
    : AxMallPage(QStringLiteral("financesupermarketpage"), pageArea())
{
    setNavigationStatus(3);
    setMenuStatus(0);
    setPageCacheType(0);
    const double W = width(), H = height() - 93;
    container_ = new AxPageContainer(axp::Rect(0, 0, W, H), 1, this);
    container_->setDelegate(this);
    container_->addTopBarTitleArray({QStringLiteral("产品日历"), QStringLiteral("投资"), QStringLiteral("融资")});
    container_->setTopBarHeight(37, false, QStringLiteral("#ffffff"), QStringLiteral("#383838"));
    const QStringList calendarTitles{QStringLiteral("最新净值"), QStringLiteral("涨跌幅"), QStringLiteral("购买人数")};
    const QStringList investTitles{QStringLiteral("七日年化收益"), QStringLiteral("每万份收益"), QStringLiteral("购买人数")};
    for (int tab = 0; tab < 3; ++tab) {
        AxTableViewFour* t = makeTable(axp::Rect(0, 0, W, H - 37), nullptr, 0, tab == 1 ? 25 : 0, 87, true, false);
        t->addTopBarTitleArray(tab == 1 ? investTitles : calendarTitles);
        t->showTopBarSelIndex(0, 1);
        t->showView();
        container_->addUIView(t);
        tables_ << t;
    }
    makeSegmentTitle(desktopName118());
    container_->showView();
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    sendRequest();
}

void AxFinanceSupermarketPage::sendRequest()
{
    sendQueryProdCalendar();
    sendQueryFinancials();
    sendQueryProdDesc();
}

void AxFinanceSupermarketPage::sendQueryProdCalendar()
{
    send(firstPage(std::make_shared<AxProductPacket>(kCalendar), "10"), kCalendar);
    tables_[0]->clear();
}

void AxFinanceSupermarketPage::sendQueryFinancials()
{
    // The funds of an older round must not land under this round's "理财".
    ++round_;
    send(firstPage(std::make_shared<AxFinancialProductPacket>(), "3"), kWealth);
    tables_[1]->clear();
}

void AxFinanceSupermarketPage::sendQueryFunds()
{
    send(firstPage(std::make_shared<AxFundCenterProductPacket>(), "3"), kFunds);
}

void AxFinanceSupermarketPage::sendQueryProdDesc()
{
    send(firstPage(std::make_shared<AxProductPacket>(kFinancing), "3"), kFinancing);
    tables_[2]->clear();
}

bool AxFinanceSupermarketPage::onNetResponse(AxNetEvent& event)
{
    // Only each list's latest request, for the customer (and round) it was asked for.
    if (!answers().take(event))
        return true;
    const int sender = event.getSenderId();
    if (!judged(event))
        return true;
    switch (sender) {
    case kCalendar: {
        const QList<AxMarketCardCell*> cells = cellsOf(event, AxMallRow(AxMallRow::List::Calendar), 0);
        if (!cells.isEmpty())
            tables_[0]->setTableViewCellHeight(92);
        tables_[0]->addCellArray(cells, QString());
        tables_[0]->showView();
        tables_[0]->doneLoadingTableViewData();
        break;
    }
    case kWealth: {
        const QList<AxMarketCardCell*> cells = cellsOf(event, AxMallRow(AxMallRow::List::Wealth));
        if (!cells.isEmpty())
            tables_[1]->setTableViewCellHeight(92);
        tables_[1]->addCellArray(cells, QStringLiteral("理财"));
        sendQueryFunds();
        break;
    }
    case kFunds:
        tables_[1]->setTableViewCellHeight(92);
        tables_[1]->addCellArray(cellsOf(event, AxMallRow(AxMallRow::List::Fund)), QStringLiteral("基金"));
        tables_[1]->showView();
        tables_[1]->doneLoadingTableViewData();
        break;
    case kFinancing: {
        const QList<AxMarketCardCell*> cells = cellsOf(event, AxMallRow(AxMallRow::List::Financing), 1);
        if (!cells.isEmpty())
            tables_[2]->setTableViewCellHeight(92);
        tables_[2]->addCellArray(cells, QString());
        tables_[2]->showView();
        tables_[2]->doneLoadingTableViewData();
        break;
    }
    default:
        break;
    }
    return true;
}

void AxFinanceSupermarketPage::changePage(std::uint64_t index)
{
    if (index >= std::uint64_t(tables_.size()) || tables_[int(index)]->hasData())
        return;
    if (index == 0)
        sendQueryProdCalendar();
    else if (index == 1)
        sendQueryFinancials();
    else
        sendQueryProdDesc();
}

void AxFinanceSupermarketPage::refreshData()
{
    switch (container_->curPageNum()) {
    case 0: sendQueryProdCalendar(); break;
    case 1: sendQueryFinancials(); break;
    case 2: sendQueryProdDesc(); break;
    default: break;
    }
}

void AxFinanceSupermarketPage::tableCellSelectData(const AxFundMarketListItemModel& model)
{
    const QString page = detailPageOf(model);
    QVariantMap extra;
    if (page == QLatin1String("fudDetailPageThree"))
        extra.insert(QStringLiteral("pageTitle"), model.fundname);
    openWithModel(page, model, extra);
}

// --- the mode-2 mall -------------------------------------------------------------------------

QObject* AxSupermarketPageForGAVQ::createPage(const QVariant&) { return new AxSupermarketPageForGAVQ(); }

bool AxSupermarketPageForGAVQ::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxSupermarketPageForGAVQ>(sel) || AxMallPage::respondsTo(sel);
}

AxSupermarketPageForGAVQ::AxSupermarketPageForGAVQ() : AxMallPage(QStringLiteral("supermarketPageForGAVQ"), pageArea())
{
    setNavigationStatus(3);
    setMenuStatus(0);
    setPageCacheType(0);
    const double W = width(), H = height() - 93;
    container_ = new AxPageContainer(axp::Rect(0, 0, W, H), 1, this);
    container_->setDelegate(this);
    container_->addTopBarTitleArray({QStringLiteral("投资"), QStringLiteral("多金融")});
    container_->setTopBarHeight(37, true, QStringLiteral("#ffffff"), QStringLiteral("#383838"));
    for (int tab = 0; tab < 2; ++tab) {
        AxTableViewFour* t = makeTable(axp::Rect(0, 0, W, H - 37), nullptr, 0, 25, 87, true, false);
        t->showTopBarSelIndex(0, 1);
        t->showView();
        container_->addUIView(t);
        tables_ << t;
    }
    makeSegmentTitle(QStringLiteral("檀岳资讯"));
    container_->showView();
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    terms_ = AxSuperMarketUtils::getProductTermDic();
}

void AxSupermarketPageForGAVQ::componentDidDisappear()
{
    // Answers still pending when the page leaves are dropped.
    AxNetworkController::removeNetworkListener(this);
    answers().forgetAsked();
}

void AxSupermarketPageForGAVQ::sendRequest()
{
    sendQueryFinancials();
    sendMultiFinanceProductQuery(QStringLiteral("'6'"), kBank);
}

void AxSupermarketPageForGAVQ::sendQueryFinancials()
{
    auto p = std::make_shared<AxFinancialProductPacket>();
    // The session columns first (on the product server: the client number only).
    if (AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels())
        account->setLoginInfoToPacket(*p);
    p->setOrderColumn(QStringLiteral("sort"));
    p->setOrderDirection(QStringLiteral("asc"));
    ++round_;
    send(firstPage(p, "3"), kWealth);
    tables_[0]->clear();
}

void AxSupermarketPageForGAVQ::sendQueryFunds()
{
    send(firstPage(std::make_shared<AxFundCenterProductPacket>(), "3"), kFunds);
}

void AxSupermarketPageForGAVQ::sendMultiFinanceProductQuery(const QString& kind, int senderId)
{
    auto p = std::make_shared<AxMultiFinanceProductQuery>();
    p->setProdKind(kind);
    send(firstPage(p, "3"), senderId);
}

bool AxSupermarketPageForGAVQ::onNetResponse(AxNetEvent& event)
{
    // Only each list's latest request, for the customer (and round) it was asked for.
    if (!answers().take(event))
        return true;
    const int sender = event.getSenderId();
    if (!judged(event))
        return true; // the chain stops at a failed step
    switch (sender) {
    case kWealth: {
        AxMallRow rule(AxMallRow::List::Wealth, AxFigureStyle::Invest);
        rule.yieldAsRisk = productsMallMode() == QLatin1String("2");
        tables_[0]->setTableViewCellHeight(92);
        tables_[0]->addCellArray(cellsOf(event, rule), QStringLiteral("资管"));
        sendQueryFunds();
        break;
    }
    case kFunds:
        tables_[0]->addCellArray(cellsOf(event, AxMallRow(AxMallRow::List::Fund)), QStringLiteral("基金"));
        tables_[0]->showView();
        tables_[0]->doneLoadingTableViewData();
        break;
    case kBank:
        tables_[1]->clear();
        // Its cards are 92 high like the investment tab's: at 87 their lower edge would be cut.
        tables_[1]->setTableViewCellHeight(92);
        tables_[1]->addCellArray(cellsOf(event, AxMallRow(AxMallRow::List::Bank)), QStringLiteral("银行理财"));
        sendMultiFinanceProductQuery(QStringLiteral("'s'"), kService);
        break;
    case kService: {
        AxMallRow rule(AxMallRow::List::Service);
        rule.terms = terms_;
        QList<AxMarketCardCell*> cells = cellsOf(event, rule);
        for (AxMarketCardCell* c : cells)
            static_cast<AxFundMarketListItem*>(c)->fitFigures();
        if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-21-4")))
            tables_[1]->addCellArray(cells, QStringLiteral("服务产品"));
        else
            qDeleteAll(cells);
        tables_[1]->showView();
        tables_[1]->doneLoadingTableViewData();
        break;
    }
    default:
        break;
    }
    return true;
}

void AxSupermarketPageForGAVQ::tableCellSelectData(const AxFundMarketListItemModel& model)
{
    const QString page = model.kindPage == QLatin1String("tz_jj") ? QStringLiteral("fudDetailPageTwo")
                         : (model.kindPage == QLatin1String("mlt_bank") || model.kindPage == QLatin1String("mlt_service"))
                             ? QStringLiteral("mltFinanceProductPage")
                             : QStringLiteral("fudDetailPageOne");
    openWithModel(page, model);
}

AxFormKey AxFinanceSupermarketPage::queryKey(int senderId) const
{
    AxFormKey k = AxMallPage::queryKey(senderId);
    return senderId == kFunds ? k.with(AxFormKey::List, QString::number(round_)) : k;
}

AxFormKey AxSupermarketPageForGAVQ::queryKey(int senderId) const
{
    AxFormKey k = AxMallPage::queryKey(senderId);
    return senderId == kFunds ? k.with(AxFormKey::List, QString::number(round_)) : k;
}

} // namespace ax
