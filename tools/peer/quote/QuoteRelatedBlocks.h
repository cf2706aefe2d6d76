#pragma once
// The blocks a security belongs to, for the single-stock screens' related-blocks list:
// custom sort 5012 answered with `count` block rows (default 25, so that paging by 20
// has a second page), each with its weighted change and leading riser and faller.
// Written from the custom-sort answer layout, not with the client's decoders.
#include "peer/AxPeer.h"

namespace axpeer {

class QuoteRelatedBlocks {
public:
    explicit QuoteRelatedBlocks(Peer& peer, int count = 25);
    ~QuoteRelatedBlocks();
    QuoteRelatedBlocks(const QuoteRelatedBlocks&) = delete;
    QuoteRelatedBlocks& operator=(const QuoteRelatedBlocks&) = delete;
    void setCount(int n) { count_ = n; }
    // The answer body for an ask of function 5012.
    QByteArray answer(const QByteArray& ask) const;

private:
    Peer& peer_;
    int count_;
};

} // namespace axpeer
