// The settings-store helpers: validators, pair lists, amounts, name tables,
// switches read from settings, the home notice and the message box.
#include "HelpersFixture.h"
#include "config/AxMessageCenter.h"
#include "platform/Clock.h"
#include "platform/Misc.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

#include <QThread>
#include <QTimeZone>
#include <limits>

using ax::AxConfigration;
using Helpers = ax::AxConfigrationHelpers;

namespace {

class ConfigHelpers : public axtest::HelpersFixture {
protected:
    void SetUp() override { makePackage({QByteArray("<f/>"), std::nullopt, {}}); }
};

class Recorder : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override {
        got << m.number();
        return true;
    }
    QList<std::uint64_t> got;
};

} // namespace

TEST_F(ConfigHelpers, Validators) {
    struct Row {
        const char* text;
        bool tel, amount, pure, nonNegative;
    } rows[] = {
        {"13800138000", true, false, true, false},
        {"1380013800", false, true, true, true},
        {"138001380001", false, false, true, false},
        {"1380013800a", false, false, false, false},
        {"12.34", false, true, false, false},
        {"12.345", false, false, false, false},
        {"12.", false, true, false, false},
        {".5", false, true, false, false},
        {"", false, true, true, true},
        {"13800138000\n", false, false, false, false}, // "$" before a final line break is no end
        {"１２", false, false, false, false},           // full-width digits are not decimal digits 0-9
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Helpers::validTelNumExp(r.text), r.tel) << r.text;
        EXPECT_EQ(Helpers::validDigitOfDecimalPointMaxTwoExp(r.text), r.amount) << r.text;
        EXPECT_EQ(Helpers::validPureNumberString(QString::fromUtf8(r.text)), r.pure) << r.text;
        EXPECT_EQ(Helpers::validNonNegativeInteger(r.text), r.nonNegative) << r.text;
    }
    // Case-insensitive, and the last match must reach the end.
    EXPECT_TRUE(Helpers::validRegex("abcXYZ", "[a-z]+"));
    EXPECT_FALSE(Helpers::validRegex("abc1", "[a-z]+"));
    EXPECT_FALSE(Helpers::validRegex("abc", "("));

    EXPECT_TRUE(Helpers::showTopRank("hsi"));
    EXPECT_TRUE(Helpers::showTopRank("1a0001"));
    EXPECT_FALSE(Helpers::showTopRank("600000"));
    EXPECT_TRUE(Helpers::isInvalidateExchange("0", "上海A"));
    EXPECT_TRUE(Helpers::isInvalidateExchange("1", ""));
    EXPECT_FALSE(Helpers::isInvalidateExchange("1", "上海A"));
}

TEST_F(ConfigHelpers, PairListToDictionary) {
    // The share-transfer market names: "name-code" pairs looked up by decimal code.
    EXPECT_EQ(Helpers::getDicWithStr("三板A-0x1301, 三板B-4866 ,坏的,-12,空-", 1, ","),
              (QMap<QString, QString>{{"4865", "三板A"}, {"4866", "三板B"}, {"12", ""}}));
    // Other types map the first part to the second; ";" when no separator is given.
    EXPECT_EQ(Helpers::getDicWithStr("0X1A-x;b-y;;c", 0, ""), (QMap<QString, QString>{{"26", "x"}, {"b", "y"}}));
    EXPECT_EQ(Helpers::getDicWithStr("", 1, ","), std::nullopt);
    EXPECT_EQ(Helpers::getClientRiskNameWithLevel("2"), "稳健型");
    EXPECT_EQ(Helpers::getClientRiskNameWithLevel("9"), "未知类型");
    AxConfigration::writeRtMemoryWithKey("risk_level_name_relationship", "1=低;2=中=高;x");
    EXPECT_EQ(Helpers::getClientRiskLevelNameDic(), (QMap<QString, QString>{{"1", "低"}}));
}

TEST_F(ConfigHelpers, NumbersAndTexts) {
    struct Row {
        double x;
        const char* text;
    } amounts[] = {{0.5, "--"},          {-0.9, "--"},         {1234567, "123万"},   {1000000, "1000000"},
                   {250000000, "2.50亿"}, {350000000000, "3.50千亿"}, {-5, "-5"}, {999.9, "999"},
                   // Beyond the 64-bit range below zero, or no number: nothing to show.
                   {-1e19, "--"}, {-9.3e18, "--"}, {-std::numeric_limits<double>::infinity(), "--"},
                   {std::numeric_limits<double>::infinity(), "--"}, {std::numeric_limits<double>::quiet_NaN(), "--"},
                   {-9.0e18, "-9000000000000000000"}};
    for (const Row& r : amounts) EXPECT_EQ(Helpers::sxAmountToString(r.x), QString::fromUtf8(r.text)) << r.x;

    EXPECT_EQ(Helpers::doubleToFormatStr(3), "3");
    EXPECT_EQ(Helpers::doubleToFormatStr(3.456), "3.46");
    EXPECT_EQ(Helpers::hexStringToDecimal(QString("0x1F")), 31);
    EXPECT_EQ(Helpers::hexStringToDecimal(QString("ff")), 255);
    EXPECT_EQ(Helpers::hexStringToDecimal(std::nullopt), 0);
    EXPECT_EQ(Helpers::trimString(" \t a b \t"), "a b");
    EXPECT_TRUE(Helpers::isNullString(QString(" \n\t")));
    EXPECT_TRUE(Helpers::isNullString(std::nullopt));
    EXPECT_FALSE(Helpers::isNullString(QString(" x ")));
    EXPECT_EQ(Helpers::selectPickViewIndex(QStringList({"a", "b", "b"}), QString("b")), 1);
    EXPECT_EQ(Helpers::selectPickViewIndex(QStringList({"a"}), QString("z")), 0);
    EXPECT_EQ(Helpers::selectPickViewIndex(std::nullopt, QString("a")), 0);

    axp::setTimeZone(QTimeZone::utc());
    axp::ScopedVirtualClock clock;
    clock.clock.setWallTime(QDateTime(QDate(2024, 3, 1), QTime(9, 30, 5), QTimeZone::utc()));
    EXPECT_EQ(Helpers::currentSystemTime(), "09:30:05");
    EXPECT_EQ(Helpers::getLasNDate(0), "20240301");
    EXPECT_EQ(Helpers::getLasNDate(1), "20240229");
    axp::setTimeZone(QTimeZone::systemTimeZone());
}

