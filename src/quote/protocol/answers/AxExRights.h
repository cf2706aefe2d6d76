#pragma once
// Ex-rights events of securities, the capital events the chart engine adjusts K-line
// prices by: the mainland family (0x040D; bonus shares, rights issues, dividends) and
// the Hong Kong family (0x1396; dividends and an adjustment factor per event). Both
// answers are a list of security blocks, each with its events; the mainland header
// has one version byte more.
//
// More than 1000 securities make a broken answer without blocks. A block or event cut
// short by the end of the body is dropped and reading stops there: what is listed was
// read whole.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxHistoryLayouts.h"

namespace ax {

// One mainland event (20 bytes).
class AxXRItem : public AxFixedRecord<axXRItemLayout, 20> {
public:
    static std::optional<AxXRItem> resolveDataStream(AxByteData& s) { return read<AxXRItem>(s); }
    // The event day as seconds since 1970: the exchange's midnight (UTC+8) of that day.
    std::int32_t nTime() const { return static_cast<std::int32_t>(v(AxSlot::XrTime)); }
    float fSg() const { return f(AxSlot::XrSg); }
    float fPg() const { return f(AxSlot::XrPg); }
    float fPgPrice() const { return f(AxSlot::XrPgPrice); }
    float fGive() const { return f(AxSlot::XrGive); }
    // The event day yyyymmdd, in the exchange's zone whatever the device's zone is.
    int dateYmd() const;
};

// One Hong Kong event (32 bytes).
class AxXRItemHK : public AxFixedRecord<axXRItemHKLayout, 32> {
public:
    static std::optional<AxXRItemHK> resolveDataStream(AxByteData& s) { return read<AxXRItemHK>(s); }
    float shareDividend() const { return f(AxSlot::XrShareDividend); }
    float warrantDividend() const { return f(AxSlot::XrWarrantDividend); }
    float cashDividendPS() const { return f(AxSlot::XrCashDividend); }
    std::int32_t exDate() const { return static_cast<std::int32_t>(v(AxSlot::XrExDate)); }
    std::int32_t rightRegDate() const { return static_cast<std::int32_t>(v(AxSlot::XrRegDate)); }
    std::int32_t dividendPayableDate() const { return static_cast<std::int32_t>(v(AxSlot::XrPayDate)); }
    std::int32_t shareDiviListingDate() const { return static_cast<std::int32_t>(v(AxSlot::XrListDate)); }
    float ratioAdjustingFactor() const { return f(AxSlot::XrFactor); }
};

// One security block: code info, event count, reserved, events.
template <typename Item>
class AxAnsXRBlock {
public:
    // Reads one whole block; nothing (read position unmoved) when the block or one of
    // its events is cut short.
    static std::optional<AxAnsXRBlock> resolveDataStream(AxByteData& stream);

    const AxCodeInfo& codeInfo() const { return codeInfo_; }
    std::uint16_t nSize() const { return nSize_; }
    std::uint16_t nReserved() const { return nReserved_; }
    // The events; empty for a block without events.
    const std::vector<Item>& xrItems() const { return xrItems_; }

private:
    AxCodeInfo codeInfo_;
    std::uint16_t nSize_ = 0;
    std::uint16_t nReserved_ = 0;
    std::vector<Item> xrItems_;
};

using AxAnsXR = AxAnsXRBlock<AxXRItem>;
using AxAnsXRHK = AxAnsXRBlock<AxXRItemHK>;

template <typename Item, bool HasVersion>
class AxAnsSimpleFileOf final : public AxAnswerData {
public:
    static constexpr int kMaxSecurities = 1000;
    using Block = AxAnsXRBlock<Item>;
    explicit AxAnsSimpleFileOf(AxByteData& stream);

    // The blocks; absent for a broken answer (count above the ceiling, or no header).
    const std::optional<std::vector<AxAnsXRBlock<Item>>>& ansXRs() const { return ansXRs_; }
    std::uint16_t nSize() const { return nSize_; }
    std::int16_t nElementSize() const { return nElementSize_; }
    std::uint8_t cVersion() const { return cVersion_; }
    bool isComplete() const { return complete_; }

private:
    std::uint16_t nSize_ = 0;
    std::int16_t nElementSize_ = 0;
    std::uint8_t cVersion_ = 0;
    bool complete_ = false;
    std::optional<std::vector<AxAnsXRBlock<Item>>> ansXRs_;
};

using AxAnsSimpleFile = AxAnsSimpleFileOf<AxXRItem, true>;
using AxAnsSimpleFileHK = AxAnsSimpleFileOf<AxXRItemHK, false>;

// The codes of an ex-rights request, 8 bytes each.
class AxXRCodesItem final : public AxIQuoteRequest {
public:
    explicit AxXRCodesItem(std::vector<AxCodeInfo> codes) : codes_(std::move(codes)) {}
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return AxCodeInfo::kLength * static_cast<int>(codes_.size()); }

private:
    std::vector<AxCodeInfo> codes_;
};

template <typename Answer, std::uint16_t Type>
class AxQuoteSimpleXROf final : public AxQuotePacket {
public:
    AxQuoteSimpleXROf() : AxQuotePacket(kAxQuoteSubSystemNo, Type, Type) {}
    AxQuoteSimpleXROf(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
    {
        subSystemNo_ = kAxQuoteSubSystemNo;
        fundId_ = Type;
        unpack(body);
    }

    void addCodeInfoDatas(const AxCodeInfo& code)
    {
        codeInfos_.push_back(code);
        ++codeInfoSize_;
    }
    const std::vector<AxCodeInfo>& codeInfos() const { return codeInfos_; }
    std::int16_t codeInfoSize() const { return codeInfoSize_; }
    void setCodeInfoSize(std::int16_t n) { codeInfoSize_ = n; }

    const Answer* getAnswer() const { return dynamic_cast<const Answer*>(responseData_.get()); }
    // The answer's blocks, or null without an answer or for a broken one.
    const std::vector<typename Answer::Block>* getXRDatas() const
    {
        const Answer* a = getAnswer();
        return a && a->ansXRs() ? &*a->ansXRs() : nullptr;
    }

private:
    void fillAsk() override
    {
        if (!codeInfos_.empty()) {
            codeInfoSize_ = static_cast<std::int16_t>(codeInfos_.size());
            addReqData(std::make_shared<AxXRCodesItem>(codeInfos_));
        }
    }
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override { return std::make_unique<Answer>(body); }

    std::vector<AxCodeInfo> codeInfos_;
    std::int16_t codeInfoSize_ = 0;
};

using AxQuoteSimpleXR = AxQuoteSimpleXROf<AxAnsSimpleFile, AxQuoteReqType::SimpleXR>;
using AxQuoteSimpleXRHK = AxQuoteSimpleXROf<AxAnsSimpleFileHK, AxQuoteReqType::SimpleXRHK>;

} // namespace ax
