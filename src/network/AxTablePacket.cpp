#include "network/AxTablePacket.h"

#include "platform/Secret.h"

#include <algorithm>

namespace ax {

AxTablePacket::AxTablePacket(int subSysNo, int funId)
    : AxCommonBizPacket(subSysNo, funId),
      bizTable_(std::make_unique<AxBusinessTable>(subSysNo, funId, kAxCharSetUTF8))
{
}

QString AxTablePacket::textBrokenData()
{
    return QStringLiteral("连接超时"); // the transport's text for broken data
}

AxTablePacket::AxTablePacket(AxFromStream tag, const AxByteData& body)
    : AxCommonBizPacket(tag, body), bizTable_(std::make_unique<AxBusinessTable>(0, 0, kAxCharSetUTF8))
{
    broken_ = !bizTable_->unpack(0, &body);
}

std::unique_ptr<AxTablePacket> AxTablePacket::initWithStream(const AxByteData& body)
{
    return std::make_unique<AxTablePacket>(AxFromStream{}, body);
}

AxTablePacket::~AxTablePacket() = default;

std::unique_ptr<AxByteData> AxTablePacket::pack()
{
    return bizTable_->pack();
}

bool AxTablePacket::unpack(const AxByteData& data)
{
    broken_ = !bizTable_->unpack(getFunctionId(), &data);
    return !broken_;
}

QVariant AxTablePacket::brokenAnswerValue(const QString& columnName) const
{
    if (columnName == QLatin1String("error_no"))
        return kErrBrokenData;
    if (columnName == QLatin1String("error_info"))
        return textBrokenData();
    return {};
}

void AxTablePacket::setValue(const QString& value, const QString& columnName)
{
    setStringValue(value, columnName);
}

namespace {
const QStringList& typedSecretColumns()
{
    static const QStringList columns{QStringLiteral("bank_password"), QStringLiteral("fund_password")};
    return columns;
}

// A password typed for the request is kept in a buffer of the packet's own: overwriting
// it when the request is done with leaves the form's field as the form keeps it.
QVariant keptValue(const QString& column, const QVariant& value)
{
    if (value.typeId() != QMetaType::QString || !typedSecretColumns().contains(column))
        return value;
    return QVariant(axp::ownedSecretCopy(value.toString()));
}
} // namespace

void AxTablePacket::setStringValue(const QString& value, const QString& columnName)
{
    bizTable_->setObject(columnName, keptValue(columnName, QVariant(value)));
}

void AxTablePacket::setIntValue(int value, const QString& columnName)
{
    bizTable_->setInt(columnName, value);
}

void AxTablePacket::setLongValue(std::int64_t value, const QString& columnName)
{
    bizTable_->setLong(columnName, value);
}

void AxTablePacket::setFloatValue(float value, const QString& columnName)
{
    bizTable_->setFloat(columnName, value);
}

void AxTablePacket::setDoubleValue(double value, const QString& columnName)
{
    bizTable_->setDouble(columnName, value);
}

void AxTablePacket::insertValue(const QString& value, const QString& columnName)
{
    // A column without a name cannot be sent; an empty value still sends the column.
    if (columnName.isEmpty())
        return;
    locateRow(0);
    addStringColumn(columnName);
    if (nextRow() && !value.isNull())
        setStringValue(value, columnName);
}

void AxTablePacket::compatibleNextRow()
{
    if (getCurrentRow() == 0)
        nextRow();
}

QVariant AxTablePacket::getValue(const QString& columnName)
{
    if (broken_)
        return brokenAnswerValue(columnName);
    compatibleNextRow();
    return bizTable_->getObject(columnName);
}

std::optional<QString> AxTablePacket::getStringValue(const QString& columnName)
{
    if (broken_) {
        const QVariant v = brokenAnswerValue(columnName);
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    compatibleNextRow();
    return bizTable_->getString(columnName);
}

int AxTablePacket::getIntValue(const QString& columnName)
{
    if (broken_)
        return brokenAnswerValue(columnName).toInt();
    compatibleNextRow();
    return bizTable_->getInt(columnName);
}

std::int64_t AxTablePacket::getLongValue(const QString& columnName)
{
    if (broken_)
        return brokenAnswerValue(columnName).toLongLong();
    compatibleNextRow();
    return bizTable_->getLong(columnName);
}

float AxTablePacket::getFloatValue(const QString& columnName)
{
    if (broken_)
        return brokenAnswerValue(columnName).toFloat();
    compatibleNextRow();
    return bizTable_->getFloat(columnName);
}

double AxTablePacket::getDoubleValue(const QString& columnName)
{
    if (broken_)
        return brokenAnswerValue(columnName).toDouble();
    compatibleNextRow();
    return bizTable_->getDouble(columnName);
}

std::optional<QByteArray> AxTablePacket::getRawValue(const QString& columnName)
{
    compatibleNextRow();
    const QVariant v = broken_ ? brokenAnswerValue(columnName) : bizTable_->getObject(columnName);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return std::nullopt;
}

QVariantList AxTablePacket::getRowData() const
{
    QVariantList row;
    const int n = getColumnCount();
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row.append(bizTable_->getObjectWithIndex(i));
    return row;
}

QStringList AxTablePacket::getTableHeadNames() const
{
    QStringList names;
    for (const AxColumnInfo& info : bizTable_->columnInfos())
        names.append(info.name);
    return names;
}

void AxTablePacket::initTableColumn(const QStringList& names)
{
    for (const QString& name : names)
        addStringColumn(name);
}

void AxTablePacket::addRowData(const QStringList& values)
{
    appendRow();
    for (int i = 0; i < values.size(); ++i)
        bizTable_->setStringValueForIndex(i, values.at(i));
}

void AxTablePacket::setRequestColumn(const QString& name, char type, const QVariant& value)
{
    locateRow(0);
    bizTable_->addColumn(name, type);
    if (nextRow())
        bizTable_->setObject(name, keptValue(name, value));
}

const QStringList& AxTablePacket::secretColumns()
{
    static const QStringList columns{QStringLiteral("password"), QStringLiteral("bank_password"), QStringLiteral("fund_password")};
    return columns;
}

void AxTablePacket::wipeTypedSecrets() { bizTable_->wipeStrings(typedSecretColumns()); }

bool AxTablePacket::carriesSecret() const
{
    const QStringList names = getTableHeadNames();
    return std::any_of(secretColumns().cbegin(), secretColumns().cend(), [&](const QString& c) { return names.contains(c); });
}

} // namespace ax
