#pragma once
// The stock model that quote and trade pages share: identity and reference prices
// (AxStockBasicInfo), fundamentals (AxStockFundInfo) and the facade that pages pass
// around (AxStockStaticInfo), with the derived texts every screen shows.
//
// Prices are integers in the price unit of the security's type, which comes from the
// market information store (1000 when it has none). Every text divides by that unit in
// double precision, and the market values and ratios use the same unit.
#include "config/AxStyle.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace ax {

class AxQuoteFieldAnsData;
class AxCodeInfo;

class AxStockBasicInfo {
public:
    AxStockBasicInfo() = default;
    // initWithCode:andType: nothing for an empty code.
    static std::shared_ptr<AxStockBasicInfo> initWithCode(const QString& code, std::int32_t type);
    // initWithName:code:andType:
    AxStockBasicInfo(const QString& name, const QString& code, std::int32_t type);

    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    const QString& code() const { return code_; }
    void setCode(const QString& c) { code_ = c; }
    // The code type as its 16-bit pattern (0 to 0xFFFF), however it was given.
    std::int32_t type() const { return type_; }
    // When the type changes: decimals and trading minutes from the market information.
    // A type given sign-extended (0x9101 as -28415) is the same type.
    void setType(std::int32_t type);
    // Code, then type; nothing when both are unchanged.
    void setCode(const QString& code, std::int32_t type);
    // Shares per trading unit; a stored 0 reads as 1.
    std::int64_t hand() const { return hand_ == 0 ? 1 : hand_; }
    void setHand(std::int64_t h) { hand_ = h; }
    std::int32_t remain() const { return remain_; }
    std::int64_t previousPrice() const { return previousPrice_; }
    void setPreviousPrice(std::int64_t p) { previousPrice_ = p; }
    std::int64_t openPrice() const { return openPrice_; }
    void setOpenPrice(std::int64_t p) { openPrice_ = p; }
    std::int64_t totalTime() const { return totalTime_; }
    void setTotalTime(std::int64_t t) { totalTime_ = t; }
    std::int64_t zuoshouPrice() const { return zuoshouPrice_; }
    void setZuoshouPrice(std::int64_t p) { zuoshouPrice_ = p; }
    std::int32_t stop() const { return stop_; }
    void setStop(std::int32_t s) { stop_ = s; }
    // Copies code, name, type, hand, remain, totalTime, previousPrice, openPrice, stop.
    void setValuesFrom(const AxStockBasicInfo& other);

    // --- classification of the code type --------------------------------------
    bool index() const;
    bool future() const;
    bool stock() const;
    bool fund() const;
    bool threeBoad() const;
    bool warrant() const;
    bool normalStock() const;
    bool HKMarket() const;
    bool HKStock() const;
    bool HKIndex() const;
    bool bond() const;
    bool CAEIndex() const;
    bool CDGStock() const;
    bool isOptionMarket() const;
    bool isTrendLead() const;
    int layoutType() const;
    QString exchangeType() const;
    // The code type of a trading counter's security, whose rows carry an exchange type
    // ("1" Shanghai, "2" Shenzhen, "D" and "H" their B shares) and a code but no code
    // type: the type of the code's range on that exchange (shares, funds, bonds and
    // repos); nothing for a code no range of a stock exchange places.
    static std::optional<std::int32_t> typeOfTradeCode(const QString& exchangeType, const QString& code);

    // --- texts ------------------------------------------------------------------
    int priceUnit() const;
    QString stringOfPrice(std::int64_t p) const;
    QString stringOfPurePrice(std::int64_t p) const;
    QString zhangdieOfNewPrice(std::int64_t p) const;
    QString zhangdiefuOfNewPrice(std::int64_t p) const;
    QString uzhangdiefuOfNewPrice(std::int64_t p) const;
    QString zhenfuOfMaxPrice(std::int64_t high, std::int64_t low) const;
    // 6 unknown, 3 rise, 2 flat, 1 fall.
    int dataStatusOfPrice(std::int64_t p) const;
    static AxColor readColorForDataStatus(int status);
    QString stringOfVolume(double v);
    QString stringOfPureVolume(double v);
    QString neipanOfInside(std::int64_t v) { return stringOfVolume(static_cast<double>(v)); }
    QString waipanOfOutside(std::int64_t v) { return stringOfVolume(static_cast<double>(v)); }

private:
    QString name_;
    QString code_;
    std::int32_t type_ = 0;
    std::int64_t hand_ = 0; // 64 bits: an index's unit is 100 times the answer's
    std::int32_t remain_ = 0;
    std::int64_t previousPrice_ = 0;
    std::int64_t openPrice_ = 0;
    std::int64_t totalTime_ = 0;
    std::int64_t zuoshouPrice_ = 0;
    std::int32_t stop_ = 0;
};

