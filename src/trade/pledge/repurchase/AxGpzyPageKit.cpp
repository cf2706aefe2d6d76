#include "trade/pledge/repurchase/AxGpzyPageKit.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/hint/AxSimpleViewManager.h"
#include "widgets/form/AxTypingRule.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace ax::gpzy {

QString today() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }

QString dayFromToday(int days)
{
    return axp::exchangeToday().addDays(days).toString(QStringLiteral("yyyyMMdd"));
}

axp::Rect frameParam(const QVariant& params, const axp::Rect& fallback)
{
    const QString text = params.toMap().value(QStringLiteral("frame")).toString();
    if (text.isEmpty())
        return fallback;
    const axp::Rect r = axp::rectFromString(text);
    return r.width() > 0 && r.height() > 0 ? r : fallback;
}

QString textOf(const QVariantMap& record, const QString& key) { return record.value(key).toString(); }

namespace {
// The exact decimal of the text in units of 10^-places, rounded half up at the next place:
// no binary fraction on the way. A text that is no plain decimal reads as a double.
qint64 scaled(const QString& text, int places)
{
    qint64 unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    const std::optional<QString> exact = axp::exactDecimal(text.trimmed(), places + 4);
    if (!exact)
        return std::llround(axp::leadingDouble(text) * double(unit));
    const QString& t = *exact;
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString body = negative ? t.mid(1) : t;
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    QString fraction = point < 0 ? QString() : body.mid(point + 1);
    fraction = (fraction + QString(places + 1, QLatin1Char('0'))).left(places + 1);
    qint64 c = whole.toLongLong() * unit + (places > 0 ? fraction.left(places).toLongLong() : 0);
    if (fraction.at(places) >= QLatin1Char('5'))
        ++c;
    return negative ? -c : c;
}
} // namespace

qint64 cents(const QString& text) { return scaled(text, 2); }

qint64 micros(const QString& text) { return scaled(text, 6); }

qint64 centsOfMicros(qint64 m) { return (m + 5000) / 10000; }

QString money(qint64 c) { return axp::fixedQuotientText(c, 100, 2); }

QString sumOf(const QList<QVariantMap>& records, const QString& key)
{
    qint64 sum = 0;
    for (const QVariantMap& r : records)
        sum += cents(textOf(r, key));
    return money(sum);
}

bool hasMoney(const QString& text) { return axp::leadingDouble(text) > 0.001; }

QList<int> dateSections(const QList<QVariantMap>& records, const QString& key)
{
    QList<int> first;
    for (int i = 0; i < records.size(); ++i)
        if (i == 0 || textOf(records[i], key) != textOf(records[first.last()], key))
            first << i;
    return first;
}

int riskSection(const QString& riskType)
{
    if (riskType == QLatin1String("0"))
        return 0;
    if (riskType == QLatin1String("1"))
        return 1;
    if (riskType == QLatin1String("0H"))
        return 2;
    return -1;
}

qint64 coverNeed(qint64 remaining, qint64 price)
{
    if (price <= 0 || remaining <= 0)
        return 0;
    return remaining / price + (remaining % price != 0);
}

QString interestPattern(const QString& text)
{
    static const char* const kPatterns[] = {"到期结息", "月度结息", "季度结息", "年度结息", "个性化结息"};
    const qint64 n = axp::leadingInteger(text);
    return n >= 0 && n < 5 ? QString::fromUtf8(kPatterns[n]) : QStringLiteral("--");
}

QString yesNo(const QString& flag) { return flag == QLatin1String("1") ? QStringLiteral("是") : QStringLiteral("否"); }

std::optional<QString> typedAmount(const QString& text, axp::TextRange range, const QString& replacement,
                                   const QString& limit)
{
    const std::optional<QString> next = AxTypingRule::of(AxTypingKind::PlanMoney).judge(text, range, replacement);
    if (!next)
        return std::nullopt;
    if (next->contains(QLatin1Char('.')) && next->indexOf(QLatin1Char('.')) != next->lastIndexOf(QLatin1Char('.')))
        return std::nullopt;
    const std::optional<QString> bound = axp::exactDecimal(limit.trimmed(), 6);
    if (bound && cents(*next) > cents(*bound))
        return std::nullopt;
    if (!bound && !limit.trimmed().isEmpty() && cents(*next) > 0)
        return std::nullopt; // no figure to go by ("--"): only nothing or zero
    return next;
}

