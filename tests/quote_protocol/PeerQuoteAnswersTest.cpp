// The quote answers of the test peer mean what they say: prices are real prices times
// the unit its start-up answer gives, with decimals that show each market's tick.
#include "peer/quote/QuoteFixture.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtime.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

class PeerAnswers : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.resetForTesting();
        QByteArray init = market.simpleInitAnswer();
        AxByteData body = AxByteData::initWith(init.constData(), static_cast<int>(init.size()));
        AxQuoteSimpleInitPacket answer(AxFromStream{}, body);
        store.resolveMarkets(answer);
    }
    void TearDown() override { store.resetForTesting(); }

    // The peer's field answer to an ask of `codes` and `ids`.
    QByteArray fieldAnswer(const std::vector<AxCodeInfo>& codes, std::initializer_list<int> ids) const
    {
        AxQuoteFieldPacket ask;
        for (const AxCodeInfo& c : codes)
            ask.addReqData(c);
        for (int id : ids)
            ask.addReqField(id);
        auto bytes = ask.pack();
        return market.fieldAnswer(bytesOf(bytes));
    }

    static QByteArray bytesOf(const std::unique_ptr<AxByteData>& b)
    {
        return QByteArray(reinterpret_cast<const char*>(b->data()), b->getDatalen());
    }

    AxStockInfoDataImpl& store = AxStockInfoDataImpl::sharedManager();
    axpeer::QuoteFixture market;
};

} // namespace

TEST_F(PeerAnswers, PricesShowEachMarketsRealPriceAndTick)
{
    struct Case {
        const char* code;
        std::uint16_t type;
        const char* previous; // the previous close (or settlement)
        const char* oneTickUp;
    } cases[] = {
        {"1A0001", 0x1100, "3200.00", "3201.00"},     {"600000", 0x1101, "10.00", "10.01"},
        {"600036", 0x1101, "35.00", "35.01"},         {"510050", 0x1104, "2.500", "2.501"},
        {"2A01", 0x1200, "11000.00", "11003.00"},     {"000001", 0x1201, "12.00", "12.01"},
        {"00700", 0x2100, "380.000", "380.200"},      {"HSI", 0x2300, "18000.00", "18000.01"},
        {"IF2406", 0x4501, "3600.0", "3600.2"},       {"10000001", 0x7100, "0.1500", "0.1501"},
        {"AU9999", 0x6100, "450.00", "450.01"},       {"CL", 0x6200, "80.00", "80.01"},
        {"USDCNY", 0x8100, "7.2000", "7.2001"},       {"AAPL", 0x9101, "190.000", "190.010"},
        {"DJI", 0x5100, "39000.00", "39000.01"},
    };
    ASSERT_EQ(std::size(cases), market.securities().size());
    std::vector<AxCodeInfo> codes;
    for (const Case& c : cases)
        codes.emplace_back(QString::fromLatin1(c.code), static_cast<std::int16_t>(c.type));
    const QByteArray answer = fieldAnswer(codes, {1, 2, 49, 72, 77});
    AxByteData body = AxByteData::initWith(answer.constData(), static_cast<int>(answer.size()));
    AxQuoteFieldPacket packet(AxFromStream{}, body);
    ASSERT_TRUE(packet.getAnsFieldData());
    for (const AxCodeInfo& code : codes) {
        const Case& c = cases[&code - codes.data()];
        SCOPED_TRACE(c.code);
        const axpeer::QuoteFixture::Security* s = market.find(code);
        ASSERT_TRUE(s);
        AxStockStaticInfo model(AxStockBasicInfo::initWithCode(code.getCode(), code.getCodeType()), nullptr);
        model.fillFromFieldAnswer(*packet.getAnsFieldData(), code);
        const AxStockBasicInfo& b = model.basicInfo();
        EXPECT_EQ(b.stringOfPrice(b.previousPrice()).toStdString(), c.previous);
        EXPECT_EQ(b.stringOfPrice(model.currentPrice).toStdString(), c.previous);
        EXPECT_EQ(b.stringOfPrice(b.previousPrice() + s->tick).toStdString(), c.oneTickUp);
    }
}

