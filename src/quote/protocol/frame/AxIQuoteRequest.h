#pragma once
// What can stand in an ask: the code info, the data head and the body items of the
// request kinds. Items are immutable once added to an ask; the ask shares them.
#include "network/AxByteData.h"

namespace ax {

class AxIQuoteRequest {
public:
    virtual ~AxIQuoteRequest() = default;
    // Appends the item's wire bytes (exactly getLength() bytes unless an item's Part
    // says otherwise).
    virtual void writeTo(AxByteData& out) const = 0;
    // The item's wire length in bytes.
    virtual int getLength() const = 0;
    // Validates the item before it is written; accepts everything.
    virtual void check() const {}
    // True for the item of a compound request: the ask then leaves its counts out.
    virtual bool isCompoundItem() const { return false; }

    // A new buffer holding the item's wire bytes.
    AxByteData toByteStream() const
    {
        AxByteData out = AxByteData::initWithSize(getLength() > 0 ? getLength() : 0);
        writeTo(out);
        return out;
    }
};

} // namespace ax