QStringList pairedTitles(const QStringList& titles)
{
    QStringList out;
    for (int i = 0; i + 1 < titles.size() && out.size() < 3; i += 2)
        out << titles[i] + QLatin1Char('/') + titles[i + 1];
    return out;
}

QList<QVariantMap> answerRows(AxTablePacket& answer)
{
    QList<QVariantMap> out;
    const QStringList names = answer.getTableHeadNames();
    answer.beforeFirst();
    while (answer.nextRow()) {
        QVariantMap row;
        for (const QString& n : names)
            row.insert(n, answer.getStringValue(n).value_or(QString()));
        out << row;
    }
    return out;
}

QString firstValue(AxTablePacket& answer, const QString& column, const QString& fallback)
{
    const QString v = answerRows(answer).value(0).value(column).toString();
    return v.isEmpty() ? fallback : v;
}

namespace {
AxNetEvent stampedEvent(const std::shared_ptr<AxTablePacket>& packet, int senderId, const std::function<void()>& fill)
{
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*packet);
    if (fill)
        fill();
    AxNetEvent ev(packet);
    ev.setSenderId(senderId);
    return ev;
}
} // namespace

void send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener,
          const std::function<void()>& fill)
{
    AxNetEvent ev = stampedEvent(packet, senderId, fill);
    AxNetworkController::sendRequest(ev, listener);
}

void send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener, AxFormAnswers& form,
          const std::function<void()>& fill)
{
    AxNetEvent ev = stampedEvent(packet, senderId, fill);
    form.send(ev, senderId, listener);
}

QString stockAccount(const QString& exchangeType)
{
    const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels();
    return m ? m->stockAccountWithExchangeType(exchangeType).value_or(QString()) : QString();
}

QString exchangeName(const QString& exchangeType)
{
    const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* a = m ? m->accountModelWithExchangeType(exchangeType) : nullptr;
    return a ? a->exchangeName : QString();
}

void open(const QString& component, const QVariantMap& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxViewController::sharedManager().addPageToTop(page);
}

void openDetail(const QStringList& values, const QStringList& titles)
{
    open(QStringLiteral("tradeSearchDetailPage"),
         {{QStringLiteral("cellValues"), values}, {QStringLiteral("fullTitle"), titles}});
}

void showWaitBox(axp::View* page, qreal top)
{
    axp::View* box = AxSimpleViewManager::sharedInstance().startWaitView();
    if (!box)
        return;
    box->setFrame(axp::Rect((page->width() - 40) / 2, top, 40, 40));
    page->addSubview(box);
    page->bringSubviewToFront(box);
}

void clearWaitBox() { AxSimpleViewManager::sharedInstance().clearWaitView(); }

QColor color(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }

axp::Label* label(axp::View* parent, const axp::Rect& frame, const QString& text, qreal size, const char* hex,
                  axp::TextAlignment align)
{
    auto* l = new axp::Label(frame, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(size));
    l->setTextColor(color(hex));
    l->setTextAlignment(align);
    l->setLineBreakMode(axp::LineBreakMode::TruncateTail);
    l->setText(text);
    return l;
}

axp::View* line(axp::View* parent, const axp::Rect& frame)
{
    auto* v = new axp::View(frame, parent);
    v->setBackgroundColor(color("#DDDDDD"));
    return v;
}

axp::Button* submitButton(axp::View* parent, const axp::Rect& frame, const QString& title)
{
    auto* b = new axp::Button(frame, parent);
    b->setBackgroundColor(color("#C80D17"));
    b->setCornerRadius(4);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->titleLabel()->setFont(axp::Font::systemFont(16));
    b->setKeptAboveKeyboard(true);
    return b;
}

axp::Button* inputButton(axp::View* parent, const axp::Rect& frame)
{
    auto* b = new axp::Button(frame, parent);
    b->setBackgroundColor(color("#C80D17"));
    b->setCornerRadius(4);
    b->setTitle(QStringLiteral("输入"));
    b->setTitleColor(Qt::white);
    b->titleLabel()->setFont(axp::Font::systemFont(12));
    return b;
}

