// System configuration helpers: registration-state rules, edition checks, site
// entries, versions, futures keys, login input kinds, device id and address,
// keyboard cache and the run-time account list.
#include "HelpersFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QRegularExpression>

using ax::AxConfigration;
using ax::AxSysConfig;

namespace {

class SysConfig : public axtest::HelpersFixture {
protected:
    void SetUp() override { makePackage({QByteArray("<f><main name=\"general\"/></f>"), std::nullopt, {}}); }
    void TearDown() override {
        AxSysConfig::setInterfaceLister({});
        AxSysConfig::setKeyboardFactory({});
        HelpersFixture::TearDown();
    }
    // Replaces the run-time values of `keys` with `values` (nullptr = absent).
    static void settings(const QStringList& keys, const QList<const char*>& values) {
        for (int i = 0; i < keys.size(); ++i)
            AxConfigration::writeRtMemoryWithKey(keys[i], values[i] ? QVariant(QString::fromUtf8(values[i])) : QVariant());
    }
};

} // namespace

TEST_F(SysConfig, RegistrationStateRules) {
    const QStringList keys = {"should_register_phone", "reg_mode", "user_telephone", "reg_certificate"};
    struct Row {
        QList<const char*> values;
        bool registered;
    } rows[] = {
        {{nullptr, nullptr, nullptr, nullptr}, false},
        {{"NO", nullptr, nullptr, "unknown"}, true},          // no registration wanted
        {{"YES", "1", "13800138000", nullptr}, true},         // a missing certificate is not "unknown"
        {{"YES", "1", "13800138000", "unknown"}, false},
        {{"YES", "", "13800138000", "unknown"}, false},       // empty mode reads as "1"
        {{"YES", "1", "1380013800", "cert"}, false},          // ten digits
        {{"YES", "2", "13800138000", "unknown"}, true},       // other modes need only the number
        {{"YES", "2", "138001380001", nullptr}, false},
    };
    for (const Row& r : rows) {
        settings(keys, r.values);
        EXPECT_EQ(AxSysConfig::isRegActive(), r.registered) << r.values[0] << "/" << r.values[1] << "/" << r.values[2];
    }

    const QStringList pageKeys = {"is_forbidden_reg", "reg_support_show", "regsupport_show"};
    struct PageRow {
        QList<const char*> values;
        bool shown;
    } pageRows[] = {
        {{nullptr, nullptr, nullptr}, true},
        {{"true", "true", "true"}, false},
        {{"false", "false", "false"}, true}, // the forbidding switch decides when present
        {{nullptr, "false", "true"}, false},
        {{nullptr, nullptr, "false"}, false},
        {{nullptr, "1", "false"}, true},
    };
    for (const PageRow& r : pageRows) {
        settings(pageKeys, r.values);
        EXPECT_EQ(AxSysConfig::isShowActivePage(), r.shown);
    }
    EXPECT_TRUE(AxSysConfig::isShowRegWhenLogin());
    settings({"perfect_user_info"}, {"false"});
    EXPECT_FALSE(AxSysConfig::isShowRegWhenLogin());
}

TEST_F(SysConfig, CounterTypeAndEdition) {
    struct Row {
        const char* setting;
        int type;
        bool corlane0;
    } rows[] = {{nullptr, 1, false}, {"0", 1, false}, {"16", 1, true}, {"15", 15, false}, {"-3", -3, false}, {"2", 2, false}};
    for (const Row& r : rows) {
        settings({"counter_type_support"}, {r.setting});
        EXPECT_EQ(AxSysConfig::counterType(), r.type) << (r.setting ? r.setting : "missing");
        EXPECT_EQ(AxSysConfig::isCounterCorlane(0), r.corlane0) << (r.setting ? r.setting : "missing");
    }
    EXPECT_TRUE(AxSysConfig::isCounterCorlane(2));
    settings({"custumer_type_flag"}, {"qelv"});
    EXPECT_TRUE(AxSysConfig::isCustomer("qelv"));
    EXPECT_FALSE(AxSysConfig::isCustomer("QELV"));
}

