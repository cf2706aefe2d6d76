#include "network/AxAddressListDataPacket.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#define AX_PACKET_FAMILY_DEF "network/AxAddressListDataPacket.def"
#define AX_PACKET_FAMILY_NAME addressListPacketSpecs
#include "network/AxPacketFamilyDefine.inc"

namespace ax {

namespace {

// A JSON value as text: strings as they are, numbers in decimal (ports may come as either).
QString jsonText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return QString();
}

// The boolean value of "is_connected": true, a non-zero number or a text such as "true"/"1".
bool jsonFlag(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0.0;
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("yes") || s.toLongLong() != 0;
    }
    return false;
}

} // namespace

std::optional<AxNetworkAddrData> AxAddressListDataPacket::getAddress(const QString& columnName)
{
    const std::optional<QString> text = getStringValue(columnName);
    if (!text || text->isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject obj = doc.object();
    const QString ip = jsonText(obj.value(QLatin1String("ip")));
    if (ip.isEmpty())
        return std::nullopt;
    return AxNetworkAddrData(ip, jsonText(obj.value(QLatin1String("port"))),
                             jsonText(obj.value(QLatin1String("server_name"))),
                             jsonFlag(obj.value(QLatin1String("is_connected"))));
}

std::optional<AxNetworkAddrData> AxAddressListDataPacket::getAddressForTcp()
{
    return getAddress(QStringLiteral("qurn_tcp_market"));
}

std::optional<AxNetworkAddrData> AxAddressListDataPacket::getAddressForSsl()
{
    return getAddress(QStringLiteral("qurn_ssl_trade"));
}

std::optional<AxNetworkAddrData> AxAddressListDataPacket::getAddressForTcpPush()
{
    return getAddress(QStringLiteral("qurn_tcp_push"));
}

} // namespace ax
