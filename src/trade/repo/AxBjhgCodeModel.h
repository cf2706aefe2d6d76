#pragma once
// The quoted repo product record (AxBjhgCodeModel), read from a product list (7700) or a
// rate tier row (28427), and the rules the buy page applies to it: the renewal state of a
// product's flag, the default end date and the rate tier an amount reaches.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace ax {

struct AxBjhgCodeModel {
    QString code, name, exchangeType, apptermDay, expireYearRate, preendYearRate, bondTerm, initDate, lowBalance,
        highBalance, buyUnit, positionStr, postponeName, enableQuota, usedQuota, maxQuota, bondAvlAmt, lastContract,
        bondBrkUnfrz, bondDayAmt, remark;
    int posteponeFlag = 0; // 0 no renewal, 1 offered (off), 2 fixed, 3 offered (on)
    bool apptermDateFlag = false;
    bool endDateFlag = false;
    int searchIndex = 0;

    // The product columns of one answer row, read by `column`.
    static AxBjhgCodeModel fromRow(const std::function<QString(const char* column)>& column);
    // "code_postpone_flag" as a number 0..3; anything else is 0.
    static int postponeFlagOf(const QString& text);
    // A flag text: a non-zero number, or a text beginning with Y or T (either case).
    static bool flagOf(const QString& text);
    // The shown product after a tier: this product's terms with the tier's rate and the
    // quota as the page shows it.
    AxBjhgCodeModel withTierRate(const AxBjhgCodeModel& tier, const QString& shownQuota) const;
};

struct AxBjhgRenewal {
    bool showRenew = false;   // the customer may switch renewal
    bool postEndDate = false; // the order carries "end_date"
    bool showEndDate = false; // the customer picks the end date
    bool switchOn = false;
    static AxBjhgRenewal of(int posteponeFlag, bool endDateFlag);
    // After the customer switched renewal on or off (flags 1 and 3).
    static AxBjhgRenewal switched(bool on, bool endDateFlag);
};

// The default end date from the setting "bjhg_entrust_date": a valid yyyyMMdd date as it
// stands, "0" today, otherwise a year from today (29 February gives 1 March).
QDate axBjhgDefaultEndDate(const QString& setting, const QDate& today);
// The fixed end date of a renewal whose date the customer does not pick.
inline constexpr const char* kAxBjhgFixedEndDate = "22001231";
// The tier an amount reaches: scanning from the last tier, the first whose low balance
// does not exceed the amount; -1 when none does.
int axBjhgTierIndex(const QList<AxBjhgCodeModel>& tiers, double amount);

} // namespace ax
