#pragma once
// One open-end fund as a fund list shows it and as a fund order page receives it: the one
// record through which a list row, a product page or a web page hands the chosen fund over
// (the parameter "funddata"). The texts stay as the counter gave them. It travels as a map
// with the same keys (toVariant), and every sender builds its map here: a map with other
// keys is no fund record, and the page that receives it keeps its fields.
#include <QString>
#include <QVariantMap>

#include <optional>

namespace ax {

struct AxOpenFundCellData {
    QString fundName, fundCode, fundState, fundPrice, fundRisklevel, fundRisklevelName, totalNav;
    // The product kind a product page or a web page gives; carried with the row, read by
    // no page.
    QString productKind;

    QVariantMap toVariant() const
    {
        return {{QStringLiteral("fundName"), fundName},
                {QStringLiteral("fundCode"), fundCode},
                {QStringLiteral("fundState"), fundState},
                {QStringLiteral("fundPrice"), fundPrice},
                {QStringLiteral("fundRisklevel"), fundRisklevel},
                {QStringLiteral("fundRisklevelName"), fundRisklevelName},
                {QStringLiteral("totalNav"), totalNav},
                {QStringLiteral("productKind"), productKind}};
    }
    // A fund record, or nothing when the value is not one (no map, or no fund code in it).
    static std::optional<AxOpenFundCellData> fromVariant(const QVariant& value)
    {
        const QVariantMap m = value.toMap();
        if (!m.contains(QStringLiteral("fundCode")))
            return std::nullopt;
        const auto text = [&](const char* key) { return m.value(QString::fromLatin1(key)).toString(); };
        return AxOpenFundCellData{text("fundName"), text("fundCode"), text("fundState"), text("fundPrice"),
                                  text("fundRisklevel"), text("fundRisklevelName"), text("totalNav"),
                                  text("productKind")};
    }
};

} // namespace ax
