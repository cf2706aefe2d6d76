#pragma once
// A questionnaire's scored level taken into the session: the level and its name, valid,
// no expiry known; then the counter's record is asked, which overwrites level, name,
// expiry and validity. The suitability questionnaires and the pledge-financing one end so.
#include <QString>

namespace ax {

void takeTestedRiskLevel(const QString& level, const QString& name);

} // namespace ax
