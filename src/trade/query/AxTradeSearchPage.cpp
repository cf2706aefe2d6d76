#include "trade/query/AxTradeSearchPage.h"

#include "trade/entrust/AxQueryDisplay.h"

#include "trade/query/AxQueryEmptyNote.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/Clock.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/Timer.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeSearchPage, "createPage:", &AxTradeSearchPage::createPage);
AX_REGISTER_FACTORY(AxTradeSearchPage, "createStockHistoryTurnoverPage:", &AxTradeSearchPage::createStockHistoryTurnoverPage);
extern const bool kAxTradeSearchPageRegistered = true;

namespace {

const QColor kBackground(0xf3, 0xf3, 0xf4);
const QColor kCellBackground(0xfa, 0xfa, 0xfa);
const QColor kEvenText(0x38, 0x38, 0x38);
const QColor kOddText(0x82, 0x82, 0x82);
const QColor kSeparator(0xdd, 0xdd, 0xdd);
const QColor kSectionBackground(0x9b, 0x9b, 0x9b);
constexpr qreal kGap = 8;

QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
bool has(const QVariantMap& m, const char* key) { return m.contains(QString::fromLatin1(key)); }
int integer(const QVariantMap& m, const char* key) { return static_cast<int>(axp::leadingInteger(text(m, key))); }
QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

void putParam(AxQueryParams& params, const QString& column, const QString& value)
{
    for (auto& [c, v] : params)
        if (c == column) {
            v = value;
            return;
        }
    params.append({column, value});
}

AxQueryParams paramsOf(const QVariant& v)
{
    AxQueryParams out;
    const QVariantMap m = v.toMap();
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.value().canConvert<QString>())
            out.append({it.key(), it.value().toString()});
    return out;
}

void addFields(QStringList& fields, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        fields << QString::fromLatin1(n);
}

// The built-in defaults by function: a first-match-free list, every matching row applies.
struct DefaultRule {
    bool (*applies)(const AxTradeSearchConfig&);
    void (*apply)(AxTradeSearchConfig&, int tradeType);
};

const DefaultRule kDefaults[] = {
    {[](const AxTradeSearchConfig& c) { return c.funcId == 401 && (c.subSysNo == 103 || c.subSysNo == 112); },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent, {"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name",
                                            "entrust_price", "entrust_amount"});
         c.actionSenderId = AxTradeSearchPage::kCancelSenderId;
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 107; },
     [](AxTradeSearchConfig& c, int) { putParam(c.sendParamDict, QStringLiteral("collect_date"), QString()); }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 403 || c.funcId == 7766; },
     [](AxTradeSearchConfig& c, int) {
         if (c.fieldNameForShowColor.isEmpty())
             c.fieldNameForShowColor = QStringLiteral("income_balance");
         if (c.fieldNameForJudgeColor.isEmpty())
             c.fieldNameForJudgeColor = QStringLiteral("income_balance");
         if (setting("trade_hold_to_histroy_deal") == QLatin1String("1"))
             addFields(c.fieldNameArrForEvent, {"stock_code"});
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 418 || c.funcId == 501; },
     [](AxTradeSearchConfig& c, int tradeType) {
         // Futures flows belong to the futures counter (111), not to a quote server.
         switch (tradeType) {
         case 2: c.subSysNo = 112; break;
         case 3: c.subSysNo = 18; break;
         case 1: c.subSysNo = 111; break;
         default: break;
         }
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 713 && c.funcIdForEvent == 719; },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent,
                   {"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name", "entrust_amount"});
     }},
    {[](const AxTradeSearchConfig& c) {
         return c.funcId == 714 || c.funcId == 715 || c.funcId == 716 || c.funcId == 727 || c.funcId == 9100;
     },
     [](AxTradeSearchConfig& c, int) { c.multiplePage = true; }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 9120 && c.funcIdForEvent == 9112; },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent, {"entrust_no", "exchange_type", "withdraw_flag", "option_account",
                                            "option_code", "entrust_price", "entrust_amount"});
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 9123; },
     [](AxTradeSearchConfig& c, int) {
         if (setting("option_hold_detail_pingcang") == QLatin1String("1"))
             addFields(c.fieldNameArrForEvent, {"stock_code", "option_code", "opthold_type"});
     }},
    {[](const AxTradeSearchConfig& c) { return c.funcId == 28730 && c.funcIdForEvent == 28732; },
     [](AxTradeSearchConfig& c, int) {
         addFields(c.fieldNameArrForEvent, {"entrust_no", "exchange_type", "seat_no", "report_seat", "withdraw_flag",
                                            "option_account", "entrust_price", "entrust_amount"});
     }},
};

// The lines of the confirm alert by function: label, record column.
QList<std::pair<const char*, const char*>> confirmLinesOf(int funcId)
{
    switch (funcId) {
    case 401:
    case 7768:
        return {{"股东账户:", "stock_account"}, {"股票代码:", "stock_code"}, {"股票名称:", "stock_name"},
                {"委托价格:", "entrust_price"}, {"委托数量:", "entrust_amount"}};
    case 713:
        return {{"账户:", "stock_account"}, {"编号:", "entrust_no"}, {"代码:", "stock_code"}, {"名称:", "stock_name"},
                {"数量:", "entrust_amount"}};
    case 9120:
        return {{"账户:", "option_account"}, {"合约:", "option_code"}, {"价格:", "entrust_price"}, {"数量:", "entrust_amount"}};
    case 28730:
        return {{"账户:", "option_account"}, {"编号:", "entrust_no"}, {"价格:", "entrust_price"}, {"数量:", "entrust_amount"}};
    default: return {};
    }
}

bool namesADate(const QString& title)
{
    return title.startsWith(QStringLiteral("日期")) || title.endsWith(QStringLiteral("日期"));
}

