#pragma once
// The K-line request (0x0402) and its answer: a run of bars of one security in one
// period, oldest first. Pages ask for the newest run (position 0) and then for older
// runs, giving as position the number of bars they already hold.
//
// The answer lists only bars that are in the body: a count above what the body holds
// gives the bars that are there (isComplete() then says false), never bars of zeros,
// and a count above the list ceiling gives none.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxHistoryLayouts.h"

#include <QStringList>

namespace ax {

// Period codes of the K-line request (and the investment request).
namespace AxKLinePeriod {
inline constexpr std::uint16_t Day = 0x0010;
inline constexpr std::uint16_t Week = 0x0080;
inline constexpr std::uint16_t Month = 0x0090;
inline constexpr std::uint16_t Minute1 = 0x00C0;
inline constexpr std::uint16_t Minute5 = 0x0030;
inline constexpr std::uint16_t Minute15 = 0x0040;
inline constexpr std::uint16_t Minute30 = 0x0050;
inline constexpr std::uint16_t Minute60 = 0x0060;
inline constexpr std::uint16_t MinuteOther = 0x0070; // treated as a minute period; never asked
} // namespace AxKLinePeriod

// Day, week and month carry yyyymmdd dates; the other periods minute dates.
bool axIsDayTypePeriod(std::uint16_t period);
// A minute date ((year - 1990) * 10^8 + month * 10^6 + day * 10^4 + hh * 100 + mm) as
// its calendar date yyyymmdd; a date not above 10^8 is returned as it is.
std::int64_t axMinuteDateToYmd(std::uint64_t minuteDate);

// The request item, 20 bytes.
class AxReqDayData final : public AxIQuoteRequest {
public:
    static constexpr int kLength = 20;

    std::int16_t getPeriodNum() const { return periodNum_; }
    void setPeriodNum(std::int16_t v) { periodNum_ = v; }
    std::int16_t getSize() const { return size_; }
    void setSize(std::int16_t v) { size_ = v; }
    // Bars the server passes over from the newest; only the low 32 bits are sent.
    std::int64_t getBeginPosition() const { return beginPosition_; }
    void setBeginPosition(std::int64_t v) { beginPosition_ = v; }
    std::int16_t getDay() const { return day_; }
    void setDay(std::int16_t v) { day_ = v; }
    std::uint16_t getPeriod() const { return period_; }
    void setPeriod(std::uint16_t v) { period_ = v; }
    const std::optional<AxCodeInfo>& getCodeInfo() const { return codeInfo_; }
    void setCodeInfo(std::optional<AxCodeInfo> c) { codeInfo_ = std::move(c); }

    // periodNum, size, beginPosition (low 32 bits), day, period, code info (8 zero
    // bytes without one).
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return kLength; }

private:
    std::int16_t periodNum_ = 0;
    std::int16_t size_ = 0;
    std::int64_t beginPosition_ = 0;
    std::int16_t day_ = 0;
    std::uint16_t period_ = 0;
    std::optional<AxCodeInfo> codeInfo_;
};

// One bar (32 bytes); every value zero-extended into 64 bits.
class AxStockCompdayDataex : public AxFixedRecord<axStockCompDayLayout, 32> {
public:
    static std::optional<AxStockCompdayDataex> initWithStream(AxByteData& s) { return read<AxStockCompdayDataex>(s); }
    // initWithStream:inOffset: the bar `offset` bytes past the read position.
    static std::optional<AxStockCompdayDataex> initWithStream(AxByteData& s, int offset)
    {
        if (offset < 0 || s.getUReadCount() < offset + kLength)
            return std::nullopt;
        s.MoveOffset(offset);
        return read<AxStockCompdayDataex>(s);
    }

    std::uint64_t getDate() const { return static_cast<std::uint64_t>(v(AxSlot::BarDate)); }
    std::uint64_t getOpenPrice() const { return static_cast<std::uint64_t>(v(AxSlot::Open)); }
    std::uint64_t getMaxPrice() const { return static_cast<std::uint64_t>(v(AxSlot::MaxPrice)); }
    std::uint64_t getMinPrice() const { return static_cast<std::uint64_t>(v(AxSlot::MinPrice)); }
    std::uint64_t getClosePrice() const { return static_cast<std::uint64_t>(v(AxSlot::ClosePrice)); }
    std::int64_t getMoney() const { return v(AxSlot::Money); }
    std::int64_t getTotal() const { return v(AxSlot::Total); }
    std::int64_t getNationalDebtRatio() const { return v(AxSlot::NationDebtratio); }
};

class AxAnsDayData final : public AxAnswerData {
public:
    // Bars above this count make a broken answer with no bars.
    static constexpr int kMaxBars = 10000;

    // initWithStream:inOffset:
    explicit AxAnsDayData(AxByteData& stream, int offset = 0);

    // The announced count.
    std::int32_t getSize() const { return size_; }
    const std::vector<AxStockCompdayDataex>& getData() const { return data_; }
    void addStockCompDayData(const AxStockCompdayDataex& bar) { data_.push_back(bar); }
    // Every announced bar was in the body.
    bool isComplete() const { return complete_; }

private:
    std::int32_t size_ = 0;
    bool complete_ = false;
    std::vector<AxStockCompdayDataex> data_;
};

class AxQuoteKLine : public AxQuotePacket {
public:
    // A request: system 109, type 0x0402 in function id and head.
    AxQuoteKLine();
    // An answer decoded from the body.
    AxQuoteKLine(AxFromStream, const AxByteData& body);

    void setReqCodeInfo(const AxCodeInfo& code) { item_.setCodeInfo(code); }
    void setreqBeginPosition(std::int64_t position) { item_.setBeginPosition(position); }
    void setReqDay(int day) { item_.setDay(static_cast<std::int16_t>(day)); }
    void setReqPeriod(std::uint16_t period) { item_.setPeriod(period); }
    const AxReqDayData& reqDayData() const { return item_; }

    // The answer's bars (empty without an answer) and its announced count.
    const std::vector<AxStockCompdayDataex>& getAnsDayData() const;
    std::int32_t getAnsSize() const;
    const AxAnsDayData* getAnsDayObject() const;

protected:
    explicit AxQuoteKLine(int type);
    AxQuoteKLine(AxFromStream, const AxByteData& body, int type);
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

    AxReqDayData item_;
};

// Runs of bars by position ranges (0x0410); no page sends it.
class AxQuoteKLineRange final : public AxQuoteKLine {
public:
    AxQuoteKLineRange();
    AxQuoteKLineRange(AxFromStream, const AxByteData& body);

    // Appends the range "begin-end". Ranges travel as that text split at "-", so a
    // negative bound could not come back: such a range is refused (false).
    bool addRangeWithBegin(std::int64_t begin, std::int64_t end);
    // Replaces the ranges; texts that are not two non-negative numbers joined by "-"
    // are left out.
    void setRanges(const QStringList& ranges);
};

} // namespace ax
