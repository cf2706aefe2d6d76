#include "trade/home/AxTradeHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/session/AxTradeConfigration.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxTradeHomePage, "createPage:", &AxTradeHomePage::createPage);

namespace {

using S = AxTradeConfigration;
const QString kGridCell = QStringLiteral("CellIdentifierForTradeHome");
const QString kListCell = QStringLiteral("CellIdentifierForTradeHomeSpecially");
const QString kItemNameKey = QStringLiteral("AxTradeParmaKey_ItemName");
const QString kStockHome = QStringLiteral("tradestocklistpage");
const QString kMarginHome = QStringLiteral("newtrademarginlistpage");

// Segment titles by trade type.
const QString kStockTitle = QStringLiteral("普通交易");
const QString kFuturesTitle = QStringLiteral("期货");
const QString kMarginTitle = QStringLiteral("融资融券");
const QString kOptionTitle = QStringLiteral("股票期权");

int rowsOf(int n) { return (n + 2) / 3; }

// Functions that stand for a configured function of their own (no lookup of children).
struct StandAlone {
    const char* main;
    const char* function;
    const char* target;
    const char* image;
};
const StandAlone kStandAlone[] = {
    {"general", "1-51", "gpzyhghomepage", "mi_baojiahuigou"},
    {"general", "1-21-2", "tradePasswordModifyPage", "mi_mimaiugai"},
    {"general", "1-21-11", "bjhgPageList", "mi_baojiahuigou"},
    {"general", "1-21-51", "SZLOFListPage", "mi_jijinjiaoyi"},
    {"general", "1-21-17", "cashMgrList", "mi_xianjinbao"},
    // The daily cash product.
    {"general", "1-21-23", "nelkListPage", "mi_ririfengchu"},
    {"general", "1-21-45", "marketEntrustFirstpage", "mi_sanban"},
    {"general", "1-21-46", "electronicTradeFirstpage", "mi_baojia"},
    {"general", "1-21-13", "etfPageList", "mi_etf"},
    {"general", "1-21-21", "OTCListPage", "mi_duojin"},
    {"general", "1-21-44", "agreementPricesFirstpage", "mi_baojia"},
    {"general", "1-21-30", "thirdMarketPageList", "trade_gzxt"},
    {"margin", "1-21-2", "marginTradePasswordModifyPage", "mi_mimaiugai"},
    {"option", "1-21-2", "optionPasswordModifyPage", "mi_mimaiugai"},
    // Refinancing: the lending menu of the stock account, the promise menu of the credit one.
    {"general", "1-21-22-1", "REFLoanListPage", "mi_zhuanrongtongchujie"},
    {"margin", "1-21-22-2", "REFPromiseListPage", "mi_zhuanrongtongyueding"},
    // The pledge-financing products: each opens its menu.
    {"general", "1-21-50", "vyxoRonListPage", "trade_vyxo"},
    {"general", "1-21-49", "duxaRonListPage", "trade_duxa"},
};

} // namespace

QObject* AxTradeHomePage::createPage(const QVariant&)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeHomePage(axp::Rect(0, 0, size.width(), size.height()));
    page->setTitle(QStringLiteral("交易"));
    return page;
}

