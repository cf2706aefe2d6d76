#include "trade/pledge/refinancing/AxRefinanceFormPage.h"

#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "trade/session/AxMoneyRequest.h"
#include "widgets/tabbar/AxPageControl.h"

#include <QDate>

namespace ax {

namespace {

QString refTodayText() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }

} // namespace

// --- tables ----------------------------------------------------------------------------------

const AxRefChoices& AxRefTables::terms()
{
    static const AxRefChoices list{{QStringLiteral("3天"), QStringLiteral("3")},
                                   {QStringLiteral("7天"), QStringLiteral("7")},
                                   {QStringLiteral("14天"), QStringLiteral("14")},
                                   {QStringLiteral("28天"), QStringLiteral("28")},
                                   {QStringLiteral("182天"), QStringLiteral("182")}};
    return list;
}

const AxRefChoices& AxRefTables::currencies()
{
    static const AxRefChoices list{{QStringLiteral("人民币"), QStringLiteral("0")},
                                   {QStringLiteral("美元"), QStringLiteral("1")},
                                   {QStringLiteral("港币"), QStringLiteral("2")}};
    return list;
}

const AxRefChoices& AxRefTables::promiseModes()
{
    static const AxRefChoices list{{QStringLiteral("T+0约定"), QStringLiteral("0")},
                                   {QStringLiteral("T+1约定"), QStringLiteral("1")},
                                   {QStringLiteral("混合"), QStringLiteral("2")}};
    return list;
}

const AxRefChoices& AxRefTables::declarations()
{
    static const AxRefChoices list{{QStringLiteral("意向委托"), QStringLiteral("0")},
                                   {QStringLiteral("确定委托"), QStringLiteral("1")}};
    return list;
}

const AxRefChoices& AxRefTables::preendReasons()
{
    static const AxRefChoices list{{QStringLiteral("司法冻结"), QStringLiteral("01")},
                                   {QStringLiteral("要约收购"), QStringLiteral("02")},
                                   {QStringLiteral("召开股东大会"), QStringLiteral("03")},
                                   {QStringLiteral("其它原因"), QStringLiteral("99")}};
    return list;
}

QString AxRefTables::codeOf(const AxRefChoices& list, const QString& text)
{
    for (const AxRefChoice& c : list)
        if (c.text == text)
            return c.code;
    return {};
}

QString AxRefTables::textOf(const AxRefChoices& list, const QString& code)
{
    for (const AxRefChoice& c : list)
        if (c.code == code)
            return c.text;
    return code;
}

// --- the form --------------------------------------------------------------------------------

// The paged area's offset moves the indicator's dot.
struct AxRefinanceFormPage::PagerWatch : axp::ScrollViewDelegate {
    explicit PagerWatch(AxPageControl* dots) : dots(dots) {}
    void scrollViewDidScroll(axp::ScrollView* view) override
    {
        if (dots)
            dots->setCurrentPage(view->contentOffset().x() >= 200 ? 1 : 0);
    }
    QPointer<AxPageControl> dots;
};

AxRefinanceFormPage::AxRefinanceFormPage(const axp::Rect& frame, Counter counter, qreal pitch, qreal labelWidth)
    : AxCashFormPage(frame, pitch, labelWidth), counter_(counter)
{
    setBackgroundColor(Qt::white);
    // Nothing confirmed for the last inputs goes out.
    answers().setOnChange([this] {
        confirmWaits_ = false;
        AxMoneyLifecycle::sharedManager().withdraw(this);
    });
}

void AxRefinanceFormPage::ask(const std::shared_ptr<AxTablePacket>& packet, int kind)
{
    AxNetEvent ev(packet);
    answers().send(ev, kind, this);
}

void AxRefinanceFormPage::inputsChanged() { answers().refresh(); }

