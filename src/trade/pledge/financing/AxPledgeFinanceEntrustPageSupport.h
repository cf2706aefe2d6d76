#pragma once
// What the pledge-financing form's files (AxPledgeFinanceEntrustPage*.cpp) share among
// themselves and nobody else includes: the product's short name, the least loan, the
// refusal words of a code and a market, and the colour of a hex text.
#include "trade/pledge/financing/AxPledgeFinanceProduct.h"

#include <QColor>
#include <QString>

namespace ax::pledgefinance {

using P = AxPledgeFinanceProduct;

inline constexpr qint64 kPledgeMinimumLoan = 5000;
inline const QString kPledgeNoCode = QStringLiteral("无此代码，或\n该账号不支持此类股票交易");
inline const QString kPledgeNotSupported = QStringLiteral("该账号不支持此类股票交易");
inline const QString kPledgeNoMarket = QStringLiteral("市场类型或股东账号取不到，交易可能不会成功");

inline QColor pledgeHex(const char* c) { return QColor(QString::fromLatin1(c)); }

} // namespace ax::pledgefinance
