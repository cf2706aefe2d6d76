#pragma once
// The position pane's model: the rows of a generic query answer with the row's key fields
// taken by function id, rows that differ from filterDict dropped, and for the two OTC
// reservation product lists only the products that allow the chosen business.
#include "trade/query/AxTradeQueryPacket.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace ax {

class AxStockQueryRowData {
public:
    QString codeValue;
    QString gainLoss;
    QStringList dataArray; // the kept columns' values in the model's full-title order, trimmed
    QString compactId, initDate, exchangType, stockAccount, compactAmount;
    QMap<QString, QString> dic;
    QString quoteType, entrustNumber, reportDate, invPromissNo, tradeAccount, otcFirmId;
    QStringList titles;
    std::optional<QString> enAllowBusin;
    QString availableSell;

    // "" for a position outside the values.
    QString valueOfColumn(int n) const { return n < 0 || n >= dataArray.size() ? QString() : dataArray[n]; }
    void addData(const QString& v) { dataArray << v; }
    void addTitles(const QString& t) { titles << t; }
    int count() const { return static_cast<int>(dataArray.size()); }
};

class AxStockQueryDataModel {
public:
    // Products of reservation list 10070 allow subscription "49020" or purchase "49021";
    // of 10077 redemption "49022".
    void loadDataFromPacket(const AxTradeQueryPacket& packet, int functionId);

    int count() const;
    // Nothing for a row outside the shown list.
    AxStockQueryRowData* rowDataOfRow(int n) const;
    QString fullTitleOfColumn(int n) const;
    QString shortTitleOfColumn(int n) const;

    // Absent after an answer whose title records differ in length (or lack one).
    const std::optional<QStringList>& fullTitleArray() const { return fullTitleArray_; }
    const std::optional<QStringList>& shortTitleArray() const { return shortTitleArray_; }
    const std::optional<QList<int>>& shortTitleIdxArray() const { return shortTitleIdxArray_; }
    const std::optional<QList<int>>& shortIdxArray() const { return shortIdxArray_; }
    const QList<std::shared_ptr<AxStockQueryRowData>>& rowArray() const { return rowArray_; }
    int number() const { return number_; }
    QString yuYueType() const { return yuYueType_; }
    void setYuYueType(const QString& t) { yuYueType_ = t; }
    const QMap<QString, QString>& filterDict() const { return filterDict_; }
    void setFilterDict(const QMap<QString, QString>& f) { filterDict_ = f; }

private:
    const QList<std::shared_ptr<AxStockQueryRowData>>* shownList() const;

    std::optional<QStringList> fullTitleArray_, shortTitleArray_;
    std::optional<QList<int>> shortTitleIdxArray_, shortIdxArray_;
    QList<std::shared_ptr<AxStockQueryRowData>> rowArray_, yuYueScription_, yuYuePurchase_, yuYueRedeem_;
    QString yuYueType_;
    int number_ = 0;
    QMap<QString, QString> filterDict_;
};

} // namespace ax
