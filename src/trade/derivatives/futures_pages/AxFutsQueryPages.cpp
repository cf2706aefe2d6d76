#include "trade/derivatives/futures_pages/AxFutsQueryPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"
#include "platform/Clock.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/derivatives/futures_pages/AxTradeSearchBusinessSupport.h"
#include "trade/query/AxTradeSearchTable.h"
#include "trade/query/AxTableCellContentDTO.h"

#include <QDateTime>
#include <QPointer>

namespace ax {

namespace {

using O = AxFutsOpen;
using A = AxFutsSearchPage::Action;

constexpr AxFutsMenuEntry kEntrustItem = {"普通委托", "menu_entrust", O::Trade, "futsentrustpage"};
constexpr AxFutsMenuEntry kTodayEntrustItem = {"当日委托", "menu_entrust", O::Trade, "futsTodayEntrustQueryPage"};
constexpr AxFutsMenuEntry kTodayDealItem = {"当日成交", "menu_deal", O::Trade, "futsTodayDealQueryPage"};
constexpr AxFutsMenuEntry kWithdrawItem = {"撤单", "menu_cancelbill", O::Trade, "futsWithdrawQueryPage"};
constexpr AxFutsMenuEntry kFundItem = {"资金", "menu_fund", O::Trade, "fundQueryPage"};
constexpr AxFutsMenuEntry kPositionsItem = {"持仓", "menu_warehouse", O::Trade, "futsPositionsQueryPage"};
constexpr AxFutsMenuEntry kSelfItem = {"自选", "mi_ziuan", O::Bus, "selfstockpage"};
constexpr AxFutsMenuEntry kHomeItem = {"首页", "mi_shouye", O::Home};

const AxFutsMenuEntry kTodayEntrustMenu[] = {kEntrustItem, kTodayDealItem, kWithdrawItem, kFundItem,
                                             kPositionsItem, kSelfItem, kHomeItem};
const AxFutsMenuEntry kTodayDealMenu[] = {
    kEntrustItem, {"当日委托", "menu_deal", O::Trade, "futsTodayEntrustQueryPage"}, kWithdrawItem, kFundItem,
    kPositionsItem, kSelfItem, kHomeItem};
const AxFutsMenuEntry kPositionsMenu[] = {kEntrustItem, kTodayEntrustItem, kTodayDealItem, kFundItem,
                                          kWithdrawItem, kSelfItem, kHomeItem};
const AxFutsMenuEntry kWithdrawMenu[] = {kEntrustItem, kTodayEntrustItem, kTodayDealItem, kFundItem,
                                         kPositionsItem, kSelfItem, kHomeItem};
const AxFutsMenuEntry kHistoryMenu[] = {kEntrustItem, kTodayDealItem, kWithdrawItem, kFundItem, kSelfItem, kHomeItem};
const AxFutsMenuEntry kFlowMenu[] = {
    {"银转期", "mi_yinzhengzhuanzhang", O::Top, "futsbanktransferpage", "transferName", "transToFuture"},
    {"期转银", "mi_yinzhengzhuanzhang", O::Top, "futsbanktransferpage", "transferName", "transToBank"},
    {"余额", "menu_bank_balance", O::Top, "futsbanktransferpage", "transferName", "transTobalance", "menu_bank_balance_high"},
    kSelfItem,
    {"交易", "mi_jiaoyi", O::Top, "firstpage"},
    kHomeItem,
};
const AxFutsMenuEntry kFundMenu[] = {kEntrustItem, kTodayEntrustItem, kTodayDealItem, kWithdrawItem,
                                     kPositionsItem, kSelfItem, kHomeItem};

#define AX_MENU(m) m, int(std::size(m))
const AxFutsSearchPage::Spec kSpecs[] = {
    {"futsTodayEntrustQueryPage", "当日委托", 1504, false, false, false, A::None, AX_MENU(kTodayEntrustMenu)},
    {"futsTodayDealQueryPage", "当日成交", 1506, false, false, false, A::None, AX_MENU(kTodayDealMenu)},
    {"futsPositionsQueryPage", "持仓查询", 1503, false, false, false, A::ClosePosition, AX_MENU(kPositionsMenu)},
    {"futsWithdrawQueryPage", "查撤委托", 1504, false, false, false, A::Withdraw, AX_MENU(kWithdrawMenu)},
    {"futsHistoryEntrustQueryPage", "历史委托", 1505, true, false, false, A::None, AX_MENU(kHistoryMenu)},
    {"futsHistoryDealQueryPage", "历史成交", 1507, true, false, true, A::None, AX_MENU(kHistoryMenu)},
    {"futsHistoryTransferFlow", "转账流水", 1012, false, true, false, A::None, AX_MENU(kFlowMenu)},
};
#undef AX_MENU

// Each list is made as its own class, asked at once when it asks only once.
template <class Page>
QObject* makeList()
{
    auto* page = new Page(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    if (page->spec().onlyOnce)
        page->query();
    return page;
}

} // namespace

#define AX_FUTS_LIST_FACTORY(Class, factory)                                  \
    QObject* Class::factory(const QVariant&) { return makeList<Class>(); }    \
    AX_REGISTER_FACTORY(Class, #factory ":", &Class::factory);
AX_FUTS_LIST_FACTORY(AxTodayEntrustSearchPage, createTodayEntrustQueryPage)
AX_FUTS_LIST_FACTORY(AxTodayDealSearchPage, createTodayDealQueryPage)
AX_FUTS_LIST_FACTORY(AxPositionsSearchPage, createPositionsQueryPage)
AX_FUTS_LIST_FACTORY(AxWithdrawSearchPage, createWithdrawQueryPage)
AX_FUTS_LIST_FACTORY(AxHistoryEntrustSearchPage, createHistoryEntrustQueryPage)
AX_FUTS_LIST_FACTORY(AxHistoryDealSearchPage, createHistoryDealQueryPage)
AX_FUTS_LIST_FACTORY(AxHistoryTransferFlowPage, createHistoryTransferFlowPage)
#undef AX_FUTS_LIST_FACTORY

namespace {

AX_REGISTER_FACTORY(AxFundSearchPage, "createFundQueryPage:", &AxFundSearchPage::createFundQueryPage);

const QStringList& cancellable()
{
    static const QStringList s{QStringLiteral("未报"), QStringLiteral("已报"), QStringLiteral("部成")};
    return s;
}

axp::Label* cellLabel(axp::View* parent, const axp::Rect& frame, const QString& text, axp::TextAlignment align)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(13));
    l->setTextColor(QColor(QStringLiteral("#333333")));
    l->setTextAlignment(align);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setMinimumScaleFactor(0.6);
    l->setText(text);
    return l;
}

QString dayText(qint64 secondsAgo)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(qint64(axp::Clock::current().wallSeconds() * 1000));
    return now.addSecs(-secondsAgo).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

const AxFutsSearchPage::Spec* AxFutsSearchPage::specOf(const QString& component)
{
    for (const Spec& s : kSpecs)
        if (component == QLatin1String(s.component))
            return &s;
    return nullptr;
}

QObject* AxFutsSearchPage::createPage(const QString& component)
{
    static const std::pair<const char*, QObject* (*)(const QVariant&)> kMakers[] = {
        {"futsTodayEntrustQueryPage", &AxTodayEntrustSearchPage::createTodayEntrustQueryPage},
        {"futsTodayDealQueryPage", &AxTodayDealSearchPage::createTodayDealQueryPage},
        {"futsPositionsQueryPage", &AxPositionsSearchPage::createPositionsQueryPage},
        {"futsWithdrawQueryPage", &AxWithdrawSearchPage::createWithdrawQueryPage},
        {"futsHistoryEntrustQueryPage", &AxHistoryEntrustSearchPage::createHistoryEntrustQueryPage},
        {"futsHistoryDealQueryPage", &AxHistoryDealSearchPage::createHistoryDealQueryPage},
        {"futsHistoryTransferFlow", &AxHistoryTransferFlowPage::createHistoryTransferFlowPage},
    };
    for (const auto& [name, make] : kMakers)
        if (component == QLatin1String(name))
            return make(QVariant());
    return nullptr;
}

QString AxFutsSearchPage::shownValue(const QString& column, const QString& value)
{
    struct Names {
        const char* column;
        std::initializer_list<std::pair<const char*, const char*>> names;
    };
    static const Names kNames[] = {
        {"entrust_bs", {{"1", "买入"}, {"2", "卖出"}}},
        {"futures_direction", {{"1", "开仓"}, {"2", "平仓"}, {"4", "平今"}}},
        {"hedge_type", {{"0", "投机"}, {"1", "套保"}}},
        {"transfer_direction", {{"1", "银行转期货"}, {"2", "期货转银行"}}},
    };
    if (column == QLatin1String("money_type"))
        return AxTradeSearchBusinessSupport::getMoneyNameByType(value);
    for (const Names& n : kNames)
        if (column == QLatin1String(n.column)) {
            for (const auto& [code, name] : n.names)
                if (value == QLatin1String(code))
                    return QString::fromUtf8(name);
            return value;
        }
    // A time of the counter ("93015", "100000") as HH:mm:ss.
    if (column.endsWith(QLatin1String("_time")) && (value.size() == 5 || value.size() == 6) &&
        std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); })) {
        const QString t = value.rightJustified(6, QLatin1Char('0'));
        return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.right(2);
    }
    return value;
}