axp::Button* rowButton(axp::View* parent, const axp::Rect& frame, const QString& title)
{
    auto* b = new axp::Button(frame, parent);
    b->setBackgroundColor(Qt::transparent);
    b->setBorderColor(Qt::red);
    b->setBorderWidth(1);
    b->setCornerRadius(4);
    b->setTitle(title);
    b->setTitleColor(Qt::red);
    b->titleLabel()->setFont(axp::Font::systemFont(14));
    return b;
}

axp::View* sectionBar(qreal width, const QString& title, const QColor& textColor, qreal size)
{
    auto* bar = new axp::View(axp::Rect(0, 0, width, 22));
    bar->setBackgroundColor(color("#EDEDED"));
    axp::Label* l = label(bar, axp::Rect(8, 0, width - 8, 22), title, size, "#3D73A5");
    l->setTextColor(textColor);
    return bar;
}

AxGpzyForm::AxGpzyForm(axp::View* parent, qreal width, qreal pitch, qreal labelWidth)
    : parent_(parent), width_(width), pitch_(pitch), labelWidth_(labelWidth)
{
}

axp::Label* AxGpzyForm::addLabelRow(const QString& text, const QString& initial, const QString& unit)
{
    Row r;
    r.name = label(parent_, axp::Rect(), text, 14, "#868686", axp::TextAlignment::Right);
    r.valueLabel = label(parent_, axp::Rect(), initial, 14, "#383838");
    r.value = r.valueLabel;
    if (!unit.isEmpty()) {
        r.trailing = label(parent_, axp::Rect(), unit, 14, "#383838");
        r.trailingWidth = 44;
    }
    r.line = line(parent_, axp::Rect());
    rows_ << r;
    layout();
    return r.valueLabel;
}

axp::View* AxGpzyForm::addControlRow(const QString& text, axp::View* control, axp::View* trailing, qreal trailingWidth)
{
    Row r;
    r.name = label(parent_, axp::Rect(), text, 14, "#868686", axp::TextAlignment::Right);
    parent_->addSubview(control);
    r.value = control;
    if (trailing) {
        parent_->addSubview(trailing);
        r.trailing = trailing;
        r.trailingWidth = trailingWidth;
    }
    r.line = line(parent_, axp::Rect());
    rows_ << r;
    layout();
    return control;
}

axp::Label* AxGpzyForm::labelAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row].valueLabel.data() : nullptr; }

void AxGpzyForm::setRowHidden(int row, bool hidden)
{
    if (row >= 0 && row < rows_.size())
        rows_[row].hidden = hidden;
    layout();
}

qreal AxGpzyForm::bottom() const
{
    int shown = 0;
    for (const Row& r : rows_)
        shown += r.hidden ? 0 : 1;
    return 4 + shown * pitch_;
}

void AxGpzyForm::layout()
{
    qreal y = 4;
    const qreal valueX = labelWidth_ + 12;
    for (Row& r : rows_) {
        for (axp::View* v : {static_cast<axp::View*>(r.name.data()), r.value.data(), r.trailing.data(), r.line.data()})
            if (v)
                v->setHidden(r.hidden);
        if (r.hidden)
            continue;
        r.name->setFrame(axp::Rect(4, y, labelWidth_, pitch_));
        const qreal gap = r.trailing ? r.trailingWidth + 6 : 0;
        const bool control = !r.valueLabel;
        r.value->setFrame(axp::Rect(valueX, y + (control ? 3 : 0), width_ - valueX - 10 - gap, pitch_ - (control ? 6 : 0)));
        if (r.trailing)
            r.trailing->setFrame(axp::Rect(width_ - 10 - r.trailingWidth, y + 4, r.trailingWidth, pitch_ - 8));
        r.line->setFrame(axp::Rect(0, y + pitch_ - 0.5, width_, 0.5));
        y += pitch_;
    }
}

AxGpzyGridCell::AxGpzyGridCell(const QString& reuseId, qreal width, qreal height, const QString& buttonTitle)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseId)
{
    setBackgroundColor(color("#FAFAFA"));
    const qreal buttonWidth = buttonTitle.isEmpty() ? 0 : 50;
    const qreal first = width * 90 / 320;
    const qreal other = (width - first - buttonWidth - 16) / 2;
    const qreal xs[3] = {8, 8 + first, 8 + first + other};
    const qreal ws[3] = {first - 4, other, other};
    for (int i = 0; i < 6; ++i) {
        const int col = i / 2;
        labels_ << label(contentView(), axp::Rect(xs[col], i % 2 ? 23 : 6, ws[col], 15), QString(), 12, "#383838",
                         col ? axp::TextAlignment::Right : axp::TextAlignment::Left);
    }
    if (!buttonTitle.isEmpty())
        button_ = rowButton(contentView(), axp::Rect(width - 54, (height - 32) / 2, 50, 32), buttonTitle);
    line(contentView(), axp::Rect(0, height - 0.5, width, 0.5));
}

