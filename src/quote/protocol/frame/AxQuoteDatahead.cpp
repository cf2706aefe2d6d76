#include "quote/protocol/frame/AxQuoteDatahead.h"

namespace ax {

AxQuoteDatahead AxQuoteDatahead::initWithStream(AxByteData& stream, int offset)
{
    AxQuoteDatahead h;
    if (offset < 0 || stream.getUReadCount() < offset + kLength) {
        h.error_ = 1;
        return h;
    }
    stream.MoveOffset(offset);
    stream.readValue(h.type_);
    stream.readValue(h.index_);
    stream.readValue(h.operate_);
    stream.readValue(h.key_);
    auto code = AxCodeInfo::readFrom(stream);
    // An all-zero key stands for "no security".
    if (code && (code->getCodeType() != 0 || !code->getCode().isEmpty()))
        h.privateKey_ = std::move(code);
    return h;
}

void AxQuoteDatahead::writeTo(AxByteData& out) const
{
    out.writeValue(type_);
    out.writeValue(index_);
    out.writeValue(operate_);
    out.writeValue(key_);
    std::uint8_t code[AxCodeInfo::kLength] = {};
    if (privateKey_)
        privateKey_->writeBytes(code);
    out.write(code, AxCodeInfo::kLength);
}

} // namespace ax