// A result row: two lines per grid column, made once for the column count of its time.
// Each line is 19 points high so that the 15-point face is never cut. Swiping the row to
// the left reveals "详情", which opens the row's detail whatever the page's tap does.
class ResultCell : public AxTradeSearchBaseTableCell {
public:
    ResultCell(int columns, qreal width) : AxTradeSearchBaseTableCell(axp::TableViewCellStyle::Default, identifier(columns))
    {
        setBackgroundColor(kCellBackground);
        const qreal w = (width - (columns + 1) * kGap) / columns;
        for (int c = 0; c < columns; ++c)
            for (int line = 0; line < 2; ++line) {
                axp::Label* l = createCellTextLabelByFrame(axp::Rect(kGap + c * (w + kGap), line ? 22 : 3, w, 19),
                                                           QString(), c ? axp::TextAlignment::Right
                                                                        : axp::TextAlignment::Left,
                                                           line ? kOddText : kEvenText);
                l->setAdjustsFontSizeToFitWidth(true);
                l->setMinimumScaleFactor(0.6);
                labels << l;
            }
        auto* sep = new axp::View(axp::Rect(0, 43.5, width, 0.5), contentView());
        sep->setBackgroundColor(kSeparator);
        detail = new axp::Button(axp::Rect(width - kDetailWidth, 0, kDetailWidth, 43.5), this);
        detail->setTitle(QStringLiteral("详情"));
        detail->setTitleColor(Qt::white);
        detail->setBackgroundColor(QColor(0xe0, 0x3c, 0x31));
        detail->setHidden(true);
        detail->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
            showDetailButton(false);
            if (page)
                page->enterDetailOfRow(index);
        }, this);
        for (int dir : {axp::SwipeGestureRecognizer::Left, axp::SwipeGestureRecognizer::Right}) {
            auto* swipe = new axp::SwipeGestureRecognizer(
                [this, dir](axp::GestureRecognizer*) { showDetailButton(dir == axp::SwipeGestureRecognizer::Left); }, this);
            swipe->setDirection(dir);
            addGestureRecognizer(swipe);
        }
    }
    static QString identifier(int columns) { return QStringLiteral("TradeSearchCellIdentifier%1").arg(columns); }
    void prepareForReuse() override { showDetailButton(false); }
    void showDetailButton(bool on)
    {
        detail->setHidden(!on);
        contentView()->setFrame(axp::Rect(on ? -kDetailWidth : 0, 0, width(), height()));
        if (on)
            bringSubviewToFront(detail);
    }
    static constexpr qreal kDetailWidth = 70;
    QList<axp::Label*> labels;
    axp::Button* detail = nullptr;
    QPointer<AxTradeSearchPage> page;
    int index = -1;
};

// The creator's frame, else the full width over 372 points.
axp::Rect frameOf(const QVariantMap& m)
{
    if (has(m, "AxTradeSearchKeyForFrame"))
        return axp::rectFromString(text(m, "AxTradeSearchKeyForFrame"));
    return axp::Rect(0, 0, axp::Screen::main().width(), 372);
}

} // namespace

AxTradeSearchConfig AxTradeSearchConfig::fromParams(const QVariantMap& m, int tradeType)
{
    AxTradeSearchConfig c;
    if (has(m, "AxTradeSearchKeyForSubSysNo"))
        c.subSysNo = integer(m, "AxTradeSearchKeyForSubSysNo");
    if (has(m, "AxTradeSearchKeyForFuncId"))
        c.funcId = integer(m, "AxTradeSearchKeyForFuncId");
    c.filterType = integer(m, "AxTradeSearchKeyForFilterType");
    for (const auto& [k, v] : paramsOf(m.value(QStringLiteral("AxTradeSearchKeyForPkgParam"))))
        putParam(c.sendParamDict, k, v);
    if (has(m, "AxTradeSearchKeyForColOfShowColor"))
        c.colForShowColor = axp::leadingInteger(text(m, "AxTradeSearchKeyForColOfShowColor"));
    if (has(m, "titleCount"))
        c.titleCount = integer(m, "titleCount");
    if (has(m, "jumpKey"))
        c.jumpValue = text(m, "jumpKey");
    c.fieldNameForShowColor = text(m, "AxTradeSearchKeyForNameOfShowColor");
    c.fieldNameForJudgeColor = text(m, "AxTradeSearchKeyForNameOfJudgeColor");
    c.fieldValueForUpColor = text(m, "AxTradeSearchKeyForValueOfUpColor");
    c.eventType = integer(m, "AxTradeSearchKeyForEventType");
    c.funcIdForEvent = integer(m, "AxTradeSearchKeyForFuncIdOfEvent");
    for (const auto& [k, v] : paramsOf(m.value(QStringLiteral("AxTradeSearchKeyForPkgParamOfEvent"))))
        putParam(c.sendParamDictForEvent, k, v);
    if (has(m, "AxTradeSearchKeyForNameArrOfEvent"))
        c.fieldNameArrForEvent << m.value(QStringLiteral("AxTradeSearchKeyForNameArrOfEvent")).toStringList();
    c.alertMsgForEvent = text(m, "AxTradeSearchKeyForAlertMsgOfEvent");
    c.confirmTitleForEvent = text(m, "AxTradeSearchKeyForConfirmTitleOfEvent");
    c.cancelTitleForEvent = text(m, "AxTradeSearchKeyForCancelTitleOfEvent");
    if (has(m, "AxTradeSearchKeyForPageTitle"))
        c.title = text(m, "AxTradeSearchKeyForPageTitle");

    auto fill = [](QString& field, const char* value) {
        if (field.isEmpty())
            field = QString::fromUtf8(value);
    };
    fill(c.alertMsgForEvent, "是否操作？");
    fill(c.confirmTitleForEvent, "确定");
    fill(c.cancelTitleForEvent, "取消");
    for (const DefaultRule& r : kDefaults)
        if (r.applies(c))
            r.apply(c, tradeType);
    fill(c.fieldNameForShowColor, "stock_code");
    fill(c.fieldNameForJudgeColor, "bs_name");
    fill(c.fieldValueForUpColor, "买");
    // The day's orders and deals: a fill or a cancel changes them while the customer looks.
    c.followsOrders = !c.multiplePage && c.filterType == 0 && (c.funcId == 401 || c.funcId == 402);
    return c;
}