bool AxRefinanceFormPage::figuresCurrent(const QList<int>& kinds, const std::function<void(int)>& askAgain)
{
    bool current = true;
    for (int kind : kinds) {
        if (answers().current(kind))
            continue;
        current = false;
        if (!answers().waiting(kind) && askAgain)
            askAgain(kind);
    }
    if (current)
        return true;
    confirmWaits_ = false;
    for (int kind : kinds)
        confirmWaits_ = confirmWaits_ || answers().waiting(kind);
    // A figure that cannot be asked (no stock looked up) stays empty: the form confirms
    // what it has, never another moment's figure.
    return !confirmWaits_;
}

QString AxRefinanceFormPage::currentFigure(int kind, const QString& column)
{
    AxTablePacket* a = answers().answer(kind);
    return a ? rowsOf(*a).value(0).value(column) : QString();
}

void AxRefinanceFormPage::resumeConfirm()
{
    if (std::exchange(confirmWaits_, false))
        confirmPressed();
}

AxRefinanceFormPage::~AxRefinanceFormPage()
{
    keyboard_.stop();
    if (pager_)
        pager_->setDelegate(nullptr);
    if (dateSheet_)
        dateSheet_->disMissView();
}

void AxRefinanceFormPage::setFrame(const axp::Rect& frame)
{
    AxCashFormPage::setFrame(frame);
    layoutBelowForm();
}

void AxRefinanceFormPage::willMoveToWindow(axp::Window* window)
{
    AxCashFormPage::willMoveToWindow(window);
    keyboard_.follow(
        this, window,
        [this](const axp::KeyboardNotice&) {
            keyboardUp_ = true;
            keyboardShown();
        },
        [this](const axp::KeyboardNotice&) {
            keyboardUp_ = false;
            keyboardHidden();
        });
}

void AxRefinanceFormPage::textFieldDidBeginEditing(axp::TextField*)
{
    // From one field to another the keyboard stays up and says nothing.
    if (keyboardUp_)
        keyboardShown();
}

void AxRefinanceFormPage::componentWillDisplay()
{
    AxCashFormPage::componentWillDisplay();
    // The list is asked again whenever the page shows: an order placed elsewhere moves it.
    if (list_)
        list_->sendRequest();
}

void AxRefinanceFormPage::componentDidDisappear()
{
    AxCashFormPage::componentDidDisappear();
    answers().forgetAsked();
    confirmWaits_ = false;
    if (list_)
        list_->pageWillDisappear();
}

QString AxRefinanceFormPage::sent(const std::shared_ptr<AxTablePacket>& packet, const QString& column)
{
    return packet ? AxMoneyRequest(packet).value(column) : QString();
}

axp::TextField* AxRefinanceFormPage::numberField()
{
    axp::TextField* f = inputField();
    f->setKeyboardType(axp::KeyboardTypeNumberPad);
    f->setDelegate(this);
    return f;
}

AxRefPicker* AxRefinanceFormPage::choice(axp::TextField* field, const QString& sheetTitle, const AxRefChoices& list,
                                         int initial)
{
    auto* picker = new AxRefPicker(field, sheetTitle, [](const AxRefChoice& c) { return c.text; });
    picker->setItems(list);
    picker->select(initial);
    return picker;
}

QString AxRefinanceFormPage::codeOf(const AxRefPicker* picker)
{
    const AxRefChoice* c = picker ? picker->chosen() : nullptr;
    return c ? c->code : QString();
}

axp::TextField* AxRefinanceFormPage::dateField(const QString& sheetTitle)
{
    axp::TextField* f = pickerField();
    f->setText(refTodayText());
    f->setDelegate(this);
    dateFields_ << f;
    dateTitles_[f] = sheetTitle;
    return f;
}

bool AxRefinanceFormPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (!dateTitles_.contains(field))
        return true;
    endTyping();
    if (dateSheet_ || !field->isEnabled())
        return false;
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    picker->setDate(QDateTime(axp::exchangeToday(), QTime(0, 0)));
    datePicker_ = picker;
    dateTarget_ = field;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(dateTitles_.value(field));
    sheet->setSheetDelegate(this);
    dateSheet_ = sheet;
    sheet->show();
    return false;
}