class AxStockFundInfo {
public:
    float fiveDayVol = 0;
    float shares = 0;      // tradable shares, units of 10,000 (Hong Kong 1,000,000)
    float totalShare = 0;  // same units
    float eps = 0;
    float netAssert = 0;
    float upLimitPrice = 0;
    float downLimitPrice = 0;
    std::int32_t quarter = 0;
    float risespeed = 0;   // hundredths of a percent
    float peRatio = 0;
    double amountVol = 0;

    // Copies fiveDayVol, shares, totalShare, eps, netAssert, limits and amountVol.
    void setValuesFrom(const AxStockFundInfo& other);

    QString jingzichan() const;
    // The texts below need the security's type for its price unit and share unit.
    QString liutongzhiOfNewPrice(std::int64_t p, std::int32_t type) const;
    QString shiyinglvOfNewPrice(std::int64_t p, std::int32_t type);
    QString shiyinglvOfNewPrice2(std::int64_t p, std::int32_t type) const;
    QString shijinglvOfNewPrice(std::int64_t p, std::int32_t type) const;
};

class AxStockStaticInfo {
public:
    AxStockStaticInfo();
    // Absent records are created empty.
    AxStockStaticInfo(std::shared_ptr<AxStockBasicInfo> basic, std::shared_ptr<AxStockFundInfo> fund);
    // A copy refers to the same two records; currentPrice is its own.
    AxStockStaticInfo(const AxStockStaticInfo&) = default;
    AxStockStaticInfo& operator=(const AxStockStaticInfo&) = default;

    AxStockBasicInfo& basicInfo() const { return *basicInfo_; }
    AxStockFundInfo& fundInfo() const { return *fundInfo_; }
    const std::shared_ptr<AxStockBasicInfo>& basicInfoPtr() const { return basicInfo_; }
    const std::shared_ptr<AxStockFundInfo>& fundInfoPtr() const { return fundInfo_; }
    std::int64_t currentPrice = 0;

    bool isEqualTo(const AxStockStaticInfo& o) const;
    void setCode(const QString& code, std::int32_t type) { basicInfo_->setCode(code, type); }
    // amountVol presented as a 64-bit integer (truncated toward zero).
    std::int64_t amountVol() const;
    void setAmountVol(std::int64_t v) { fundInfo_->amountVol = static_cast<double>(v); }

    // Fills the records from a field answer for `code` (the rules pages use).
    void fillFromFieldAnswer(const AxQuoteFieldAnsData& answer, const AxCodeInfo& code);

    // --- the facade's own derived values --------------------------------------
    QString liutongguben() const;
    QString zongguben() const;
    QString zongshizhiOfNewPrice(std::int64_t p) const;
    QString liutongzhiOfNewPrice(std::int64_t p) const;
    QString shijinglvOfNewPrice(std::int64_t p) const;
    QString jingzichan() const { return fundInfo_->jingzichan(); }
    QString shiyinglvOfNewPrice(std::int64_t p) const;
    QString zhangsu() const;
    QString zhangting() const;
    QString dieting() const;
    QString liangbiOfTotalVol(double v, double elapsedMinutes) const;
    QString huanshoulvofTotalVol(std::int64_t v) const;

    // Share unit of `shares` and `totalShare`: 1,000,000 for Hong Kong, else 10,000.
    double shareUnit() const;

private:
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::shared_ptr<AxStockFundInfo> fundInfo_;
};

} // namespace ax
