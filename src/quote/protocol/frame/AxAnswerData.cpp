#include "quote/protocol/frame/AxAnswerData.h"

namespace ax {

AxAnswerData::AxAnswerData(AxByteData& stream, int offset)
    : dataStream_(&stream), dataHead_(AxQuoteDatahead::initWithStream(stream, offset)),
      error_(dataHead_.getHeadError())
{
}

} // namespace ax