QObject* AxTradeSearchPage::createPage(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    const AxTradeSearchConfig c =
        AxTradeSearchConfig::fromParams(m, AxTradeConfigration::sharedManager().currentTradeType());
    auto* page = new AxTradeSearchPage(frameOf(m), c);
    if (c.title)
        page->setTitle(*c.title);
    return page;
}

QObject* AxTradeSearchPage::createStockHistoryTurnoverPage(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    AxTradeSearchConfig c;
    c.funcId = setting("custumer_type_flag") == QLatin1String("rosk") && text(m, "query_mode") == QLatin1String("2")
                   ? 28362
                   : 411;
    c.filterType = 1;
    auto* page = new AxTradeSearchPage(frameOf(m), c);
    if (has(m, "AxTradeSearchKeyForPageTitle"))
        page->setTitle(text(m, "AxTradeSearchKeyForPageTitle"));
    return page;
}

AxTradeSearchPage::AxTradeSearchPage(const axp::Rect& frame, const AxTradeSearchConfig& config)
    : AxViewPage(frame), config_(config)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setBackgroundColor(kBackground);
    header_ = new axp::View(axp::Rect(0, 0, frame.width(), 0), this);
    header_->setBackgroundColor(kCellBackground);
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setBackgroundColor(Qt::transparent);
    table_->setDataSource(this);
    table_->setDelegate(this);
    if (config_.multiplePage)
        setMultiplePage();
    const QDateTime now = axp::exchangeNow();
    beginDate_ = now.addSecs(-691200).toString(QStringLiteral("yyyy-MM-dd"));
    endDate_ = (setting("custumer_type_flag") == QLatin1String("gawm") ? now : now.addSecs(-86400))
                   .toString(QStringLiteral("yyyy-MM-dd"));
    if (config_.filterType == 1)
        buildDateBand();
    layoutTable();
}

void AxTradeSearchPage::buildDateBand()
{
    const qreal w = frame().width();
    dateBand_ = new axp::View(axp::Rect(0, 0, w, 40), this);
    dateBand_->setBackgroundColor(Qt::transparent);
    auto field = [&](qreal x, bool begin) {
        auto* b = new axp::Button(axp::Rect(x, 5, 100, 30), dateBand_);
        b->setTitleColor(Qt::black);
        if (axp::Label* l = b->titleLabel())
            l->setFont(axp::Font::systemFont(18));
        b->addTarget(axp::ControlEventTouchUpInside, [this, begin](axp::Control*) { openDatePicker(begin); }, this);
        return b;
    };
    beginField_ = field((w - 240) / 2, true);
    endField_ = field(w / 2 + 20, false);
    beginField_->setTitle(beginDate_);
    endField_->setTitle(endDate_);
    auto* to = new axp::Label(axp::Rect((w - 40) / 2, 5, 40, 30), dateBand_);
    to->setText(QStringLiteral("至"));
    to->setTextAlignment(axp::TextAlignment::Center);
    to->setFont(axp::Font::systemFont(15));
    to->setTextColor(QColor(0x87, 0x87, 0x87));
}

void AxTradeSearchPage::buildCodeBand()
{
    const QString edition = setting("trade_margin_debt_code_query");
    if ((config_.funcId != 715 && config_.funcId != 716) ||
        !(edition == QLatin1String("fesk") || edition == QLatin1String("vbak") || edition == QLatin1String("dunmere")))
        return;
    const qreal w = width();
    codeBand_ = new axp::View(axp::Rect(0, 0, w, 40), this);
    codeBand_->setBackgroundColor(Qt::transparent);
    codeField_ = new axp::TextField(axp::Rect(8, 4, w - 74, 32), codeBand_);
    codeField_->setPlaceholder(QStringLiteral("输入查询代码"));
    codeField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    codeField_->setFont(axp::Font::systemFont(15));
    codeField_->setDelegate(codeLink_.get());
    auto* search = new axp::Button(axp::Rect(w - 58, 4, 50, 32), codeBand_);
    search->setTitle(QStringLiteral("查询"));
    search->setTitleColor(kOddText);
    search->setBackgroundColor(Qt::transparent);
    search->setBorderColor(kOddText);
    search->setBorderWidth(1);
    search->setCornerRadius(6);
    if (axp::Label* l = search->titleLabel())
        l->setFont(axp::Font::systemFont(15));
    search->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { searchCode(); }, this);
    layoutTable();
}

bool AxTradeSearchPage::acceptsCodeEdit(const QString& current, axp::TextRange range, const QString& replacement)
{
    if (replacement.isEmpty())
        return true;
    // The whole replacement is checked, so a pasted "1a2b" is refused.
    for (const QChar c : replacement)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return current.size() - range.length + replacement.size() <= 6;
}

bool AxTradeSearchPage::CodeLink::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                          axp::TextRange range,
                                                                                          const QString& replacement)
{
    const QString current = field->text();
    if (!acceptsCodeEdit(current, range, replacement))
        return false;
    if (!replacement.isEmpty() && current.size() - range.length + replacement.size() == 6) {
        QPointer<axp::TextField> f(field);
        axp::after(100, page_, [f] {
            if (f)
                f->resignFirstResponder();
        });
    }
    return true;
}