bool AxRefinanceFormPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxRefinanceFormPage::filterTyping(axp::TextField* field, const AxTypingRule& rule)
{
    auto filter = std::make_unique<AxNumberFilter>(rule);
    filter->apply(field);
    field->setDelegate(this); // the page keeps the field's other duties and asks the filter
    filters_[field] = std::move(filter);
}

bool AxRefinanceFormPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                 axp::TextRange range,
                                                                                 const QString& replacement)
{
    const auto it = filters_.find(field);
    return it == filters_.end() || it->second->shouldChange(field, range, replacement);
}

void AxRefinanceFormPage::followCode(axp::TextField* field, std::function<void(const QString&)> complete)
{
    field->addTarget(
        axp::ControlEventEditingChanged,
        [field, complete = std::move(complete)](axp::Control*) {
            const QString text = field->text();
            if (text.size() < 6)
                return;
            if (text.size() > 6) {
                field->setText(text.left(6));
                return;
            }
            field->resignFirstResponder();
            complete(text);
        },
        this);
}

void AxRefinanceFormPage::sendCodeLookup(const QString& code, int type, int senderId)
{
    if (!clearingSenders_.contains(senderId))
        clearingSenders_ << senderId;
    auto p = std::make_shared<AxQurnStockExQuery>();
    p->setType(type);
    p->setCount(20);
    p->setCode(code);
    if (answers().declared(senderId))
        ask(p, senderId);
    else
        query(p, senderId);
}

bool AxRefinanceFormPage::onNetResponse(AxNetEvent& event)
{
    // A keyed query: only the answer of the form as it is, failures on its own path.
    if (answers().declared(event.getSenderId()))
        return answers().dispatch(event);
    const bool clears = clearingSenders_.contains(event.getSenderId()) && !AxTradeAnswer::judge(event).success;
    const bool handled = AxCashFormPage::onNetResponse(event);
    if (clears)
        clearForm(); // nothing of the last stock stays on the form
    return handled;
}

bool AxRefinanceFormPage::onSheetDidDone()
{
    if (datePicker_ && dateTarget_) {
        dateTarget_->setText(datePicker_->date().date().toString(QStringLiteral("yyyyMMdd")));
        dateChosen(dateTarget_);
    }
    dateSheet_ = nullptr;
    return true;
}

bool AxRefinanceFormPage::onSheetDidCancel()
{
    dateSheet_ = nullptr;
    return true;
}

void AxRefinanceFormPage::finishLayout(qreal height, int system, int function)
{
    const qreal w = frame().width();
    AxFormView* f = form();
    // The form scrolls inside its area; the buttons are its last row.
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, w, 10), this);
    scroll_->setBackgroundColor(Qt::transparent);
    scroll_->addSubview(f);
    scrollHeight_ = height;
    const qreal bw = (w - 40) / 2;
    confirm_ = actionButton(QStringLiteral("确定"), axp::Rect(10, 0, bw, 35));
    confirm_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    reset_ = actionButton(QStringLiteral("重置"), axp::Rect(bw + 30, 0, bw, 35), "trade_btn_clear");
    reset_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetPressed(); }, this);
    // The keyboard covers neither the button that sends what is typed nor the one that clears it.
    confirm_->setKeptAboveKeyboard(true);
    reset_->setKeptAboveKeyboard(true);
    scroll_->addSubview(confirm_);
    scroll_->addSubview(reset_);
    list_ = new AxStockPositionView(axp::Rect(0, 0, w, 100), this);
    list_->setSubSystemID(system);
    list_->setFuctionID(function);
    list_->setParams({{QStringLiteral("version"), QString()},
                      {QStringLiteral("position_str"), QString()},
                      {QStringLiteral("request_num"), QStringLiteral("1000")}});
    list_->setDelegate(this);
    layoutBelowForm();
}

