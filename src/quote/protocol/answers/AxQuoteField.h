#pragma once
// The field request (0x040F) and its answer: for every code, the value of every listed
// field id, each in the width its id prescribes (axFieldForm). Also the option record
// of field 117 and AxFieldBean, the row reader of the same encoding used by the custom
// sort answers.
//
// Every value is decoded inside a view of exactly its own bytes, so a length-prefixed
// value (the option record included) can never read past its field or the body; a
// code block cut short is dropped, and an id count that the body cannot hold makes the
// answer empty.
#include "quote/protocol/frame/AxQuotePacket.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ax {

enum class AxFieldKind : std::uint8_t {
    Text,       // UTF-8, text slot
    NumberText, // UTF-8 kept in the number slot
    Skip,       // bytes consumed, no value
    I32, F32, U32, I16, U8, I64,
    Code,       // an 8-byte code info
    Option,     // AxOptionInfo, 2-byte length prefix
};

struct AxFieldForm {
    AxFieldKind kind;
    int size; // bytes of a fixed value; -1: 1-byte length prefix; -2: 2-byte length prefix
};

// The wire form of a field id in the normal form or the 64-bit form (layered sort).
AxFieldForm axFieldForm(int id, bool form64 = false);

// The option terms carried in field 117.
class AxOptionInfo {
public:
    // Reads the record from exactly `bytes`; a text or number that does not fit ends
    // the record (fields after it stay empty/0).
    static AxOptionInfo fromBytes(std::span<const std::uint8_t> bytes);
    // Wire bytes (peer side and tests).
    QByteArray toBytes() const;

    std::int32_t exerciseDate = 0;
    std::int32_t expireDate = 0;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
    QString optionType;
    QString callPut;
    QString securityName;
    QString securityCode;
    std::int32_t exercisePrice = 0;
    QString statusFlag;
    std::int32_t optionUnit = 0;
    std::int32_t preColsePrice = 0;
    std::int32_t hand = 0;
    std::int16_t length = 0;

    const QString& getOptionType() const { return optionType; }
    const QString& getCallPut() const { return callPut; }
};

// One typed cell: a number slot (integers, floats, number texts, code infos), a text
// slot or an object slot (option record); at most one is filled.
class AxQuoteFieldBean {
public:
    using Number = std::variant<std::monostate, std::int64_t, float, QString, AxCodeInfo>;

    AxQuoteFieldBean() = default;
    // Decodes `bytes` (exactly the value's bytes) by the form of `id`.
    static AxQuoteFieldBean decode(int id, std::span<const std::uint8_t> bytes, bool form64 = false);
    static AxQuoteFieldBean ofNumber(Number n) { AxQuoteFieldBean b; b.number_ = std::move(n); return b; }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(number_) && !text_ && !object_; }
    const Number& getNumberData() const { return number_; }
    const std::optional<QString>& getStringData() const { return text_; }
    const std::shared_ptr<const AxOptionInfo>& getObjectData() const { return object_; }
    // The number slot, else the text slot, else the object slot, as a QVariant.
    QVariant getData() const;

    // The number slot as an integer: floats truncate, number texts give their leading
    // decimal integer; 0 otherwise.
    std::int64_t asInt64() const;
    double asDouble() const;

private:
    Number number_;
    std::optional<QString> text_;
    std::shared_ptr<const AxOptionInfo> object_;
};

// The cells of one code, in answer order.
struct AxFieldRow {
    AxCodeInfo code;
    std::vector<std::pair<int, AxQuoteFieldBean>> cells;
    const AxQuoteFieldBean* find(int id) const;
};

// Reads one value of `id` at the read position into `out`. False (position unmoved)
// when the value does not fit the unread bytes.
bool axReadFieldValue(AxByteData& stream, int id, bool form64, std::optional<AxQuoteFieldBean>& out);

class AxQuoteFieldAnsData final : public AxAnswerData {
public:
    explicit AxQuoteFieldAnsData(AxByteData& stream);

    const std::unordered_map<AxCodeInfo, AxFieldRow>& arrFieldBeans() const { return rows_; }
    const std::vector<int>& fieldIds() const { return ids_; }
    const AxFieldRow* rowOf(const AxCodeInfo& code) const;

    std::int32_t getIntValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::int64_t getLongValueByCodeInfo(const AxCodeInfo& code, int id) const;
    float getFloatValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::int16_t getShortValueByCodeInfo(const AxCodeInfo& code, int id) const;
    std::optional<QString> getStringValueByCodeInfo(const AxCodeInfo& code, int id) const;
    const AxQuoteFieldBean* getValueByCodeEx(const AxCodeInfo& code, int id) const;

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

    const AxOptionInfo* getOptionInfoEx(const AxCodeInfo& code) const;
    // False when the id count did not fit the body.
    bool isValid() const { return valid_; }

private:
    std::vector<int> ids_;
    std::unordered_map<AxCodeInfo, AxFieldRow> rows_;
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
    // Reads the code and one value per id (normal form); false when the row was cut
    // short (the values read so far are kept).
    bool resolveDataStream(AxByteData& stream, const std::vector<int>& ids) { return resolve(stream, ids, false); }
    // The same in the 64-bit form (layered-market sort).
    bool resolveDataStreamForLayer(AxByteData& stream, const std::vector<int>& ids) { return resolve(stream, ids, true); }

    const AxCodeInfo& codeInfo() const { return codeInfo_; }
    const AxFieldRow& fieldDict() const { return row_; }
    const AxQuoteFieldBean* value(int id) const { return row_.find(id); }
    std::int64_t intValue(int id) const;
    double doubleValue(int id) const;
    AxFieldRow& mutableRow() { return row_; }

private:
    bool resolve(AxByteData& stream, const std::vector<int>& ids, bool form64);
    AxCodeInfo codeInfo_;
    AxFieldRow row_;
};

} // namespace ax
