#pragma once
// The two pledge-financing products as rows of data: product A ("迅捷贷", funder "2", a
// fixed 365-day term, the use of the money chosen) and product B ("笃行贷", funder "1",
// new-stock subscription only, its term chosen from the counter's term list 7785). The
// financing and supplementary pledge forms of both read everything that differs from
// here: funder, term, uses, the texts of the supplementary operation and of the amount
// warnings, and which contracts belong to the product.
//
// The figures the forms show are computed here once: the performance guarantee ratio of
// a contract (av_margin_ratio × real_back_balance ÷ entrust_balance, "%.3f%%", "--" for a
// contract of no amount) and a ratio of the counter's ("%.3f%%" of a fraction). Typed
// amounts are read as 64-bit whole numbers of at most twelve digits, never as 32-bit
// integers that a long text would overflow.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ax {

struct AxPledgeFinanceUse {
    const char* key;   // srp_kind
    const char* title;
};

struct AxPledgeFinanceProduct {
    enum Id { A, B };
    Id id;
    const char* prefix;        // "vyxo" / "duxa": the component names' prefix
    const char* menuId;        // "1-21-50" / "1-21-49"
    const char* name;          // "迅捷贷" / "笃行贷"
    const char* funderNo;      // "2" / "1"
    const char* fixedTermDays; // "365" for A; "" for B (its term list)
    bool termFromList;         // B: "期限类型" from 7785
    const char* supplementaryOperation; // the confirmation's operation type
    const char* amountWarningName;      // "借款金额" / "金额": the name of an invalid amount
    const char* zeroAmountMessage;
    const char* firstTrialActionIn;     // action_in of the order's trial
    bool typedVolumeTrial;              // a typed supplementary volume asks the trial when editing ends
    QList<AxPledgeFinanceUse> uses;

    static const AxPledgeFinanceProduct& of(Id id);
    // The product of a component name's prefix ("vyxo…", "duxa…"), else null.
    static const AxPledgeFinanceProduct* ofComponent(const QString& component);
    // Whether a contract of the 7786 answer is one of this product's initial contracts
    // (its join contract is itself, of the product's own funder).
    bool ownsInitialContract(const QMap<QString, QString>& contract) const;
};

// The guarantee ratio of a contract: "--" when its amount is 0 (or none).
QString axPledgeGuaranteeRatio(const QString& avMarginRatio, const QString& realBackBalance, const QString& entrustBalance);
// A fraction of the counter's as a percentage with three decimals ("0.0725" → "7.250%").
QString axPledgePercent(const QString& fraction);
// A typed whole amount: digits only, at most twelve of them; nothing otherwise.
std::optional<qint64> axPledgeWholeAmount(const QString& text);

} // namespace ax

namespace axp {
class AlertView;
}

namespace ax {

// An alert whose button presses go to `pressed` (index, 0 first); a dismissal without a
// button (the application leaving the foreground) tells nothing. The alert is the
// window's; the callback goes with it.
axp::AlertView* axPledgeAlert(const QString& title, const QString& message, const QStringList& buttons,
                              std::function<void(int)> pressed = {});
// Today on the client's clock, yyyyMMdd.
QString axPledgeToday();

} // namespace ax
