#include "trade/listedfund_cash/AxCashOrderDeposit.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/listedfund_cash/AxCashProductPackets.h"
#include "trade/listedfund_cash/AxCashReservePackets.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxCashOrderDeposit, "createPage:", &AxCashOrderDeposit::createPage);

namespace {
constexpr qreal kBookingRow = 44;
constexpr int kEmptyList = -501;
} // namespace

QObject* AxCashOrderDeposit::createPage(const QVariant&)
{
    return new AxCashOrderDeposit(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxCashOrderDeposit::AxCashOrderDeposit(const axp::Rect& frame)
    : AxCashFormPage(frame), amountFilter_(AxTypingRule::of(AxTypingKind::CashShares))
{
    form()->setHidden(true);
    table_ = new axp::ScrollView(axp::Rect(0, 0, frame.width(), 0), this);
    table_->setBackgroundColor(Qt::white);
    applyButton_ = actionButton(QStringLiteral("预约申请"), axp::Rect(10, 8, frame.width() - 20, 40));
    applyButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { applyPressed(); }, this);

    // The booking dialog, built once.
    const qreal dw = 288, dh = 158;
    dialog_ = new AXPopoverView(axp::Rect((frame.width() - dw) / 2, 100, dw, dh), this);
    dialog_->setBackgroundColor(QColor(0x3a, 0x3f, 0x4a));
    dialog_->setObjectName(QStringLiteral("cashBookingDialog"));
    dialogTitle_ = new axp::Label(axp::Rect(8, 25, 100, 30), dialog_);
    dialogTitle_->setTextColor(Qt::white);
    dialogTitle_->setFont(axp::Font::systemFont(16));
    dialogTitle_->setTextAlignment(axp::TextAlignment::Right);
    dayField_ = new axp::TextField(axp::Rect(112, 25, 160, 30), dialog_);
    dayField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    dayField_->setBackgroundColor(Qt::white);
    dayField_->setObjectName(QStringLiteral("cashBookingDay"));
    dayField_->setDelegate(this);
    dayLabel_ = new axp::Label(axp::Rect(112, 25, 160, 30), dialog_);
    dayLabel_->setTextColor(Qt::white);
    dayLabel_->setFont(axp::Font::systemFont(16));
    auto* amountHint = new axp::Label(axp::Rect(8, 65, 100, 30), dialog_);
    amountHint->setText(QStringLiteral("预约金额"));
    amountHint->setTextColor(Qt::white);
    amountHint->setFont(axp::Font::systemFont(16));
    amountHint->setTextAlignment(axp::TextAlignment::Right);
    amountField_ = new axp::TextField(axp::Rect(112, 65, 160, 30), dialog_);
    amountField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    amountField_->setBackgroundColor(Qt::white);
    amountField_->setFont(axp::Font::systemFont(16));
    amountField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    amountField_->setObjectName(QStringLiteral("cashBookingAmount"));
    amountFilter_.apply(amountField_);
    auto dialogButton = [&](qreal x, const QString& title, std::function<void()> action) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(x, 110, 128, 36), dialog_);
        b->setTitle(title);
        const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear"));
        // White on the dark fallback, dark on the light picture.
        b->setTitleColor(img.isNull() ? QColor(Qt::white) : QColor(0x37, 0x37, 0x37));
        b->setBackgroundImage(img);
        if (img.isNull())
            b->setBackgroundColor(QColor(0x5c, 0x5c, 0x5c));
        b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, this);
    };
    dialogButton(10, QStringLiteral("确定"), [this] { dialogConfirmed(); });
    dialogButton(150, QStringLiteral("取消"), [this] { closeDialog(); });
    dialog_->removeFromSuperview();

    keyed(kListSender, [] { return clientKey(); }, [this](AxTablePacket& a) {
        bookings_.clear();
        source_.clear();
        for (const auto& row : rowsOf(a)) {
            bookings_ << Booking{row.value(QStringLiteral("stock_code")), row.value(QStringLiteral("valid_date")),
                                 row.value(QStringLiteral("reserve_balance")), row.value(QStringLiteral("init_date"))};
            // Every day on the page reads as the days offered do ("20261230"), whatever
            // dashes the list's answer writes.
            source_ << QStringLiteral("%1  %2").arg(row.value(QStringLiteral("valid_date")).remove(QLatin1Char('-')),
                                                    row.value(QStringLiteral("reserve_balance")));
        }
        rebuildRows();
        // Offered days are judged again against the new list.
        QStringList booked;
        for (const Booking& b : bookings_)
            booked << b.validDate;
        days_ = AxCashStatus::reservableDays(offered_, booked);
    });
    keyed(kFundSender, [] { return clientKey(); }, [this](AxTablePacket& a) {
        fundCode_ = rowsOf(a).value(0).value(QStringLiteral("fund_code"));
        reloadDays();
    });
    keyed(kDaysSender, [this] { return AxFormKey{{AxFormKey::Product, fundCode_}}; }, [this](AxTablePacket& a) {
        offered_.clear();
        for (const auto& row : rowsOf(a))
            offered_ << row.value(QStringLiteral("valid_date"));
        QStringList booked;
        for (const Booking& b : bookings_)
            booked << b.validDate;
        days_ = AxCashStatus::reservableDays(offered_, booked);
    });
}

