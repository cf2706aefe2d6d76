#include "trade/otc/mall/AxSuperMarketListPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "platform/ui/Screen.h"
#include "trade/otc/AxProductServerPackets.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"

namespace ax {

AX_REGISTER_FACTORY(AxSuperMarketForFundPage, "createPage:", &AxSuperMarketForFundPage::createPage);
AX_REGISTER_FACTORY(AxSuperMarketPageForPAVT, "createPage:", &AxSuperMarketPageForPAVT::createPage);
AX_REGISTER_FACTORY(AxSuperMarketForMoneyPage, "createPage:", &AxSuperMarketForMoneyPage::createPage);
AX_REGISTER_FACTORY(AxSuperMarketForMltFinancePage, "createPage:", &AxSuperMarketForMltFinancePage::createPage);

namespace {

constexpr int kPageSize = 10;

axp::Rect pageArea() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }
QString sortColumn(const QString& title) { return AxConfigrationHelpers::getSortColumnByName(title); }
QString titleOf(const QVariant& params) { return params.toMap().value(QStringLiteral("pageTitle")).toString(); }

// Paging columns in decimal, by name.
void addPaging(AxTablePacket& p, int page)
{
    p.insertValue(QString::number(page), QStringLiteral("start"));
    p.insertValue(QString::number(kPageSize), QStringLiteral("limit"));
}

const QStringList kNavTitles{QStringLiteral("单位净值"), QStringLiteral("累计净值"), QStringLiteral("风险等级")};
const QStringList kMoneyFundTitles{QStringLiteral("七日年化"), QStringLiteral("万份收益"), QStringLiteral("风险等级")};
const QStringList kYieldTitles{QStringLiteral("预期收益"), QStringLiteral("起购金额"), QStringLiteral("风险等级")};

} // namespace

// --- the paging engine -------------------------------------------------------------------

AxSuperMarketListPage::AxSuperMarketListPage(const QString& targetName, int functionId)
    : AxMallPage(targetName, pageArea()), functionId_(functionId)
{
    setMenuStatus(2);
    setPageCacheType(2);
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
}

bool AxSuperMarketListPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxSuperMarketListPage>(sel) || AxMallPage::respondsTo(sel);
}

void AxSuperMarketListPage::buildTable(const axp::Rect& frame, axp::View* parent, double barHeight, const QStringList& titles)
{
    table_ = makeTable(frame, parent, barHeight, 0, 87, true, true);
    table_->addTopBarTitleArray(titles);
    table_->showTopBarSelIndex(0, 1);
    table_->showView();
}

void AxSuperMarketListPage::clearData()
{
    start_ = 0;
    ended_ = false;
    pending_.clear(); // answers still coming belong to the old generation
    rows_.clear();
    if (table_)
        table_->clear();
}

void AxSuperMarketListPage::sendRequest()
{
    clearData();
    if (table_)
        table_->setNeedRefreshFooter(true);
    sendPage(1);
}

void AxSuperMarketListPage::loadMoreData()
{
    // One page at a time, and none after the end.
    if (ended_ || !pending_.isEmpty())
        return;
    sendPage(start_ + 1);
}

void AxSuperMarketListPage::sendPage(int page)
{
    const int id = send(makeRequest(page), functionId_);
    if (id >= 0)
        pending_.insert(id, page);
}

bool AxSuperMarketListPage::onNetResponse(AxNetEvent& event)
{
    // The latest page asked, for the customer logged in, and of this generation.
    if (!answers().take(event) || !pending_.contains(event.getEventID()))
        return true; // another page's, or of a generation a reload replaced
    const int page = pending_.take(event.getEventID());
    if (!judged(event))
        return true;
    const AxMallRow rule = rowRule();
    const double W = axp::Screen::main().width();
    QList<AxMarketCardCell*> fresh;
    forEachRow(event, [&](const AxRowColumn& col) {
        AxMarketCardCell* cell = fundCell(rule.read(col), W, 88);
        if (fitsFigures())
            static_cast<AxFundMarketListItem*>(cell)->fitFigures();
        fresh << cell;
    });
    if (fresh.isEmpty()) {
        ended_ = true;
        table_->removeFooterView();
        table_->setNeedRefreshFooter(false);
    } else {
        start_ = page;
        for (AxMarketCardCell* c : fresh)
            rows_ << c;
    }
    QList<AxMarketCardCell*> all;
    for (const auto& c : std::as_const(rows_))
        if (c)
            all << c.data();
    table_->addCellArray(all, QString());
    table_->showView();
    table_->doneLoadingTableViewData();
    return true;
}

