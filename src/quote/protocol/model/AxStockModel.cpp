#include "quote/protocol/model/AxStockModel.h"

#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/records/AxWireLayout.h"

#include "platform/NumberText.h"

#include <cmath>

namespace ax {

namespace {

std::int64_t axTrunc(double v) { return axTruncToInt64(v); }

// printf "%.2f" and "%.2f%%", without the locale.
QString fixed2(double v) { return axp::fixedText(v, 2); }
QString pct(double v) { return axPercentText(v, 2); }
QString dash() { return QStringLiteral("--"); }

bool hkOf(std::int32_t t) { return (t & 0xF000) == 0x2000; }
double shareUnitOf(std::int32_t t) { return hkOf(t) ? 1000000.0 : 10000.0; }
double realPrice(std::int64_t p, std::int32_t t)
{
    return static_cast<double>(p) / AxStockInfoDataImpl::sharedManager().getPriceUnit(static_cast<std::int16_t>(t));
}

} // namespace

// ---------------------------------------------------------------------------------
std::shared_ptr<AxStockBasicInfo> AxStockBasicInfo::initWithCode(const QString& code, std::int32_t type)
{
    if (code.isEmpty())
        return nullptr;
    auto b = std::make_shared<AxStockBasicInfo>();
    b->code_ = code;
    b->setType(type);
    return b;
}

AxStockBasicInfo::AxStockBasicInfo(const QString& name, const QString& code, std::int32_t type)
    : name_(name), code_(code)
{
    setType(type);
}

namespace {
// Code types compare as 16-bit patterns.
std::int32_t typePattern(std::int32_t t) { return static_cast<std::uint16_t>(t); }
} // namespace

void AxStockBasicInfo::setType(std::int32_t type)
{
    type = typePattern(type);
    if (type == type_)
        return;
    type_ = type;
    auto& store = AxStockInfoDataImpl::sharedManager();
    remain_ = store.getFloatNumberWithCode(code_, static_cast<std::int16_t>(type));
    totalTime_ = store.getTradingTime(static_cast<std::int16_t>(type));
}

void AxStockBasicInfo::setCode(const QString& code, std::int32_t type)
{
    if (code == code_ && typePattern(type) == type_)
        return;
    code_ = code;
    setType(type);
}

void AxStockBasicInfo::setValuesFrom(const AxStockBasicInfo& o)
{
    code_ = o.code_;
    name_ = o.name_;
    type_ = o.type_;
    hand_ = o.hand_;
    remain_ = o.remain_;
    totalTime_ = o.totalTime_;
    previousPrice_ = o.previousPrice_;
    openPrice_ = o.openPrice_;
    stop_ = o.stop_;
}

bool AxStockBasicInfo::index() const
{
    std::int32_t t = type_;
    return (t & 0xF0FF) == 0x1000 || (t >= 0x5100 && t <= 0x52FF) || ((t & 0xF000) == 0x3000 && (t & 0xFF) == 0);
}
bool AxStockBasicInfo::future() const
{
    return (type_ & 0xF000) == 0x4000 || (type_ & 0xFF00) == 0x5300 || (type_ & 0xFF00) == 0x5400;
}
bool AxStockBasicInfo::stock() const
{
    return ((type_ & 0xF000) == 0x1000 || (type_ & 0xF000) == 0x3000) && (type_ & 0xFF) != 0;
}
bool AxStockBasicInfo::fund() const { return stock() && (type_ & 0xFF) == 4; }
bool AxStockBasicInfo::threeBoad() const { return stock() && (type_ & 0xFF00) == 0x1C00; }
bool AxStockBasicInfo::warrant() const { return stock() && (type_ & 0xFF) == 10; }
bool AxStockBasicInfo::normalStock() const
{
    int k = type_ & 0xFF;
    return stock() && k != 3 && k != 4 && k != 8 && k != 9 && k != 10 && k != 15;
}
bool AxStockBasicInfo::HKMarket() const { return (type_ & 0xF000) == 0x2000; }
bool AxStockBasicInfo::HKStock() const { return HKMarket() && type_ != 0x2300; }
bool AxStockBasicInfo::HKIndex() const { return type_ == 0x2300; }
bool AxStockBasicInfo::bond() const { return (type_ & 0xFF) == 3; }
bool AxStockBasicInfo::CAEIndex() const { return (type_ & 0xF000) == 0x3000 && (type_ & 0xFF) == 0; }
bool AxStockBasicInfo::CDGStock() const { return (type_ & 0x3300) == 0x3300; }
bool AxStockBasicInfo::isOptionMarket() const { return (type_ & 0xF000) == 0x7000; }
bool AxStockBasicInfo::isTrendLead() const
{
    return !code_.isEmpty() && (code_.compare(QLatin1String("1A0001"), Qt::CaseInsensitive) == 0 ||
                                code_.compare(QLatin1String("2A01"), Qt::CaseInsensitive) == 0);
}

int AxStockBasicInfo::layoutType() const
{
    if (CAEIndex())
        return 5;
    if (CDGStock())
        return 6;
    if (isOptionMarket())
        return 7;
    if (index())
        return 1;
    if (HKIndex())
        return 3;
    if (HKMarket())
        return type_ == 0x2601 ? 8 : 4;
    if (future())
        return 2;
    if (bond())
        return 9;
    int k = type_ & 0xFF;
    if (k == 4 || k == 8 || k == 9)
        return 11;
    if ((type_ & 0xF) == 2)
        return 12;
    return 0;
}

QString AxStockBasicInfo::exchangeType() const
{
    int b = type_ & 0xFF00;
    if (b == 0x1C00)
        return QStringLiteral("9");
    if (b == 0x1200)
        return (type_ & 0xF) == 2 ? QStringLiteral("H") : QStringLiteral("2");
    if (b == 0x1100)
        return (type_ & 0xF) == 2 ? QStringLiteral("D") : QStringLiteral("1");
    return (type_ & 0xF) == 13 ? QStringLiteral("8") : QStringLiteral("0");
}

std::optional<std::int32_t> AxStockBasicInfo::typeOfTradeCode(const QString& exchangeType, const QString& code)
{
    // The exchanges' code ranges, longest prefix first within an exchange: the first
    // entry whose exchange and prefix match names the type.
    struct Range {
        const char* exchange;
        const char* prefix;
        std::int32_t type;
    };
    static constexpr Range kRanges[] = {
        {"1", "60", 0x1101}, {"1", "68", 0x1101}, // A shares, the science board
        {"1", "5", 0x1104},                        // funds and ETFs
        {"1", "0", 0x1103}, {"1", "1", 0x1103}, {"1", "2", 0x1103}, // bonds, convertibles, repos
        {"D", "9", 0x1102},                        // B shares
        {"2", "00", 0x1201}, {"2", "30", 0x1201}, // A shares, the growth board
        {"2", "15", 0x1204}, {"2", "16", 0x1204}, {"2", "18", 0x1204}, // funds and ETFs
        {"2", "1", 0x1203},                        // bonds, convertibles, repos
        {"H", "20", 0x1202},                       // B shares
    };
    const QString c = code.trimmed();
    if (c.size() != 6)
        return std::nullopt;
    for (QChar ch : c)
        if (!ch.isDigit())
            return std::nullopt;
    const QString ex = exchangeType.trimmed();
    for (const Range& r : kRanges)
        if (ex == QLatin1String(r.exchange) && c.startsWith(QLatin1String(r.prefix)))
            return r.type;
    return std::nullopt;
}

int AxStockBasicInfo::priceUnit() const
{
    return AxStockInfoDataImpl::sharedManager().getPriceUnit(static_cast<std::int16_t>(type_));
}

QString AxStockBasicInfo::stringOfPurePrice(std::int64_t p) const
{
    // The text of the long double quotient, without computing it (see fixedQuotientText).
    return axp::fixedQuotientText(p, priceUnit(), std::clamp(remain_, 0, 20));
}

QString AxStockBasicInfo::stringOfPrice(std::int64_t p) const
{
    return p < 1 ? dash() : stringOfPurePrice(p);
}

QString AxStockBasicInfo::zhangdieOfNewPrice(std::int64_t p) const
{
    return p < 1 ? dash() : stringOfPurePrice(p - previousPrice_);
}

QString AxStockBasicInfo::zhangdiefuOfNewPrice(std::int64_t p) const
{
    if (p < 1)
        return dash();
    if (previousPrice_ == 0)
        return QStringLiteral("0.0");
    return pct(static_cast<double>(p - previousPrice_) / static_cast<double>(previousPrice_) * 100);
}

QString AxStockBasicInfo::uzhangdiefuOfNewPrice(std::int64_t p) const
{
    if (p < 1 || previousPrice_ < 1)
        return dash();
    return pct(std::fabs(static_cast<double>(p - previousPrice_)) / static_cast<double>(previousPrice_) * 100);
}

QString AxStockBasicInfo::zhenfuOfMaxPrice(std::int64_t high, std::int64_t low) const
{
    if (high == low || previousPrice_ < 1)
        return dash();
    return pct(static_cast<double>(high - low) / static_cast<double>(previousPrice_) * 100);
}

int AxStockBasicInfo::dataStatusOfPrice(std::int64_t p) const
{
    if (p < 1 || previousPrice_ < 1)
        return 6;
    return p > previousPrice_ ? 3 : p == previousPrice_ ? 2 : 1;
}

AxColor AxStockBasicInfo::readColorForDataStatus(int status)
{
    switch (status) {
    case 3: return AxStyle::uiColorFromString(QStringLiteral("#f24957"));
    case 1: return AxStyle::uiColorFromString(QStringLiteral("#07ae4c"));
    case 0:
    case 2:
    case 4:
    case 6: return AxStyle::uiColorFromString(QStringLiteral("#454545"));
    default: return AxColor{0.5, 0.5, 0.5, 1}; // the platform's standard grey
    }
}

QString AxStockBasicInfo::stringOfVolume(double v)
{
    if (hand_ == 0)
        hand_ = 1;
    if (v == 0)
        return dash();
    if (HKMarket())
        return stringWithAmountUnit(v);
    return stringWithAmountUnit(static_cast<double>(axTrunc(v) / hand_));
}

QString AxStockBasicInfo::stringOfPureVolume(double v)
{
    if (hand_ == 0)
        hand_ = 1;
    if (v == 0)
        return QStringLiteral("0");
    return stringWithAmountUnit(HKMarket() ? v : v / hand_);
}

// ---------------------------------------------------------------------------------
void AxStockFundInfo::setValuesFrom(const AxStockFundInfo& o)
{
    fiveDayVol = o.fiveDayVol;
    shares = o.shares;
    totalShare = o.totalShare;
    eps = o.eps;
    netAssert = o.netAssert;
    downLimitPrice = o.downLimitPrice;
    upLimitPrice = o.upLimitPrice;
    amountVol = o.amountVol;
}

QString AxStockFundInfo::jingzichan() const
{
    return netAssert == 0 ? dash() : fixed2(netAssert);
}

QString AxStockFundInfo::liutongzhiOfNewPrice(std::int64_t p, std::int32_t type) const
{
    if (p == 0 || shares == 0)
        return dash();
    return stringWithAmountUnit(realPrice(p, type) * shares * shareUnitOf(type));
}

QString AxStockFundInfo::shiyinglvOfNewPrice(std::int64_t p, std::int32_t type)
{
    if (quarter >= 5)
        quarter = 1;
    if (eps == 0 || quarter == 0)
        return dash();
    return fixed2(realPrice(p, type) / eps * quarter * 0.25);
}

QString AxStockFundInfo::shiyinglvOfNewPrice2(std::int64_t p, std::int32_t type) const
{
    return eps == 0 ? dash() : fixed2(realPrice(p, type) / eps);
}

QString AxStockFundInfo::shijinglvOfNewPrice(std::int64_t p, std::int32_t type) const
{
    return netAssert == 0 ? dash() : fixed2(realPrice(p, type) / netAssert);
}

// ---------------------------------------------------------------------------------
AxStockStaticInfo::AxStockStaticInfo()
    : basicInfo_(std::make_shared<AxStockBasicInfo>()), fundInfo_(std::make_shared<AxStockFundInfo>())
{
}

AxStockStaticInfo::AxStockStaticInfo(std::shared_ptr<AxStockBasicInfo> basic, std::shared_ptr<AxStockFundInfo> fund)
    : basicInfo_(basic ? std::move(basic) : std::make_shared<AxStockBasicInfo>()),
      fundInfo_(fund ? std::move(fund) : std::make_shared<AxStockFundInfo>())
{
}

bool AxStockStaticInfo::isEqualTo(const AxStockStaticInfo& o) const
{
    return basicInfo_->code() == o.basicInfo_->code() && basicInfo_->type() == o.basicInfo_->type();
}

std::int64_t AxStockStaticInfo::amountVol() const { return axTrunc(fundInfo_->amountVol); }

double AxStockStaticInfo::shareUnit() const { return shareUnitOf(basicInfo_->type()); }

QString AxStockStaticInfo::liutongguben() const
{
    return fundInfo_->shares == 0 ? dash() : stringWithAmountUnit(fundInfo_->shares * shareUnit());
}

QString AxStockStaticInfo::zongguben() const
{
    return fundInfo_->totalShare == 0 ? dash() : stringWithAmountUnit(fundInfo_->totalShare * shareUnit());
}

QString AxStockStaticInfo::zongshizhiOfNewPrice(std::int64_t p) const
{
    if (fundInfo_->totalShare == 0)
        return dash();
    return stringWithAmountUnit(realPrice(p, basicInfo_->type()) * fundInfo_->totalShare * shareUnit());
}

QString AxStockStaticInfo::liutongzhiOfNewPrice(std::int64_t p) const
{
    return fundInfo_->liutongzhiOfNewPrice(p, basicInfo_->type());
}

QString AxStockStaticInfo::shijinglvOfNewPrice(std::int64_t p) const
{
    return fundInfo_->shijinglvOfNewPrice(p, basicInfo_->type());
}

QString AxStockStaticInfo::shiyinglvOfNewPrice(std::int64_t p) const
{
    return basicInfo_->stock() ? fundInfo_->shiyinglvOfNewPrice(p, basicInfo_->type())
                               : fundInfo_->shiyinglvOfNewPrice2(p, basicInfo_->type());
}

QString AxStockStaticInfo::zhangsu() const { return pct(fundInfo_->risespeed / 100.0); }

QString AxStockStaticInfo::zhangting() const
{
    return fundInfo_->upLimitPrice == 0 ? dash() : basicInfo_->stringOfPrice(axTrunc(fundInfo_->upLimitPrice));
}

QString AxStockStaticInfo::dieting() const
{
    return fundInfo_->downLimitPrice == 0 ? dash() : basicInfo_->stringOfPrice(axTrunc(fundInfo_->downLimitPrice));
}

QString AxStockStaticInfo::liangbiOfTotalVol(double v, double e) const
{
    const AxStockBasicInfo& b = *basicInfo_;
    if (v <= 0 || fundInfo_->fiveDayVol == 0 || b.future())
        return dash();
    if (e == 0)
        e = 1;
    double minutes = static_cast<double>(b.totalTime());
    if (minutes == 0)
        minutes = b.HKMarket() ? 330 : (b.type() & 0xF000) == 0x4000 ? 255 : 240;
    v *= minutes;
    if (!b.HKMarket())
        v /= b.hand();
    return fixed2(v / (e * fundInfo_->fiveDayVol));
}

QString AxStockStaticInfo::huanshoulvofTotalVol(std::int64_t v) const
{
    const AxStockBasicInfo& b = *basicInfo_;
    if (v < 1 || fundInfo_->shares == 0 || b.index() || b.future())
        return dash();
    float r = static_cast<float>(v) / fundInfo_->shares;
    return pct(b.HKMarket() ? r / 10000.0 : r / 100.0);
}

} // namespace ax

