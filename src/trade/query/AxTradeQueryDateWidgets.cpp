#include "trade/query/AxTradeQueryDateWidgets.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>

namespace ax {

namespace {
const QString kFormat = QStringLiteral("yyyyMMdd");

// The sheet of one field: the picker's date goes to the bar on the sheet's confirm.
class DateSheetLink : public QObject, public AxPickerViewSheetDelegate {
public:
    DateSheetLink(AxTradeQueryDateWidgets* bar, axp::DatePicker* picker, bool begin)
        : bar_(bar), picker_(picker), begin_(begin) {}
    bool onSheetDidDone() override
    {
        if (bar_ && picker_)
            bar_->pickDate(begin_, picker_->date().date().toString(kFormat));
        return true;
    }
    bool onSheetDidCancel() override { return true; }

private:
    QPointer<AxTradeQueryDateWidgets> bar_;
    QPointer<axp::DatePicker> picker_;
    bool begin_;
};
} // namespace

AxTradeQueryDateWidgets::AxTradeQueryDateWidgets(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview)
{
    const QDateTime now = axp::exchangeNow();
    begin_ = now.addSecs(-691200).toString(kFormat);
    const bool gawm = AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() ==
                      QLatin1String("gawm");
    end_ = (gawm ? now : now.addSecs(-86400)).toString(kFormat);

    const qreal W = frame.width();
    const qreal w = (W - 84) / 2 - 40;
    auto* back = new axp::View(axp::Rect(0, 0, W, 43), this);
    back->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#dfdfe1")));
    auto caption = [&](qreal x, const char* text) {
        auto* l = new axp::Label(axp::Rect(x, 4, 40, 35), this);
        l->setText(QString::fromUtf8(text));
        l->setFont(AxConfigrationHelpers::systemFontOfSize(18));
        l->setBackgroundColor(Qt::transparent);
    };
    auto field = [&](qreal x, bool begin) {
        auto* b = new axp::Button(axp::Rect(x, 6, w, 31), this);
        b->setBackgroundColor(Qt::white);
        b->setTitleColor(Qt::black);
        if (axp::Label* l = b->titleLabel())
            l->setFont(AxConfigrationHelpers::systemFontOfSize(15));
        b->addTarget(axp::ControlEventTouchUpInside, [this, begin](axp::Control*) { openDateSheet(begin); }, this);
        return b;
    };
    caption(10, "起始");
    beginField_ = field(50, true);
    caption(w + 60, "截止");
    endField_ = field(w + 100, false);
    query_ = new axp::Button(axp::Rect(2 * w + 110, 7, 44, 30), this);
    query_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("query_btn.png")));
    query_->setTitle(QStringLiteral("查询"));
    query_->setTitleColor(Qt::black);
    if (axp::Label* l = query_->titleLabel())
        l->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    query_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onQueryButtonClick(); }, this);
    showDates();
}

void AxTradeQueryDateWidgets::showDates()
{
    beginField_->setTitle(begin_);
    endField_->setTitle(end_);
}

void AxTradeQueryDateWidgets::setStartAndEndDate(const QString& begin, const QString& end)
{
    begin_ = begin;
    end_ = end;
    showDates();
}

bool AxTradeQueryDateWidgets::formartInputContent()
{
    const QDate b = QDate::fromString(begin_, kFormat);
    const QDate e = QDate::fromString(end_, kFormat);
    if (b.isValid() && e.isValid() && b > e) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("截止时间不能早于起始时间!"));
        return false;
    }
    return true;
}

void AxTradeQueryDateWidgets::onQueryButtonClick()
{
    if (!formartInputContent())
        return;
    if (AxTradeQueryDateDelegate* d = delegate_.get())
        d->onQueryButtonClick(begin_, end_);
}

void AxTradeQueryDateWidgets::pickDate(bool begin, const QString& yyyyMMdd)
{
    (begin ? begin_ : end_) = yyyyMMdd;
    showDates();
}

void AxTradeQueryDateWidgets::openDateSheet(bool begin)
{
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    // A history ends today at the exchange: no year of the future is offered.
    picker->setMaximumDate(QDateTime(axp::exchangeToday(), QTime(0, 0)));
    picker->setDate(QDateTime(QDate::fromString(begin ? begin_ : end_, kFormat), QTime(0, 0)));
    auto* sheet = new AxPickerViewSheet(picker);
    // The link lives as long as the sheet, which deletes itself once closed.
    auto* link = new DateSheetLink(this, picker, begin);
    link->setParent(sheet);
    sheet->setSheetDelegate(link);
    sheet->setSheetTitle(QStringLiteral("选择日期"));
    sheet->show();
}

} // namespace ax