AxTradeHomePage::AxTradeHomePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(0);
    setPageCacheType(AxPageCacheCurrentStack);
    const AxRequirementsConfig& req = AxRequirementsConfig::sharedManager();
    const int appType = req.getAppType();
    if (appType == 1 || appType == 3) {
        tradeTypeNameArray_ << kStockTitle;
        if (req.checkFunctionAddedWithId(QStringLiteral("1-21-9")))
            tradeTypeNameArray_ << kMarginTitle;
        if (req.checkFunctionAddedWithId(QStringLiteral("1-21-24")))
            tradeTypeNameArray_ << kOptionTitle;
    } else {
        tradeTypeNameArray_ << kFuturesTitle;
    }
    const axp::Size page = axp::Screen::main().pageSize();
    const qreal w = page.width();
    setBackgroundColor(uiColor("#f3f3f4"));
    segTitleWdgt_ = new AxSegmentTitleWidgetEx3(axp::Rect(0, 0, w, 35), this);
    segTitleWdgt_->setBackgroundColor(uiColor("#f5f5f6"));
    segTitleWdgt_->setTitleFontSize(16);
    segTitleWdgt_->setTitleColor(uiColor("#676768"));
    segTitleWdgt_->setTitleColorForFocus(Qt::red);
    segTitleWdgt_->setWidgetDelegate(this);
    segTitleWdgt_->loadViewWithTitleArray(tradeTypeNameArray_, 0);
    lineView_ = new axp::View(axp::Rect(0, 34, w, 1), this);
    lineView_->setBackgroundColor(uiColor("#cdccce"));
    tableView_ = new axp::TableView(axp::Rect(0, 35, w, page.height() - 93 - 35), axp::TableViewStyle::Plain, this);
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tabIndexChanged();
}

axp::NavigationItem* AxTradeHomePage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (!navigationBuilt_) {
        navigationBuilt_ = true;
        auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 40, 44));
        accountButton_ = button;
        button->setTitle(QStringLiteral("账号"));
        button->titleLabel()->setFont(axp::Font::systemFont(18));
        button->setTitleColor(Qt::white);
        button->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navRightBtnPress(); }, this);
        item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
        AxViewController::sharedManager().addNavRepraceRightView(button, this);
    }
    return item;
}

void AxTradeHomePage::navRightBtnPress()
{
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("tradeaccountmgrpage"), QVariant(),
                                                              QStringLiteral("tradeaccountmgrpage"));
    if (page)
        AxViewController::sharedManager().addPageToTop(page, 1);
}

void AxTradeHomePage::componentWillDisplay() { showAccountInBar(); }

void AxTradeHomePage::showAccountInBar()
{
    if (!accountButton_)
        return;
    // The bar's button names the account of the chosen segment's business (masked as the
    // account pages mask it): the current one when it is of that business, else the one
    // last logged in of it; "账号" while none of it is. The button grows to its text.
    S& s = S::sharedManager();
    std::optional<QString> key;
    if (s.loginstatusForType(tradeType_)) {
        const QStringList ofTab = s.loginedAccounts(tradeType_);
        key = s.currentAccount() && ofTab.contains(*s.currentAccount()) ? s.currentAccount() : s.getLastLoginedAccount(tradeType_);
    }
    const QString text =
        key ? AxTradeSubTitleWidgets::maskedAccount(key->split(QLatin1Char('-')).last()) : QStringLiteral("账号");
    accountButton_->setTitle(text);
    const qreal w = std::clamp<qreal>(std::ceil(axp::sizeOfText(text, accountButton_->titleLabel()->font()).width()) + 8, 40, 110);
    // In the bar already (a segment chosen), it keeps its right edge where the bar put it.
    const axp::Rect was = accountButton_->frame();
    const bool inBar = accountButton_->superview() != nullptr;
    accountButton_->setFrame(axp::Rect(inBar ? was.right() - w : 0, inBar ? was.y() : 0, w, 44));
    if (inBar)
        accountButton_->superview()->setNeedsLayout();
}

void AxTradeHomePage::componentDidDisplay()
{
    S& s = S::sharedManager();
    const int appointed = s.appointTypeForTradeHomePage();
    if (appointed == S::kAnyType)
        return;
    static const QStringList byType{kStockTitle, kFuturesTitle, kMarginTitle, kOptionTitle};
    const QString wanted = byType.value(appointed);
    const int index = int(tradeTypeNameArray_.indexOf(wanted));
    if (index >= 0 && index != segTitleWdgt_->selectedIndex()) {
        segTitleWdgt_->setSelectedIndex(index);
        tabIndexChanged();
    }
    s.setAppointTypeForTradeHomePage(S::kAnyType);
}