AxFutsSearchPage::AxFutsSearchPage(const axp::Rect& frame, const Spec& spec) : AxFutsMenuPage(frame), spec_(spec)
{
    setTitle(QString::fromUtf8(spec.title));
    setMenuSource(AxFutsPageKit::menuItems(std::span(spec.menu, std::size_t(spec.menuCount)), 4097));
    setBackgroundColor(Qt::white);
    const double W = frame.width();
    double top = 0;
    if (spec.history) {
        auto* bar = new axp::View(axp::Rect(0, 0, W, 44), this);
        bar->setBackgroundColor(QColor(QStringLiteral("#eef1f5")));
        auto dateField = [&](double x, const QString& text) {
            auto* f = new axp::TextField(axp::Rect(x, 7, (W - 90) / 2, 30), bar);
            f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
            f->setBackgroundColor(Qt::white);
            f->setFont(axp::Font::systemFont(13));
            f->setTextAlignment(axp::TextAlignment::Center);
            f->setKeyboardType(3);
            f->setText(text);
            return f;
        };
        begin_ = dateField(8, dayText(7 * 86400));
        begin_->setPlaceholder(QStringLiteral("开始日期"));
        end_ = dateField(8 + (W - 90) / 2 + 8, dayText(0));
        end_->setPlaceholder(QStringLiteral("结束日期"));
        auto* go = new axp::Button(axp::Rect(W - 66, 7, 58, 30), bar);
        go->setTitle(QStringLiteral("查询"));
        go->setTitleColor(Qt::white);
        go->setBackgroundColor(QColor(QStringLiteral("#2f6fce")));
        go->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { query(); }, this);
        top = 44;
    }
    headerBar_ = new axp::View(axp::Rect(0, top, W, 28), this);
    headerBar_->setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    table_ = new axp::TableView(axp::Rect(0, top + 28, W, frame.height() - top - 28), axp::TableViewStyle::Plain, this);
    tableRelay_.page = this;
    table_->setDataSource(&tableRelay_);
    table_->setDelegate(&tableRelay_);
    emptyLabel_ = cellLabel(this, axp::Rect(0, top + 60, W, 30), QStringLiteral("无记录"), axp::TextAlignment::Center);
    emptyLabel_->setTextColor(QColor(QStringLiteral("#999999")));
    emptyLabel_->setHidden(true);
}

