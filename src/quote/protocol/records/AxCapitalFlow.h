#pragma once
// Capital-flow answers (pushed with function 105): per security and time window, the
// money and volume that moved in and out, for all orders and by order size.
#include "quote/protocol/frame/AxAnswerData.h"
#include "quote/protocol/records/AxRecordLayouts.h"

#include <QChar>
#include <array>
#include <optional>
#include <vector>

namespace ax {

class AxCapitalFlowDetailData {
public:
    AxCapitalFlowDetailData() : values_(axCapitalFlowDetailLayout()) {}
    static int getSize() { return 64; }

    float getAmountEven() const { return f(AxSlot::CfAmountEven); }
    float getAmountEvenSum() const { return f(AxSlot::CfAmountEvenSum); }
    float getAmountIn() const { return f(AxSlot::CfAmountIn); }
    float getAmountInSum() const { return f(AxSlot::CfAmountInSum); }
    float getAmountOut() const { return f(AxSlot::CfAmountOut); }
    float getAmountOutSum() const { return f(AxSlot::CfAmountOutSum); }
    float getNetAmount() const { return f(AxSlot::CfNetAmount); }
    float getNetAmountSum() const { return f(AxSlot::CfNetAmountSum); }
    std::int64_t getNetVolume() const { return values_.get(AxSlot::CfNetVolume); }
    std::int64_t getNetVolumeSum() const { return values_.get(AxSlot::CfNetVolumeSum); }
    std::int64_t getVolueEven() const { return values_.get(AxSlot::CfVolumeEven); }
    std::int64_t getVolumeEvenSum() const { return values_.get(AxSlot::CfVolumeEvenSum); }
    std::int64_t getVolumeIn() const { return values_.get(AxSlot::CfVolumeIn); }
    std::int64_t getVolumeInSum() const { return values_.get(AxSlot::CfVolumeInSum); }
    std::int64_t getVolumeOut() const { return values_.get(AxSlot::CfVolumeOut); }
    std::int64_t getVolumeOutSum() const { return values_.get(AxSlot::CfVolumeOutSum); }

    const AxRecordValues& values() const { return values_; }
    AxRecordValues& values() { return values_; }

private:
    float f(AxSlot s) const { return values_.getFloat(s); }
    AxRecordValues values_;
};

class AxCapitalFlowStruct {
public:
    static constexpr int kBlocks = 5; // all, small, middle, large, super-large orders
    AxCapitalFlowStruct() : values_(axCapitalFlowHeadLayout()) {}
    static int getSize() { return 38 + kBlocks * 64; } // 358

    // Reads one whole record; nothing (read position unmoved) when it does not fit.
    static std::optional<AxCapitalFlowStruct> initWithStream(AxByteData& stream);
    // Writes the record (peer side and tests).
    void appendTo(AxByteData& out) const;

    const AxCodeInfo& getStockCode() const { return stockCode_; }
    void setStockCode(const AxCodeInfo& c) { stockCode_ = c; }
    std::int64_t getStartDate() const { return values_.get(AxSlot::CfStartDate); }
    std::int64_t getStartTime() const { return values_.get(AxSlot::CfStartTime); }
    std::int64_t getEndDate() const { return values_.get(AxSlot::CfEndDate); }
    std::int64_t getEndTime() const { return values_.get(AxSlot::CfEndTime); }
    QChar getFreq() const { return QChar(static_cast<char16_t>(values_.get(AxSlot::CfFreq))); }
    float getComparativeAmount() const { return values_.getFloat(AxSlot::CfComparativeAmount); }
    std::int64_t getAmountInCount() const { return values_.get(AxSlot::CfAmountInCount); }
    std::int64_t getAmountOutCount() const { return values_.get(AxSlot::CfAmountOutCount); }
    const AxCapitalFlowDetailData& getMFInfo() const { return blocks_[0]; }
    const AxCapitalFlowDetailData& getSmallMFInfo() const { return blocks_[1]; }
    const AxCapitalFlowDetailData& getMiddleMFInfo() const { return blocks_[2]; }
    const AxCapitalFlowDetailData& getLargeMFInfo() const { return blocks_[3]; }
    const AxCapitalFlowDetailData& getSuperMFInfo() const { return blocks_[4]; }
    AxCapitalFlowDetailData& block(int i) { return blocks_[i]; }

    const AxRecordValues& values() const { return values_; }
    AxRecordValues& values() { return values_; }

private:
    AxCodeInfo stockCode_;
    AxRecordValues values_;
    std::array<AxCapitalFlowDetailData, kBlocks> blocks_;
};

// Data head, record count, alignment, records. When the body holds fewer bytes than
// the announced records need, the answer has no record list at all.
class AxCapitalFlowData final : public AxAnswerData {
public:
    explicit AxCapitalFlowData(AxByteData& stream, int offset = 0);
    std::int16_t getSize() const { return size_; }
    std::int16_t getAlignment() const { return alignment_; }
    // The records, or null when the body was too short for them.
    const std::vector<AxCapitalFlowStruct>* getDatalist() const { return dataList_ ? &*dataList_ : nullptr; }

private:
    std::int16_t size_ = 0;
    std::int16_t alignment_ = 0;
    std::optional<std::vector<AxCapitalFlowStruct>> dataList_;
};

} // namespace ax