void AxTradeHomePage::segmentTitleWidgetDidSelectIndex(axp::View*, std::int64_t) { tabIndexChanged(); }

void AxTradeHomePage::tabIndexChanged()
{
    // The rebuild runs to its end before the next event is handled, so no tap reaches a
    // half-built table.
    tableHeadArray_.clear();
    tableExpandArray_.clear();
    tableCellTypeArray_.clear();
    dataArray_.clear();
    sectionFunctions_.clear();
    const std::int64_t i = segTitleWdgt_->selectedIndex();
    const QString title = i >= 0 && i < tradeTypeNameArray_.size() ? tradeTypeNameArray_[int(i)] : QString();
    if (title == kStockTitle) {
        tradeType_ = S::kStock;
        loadDataForStock();
    } else if (title == kMarginTitle) {
        tradeType_ = S::kMargin;
        loadDataForMargin();
    } else if (title == kOptionTitle) {
        tradeType_ = S::kOption;
        loadDataForOption();
    } else if (title == kFuturesTitle) {
        tradeType_ = S::kFutures;
        loadDataForFuture();
    }
    tableView_->reloadData();
    showAccountInBar();
    // Another segment starts at its top: an offset scrolled to in a longer list would show
    // nothing of a shorter one.
    tableView_->setContentOffset(tableView_->minimumOffset());
}

void AxTradeHomePage::addSection(const AxFunctionItem::Ptr& item, const QString& caption, const QString& expand,
                                 const QString& kind)
{
    tableHeadArray_ << caption;
    tableExpandArray_ << expand;
    tableCellTypeArray_ << kind;
    dataArray_ << item;
    sectionFunctions_.append(QList<AxFuncObject::Ptr>());
}

