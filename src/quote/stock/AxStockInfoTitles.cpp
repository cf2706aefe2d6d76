#include "quote/stock/AxStockInfoTitles.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "network/AxTablePacket.h"

#include <QMetaObject>
#include <QRectF>

namespace ax::stockinfo {

axp::View* makeTitleList(const axp::Rect& frame, axp::View* parent, const QColor& titleColor, const QColor& dateColor)
{
    const AxClassInfo* info = AxClassRegistry::classNamed(QStringLiteral("AxInfoTitleListView"));
    const auto create = info ? info->selectors.value(QStringLiteral("initWithFrame:")) : nullptr;
    if (!create)
        return nullptr;
    QVariantMap p{{QStringLiteral("frame"), QRectF(frame.x(), frame.y(), frame.width(), frame.height())}};
    if (titleColor.isValid())
        p.insert(QStringLiteral("titleColor"), titleColor);
    if (dateColor.isValid())
        p.insert(QStringLiteral("dateColor"), dateColor);
    QObject* made = create(p);
    auto* view = qobject_cast<axp::View*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    if (parent)
        parent->addSubview(view);
    return view;
}

QVariantList titleRows(AxTablePacket& answer)
{
    QVariantList rows;
    answer.beforeFirst();
    while (answer.nextRow()) {
        auto text = [&](const char* column) { return answer.getStringValue(QString::fromLatin1(column)).value_or(QString()); };
        rows.append(QVariantMap{{QStringLiteral("title"), text("vc_title")},
                                {QStringLiteral("date"), text("l_send_date")},
                                {QStringLiteral("URL"), text("vc_filepath")},
                                {QStringLiteral("serialNO"), text("l_serial_no")}});
    }
    return rows;
}

void setTitleRows(axp::View* list, const QVariantList& rows)
{
    if (list)
        QMetaObject::invokeMethod(list, "setObjectRows", Qt::DirectConnection, Q_ARG(QVariantList, rows));
}

bool webProfileChosen()
{
    const QString source = AxConfigration::readConfigWithKey(QStringLiteral("information_source_url")).toString();
    return !source.isEmpty() && source.split(QLatin1Char(',')).value(0).split(QLatin1Char('-')).value(0) == QLatin1String("2X");
}

} // namespace ax::stockinfo
