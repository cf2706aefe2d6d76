#pragma once
// The field request (0x040F) and its answer: for every code, the value of every listed
// field id, each in the width its id prescribes (axFieldForm). Also AxFieldBean, the
// row reader of the same encoding used by the custom sort answers.
//
// The values are kept in an AxFieldGrid (one compact row per code, values decoded when
// asked for). Every value is decoded inside a view of exactly its own bytes, so a
// length-prefixed value (the option record included) can never read past its field or
// the body; a code block cut short is dropped, and an id count that the body cannot
// hold makes the answer empty.
#include "quote/protocol/answers/AxFieldForm.h"
#include "quote/protocol/answers/AxFieldGrid.h"
#include "quote/protocol/frame/AxQuotePacket.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

class AxQuoteFieldAnsData final : public AxAnswerData {
public:
    explicit AxQuoteFieldAnsData(AxByteData& stream);

    // One row per code, in the order the codes first came.
    const AxFieldGrid& arrFieldBeans() const { return grid_; }
    const std::vector<int>& fieldIds() const { return grid_.fieldIds(); }
    std::optional<AxFieldRowView> rowOf(const AxCodeInfo& code) const { return grid_.find(code); }

    std::int32_t getIntValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::int64_t getLongValueByCodeInfo(const AxCodeInfo& code, int id) const;
    float getFloatValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::int16_t getShortValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::optional<QString> getStringValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::optional<AxQuoteFieldBean> getValueByCodeEx(const AxCodeInfo& code, int id) const;

    // Named getters: X(name, id, kind) with kind String, Int, Long, Float, Short.
#define AX_FIELD_GETTERS(X)                                                                        \
    X(getStockNameWidthEx, 1, String) X(getLongStockNameWidthEx, -17, String)                      \
    X(getFCTypeNameWithEx, -18, String) X(getLastClosePriceWidthEx, 2, Int)                        \
    X(getFiveDayVolumnWidthEx, 3, Int) X(getUpLimitWithCodeEx, 4, Float)                           \
    X(getDownLimitWithCodeEx, 5, Float) X(getPublicationDateEx, 6, Int)                            \
    X(getCurrentQuarterEx, 7, Float) X(getCapitalizationTotalEx, 8, Float)                         \
    X(getCapitalizationPassBWidthEx, 12, Float) X(getCapitalizationPassAWidthEx, 14, Float)        \
    X(getFinanceTotalAssetsEx, 17, Float) X(getFinanceCurrentAssetsEx, 18, Float)                  \
    X(getFinanceYieldEx, 31, Float) X(getPerIncomeWithCodeEx, 40, Float)                           \
    X(getFinancePerAssetsEx, 41, Float) X(getFinanceAdjuperAssetsEx, 42, Float)                    \
    X(getFinanceAssetsYieldEx, 44, Float) X(getOpenPriceWithCodeEx, 46, Int)                       \
    X(getMaxPriceWithCodeEx, 47, Int) X(getMinPriceWithCodeEx, 48, Int)                            \
    X(getNewPriceWithCodeEx, 49, Int) X(getAmountWidthEx, 50, Long) X(getMoneyWithCodeEx, 51, Long) \
    X(getBuyPrice1WithCodeEx, 52, Int) X(getBuyPrice2WithCodeEx, 54, Int)                          \
    X(getBuyPrice3WithCodeEx, 56, Int) X(getBuyPrice4WithCodeEx, 58, Int)                          \
    X(getBuyPrice5WithCodeEx, 60, Int) X(getBuyCount1WithCodeEx, 53, Long)                         \
    X(getBuyCount2WithCodeEx, 55, Long) X(getBuyCount3WithCodeEx, 57, Long)                        \
    X(getBuyCount4WithCodeEx, 59, Long) X(getBuyCount5WithCodeEx, 61, Long)                        \
    X(getSellPrice1WithCodeEx, 62, Int) X(getSellPrice2WithCodeEx, 64, Int)                        \
    X(getSellPrice3WithCodeEx, 66, Int) X(getSellPrice4WithCodeEx, 68, Int)                        \
    X(getSellPrice5WithCodeEx, 70, Int) X(getSellCount1WithCodeEx, 63, Long)                       \
    X(getSellCount2WithCodeEx, 65, Long) X(getSellCount3WithCodeEx, 67, Long)                      \
    X(getSellCount4WithCodeEx, 69, Long) X(getSellCount5WithCodeEx, 71, Long)                      \
    X(getHandWithCodeEx, 72, Int) X(getPrevSettlementPriceEx, 77, Int)                             \
    X(getSettlementPriceEx, 78, Int) X(getPreChiCangWithCodeEx, 84, Int)                           \
    X(getTimeWidthEx, 93, Short) X(getRiseCountWithCodeEx, 94, Short)                              \
    X(getFallCountWithCodeEx, 95, Short) X(getTotalStockWithCodeEx, 96, Short)                     \
    X(getChiCangWithCodeEx, 98, Int) X(getCurrentWithCodeEx, 99, Long) X(getOutsideEx, 100, Long)  \
    X(getOutsideWithCodeEx, 100, Int) X(getInsideEx, 101, Long) X(getTodayDDXEx, 102, Float)       \
    X(getThreeDayDDXEx, 103, Float) X(getTenDayDDXEx, 104, Float) X(getFundMainDDXEx, 105, Float)  \
    X(getCapitalizationRiseSpeedEx, 106, Float) X(getStopFlagEx, 118, Int) X(getOPTotal, -10, Float) \
    X(getDJMaxPriceWithCodeEx, -11, Int) X(getDbNewPriceWithCodeEX, -1, Long)                      \
    X(getDbListPriceWithCodeEX, -2, Long) X(getDbMarginRatioWithCodeEx, -3, Int)                   \
    X(getDbDefaultRatioWithCodeEx, -4, Int) X(getDbListDateWithCodeEx, -5, Int)                    \
    X(getDbValidListingTimeWithCodeEX, -6, Long) X(getDbCompleteEndTimeWithCodeEX, -7, Long)       \
    X(getDbLatestTimeWithCodeEX, -8, Long) X(getDbSpecialMarkerWithCodeEX, -9, Long)               \
    X(getAHExchangeRateEx, -20, Long) X(getAHPremiumEx, -21, Long) X(getAHPremiumRateEx, -22, Long)

#define AX_FIELD_TYPE_String std::optional<QString>
#define AX_FIELD_TYPE_Int std::int32_t
#define AX_FIELD_TYPE_Long std::int64_t
#define AX_FIELD_TYPE_Float float
#define AX_FIELD_TYPE_Short std::int16_t
#define AX_FIELD_CALL_String getStringValueByCodeInfo
#define AX_FIELD_CALL_Int getIntValueByCodeInfo
#define AX_FIELD_CALL_Long getLongValueByCodeInfo
#define AX_FIELD_CALL_Float getFloatValueByCodeInfo
#define AX_FIELD_CALL_Short getShortValueByCodeInfo
#define AX_FIELD_GETTER(name, id, kind) \
    AX_FIELD_TYPE_##kind name(const AxCodeInfo& code) const { return AX_FIELD_CALL_##kind(code, id); }
    AX_FIELD_GETTERS(AX_FIELD_GETTER)
#undef AX_FIELD_GETTER