void AxTradeHomePage::addFixedGrid(bool margin)
{
    auto grid = std::make_shared<AxFunctionItem>();
    grid->_bEnable = true;
    addSection(grid, QString(), QStringLiteral("0"), QStringLiteral("c"));
    struct Button {
        const char* title;
        const char* image;
    };
    static const Button kButtons[] = {{"买入", "ax_trade_buyForStock"},      {"卖出", "ax_trade_sellForStock"},
                                      {"撤单", "ax_trade_revocableForStock"}, {"持仓", "ax_trade_holdingForStock"},
                                      {"查询", "ax_trade_searchForStock"},    {"更多", "ax_trade_moreForStock"}};
    int index = 0;
    for (const Button& b : kButtons) {
        const QString title = QString::fromUtf8(b.title);
        if (index++ == 5 && !margin && !checkHasOtherItemForStock())
            continue;
        QVariantMap params{{kItemNameKey, title}};
        if (margin && index <= 2)
            params.insert(QStringLiteral("EntrustDirection"), index == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        sectionFunctions_.last().append(std::make_shared<AxFuncObject>(title, margin ? kMarginHome : kStockHome,
                                                                       QString(), params, QString::fromUtf8(b.image)));
    }
}

void AxTradeHomePage::loadDataForStock()
{
    addFixedGrid(false);
    readFuncDataWithName(QStringLiteral("general"), QStringLiteral("s"));
}

void AxTradeHomePage::loadDataForMargin()
{
    addFixedGrid(true);
    readFuncDataWithName(QStringLiteral("margin"), QStringLiteral("s"));
}

void AxTradeHomePage::loadDataForOption() { readFuncDataWithName(QStringLiteral("option"), QStringLiteral("l")); }

void AxTradeHomePage::loadDataForFuture()
{
    // The futures functions of the configuration, as open sections of buttons: the order,
    // queries, capital, transfers and password are reached from the trade tab.
    const qsizetype first = tableExpandArray_.size();
    readFuncDataWithName(QStringLiteral("futures"), QStringLiteral("s"));
    for (qsizetype i = first; i < tableExpandArray_.size(); ++i)
        tableExpandArray_[i] = QStringLiteral("0");
}

bool AxTradeHomePage::checkHasOtherItemForStock() { return axStockHasOtherItems(); }

QList<AxFuncObject::Ptr> AxTradeHomePage::readFuncItemNameForHuGangTong()
{
    static const char* const kTitles[] = {"买入", "卖出", "撤单", "持仓", "查询", "其他"};
    QList<AxFuncObject::Ptr> out;
    int position = 0;
    for (const char* t : kTitles) {
        const QVariantMap params{{QStringLiteral("functionId"), QStringLiteral("1-21-39")},
                                 {QStringLiteral("functionType"), QStringLiteral("general")},
                                 {QStringLiteral("selectedIndex"), QString::number(position++)}};
        out.append(std::make_shared<AxFuncObject>(QString::fromUtf8(t), QStringLiteral("huGangTongTradeHomePage"),
                                                  QString(), params));
    }
    return out;
}

QList<AxFuncObject::Ptr> AxTradeHomePage::functionsOfFunction(const QString& mainName,
                                                               const AxFunctionItem& function) const
{
    const QString caption = function._itemCaption.isEmpty() ? QStringLiteral("--") : function._itemCaption;
    if (mainName == QLatin1String("general") && function._itemName == QLatin1String("1-21-39"))
        return readFuncItemNameForHuGangTong();
    for (const StandAlone& s : kStandAlone)
        if (mainName == QLatin1String(s.main) && function._itemName == QLatin1String(s.function)) {
            QVariantMap params;
            if (function._itemName == QLatin1String("1-51"))
                params = {{QStringLiteral("functionId"), QStringLiteral("1-51")},
                          {QStringLiteral("functionType"), QStringLiteral("general")}};
            return {std::make_shared<AxFuncObject>(caption, QString::fromLatin1(s.target), QString(), params,
                                                   QString::fromLatin1(s.image))};
        }
    const AxTradeFunctionManager* mgr = AxTradeFunctionManager::shared();
    const QList<AxFunctionItem::Ptr> children =
        AxFunctionConfig::menuItemsWithMainName(mainName, function._itemName).value_or(QList<AxFunctionItem::Ptr>());
    if (children.isEmpty() || !mgr)
        return {};
    const bool bank = function._itemName == QLatin1String("1-21-6");
    auto lookup = [&](const AxFunctionItem& item) -> AxFuncObject::Ptr {
        if (AxFuncObject::Ptr f = mgr->getItemFunctionArrayWithItem(item))
            return f;
        return bank ? mgr->getItemFunctionArrayForBankWithItem(item, tradeType_) : nullptr;
    };
    QList<AxFuncObject::Ptr> out;
    for (const AxFunctionItem::Ptr& child : children) {
        if (!child)
            continue;
        if (!child->_functionsArray.isEmpty()) {
            for (const AxFunctionItem::Ptr& item : child->_functionsArray)
                if (item)
                    if (AxFuncObject::Ptr f = lookup(*item))
                        out.append(f);
            continue;
        }
        if (AxFuncObject::Ptr f = lookup(*child)) {
            out.append(f);
        } else if (mainName == QLatin1String("option") && child->_itemName == QLatin1String("option_hold") &&
                   AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() ==
                       QLatin1String("rosk")) {
            out.append(std::make_shared<AxFuncObject>(
                child->_itemCaption, QStringLiteral("tradeStockSearchPage"), QString(),
                QVariantMap{{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("9123")},
                            {QStringLiteral("AxTradeSearchKeyForTargetName"), QStringLiteral("OptionHold")}},
                QStringLiteral("trade_search_fund")));
        }
    }
    if (out.isEmpty()) // configured, but nothing known yet
        out.append(std::make_shared<AxFuncObject>(QStringLiteral("[待完善]"), QString()));
    return out;
}

void AxTradeHomePage::readFuncDataWithName(const QString& mainName, const QString& cellType)
{
    QStringList fixed{QStringLiteral("1-21-3")};
    if (mainName == QLatin1String("general"))
        fixed << QStringLiteral("1-21-4");
    else if (mainName == QLatin1String("margin"))
        fixed << QStringLiteral("1-21-9-1") << QStringLiteral("1-21-9"); // the margin function list's own menu
    for (const AxFunctionItem::Ptr& main : AxFunctionConfig::sharedManager().mainFunctionItemArray()) {
        if (!main || main->_itemName != mainName)
            continue;
        for (const AxFunctionItem::Ptr& function : main->_functionsArray) {
            if (!function || fixed.contains(function->_itemName))
                continue;
            auto section = std::make_shared<AxFunctionItem>();
            section->_itemName = function->_itemName;
            section->_itemCaption = function->_itemCaption.isEmpty() ? QStringLiteral("--") : function->_itemCaption;
            section->_bEnable = true;
            addSection(section, section->_itemCaption, QStringLiteral("1"), cellType);
            sectionFunctions_.last() = functionsOfFunction(mainName, *function);
        }
    }
}

QList<AxFuncObject::Ptr> AxTradeHomePage::functionsOfSection(int section) const
{
    return section >= 0 && section < sectionFunctions_.size() ? sectionFunctions_[section] : QList<AxFuncObject::Ptr>();
}

QString AxTradeHomePage::readImageNameWithFuncItemName(const QString& requirementId) const
{
    const int type = tradeType_ == S::kMargin ? 2 : tradeType_ == S::kOption ? 3 : 1;
    return AxConfigrationHelpers::imgNameWithreqID(requirementId, type).value_or(QString());
}

qreal AxTradeHomePage::calculateCellHeightInSection(int section) const
{
    if (section < 0 || section >= dataArray_.size())
        return 0;
    const int rows = rowsOf(int(sectionFunctions_[section].size()));
    const QString& kind = tableCellTypeArray_[section];
    if (kind == QLatin1String("c"))
        return rows * 71 + (rows + 1) * 9;
    if (kind == QLatin1String("s"))
        return rows * 33 + (rows + 1) * 5;
    return 44;
}

int AxTradeHomePage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    if (section < 0 || section >= dataArray_.size())
        return 0;
    const QString& kind = tableCellTypeArray_[section];
    if (kind == QLatin1String("l"))
        return int(sectionFunctions_[section].size());
    const bool expanded = tableExpandArray_[section] == QLatin1String("0");
    if (kind == QLatin1String("c"))
        return expanded ? 1 : 0;
    return expanded && !sectionFunctions_[section].isEmpty() ? 1 : 0;
}