AxFutsSearchPage::~AxFutsSearchPage() = default;

void AxFutsSearchPage::componentDidDisplay()
{
    if (!spec_.onlyOnce || !asked_)
        query();
}

void AxFutsSearchPage::componentDidDisappear()
{
    // No answer reaches a page that is not shown.
    operation_.reset();
}

void AxFutsSearchPage::query()
{
    if (!AxFutsPageKit::futuresSession()) {
        AxFutsPageKit::message(QStringLiteral("请先登录期货账户"));
        return;
    }
    asked_ = true;
    AxQueryParams params;
    if (spec_.history || spec_.datesEmpty) {
        const QString b = begin_ ? begin_->text().trimmed() : QString();
        const QString e = end_ ? end_->text().trimmed() : QString();
        if (spec_.history && b > e) {
            AxFutsPageKit::message(QStringLiteral("开始日期不能大于结束日期"));
            return;
        }
        params = {{QStringLiteral("start_date"), b}, {QStringLiteral("begin_date"), b}, {QStringLiteral("end_date"), e}};
    }
    operation_ = std::make_unique<AxTradeQueryOperation>();
    operation_->sendRequestWithSubSysNo(111, spec_.funcId, 6, this, params);
}

void AxFutsSearchPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response)
{
    rows_.clear();
    details_.clear();
    records_.clear();
    detailTitles_ = op.detailTitleArray();
    const QStringList names = response.columnNames();
    // The columns the list and the detail show, for their names.
    QStringList shownColumns, detailColumns;
    for (int i : op.showTitleIdxArray())
        shownColumns << names.value(i);
    if (const std::optional<QStringList> full = response.fullTitles())
        for (int i = 0; i < full->size(); ++i)
            if (!full->at(i).isEmpty())
                detailColumns << names.value(i);
    auto named = [](const QStringList& columns, QStringList values) {
        for (int i = 0; i < values.size() && i < columns.size(); ++i)
            values[i] = shownValue(columns[i], values[i]);
        return values;
    };
    for (int r = 0; r < op.showDataArray().size(); ++r) {
        QMap<QString, QString> rec;
        for (const QString& n : names)
            rec.insert(n, response.contentAtRow(r, n).value_or(QString()).trimmed());
        if (spec_.action == Action::Withdraw) {
            const QString status = rec.contains(QStringLiteral("status_name")) ? rec.value(QStringLiteral("status_name"))
                                                                               : rec.value(QStringLiteral("entrust_status"));
            if (!cancellable().contains(status))
                continue;
        }
        rows_ << named(shownColumns, op.showDataArray()[r]);
        details_ << named(detailColumns, op.detailDataArray().value(r));
        records_ << rec;
    }
    headers_ = AxTradeSearchBusinessSupport::processTitleStyle(op.showTitleArray(), spec_.action != Action::None);
    layoutHeaders();
    emptyLabel_->setHidden(!rows_.isEmpty());
    table_->reloadData();
}