void AxGpzyGridCell::setValues(const QStringList& values)
{
    for (int i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(values.value(i));
}

void fillGridStrip(axp::View* strip, const QStringList& heads, bool withButton)
{
    for (axp::View* v : strip->findChildren<axp::Label*>(Qt::FindDirectChildrenOnly))
        v->deleteLater(), v->hide();
    if (heads.isEmpty())
        return;
    const qreal width = strip->width();
    const qreal buttonWidth = withButton ? 50 : 0;
    const qreal first = width * 90 / 320;
    const qreal other = (width - first - buttonWidth - 16) / 2;
    const qreal xs[3] = {8, 8 + first, 8 + first + other};
    const qreal ws[3] = {first - 4, other, other};
    for (int i = 0; i < heads.size(); ++i)
        label(strip, axp::Rect(xs[i], 0, ws[i], 22), heads[i], 12, "#3D73A5",
              i ? axp::TextAlignment::Right : axp::TextAlignment::Left);
    if (withButton)
        label(strip, axp::Rect(width - 54, 0, 50, 22), QStringLiteral("操作"), 12, "#3D73A5", axp::TextAlignment::Center);
}

AxGpzyDateField::AxGpzyDateField(axp::TextField* field, const QString& title, std::function<QString()> fallback,
                                 std::function<void(const QString&)> picked)
    : QObject(field), field_(field), title_(title), fallback_(std::move(fallback)), picked_(std::move(picked))
{
    field->setDelegate(this);
}

bool AxGpzyDateField::textFieldShouldBeginEditing(axp::TextField* field)
{
    // A date is picked from the sheet, never typed.
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    QDate shown = QDate::fromString(field->text(), QStringLiteral("yyyyMMdd"));
    if (!shown.isValid() && fallback_)
        shown = QDate::fromString(fallback_(), QStringLiteral("yyyyMMdd"));
    if (!shown.isValid())
        shown = axp::exchangeToday();
    picker->setDate(QDateTime(shown, QTime(0, 0)));
    picker_ = picker;
    sheet_ = new AxPickerViewSheet(picker);
    sheet_->setSheetTitle(title_);
    sheet_->setSheetDelegate(this);
    sheet_->show();
    return false;
}

bool AxGpzyDateField::onSheetDidDone()
{
    if (field_ && picker_) {
        const QString text = picker_->date().date().toString(QStringLiteral("yyyyMMdd"));
        field_->setText(text);
        if (picked_)
            picked_(text);
    }
    return true;
}

AxGpzyOrderRun::AxGpzyOrderRun(axp::View* page, AxTradePacketTransactionDelegate* owner,
                               std::function<void(const QString&, const AxMoneyOutcome&, bool)> finished,
                               std::function<void()> listed)
    : page_(page), owner_(owner), finished_(std::move(finished)), listed_(std::move(listed))
{
}

bool AxGpzyOrderRun::confirm(AxTradePacketTransactionKind kind, const QList<QVariantMap>& records, const QString& title,
                             const QString& message, std::function<void()> confirmed)
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders = AxTradePacketTransaction::buildOrders(kind, records, owner_);
    if (orders.empty())
        return false;
    std::unique_ptr<AxMoneyRequest> run = AxMoneyRequest::batch(std::move(orders));
    AxMoneyConfirmation c;
    c.title = title;
    c.message = message;
    c.confirmTitle = QStringLiteral("确认");
    c.cancelTitle = QStringLiteral("取消");
    c.messageIndent = 30;
    c.gate = [this, records, confirmed = std::move(confirmed)](std::function<void()> proceed, std::function<void()>) {
        records_ = records;
        if (confirmed)
            confirmed();
        proceed();
    };
    return AxMoneyLifecycle::sharedManager().confirm(std::move(run), std::move(c), this);
}