qreal AxTradeHomePage::tableViewHeightForHeaderInSection(axp::TableView*, int section)
{
    return section >= 0 && section < tableCellTypeArray_.size() && tableCellTypeArray_[section] == QLatin1String("s")
               ? 45
               : 0;
}

qreal AxTradeHomePage::tableViewHeightForFooterInSection(axp::TableView*, int section)
{
    return section >= 0 && section < tableCellTypeArray_.size() && tableCellTypeArray_[section] == QLatin1String("c")
               ? 15
               : 8;
}

axp::View* AxTradeHomePage::tableViewViewForFooterInSection(axp::TableView*, int)
{
    auto* v = new axp::View(axp::Rect(0, 0, width(), 8));
    v->setBackgroundColor(Qt::transparent);
    return v;
}

axp::View* AxTradeHomePage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (section < 0 || section >= tableCellTypeArray_.size() || tableCellTypeArray_[section] != QLatin1String("s"))
        return nullptr;
    const qreal w = axp::Screen::main().pageSize().width();
    auto* header = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, w, 45));
    header->setBackgroundColor(Qt::white);
    header->setTag(section);
    header->addTarget(axp::ControlEventTouchUpInside, [this, section](axp::Control*) { expBtnPressUp(section); }, this);
    auto* icon = new axp::ImageView(axp::Rect(10, 10, 25, 25), header);
    icon->setImage(AxConfigrationHelpers::getImgFile(readImageNameWithFuncItemName(dataArray_[section]->_itemName)));
    icon->setUserInteractionEnabled(false);
    auto* caption = new axp::Label(axp::Rect(43, 12, 130, 21), header);
    caption->setText(tableHeadArray_[section]);
    caption->setTextColor(uiColor("#676768"));
    caption->setFont(axp::Font::systemFont(15));
    caption->setBackgroundColor(Qt::transparent);
    caption->setUserInteractionEnabled(false);
    auto* arrow = new axp::ImageView(axp::Rect(w - 31, 12, 21, 21), header);
    const bool expanded = tableExpandArray_[section] == QLatin1String("0");
    arrow->setImage(AxConfigrationHelpers::getImgFile(expanded ? QStringLiteral("ax_table_section_ret")
                                                               : QStringLiteral("ax_table_section_exp")));
    arrow->setUserInteractionEnabled(false);
    return header;
}

