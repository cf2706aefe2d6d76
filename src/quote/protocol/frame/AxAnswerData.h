#pragma once
// The base of every quote answer: the data head read from the start of the body.
//
// The answer refers to the body buffer without owning it (the buffer belongs to the
// answer event and must outlive the answer); decoders read everything they keep while
// they are built, so nothing reads the buffer later unless a caller asks getStream().
#include "quote/protocol/frame/AxQuoteDatahead.h"

namespace ax {

class AxAnswerData {
public:
    AxAnswerData() = default;
    virtual ~AxAnswerData() = default;
    // initWithType: a new head of that type, no stream.
    explicit AxAnswerData(std::uint16_t type) { dataHead_.setType(type); }
    // initWithStream: reads the head at the read position (plus `offset`) and keeps the
    // buffer; error 1 when the head is not there.
    explicit AxAnswerData(AxByteData& stream, int offset = 0);

    const AxQuoteDatahead& getDataHead() const { return dataHead_; }
    void setDataHead(const AxQuoteDatahead& h) { dataHead_ = h; }
    AxByteData* getStream() const { return dataStream_; }
    int getError() const { return error_; }

protected:
    AxByteData* dataStream_ = nullptr; // not owned
    AxQuoteDatahead dataHead_;
    int error_ = 0;
};

} // namespace ax
