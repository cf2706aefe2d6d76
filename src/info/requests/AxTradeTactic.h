#pragma once
// One price-alert tactic as a pushed record carries it: 50 bytes, little-endian, no
// padding (code 6, name 20, code type i16, target, create and previous-close prices
// i32, trade type i16, rate i16, new price i32, new rate i16).
#include "network/AxByteData.h"

#include <QString>
#include <cstdint>

namespace ax {

class AxTradeTactic {
public:
    static constexpr int kRecordSize = 50;

    QString stockCode;
    QString stockName;
    std::int16_t codeType = 0;
    std::int32_t targetPrice = 0;
    std::int32_t createPrice = 0;
    std::int32_t prevClose = 0;
    std::int16_t tradeType = 0;
    std::int16_t rate = 0;
    std::int32_t newPrice = 0;
    std::int16_t newRate = 0;

    // initWithStream: one record from the buffer's read position on (the position
    // moves past it). With fewer than 50 unread bytes nothing is read and the tactic
    // stays empty.
    static AxTradeTactic initWithStream(AxByteData& data);
    // initWithStream:inOffset: the same, and also empty unless the buffer holds at least
    // offset + 50 bytes. The offset only takes part in that check.
    static AxTradeTactic initWithStream(AxByteData& data, int offset);
};

// A pushed tactic record.
class AxPolitictradeAutoPush {
public:
    static AxPolitictradeAutoPush initWithStream(AxByteData& data);

    QString getStockCode() const { return tactic_.stockCode; }
    QString getStockName() const { return tactic_.stockName; }
    std::int16_t getCodeType() const { return tactic_.codeType; }
    std::int32_t getTargetPrice() const { return tactic_.targetPrice; }
    std::int32_t getCreatePrice() const { return tactic_.createPrice; }
    std::int32_t getPrevClose() const { return tactic_.prevClose; }
    std::int16_t getTradeType() const { return tactic_.tradeType; }
    std::int16_t getRate() const { return tactic_.rate; }
    std::int32_t getNewPrice() const { return tactic_.newPrice; }
    std::int16_t getNewRate() const { return tactic_.newRate; }
    const AxTradeTactic& tactic() const { return tactic_; }

private:
    AxTradeTactic tactic_;
};

} // namespace ax