void AxTradeHomePage::layoutGridCell(axp::View* content, int section, const QString& kind)
{
    content->setTag(section + 100);
    for (axp::View* v : QList<axp::View*>(content->subviews()))
        if (v->tag() > 99) {
            v->removeFromSuperview();
            v->deleteLater();
        }
    const qreal w = axp::Screen::main().pageSize().width();
    const QList<AxFuncObject::Ptr>& functions = sectionFunctions_[section];
    for (int i = 0; i < functions.size(); ++i) {
        const AxFuncObject::Ptr& f = functions[i];
        axp::Button* b = nullptr;
        if (kind == QLatin1String("c")) {
            b = new axp::Button(axp::ButtonType::Custom,
                                axp::Rect((w / 3 - 45) / 2 + (i % 3) * w / 3, 9 + (i / 3) * 80, 45, 71), content);
            auto* image = new axp::ImageView(axp::Rect(0, 0, 45, 45), b);
            image->setImage(AxConfigrationHelpers::getImgFile(f->image));
            image->setUserInteractionEnabled(false);
            auto* label = new axp::Label(axp::Rect(0, 50, 45, 21), b);
            label->setText(f->title);
            label->setTextColor(uiColor("#676768"));
            label->setTextAlignment(axp::TextAlignment::Center);
            label->setFont(axp::Font::systemFont(14));
            label->setBackgroundColor(Qt::transparent);
            label->setUserInteractionEnabled(false);
        } else {
            const qreal bw = (w - 62) / 3;
            b = new axp::Button(axp::ButtonType::Custom,
                                axp::Rect(18 + (i % 3) * (bw + 13), 5 + (i / 3) * 38, bw, 33), content);
            b->setBorderWidth(1);
            b->setBorderColor(uiColor("#d9d9d9"));
            b->setCornerRadius(3);
            auto* label = new axp::Label(axp::Rect(2, 0, bw - 4, 33), b);
            label->setText(f->title);
            label->setNumberOfLines(1);
            label->setMinimumScaleFactor(0.6);
            label->setFont(axp::Font::systemFont(14));
            label->setAdjustsFontSizeToFitWidth(true);
            label->setTextColor(Qt::black);
            label->setTextAlignment(axp::TextAlignment::Center);
            label->setBackgroundColor(Qt::transparent);
            label->setUserInteractionEnabled(false);
        }
        b->setTag(i + 101);
        b->addTarget(axp::ControlEventTouchUpInside, [this, section, i](axp::Control*) { gridPressUp(section, i); }, this);
    }
}

