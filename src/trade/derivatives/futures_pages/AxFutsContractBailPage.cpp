#include "trade/derivatives/futures_pages/AxFutsContractBailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/stock/AxNewCompositePage.h" // the "basicInfo" parameter type
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"

namespace ax {

AX_REGISTER_FACTORY(AxFutsContractBailPage, "createPage:", &AxFutsContractBailPage::createPage);

namespace {

constexpr std::uint64_t kFirstId = 4096, kMyStockId = 4099;

using O = AxFutsOpen;
// 4099 changes with the contract's place in the self-stock list; 4100 and 4101 open the
// order page, where the customer chooses opening or closing.
const AxFutsMenuEntry kMenu[] = {
    {"综合", "menu_composite", O::Bus, "compositepage", "IndexOfPage", "0"},
    {"分时", "menu_timesharing", O::Bus, "compositepage", "IndexOfPage", "1"},
    {"K线", "menu_kline", O::Bus, "compositepage", "IndexOfPage", "2"},
    {"添加", "menu_addselfstock", O::Bus, nullptr},
    {"平仓", "menu_flatware", O::Trade, "futsentrustpage"},
    {"开仓", "menu_openware", O::Trade, "futsentrustpage"},
    {"自选", "menu_selfstock", O::Bus, "selfstockpage"},
    {"明细", "menu_detail", O::Bus, "compositepage", "IndexOfPage", "3"},
    {"证券市场", "menu_securmarket", O::Bus, "generalsortpage"},
    {"首页", "menu_home", O::Home},
};

bool requirementOn(const char* id)
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QString::fromLatin1(id));
    } catch (...) {
        return false;
    }
}

} // namespace

QObject* AxFutsContractBailPage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    auto* page = new AxFutsContractBailPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setNewPrice(p.value(QStringLiteral("newprice")).toString().toLongLong());
    if (auto basic = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>())
        page->setBasicInfo(std::make_shared<AxStockBasicInfo>(basic->name(), basic->code(), basic->type()));
    return page;
}

AxFutsContractBailPage::AxFutsContractBailPage(const axp::Rect& frame) : AxFutsMenuPage(frame)
{
    setTitle(QStringLiteral("合约详情"));
    AxMenuItemList items = AxFutsPageKit::menuItems(kMenu, kFirstId);
    items[8]->setHidden(!requirementOn("2-11"));
    setMenuSource(items);
    setBackgroundColor(QColor(QStringLiteral("#1b1f2a")));
    const double W = frame.width();
    nameLabel_ = new axp::Label(axp::Rect(10, 0, W * 0.6, 43), this);
    priceLabel_ = new axp::Label(axp::Rect(W * 0.6, 0, W * 0.4 - 10, 43), this);
    for (axp::Label* l : {nameLabel_, priceLabel_}) {
        l->setBackgroundColor(Qt::transparent);
        l->setTextColor(Qt::white);
        l->setFont(axp::Font::systemFont(16));
    }
    priceLabel_->setTextAlignment(axp::TextAlignment::Right);
    table_ = new AxFutsContractBailTableView(axp::Rect(0, 43, W, frame.height() - 43), this);
}

AxFutsContractBailPage::~AxFutsContractBailPage() = default;

void AxFutsContractBailPage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info)
{
    if (!info || (basicInfo_ && basicInfo_->code() == info->code()))
        return;
    basicInfo_ = std::move(info);
    nameLabel_->setText(basicInfo_->name() + QLatin1Char(' ') + basicInfo_->code());
    setNewPrice(newPrice_);
    updateMyStockItem();
    table_->setBasicInfo(basicInfo_);
}

void AxFutsContractBailPage::setNewPrice(std::int64_t price)
{
    newPrice_ = price;
    if (basicInfo_)
        priceLabel_->setText(basicInfo_->stringOfPrice(price));
}

void AxFutsContractBailPage::updateMyStockItem()
{
    std::optional<AxMenuItemList> items = menuSource();
    if (!basicInfo_ || !items || items->size() < 4)
        return;
    inMyStock_ = AxSelfStockStore::isMyStockContainCode(basicInfo_->code(), static_cast<std::int16_t>(basicInfo_->type()));
    auto& item = (*items)[3];
    item->setTitle(inMyStock_ ? QStringLiteral("删除") : QStringLiteral("添加"));
    item->setImagePath(inMyStock_ ? QStringLiteral("menu_delselfstock") : QStringLiteral("menu_addselfstock"));
    item->setHighlightImagePath(item->imagePath() + QStringLiteral("_high"));
}

void AxFutsContractBailPage::getTableData() { table_->getTableData(); }

// --- the margin table ---------------------------------------------------------------------

AxFutsContractBailTableCell::AxFutsContractBailTableCell()
    : axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("AxFutsContractBailTableCell"))
{
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    const double w = axp::Screen::main().pageSize().width();
    auto label = [&](const axp::Rect& frame, axp::TextAlignment align) {
        auto* l = new axp::Label(frame, contentView());
        l->setFont(axp::Font::systemFont(16));
        l->setTextColor(Qt::white);
        l->setBackgroundColor(Qt::transparent);
        l->setTextAlignment(align);
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumScaleFactor(0.6);
        return l;
    };
    // The 320-point design's 150 | 20 | 150, spread over the page's width.
    const double k = w / 320.0;
    firstLabel_ = label(axp::Rect(0, 0, 150 * k, 44), axp::TextAlignment::Right);
    secondLabel_ = label(axp::Rect(170 * k, 0, 150 * k - 4, 44), axp::TextAlignment::Left);
    separator_ = new axp::ImageView(axp::Rect(0, 43, w, 1), contentView());
    separator_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("table_cell_blue_separator")));
}