void AxTradeSearchPage::searchCode()
{
    if (!codeField_)
        return;
    codeField_->resignFirstResponder();
    const qsizetype n = codeField_->text().size();
    if (n >= 1 && n <= 5) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入正确的代码！"));
        return;
    }
    nextPage_ = false;
    gettingNextPage_ = false;
    position_.reset();
    sendTradeQueryRequest();
}

namespace {
// The date sheet of one field: the picker's date goes to the page on "完成".
class DateSheetLink : public QObject, public AxPickerViewSheetDelegate {
public:
    DateSheetLink(AxTradeSearchPage* page, axp::DatePicker* picker, bool begin)
        : page_(page), picker_(picker), begin_(begin) {}
    bool onSheetDidDone() override
    {
        if (page_ && picker_)
            page_->confirmDate(begin_, picker_->date().date());
        return true;
    }
    bool onSheetDidCancel() override { return true; }

private:
    QPointer<AxTradeSearchPage> page_;
    QPointer<axp::DatePicker> picker_;
    bool begin_;
};
} // namespace

void AxTradeSearchPage::openDatePicker(bool begin)
{
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    // A history ends today at the exchange: no year of the future is offered.
    picker->setMaximumDate(QDateTime(axp::exchangeToday(), QTime(0, 0)));
    picker->setDate(QDateTime(QDate::fromString(begin ? beginDate_ : endDate_, QStringLiteral("yyyy-MM-dd")), QTime(0, 0)));
    auto* sheet = new AxPickerViewSheet(picker);
    // The link lives as long as the sheet, which deletes itself once closed.
    auto* link = new DateSheetLink(this, picker, begin);
    link->setParent(sheet);
    sheet->setSheetDelegate(link);
    sheet->setSheetTitle(QStringLiteral("选择日期"));
    sheet->show();
}

bool AxTradeSearchPage::confirmDate(bool begin, const QDate& date)
{
    const QString picked = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString newBegin = begin ? picked : beginDate_;
    const QString newEnd = begin ? endDate_ : picked;
    if (newBegin > newEnd) {
        auto* alert = new axp::AlertView(QString(), QStringLiteral("开始日期不能大于结束日期"), nullptr, QStringLiteral("确定"));
        alerts_ << alert;
        alert->show();
        return false;
    }
    beginDate_ = newBegin;
    endDate_ = newEnd;
    if (beginField_)
        beginField_->setTitle(beginDate_);
    if (endField_)
        endField_->setTitle(endDate_);
    sendTradeQueryRequest();
    return true;
}

AxTradeSearchPage::~AxTradeSearchPage()
{
    sendConfirmedEvent();
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a) {
            a->setDelegate(nullptr);
            if (!a->isVisible())
                delete a.data();
        }
}

bool AxTradeSearchPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxTradeSearchPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxTradeSearchPage::setMultiplePage()
{
    config_.multiplePage = true;
    pageSize_ = QStringLiteral("20");
    position_ = QString();
}

void AxTradeSearchPage::componentDidDisplay()
{
    AxQueryRowActions::sharedManager().setDelegate(&rowActionRefresh_);
    if (dateBand_)
        dateBand_->setHidden(config_.filterType != 1);
    if (!codeBand_)
        buildCodeBand();
    gettingNextPage_ = false;
    if (config_.followsOrders)
        follow_.start(table_);
    if (config_.multiplePage && !showRows_.isEmpty())
        return;
    sendTradeQueryRequest();
}

bool AxTradeSearchPage::isBusyFollowing() const
{
    const AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    if (gettingNextPage_ || eventProceed_ || lifecycle.isBusy(this) || lifecycle.openConfirmation(this))
        return true;
    for (const auto& a : alerts_)
        if (a && a->isVisible())
            return true;
    return false;
}

void AxTradeSearchPage::componentDidDisappear()
{
    // A confirmed action still waiting for its tenth of a second goes now: the customer
    // confirmed it, and the page leaving must not drop it unsent.
    sendConfirmedEvent();
    follow_.stop();
    if (codeField_)
        codeField_->resignFirstResponder();
    AxNetworkController::removeNetworkListener(this);
    if (operation_)
        AxNetworkController::removeNetworkListener(operation_.get());
}

void AxTradeSearchPage::reloadData()
{
    if (codeField_)
        codeField_->resignFirstResponder();
    if (operation_)
        AxNetworkController::removeNetworkListener(operation_.get());
    if (config_.multiplePage) {
        position_ = QString();
        showRows_.clear();
        detailRows_.clear();
    }
    componentDidDisplay();
}

void AxTradeSearchPage::sendTradeQueryRequest(bool quiet)
{
    operation_ = std::make_unique<AxTradeQueryOperation>();
    operation_->setQuiet(quiet);
    operation_->sendRequestWithSubSysNo(config_.subSysNo, config_.funcId, config_.titleCount ? config_.titleCount : 8,
                                        this);
}

void AxTradeSearchPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    for (const auto& [k, v] : config_.sendParamDict)
        if (k != QLatin1String("sfn"))
            packet.setValue(v, k);
    if (config_.filterType == 1) {
        QString b = beginDate_, e = endDate_;
        b.remove(QLatin1Char('-'));
        e.remove(QLatin1Char('-'));
        packet.setValue(b, QStringLiteral("start_date"));
        packet.setValue(b, QStringLiteral("begin_date"));
        packet.setValue(e, QStringLiteral("end_date"));
    }
    if (config_.multiplePage) {
        if (position_ && !position_->isEmpty())
            packet.setValue(*position_, QStringLiteral("position_str"));
        packet.setValue(pageSize_, QStringLiteral("request_num"));
    }
    if (codeField_ && !codeField_->text().isEmpty())
        packet.setValue(codeField_->text(), QStringLiteral("stock_code"));
}

void AxTradeSearchPage::tradeQueryOperationRequestEvent(AxTradeQueryOperation&, AxNetEvent& event)
{
    for (const auto& [k, v] : config_.sendParamDict)
        if (k == QLatin1String("sfn") && !v.isEmpty())
            event.setResveredData(v, QStringLiteral("sfn"));
}