axp::TableViewCell* AxTradeHomePage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const int section = path.section;
    const QString kind = section >= 0 && section < tableCellTypeArray_.size() ? tableCellTypeArray_[section] : QString();
    const qreal w = axp::Screen::main().pageSize().width();
    if (kind == QLatin1String("l")) {
        axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kListCell);
        if (!cell) {
            cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kListCell);
            cell->setBackgroundColor(Qt::transparent);
            cell->contentView()->setBackgroundColor(Qt::white);
            cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
            auto* label = new axp::Label(axp::Rect(10, 11.5, w - 50, 21), cell->contentView());
            label->setTag(1);
            label->setFont(axp::Font::systemFont(16));
            label->setBackgroundColor(Qt::transparent);
            auto* arrow = new axp::ImageView(axp::Rect(w - 23, 12, 13, 20), cell->contentView());
            arrow->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_arrow_right")));
            auto* line = new axp::View(axp::Rect(0, 43.5, w, 0.5), cell->contentView());
            line->setBackgroundColor(uiColor("#d9d9d9"));
            line->setTag(2);
        }
        const QList<AxFuncObject::Ptr>& functions = sectionFunctions_[section];
        for (axp::View* v : cell->contentView()->subviews()) {
            if (v->tag() == 1)
                if (auto* label = qobject_cast<axp::Label*>(v))
                    label->setText(path.row < functions.size() ? functions[path.row]->title : QString());
            if (v->tag() == 2)
                v->setHidden(path.row == functions.size() - 1);
        }
        return cell;
    }
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kGridCell);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kGridCell);
        cell->setBackgroundColor(Qt::transparent);
        cell->contentView()->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    }
    if (section >= 0 && section < sectionFunctions_.size())
        layoutGridCell(cell->contentView(), section, kind);
    return cell;
}

void AxTradeHomePage::expBtnPressUp(int section)
{
    if (section < 0 || section >= tableExpandArray_.size())
        return;
    const bool expanding = tableExpandArray_[section] == QLatin1String("1");
    tableExpandArray_[section] = expanding ? QStringLiteral("0") : QStringLiteral("1");
    tableView_->reloadData();
    if (!expanding || tableViewNumberOfRowsInSection(tableView_, section) == 0)
        return;
    const axp::Rect header = tableView_->rectForHeaderInSection(section);
    const axp::Rect row = tableView_->rectForRowAtIndexPath(axp::IndexPath{section, 0});
    const qreal top = header.top();
    const qreal bottom = row.bottom() + tableViewHeightForFooterInSection(tableView_, section);
    const qreal y = std::min(top, bottom - tableView_->height());
    if (tableView_->contentOffset().y() < y)
        tableView_->setContentOffset(axp::Point(0, y), true);
}

void AxTradeHomePage::gridPressUp(int section, int index)
{
    const QList<AxFuncObject::Ptr> functions = functionsOfSection(section);
    if (index < 0 || index >= functions.size())
        return;
    const AxFuncObject::Ptr f = functions[index];
    if (!f->target.isEmpty())
        enterPageWithComponent(f->target, f->params, f->title);
    else
        enterSpecialPageWithObject(f);
}

void AxTradeHomePage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    if (path.section < 0 || path.section >= tableCellTypeArray_.size() ||
        tableCellTypeArray_[path.section] != QLatin1String("l"))
        return;
    gridPressUp(path.section, path.row);
}

void AxTradeHomePage::enterPageWithComponent(const QString& component, const QVariantMap& param, const QString& title)
{
    if (component.isEmpty())
        return;
    static const QStringList ownTitles{kStockHome, kMarginHome, QStringLiteral("huGangTongTradeHomePage"),
                                       QStringLiteral("dzjyEntrustPage")};
    S::sharedManager().enterTradePageWithComponent(component, param, ownTitles.contains(component) ? QString() : title,
                                                   tradeType_);
}

void AxTradeHomePage::enterSpecialPageWithObject(const AxFuncObject::Ptr& function)
{
    if (tradeType_ != S::kStock || !function)
        return;
    if (function->title == QStringLiteral("买入"))
        enterStockEntrustPage(true);
    else if (function->title == QStringLiteral("卖出"))
        enterStockEntrustPage(false);
}

void AxTradeHomePage::enterStockEntrustPage(bool buy)
{
    S::sharedManager().enterTradePageWithComponent(
        QStringLiteral("stockentrustpage"),
        {{QStringLiteral("EntrustDirection"), buy ? QStringLiteral("0") : QStringLiteral("1")}}, QString(), S::kStock);
}

} // namespace ax