void AxFutsContractBailTableCell::refresh()
{
    firstLabel_->setText(firstStr);
    secondLabel_->setText(secondStr);
}

void AxFutsContractBailTableCell::setFirstStringFont(const QFont& font) { firstLabel_->setFont(font); }

AxFutsContractBailTableView::AxFutsContractBailTableView(const axp::Rect& frame, axp::View* superview)
    : AxViewPage(frame)
{
    if (superview)
        superview->addSubview(this);
    auto* back = new axp::ImageView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    back->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("market_background")));
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setAllowsSelection(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

AxFutsContractBailTableView::~AxFutsContractBailTableView() = default; // the operation drops its request

void AxFutsContractBailTableView::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info)
{
    if (!info || (basicInfo_ && basicInfo_->code() == info->code()))
        return;
    basicInfo_ = std::make_shared<AxStockBasicInfo>(info->name(), info->code(), info->type());
    getTableData();
}

void AxFutsContractBailTableView::getTableData()
{
    if (!basicInfo_)
        return;
    // A name without a month on the index futures types names no contract.
    const QString name = basicInfo_->name();
    const int type = basicInfo_->type();
    if (name.size() > 3 && name.right(4).toInt() == 0 && type >= 0x4500 && type <= 0x4505) {
        AxFutsPageKit::message(QStringLiteral("无合约信息"));
        return;
    }
    if (!AxFutsPageKit::futuresSession()) {
        AxFutsPageKit::message(QStringLiteral("请先交易登录，再查询合约信息"), QStringLiteral("提示信息"));
        return;
    }
    operation_ = std::make_unique<AxTradeQueryOperation>();
    operation_->sendRequestWithSubSysNo(111, 1510, 6, this, {{QStringLiteral("contract_code"), basicInfo_->code()}});
}

void AxFutsContractBailTableView::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op,
                                                                             AxTradeQueryPacket&)
{
    if (op.detailDataArray().isEmpty()) {
        AxFutsPageKit::message(QStringLiteral("无合约信息"));
        return;
    }
    titles_ = op.detailTitleArray();
    values_ = op.detailDataArray().first();
    table_->reloadData();
}

axp::TableViewCell* AxFutsContractBailTableView::tableViewCellForRowAtIndexPath(axp::TableView* table,
                                                                                const axp::IndexPath& path)
{
    auto* cell = dynamic_cast<AxFutsContractBailTableCell*>(
        table->dequeueReusableCellWithIdentifier(QStringLiteral("AxFutsContractBailTableCell")));
    if (!cell)
        cell = new AxFutsContractBailTableCell;
    cell->firstStr = titles_.value(path.row);
    cell->secondStr = values_.value(path.row);
    cell->refresh();
    return cell;
}

void AxFutsContractBailPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    if (menuId < kFirstId || menuId - kFirstId >= std::size(kMenu))
        return;
    const AxFutsMenuEntry& e = kMenu[menuId - kFirstId];
    QVariantMap params;
    if (basicInfo_)
        params.insert(QStringLiteral("basicInfo"), QVariant::fromValue(basicInfo_));
    if (menuId == kMyStockId) {
        if (!basicInfo_)
            return;
        const auto type = static_cast<std::int16_t>(basicInfo_->type());
        const bool removing = inMyStock_;
        if (removing)
            AxSelfStockStore::delMyStockWithCode(basicInfo_->code(), type);
        else
            AxSelfStockStore::addMyStockWithCode(basicInfo_->code(), type);
        updateMyStockItem();
        AxFutsPageKit::alert(removing ? QStringLiteral("删除成功") : QStringLiteral("添加成功"),
                             basicInfo_->name() + (removing ? QStringLiteral(" 删除成功") : QStringLiteral(" 添加成功")),
                             {QStringLiteral("确定")});
        if (std::optional<AxMenuItemList> items = menuSource())
            AxViewController::sharedManager().reloadMenuAtIndex(3, *(*items)[3]);
        return;
    }
    if (e.target && QLatin1String(e.target) == QLatin1String("futsentrustpage")) {
        params.insert(QStringLiteral("EntrustPrice"), QString::number(newPrice_));
        AxFutsPageKit::open(O::Trade, QString::fromLatin1(e.target), params);
        return;
    }
    if (e.target && QLatin1String(e.target) == QLatin1String("compositepage")) {
        params.insert(QString::fromLatin1(e.paramKey), QString::fromLatin1(e.paramValue));
        if (newPrice_ >= 1)
            params.insert(QStringLiteral("newprice"), QString::number(newPrice_));
        AxFutsPageKit::open(O::Bus, QStringLiteral("compositepage"), params);
        return;
    }
    AxFutsPageKit::open(e);
}

} // namespace ax
