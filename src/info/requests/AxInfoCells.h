#pragma once
// The floating-point answer cell of the information families (getters only): the
// server sends the number as text, read locale-independently by the dataset.
#include "network/AxPacketFamily.h"

namespace ax {

struct AxCellF {
    static constexpr char type = AxBusinessTable::kTypeDouble;
    using Param = double;
    using Result = double;
    static QVariant toVariant(double v) { return v; }
    static double fromVariant(const QVariant& v) { return v.toDouble(); }
    static Result read(AxTablePacket& p, const QString& column) { return p.getDoubleValue(column); }
    static QVariant resultToVariant(Result r) { return r; }
};

} // namespace ax
