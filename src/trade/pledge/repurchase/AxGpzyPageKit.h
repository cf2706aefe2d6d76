#pragma once
// What the stock-pledge repo pages share: the figures (exact money, the cover need, the
// settlement pattern), the grouping of consecutive rows by date, the sections by risk, the
// amount typing rule, the drawing of their rows and strips, the typed answers as records,
// and the run-and-summary of the serial transaction's orders (trade/pledge): one place,
// so no page keeps a copy.
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/query/AxPledgeRecord.h"
#include "platform/ui/DatePicker.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace ax {

class AxTablePacket;
class AxNetEvent;
class AxNetworkListener;
class AxFormAnswers;

namespace gpzy {

// Today and a day counted from it, yyyyMMdd, on the client's clock.
QString today();
QString dayFromToday(int days);
// The "frame" parameter a sub-page of the home is made with, else `fallback`.
axp::Rect frameParam(const QVariant& params, const axp::Rect& fallback);
QString textOf(const QVariantMap& record, const QString& key);

// Money as exact cents (a text that is no number reads 0) and back as "%.2f".
qint64 cents(const QString& text);
QString money(qint64 cents);
// A price with all its places, as exact millionths (a text that is no number reads 0): a
// price of 1.235 is never taken as 1.24.
qint64 micros(const QString& text);
// Millionths of money rounded half up to the cent (non-negative).
qint64 centsOfMicros(qint64 micros);
// The sum of `key` over the records, "%.2f", exact.
QString sumOf(const QList<QVariantMap>& records, const QString& key);
// Whether the money text is above 0.001 (takes part in a run).
bool hasMoney(const QString& text);

// The first index of each run of consecutive records with the same `key` text.
QList<int> dateSections(const QList<QVariantMap>& records, const QString& key);
// The section of a contract by its risk_type ("0", "1", "0H"), else -1.
int riskSection(const QString& riskType);
// The fewest whole shares at `price` whose value reaches `remaining` (0 for no price, never
// negative); both in the same exact unit (the cover works in millionths).
qint64 coverNeed(qint64 remaining, qint64 price);
// The settlement pattern's words for the text of interest_period_type.
QString interestPattern(const QString& text);
// "是" for "1", else "否".
QString yesNo(const QString& flag);
// The text an edit of an amount field leaves, when it passes the amount rule (at most ten
// whole digits and two places) and is not above `limit` (no limit when empty or not a
// number).
std::optional<QString> typedAmount(const QString& text, axp::TextRange range, const QString& replacement,
                                   const QString& limit);
// The shown short titles joined in pairs "a/b", at most three, stopping at a lone one.
QStringList pairedTitles(const QStringList& titles);

// The typed answer's rows as column-to-text maps (the answer's cursor is moved).
QList<QVariantMap> answerRows(AxTablePacket& answer);
// The answer's first row's `column`, or `fallback` when it has none or it is empty.
QString firstValue(AxTablePacket& answer, const QString& column, const QString& fallback);
// Sends `packet` under `senderId` to `listener`: stamped with the logged-in account,
// then `fill` writes the page's columns.
void send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener,
          const std::function<void()>& fill = {});
// The same as the form's query `senderId`: asked for the form's key of now.
void send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener, AxFormAnswers& form,
          const std::function<void()>& fill = {});
// The stockholder account of the logged-in customer for a market (empty when none).
QString stockAccount(const QString& exchangeType);
// The exchange's name of that account (empty when none).
QString exchangeName(const QString& exchangeType);
// Opens `component` with `params` on top of the stack.
void open(const QString& component, const QVariantMap& params);
// The query detail of a row of an operation's detail lists.
void openDetail(const QStringList& values, const QStringList& titles);
QColor color(const char* hex);

// The wait box (40 x 40) over `page`, centred across it with its top at `top`; and
// away again.
void showWaitBox(axp::View* page, qreal top);
void clearWaitBox();

// The drawing of the pages' rows.
axp::Label* label(axp::View* parent, const axp::Rect& frame, const QString& text, qreal size, const char* hex,
                  axp::TextAlignment align = axp::TextAlignment::Left);
axp::View* line(axp::View* parent, const axp::Rect& frame);
// The red button of a form ("提交", "确定"): #C80D17, white 16-point title, radius 4.
axp::Button* submitButton(axp::View* parent, const axp::Rect& frame, const QString& title);
// The small red "输入" button.
axp::Button* inputButton(axp::View* parent, const axp::Rect& frame);
// A row button bordered in red ("展期", "补仓").
axp::Button* rowButton(axp::View* parent, const axp::Rect& frame, const QString& title);
// A 22-point section bar (#EDEDED) with its title.
axp::View* sectionBar(qreal width, const QString& title, const QColor& textColor, qreal size = 14);