TEST_F(SysConfig, SiteEntries) {
    struct Row {
        const char* entry;
        bool ok;
    } rows[] = {
        {"10.0.0.1:8080:9101:443:9102:主站", true},
        {"0.0.0.0:1:2:3:4:n", true},
        {"10.0.256.1:8080:9101:443:9102:主站", false},
        {"10.0.0:8080:9101:443:9102:主站", false},
        {"trade.example.com:8080:9101:443:9102:主站", true},
        {" :8080:9101:443:9102:x", true}, // empty host counts as a host name
        {"10.0.0.1:8080:9101:443:9102", false},
        {"fe80:0:0:0:0:0:0:1:80:9101:443:9102:v6", true},
    };
    for (const Row& r : rows) EXPECT_EQ(AxSysConfig::checkIPAddress(r.entry), r.ok) << r.entry;

    EXPECT_EQ(AxSysConfig::ipListWithString(" 1.2.3.4:1:2:3:4:a , 999.1.1.1:1:2:3:4:b,host:1:2:3:4:c"),
              QStringList({"1.2.3.4:1:2:3:4:a", "host:1:2:3:4:c"}));
    EXPECT_EQ(AxSysConfig::ipListWithString("999.1.1.1:1:2:3:4:b,bad"), std::nullopt);
    QStringList list = {"kept"};
    AxSysConfig::addIpListWithString("bad", list);
    EXPECT_EQ(list, QStringList({"kept"}));
}

TEST_F(SysConfig, VersionComparison) {
    struct Row {
        const char* a;
        const char* b;
        bool older;
    } rows[] = {
        {"5.6.1.5", "5.6.2", true}, {"5.6.2", "5.6.1.5", false}, {"5.6", "5.6.0", true}, {"5.6.0", "5.6", false},
        {"", "1", false},           {"1", "", false},            {"5.6.1", "5.6.1", false}, {"5.10", "5.9", false},
        {"5.x", "5.1", true},       // a part that is not a number counts as 0
    };
    for (const Row& r : rows) EXPECT_EQ(AxSysConfig::versionA(r.a, r.b), r.older) << r.a << " vs " << r.b;

    // The running client is 5.6.1.5.
    settings({"c_update_force_ver", "c_update_sug_ver", "appstore_version"}, {"5.6.1.4", "5.7", "5.6.1.6"});
    EXPECT_FALSE(AxSysConfig::shouldForceUpdate());
    EXPECT_TRUE(AxSysConfig::haveUpdate());
    EXPECT_TRUE(AxSysConfig::haveUpdateApple());
}

TEST_F(SysConfig, FuturesKeys) {
    AxSysConfig& sys = AxSysConfig::sharedManager();
    settings({"keyboard_futures"}, {"0:A-B, 1:SR ,xy, 1: TA - -CF"});
    const QStringList page2 = {"CU", "AL", "ZN", "RU", "FU", "AU", "RB", "WR", "PB"};
    EXPECT_EQ(sys.futuresKeysOfIndex(0), QStringList({"A", "B"}));
    EXPECT_EQ(sys.futuresKeysOfIndex(1), QStringList({"TA", "CF"})); // a later entry replaces
    EXPECT_EQ(sys.futuresKeysOfIndex(2), page2);
    EXPECT_EQ(sys.futuresKeysOfIndex(3), QStringList({"IF"}));
    EXPECT_EQ(sys.futuresKeysOfIndex(9), QStringList({"A", "B"}));
    EXPECT_EQ(sys.futuresKeysOfIndex(-1), std::nullopt);
}

TEST_F(SysConfig, LoginInputKinds) {
    auto kinds = AxSysConfig::getInfoFromConfig(0);
    ASSERT_EQ(kinds.size(), 6); // the default list
    EXPECT_EQ(kinds[4], (QVariantMap{{"name", "上证B股"}, {"type", "5"}, {"value", "D"}}));

    settings({"trade_margin_logininput"}, {" 深证A股:5 ,nocolon, 资金账号:1: 9 ,客户编号:6:0:1,:1:0, 其他:3"});
    kinds = AxSysConfig::getInfoFromConfig(2);
    ASSERT_EQ(kinds.size(), 4);
    EXPECT_EQ(kinds[0].value("value"), "2"); // derived from the name
    EXPECT_EQ(kinds[1].value("value"), "9");
    EXPECT_EQ(kinds[2].value("value"), "0"); // four fields
    EXPECT_EQ(kinds[3].value("value"), "0");
    EXPECT_EQ(AxSysConfig::getInputContent(QString("资金账号"), 2)->value("type"), "1");
    EXPECT_EQ(AxSysConfig::getInputContent(std::nullopt, 2), std::nullopt);
    EXPECT_EQ(AxSysConfig::getInfoFromConfig(7).size(), 6);

    EXPECT_EQ(AxSysConfig::tradeSafetyTypeOfInt(4), ax::AxTradeSafetyType::None);
    EXPECT_EQ(AxSysConfig::tradeSafetyTypeOfInt(6), ax::AxTradeSafetyType::Sms);
    EXPECT_EQ(AxSysConfig::getTradeSafetyType(AxSysConfig::getTradeTypeText(ax::AxTradeSafetyType::DynamicToken)),
              ax::AxTradeSafetyType::DynamicToken);
    EXPECT_EQ(AxSysConfig::getTradeSafetyType("无验证"), ax::AxTradeSafetyType::None);
}

