#include "quote/protocol/frame/AxQuotePacket.h"

namespace ax {

AxQuotePacket::AxQuotePacket(int subSysNo, int funId) : AxCommonBizPacket(subSysNo, funId) {}

AxQuotePacket::AxQuotePacket(int subSysNo, int funId, int type) : AxCommonBizPacket(subSysNo, funId)
{
    setReqType(type);
}

AxQuotePacket::AxQuotePacket(AxFromStream f, const AxByteData& body) : AxCommonBizPacket(f, body) {}

AxQuotePacket::~AxQuotePacket() = default;

std::unique_ptr<AxByteData> AxQuotePacket::pack()
{
    if (!filled_) {
        filled_ = true;
        fillAsk();
    }
    requestData_.calculateSize();
    auto out = std::make_unique<AxByteData>(AxByteData::initWithSize(requestData_.getLength()));
    requestData_.writeTo(*out);
    return out;
}

bool AxQuotePacket::unpack(const AxByteData& data)
{
    responseData_.reset();
    answerBody_ = std::make_unique<AxByteData>(AxByteData::initWith(data.data(), data.getDatalen()));
    answerBody_->seek();
    responseData_ = decodeAnswer(*answerBody_);
    return responseData_ != nullptr;
}

std::unique_ptr<AxAnswerData> AxQuotePacket::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnswerData>(body);
}

} // namespace ax
