#pragma once
// A/H pair lists: the A/H custom sort (5020, 152-byte pairs with 64-bit values) and the
// simple A/H list (system 104, 5005, 84-byte pairs). Pairs are read whole or not at
// all; a pair cut short ends the list.
#include "quote/protocol/answers/AxQuoteSort.h"

namespace ax {

struct AxAHBean {
    AxCodeInfo codeInfoA;
    std::optional<QString> codeNameA;
    std::int64_t preClosePriceA = 0, newPriceA = 0, pxChangeRateA = 0, turnoverRatioA = 0;
    AxCodeInfo codeInfoH;
    std::optional<QString> codeNameH;
    std::int64_t preClosePriceH = 0, newPriceH = 0, pxChangeRateH = 0, turnoverRatioH = 0;
    std::int64_t marketValueAH = 0, premium = 0, premiumRate = 0;

    // Reads one pair at the read position; false, nothing moved, when it is not whole.
    bool resolveDataStream(AxByteData& stream);
};

class AxAnsCustomSortForAH final : public AxAnswerData {
public:
    explicit AxAnsCustomSortForAH(AxByteData& stream);
    std::uint16_t getSortSize() const { return size_; }
    const std::optional<std::vector<AxAHBean>>& getSortData() const { return sortDatas_; }

private:
    std::uint16_t size_ = 0;
    std::optional<std::vector<AxAHBean>> sortDatas_;
};

class AxQuoteCustomSortForAH final : public AxQuotePacket {
public:
    AxQuoteCustomSortForAH();
    AxQuoteCustomSortForAH(AxFromStream, const AxByteData& body);

    void setMarketType(std::int16_t v) { askData_->setMarketType(v); }
    void setBegin(std::int16_t v) { askData_->setBegin(v); }
    void setCount(std::int16_t v) { askData_->setCount(v); }
    void setSortOrder(std::uint8_t v) { askData_->setOrderType(v); }
    void setColId(std::int32_t v) { askData_->setColId(v); }
    void setSortType(std::int32_t v) { setColId(v); }
    void addCodeInfo(const AxCodeInfo& c) { askData_->addCodeInfoDatas(c); }
    void addField(std::int8_t id) { askData_->addField(id); }
    void addFields(const std::vector<int>& ids) { askData_->addFields(ids); }
    const AxAnsCustomSortForAH* getAnsCustomSortData() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::shared_ptr<AxAskCustomSort> askData_ = std::make_shared<AxAskCustomSort>();
};

// Simple A/H list.
class AxReqSimpleAH final : public AxIQuoteRequest {
public:
    std::int16_t begin() const { return begin_; }
    void setBegin(std::int16_t v) { begin_ = v; }
    std::int16_t count() const { return count_; }
    void setCount(std::int16_t v) { count_ = v; }
    std::int16_t charSet() const { return charSet_; }
    void setCharSet(std::int16_t v) { charSet_ = v; }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 4; }

private:
    std::int16_t charSet_ = 0;
    std::int16_t begin_ = 0;
    std::int16_t count_ = 0;
};

struct AxSimpleAHData {
    static constexpr int kSize = 84;
    AxCodeInfo codeInfoA;
    std::optional<QString> codeNameA;
    std::int64_t preClosePriceA = 0, newPriceA = 0;
    AxCodeInfo codeInfoH;
    std::optional<QString> codeNameH;
    std::int64_t preClosePriceH = 0, newPriceH = 0;
    std::int64_t premium = 0;

    bool initWithStream(AxByteData& stream);
    int getSize() const { return kSize; }
};

class AxAnsSimpleAH final : public AxAnswerData {
public:
    explicit AxAnsSimpleAH(AxByteData& stream);
    std::int16_t getSize() const { return size_; }
    const std::vector<AxSimpleAHData>& getData() const { return arrSimpleAHData_; }

private:
    std::int16_t size_ = 0;
    std::vector<AxSimpleAHData> arrSimpleAHData_;
};

class AxQuoteAHPacket final : public AxQuotePacket {
public:
    // System 104, function 5005.
    AxQuoteAHPacket();
    AxQuoteAHPacket(AxFromStream, const AxByteData& body);

    void setBegin(std::int16_t v) { reqSimpleAH_->setBegin(v); }
    void setCount(std::int16_t v) { reqSimpleAH_->setCount(v); }
    void SetReqData(std::int16_t begin, std::int16_t count) { setBegin(begin); setCount(count); }
    void setCharset(std::int16_t v) { reqSimpleAH_->setCharSet(v); }
    const AxReqSimpleAH& reqSimpleAH() const { return *reqSimpleAH_; }

    int getDataCount() const { return static_cast<int>(arrSimpleAHData_.size()); }
    const std::vector<AxSimpleAHData>& arrSimpleAHData() const { return arrSimpleAHData_; }
    // Selects a pair for the getters; an index outside the list keeps the selection.
    void setIndex(int index);
    const AxSimpleAHData* simpleAHData() const { return selected_ < 0 ? nullptr : &arrSimpleAHData_[selected_]; }

    std::optional<AxCodeInfo> getCodeInfoA() const { return pick(&AxSimpleAHData::codeInfoA); }
    std::optional<QString> getCodeNameA() const { return simpleAHData() ? simpleAHData()->codeNameA : std::nullopt; }
    std::optional<std::int64_t> getPreClosePriceA() const { return pick(&AxSimpleAHData::preClosePriceA); }
    std::optional<std::int64_t> getNewPriceA() const { return pick(&AxSimpleAHData::newPriceA); }
    std::optional<AxCodeInfo> getCodeInfoH() const { return pick(&AxSimpleAHData::codeInfoH); }
    std::optional<QString> getCodeNameH() const { return simpleAHData() ? simpleAHData()->codeNameH : std::nullopt; }
    std::optional<std::int64_t> getPreClosePriceH() const { return pick(&AxSimpleAHData::preClosePriceH); }
    std::optional<std::int64_t> getNewPriceH() const { return pick(&AxSimpleAHData::newPriceH); }
    std::optional<std::int64_t> getPremium() const { return pick(&AxSimpleAHData::premium); }

    bool unpack(const AxByteData& data) override;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    template <typename T>
    std::optional<T> pick(T AxSimpleAHData::*m) const
    {
        if (!simpleAHData())
            return std::nullopt;
        return simpleAHData()->*m;
    }
    std::shared_ptr<AxReqSimpleAH> reqSimpleAH_ = std::make_shared<AxReqSimpleAH>();
    std::vector<AxSimpleAHData> arrSimpleAHData_;
    int selected_ = -1;
};

} // namespace ax