void AxSuperMarketListPage::topBarSelectButtonState(AxCustomButton* item, int state)
{
    if (!item || !table_)
        return;
    orderColumn_ = sortColumn(table_->topBar()->itemTitles().value(int(item->tag())));
    if (state == 2)
        orderDirection_ = QStringLiteral("desc");
    else if (state == 1)
        orderDirection_ = QStringLiteral("asc");
    sendRequest();
}

void AxSuperMarketListPage::tableCellSelectData(const AxFundMarketListItemModel& model)
{
    if (model.kindPage == QLatin1String("mlt_bank") || model.kindPage == QLatin1String("mlt_service") ||
        functionId_ == AxMultiFinanceProductQuery::kFunctionId)
        openWithModel(QStringLiteral("mltFinanceProductPage"), model);
    else
        openWithModel(model.kindPage == QLatin1String("tz_jj") ? QStringLiteral("fudDetailPageTwo")
                                                               : QStringLiteral("fudDetailPageOne"),
                      model);
}

// --- funds -------------------------------------------------------------------------------------

QObject* AxSuperMarketForFundPage::createPage(const QVariant& params)
{
    auto* page = new AxSuperMarketForFundPage();
    page->setTitle(titleOf(params));
    return page;
}

AxSuperMarketForFundPage::AxSuperMarketForFundPage() : AxSuperMarketForFundPage(QStringLiteral("superMarketForFundPage"), true)
{
}

AxSuperMarketForFundPage::AxSuperMarketForFundPage(const QString& targetName, bool typeTabs)
    : AxSuperMarketListPage(targetName, AxFundCenterProductPacket::kFunctionId)
{
    orderColumn_ = sortColumn(QStringLiteral("单位净值"));
    const double W = width(), H = height() - 44;
    container_ = new AxPageContainer(axp::Rect(0, 0, W, H), 1, this);
    container_->setOnePage(true);
    container_->setDelegate(this);
    if (typeTabs) {
        container_->addTopBarTitleArray({QStringLiteral("股票型"), QStringLiteral("债券型"), QStringLiteral("货币型"),
                                         QStringLiteral("混合型")});
        container_->setTopBarHeight(37, false, QStringLiteral("#ffffff"), QStringLiteral("#383838"));
    } else {
        container_->setTopBarHeight(0);
    }
    const double bar = container_->topBarHeight();
    buildTable(axp::Rect(0, 0, W, H - bar), nullptr, 40, kNavTitles);
    container_->addUIView(table_);
    container_->showView();
}

bool AxSuperMarketForFundPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxSuperMarketForFundPage>(sel) || AxSuperMarketListPage::respondsTo(sel);
}

std::shared_ptr<AxTablePacket> AxSuperMarketForFundPage::makeRequest(int page)
{
    auto p = std::make_shared<AxFundCenterProductPacket>();
    p->setProdType(fundType_);
    p->setOrderColumn(orderColumn_);
    p->setOrderDirection(orderDirection_);
    addPaging(*p, page);
    return p;
}

void AxSuperMarketForFundPage::changePage(std::uint64_t index)
{
    const int tab = int(index);
    if (tab == tab_ || tab < 0 || tab > 3)
        return;
    if (tab == 2 || tab_ == 2) {
        // The money funds sort by their own figures; the arrow starts upward.
        table_->addTopBarTitleArray(tab == 2 ? kMoneyFundTitles : kNavTitles);
        table_->changeTopBarSelIndex(0, 1);
        orderColumn_ = sortColumn(tab == 2 ? kMoneyFundTitles.first() : kNavTitles.first());
        orderDirection_ = QStringLiteral("asc");
    }
    static const char* const kTypes[] = {"3", "6", "5", "4"};
    fundType_ = QString::fromLatin1(kTypes[tab]);
    tab_ = tab;
    sendRequest();
}

QObject* AxSuperMarketPageForPAVT::createPage(const QVariant& params)
{
    auto* page = new AxSuperMarketPageForPAVT();
    if (const QString t = titleOf(params); !t.isEmpty())
        page->setTitle(t);
    return page;
}