void AxTradeSearchPage::tradeQueryOperationDidFail(AxTradeQueryOperation& op)
{
    // A failed query of the list (not of a further page): its rows are of another moment,
    // and the list says why it has none, in the counter's words.
    if (!gettingNextPage_) {
        if (AxMoneyLifecycle::sharedManager().openConfirmation(this))
            AxMoneyLifecycle::sharedManager().withdraw(this);
        showRows_.clear();
        detailRows_.clear();
        records_.clear();
        sectionStarts_.clear();
        nextPage_ = false;
        AxQueryEmptyNote::setFailed(table_, op.failureText());
    }
    table_->reloadData();
    if (delegate_)
        delegate_->tradeSearchPageDidFinishPacket(*this, nullptr);
    gettingNextPage_ = false;
}

void AxTradeSearchPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& answer)
{
    const bool firstPage = !gettingNextPage_;
    const int before = firstPage ? 0 : static_cast<int>(showRows_.size());
    // The rows are drawn anew under an open confirmation: it closes unsent (one already
    // confirmed goes with the row it was made of).
    if (firstPage && AxMoneyLifecycle::sharedManager().openConfirmation(this))
        AxMoneyLifecycle::sharedManager().withdraw(this);
    if (firstPage) {
        showRows_.clear();
        detailRows_.clear();
        showTitles_ = op.showTitleArray();
        showColumns_ = op.showTitleIdxArray();
        detailTitles_ = op.detailTitleArray();
        columnNames_ = answer.columnNames();
    }
    showRows_ << op.showDataArray();
    detailRows_ << op.detailDataArray();
    if (config_.multiplePage) {
        nextPage_ = axp::leadingInteger(pageSize_) == op.showDataArray().size();
        position_ = nextPage_ ? answer.contentAtRow(answer.contentRowCount() - 1, QStringLiteral("position_str"))
                              : std::nullopt;
        if (position_ && position_->isEmpty())
            nextPage_ = false, position_.reset(); // no way on without a position
    }
    buildRecordsAndGroups(answer, before, firstPage);
    if (!config_.fieldNameForShowColor.isEmpty())
        for (int i = 0; i < showColumns_.size(); ++i)
            if (columnNames_.value(showColumns_[i]) == config_.fieldNameForShowColor) {
                config_.colForShowColor = i;
                break;
            }
    rebuildHeader();
    layoutTable();
    AxQueryEmptyNote::setShown(table_, showRows_.isEmpty());
    table_->reloadData();
    if (delegate_)
        delegate_->tradeSearchPageDidFinishPacket(*this, &answer);
    gettingNextPage_ = false;
}

void AxTradeSearchPage::buildRecordsAndGroups(const AxTradeQueryPacket& answer, int firstRow, bool firstPage)
{
    const int n = answer.contentRowCount();
    if (n >= 1 && !answer.contentAtRow(0, config_.fieldNameForJudgeColor)) {
        const bool hasEntrustBs = answer.columnIndex(QStringLiteral("entrust_bs")) >= 0;
        if (config_.fieldNameForJudgeColor == QLatin1String("bs_name") && hasEntrustBs) {
            config_.fieldNameForJudgeColor = QStringLiteral("entrust_bs");
            if (config_.fieldNameForShowColor == QLatin1String("entrust_amount") &&
                answer.columnIndex(QStringLiteral("entrust_amount")) < 0) {
                if (answer.columnIndex(QStringLiteral("business_amount")) >= 0)
                    config_.fieldNameForShowColor = QStringLiteral("business_amount");
                else if (answer.columnIndex(QStringLiteral("occur_amount")) >= 0)
                    config_.fieldNameForShowColor = QStringLiteral("occur_amount");
            }
        } else {
            config_.fieldNameForJudgeColor.clear();
            config_.fieldNameForShowColor.clear();
            config_.fieldValueForUpColor.clear();
        }
    }
    QList<QMap<QString, QString>> records;
    QList<int> kept;
    for (int r = 0; r < n; ++r) {
        // Plans that allow no bid leave the list together with their records.
        if (config_.funcId == 7413 && answer.contentAtRow(r, QStringLiteral("aip_allow")) == QStringLiteral("0"))
            continue;
        kept << r;
        QMap<QString, QString> rec;
        for (const QString& f : config_.fieldNameArrForEvent)
            rec.insert(f, answer.contentAtRow(r, f).value_or(QString()));
        if (!config_.fieldNameForJudgeColor.isEmpty())
            rec.insert(config_.fieldNameForJudgeColor,
                       answer.contentAtRow(r, config_.fieldNameForJudgeColor).value_or(QString()));
        // A row that opens a plan page hands over its fund code and plan number.
        if (config_.jumpValue && !config_.jumpValue->isEmpty())
            for (const QString& column : {QStringLiteral("fund_code"), QStringLiteral("allotno")})
                if (const std::optional<QString> value = answer.contentAtRow(r, column))
                    rec.insert(column, *value);
        records << rec;
    }
    if (kept.size() != n) {
        QList<QStringList> shown, detail;
        for (int i = 0; i < firstRow; ++i) {
            shown << showRows_[i];
            detail << detailRows_[i];
        }
        for (int r : kept) {
            shown << showRows_.value(firstRow + r);
            detail << detailRows_.value(firstRow + r);
        }
        showRows_ = shown;
        detailRows_ = detail;
    }
    if (firstPage)
        records_ = records;
    else
        records_ << records;

    if (sectionColumn_ < 0) {
        for (int i = 0; i < showTitles_.size(); ++i)
            if (namesADate(showTitles_[i])) {
                sectionColumn_ = i;
                break;
            }
        if (sectionColumn_ < 0 && (config_.funcId == 9123 || config_.funcId == 9100))
            for (int i = static_cast<int>(showTitles_.size()); i < detailTitles_.size(); ++i)
                if (namesADate(detailTitles_[i])) {
                    sectionColumn_ = i;
                    break;
                }
    }
    if (sectionColumn_ < 0)
        return;
    if (firstPage)
        sectionStarts_.clear();
    std::optional<QString> previous = firstRow > 0 ? groupValueOf(firstRow - 1) : std::nullopt;
    bool havePrevious = firstRow > 0;
    for (int i = firstRow; i < showRows_.size(); ++i) {
        const std::optional<QString> v = groupValueOf(i);
        if (!havePrevious || v != previous)
            sectionStarts_ << i;
        previous = v;
        havePrevious = true;
    }
}