AxCashOrderDeposit::~AxCashOrderDeposit()
{
    if (dialog_ && !dialog_->superview())
        delete dialog_.data();
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

void AxCashOrderDeposit::componentDidDisplay()
{
    reloadList();
    query(stamped<AxCashProductRegQuery>(), kFundSender);
}

bool AxCashOrderDeposit::onNetResponse(AxNetEvent& event)
{
    // The counter answers an empty list with -501: no bookings, nothing to say.
    if (event.getSenderId() == kListSender && AxTradeAnswer::judge(event).errorNo == kEmptyList) {
        bookings_.clear();
        source_.clear();
        rebuildRows();
        days_ = offered_;
        return true;
    }
    return AxCashFormPage::onNetResponse(event);
}

void AxCashOrderDeposit::componentWillDisappear() { closeDialog(); }

void AxCashOrderDeposit::reloadList() { query(stamped<AxCashReservedQuery>(), kListSender); }

void AxCashOrderDeposit::reloadDays()
{
    if (fundCode_.isEmpty())
        return;
    auto p = stamped<AxCashReservedDateQuery>();
    p->setStockCode(fundCode_);
    query(p, kDaysSender);
}

void AxCashOrderDeposit::rebuildRows()
{
    for (axp::View* v : table_->subviews())
        if (v->objectName() == QLatin1String("cashBookingRow"))
            v->deleteLater(), v->removeFromSuperview();
    const qreal w = frame().width();
    for (int i = 0; i < bookings_.size(); ++i) {
        auto* row = new axp::View(axp::Rect(0, i * kBookingRow, w, kBookingRow), table_);
        row->setObjectName(QStringLiteral("cashBookingRow"));
        auto* line = new axp::Label(axp::Rect(8, 0, w - 150, kBookingRow), row);
        line->setFont(axp::Font::systemFont(16));
        line->setAdjustsFontSizeToFitWidth(true);
        line->setText(source_.value(i));
        auto rowButton = [&](qreal x, const QString& title, std::function<void()> action) {
            auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(x, 8, 60, 28), row);
            b->setTitle(title);
            b->setTitleColor(Qt::black);
            b->titleLabel()->setFont(axp::Font::systemFont(16));
            const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("query_btn.png"));
            b->setBackgroundImage(img);
            if (img.isNull())
                b->setBackgroundColor(QColor(0xe6, 0xe6, 0xe6));
            b->addTarget(axp::ControlEventTouchUpInside, [action](axp::Control*) { action(); }, this);
        };
        rowButton(w - 135, QStringLiteral("变更"), [this, i] { changeBooking(i); });
        rowButton(w - 68, QStringLiteral("取消"), [this, i] { cancelBooking(i); });
    }
    const qreal h = std::min<qreal>(kBookingRow * bookings_.size(), 8 * kBookingRow);
    table_->setFrame(axp::Rect(0, 0, w, h));
    table_->setContentSize(axp::Size(w, kBookingRow * bookings_.size()));
    applyButton_->setFrame(axp::Rect(10, h + 8, w - 20, 40));
}

void AxCashOrderDeposit::applyPressed()
{
    if (days_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("没有可预约的日期！"));
        return;
    }
    openDialog(false);
}

void AxCashOrderDeposit::openDialog(bool change)
{
    changeMode_ = change;
    dialogTitle_->setText(change ? QStringLiteral("变更取款日") : QStringLiteral("预约取款日"));
    dayField_->setHidden(change);
    dayLabel_->setHidden(!change);
    if (change)
        dayLabel_->setText(QString(bookings_.value(current_).validDate).remove(QLatin1Char('-')));
    else
        dayField_->setText(days_.value(0));
    amountField_->setText(QString());
    if (!dialog_->superview())
        dialog_->didPresentInView(this);
}

