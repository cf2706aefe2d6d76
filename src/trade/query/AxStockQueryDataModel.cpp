#include "trade/query/AxStockQueryDataModel.h"

#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {
constexpr int kReservationSubscribePurchase = 10070, kReservationRedeem = 10077;

struct KeyField {
    QString AxStockQueryRowData::*field;
    const char* column;
};

// The key fields of a row by function id; every other function takes "stock_code".
QList<KeyField> keyFieldsOf(int functionId)
{
    using R = AxStockQueryRowData;
    switch (functionId) {
    case 403:
        return {{&R::codeValue, "stock_code"}, {&R::exchangType, "exchange_type"}, {&R::stockAccount, "stock_account"}};
    case 6177: return {};
    case 9019:
        return {{&R::codeValue, "stock_code"}, {&R::compactId, "cashcompact_id"}, {&R::compactAmount, "compact_balance"}};
    case 9056:
        return {{&R::codeValue, "stock_code"},       {&R::compactId, "compact_id"},
                {&R::initDate, "init_date"},         {&R::exchangType, "exchange_type"},
                {&R::stockAccount, "stock_account"}, {&R::compactAmount, "compact_amount"}};
    case 10070:
    case 10077:
    case 10400:
    case 10401:
    case 10451:
    case 834007: return {{&R::codeValue, "prod_code"}};
    case 28516:
    case 28520: return {{&R::codeValue, "component_code"}};
    default: return {{&R::codeValue, "stock_code"}};
    }
}

QStringList dicColumnsOf(int functionId)
{
    if (functionId == 6177)
        return {QStringLiteral("trans_type")};
    if (functionId == 28516 || functionId == 28520)
        return {QStringLiteral("component_code"), QStringLiteral("component_name"), QStringLiteral("entrust_balance"),
                QStringLiteral("serial_no"),      QStringLiteral("exchange_type"),  QStringLiteral("entrust_date"),
                QStringLiteral("stock_account")};
    return {};
}

bool allows(const std::optional<QString>& allowed, const char* business)
{
    return !allowed || allowed->isEmpty() || allowed->contains(QLatin1String(business));
}
} // namespace

void AxStockQueryDataModel::loadDataFromPacket(const AxTradeQueryPacket& packet, int functionId)
{
    rowArray_.clear();
    yuYueScription_.clear();
    yuYuePurchase_.clear();
    yuYueRedeem_.clear();
    number_ = functionId;
    const QStringList full = packet.fullTitles().value_or(QStringList());
    const std::optional<QStringList> shortTitles = packet.shortTitles();
    if (!packet.fullTitles() || !shortTitles || full.size() != shortTitles->size()) {
        fullTitleArray_.reset();
        shortTitleArray_.reset();
        shortTitleIdxArray_.reset();
        shortIdxArray_.reset();
        return;
    }
    QStringList newFull, newShort;
    QList<int> kept, shortIdx, shortPos;
    for (int i = 0; i < full.size(); ++i) {
        if (!shortTitles->at(i).isEmpty()) {
            newFull << full[i];
            kept << i;
            newShort << shortTitles->at(i);
            shortIdx << i;
            shortPos << static_cast<int>(newFull.size() - 1);
        } else if (!full[i].isEmpty()) {
            newFull << full[i];
            kept << i;
        }
    }
    const QList<KeyField> keys = keyFieldsOf(functionId);
    const QStringList dicColumns = dicColumnsOf(functionId);
    auto text = [&](int r, const char* column) {
        return packet.contentAtRow(r, QString::fromLatin1(column)).value_or(QString());
    };
    const int n = packet.contentRowCount();
    for (int r = 0; r < n; ++r) {
        bool keep = true;
        for (auto it = filterDict_.cbegin(); keep && it != filterDict_.cend(); ++it) {
            const std::optional<QString> v = packet.contentAtRow(r, it.key());
            keep = v && *v == it.value();
        }
        if (!keep)
            continue;
        auto row = std::make_shared<AxStockQueryRowData>();
        for (const KeyField& k : keys)
            (*row).*(k.field) = text(r, k.column);
        for (const QString& c : dicColumns)
            row->dic.insert(c, packet.contentAtRow(r, c).value_or(QString()));
        if (functionId == kReservationSubscribePurchase || functionId == kReservationRedeem)
            row->enAllowBusin = packet.contentAtRow(r, QStringLiteral("en_allow_busin"));
        row->gainLoss = text(r, "income_balance");
        row->availableSell = text(r, "enable_amount");
        for (int i : kept)
            row->addData(packet.contentAtRow(r, i).value_or(QString()).trimmed());
        row->titles = newFull;
        yuYueType_ = AxTradeConfigration::sharedManager().yuYueType();
        if (functionId == kReservationSubscribePurchase && yuYueType_ == QLatin1String("subscribe")) {
            if (allows(row->enAllowBusin, "49020"))
                yuYueScription_ << row;
        } else if (functionId == kReservationSubscribePurchase && yuYueType_ == QLatin1String("purchase")) {
            if (allows(row->enAllowBusin, "49021"))
                yuYuePurchase_ << row;
        } else if (functionId == kReservationRedeem && yuYueType_ == QLatin1String("redeem")) {
            if (allows(row->enAllowBusin, "49022"))
                yuYueRedeem_ << row;
        } else {
            rowArray_ << row;
        }
    }
    fullTitleArray_ = newFull;
    shortTitleArray_ = newShort;
    shortTitleIdxArray_ = shortIdx;
    shortIdxArray_ = shortPos;
}

const QList<std::shared_ptr<AxStockQueryRowData>>* AxStockQueryDataModel::shownList() const
{
    if (yuYueType_ == QLatin1String("subscribe") && number_ == kReservationSubscribePurchase)
        return &yuYueScription_;
    if (yuYueType_ == QLatin1String("purchase") && number_ == kReservationSubscribePurchase)
        return &yuYuePurchase_;
    if (yuYueType_ == QLatin1String("redeem") && number_ == kReservationRedeem)
        return &yuYueRedeem_;
    return &rowArray_;
}

int AxStockQueryDataModel::count() const { return static_cast<int>(shownList()->size()); }

AxStockQueryRowData* AxStockQueryDataModel::rowDataOfRow(int n) const
{
    if (n < 0)
        return nullptr;
    const QList<std::shared_ptr<AxStockQueryRowData>>* list = shownList();
    return n < list->size() ? list->at(n).get() : nullptr;
}

QString AxStockQueryDataModel::fullTitleOfColumn(int n) const
{
    return fullTitleArray_ && n >= 0 && n < fullTitleArray_->size() ? fullTitleArray_->at(n) : QString();
}

QString AxStockQueryDataModel::shortTitleOfColumn(int n) const
{
    return shortTitleArray_ && n >= 0 && n < shortTitleArray_->size() ? shortTitleArray_->at(n) : QString();
}

} // namespace ax
