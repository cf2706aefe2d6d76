#include "quote/protocol/answers/AxQuoteSort.h"

#include "quote/protocol/records/AxListRecordLayouts.h"

namespace ax {

// ---------------------------------------------------------------------------------
bool AxAskGeneralSort::setSortType(int id)
{
    if (id < 0 || id > 32767)
        return false;
    sortType_ = static_cast<std::int16_t>(id);
    return true;
}

void AxAskGeneralSort::writeTo(AxByteData& out) const
{
    out.writeValue(marketType_);
    out.writeValue(static_cast<std::int16_t>(orderType_ ? sortType_ : -sortType_));
    out.writeValue(begin_);
    out.writeValue(count_);
}

AxAnsGeneralSort::AxAnsGeneralSort(AxByteData& s) : AxAnswerData(s)
{
    if (error_)
        return;
    AxRecordValues head(axListHeadLayout());
    if (!axListHeadLayout().read(s, head)) {
        error_ = 1;
        return;
    }
    size_ = static_cast<std::uint16_t>(head.get(AxSlot::LsCount));
    if (size_ > kAxSortRowCeiling)
        return;
    dataArray_.emplace();
    const AxRecordLayout& row = axGeneralSortRowLayout();
    // Only a body of exactly the count's rows is a sort answer.
    if (size_ == 0 || s.getUReadCount() != static_cast<int>(size_) * row.length())
        return;
    dataArray_->reserve(size_);
    AxRecordValues v(row);
    for (int i = 0; i < size_ && row.read(s, v); ++i) {
        AxGeneralSortData d;
        d.stockName = v.utf8Text(AxSlot::GsName);
        d.codeInfo = axCodeOfSlot(v, AxSlot::GsKey);
        d.preClose = static_cast<std::int32_t>(v.get(AxSlot::GsPreClose));
        d.newPrice = static_cast<std::int32_t>(v.get(AxSlot::GsNewPrice));
        d.value = static_cast<std::int32_t>(v.get(AxSlot::GsValue));
        dataArray_->push_back(std::move(d));
    }
}

AxQuoteGeneralSort::AxQuoteGeneralSort()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::GeneralSort), askData_(std::make_shared<AxAskGeneralSort>())
{
}

AxQuoteGeneralSort::AxQuoteGeneralSort(AxFromStream f, const AxByteData& body)
    : AxQuotePacket(f, body), askData_(std::make_shared<AxAskGeneralSort>())
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::GeneralSort;
    unpack(body);
}

void AxQuoteGeneralSort::fillAsk() { addReqData(askData_); }

std::unique_ptr<AxAnswerData> AxQuoteGeneralSort::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsGeneralSort>(body);
}

const AxAnsGeneralSort* AxQuoteGeneralSort::getAnsGeneralData() const
{
    return dynamic_cast<const AxAnsGeneralSort*>(responseData_.get());
}

// ---------------------------------------------------------------------------------
void AxReqanyReport::writeTo(AxByteData& out) const
{
    out.writeValue(marketType_);
    out.writeValue(begin_);
    out.writeValue(count_);
    out.writeValue(order_);
}

AxAnsReportSort::AxAnsReportSort(AxByteData& s, int offset) : AxAnswerData(s, offset)
{
    if (error_)
        return;
    AxRecordValues head(axListHeadBigEndianLayout());
    if (!axListHeadBigEndianLayout().read(s, head)) {
        error_ = 1;
        return;
    }
    size_ = static_cast<std::int16_t>(head.get(AxSlot::LsCount));
    reserved_ = static_cast<std::int16_t>(head.get(AxSlot::LsReserved));
    if (size_ <= 0) {
        complete_ = true;
        return;
    }
    // Items are read whole while they fit; a body cut short ends the list there.
    complete_ = axReadRealtimeItems(s, size_, false, realTimeDataList_);
}

// ---------------------------------------------------------------------------------
void AxAskCustomSort::addFields(const std::vector<int>& ids)
{
    for (int id : ids)
        addField(static_cast<std::int8_t>(id));
}

int AxAskCustomSort::getLength() const
{
    return 18 + 8 * static_cast<int>(codeInfos_.size()) + static_cast<int>(arrFields_.size());
}

void AxAskCustomSort::writeTo(AxByteData& out) const
{
    out.writeValue(marketType_);
    out.writeValue(begin_);
    out.writeValue(count_);
    out.writeValue(orderType_);
    const std::uint8_t zero[3] = {0, 0, 0};
    out.write(zero, 3);
    out.writeValue(colId_);
    out.writeValue(static_cast<std::uint16_t>(codeInfos_.size()));
    for (const AxCodeInfo& c : codeInfos_)
        c.writeTo(out);
    out.writeValue(static_cast<std::uint16_t>(arrFields_.size()));
    for (std::int8_t id : arrFields_)
        out.writeValue(id);
}