void AxCashOrderDeposit::closeDialog()
{
    // The dialog lies over the page, not in it: its fields give the keyboard back themselves.
    amountField_->resignFirstResponder();
    endEditing(true);
    if (dialog_ && dialog_->superview())
        dialog_->didDismissPopView();
}

void AxCashOrderDeposit::changeBooking(int index)
{
    if (index < 0 || index >= bookings_.size())
        return;
    current_ = index;
    openDialog(true);
}

void AxCashOrderDeposit::cancelBooking(int index)
{
    if (index < 0 || index >= bookings_.size())
        return;
    current_ = index;
    const Booking& b = bookings_[index];
    auto p = stamped<AxCashReservedCancelPacket>();
    p->setStockCode(b.stockCode);
    p->setValidDate(QString(b.validDate).remove(QLatin1Char('-')));
    confirmMoney(std::make_unique<AxMoneyRequest>(p), QStringLiteral("取消预约"),
                 {{QStringLiteral("产品代码"), QStringLiteral("stock_code")}, {QStringLiteral("预约取款日"), QStringLiteral("valid_date")}});
}

void AxCashOrderDeposit::dialogConfirmed()
{
    amountField_->resignFirstResponder();
    const AxAmount amount = axReadAmount(amountField_->text(), 9);
    if (amount.kind == AxAmount::Empty) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入预约金额！"));
        return;
    }
    if (amount.kind != AxAmount::Valid) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("预约金额必须大于0！"));
        return;
    }
    if (changeMode_) {
        const Booking b = bookings_.value(current_);
        auto p = stamped<AxCashReservedEditPacket>();
        p->setStockCode(b.stockCode);
        p->setValidDate(b.validDate);
        p->setReserveBalance(amount.normalised);
        closeDialog();
        confirmMoney(std::make_unique<AxMoneyRequest>(p), QStringLiteral("变更取款日"),
                     {{QStringLiteral("产品代码"), QStringLiteral("stock_code")},
                      {QStringLiteral("取款日"), QStringLiteral("valid_date")},
                      {QStringLiteral("预约金额"), QStringLiteral("reserve_balance")}});
        return;
    }
    if (fundCode_.isEmpty() || !days_.contains(dayField_->text()))
        return;
    auto p = stamped<AxCashReservedRegPacket>();
    p->setStockCode(fundCode_);
    p->setReserveBalance(amount.normalised);
    p->setValidDate(dayField_->text());
    amountField_->setText(QString());
    closeDialog();
    confirmMoney(std::make_unique<AxMoneyRequest>(p), QStringLiteral("预约取款日"),
                 {{QStringLiteral("产品代码"), QStringLiteral("stock_code")},
                  {QStringLiteral("预约取款日"), QStringLiteral("valid_date")},
                  {QStringLiteral("预约金额"), QStringLiteral("reserve_balance")}});
}

bool AxCashOrderDeposit::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != dayField_)
        return true;
    amountField_->resignFirstResponder();
    if (days_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无日期信息!"));
        return false;
    }
    if (!sheet_)
        sheet_ = AxPickerViewSheet::showOneColumn(days_, std::max<qsizetype>(0, days_.indexOf(dayField_->text())), QString(), this);
    return false;
}

bool AxCashOrderDeposit::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

bool AxCashOrderDeposit::onSheetDidDone()
{
    auto* picker = sheet_ ? dynamic_cast<AxPickerView*>(sheet_->currentView()) : nullptr;
    const int row = picker ? int(picker->currentrow()) : -1;
    if (row >= 0 && row < days_.size())
        dayField_->setText(days_[row]);
    return true;
}

QString AxCashOrderDeposit::placedText(const AxMoneyOutcome& o) const
{
    const int fn = o.function ? o.function->function : 0;
    return fn == 511 ? QStringLiteral("申请成功!") : fn == 28412 ? QStringLiteral("提交成功") : QStringLiteral("取消成功!");
}

void AxCashOrderDeposit::placed(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return;
    reloadList();
    if (!o.function || o.function->function != 28412)
        reloadDays();
}

void AxCashOrderDeposit::moneyFailed(const AxMoneyOutcome&)
{
    // Whatever became of the request, the page shows the counter's bookings and days now.
    if (isHidden() || !window())
        return;
    reloadList();
    reloadDays();
}

} // namespace ax