void AxRefinanceFormPage::finishPagedLayout(int system, int function)
{
    finishLayout(0, system, function);
    pager_ = new axp::ScrollView(axp::Rect(0, 0, frame().width(), 100), scroll_);
    pager_->setBackgroundColor(Qt::transparent);
    pager_->setPagingEnabled(true);
    pager_->setBounces(false);
    pager_->setShowsHorizontalScrollIndicator(false);
    pager_->setShowsVerticalScrollIndicator(false);
    pager_->addSubview(list_);
    pageDots_ = new AxPageControl(axp::Rect(), scroll_);
    pageDots_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_page_unselected")));
    pageDots_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_page_selected")));
    pageDots_->setNumberOfPages(2);
    pageDots_->setCurrentPage(0);
    pageDots_->setBackgroundColor(Qt::transparent);
    pageDots_->setUserInteractionEnabled(false);
    pagerWatch_ = std::make_unique<PagerWatch>(pageDots_);
    pager_->setDelegate(pagerWatch_.get());
    // At rest the page does not scroll; the keyboard makes room (keyboardShown).
    scroll_->setScrollEnabled(false);
    layoutBelowForm();
}

void AxRefinanceFormPage::layoutBelowForm()
{
    if (!scroll_)
        return;
    const qreal w = frame().width();
    AxFormView* f = form();
    const qreal rows = f->contentHeight();
    f->setFrame(axp::Rect(0, 15, w, rows));
    const qreal buttonsY = 15 + rows + 5;
    confirm_->setFrame(axp::Rect(10, buttonsY, confirm_->frame().width(), 35));
    reset_->setFrame(axp::Rect(reset_->frame().x(), buttonsY, reset_->frame().width(), 35));
    const qreal content = buttonsY + 35 + 5;
    if (pager_) {
        // The whole page scrolls (while the keyboard is up); the list's area fills it below
        // the buttons, its dots along its bottom.
        const qreal page = frame().height();
        const qreal listHeight = std::max<qreal>(60, page - content);
        scroll_->setFrame(axp::Rect(0, 0, w, page));
        if (!keyboardUp_)
            scroll_->setContentSize(axp::Size(w, std::max(page, content + listHeight)));
        pager_->setFrame(axp::Rect(0, content, w, listHeight));
        pager_->setContentSize(axp::Size(w, listHeight));
        list_->setFrame(axp::Rect(0, 0, w, listHeight));
        pageDots_->setFrame(axp::Rect(0, content + listHeight - 10, w, 10));
        return;
    }
    const qreal area = scrollHeight_ > 0 ? std::min(scrollHeight_, content) : content;
    scroll_->setFrame(axp::Rect(0, 0, w, area));
    scroll_->setContentSize(axp::Size(w, content + (scrollHeight_ > 0 && content > area ? 60 : 0)));
    const qreal bottom = frame().height();
    list_->setFrame(axp::Rect(0, area, w, std::max<qreal>(60, bottom - area)));
}

QString AxRefinanceFormPage::rowValue(const AxPositionRowData& row, const QString& column) const
{
    if (!list_)
        return {};
    return row.valueOfColumn(int(list_->model().columnNames().indexOf(column)));
}

bool AxRefinanceFormPage::confirmOrder(const std::shared_ptr<AxTablePacket>& packet, const QString& text, AxMoneyContext context)
{
    return confirmMoney(std::make_unique<AxMoneyRequest>(packet, std::move(context)), QStringLiteral("交易确认"), text);
}

QString AxRefinanceFormPage::placedText(const AxMoneyOutcome& o) const
{
    return counter_ == Counter::Credit ? QStringLiteral("申请已提交，申请编号：%1").arg(o.number)
                                       : QStringLiteral("委托请求已提交，委托编号：%1").arg(o.number);
}

void AxRefinanceFormPage::resetPressed()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    clearForm();
}

void AxRefinanceFormPage::moneyFailed(const AxMoneyOutcome& o)
{
    if (o.unknown()) {
        forgetAmount();
        // A page away from the screen asks its list when it shows again.
        if (list_ && !isHidden() && window())
            list_->sendRequest();
    }
    failed();
}

void AxRefinanceFormPage::placed(const AxMoneyOutcome&)
{
    clearForm();
    if (list_)
        list_->sendRequest();
}

} // namespace ax
