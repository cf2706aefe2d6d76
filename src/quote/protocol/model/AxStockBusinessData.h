#pragma once
// Quote row models: one row per security of a quote list, filled from one row of a
// custom sort answer (a row of an AxFieldGrid, or an AxFieldBean), formatted with the
// stock model's texts.
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QVariantList>
#include <memory>

namespace ax {

class AxStockBusinessData2 {
public:
    // Fills a row from a sort answer row; `listMarketType` is the market type of the
    // list (0x3203 fills the bidding fields).
    static AxStockBusinessData2 fromFieldRow(const AxFieldRowView& row, std::int32_t listMarketType);

    std::shared_ptr<AxStockStaticInfo> staticInfo;
    std::shared_ptr<const AxOptionInfo> optionInfo;
    std::optional<AxCodeInfo> codeInfo;
    double newPrice = 0, maxPrice = 0, minPrice = 0, volume = 0, money = 0, time = 0;
    double weiBi = 0;
    double ddx1 = 0, ddx3 = 0, ddx10 = 0, fundMain = 0;
    double riZeng = 0;
    std::int64_t chiChang = 0, preChiChang = 0;
    double jieShuan = 0, preJieShuan = 0;
    float zhangsu = 0;
    double buyPrice = 0, sellPrice = 0, buyCount = 0, sellCount = 0;
    std::int64_t dbNewPrice = 0, dbLatestTime = 0;
    std::int32_t dbListDate = 0;
    std::int64_t dbListPrice = 0;
    std::int32_t dbMarginRatio = 0;
    std::int64_t dbValidListingTime = 0, dbCompleteEndTime = 0;
    std::int64_t dbListRemainTime = 0, dbFillMoneyRemainTime = 0;
};

// The older row of one sortable table layout.
class AxStockBusinessData {
public:
    static AxStockBusinessData fromFieldRow(const AxFieldRowView& row);

    std::shared_ptr<AxStockStaticInfo> staticInfo;
    std::shared_ptr<const AxOptionInfo> optionInfo;
    double newPrice = 0, maxPrice = 0, minPrice = 0, volume = 0, money = 0, time = 0;
    double weiBi = 0;
    double ddx1 = 0, ddx3 = 0, ddx10 = 0, fundMain = 0;
    double riZeng = 0;
    std::int32_t chiChang = 0, preChiChang = 0;
    double jieShuan = 0, preJieShuan = 0;
    float zhangsu = 0;
    double buyPrice = 0, sellPrice = 0, buyCount = 0, sellCount = 0;
};

// Column lists of the quote lists, kept by the settings store; none is filled.
struct AxStockTableConfig {
    QVariantList rankItems, blockItems, futureItems, hkItems;
};

} // namespace ax