bool AxGpzyOrderRun::busy() const { return AxMoneyLifecycle::sharedManager().isBusyOnTap(this); }

void AxGpzyOrderRun::withdraw() { AxMoneyLifecycle::sharedManager().withdraw(this); }

bool AxGpzyOrderRun::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    bool shown = page_ && page_->window();
    for (axp::View* v = page_; v && shown; v = v->superview())
        shown = !v->isHidden();
    if (o.resolved) {
        // What the list showed of one order of the run, after the run's report: its words
        // stand alone, and the lists are read again.
        if (shown)
            AxMoneyLifecycle::notify(o);
        if (listed_)
            listed_();
        return shown;
    }
    if (finished_)
        finished_(summary(records_, AxTradePacketTransaction::report(o), o), o, shown);
    return shown;
}

void AxGpzyOrderRun::moneyListDidAnswer(const AxMoneyFunction&)
{
    if (listed_)
        listed_();
}

QString AxGpzyOrderRun::summary(const QList<QVariantMap>& records, const QVariantMap& param, const AxMoneyOutcome& o)
{
    const QVariantMap outcomes = param.value(pledge::AxParamInitEntrustResultMsgDictKey).toMap();
    const int placed = int(param.value(pledge::AxParamInitEntrustSuccessIndexs).toList().size());
    const int unknown = int(std::count_if(o.parts.cbegin(), o.parts.cend(),
                                          [](const AxMoneyPart& p) { return p.kind == AxMoneyPart::Unknown; }));
    // An unknown order is no failure: it is counted as such, never folded into "成功0笔";
    // and where nothing was placed but something may have been, "成功0笔" beside it would
    // still read as a failure, so the count of successes is left out.
    QString text = QStringLiteral("委托发起%1笔").arg(param.value(pledge::AxParamInitEntrustCount).toInt());
    if (placed > 0 || unknown == 0)
        text += QStringLiteral("，成功%1笔").arg(placed);
    if (unknown > 0)
        text += QStringLiteral("，结果未知%1笔").arg(unknown);
    if (!o.unsent.empty())
        text += QStringLiteral("，未提交%1笔").arg(o.unsent.size());
    text += QStringLiteral("。");
    QList<int> indexes;
    for (auto it = outcomes.begin(); it != outcomes.end(); ++it)
        indexes << it.key().toInt();
    std::sort(indexes.begin(), indexes.end());
    for (int i : indexes)
        text += QStringLiteral("\n%1: %2").arg(textOf(records.value(i), pledge::AxStockNameKey),
                                              outcomes.value(QString::number(i)).toString());
    return text;
}

QList<QVariantMap> AxGpzyOrderRun::keptAfter(QList<QVariantMap> records, const AxMoneyOutcome& o,
                                             AxTradePacketTransactionKind kind)
{
    const AxTradePacketTransactionSpec& spec = AxTradePacketTransaction::spec(kind);
    for (const AxMoneyPart& p : o.parts) {
        const int i = p.tag.toInt();
        if (p.kind != AxMoneyPart::Refused && i >= 0 && i < records.size())
            records[i].insert(QString::fromLatin1(spec.amountKey), QString());
    }
    const bool left = std::any_of(records.cbegin(), records.cend(),
                                  [&](const QVariantMap& r) { return AxTradePacketTransaction::takesPart(spec, r); });
    return left ? records : QList<QVariantMap>();
}

// A record's amount as a confirmation shows it: money in yuan with its two places, a number
// of shares (a cover's) as typed.
static QString shownAmount(const AxTradePacketTransactionSpec& spec, const QVariantMap& r)
{
    const QString amount = textOf(r, QString::fromLatin1(spec.amountKey));
    return spec.shares ? amount : money(cents(amount));
}

QString AxGpzyOrderRun::lines(const QList<QVariantMap>& records, AxTradePacketTransactionKind kind, const QString& prefix)
{
    const AxTradePacketTransactionSpec& spec = AxTradePacketTransaction::spec(kind);
    QString text;
    for (const QVariantMap& r : records)
        if (AxTradePacketTransaction::takesPart(spec, r))
            text += QStringLiteral("\n%1: %2%3").arg(textOf(r, pledge::AxStockNameKey), prefix, shownAmount(spec, r));
    return text;
}

} // namespace ax::gpzy
