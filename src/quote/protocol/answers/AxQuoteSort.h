#pragma once
// Ranking requests: the general sort (5003, fixed 44-byte rows), the report sort (whole
// realtime records), the custom sort over a market or given codes (5009, 5011, 5012,
// 5015, 5016) and the custom sort of a layered market's tiers (5021, 64-bit widths).
//
// Every reader is bounds-checked: a general sort body that is not a whole number of
// rows gives no rows, a custom sort row cut short (its sort value included) is dropped
// and ends the answer, and no count from the wire sizes an allocation beyond what the
// body holds. Custom sort rows live in one compact AxFieldGrid.
#include "quote/protocol/answers/AxFieldGrid.h"
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxListRecordLayouts.h"
#include "quote/protocol/records/AxRealtime.h"

#include <QString>
#include <optional>
#include <vector>

namespace ax {

// Lists above this many rows are broken answers.
inline constexpr int kAxSortRowCeiling = 10000;

// The records of a list answer after its head (axListHeadLayout), each of `recordBytes`:
// `count` is set from the head. A count above kAxSortRowCeiling gives no list; otherwise
// the records are read in turn (`read` false for one that is not whole) until the count
// or the first record cut short. No list when the head is not whole.
template <class Record, class Read>
std::optional<std::vector<Record>> axReadListRecords(AxByteData& s, std::uint16_t& count, int recordBytes, Read read)
{
    AxRecordValues head(axListHeadLayout());
    if (!axListHeadLayout().read(s, head))
        return std::nullopt;
    count = static_cast<std::uint16_t>(head.get(AxSlot::LsCount));
    if (count > kAxSortRowCeiling)
        return std::nullopt;
    std::vector<Record> records;
    records.reserve(std::min<std::size_t>(count, static_cast<std::size_t>(s.getUReadCount()) / recordBytes));
    for (int i = 0; i < count; ++i) {
        Record r;
        if (!read(r, s))
            break;
        records.push_back(std::move(r));
    }
    return records;
}

// ---------------------------------------------------------------------------------
// General sort.
class AxAskGeneralSort final : public AxIQuoteRequest {
public:
    static constexpr int kLength = 8;

    std::int16_t marketType() const { return marketType_; }
    void setMarketType(std::int16_t v) { marketType_ = v; }
    std::int16_t sortType() const { return sortType_; }
    // Column ids travel negated for the ascending direction in 16 bits, so ids outside
    // 0..32767 cannot be sent: they are refused (false) and the id is kept.
    bool setSortType(int id);
    std::int16_t begin() const { return begin_; }
    void setBegin(std::int16_t v) { begin_ = v; }
    std::int16_t count() const { return count_; }
    void setCount(std::int16_t v) { count_ = v; }
    bool orderType() const { return orderType_; }
    void setOrderType(bool largestFirst) { orderType_ = largestFirst; }

    void writeTo(AxByteData& out) const override;
    int getLength() const override { return kLength; }

private:
    std::int16_t marketType_ = 0;
    std::int16_t sortType_ = 0;
    std::int16_t begin_ = 0;
    std::int16_t count_ = 0;
    bool orderType_ = true;
};

struct AxGeneralSortData {
    std::optional<QString> stockName; // absent when not UTF-8
    AxCodeInfo codeInfo;
    std::int32_t preClose = 0;
    std::int32_t newPrice = 0;
    std::int32_t value = 0;
};

class AxAnsGeneralSort final : public AxAnswerData {
public:
    explicit AxAnsGeneralSort(AxByteData& stream);
    // The count read, even when the rows were refused.
    std::uint16_t getGeneralSortSize() const { return size_; }
    // The rows; nothing when the count is above the ceiling, empty when the body is
    // not exactly the count's rows.
    const std::optional<std::vector<AxGeneralSortData>>& getGeneralSortData() const { return dataArray_; }

private:
    std::uint16_t size_ = 0;
    std::optional<std::vector<AxGeneralSortData>> dataArray_;
};

class AxQuoteGeneralSort final : public AxQuotePacket {
public:
    AxQuoteGeneralSort();
    AxQuoteGeneralSort(AxFromStream, const AxByteData& body);

