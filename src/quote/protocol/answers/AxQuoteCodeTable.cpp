#include "quote/protocol/answers/AxQuoteCodeTable.h"

#include "platform/Encoding.h"
#include "quote/protocol/records/AxListRecordLayouts.h"
#include "quote/protocol/records/AxRecordLayouts.h"

namespace ax {

namespace {

using S = AxSlot;

// The bytes of `b` before its first zero.
QByteArray beforeZero(const std::uint8_t* b, int n)
{
    int k = 0;
    while (k < n && b[k] != 0)
        ++k;
    return QByteArray(reinterpret_cast<const char*>(b), k);
}

QString utf8OrEmpty(const QByteArray& b) { return axp::decodeText(b, axp::StringEncoding::UTF8).value_or(QString()); }

} // namespace

void SecuritiesCRC::writeTo(AxByteData& out) const
{
    out.writeValue(marketType_);
    out.writeValue(crc_);
}

void AxQuoteInitInfoMarketCRC::writeTo(AxByteData& out) const
{
    for (const SecuritiesCRC& c : list_)
        c.writeTo(out);
}

AxQuoteInitInfoAnsData::AxQuoteInitInfoAnsData(AxByteData& s) : AxAnswerData(s)
{
    AxRecordValues head(axInitInfoHeadLayout());
    if (error_ || !axInitInfoHeadLayout().read(s, head))
        return;
    marketCount_ = static_cast<std::int16_t>(head.get(S::IiMarketCount));
    version_ = static_cast<std::uint8_t>(head.get(S::IiVersion));
    if (version_ != 0) {
        complete_ = true;
        return;
    }
    if (!s.readValue(detailMarketCount_))
        return;
    AxRecordValues crc(axInitInfoCrcLayout());
    for (int i = 0; i < marketCount_; ++i) {
        if (!axInitInfoCrcLayout().read(s, crc))
            return;
        marketCRCList_.emplace_back(static_cast<std::int16_t>(crc.get(S::MkType)),
                                    static_cast<std::int32_t>(crc.get(S::MkCrc)));
    }
    AxRecordValues lh(axInitInfoListHeadLayout());
    for (int i = 0; i < detailMarketCount_; ++i) {
        if (!axInitInfoListHeadLayout().read(s, lh))
            return;
        CodeList list;
        list.type = static_cast<std::uint16_t>(lh.get(S::IiListType));
        list.count = static_cast<std::int32_t>(lh.get(S::IiCodeCount));
        const int r = static_cast<int>(lh.get(S::IiRecordLength));
        if (r < 6)
            return; // a record without room for its code is outside the format
        for (std::int32_t k = 0; k < list.count; ++k) {
            if (s.getUReadCount() < r) {
                lists_.push_back(std::move(list));
                return;
            }
            const std::uint8_t* rec = s.getOffset();
            auto code = axp::decodeText(beforeZero(rec, 6), axp::StringEncoding::UTF8);
            auto name = axp::decodeText(beforeZero(rec + 6, r - 6), axp::StringEncoding::GB18030);
            s.MoveOffset(r);
            if (code && name && !code->isEmpty())
                list.data[*code] = *name;
        }
        lists_.push_back(std::move(list));
    }
    complete_ = true;
}

QVariantMap AxQuoteInitInfoAnsData::getSimpleInfoDictionary() const
{
    QVariantMap out;
    for (const CodeList& l : lists_) {
        QVariantMap data;
        for (const auto& [code, name] : l.data)
            data.insert(code, name);
        out.insert(QString::number(l.type), QVariantMap{{QStringLiteral("type"), static_cast<int>(l.type)},
                                                        {QStringLiteral("count"), l.count},
                                                        {QStringLiteral("data"), data}});
    }
    return out;
}

AxQuoteInitInfoPacket::AxQuoteInitInfoPacket()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::InitInfo, AxQuoteReqType::InitInfo)
{
}

AxQuoteInitInfoPacket::AxQuoteInitInfoPacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::InitInfo;
    unpack(body);
    if (auto* a = getAnsInitData()) {
        // A code present in two markets keeps the later market's entry.
        for (const auto& list : a->codeLists())
            for (const auto& [code, name] : list.data) {
                codeInfoList_.insert(code, AxCodeInfo(code, static_cast<std::int16_t>(list.type)));
                codeNameList_.insert(code, name);
            }
    }
}

void AxQuoteInitInfoPacket::fillAsk() { addReqData(marketCRC_); }

std::unique_ptr<AxAnswerData> AxQuoteInitInfoPacket::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxQuoteInitInfoAnsData>(body);
}

const AxQuoteInitInfoAnsData* AxQuoteInitInfoPacket::getAnsInitData() const
{
    return dynamic_cast<const AxQuoteInitInfoAnsData*>(responseData_.get());
}

std::optional<AxCodeInfo> AxQuoteInitInfoPacket::getCodeInfoWith(const QString& code) const
{
    auto it = codeInfoList_.find(code);
    return it == codeInfoList_.end() ? std::nullopt : std::optional<AxCodeInfo>(*it);
}