TEST_F(PeerAnswers, EveryFieldFormRoundTrips)
{
    // One id of every wire form, a skipped id with bytes and ids outside the table; the
    // latest price asked again at the end shows that every width before it agreed.
    market.step();
    const std::initializer_list<int> ids = {1,  -17, -18, 113, 30, 2,   3,   4,  6,   7,   8,  14,  40, 46, 47,
                                            48, 49,  50,  51,  52, 53,  60,  61, 62,  63,  70, 71,  72, 77, 84,
                                            93, 94,  98,  99,  100, 101, 106, 108, 117, -1, -3, -5, -16, -22, 122,
                                            -31, 49};
    const AxCodeInfo stock(QStringLiteral("600000"), 0x1101), option(QStringLiteral("10000001"), 0x7100);
    const QByteArray answer = fieldAnswer({stock, option}, ids);
    AxByteData body = AxByteData::initWith(answer.constData(), static_cast<int>(answer.size()));
    AxQuoteFieldAnsData a(body);
    ASSERT_EQ(a.arrFieldBeans().size(), 2u);
    for (const AxCodeInfo& code : {stock, option}) {
        SCOPED_TRACE(code.description().toStdString());
        const axpeer::QuoteFixture::Security& s = *market.find(code);
        ASSERT_GT(s.volume, 0);
        EXPECT_EQ(a.getStockNameWidthEx(code).value_or(QString()), s.name);
        EXPECT_EQ(a.getLongStockNameWidthEx(code).value_or(QString()), s.name + QStringLiteral(" ") + code.getCode());
        EXPECT_EQ(a.getFCTypeNameWithEx(code).value_or(QString()),
                  QStringLiteral("T%1").arg(code.codeTypePattern(), 4, 16, QLatin1Char('0')));
        EXPECT_EQ(a.getLongValueByCodeInfo(code, 113), 42);
        EXPECT_EQ(a.getIntValueByCodeInfo(code, 30), 0);
        EXPECT_EQ(a.getLastClosePriceWidthEx(code), s.prevClose);
        EXPECT_EQ(a.getFiveDayVolumnWidthEx(code), s.volume / 5);
        EXPECT_EQ(a.getUpLimitWithCodeEx(code), static_cast<float>(s.prevClose * 11 / 10));
        EXPECT_EQ(a.getPublicationDateEx(code), 20240331);
        EXPECT_EQ(a.getCurrentQuarterEx(code), 4.0f);
        EXPECT_EQ(a.getCapitalizationTotalEx(code), s.shares * 2);
        EXPECT_EQ(a.getCapitalizationPassAWidthEx(code), s.shares);
        EXPECT_EQ(a.getPerIncomeWithCodeEx(code), s.eps);
        EXPECT_EQ(a.getOpenPriceWithCodeEx(code), s.open);
        EXPECT_EQ(a.getMaxPriceWithCodeEx(code), s.high);
        EXPECT_EQ(a.getMinPriceWithCodeEx(code), s.low);
        EXPECT_EQ(a.getAmountWidthEx(code), s.volume);
        EXPECT_EQ(a.getMoneyWithCodeEx(code), static_cast<std::int64_t>(static_cast<float>(s.amount)));
        EXPECT_EQ(a.getBuyPrice1WithCodeEx(code), s.price - s.tick);
        EXPECT_EQ(a.getBuyCount1WithCodeEx(code), s.hand);
        EXPECT_EQ(a.getBuyPrice5WithCodeEx(code), s.price - 5 * s.tick);
        EXPECT_EQ(a.getBuyCount5WithCodeEx(code), 5 * s.hand);
        EXPECT_EQ(a.getSellPrice1WithCodeEx(code), s.price + s.tick);
        EXPECT_EQ(a.getSellCount1WithCodeEx(code), 2 * s.hand);
        EXPECT_EQ(a.getSellPrice5WithCodeEx(code), s.price + 5 * s.tick);
        EXPECT_EQ(a.getSellCount5WithCodeEx(code), 6 * s.hand);
        EXPECT_EQ(a.getHandWithCodeEx(code), s.hand);
        EXPECT_EQ(a.getPrevSettlementPriceEx(code), s.prevClose);
        EXPECT_EQ(a.getPreChiCangWithCodeEx(code), 1200);
        EXPECT_EQ(a.getTimeWidthEx(code), 570);
        EXPECT_EQ(a.getRiseCountWithCodeEx(code), 30);
        EXPECT_EQ(a.getChiCangWithCodeEx(code), 1000);
        EXPECT_EQ(a.getCurrentWithCodeEx(code), s.hand);
        EXPECT_EQ(a.getOutsideEx(code), s.volume / 2);
        EXPECT_EQ(a.getInsideEx(code), s.volume - s.volume / 2);
        EXPECT_EQ(a.getCapitalizationRiseSpeedEx(code), 25.0f);
        auto self = a.getValueByCodeEx(code, 108);
        ASSERT_TRUE(self);
        ASSERT_TRUE(std::holds_alternative<AxCodeInfo>(self->getNumberData()));
        EXPECT_EQ(std::get<AxCodeInfo>(self->getNumberData()), code);
        EXPECT_EQ(a.getDbNewPriceWithCodeEX(code), s.price);
        EXPECT_EQ(a.getDbMarginRatioWithCodeEx(code), 10);
        EXPECT_EQ(a.getDbListDateWithCodeEx(code), 20240603);
        EXPECT_EQ(a.getLongValueByCodeInfo(code, -16), 7);
        EXPECT_EQ(a.getAHPremiumRateEx(code), -1500);
        EXPECT_EQ(a.getNewPriceWithCodeEx(code), s.price);
        EXPECT_NE(s.price, s.prevClose);
    }
    // Only the option has terms: 2.5000 at its unit of 10000, its contract unit.
    EXPECT_FALSE(a.getOptionInfoEx(stock));
    auto terms = a.getOptionInfoEx(option);
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->expireDate, 20240626);
    EXPECT_EQ(terms->getCallPut(), QStringLiteral("C"));
    EXPECT_EQ(terms->securityCode, QStringLiteral("510050"));
    EXPECT_EQ(terms->exercisePrice, 25000);
    EXPECT_EQ(terms->statusFlag, QStringLiteral("A"));
    EXPECT_EQ(terms->hand, 10000);
}

TEST_F(PeerAnswers, ExtendedItemsAnnounceTheirOwnLength)
{
    AxQuoteRealTimeExtPacket ask;
    for (const auto& s : market.securities())
        ask.addReqCodeInfo(s.code);
    const QByteArray answer = market.realtimeAnswer(bytesOf(ask.pack()), true);
    AxByteData body = AxByteData::initWith(answer.constData(), static_cast<int>(answer.size()));
    body.MoveOffset(20); // head, count, reserved
    for (const auto& s : market.securities()) {
        SCOPED_TRACE(s.code.description().toStdString());
        const int start = body.getReadCount();
        auto item = AxRealtimeDataExt::initWithStream(body);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getCodeInfo(), s.code);
        ASSERT_TRUE(item->getData());
        EXPECT_EQ(item->getData()->getNewPrice(), s.price);
        EXPECT_EQ(item->getSize(), body.getReadCount() - start);
    }
    EXPECT_EQ(body.getUReadCount(), 0);
}
