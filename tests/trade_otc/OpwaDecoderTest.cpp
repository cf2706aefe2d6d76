// The OPWA back office's answers as the channel's base reads them and the one answer
// rule judges them, over a table of answers: the object in "json_result" or the first
// column, the error number as a number or a text, the dataset's error text first (an
// empty one included), the first entry of "errors" in the order of the text, and answers
// without an object (an array, a number, malformed or empty text, no body) as failures
// that name a protocol error, never error number 0.
#include "network/AxNetEvent.h"
#include "network/AxOPWATradePacket.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "trade/otc/AxOPWAOtcPackets.h"

#include <gtest/gtest.h>

namespace ax {
namespace {

using Rows = QList<QStringList>;

std::unique_ptr<AxByteData> bodyOf(const QStringList& columns, const Rows& rows)
{
    AxTablePacket p(14, 834007);
    p.initTableColumn(columns);
    for (const QStringList& r : rows)
        p.addRowData(r);
    return p.pack();
}

const QString kNoObject = AxOPWATradePacket::textNoJsonObject();
constexpr int kNoJson = AxOPWATradePacket::kErrNoJsonObject;

struct Case {
    const char* name;
    QStringList columns;
    Rows rows;
    bool object;                   // the answer carries a JSON object
    int errorNo;                   // getErrorNO
    std::optional<QString> info;   // getErrorInfo
    std::optional<QString> detail; // getErrorInfoDetail
    bool success;                  // the answer rule
};

TEST(OpwaDecoder, ReadsTheChannelsErrorModelAndCallsEveryAnswerWithoutAnObjectAFailure)
{
    const QStringList json{QStringLiteral("json_result")};
    const Case cases[] = {
        {"success", json, {{R"({"error_no":0})"}}, true, 0, std::nullopt, std::nullopt, true},
        {"object in another first column", {"result", "prod_code"}, {{R"({"error_no":0,"error_info":"好"})", "SP1"}}, true,
         0, "好", std::nullopt, true},
        {"text minus one", json, {{R"({"error_no":"-1","error_info":"拒绝"})"}}, true, -1, "拒绝", std::nullopt, false},
        {"number minus one", json, {{R"({"error_no":-1})"}}, true, -1, std::nullopt, std::nullopt, false},
        {"text with blanks and a tail", json, {{R"({"error_no":"  -12 号"})"}}, true, -12, std::nullopt, std::nullopt, false},
        {"text without digits is a refusal", json, {{R"({"error_no":"E001"})"}}, true, -1, std::nullopt, std::nullopt, false},
        {"missing error number", json, {{R"({"error_info":""})"}}, true, 0, "", std::nullopt, true},
        // An error number that is no whole number is malformed: never the 0 of success.
        {"a fraction below zero", json, {{R"({"error_no":-0.5,"error_info":"拒绝"})"}}, true, kNoJson, "拒绝", std::nullopt,
         false},
        {"a fraction above zero", json, {{R"({"error_no":0.9})"}}, true, kNoJson, std::nullopt, std::nullopt, false},
        {"zero with a tail", json, {{R"({"error_no":"0abc","error_info":"拒绝"})"}}, true, kNoJson, "拒绝", std::nullopt,
         false},
        {"a fraction as text", json, {{R"({"error_no":"0.5"})"}}, true, kNoJson, std::nullopt, std::nullopt, false},
        {"a negative fraction as text", json, {{R"({"error_no":"-0.5"})"}}, true, kNoJson, std::nullopt, std::nullopt, false},
        {"zero written whole", json, {{R"({"error_no":"0"})"}}, true, 0, std::nullopt, std::nullopt, true},
        {"zero as a whole double", json, {{R"({"error_no":0.0})"}}, true, 0, std::nullopt, std::nullopt, true},
        {"dataset text before the object's", {"json_result", "error_info"}, {{R"({"error_no":5,"error_info":"对象"})", "数据集"}},
         true, 5, "数据集", std::nullopt, false},
        {"empty dataset text is returned", {"json_result", "error_info"}, {{R"({"error_no":5,"error_info":"对象"})", ""}},
         true, 5, "", std::nullopt, false},
        {"one detail", json, {{R"({"error_no":-1,"errors":{"mobile_tel":"号码已注册"}})"}}, true, -1, std::nullopt,
         "号码已注册", false},
        {"first detail in the text's order", json,
         {{R"({"error_no":-1,"errors":{"zeta":"先","alpha":"后"},"error_info":"总"})"}}, true, -1, "总", "先", false},
        {"empty details", json, {{R"({"error_no":-1,"errors":{}})"}}, true, -1, std::nullopt, std::nullopt, false},
        {"details not an object", json, {{R"({"error_no":-1,"errors":["甲"]})"}}, true, -1, std::nullopt, std::nullopt, false},
        {"object in the third row of a titled answer", {"json_result", "prod_code"},
         {{"", "产品代码"}, {"", "代码"}, {R"({"error_no":0})", "SP1"}}, true, 0, std::nullopt, std::nullopt, true},
        {"dataset refusal beside a good object", {"json_result", "error_no"}, {{R"({"error_no":0})", "-5"}}, true, 0,
         std::nullopt, std::nullopt, false},
        {"an array", json, {{R"([{"error_no":0}])"}}, false, kNoJson, kNoObject, std::nullopt, false},
        {"a number", json, {{"0"}}, false, kNoJson, kNoObject, std::nullopt, false},
        {"malformed", json, {{R"({"error_no":0)"}}, false, kNoJson, kNoObject, std::nullopt, false},
        {"empty text", json, {{""}}, false, kNoJson, kNoObject, std::nullopt, false},
        {"no row", json, {}, false, kNoJson, kNoObject, std::nullopt, false},
        {"no object but the dataset's text", {"json_result", "error_info"}, {{"oops", "柜台说明"}}, false, kNoJson,
         "柜台说明", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AxByteData> body = bodyOf(c.columns, c.rows);
        AxOPWATradePacket p(AxFromStream{}, *body);
        EXPECT_EQ(p.hasJsonObject(), c.object);
        EXPECT_EQ(p.pDataContent().has_value(), c.object);
        EXPECT_EQ(p.getErrorNO(), c.errorNo);
        EXPECT_EQ(p.getErrorInfo(), c.info);
        EXPECT_EQ(p.getErrorInfoDetail(), c.detail);
        const AxNetEvent answer(14, 834007, body.get());
        const AxTradeAnswerVerdict v = AxTradeAnswer::judge(answer);
        EXPECT_EQ(v.success, c.success);
        if (!c.object || c.errorNo == kNoJson) {
            EXPECT_TRUE(v.transportFailure);
            EXPECT_EQ(v.errorNo, kNoJson);
            EXPECT_FALSE(v.errorInfo.isEmpty());
        } else if (!c.success) {
            EXPECT_FALSE(v.transportFailure);
            EXPECT_NE(v.errorNo, 0);
        }
    }
}

TEST(OpwaDecoder, AnAnswerWithoutABodyIsAProtocolErrorAndARefusalOnTheEventStaysOne)
{
    AxNetEvent bare(14, 831000, nullptr);
    AxTradeAnswerVerdict v = AxTradeAnswer::judge(bare);
    EXPECT_FALSE(v.success);
    EXPECT_TRUE(v.transportFailure);
    EXPECT_EQ(v.errorNo, kNoJson);
    EXPECT_EQ(v.errorInfo, kNoObject);

    AxNetEvent refused(14, 831000, nullptr);
    refused.setRetunCode(-1);
    refused.setErrorNO(-51);
    refused.setErrorInfo(QStringLiteral("后台拒绝"));
    v = AxTradeAnswer::judge(refused);
    EXPECT_FALSE(v.success);
    EXPECT_FALSE(v.transportFailure);
    EXPECT_EQ(v.errorNo, -51);
    EXPECT_EQ(v.errorInfo, QStringLiteral("后台拒绝"));

    // A dataset cut short is broken data, as on every system.
    const std::unique_ptr<AxByteData> good = bodyOf({QStringLiteral("json_result")}, {{R"({"error_no":0})"}});
    const AxByteData cut = AxByteData::initWith(good->data(), good->getDatalen() - 3);
    AxOPWATradePacket broken(AxFromStream{}, cut);
    EXPECT_EQ(broken.getErrorNO(), AxTablePacket::kErrBrokenData);
    EXPECT_FALSE(AxTradeAnswer::judge(AxNetEvent(14, 831000, &cut)).success);
}

TEST(OpwaDecoder, MembersReadTheirColumnsAndTheTwoOwnErrorGettersReadTheDatasetAlone)
{
    // 834005 without open_price reads 0; its texts stay texts; its function id is its own.
    const std::unique_ptr<AxByteData> quote = bodyOf(
        {"json_result", "exchange_index", "prod_name", "prod_type", "last_price", "buy_amount1"},
        {{R"({"error_no":0})", "O1", "收益凭证", "5", "1.0150", "3000"}});
    AxOPWAOtcSecuQuoteQuery q(AxFromStream{}, *quote);
    EXPECT_EQ(q.getFunctionId(), 834005);
    EXPECT_EQ(q.getSubSystemNo(), 14);
    EXPECT_EQ(q.getOpenPrice(), 0);
    EXPECT_DOUBLE_EQ(q.getLastPrice(), 1.015);
    EXPECT_EQ(q.getBuyAmount1(), 3000);
    EXPECT_EQ(q.getExchangeIndex(), QStringLiteral("O1"));
    EXPECT_EQ(q.getProdName(), QStringLiteral("收益凭证"));
    EXPECT_EQ(q.getSaleAmount1(), 0);

    // 834020 and 834022: the dataset's error_info only, never the object's.
    const std::unique_ptr<AxByteData> objectOnly = bodyOf({"json_result"}, {{R"({"error_no":-1,"error_info":"对象说明"})"}});
    EXPECT_EQ(AxOPWAOtcSecuTradeQuery(AxFromStream{}, *objectOnly).getErrorInfo(), std::nullopt);
    EXPECT_EQ(AxOPWAOtcSecuEntrustConfirm(AxFromStream{}, *objectOnly).getErrorInfo(), std::nullopt);
    EXPECT_EQ(AxOPWAOtcSecuCodeInfoQuery(AxFromStream{}, *objectOnly).getErrorInfo(), QStringLiteral("对象说明"));
    // 834022 and 834033: the text of the dataset's error_no beside the object's number.
    const std::unique_ptr<AxByteData> both = bodyOf({"json_result", "error_no"}, {{R"({"error_no":-2})", "E-7"}});
    AxOPWAOtcSecuEntrustConfirm sellCheck(AxFromStream{}, *both);
    EXPECT_EQ(sellCheck.getErrorNo(), QStringLiteral("E-7"));
    EXPECT_EQ(sellCheck.getErrorNO(), -2);
    EXPECT_EQ(AxOPWAOtcSecuHisTradeQuery(AxFromStream{}, *both).getErrorNo(), QStringLiteral("E-7"));
    // A getter of a column the answer lacks reads nothing.
    EXPECT_EQ(AxOPWAOtcSecuCodeInfoQuery(AxFromStream{}, *both).getProdCode(), std::nullopt);
}

TEST(OpwaDecoder, TheFirstKeyOfAMemberFollowsTheTextThroughEscapesNestingAndRepeats)
{
    struct KeyCase {
        const char* text;
        std::optional<QString> first;
    };
    const KeyCase cases[] = {
        {R"({"errors":{"b":1,"a":2}})", "b"},
        {R"({"x":{"errors":{"no":1}},"errors":{"yes":{"deep":[1,{"a":"}"}]},"z":1}})", "yes"},
        {R"({"s":"\"errors\":{","errors":{"k\u00e9":"v"}})", QStringLiteral("k\u00e9")},
        {R"({"errors":{"first":1},"errors":{"second":1}})", "second"}, // the parser keeps the last
        {R"({"errors":{}})", std::nullopt},
        {R"({"errors":[1]})", std::nullopt},
        {R"({"other":1})", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AxOPWATradePacket::firstKeyOfMember(QByteArray(c.text), QLatin1String("errors")), c.first);
    }
    // The object the parser keeps agrees with the scan where the text repeats a member.
    const std::unique_ptr<AxByteData> twice =
        bodyOf({"json_result"}, {{R"({"error_no":-1,"errors":{"first":"一"},"errors":{"second":"二"}})"}});
    EXPECT_EQ(AxOPWATradePacket(AxFromStream{}, *twice).getErrorInfoDetail(), QStringLiteral("二"));
}

} // namespace
} // namespace ax