std::optional<QString> AxTradeSearchPage::groupValueOf(int index) const
{
    if (index < 0 || index >= showRows_.size())
        return std::nullopt;
    if (sectionColumn_ < showRows_[index].size())
        return showRows_[index][sectionColumn_];
    if (index < detailRows_.size() && sectionColumn_ < detailRows_[index].size())
        return detailRows_[index][sectionColumn_];
    return std::nullopt;
}

void AxTradeSearchPage::rebuildHeader()
{
    // A copy: each deleted label leaves the live list of subviews.
    for (axp::View* v : QList<axp::View*>(header_->subviews()))
        delete v;
    const int columns = columnCount();
    if (columns == 0) {
        header_->setFrame(axp::Rect(0, 0, width(), 0));
        return;
    }
    const qreal w = (width() - (columns + 1) * kGap) / columns;
    QStringList texts;
    for (int c = 0; c < columns; ++c) {
        QString t = showTitles_.value(2 * c);
        if (2 * c + 1 < showTitles_.size())
            t += QLatin1Char('/') + showTitles_[2 * c + 1];
        texts << t;
    }
    qreal size = 15;
    bool twoLines = false;
    for (const QString& t : texts)
        if (AxTableCellContentDTO::fittingFontSize(t, w, 15).value_or(0) < 15)
            size = 12;
    for (QString& t : texts)
        if (size == 12 && AxTableCellContentDTO::fittingFontSize(t, w, 12).value_or(0) < 12) {
            t.replace(QLatin1Char('/'), QStringLiteral("/\n"));
            twoLines = true;
        }
    const qreal h = twoLines ? 40 : 20;
    header_->setFrame(axp::Rect(0, 0, width(), h));
    for (int c = 0; c < columns; ++c) {
        auto* l = new axp::Label(axp::Rect(kGap + c * (w + kGap), 0, w, h), header_);
        l->setText(texts[c]);
        l->setFont(axp::Font::systemFont(size));
        l->setTextColor(kOddText);
        l->setNumberOfLines(texts[c].contains(QLatin1Char('\n')) ? 2 : 1);
        l->setTextAlignment(c ? axp::TextAlignment::Right : axp::TextAlignment::Left);
    }
    auto* sep = new axp::View(axp::Rect(0, h - 0.5, width(), 0.5), header_);
    sep->setBackgroundColor(kSeparator);
}

void AxTradeSearchPage::layoutTable()
{
    qreal band = dateBand_ && !dateBand_->isHidden() ? dateBand_->frame().height() : 0;
    if (codeBand_) {
        codeBand_->setFrame(axp::Rect(0, band, width(), 40));
        band += 40;
    }
    header_->setFrame(axp::Rect(0, band, width(), header_->frame().height()));
    const qreal top = band + header_->frame().height();
    table_->setFrame(axp::Rect(0, top, width(), height() - top));
}

int AxTradeSearchPage::numberOfSectionsInTableView(axp::TableView*)
{
    return sectionColumn_ < 0 || sectionStarts_.isEmpty() ? 1 : static_cast<int>(sectionStarts_.size());
}

int AxTradeSearchPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    if (showTitles_.isEmpty())
        return 0;
    const int total = static_cast<int>(showRows_.size());
    int rows = total;
    const bool grouped = sectionColumn_ >= 0 && !sectionStarts_.isEmpty();
    if (grouped) {
        const int start = sectionStarts_.value(section);
        const int end = section + 1 < sectionStarts_.size() ? sectionStarts_[section + 1] : total;
        rows = end - start;
    }
    const bool last = !grouped || section == sectionStarts_.size() - 1;
    return rows + (last && nextPage_ ? 1 : 0);
}

int AxTradeSearchPage::getIndexWithSection(int section, int row) const
{
    if (sectionColumn_ >= 0 && section >= 0 && section < sectionStarts_.size())
        return sectionStarts_[section] + row;
    return row;
}

int AxTradeSearchPage::colorStatus(int funcId, const std::optional<QString>& judge, const QString& upValue)
{
    if (!judge || upValue.isEmpty())
        return 4;
    if (funcId == 403 || funcId == 7766)
        return axp::leadingDouble(*judge) > 0.00001 ? 3 : 1;
    if (judge->contains(upValue))
        return 3;
    if (upValue == QStringLiteral("买") && judge->contains(QStringLiteral("卖")))
        return 1;
    return 4;
}

int AxTradeSearchPage::colorStatusOf(int index, int k) const
{
    const std::int64_t col = config_.colForShowColor;
    if (col == -2 || (k != col && col != -1))
        return -1;
    if (index < 0 || index >= records_.size() || config_.fieldNameForJudgeColor.isEmpty())
        return 4;
    const auto it = records_[index].find(config_.fieldNameForJudgeColor);
    return colorStatus(config_.funcId, it == records_[index].end() ? std::nullopt : std::optional<QString>(*it),
                       config_.fieldValueForUpColor);
}

