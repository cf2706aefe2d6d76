#pragma once
// The ask of one quote request: data head, item count, field count, the request items
// in the order added, one byte per field id and optional ranges.
#include "quote/protocol/frame/AxQuoteDatahead.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace ax {

class AxAskData final : public AxIQuoteRequest {
public:
    using Item = std::shared_ptr<const AxIQuoteRequest>;

    AxAskData() = default;

    AxQuoteDatahead& getDataHead() { return datahead_; }
    const AxQuoteDatahead& getDataHead() const { return datahead_; }
    void setDatahead(const AxQuoteDatahead& h) { datahead_ = h; }

    // Appends an item; while `manual` is off it adds 1 to the item count.
    void addRequestData(Item item);
    void addRequestData(const AxCodeInfo& code) { addRequestData(std::make_shared<AxCodeInfo>(code)); }
    // Replaces the item list; while `manual` is off the count becomes the list's size.
    void setRequestData(std::vector<Item> items);
    void addRequestField(int fieldId);
    void addRequestRange(const QString& range);
    void setRequestRanges(const QStringList& ranges) { requestRangeList_ = ranges; }

    const std::vector<Item>& requestDataList() const { return requestDataList_; }
    const std::vector<int>& requestFieldList() const { return requestFieldList_; }
    const QStringList& requestRangeList() const { return requestRangeList_; }
    std::uint16_t getSize() const { return size_; }
    std::uint16_t getReserved() const { return reserved_; }
    bool isManual() const { return manual_; }

    // Fixes the item count by the kind's sizing rule; later additions no longer count.
    void calculateSize();
    // 20 + items + one byte per field id + (4 + 8 per range when there are ranges).
    int getLength() const override;
    void writeTo(AxByteData& out) const override;

private:
    AxQuoteDatahead datahead_;
    std::uint16_t size_ = 0;
    std::uint16_t reserved_ = 0;
    bool manual_ = false;
    std::vector<Item> requestDataList_;
    std::vector<int> requestFieldList_;
    QStringList requestRangeList_;
};

} // namespace ax