    std::shared_ptr<const AxOptionInfo> getOptionInfoEx(const AxCodeInfo& code) const;
    // False when the id count did not fit the body.
    bool isValid() const { return valid_; }

private:
    AxFieldGrid grid_;
    bool valid_ = false;
};

class AxQuoteFieldPacket final : public AxQuotePacket {
public:
    // A request: function id and head type 0x040F. Codes with addReqData, ids with
    // addReqField (one byte each).
    AxQuoteFieldPacket();
    AxQuoteFieldPacket(AxFromStream, const AxByteData& body);
    const AxQuoteFieldAnsData* getAnsFieldData() const;

protected:
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
};

// One row of a custom sort answer: a code record and the values that decoded.
class AxFieldBean {
public:
    // Reads the code and one value per id (normal form); false, with no row, when the
    // row was cut short.
    bool resolveDataStream(AxByteData& stream, const std::vector<int>& ids) { return resolve(stream, ids, false); }
    // The same in the 64-bit form (layered-market sort).
    bool resolveDataStreamForLayer(AxByteData& stream, const std::vector<int>& ids) { return resolve(stream, ids, true); }

    bool isResolved() const { return !grid_.empty(); }
    // The row read; empty (code type 0, no values) before a row was read.
    AxFieldRowView fieldDict() const { return grid_.row(0); }
    operator AxFieldRowView() const { return fieldDict(); }
    AxCodeInfo codeInfo() const { return fieldDict().codeInfo(); }
    std::optional<AxQuoteFieldBean> value(int id) const { return fieldDict().value(id); }
    std::int64_t intValue(int id) const { return fieldDict().intValue(id); }
    double doubleValue(int id) const { return fieldDict().doubleValue(id); }

private:
    bool resolve(AxByteData& stream, const std::vector<int>& ids, bool form64);
    AxFieldGrid grid_;
};

} // namespace ax