void AxFutsSearchPage::layoutHeaders()
{
    for (axp::Label* l : headerLabels_)
        delete l;
    headerLabels_.clear();
    const double w = headerBar_->width() / std::max<qsizetype>(headers_.size(), 1);
    for (int i = 0; i < headers_.size(); ++i)
        headerLabels_ << cellLabel(headerBar_, axp::Rect(i * w, 0, w, 28), headers_[i], axp::TextAlignment::Center);
}

axp::TableViewCell* AxFutsSearchPage::cellForRow(axp::TableView* table, const axp::IndexPath& p)
{
    static const QString kId = QStringLiteral("futsQueryCell");
    auto* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kId);
    // A copy: each deleted label leaves the live list of subviews.
    for (axp::View* v : QList<axp::View*>(cell->contentView()->subviews()))
        delete v;
    if (p.row < 0 || p.row >= rows_.size())
        return cell;
    const QStringList& values = rows_[p.row];
    const int columns = int(std::max<qsizetype>(headers_.size(), 1));
    const double w = table->width() / columns;
    for (int c = 0; c < 3 && c * 2 < values.size(); ++c) {
        cellLabel(cell->contentView(), axp::Rect(c * w, 2, w, 20), values[c * 2], axp::TextAlignment::Center);
        if (c * 2 + 1 < values.size())
            cellLabel(cell->contentView(), axp::Rect(c * w, 22, w, 20), values[c * 2 + 1], axp::TextAlignment::Center);
    }
    if (spec_.action != Action::None) {
        auto* b = new axp::Button(axp::Rect((columns - 1) * w + 6, 8, w - 12, 28), cell->contentView());
        b->setTitle(spec_.action == Action::Withdraw ? QStringLiteral("撤单") : QStringLiteral("平仓"));
        b->setTitleColor(Qt::white);
        b->setBackgroundColor(QColor(QString::fromLatin1(spec_.action == Action::Withdraw ? "#2f6fce" : "#e90000")));
        const int row = p.row;
        b->addTarget(axp::ControlEventTouchUpInside, [this, row](axp::Control*) { tapAction(row); }, this);
    }
    return cell;
}

