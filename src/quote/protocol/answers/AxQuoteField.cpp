#include "quote/protocol/answers/AxQuoteField.h"

namespace ax {

AxQuoteFieldAnsData::AxQuoteFieldAnsData(AxByteData& s) : AxAnswerData(s)
{
    std::int16_t n = 0;
    if (error_ || !s.readValue(n))
        return;
    if (n > s.getUReadCount())
        return; // an id list the body cannot hold: broken answer
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(std::max<std::int16_t>(n, 0)));
    for (int i = 0; i < n; ++i) {
        std::int8_t id = 0;
        s.readValue(id);
        ids.push_back(id);
    }
    grid_ = AxFieldGrid(std::move(ids), false, AxFieldGrid::Rows::OnePerCode);
    valid_ = true;
    // Blocks follow while a code fits; a block cut short is dropped and ends the answer.
    while (s.getUReadCount() >= AxCodeInfo::kLength && grid_.readRow(s)) {
    }
    grid_.shrinkToFit();
}

std::optional<AxQuoteFieldBean> AxQuoteFieldAnsData::getValueByCodeEx(const AxCodeInfo& code, int id) const
{
    auto r = rowOf(code);
    return r ? r->value(id) : std::nullopt;
}

std::int64_t AxQuoteFieldAnsData::getLongValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    auto r = rowOf(code);
    return r ? r->intValue(id) : 0;
}

std::int32_t AxQuoteFieldAnsData::getIntValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    return static_cast<std::int32_t>(getLongValueByCodeInfo(code, id));
}

std::int16_t AxQuoteFieldAnsData::getShortValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    return static_cast<std::int16_t>(getLongValueByCodeInfo(code, id));
}

float AxQuoteFieldAnsData::getFloatValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    auto r = rowOf(code);
    return r ? static_cast<float>(r->doubleValue(id)) : 0.0f;
}

std::optional<QString> AxQuoteFieldAnsData::getStringValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    auto r = rowOf(code);
    return r ? r->text(id) : std::nullopt;
}

std::shared_ptr<const AxOptionInfo> AxQuoteFieldAnsData::getOptionInfoEx(const AxCodeInfo& code) const
{
    auto r = rowOf(code);
    return r ? r->option(117) : nullptr;
}

// ---------------------------------------------------------------------------------
AxQuoteFieldPacket::AxQuoteFieldPacket()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::Field, AxQuoteReqType::Field)
{
}

AxQuoteFieldPacket::AxQuoteFieldPacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::Field;
    unpack(body);
}

std::unique_ptr<AxAnswerData> AxQuoteFieldPacket::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxQuoteFieldAnsData>(body);
}

const AxQuoteFieldAnsData* AxQuoteFieldPacket::getAnsFieldData() const
{
    return dynamic_cast<const AxQuoteFieldAnsData*>(responseData_.get());
}

// ---------------------------------------------------------------------------------
bool AxFieldBean::resolve(AxByteData& s, const std::vector<int>& ids, bool form64)
{
    grid_ = AxFieldGrid(ids, form64);
    return grid_.readRow(s);
}

} // namespace ax
