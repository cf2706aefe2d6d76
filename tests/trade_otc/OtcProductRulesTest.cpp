// The rules of the OTC product pages that are pure logic: the gate's road, the risk
// levels compared as numbers, the account at the product's registrar, the service
// product's amount and dates, the reservation's processing date.
#include "trade/otc/AxOtcProductInfoData.h"

#include <gtest/gtest.h>

namespace {

using ax::AxOtcGateFacts;
using ax::AxOtcGateStep;
using S = AxOtcGateStep;

TEST(OtcGate, RoadByRightFlagContractAndLevels)
{
    struct Case {
        bool right;
        const char* flag;
        bool signedAlready;
        const char* product;
        const char* client;
        QList<S> road;
    };
    const Case cases[] = {
        // A flag "0": neither the agreement nor a contract.
        {false, "0", false, "2", "3", {S::Confirm}},
        {false, "0", false, "4", "3", {S::RiskConfirm, S::Confirm}},
        // Without the right: the agreement first, then the contract.
        {false, "1", false, "2", "3", {S::Agreement, S::ContractQuery, S::ContractView, S::Confirm}},
        {false, "1", true, "2", "3", {S::Agreement, S::ContractQuery, S::Confirm}},
        // "1" signed once is enough; "2" shows the contract every time.
        {true, "1", true, "2", "3", {S::ContractQuery, S::Confirm}},
        {true, "2", true, "2", "3", {S::ContractQuery, S::ContractView, S::Confirm}},
        {true, "2", false, "5", "3", {S::ContractQuery, S::ContractView, S::RiskConfirm, S::Confirm}},
        // Any other flag is no "0": its contract is asked and shown like "1".
        {true, "3", false, "2", "3", {S::ContractQuery, S::ContractView, S::Confirm}},
        {false, "Y", false, "2", "3", {S::Agreement, S::ContractQuery, S::ContractView, S::Confirm}},
        {true, "3", true, "2", "3", {S::ContractQuery, S::Confirm}},
        // The OPWA channel's records carry no flag: the agreement, no contract.
        {false, "", false, "4", "3", {S::Agreement, S::RiskConfirm, S::Confirm}},
        {true, "", false, "3", "3", {S::Confirm}},
        // Levels as numbers: "10" is above "9"; an unknown client level asks.
        {true, "0", false, "10", "9", {S::RiskConfirm, S::Confirm}},
        {true, "0", false, "9", "10", {S::Confirm}},
        {true, "0", false, "3", "", {S::RiskConfirm, S::Confirm}},
        {true, "0", false, "", "3", {S::Confirm}},
    };
    for (const Case& c : cases) {
        AxOtcGateFacts f;
        f.rightHeld = c.right;
        f.flag = QString::fromLatin1(c.flag);
        f.productLevel = QString::fromLatin1(c.product);
        f.clientLevel = QString::fromLatin1(c.client);
        EXPECT_EQ(ax::axOtcGateRoad(f, c.signedAlready), c.road)
            << "right " << c.right << " flag " << c.flag << " signed " << c.signedAlready << " levels " << c.product
            << "/" << c.client;
    }
}

TEST(OtcGate, RiskLevelsAreNumbers)
{
    EXPECT_TRUE(ax::axOtcRiskNeedsConfirmation(QStringLiteral("10"), QStringLiteral("9")));
    EXPECT_FALSE(ax::axOtcRiskNeedsConfirmation(QStringLiteral("9"), QStringLiteral("10")));
    EXPECT_FALSE(ax::axOtcRiskNeedsConfirmation(QStringLiteral("3"), QStringLiteral("3")));
    EXPECT_TRUE(ax::axOtcRiskNeedsConfirmation(QStringLiteral("高"), QStringLiteral("3")));
    EXPECT_TRUE(ax::axOtcRiskNeedsConfirmation(QStringLiteral("2"), QStringLiteral("未知")));
    EXPECT_EQ(ax::axOtcRiskLevelName(QStringLiteral("1")), QStringLiteral("保守型"));
    EXPECT_EQ(ax::axOtcRiskLevelName(QStringLiteral("7")), QString());
}

TEST(OtcAccountLookup, LastMatchOfTheRegistrarAndNothingElse)
{
    const QList<QVariantMap> accounts{{{QStringLiteral("ta_code"), QStringLiteral("01")}, {QStringLiteral("secum_account"), QStringLiteral("A")}},
                                      {{QStringLiteral("ta_code"), QStringLiteral("02")}, {QStringLiteral("secum_account"), QStringLiteral("B")}},
                                      {{QStringLiteral("ta_code"), QStringLiteral("01")}, {QStringLiteral("secum_account"), QStringLiteral("C")}}};
    EXPECT_EQ(ax::axOtcAccountByTaCode(accounts, QStringLiteral("01"))->value(QStringLiteral("secum_account")).toString(), QStringLiteral("C"));
    EXPECT_FALSE(ax::axOtcAccountByTaCode(accounts, QStringLiteral("03")).has_value());
    EXPECT_FALSE(ax::axOtcAccountByTaCode(accounts, QString()).has_value());
    EXPECT_FALSE(ax::axOtcAccountByTaCode({}, QStringLiteral("01")).has_value());
}

TEST(OtcServiceProduct, AmountIsWholeMonthsOfThePriceOverTheMinimum)
{
    struct Case {
        const char* amount;
        const char* price;
        int minimum;
        std::optional<int> months;
    };
    const Case cases[] = {
        {"200", "100", 2, 2}, {"300", "100", 2, 3}, {"150", "100", 2, std::nullopt}, {"100", "100", 2, std::nullopt},
        {"300", "100元/月", 2, 3}, {"200", "", 2, std::nullopt}, {"0", "100", 0, std::nullopt},
        {"0.0", "100", 0, std::nullopt}, {"00", "100", 0, std::nullopt}, {"200.5", "100", 2, std::nullopt},
        {"100", "100", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ax::axOtcServiceMonths(QString::fromLatin1(c.amount), QString::fromUtf8(c.price), c.minimum), c.months)
            << c.amount << " at " << c.price;
}

TEST(OtcServiceProduct, BeginsTomorrowAndEndsMonthsAndADayLater)
{
    const ax::AxOtcServiceDates march = ax::axOtcServiceDates(QDate(2026, 3, 10), 3);
    EXPECT_EQ(march.begin, QStringLiteral("20260311"));
    EXPECT_EQ(march.end, QStringLiteral("20260612"));
    const ax::AxOtcServiceDates december = ax::axOtcServiceDates(QDate(2026, 12, 30), 1);
    EXPECT_EQ(december.begin, QStringLiteral("20261231"));
    EXPECT_EQ(december.end, QStringLiteral("20270201"));
}

TEST(OtcReservation, ProcessingDateIsAPickedCalendarDate)
{
    EXPECT_TRUE(ax::axOtcIsDate(QStringLiteral("20261231")));
    for (const char* t : {"", "请选择处理日期", "20260101 至 20261231", "20260230", "2026123"})
        EXPECT_FALSE(ax::axOtcIsDate(QString::fromUtf8(t))) << t;
}

} // namespace