void AxFutsSearchPage::tapRow(int row)
{
    if (row < 0 || row >= details_.size())
        return;
    AxFutsPageKit::open(AxFutsOpen::Bus, QStringLiteral("tradeSearchDetailPage"),
                        {{QStringLiteral("fullTitle"), detailTitles_}, {QStringLiteral("cellValues"), details_[row]}});
}

void AxFutsSearchPage::tapAction(int row)
{
    if (row < 0 || row >= records_.size() || spec_.action == Action::None)
        return;
    const QMap<QString, QString> rec = records_[row];
    QPointer<AxFutsSearchPage> self(this);
    if (spec_.action == Action::Withdraw) {
        // The row's order and contract are taken now; "是否撤单？" follows once its exchange
        // and seat are known, drawn from the cancel that is then sent.
        AxTradeSearchBusinessSupport::sharedManager().futsWithdrawByContractCode(
            rec.value(QStringLiteral("contract_code")), rec.value(QStringLiteral("entrust_no")), self,
            [self] {
                if (self)
                    self->query();
            },
            true);
        return;
    }
    AxFutsPageKit::alert(QStringLiteral("提示"), QStringLiteral("是否平仓？"), {QStringLiteral("确定"), QStringLiteral("取消")},
                         [rec](int index) {
                             if (index != 0)
                                 return;
                             AxFutsPageKit::open(AxFutsOpen::Trade, QStringLiteral("futsentrustpage"),
                                                 {{QStringLiteral("contract_code"), rec.value(QStringLiteral("contract_code"))},
                                                  {QStringLiteral("futures_account"), rec.value(QStringLiteral("futures_account"))},
                                                  {QStringLiteral("EntrustVolume"), rec.value(QStringLiteral("enable_amount"))}});
                         });
}

void AxFutsSearchPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(std::span(spec_.menu, std::size_t(spec_.menuCount)), 4097, menuId);
}

// --- capital ------------------------------------------------------------------------------

QObject* AxFundSearchPage::createFundQueryPage(const QVariant&)
{
    return new AxFundSearchPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxFundSearchPage::AxFundSearchPage(const axp::Rect& frame) : AxFutsMenuPage(frame)
{
    setTitle(QStringLiteral("资金查询"));
    setMenuSource(AxFutsPageKit::menuItems(kFundMenu, 4097));
    setBackgroundColor(Qt::white);
    list_ = new AxTradeSearchTable(axp::Rect(0, 0, frame.width(), frame.height()), this);
    list_->setAllowsSelection(false);
}

AxFundSearchPage::~AxFundSearchPage() = default;

void AxFundSearchPage::componentDidDisplay()
{
    if (!AxFutsPageKit::futuresSession()) {
        AxFutsPageKit::message(QStringLiteral("请先登录期货账户"));
        return;
    }
    operation_ = std::make_unique<AxTradeQueryOperation>();
    operation_->sendRequestWithSubSysNo(111, 1508, 6, this);
}

void AxFundSearchPage::componentDidDisappear() { operation_.reset(); }

void AxFundSearchPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response)
{
    if (op.detailDataArray().isEmpty())
        return;
    titles_ = op.detailTitleArray();
    values_ = op.detailDataArray().first();
    // The currency by its name, as the lists show it.
    const QStringList names = response.columnNames();
    QStringList columns;
    if (const std::optional<QStringList> full = response.fullTitles())
        for (int i = 0; i < full->size(); ++i)
            if (!full->at(i).isEmpty())
                columns << names.value(i);
    for (int i = 0; i < values_.size() && i < columns.size(); ++i)
        values_[i] = AxFutsSearchPage::shownValue(columns[i], values_[i]);
    list_->showDetailLines(titles_, values_, Qt::black);
    lines_ = list_->detailLineCount();
}

void AxFundSearchPage::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId)
{
    AxFutsPageKit::runMenu(kFundMenu, 4097, menuId);
}

} // namespace ax
