#pragma once
// How the order pages read the answer to an order (302) or a cancel (304): through the
// one success rule of the trade answers, and stricter on one point: an order is taken
// as placed only when the counter's dataset says so. A time-out, a broken link or an
// answer without a body leaves the outcome unknown, which the page must say as such
// (the order may have reached the counter) instead of showing it as submitted.
#include "network/AxNetEvent.h"

#include <QString>

namespace ax {

struct AxEntrustOutcome {
    enum Kind { Placed, Refused, Unknown };
    Kind kind = Unknown;
    QString entrustNo; // the counter's order number (may be empty on success)
    QString text;      // the counter's error text, or this system's own words
    int errorNo = 0;
    bool placed() const { return kind == Placed; }
};

// An amount answer (300, 301): its enable_amount when the answer succeeded.
struct AxAmountAnswer {
    bool success = false;
    QString enableAmount;
    QString text;
};

class AxEntrustAnswer {
public:
    static const QString kUnknownOutcomeText;   // "委托结果未知，请查询当日委托"
    static const QString kRefusedFallbackText;  // a refusal without a text of its own

    static AxEntrustOutcome readOrderAnswer(const AxNetEvent& answer);
    static AxAmountAnswer readAmountAnswer(const AxNetEvent& answer);
};

} // namespace ax