void AxAskCustomSortForLayer::addFields(const std::vector<int>& ids)
{
    for (int id : ids)
        addField(static_cast<std::int8_t>(id));
}

void AxAskCustomSortForLayer::addMakets(const std::vector<int>& markets)
{
    for (int m : markets)
        addMarket(static_cast<std::int16_t>(m));
}

int AxAskCustomSortForLayer::getLength() const
{
    return 24 + static_cast<int>(arrFields_.size()) + 2 * static_cast<int>(markets_.size());
}

void AxAskCustomSortForLayer::writeTo(AxByteData& out) const
{
    out.writeValue(static_cast<std::uint16_t>(arrFields_.size()));
    for (std::int8_t id : arrFields_)
        out.writeValue(id);
    out.writeValue(std::int16_t{0});
    out.writeValue(colId_);
    out.writeValue(begin_);
    out.writeValue(count_);
    out.writeValue(orderType_);
    out.writeValue(std::uint8_t{0});
    out.writeValue(static_cast<std::uint16_t>(markets_.size()));
    out.writeValue(marker_);
    for (std::int16_t m : markets_)
        out.writeValue(m);
}

AxAnsCustomSort::AxAnsCustomSort(AxByteData& s, bool form64) : AxAnswerData(s)
{
    if (error_)
        return;
    const AxRecordLayout& headLayout = axCustomSortHeadLayout();
    AxRecordValues head(headLayout);
    // The count and the two skipped bytes come first; a body that ends there has rows
    // of nothing.
    if (s.getUReadCount() < 2) {
        error_ = 1;
        return;
    }
    if (!headLayout.read(s, head)) {
        std::uint16_t n = 0;
        s.readValue(n);
        size_ = n;
        if (size_ <= kAxSortRowCeiling)
            sortDatas_.emplace();
        complete_ = size_ == 0;
        return;
    }
    size_ = static_cast<std::uint16_t>(head.get(AxSlot::LsCount));
    if (size_ > kAxSortRowCeiling)
        return;
    sortDatas_.emplace();
    const auto f = static_cast<std::int16_t>(head.get(AxSlot::LsFieldCount));
    nFieldSize_ = f;
    if (f > s.getUReadCount())
        return; // an id list the body cannot hold: broken answer, no rows
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(std::max<std::int16_t>(f, 0)));
    for (int i = 0; i < f; ++i) {
        std::int8_t id = 0;
        s.readValue(id);
        ids.push_back(id);
    }
    grid_ = AxFieldGrid(std::move(ids), form64, AxFieldGrid::Rows::All);
    const std::size_t sortWidth = form64 ? 8 : 4;
    int read = 0;
    for (; read < size_; ++read) {
        if (!grid_.readRow(s, sortWidth))
            break;
        std::int64_t v = 0;
        if (form64) {
            s.readValue(v);
        } else {
            std::int32_t v32 = 0; // change columns can be negative
            s.readValue(v32);
            v = v32;
        }
        sortValues_.push_back(v);
    }
    complete_ = read == size_;
    grid_.shrinkToFit();
    sortDatas_->reserve(grid_.size());
    for (std::size_t i = 0; i < grid_.size(); ++i)
        sortDatas_->push_back({grid_.row(i), sortValues_[i]});
}

// ---------------------------------------------------------------------------------
AxQuoteCustomSort::AxQuoteCustomSort() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort) {}

AxQuoteCustomSort::AxQuoteCustomSort(int subSysNo, int funId) : AxQuotePacket(subSysNo, funId) {}

AxQuoteCustomSort::AxQuoteCustomSort(AxFromStream f, const AxByteData& body, int funId) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = funId;
    unpack(body);
}

void AxQuoteCustomSort::fillAsk() { addReqData(askData_); }

std::unique_ptr<AxAnswerData> AxQuoteCustomSort::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsCustomSort>(body, false);
}

const AxAnsCustomSort* AxQuoteCustomSort::getAnsCustomSortData() const
{
    return dynamic_cast<const AxAnsCustomSort*>(responseData_.get());
}

AxQuoteCustomSortForLayer::AxQuoteCustomSortForLayer()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSortLayer)
{
}

AxQuoteCustomSortForLayer::AxQuoteCustomSortForLayer(AxFromStream f, const AxByteData& body, int funId)
    : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = funId;
    unpack(body);
}

void AxQuoteCustomSortForLayer::fillAsk() { addReqData(askData_); }

std::unique_ptr<AxAnswerData> AxQuoteCustomSortForLayer::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsCustomSortForLayer>(body);
}

const AxAnsCustomSortForLayer* AxQuoteCustomSortForLayer::getAnsCustomSortData() const
{
    return dynamic_cast<const AxAnsCustomSortForLayer*>(responseData_.get());
}

} // namespace ax
