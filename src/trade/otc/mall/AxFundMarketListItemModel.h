#pragma once
// One row of the product mall: the mall and list pages fill it from a list answer of
// the product server, a row cell shows it, and the detail page a tap opens gets a copy
// and completes it from its detail answer. A plain value: a copy keeps every field.
//
// AxMallRow reads one answer row into a record, by the list the row came from; the
// figures follow the product's profit mode ("0" net value, "1" money fund, "2" expected
// yield) as the lists' tables give them.
#include <QMap>
#include <QMetaType>
#include <QString>
#include <functional>

namespace ax {

struct AxFundInfo {
    QString fundType, fundName, fundCode;
    // initFundInfo:Code:Type: each value trimmed of surrounding white space.
    static AxFundInfo initFundInfo(const QString& name, const QString& code, const QString& type);
    bool operator==(const AxFundInfo&) const = default;
};

struct AxFundMarketListItemModel {
    QString kindPage; // "cprl", "tz_lc", "tz_jj", "rz", "mlt_bank", "mlt_service"
    QString fundCode, fundname, productName, prodProfitMode;
    QString sevenProfitPerYear, profitPerMillion, sevenProfitPerYearTitle, profitPerMillionTitle;
    QString risk, riskHint, yearYieldRate;
    QString productKind, productStatus, productUpperDate, productIntroduction, productType;
    QString fundCompany, fundSize;
    QString productExpire, expectedYield, buyMinVal, productId, sevenProfitPerYearInPercent, managemnetFee,
        trustTeeFee, issueOrganization, fundManager, sort;
    AxFundInfo fundInfo;

    bool operator==(const AxFundMarketListItemModel&) const = default;
};

// How the two figures of a profit mode are written.
enum class AxFigureStyle {
    Invest,             // the mall's, its wealth and fund lists': mode 2 "起购金额" with two decimals, "--"
                        // when empty (as the product's detail and order page show it)
    Financing,          // the financing tab's own captions; mode 2 the raw yield, no second figure
};

// A column of the answer row being read ("" when the answer lacks it).
using AxRowColumn = std::function<QString(const char* column)>;

// Fills the captions and figures of `m` from the row by `mode`; a mode other than "0",
// "1", "2" leaves them as they are.
void fillFiguresByProfitMode(AxFundMarketListItemModel& m, const QString& mode, const AxRowColumn& column,
                             AxFigureStyle style);

// The record of one list row.
struct AxMallRow {
    // None: a list page of an unknown title, whose records stay empty.
    enum class List { Calendar, Wealth, Fund, Financing, Bank, Service, None };
    explicit AxMallRow(List l, AxFigureStyle s = AxFigureStyle::Invest) : list(l), style(s) {}
    List list;
    AxFigureStyle style;
    // The mode-2 mall edition: wealth rows show their yearly yield in the third column.
    bool yieldAsRisk = false;
    // Bank rows: "起购金额" in amount units (the list page) rather than two decimals.
    bool bankStartInUnits = false;
    // Service rows: the configured term in months by product code.
    QMap<QString, QString> terms;

    AxFundMarketListItemModel read(const AxRowColumn& column) const;
};

// The part of "products_mall_mode" before its first ":".
QString productsMallMode();

} // namespace ax

Q_DECLARE_METATYPE(ax::AxFundMarketListItemModel)