// A label-and-value form: rows `pitch` apart, grey labels right-aligned in a left column;
// a hidden row leaves no gap.
class AxGpzyForm {
public:
    AxGpzyForm(axp::View* parent, qreal width, qreal pitch = 31, qreal labelWidth = 120);
    axp::Label* addLabelRow(const QString& label, const QString& initial = {}, const QString& unit = {});
    // A row whose value is a control of the caller's (its frame is set here), with an
    // optional control after it (the "输入" button) of `trailingWidth`.
    axp::View* addControlRow(const QString& label, axp::View* control, axp::View* trailing = nullptr,
                             qreal trailingWidth = 0);
    axp::Label* labelAt(int row) const;
    void setRowHidden(int row, bool hidden);
    qreal bottom() const;
    qreal pitch() const { return pitch_; }

private:
    struct Row {
        QPointer<axp::Label> name;
        QPointer<axp::View> value, trailing;
        QPointer<axp::Label> valueLabel;
        QPointer<axp::View> line;
        qreal trailingWidth = 0;
        bool hidden = false;
    };
    void layout();
    axp::View* parent_;
    qreal width_, pitch_, labelWidth_;
    QList<Row> rows_;
};

// The list cells of the contract lists: six labels in three columns (two lines each) and,
// with a button title, a button column of 50 points at the right.
class AxGpzyGridCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxGpzyGridCell(const QString& reuseId, qreal width, qreal height, const QString& buttonTitle);
    void setValues(const QStringList& values);
    axp::Button* button() const { return button_; }

private:
    QList<axp::Label*> labels_;
    axp::Button* button_ = nullptr;
};
// The title strip over such a list: the paired titles, then "操作" over the button column.
void fillGridStrip(axp::View* strip, const QStringList& heads, bool withButton);

// A date field that never takes the keyboard: a tap opens a date sheet titled `title`,
// preset to the field's date (else `fallback()`); "确定" writes yyyyMMdd and calls
// `picked`, "取消" changes nothing. A Qt child of the field.
class AxGpzyDateField : public QObject, public axp::TextFieldDelegate, public AxPickerViewSheetDelegate {
public:
    AxGpzyDateField(axp::TextField* field, const QString& title, std::function<QString()> fallback,
                    std::function<void(const QString&)> picked);
    bool textFieldShouldBeginEditing(axp::TextField*) override;
    bool onSheetDidDone() override;
    AxPickerViewSheet* sheet() const { return sheet_; }

private:
    QPointer<axp::TextField> field_;
    QString title_;
    std::function<QString()> fallback_;
    std::function<void(const QString&)> picked_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<axp::DatePicker> picker_;
};

// The run of a page's orders (the serial transaction's order kinds), one per page and a
// member of it: built whole when the customer submits, from the page as it is then
// (AxTradePacketTransaction::buildOrders), confirmed from what was built, and sent by the
// lifecycle as one batch that finishes, and is reported record by record, also when the
// page has gone. While the run is under way the page shows the wait view and a further
// submit is answered in words.
class AxGpzyOrderRun final : public AxMoneyObserver {
public:
    // `finished` gets the summary, the lifecycle's outcome and whether the page is on
    // screen (it shows the summary then; otherwise the lifecycle's notice names every
    // record); `listed` runs when the business's list has answered after an unknown order.
    AxGpzyOrderRun(axp::View* page, AxTradePacketTransactionDelegate* owner,
                   std::function<void(const QString& summary, const AxMoneyOutcome& outcome, bool shown)> finished,
                   std::function<void()> listed = {});
    // Builds the orders of `kind` over `records` now and shows the confirmation (`title`,
    // `message`, buttons "确认" and "取消", the message indented 30); "确认" first runs
    // `confirmed` (the page stops a fee check still running) and then sends exactly the
    // orders built. While the business waits for its list after an unknown outcome, the
    // customer is told so and nothing is asked. False when nothing is asked.
    bool confirm(AxTradePacketTransactionKind kind, const QList<QVariantMap>& records, const QString& title,
                 const QString& message, std::function<void()> confirmed = {});
    // A confirmation is open or the run is under way (said to the customer): a further
    // tap on the page's submit asks nothing.
    bool busy() const;
    // The page's inputs changed under the open confirmation: it closes, nothing is sent.
    void withdraw();
    // The records of the last run, as they were confirmed.
    const QList<QVariantMap>& records() const { return records_; }

    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;
    axp::View* moneyWaitHost() override { return page_; }

    // "委托发起%1笔，成功%2笔。" (with "结果未知%n笔" and "未提交%n笔" when there are any; without
    // the successes when none was placed and some may have been)
    // and a line "\n<name>: <outcome>" per record of the report, in the records' order.
    static QString summary(const QList<QVariantMap>& records, const QVariantMap& param, const AxMoneyOutcome& outcome);
    // The records after a run of `kind`: the amount of every record whose order was placed
    // or may have been (unknown) is cleared, so it is never sent twice; a refused or unsent
    // record keeps its amount. No records when none is left to take part.
    static QList<QVariantMap> keptAfter(QList<QVariantMap> records, const AxMoneyOutcome& outcome,
                                        AxTradePacketTransactionKind kind);
    // The run's lines of a confirmation: "\n<name>: <prefix><amount>" for each record that
    // takes part in runs of `kind`.
    static QString lines(const QList<QVariantMap>& records, AxTradePacketTransactionKind kind, const QString& prefix);

private:
    QPointer<axp::View> page_;
    AxTradePacketTransactionDelegate* owner_;
    std::function<void(const QString&, const AxMoneyOutcome&, bool)> finished_;
    std::function<void()> listed_;
    QList<QVariantMap> records_;
};

} // namespace gpzy
} // namespace ax