std::optional<QString> AxQuoteInitInfoPacket::getStockNameWith(const QString& code) const
{
    auto it = codeNameList_.find(code);
    return it == codeNameList_.end() ? std::nullopt : std::optional<QString>(*it);
}

// ---------------------------------------------------------------------------------
void AxReqInitData::writeTo(AxByteData& out) const
{
    out.writeValue(charset_);
    out.writeValue(static_cast<std::int16_t>(secuCRCarr_.size()));
    for (const SecuritiesCRC& c : secuCRCarr_)
        c.writeTo(out);
}

namespace {

bool readType(AxByteData& s, bool flagged, SecuType& t)
{
    AxRecordValues v(axCodeTableTypeLayout());
    if (!axCodeTableTypeLayout().read(s, v))
        return false;
    t.typeName = v.utf8Text(S::CtName).value_or(QString());
    t.stockType = static_cast<std::int16_t>(v.get(S::StType));
    t.total = static_cast<std::int16_t>(v.get(S::StTotal));
    t.offset = static_cast<std::int16_t>(v.get(S::StOffset));
    t.priceUnit = static_cast<std::int16_t>(v.get(S::StPriceUnit));
    t.totalTime = static_cast<std::int16_t>(v.get(S::StTotalTime));
    t.codeLength = static_cast<std::uint8_t>(v.get(S::StCodeLength));
    t.nameLength = static_cast<std::uint8_t>(v.get(S::StNameLength));
    t.reserved = static_cast<std::int16_t>(v.get(S::StReserved));
    t.typeTimeSize = static_cast<std::int16_t>(v.get(S::StTimeSize));
    AxRecordValues seg(axSecuTimeLayout());
    for (int i = 0; i < t.typeTimeSize; ++i) {
        if (!axSecuTimeLayout().read(s, seg))
            return false;
        t.secuTypeTimeList.push_back({static_cast<std::int16_t>(seg.get(S::SegOpen)),
                                      static_cast<std::int16_t>(seg.get(S::SegClose))});
    }
    if (!s.readValue(t.secuSize))
        return false;
    const int each = (flagged ? 1 : 0) + t.codeLength + t.nameLength;
    if (each == 0)
        return true; // securities of no bytes carry nothing to list
    // In size_t: the bytes left, over a small record, pass the 16-bit count's range.
    if (t.secuSize > 0)
        t.secuInfoList.reserve(std::min(static_cast<std::size_t>(t.secuSize),
                                        static_cast<std::size_t>(s.getUReadCount() / each)));
    for (int i = 0; i < t.secuSize; ++i) {
        if (s.getUReadCount() < each)
            return false;
        const std::uint8_t* b = s.getOffset();
        SecuInfo info;
        if (flagged)
            info.flag = *b++;
        info.code = beforeZero(b, t.codeLength);
        info.name = beforeZero(b + t.codeLength, t.nameLength);
        info.stockCode = utf8OrEmpty(info.code);
        info.stockName = utf8OrEmpty(info.name);
        s.MoveOffset(each);
        t.secuInfoList.push_back(std::move(info));
    }
    return true;
}

} // namespace

AxAnsInitData::AxAnsInitData(AxByteData& s) : AxAnswerData(s)
{
    if (error_ || !s.readValue(size_) || !s.readValue(alignment_))
        return;
    AxRecordValues mv(axCodeTableMarketLayout());
    for (int m = 0; m < size_; ++m) {
        if (!axCodeTableMarketLayout().read(s, mv))
            return;
        SecuMarketData md;
        md.secuCRC = SecuritiesCRC(static_cast<std::int16_t>(mv.get(S::MkType)), static_cast<std::int32_t>(mv.get(S::MkCrc)));
        md.typeName = mv.utf8Text(S::CtName).value_or(QString());
        md.version = static_cast<std::int16_t>(mv.get(S::MkVersion));
        md.reserved = static_cast<std::int16_t>(mv.get(S::MkReserved));
        md.count = static_cast<std::int32_t>(mv.get(S::MkCount));
        for (std::int32_t t = 0; t < md.count; ++t) {
            SecuType type;
            if (!readType(s, md.version != 0, type))
                return; // the market cut short is not delivered
            md.secuTypeList.push_back(std::move(type));
        }
        marketData_.push_back(std::move(md));
    }
    complete_ = true;
}

AxQuoteInitData::AxQuoteInitData()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::InitData, AxQuoteReqType::InitData)
{
}

AxQuoteInitData::AxQuoteInitData(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::InitData;
    unpack(body);
}

void AxQuoteInitData::fillAsk() { addReqData(req_); }

std::unique_ptr<AxAnswerData> AxQuoteInitData::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsInitData>(body);
}

const AxAnsInitData* AxQuoteInitData::getAns() const { return dynamic_cast<const AxAnsInitData*>(responseData_.get()); }

const std::vector<SecuMarketData>& AxQuoteInitData::getAnsInitData() const
{
    static const std::vector<SecuMarketData> none;
    return getAns() ? getAns()->getData() : none;
}

} // namespace ax
