#pragma once
// Canned answer datasets written byte by byte from the wire layout, so that packet
// tests do not depend on the dataset's own packer: head, column descriptors, cells.
#include "network/AxByteData.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace axtest {

struct CannedColumn {
    QString name;
    char type; // 'S', 'I', 'L', 'D' or 'R'
};

// Rows hold one QVariant per column; an invalid QVariant writes an empty cell. Text
// cells are written as UTF-8, numbers as decimal text, 'R' cells as length + bytes.
inline ax::AxByteData cannedDataset(const std::vector<CannedColumn>& columns,
                                    const std::vector<QVariantList>& rows)
{
    QByteArray b;
    auto be32 = [&b](quint32 v) {
        b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    };
    b.append("\x21\x00\x03\x00", 4);
    be32(static_cast<quint32>(columns.size()));
    be32(static_cast<quint32>(rows.size()));
    b.append(QByteArray(8, '\0'));
    for (const CannedColumn& c : columns) {
        b.append(c.name.toUtf8()).append('\0').append(c.type);
        b.append("\x00\x04\x00\x00", 4); // length 1024, little-endian
        b.append(char(100));            // precision
    }
    for (const QVariantList& row : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const QVariant v = i < size_t(row.size()) ? row.at(int(i)) : QVariant();
            if (columns[i].type == 'R') {
                const QByteArray raw = v.toByteArray();
                be32(static_cast<quint32>(raw.size()));
                b.append(raw).append('\0');
            } else {
                if (v.isValid())
                    b.append(v.toString().toUtf8());
                b.append('\0');
            }
        }
    }
    return ax::AxByteData::initWith(b.constData(), int(b.size()));
}

inline QByteArray bytesOf(const ax::AxByteData& d)
{
    return QByteArray(reinterpret_cast<const char*>(d.data()), d.getDatalen());
}

} // namespace axtest