namespace ax {

void AxStockStaticInfo::fillFromFieldAnswer(const AxQuoteFieldAnsData& a, const AxCodeInfo& code)
{
    AxStockBasicInfo& b = *basicInfo_;
    AxStockFundInfo& f = *fundInfo_;
    b.setName(a.getStockNameWidthEx(code).value_or(QString()).trimmed());
    std::int64_t prevClose = a.getLastClosePriceWidthEx(code);
    std::int64_t prevSettle = a.getPrevSettlementPriceEx(code);
    std::int64_t reference = b.future() && prevSettle != 0 ? prevSettle : prevClose;
    b.setZuoshouPrice(reference);
    b.setPreviousPrice(b.isOptionMarket() ? prevSettle : reference);
    b.setOpenPrice(a.getOpenPriceWithCodeEx(code));
    currentPrice = a.getNewPriceWithCodeEx(code);
    b.setHand(a.getHandWithCodeEx(code));
    f.fiveDayVol = static_cast<float>(a.getFiveDayVolumnWidthEx(code));
    f.upLimitPrice = b.bond() ? 0 : a.getUpLimitWithCodeEx(code);
    f.downLimitPrice = b.bond() ? 0 : a.getDownLimitWithCodeEx(code);
    if ((b.type() & 0xF) == 2)
        f.shares = a.getCapitalizationPassBWidthEx(code);
    else if (b.HKMarket())
        f.shares = a.getCapitalizationTotalEx(code);
    else
        f.shares = a.getCapitalizationPassAWidthEx(code);
    f.totalShare = a.getCapitalizationTotalEx(code);
    f.netAssert = a.getFinancePerAssetsEx(code);
    f.quarter = static_cast<std::int32_t>(axTruncToInt64(a.getCurrentQuarterEx(code)));
    f.risespeed = a.getCapitalizationRiseSpeedEx(code);
    f.amountVol = static_cast<double>(a.getAmountWidthEx(code));
    f.eps = a.getPerIncomeWithCodeEx(code);
}

} // namespace ax
