#pragma once
// What the daily cash product's pages share: their rows (16-point labels in "#373737" on
// the page's "#f3f3f4", rounded fields), their two buttons ("trade_btn_buy",
// "trade_btn_clear"), the customer's Shenzhen stockholder accounts (the only ones the
// product takes), the reading of a list row by column, and the one way their
// money-moving answers are worded: placed in the page's words, refused in the counter's,
// unknown in the lifecycle's.
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxPositionQueryModel.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxTypingRule.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <functional>

namespace axp {
class AlertViewDelegate;
}

namespace ax {

class AxMoneyObserver;
class AxNetworkListener;
class AxStockPositionView;

namespace nelk {

inline constexpr const char* kPageBackground = "#f3f3f4";

axp::Label* rowLabel(axp::View* parent, const axp::Rect& frame, const QString& text);
// A rounded field; read-only ones never take the keyboard.
axp::TextField* rowField(axp::View* parent, const axp::Rect& frame, bool editable);
// "确定"/"提交" on "trade_btn_buy", "重置" on "trade_btn_clear".
axp::Button* formButton(axp::View* parent, const axp::Rect& frame, const QString& title, bool confirm);
// The Shenzhen ("2") stockholder accounts of the logged-in record, in session order.
QList<AxStockAccountModel> shenzhenAccounts();
// The value of `column` in row `index` of the list's model ("" when absent).
QString rowValue(const AxPositionQueryModel& model, int index, const QString& column);
// A row of the list as a map of its columns.
QMap<QString, QString> rowMap(const AxPositionQueryModel& model, const AxPositionRowData& row);
// The stamped request of `packet` for the lifecycle.
std::unique_ptr<AxMoneyRequest> stamped(std::shared_ptr<AxTablePacket> packet, const QString& security);
// The words a finished request shows on its page: `placed` (with "%1" for the counter's
// number, `placedBare` without one), the counter's refusal, the lifecycle's unknown text.
QString outcomeText(const AxMoneyOutcome& o, const QString& placed, const QString& placedBare);

// The words of the amount rule: an amount above what may be spent or ended is refused
// before any confirmation, its words naming the amount and its limit by their labels
// ("提前回购金额超过可提前回购金额！").
QString amountRefusal(const QString& amountLabel, const QString& limitLabel);
// A money text in exact cents; a text that is no number ("--") reads 0.
qint64 cents(const QString& text);

// The logged-in fund account as a form key: what the account's own queries are asked for.
AxFormKey clientKey();
// The account's available money (405, money type "0"), asked through `answers` as its
// query `kind` for `page`.
void askCapital(AxNetworkListener* page, AxFormAnswers& answers, int kind);
// Whether an agreement answer (28524) says the account has signed ("0" or "2").
bool agreementSigned(AxTablePacket& answer);
// "未签署协议 / 请先签署相关协议", tagged `tag`, its button told to `relay`.
void askToSign(axp::AlertViewDelegate* relay, int tag);
// The quote-repo agreement's signing page for `account`, put on top from `from`.
void openAgreementSigning(QObject* from, const AxStockAccountModel& account);

// The money field of a daily cash form and its delegate: typing by the repo money rule
// (pastes judged whole), every edit withdrawing what the page has confirmed, black while
// edited and red after when the amount is out of range, Return closing the keyboard.
class AmountField final : public axp::TextFieldDelegate {
public:
    // `page` (which owns this) holds the confirmations an edit withdraws; `outOfRange` judges the ended text
    // (null: never red).
    AmountField(AxMoneyObserver* page, std::function<bool(const QString&)> outOfRange = nullptr);
    // Makes `field` the money field (number input, this its delegate).
    void attach(axp::TextField* field);
    axp::TextField* field() const { return field_; }
    // "重置": what was confirmed is withdrawn, the field emptied and its keyboard closed.
    void reset();

    void textFieldDidBeginEditing(axp::TextField* f) override;
    void textFieldDidEndEditing(axp::TextField* f) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

private:
    AxMoneyObserver* page_; // the page that owns this field
    std::function<bool(const QString&)> outOfRange_;
    AxNumberFilter filter_;
    QPointer<axp::TextField> field_;
};

} // namespace nelk
} // namespace ax

// The chosen account handed to the agreement page ("accountModel").
Q_DECLARE_METATYPE(ax::AxStockAccountModel)
