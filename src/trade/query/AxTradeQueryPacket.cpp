#include "trade/query/AxTradeQueryPacket.h"

namespace ax {

AxTradeQueryPacket::AxTradeQueryPacket(int subSysNo, int funId)
    : subSysNo_(subSysNo), funId_(funId), packet_(std::make_shared<AxTradePacket>(funId)), request_(true)
{
    // The trade packet's own family default is the securities counter: the caller's
    // system number is the one the query goes to.
    packet_->setSubSystemNo(subSysNo);
}

std::unique_ptr<AxTradeQueryPacket> AxTradeQueryPacket::initWithStream(const AxByteData* body)
{
    std::unique_ptr<AxTradeQueryPacket> r(new AxTradeQueryPacket());
    if (body)
        r->packet_ = std::make_shared<AxTradePacket>(AxFromStream{}, *body);
    return r;
}

void AxTradeQueryPacket::setValue(const std::optional<QString>& value, const QString& column)
{
    if (!value || value->isNull() || column.isEmpty())
        return;
    for (auto& [name, v] : params_)
        if (name == column) {
            v = *value;
            return;
        }
    params_.append({column, *value});
}

std::optional<QString> AxTradeQueryPacket::parameter(const QString& column) const
{
    for (const auto& [name, v] : params_)
        if (name == column)
            return v;
    return std::nullopt;
}

std::shared_ptr<AxTradePacket> AxTradeQueryPacket::tablePacket()
{
    if (!request_ || built_ || params_.isEmpty())
        return packet_;
    built_ = true;
    for (const auto& p : params_)
        packet_->addStringColumn(p.first);
    packet_->appendRow();
    packet_->locateRow(1);
    for (const auto& [name, v] : params_)
        packet_->setStringValue(v, name);
    return packet_;
}

bool AxTradeQueryPacket::hasRow(int datasetRow) const { return packet_ && packet_->getRowCount() > datasetRow; }

int AxTradeQueryPacket::contentRowCount() const { return (packet_ ? packet_->getRowCount() : 1) - 3; }

std::optional<QStringList> AxTradeQueryPacket::titleRow(int datasetRow) const
{
    if (!hasRow(datasetRow))
        return std::nullopt;
    packet_->locateRow(datasetRow);
    QStringList out;
    const int n = packet_->getColumnCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << packet_->bizTable().getStringWithIndex(i).value_or(QString());
    return out;
}

std::optional<QString> AxTradeQueryPacket::titleOf(int datasetRow, const QString& column) const
{
    if (!hasRow(datasetRow) || !packet_->isExistsColumn(column))
        return std::nullopt;
    packet_->locateRow(datasetRow);
    return packet_->bizTable().getString(column);
}

std::optional<QStringList> AxTradeQueryPacket::fullTitles() const { return titleRow(1); }
std::optional<QStringList> AxTradeQueryPacket::shortTitles() const { return titleRow(2); }
std::optional<QString> AxTradeQueryPacket::fullTitleWithColumn(const QString& c) const { return titleOf(1, c); }
std::optional<QString> AxTradeQueryPacket::shortTitleWithColumn(const QString& c) const { return titleOf(2, c); }

std::optional<QStringList> AxTradeQueryPacket::fullContentsAtRow(int row) const
{
    if (row < 0)
        return std::nullopt;
    return titleRow(row + 3);
}

std::optional<QStringList> AxTradeQueryPacket::shortContentsAtRow(int row) const
{
    if (row < 0 || !hasRow(row + 3))
        return std::nullopt;
    const QStringList titles = *shortTitles();
    packet_->locateRow(row + 3);
    QStringList out;
    for (int i = 0; i < titles.size(); ++i)
        if (!titles[i].isEmpty())
            out << packet_->bizTable().getStringWithIndex(i).value_or(QString());
    return out;
}

std::optional<QString> AxTradeQueryPacket::contentAtRow(int row, const QString& column) const
{
    if (row < 0 || !hasRow(row + 3))
        return std::nullopt;
    packet_->locateRow(row + 3);
    return packet_->bizTable().getString(column);
}

std::optional<QString> AxTradeQueryPacket::contentAtRow(int row, int index) const
{
    if (row < 0 || index < 0 || !hasRow(row + 3) || index >= packet_->getColumnCount())
        return std::nullopt;
    const int keep = packet_->getCurrentRow();
    packet_->locateRow(row + 3);
    std::optional<QString> v = packet_->bizTable().getStringWithIndex(index);
    packet_->locateRow(keep);
    return v;
}

std::optional<QList<std::optional<QString>>> AxTradeQueryPacket::cellsAtRow(int row) const
{
    if (row < 0 || !hasRow(row + 3))
        return std::nullopt;
    packet_->locateRow(row + 3);
    const int n = packet_->getColumnCount();
    QList<std::optional<QString>> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << packet_->bizTable().getStringWithIndex(i);
    return out;
}

QStringList AxTradeQueryPacket::columnNames() const { return packet_ ? packet_->getTableHeadNames() : QStringList(); }

int AxTradeQueryPacket::columnIndex(const QString& column) const
{
    return packet_ ? packet_->bizTable().findColumn(column) : -1;
}

} // namespace ax