    void setMarketType(std::int16_t v) { ask().setMarketType(v); }
    bool setSortType(int id) { return ask().setSortType(id); }
    void setBegin(std::int16_t v) { ask().setBegin(v); }
    void setCount(std::int16_t v) { ask().setCount(v); }
    void setSortOrder(bool largestFirst) { ask().setOrderType(largestFirst); }
    const AxAskGeneralSort& askData() const { return *askData_; }
    const AxAnsGeneralSort* getAnsGeneralData() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    AxAskGeneralSort& ask() { return *askData_; }
    std::shared_ptr<AxAskGeneralSort> askData_;
};

// ---------------------------------------------------------------------------------
// Report sort (no packet of its own): the request item writes market, begin, count and
// order; its length is the bytes it writes.
class AxReqanyReport final : public AxIQuoteRequest {
public:
    std::int16_t getMarketType() const { return marketType_; }
    void setMarketType(std::int16_t v) { marketType_ = v; }
    std::int16_t getBegin() const { return begin_; }
    void setBegin(std::int16_t v) { begin_ = v; }
    std::int16_t getCount() const { return count_; }
    void setCount(std::int16_t v) { count_ = v; }
    std::uint8_t getOrder() const { return order_; }
    void setOrder(std::uint8_t v) { order_ = v; }
    std::int32_t getColId() const { return colId_; }
    void setColId(std::int32_t v) { colId_ = v; }

    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 7; }

private:
    std::int16_t marketType_ = 0;
    std::int16_t begin_ = 0;
    std::int16_t count_ = 0;
    std::uint8_t order_ = 0;
    std::int32_t colId_ = 0;
};

class AxAnsReportSort final : public AxAnswerData {
public:
    explicit AxAnsReportSort(AxByteData& stream, int offset = 0);
    const AxRealtimeItems& getRealTimeData() const { return realTimeDataList_; }
    std::int16_t getSize() const { return size_; }
    std::int16_t getReserved() const { return reserved_; }
    // False when the body ended before the announced records.
    bool isComplete() const { return complete_; }

private:
    std::int16_t size_ = 0;
    std::int16_t reserved_ = 0;
    bool complete_ = false;
    AxRealtimeItems realTimeDataList_;
};

// ---------------------------------------------------------------------------------
// Custom sort.
class AxAskCustomSort final : public AxIQuoteRequest {
public:
    std::int16_t marketType() const { return marketType_; }
    void setMarketType(std::int16_t v) { marketType_ = v; }
    std::int16_t begin() const { return begin_; }
    void setBegin(std::int16_t v) { begin_ = v; }
    std::int16_t count() const { return count_; }
    void setCount(std::int16_t v) { count_ = v; }
    std::uint8_t orderType() const { return orderType_; }
    void setOrderType(std::uint8_t v) { orderType_ = v; }
    std::int32_t colId() const { return colId_; }
    void setColId(std::int32_t v) { colId_ = v; }
    std::int16_t codeInfoSize() const { return static_cast<std::int16_t>(codeInfos_.size()); }
    std::int16_t filedSize() const { return static_cast<std::int16_t>(arrFields_.size()); }
    const std::vector<AxCodeInfo>& codeInfos() const { return codeInfos_; }

    void addCodeInfoDatas(const AxCodeInfo& code) { codeInfos_.push_back(code); }
    void addField(std::int8_t id) { arrFields_.push_back(id); }
    void addFields(const std::vector<int>& ids);

    void writeTo(AxByteData& out) const override;
    int getLength() const override;

private:
    std::int16_t marketType_ = 0;
    std::int16_t begin_ = 0;
    std::int16_t count_ = 0;
    std::uint8_t orderType_ = 1;
    std::int32_t colId_ = 0;
    std::vector<AxCodeInfo> codeInfos_;
    std::vector<std::int8_t> arrFields_;
};

class AxAskCustomSortForLayer final : public AxIQuoteRequest {
public:
    std::int16_t filedSize() const { return static_cast<std::int16_t>(arrFields_.size()); }
    std::int32_t colId() const { return colId_; }
    void setColId(std::int32_t v) { colId_ = v; }
    std::int16_t begin() const { return begin_; }
    void setBegin(std::int16_t v) { begin_ = v; }
    std::int16_t count() const { return count_; }
    void setCount(std::int16_t v) { count_ = v; }
    std::uint8_t orderType() const { return orderType_; }
    void setOrderType(std::uint8_t v) { orderType_ = v; }
    std::int16_t marketSize() const { return static_cast<std::int16_t>(markets_.size()); }
    std::int64_t marker() const { return marker_; }
    void setMarker(std::int64_t v) { marker_ = v; }