axp::TableViewCell* AxTradeSearchPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const int index = getIndexWithSection(p.section, p.row);
    if (index >= showRows_.size()) {
        axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("NextPageCellIdentifier"));
        if (!cell) {
            cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("NextPageCellIdentifier"));
            cell->setBackgroundColor(kCellBackground);
            cell->textLabel()->setText(QStringLiteral("更多"));
            cell->textLabel()->setTextAlignment(axp::TextAlignment::Center);
            cell->textLabel()->setFont(axp::Font::systemFont(15));
        }
        return cell;
    }
    const int columns = columnCount();
    auto* cell = static_cast<ResultCell*>(t->dequeueReusableCellWithIdentifier(ResultCell::identifier(columns)));
    if (!cell)
        cell = new ResultCell(columns, width());
    cell->page = this;
    cell->index = index;
    const QStringList& row = showRows_[index];
    for (int k = 0; k < cell->labels.size(); ++k) {
        axp::Label* l = cell->labels[k];
        l->setText(row.value(k));
        const int status = colorStatusOf(index, k);
        if (status < 0) {
            l->setTextColor(k % 2 ? kOddText : kEvenText);
        } else {
            const AxColor c = AxStockBasicInfo::readColorForDataStatus(status);
            l->setTextColor(QColor::fromRgbF(c.red, c.green, c.blue, c.alpha));
        }
    }
    return cell;
}

qreal AxTradeSearchPage::tableViewHeightForHeaderInSection(axp::TableView*, int)
{
    return sectionColumn_ >= 0 && !sectionStarts_.isEmpty() ? 22 : 0;
}

axp::View* AxTradeSearchPage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (sectionColumn_ < 0 || sectionStarts_.isEmpty())
        return nullptr;
    auto* v = new axp::View(axp::Rect(0, 0, width(), 22));
    v->setBackgroundColor(kSectionBackground);
    auto* l = new axp::Label(axp::Rect(20, 1, 150, 21), v);
    l->setFont(axp::Font::systemFont(15));
    l->setTextColor(Qt::black);
    const std::optional<QString> g = groupValueOf(sectionStarts_.value(section));
    l->setText(g && !g->isEmpty() ? AxQueryDisplay::groupTitle(*g) : QStringLiteral("--"));
    return v;
}

void AxTradeSearchPage::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, false);
    const int index = getIndexWithSection(p.section, p.row);
    if (index >= showRows_.size()) {
        if (config_.multiplePage && nextPage_ && !gettingNextPage_) {
            gettingNextPage_ = true;
            sendTradeQueryRequest();
        }
        return;
    }
    tapRow(index);
}

QString AxTradeSearchPage::readAlertMsgForEventAtIndex(int index) const
{
    const std::unique_ptr<AxMoneyRequest> r = requestOfEventAtIndex(index);
    if (!r)
        return config_.alertMsgForEvent.isEmpty() ? QStringLiteral("--") : config_.alertMsgForEvent;
    return alertMsgOfRequest(*r);
}

QString AxTradeSearchPage::alertMsgOfRequest(const AxMoneyRequest& request) const
{
    const QString tail = config_.alertMsgForEvent.isEmpty() ? QStringLiteral("--") : config_.alertMsgForEvent;
    const auto lines = confirmLinesOf(config_.funcId);
    if (lines.isEmpty())
        return tail;
    auto valueOf = [&](const QString& column) {
        // What the request carries, else what the row showed when it was tapped.
        const QString v = request.value(column);
        return v.isEmpty() ? request.context().shown.value(column) : v;
    };
    // Each value as the row shows it (a price at its market's places): the number sent
    // is the same, written as the list writes it.
    const AxQueryRowSecurity security{valueOf(QStringLiteral("stock_code")).trimmed(),
                                      valueOf(QStringLiteral("exchange_type")).trimmed()};
    QStringList out;
    for (const auto& [label, column] : lines) {
        const QString name = QString::fromLatin1(column);
        const QString v = valueOf(name);
        out << QString::fromUtf8(label) +
                   (v.isEmpty() ? QStringLiteral("--") : AxQueryDisplay::text(config_.subSysNo, name, v.trimmed(), security));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n') + tail;
}

std::unique_ptr<AxMoneyRequest> AxTradeSearchPage::requestOfEventAtIndex(int index) const
{
    if (index < 0 || index >= records_.size() || config_.funcIdForEvent == 0)
        return nullptr;
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    auto p = std::make_shared<AxTradePacket>(config_.funcIdForEvent);
    p->setSubSystemNo(config_.subSysNo);
    p->appendRow();
    if (account)
        account->setLoginInfoToPacket(*p);
    const QMap<QString, QString>& rec = records_[index];
    for (const QString& f : config_.fieldNameArrForEvent)
        if (!rec.value(f).isEmpty())
            p->insertValue(rec.value(f), f);
    if (config_.funcIdForEvent == 719)
        p->insertValue(QStringLiteral("0"), QStringLiteral("batch_flag"));
    // Fixed parameters win over a row column of the same name.
    for (const auto& [k, v] : config_.sendParamDictForEvent)
        p->insertValue(v, k);
    AxMoneyContext context;
    context.security = !rec.value(QStringLiteral("stock_code")).isEmpty() ? rec.value(QStringLiteral("stock_code"))
                                                                           : rec.value(QStringLiteral("option_code"));
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The confirmation's lines the request does not carry, as the row showed them.
    for (const auto& [label, column] : confirmLinesOf(config_.funcId))
        context.shown.insert(QString::fromLatin1(column), rec.value(QString::fromLatin1(column)));
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    request->setSenderId(config_.actionSenderId);
    return request;
}

void AxTradeSearchPage::showAlert(const QString& message, int tag, const QString& cancel, const QStringList& others)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), message, alertLink_.get(), cancel, others);
    alert->setTag(tag);
    alerts_ << alert;
    alert->show();
}