TEST_F(ConfigHelpers, TablesAndSwitches) {
    EXPECT_EQ(Helpers::getRiskLevelName(4), "中高");
    EXPECT_EQ(Helpers::getRiskLevelName(0), "未知");
    EXPECT_EQ(Helpers::getFundTypeName(5), "货币型");
    EXPECT_EQ(Helpers::getFinancialType(5), "报价回购");
    EXPECT_EQ(Helpers::getProductStatus("z"), "预售期");
    EXPECT_EQ(Helpers::getProductStatus("7"), "未知");
    EXPECT_EQ(Helpers::getSortColumnByName("七日年化收益率"), "prod_year_yield_rate");
    EXPECT_EQ(Helpers::getSortColumnByName("名称"), "PROD_CODE");
    EXPECT_EQ(Helpers::changToNewQuoteColTypeWithOldType(10078), 20);
    EXPECT_EQ(Helpers::changToNewQuoteColTypeWithOldType(10124), 10034);
    EXPECT_EQ(Helpers::changToNewQuoteColTypeWithOldType(42), 42);

    struct Icon {
        const char* id;
        int type;
        std::optional<QString> name;
    } icons[] = {{"1-37", 0, "home_sort"},        {"1-99", 0, "home_wangting"}, {"1-21-17", 1, "mi_xianjinbao"},
                 {"1-99", 1, "mi_etf"},            {"1-21-9-4", 2, "ax_margin_dbp"}, {"1-99", 2, std::nullopt},
                 {"1-21-2", 3, "mi_mimaiugai"},    {"1-21-2", 7, std::nullopt}};
    for (const Icon& i : icons) EXPECT_EQ(Helpers::imgNameWithreqID(i.id, i.type), i.name) << i.id << "/" << i.type;

    EXPECT_TRUE(Helpers::supportQuote64(0x1100));
    EXPECT_TRUE(Helpers::supportQuote64(0x12FF));
    EXPECT_FALSE(Helpers::supportQuote64(0x1300));
    EXPECT_EQ(Helpers::terminalOS(), "MI;UUID");
    for (auto [text, type] : {std::pair{"cmwap2", 2}, std::pair{"CMWAP", 1}, std::pair{"wifi", 0}}) {
        AxConfigration::writeRtMemoryWithKey("sys-connecttype", text);
        EXPECT_EQ(Helpers::connectionType(), type) << text;
    }
    AxConfigration::writeRtMemoryWithKey("site_use_load_balance_protocol", "true");
    EXPECT_TRUE(Helpers::isLoadBalance());
}

TEST_F(ConfigHelpers, SearchViewMaskOfAFuturesEditionWithoutFunctions) {
    makePackage({QByteArray("<f/>"), std::nullopt,
                 QByteArray("<r><apptype type=\"future\"/><future><desktop/><function-added/></future></r>")});
    EXPECT_EQ(Helpers::getSearchViewType(), 0x10001u);
}

TEST_F(ConfigHelpers, HomeNoticeIsPostedOnceAProcess) {
    Recorder root;
    ax::AxMessageCenter::setDefaultHandler(&root);
    Helpers::showHomePageAffiche();
    Helpers::showHomePageAffiche();
    EXPECT_TRUE(root.got.isEmpty()); // posted, not sent
    axp::RunLoop::spinFor(10);
    EXPECT_EQ(root.got, QList<std::uint64_t>{2013});
    Helpers::showHomePageAffiche();
    axp::RunLoop::spinFor(10);
    EXPECT_EQ(root.got, QList<std::uint64_t>{2013});
    ax::AxMessageCenter::setDefaultHandler(nullptr);
}

TEST_F(ConfigHelpers, MessageBoxFromABackgroundThreadShowsOnTheMainThread) {
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    QThread* worker = QThread::create([] { Helpers::MessageBox("余额不足"); });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_TRUE(axp::AlertView::visibleAlerts().isEmpty());
    axp::RunLoop::spinUntil([] { return !axp::AlertView::visibleAlerts().isEmpty(); }, 1000);
    ASSERT_EQ(axp::AlertView::visibleAlerts().size(), 1);
    axp::AlertView* alert = axp::AlertView::visibleAlerts().first();
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "余额不足");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确认");
    alert->pressButtonAtIndex(0);
    EXPECT_TRUE(axp::AlertView::visibleAlerts().isEmpty());
}
