#pragma once
// The generic query record: a list query keyed only by (system, function) with string
// conditions named as wire columns, and its titled answer. In the answer's dataset row 0
// names the columns, row 1 holds each column's full title ("" = in no detail view), row 2
// its short title ("" = not in the list), and content row n is dataset row n + 3.
//
// No accessor fails loudly: a missing row, column or value yields nothing and the caller
// puts its own placeholder.
#include "network/AxTradePacket.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace ax {

class AxTradeQueryPacket {
public:
    // initWithSubSysNo:funId: a request to exactly that system (103, 112, 18, 104 ...).
    AxTradeQueryPacket(int subSysNo, int funId);
    // initWithStream: an answer; without a body the record wraps no packet.
    static std::unique_ptr<AxTradeQueryPacket> initWithStream(const AxByteData* body);

    // A null value is ignored (the column is not sent); a second value replaces the first.
    void setValue(const std::optional<QString>& value, const QString& column);
    // The request's parameters in first-set order.
    const QList<std::pair<QString, QString>>& parameters() const { return params_; }
    std::optional<QString> parameter(const QString& column) const;

    // The wire packet. On a request record it first builds the request table from the
    // parameters, once: taking it again returns the same one-row table.
    std::shared_ptr<AxTradePacket> tablePacket();
    int subSystemNo() const { return subSysNo_; }
    int functionId() const { return funId_; }

    // Signed: -2 without any record, -1 with the full titles only; < 1 means empty.
    int contentRowCount() const;
    std::optional<QStringList> fullTitles() const;
    std::optional<QStringList> shortTitles() const;
    std::optional<QString> fullTitleWithColumn(const QString& column) const;
    std::optional<QString> shortTitleWithColumn(const QString& column) const;
    // Every value of the row in column order (an empty text where a cell has none).
    std::optional<QStringList> fullContentsAtRow(int row) const;
    // The values of the columns whose short title is not empty.
    std::optional<QStringList> shortContentsAtRow(int row) const;
    std::optional<QString> contentAtRow(int row, const QString& column) const;
    // By column position; leaves the cursor where it was.
    std::optional<QString> contentAtRow(int row, int index) const;
    // Every cell of the row in column order, nothing where a cell holds no value.
    std::optional<QList<std::optional<QString>>> cellsAtRow(int row) const;
    // The answer's column names; its column index of `column` (-1 when absent).
    QStringList columnNames() const;
    int columnIndex(const QString& column) const;

private:
    AxTradeQueryPacket() = default;
    bool hasRow(int datasetRow) const;
    std::optional<QStringList> titleRow(int datasetRow) const;
    std::optional<QString> titleOf(int datasetRow, const QString& column) const;

    int subSysNo_ = 0;
    int funId_ = 0;
    std::shared_ptr<AxTradePacket> packet_;
    QList<std::pair<QString, QString>> params_;
    bool request_ = false;
    bool built_ = false;
};

} // namespace ax
