#pragma once
// The customer's risk assessment as the counter reports it (7424) and the rules by which
// the businesses read it and the product-risk match (7423) before an order. A failed
// answer is never read as an assessment or as a match; a client whose assessment was
// never done ("valid_flag" "2", or none) is asked to assess, whatever level is stored.
#include "network/AxNetEvent.h"

#include <QString>
#include <optional>

namespace ax {

class AxTablePacket;

struct AxFundRiskModel {
    QString clientRisklevel;
    QString clientRisklevelName;
    QString validDate;
    QString validFlag;
    int opStatus = 0;
    bool hasRow = false;

    // From a 7424 answer's rows (the last row wins); the name falls back to the level-name
    // table.
    static AxFundRiskModel fromAnswer(AxTablePacket& answer);
};

enum class AxRiskAssessment { Valid, NeverAssessed, Expired };

// The outcome of a 7424 answer for an order.
AxRiskAssessment axAssessmentOf(const AxFundRiskModel& model);

struct AxRiskMatchVerdict {
    enum Kind {
        Match,    // the order may go on
        OverRisk, // above what the customer may bear; only an explicit acceptance continues
        Refused   // no match was made (refusal, time-out): the order stops
    } kind = Refused;
    QString riskFlag;
    QString text;
};

// The verdict of a 7423 answer.
AxRiskMatchVerdict axRiskMatchOf(const AxNetEvent& answer);

} // namespace ax