    void addField(std::int8_t id) { arrFields_.push_back(id); }
    void addFields(const std::vector<int>& ids);
    void addMarket(std::int16_t m) { markets_.push_back(m); }
    void addMakets(const std::vector<int>& markets);

    void writeTo(AxByteData& out) const override;
    int getLength() const override;

private:
    std::vector<std::int8_t> arrFields_;
    std::int32_t colId_ = 0;
    std::int16_t begin_ = 0;
    std::int16_t count_ = 0;
    std::uint8_t orderType_ = 1;
    std::int64_t marker_ = 0;
    std::vector<std::int16_t> markets_;
};

// One row of a custom sort answer: its code and values (a view into the answer's
// grid, valid while the answer lives) and its sort value.
struct AxQurnSortData {
    AxFieldRowView fieldBean;
    std::int64_t sortValue = 0;
};

// The answer of both custom sort forms (form64 for the layered one).
class AxAnsCustomSort : public AxAnswerData {
public:
    AxAnsCustomSort(AxByteData& stream, bool form64);
    AxAnsCustomSort(const AxAnsCustomSort&) = delete;
    AxAnsCustomSort& operator=(const AxAnsCustomSort&) = delete;

    std::uint16_t getSortSize() const { return size_; }
    std::int16_t nFieldSize() const { return nFieldSize_; }
    // The rows; nothing when the count was above the ceiling.
    const std::optional<std::vector<AxQurnSortData>>& getSortData() const { return sortDatas_; }
    const AxFieldGrid& grid() const { return grid_; }
    // True when every announced row was read whole.
    bool isComplete() const { return complete_; }

private:
    std::uint16_t size_ = 0;
    std::int16_t nFieldSize_ = 0;
    bool complete_ = false;
    AxFieldGrid grid_;
    std::vector<std::int64_t> sortValues_;
    std::optional<std::vector<AxQurnSortData>> sortDatas_;
};

class AxAnsCustomSortForLayer final : public AxAnsCustomSort {
public:
    explicit AxAnsCustomSortForLayer(AxByteData& stream) : AxAnsCustomSort(stream, true) {}
};

class AxQuoteCustomSort final : public AxQuotePacket {
public:
    // 5009; initWithSubSysNo:funId: for the other list kinds of the same layout.
    AxQuoteCustomSort();
    AxQuoteCustomSort(int subSysNo, int funId);
    AxQuoteCustomSort(AxFromStream, const AxByteData& body, int funId = 0x1391);

    void setMarketType(std::int16_t v) { askData_->setMarketType(v); }
    void setBegin(std::int16_t v) { askData_->setBegin(v); }
    void setCount(std::int16_t v) { askData_->setCount(v); }
    void setSortOrder(std::uint8_t v) { askData_->setOrderType(v); }
    void setColId(std::int32_t v) { askData_->setColId(v); }
    void addCodeInfo(const AxCodeInfo& c) { askData_->addCodeInfoDatas(c); }
    void addField(std::int8_t id) { askData_->addField(id); }
    void addFields(const std::vector<int>& ids) { askData_->addFields(ids); }
    const AxAskCustomSort& askData() const { return *askData_; }
    const AxAnsCustomSort* getAnsCustomSortData() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::shared_ptr<AxAskCustomSort> askData_ = std::make_shared<AxAskCustomSort>();
};

class AxQuoteCustomSortForLayer final : public AxQuotePacket {
public:
    AxQuoteCustomSortForLayer();
    AxQuoteCustomSortForLayer(AxFromStream, const AxByteData& body, int funId = 0x139D);

    void setColId(std::int32_t v) { askData_->setColId(v); }
    void setBegin(std::int16_t v) { askData_->setBegin(v); }
    void setCount(std::int16_t v) { askData_->setCount(v); }
    void setSortOrder(std::uint8_t v) { askData_->setOrderType(v); }
    void setMarker(std::int64_t v) { askData_->setMarker(v); }
    void addMarket(std::int16_t m) { askData_->addMarket(m); }
    void addMarkets(const std::vector<int>& m) { askData_->addMakets(m); }
    void addField(std::int8_t id) { askData_->addField(id); }
    void addFields(const std::vector<int>& ids) { askData_->addFields(ids); }
    const AxAskCustomSortForLayer& askData() const { return *askData_; }
    const AxAnsCustomSortForLayer* getAnsCustomSortData() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::shared_ptr<AxAskCustomSortForLayer> askData_ = std::make_shared<AxAskCustomSortForLayer>();
};

} // namespace ax
