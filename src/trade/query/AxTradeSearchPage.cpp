#include "trade/query/AxTradeSearchPage.h"

// The configurable query page itself: its views (the date band of a dated query, the
// stock-code band of the margin target lists, the header and the table), the date range
// with its pickers, the code band's search, and what it does when shown and hidden (the
// day's orders followed while shown). The rest of the page lives beside it, one concern a
// file: AxTradeSearchPageConfig.cpp (the creator's parameters and the built-in defaults
// by function), AxTradeSearchPageList.cpp (the query, its answer made rows, groups and
// colours, the grid) and AxTradeSearchPageActions.cpp (a row's tap: its detail, or its
// action confirmed and sent through the request lifecycle, and the outcome).

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/query/AxTradeSearchPageSupport.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeSearchPage, "createPage:", &AxTradeSearchPage::createPage);
AX_REGISTER_FACTORY(AxTradeSearchPage, "createStockHistoryTurnoverPage:", &AxTradeSearchPage::createStockHistoryTurnoverPage);
extern const bool kAxTradeSearchPageRegistered = true;

using namespace tradesearchpage;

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
    endDate_ = (configText("custumer_type_flag") == QLatin1String("gawm") ? now : now.addSecs(-86400))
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
    const QString edition = configText("trade_margin_debt_code_query");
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
    // The query out has not been answered: a new one would take its place, and a counter
    // that never answers would leave the list blank without a word. It is waited for, to
    // its answer or its time-out ("查询超时，请稍后重试").
    if (operation_ && !operation_->isAnswered())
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

} // namespace ax