AxSuperMarketPageForPAVT::AxSuperMarketPageForPAVT() : AxSuperMarketForFundPage(QStringLiteral("supermarketPageForPAVT"), false)
{
    setMenuStatus(0);
    setPageCacheType(2);
    // Titled as its bottom-menu item.
    if (const auto item = AxMenuItemInfo::systemMenuInfoWithID(949))
        setTitle(item->title());
}

// --- wealth-management products -------------------------------------------------------------

QObject* AxSuperMarketForMoneyPage::createPage(const QVariant& params)
{
    auto* page = new AxSuperMarketForMoneyPage();
    page->setTitle(titleOf(params));
    return page;
}

AxSuperMarketForMoneyPage::AxSuperMarketForMoneyPage()
    : AxSuperMarketListPage(QStringLiteral("superMarketForMoneyPage"), AxFinancialProductPacket::kFunctionId)
{
    const bool mode2 = productsMallMode() == QLatin1String("2");
    orderColumn_ = mode2 ? QStringLiteral("sort") : sortColumn(QStringLiteral("预期收益"));
    buildTable(axp::Rect(0, 0, width(), height() - 44), this, mode2 ? 0 : 40, mode2 ? QStringList() : kYieldTitles);
    sendRequest();
}

std::shared_ptr<AxTablePacket> AxSuperMarketForMoneyPage::makeRequest(int page)
{
    auto p = std::make_shared<AxFinancialProductPacket>();
    p->setOrderColumn(orderColumn_);
    p->setOrderDirection(orderDirection_);
    addPaging(*p, page);
    return p;
}

AxMallRow AxSuperMarketForMoneyPage::rowRule() const
{
    AxMallRow rule(AxMallRow::List::Wealth, AxFigureStyle::Invest);
    rule.yieldAsRisk = productsMallMode() == QLatin1String("2");
    return rule;
}

// --- bank and service products --------------------------------------------------------------

QObject* AxSuperMarketForMltFinancePage::createPage(const QVariant& params)
{
    auto* page = new AxSuperMarketForMltFinancePage();
    const QString title = titleOf(params);
    page->setTitle(title);
    page->loadSortStuff(title);
    return page;
}

AxSuperMarketForMltFinancePage::AxSuperMarketForMltFinancePage()
    : AxSuperMarketListPage(QStringLiteral("superMarketForMltFinancePage"), AxMultiFinanceProductQuery::kFunctionId)
{
    orderColumn_ = sortColumn(QStringLiteral("预期收益"));
}

bool AxSuperMarketForMltFinancePage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxSuperMarketForMltFinancePage>(sel) || AxSuperMarketListPage::respondsTo(sel);
}

void AxSuperMarketForMltFinancePage::loadSortStuff(const QString& title)
{
    title_ = title;
    QStringList titles;
    double bar = 0;
    if (title == QStringLiteral("银行理财")) {
        productKind_ = QStringLiteral("'6'");
        titles = kYieldTitles;
        bar = 40;
    } else if (title == QStringLiteral("服务产品")) {
        productKind_ = QStringLiteral("'s'");
        terms_ = AxSuperMarketUtils::getProductTermDic();
    }
    delete table_;
    buildTable(axp::Rect(0, 0, width(), height() - 44), this, bar, titles);
}

std::shared_ptr<AxTablePacket> AxSuperMarketForMltFinancePage::makeRequest(int page)
{
    auto p = std::make_shared<AxMultiFinanceProductQuery>();
    p->setOrderColumn(orderColumn_);
    p->setOrderDirection(orderDirection_);
    addPaging(*p, page);
    if (!productKind_.isEmpty())
        p->setProdKind(productKind_);
    return p;
}

AxMallRow AxSuperMarketForMltFinancePage::rowRule() const
{
    if (title_ == QStringLiteral("银行理财")) {
        AxMallRow rule(AxMallRow::List::Bank);
        rule.bankStartInUnits = true;
        return rule;
    }
    if (title_ == QStringLiteral("服务产品")) {
        AxMallRow rule(AxMallRow::List::Service);
        rule.terms = terms_;
        return rule;
    }
    return AxMallRow(AxMallRow::List::None);
}

} // namespace ax