void AxTradeSearchPage::tapRow(int index)
{
    if (index < 0 || index >= detailRows_.size())
        return;
    focusRow_ = index;
    if (config_.eventType == 1) {
        AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
        // One action at a time: a second confirmation waits for the first answer.
        if (lifecycle.isBusyOnTap(this))
            return;
        // The request is made of the row now; the confirmation shows it and "确定" sends it.
        std::unique_ptr<AxMoneyRequest> request = requestOfEventAtIndex(index);
        if (!request)
            return;
        AxMoneyConfirmation confirmation;
        confirmation.title = QStringLiteral("提示");
        confirmation.message = alertMsgOfRequest(*request);
        confirmation.confirmTitle = config_.confirmTitleForEvent;
        confirmation.cancelTitle = config_.cancelTitleForEvent;
        // The closing alert's touch must not reach a row underneath before the event runs.
        QPointer<AxTradeSearchPage> self(this);
        confirmation.gate = [self](std::function<void()> proceed, std::function<void()>) {
            if (!self)
                return;
            self->eventProceed_ = std::move(proceed);
            self->setUserInteractionEnabled(false);
            axp::after(kEventDelayMs, self.data(), [self] {
                if (self)
                    self->executeEvent();
            });
        };
        lifecycle.confirm(std::move(request), std::move(confirmation), this);
    } else if (config_.eventType == 0) {
        enterDetailOfRow(index);
    } else if (config_.jumpValue == QLatin1String("canBidProduct") || config_.jumpValue == QLatin1String("alreadyBidProduct")) {
        const bool add = config_.jumpValue == QLatin1String("canBidProduct");
        QVariantMap params;
        // The row's fund code: its fund_code column, else the second shown value (a list
        // whose shown columns start with the code and name would hand over the name).
        const QString recorded = records_.value(index).value(QStringLiteral("fund_code"));
        const QString code = !recorded.isEmpty() ? recorded : showRows_.value(index).value(1);
        if (add) {
            params.insert(QStringLiteral("fund_code"), code);
        } else {
            params.insert(QStringLiteral("fundcode"), code);
            params.insert(QStringLiteral("rowIndex"), QString::number(index));
            // The plan is known by its number: the list's order may change before it is read.
            params.insert(QStringLiteral("allotno"), records_.value(index).value(QStringLiteral("allotno")));
        }
        const QString component = add ? QStringLiteral("fundFixedAddViewPage") : QStringLiteral("fundFixedDetailPage");
        if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
            AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    }
}

void AxTradeSearchPage::enterDetailOfRow(int index)
{
    if (index < 0 || index >= detailRows_.size())
        return;
    QVariantMap params{{QStringLiteral("cellValues"), detailRows_[index]}, {QStringLiteral("fullTitle"), detailTitles_}};
    const QMap<QString, QString> rec = records_.value(index);
    if (config_.funcId == 9123 && setting("option_hold_detail_pingcang") == QLatin1String("1")) {
        params.insert(QStringLiteral("pingcang"), QStringLiteral("1"));
        params.insert(QStringLiteral("stockCodeValue"), rec.value(QStringLiteral("stock_code")));
        params.insert(QStringLiteral("contractCode"), rec.value(QStringLiteral("option_code")));
        params.insert(QStringLiteral("holdType"), rec.value(QStringLiteral("opthold_type")));
    }
    if (config_.funcId == 403 && setting("trade_hold_to_histroy_deal") == QLatin1String("1")) {
        params.insert(QStringLiteral("detail"), QStringLiteral("1"));
        params.insert(QStringLiteral("stockCodeValue"), rec.value(QStringLiteral("stock_code")));
    }
    const QString component = QStringLiteral("tradeSearchDetailPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxTradeSearchPage::executeEvent()
{
    setUserInteractionEnabled(true);
    if (config_.eventType == 0)
        enterDetailOfRow(focusRow_);
    else if (config_.eventType == 1)
        sendRequestOfEvent();
}

void AxTradeSearchPage::sendRequestOfEvent()
{
    if (std::function<void()> proceed = std::exchange(eventProceed_, {}))
        proceed();
}

void AxTradeSearchPage::sendConfirmedEvent()
{
    if (!eventProceed_)
        return;
    setUserInteractionEnabled(true);
    sendRequestOfEvent();
}

bool AxTradeSearchPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool cancel = config_.actionSenderId == kCancelSenderId;
    const bool shown = !isHidden() && window();
    const QPointer<AxTradeSearchPage> self(this);
    if (!o.placed()) {
        // A refusal always says so, with the counter's words when it gives any; an unknown
        // outcome in the lifecycle's words; one the list showed nothing of in its own. The
        // list asks again: the row has often moved on (filled, cancelled) or may have been
        // acted on.
        if (shown)
            sendTradeQueryRequest();
        if (!shown)
            return false;
        QString text;
        if (o.text.isEmpty() && !o.unknown())
            text = cancel ? QStringLiteral("撤单失败") : QStringLiteral("请求失败");
        AxMoneyLifecycle::notify(o, text, QStringLiteral("提示"));
        return true;
    }
    if (!shown)
        return false; // the list asks again when it shows
    // Placed, or found done once the list was asked: the list as it is now, once read.
    const QString number =
        o.answer ? o.answer->getStringValue(QStringLiteral("entrust_no")).value_or(QString()) : o.number;
    QString message = o.text;
    if (!o.resolved) {
        message = cancel ? QStringLiteral("撤单请求已提交") : QStringLiteral("请求已提交");
        if (!number.isEmpty())
            message += QStringLiteral("，委托编号：") + number;
    }
    if (axp::AlertView* a = AxMoneyLifecycle::notify(o, message, QStringLiteral("提示"), [self] {
            if (self)
                self->sendTradeQueryRequest();
        }))
        alerts_ << a;
    return true;
}

void AxTradeSearchPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (alert && alert->tag() == 2)
        sendTradeQueryRequest();
}

} // namespace ax