TEST_F(SysConfig, DeviceIdIsMadeOnceAndKept) {
    const QString id = AxSysConfig::readDeviceUUID();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(AxSysConfig::readDeviceUUID(), id);
    axp::UserDefaults::standard().reload(); // as the next launch reads it from disk
    EXPECT_EQ(AxSysConfig::readDeviceUUID(), id);
}

TEST_F(SysConfig, InterfaceAddressFromTheNamedInterface) {
    AxSysConfig::setInterfaceLister([] {
        return std::optional<QList<std::pair<QString, QString>>>(
            {{"lo", "127.0.0.1"}, {"en0", "192.168.1.2"}, {"wlan0", "10.1.1.1"}, {"en0", "192.168.1.3"}});
    });
    EXPECT_EQ(AxSysConfig::getAxDeviceIPAddress(), "192.168.1.3");
    EXPECT_EQ(AxSysConfig::getAxDeviceIPAddress("wlan0"), "10.1.1.1");
    EXPECT_EQ(AxSysConfig::getAxDeviceIPAddress("eth9"), "error");
    AxSysConfig::setInterfaceLister([] { return std::optional<QList<std::pair<QString, QString>>>(); });
    EXPECT_EQ(AxSysConfig::getAxDeviceIPAddress(), "error");
}

TEST_F(SysConfig, KeyboardsAreMadeOncePerKnownType) {
    QList<int> made;
    AxSysConfig::setKeyboardFactory([&](int type, const axp::Rect& frame) {
        made << type;
        EXPECT_EQ(frame.height(), 216);
        return std::make_unique<axp::View>(frame);
    });
    AxSysConfig& sys = AxSysConfig::sharedManager();
    sys.loadKeyboards();
    axp::View* stock = sys.keyboardOfType(0);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(sys.keyboardOfType(0), stock);
    EXPECT_EQ(sys.keyboardOfType(4), nullptr);
    EXPECT_EQ(sys.keyboardOfType(99), nullptr);
    EXPECT_NE(sys.keyboardOfType(5), nullptr);
    EXPECT_EQ(made, QList<int>({0, 1, 2, 5}));
}

TEST_F(SysConfig, AccountListLivesInTheRuntimeLayer) {
    const QVariantMap a{{"fundAccount", "1001"}, {"name", "a"}};
    const QVariantMap b{{"fundAccount", "1002"}};
    AxSysConfig::saveAccount(a);
    AxSysConfig::setCurrentAccount(b);
    AxSysConfig::saveAccount(a);
    EXPECT_EQ(AxConfigration::readConfigWithKey("sys-account-list").toStringList(), QStringList({"1001", "1002"}));
    EXPECT_EQ(AxSysConfig::currentAccount(), b);
    AxSysConfig::removeAccount(a);
    EXPECT_EQ(AxConfigration::readConfigWithKey("sys-account-list").toStringList(), QStringList({"1002"}));
    EXPECT_FALSE(AxConfigration::readConfigWithKey("1001").isValid());
    EXPECT_TRUE(AxSysConfig::accountList().isEmpty());
    EXPECT_FALSE(AxConfigration::sharedManager().fileConfDic().contains("sys-account-list"));
}

TEST_F(SysConfig, ViewAndTextHelpers) {
    const QFont font = ax::AxConfigrationHelpers::systemFontOfSize(17);
    EXPECT_EQ(AxSysConfig::sizeForString(std::nullopt, font), axp::Size(0, 0));
    EXPECT_EQ(AxSysConfig::sizeForString(QString("x"), std::nullopt), axp::Size(0, 0));
    const QString text = "沪深A股实时行情与排行";
    const axp::Size natural = AxSysConfig::sizeForString(text, font);
    double actual = 0;
    const axp::Size shrunk = AxSysConfig::sizeForString(text, font, 8, &actual, natural.width() / 2, axp::LineBreakMode::Clip);
    EXPECT_LT(actual, 17);
    EXPECT_GE(actual, 8);
    EXPECT_LE(shrunk.width(), natural.width() / 2);

    std::unique_ptr<axp::View> line(AxSysConfig::separateView(axp::Rect(0, 10, 320, 1), 0.5));
    EXPECT_EQ(line->backgroundColor(), QColor("#d6d6d7"));
    EXPECT_EQ(line->alpha(), 0.5);
    axp::View parent(axp::Rect(0, 0, 320, 100));
    axp::Label* hint = AxSysConfig::generateHintLabelWithFrame(axp::Rect(10, 10, 200, 20), "提示文字", &parent);
    EXPECT_EQ(hint->text(), "提示文字");
    EXPECT_EQ(hint->textColor(), QColor("#003f97"));
    EXPECT_TRUE(parent.isAncestorOf(hint));
}
