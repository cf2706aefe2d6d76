// The requirements configuration: reading the file, its named failures, feature
// records (stored and applied) and the desktop override.
#include "StoreFixture.h"

using ax::AxConfigFailure;
using ax::AxConfigration;
using ax::AxRequirementsConfig;
using axtest::StoreFixture;

namespace {

class Requirements : public StoreFixture {
protected:
    void SetUp() override {
        makePackage(QByteArray());
        relaunch();
    }
    static AxRequirementsConfig& req() { return AxRequirementsConfig::sharedManager(); }
    static QVariantMap rec(const char* id, const char* type, const char* enable, const char* name = nullptr) {
        QVariantMap m{{"id", id}, {"type", type}, {"enable", enable}};
        if (name) m.insert("name", name);
        return m;
    }
    static QStringList ids(const QList<AxRequirementsConfig::Item>& items) {
        QStringList out;
        for (const auto& i : items) out << i->itemId + (i->bEnable ? "" : "(off)") + "/" + i->itemName;
        return out;
    }
};

} // namespace

TEST_F(Requirements, ReadsAppTypeFunctionsAndDesktopFromThePackage) {
    EXPECT_EQ(req().getAppType(), AxRequirementsConfig::AppTypeStock);
    EXPECT_TRUE(req().checkFunctionAddedWithId("1-21-39"));
    EXPECT_FALSE(req().checkFunctionAddedWithId("1-13"));
    EXPECT_FALSE(req().checkFunctionAddedWithId(""));
    EXPECT_EQ(req().functionAddedNameWithID("1-22"), QString("消息中心"));
    EXPECT_EQ(req().functionAddedNameWithID(""), std::nullopt);
    EXPECT_EQ(req().desktopNameWithID("1-22"), QString("消息中心"));
    EXPECT_EQ(req().desktopNameWithID("1-99"), std::nullopt);

    // File order with duplicates kept in the list; the dictionary holds the later one.
    EXPECT_EQ(ids(*req().getDesktopItems()),
              QStringList({"1-7/自选股", "1-21/委托交易", "1-22/消息中心", "1-31(off)/预留", "1-7/自选股二"}));
    EXPECT_EQ(req().getDesktopDic().value("1-7")->itemName, "自选股二");
    EXPECT_EQ(req().getDesktopDic().value("1-7")->itemImg, "");  // the later item had no img
}

TEST_F(Requirements, AppTypeWords) {
    const struct {
        const char* word;
        int type;
    } table[] = {{"stock", 1}, {"future", 2}, {"cultural", 3}, {"other", 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.word);
        QByteArray xml = QByteArray(axtest::kDefaultRequirements).replace("stock", row.word);
        sandbox_->putDocument("requirementscfg.xml.encode", axtest::encoded(xml));
        AxRequirementsConfig::resetForTesting();
        EXPECT_EQ(req().getAppType(), row.type);
    }
}

TEST_F(Requirements, BrokenFilesRaiseNamedFailures) {
    const struct {
        const char* xml;
        const char* name;
        const char* reason;
    } table[] = {
        {"this is not xml", "requirementsCfg", "empty item"},
        {"<r><stock><desktop/><function-added/></stock></r>", "apptype", "empty item"},
        {"<r><apptype/><stock><desktop/><function-added/></stock></r>", "apptype", "empty attribute value"},
        {"<r><apptype type=\"\"/></r>", "apptype", "empty attribute value"},
        {"<r><apptype type=\"future\"/><stock><desktop/><function-added/></stock></r>", "future", "empty item"},
        {"<r><apptype type=\"stock\"/><stock><function-added/></stock></r>", "desktop", "empty item"},
        {"<r><apptype type=\"stock\"/><stock><desktop/></stock></r>", "function-added", "empty item"},
        {"<r><apptype type=\"stock\"/><stock><desktop><item id=\"1-7\"/></desktop>", "function-added", "empty item"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.xml);
        // The package's own copy broken: the named failure (the launch ends with it).
        makePackage(QByteArray(), QByteArray(row.xml));
        relaunch();
        try {
            req();
            ADD_FAILURE() << "no failure raised";
        } catch (const AxConfigFailure& f) {
            EXPECT_EQ(f.name(), row.name);
            EXPECT_EQ(f.reason(), row.reason);
        }
        // The same file as a download in Documents: set aside, and the package's copy read.
        makePackage(QByteArray());
        relaunch();
        sandbox_->putDocument("requirementscfg.xml.encode", axtest::encoded(row.xml));
        EXPECT_NO_THROW(req());
        EXPECT_TRUE(req().checkFunctionAddedWithId("1-21-39"));
        EXPECT_FALSE(QFile::exists(sandbox_->documents() + "/requirementscfg.xml.encode"));
        EXPECT_TRUE(QFile::exists(sandbox_->documents() + "/requirementscfg.xml.encode.unreadable"));
    }
    // A well-formed download is read: the failure is not remembered.
    sandbox_->putDocument("requirementscfg.xml.encode",
                          axtest::encoded(QByteArray(axtest::kDefaultRequirements).replace("沪港通交易\"/>", "沪港通交易\"/><item id=\"1-13\" name=\"x\"/>")));
    AxRequirementsConfig::resetForTesting();
    EXPECT_NO_THROW(req());
    EXPECT_TRUE(req().checkFunctionAddedWithId("1-13"));
}

TEST_F(Requirements, MissingFileIsARequirementsFailure) {
    makePackage(QByteArray(), std::nullopt);
    relaunch();
    try {
        req();
        ADD_FAILURE() << "no failure raised";
    } catch (const AxConfigFailure& f) {
        EXPECT_EQ(f.name(), "requirementsCfg");
        EXPECT_EQ(f.reason(), "empty item");
    }
}

TEST_F(Requirements, FeatureRecordsSwitchFunctionsAndDesktopItems) {
    req().enableRequireItem(rec("1-21-39", "a", "false"));
    EXPECT_FALSE(req().checkFunctionAddedWithId("1-21-39"));

    // "a" switches a desktop item of that id, never adds one.
    req().enableRequireItem(rec("1-22", "a", "false"));
    EXPECT_FALSE(req().getDesktopDic().value("1-22")->bEnable);
    req().enableRequireItem(rec("1-13", "a", "true", "期货"));
    EXPECT_TRUE(req().checkFunctionAddedWithId("1-13"));
    EXPECT_FALSE(req().getDesktopDic().contains("1-13"));

    // "1-31" as a function is on; its desktop item stays off.
    req().enableRequireItem(rec("1-31", "a", "true", "预留"));
    EXPECT_TRUE(req().checkFunctionAddedWithId("1-31"));
    EXPECT_FALSE(req().getDesktopDic().value("1-31")->bEnable);

    // "d" adds the item when switching on, not when switching off.
    req().enableRequireItem(rec("1-60", "d", "false", "开户"));
    EXPECT_FALSE(req().getDesktopDic().contains("1-60"));
    req().enableRequireItem(rec("1-60", "d", "true", "开户"));
    ASSERT_TRUE(req().getDesktopDic().contains("1-60"));
    EXPECT_TRUE(req().getDesktopDic().value("1-60")->bEnable);
    EXPECT_EQ(req().getDesktopItems()->last()->itemId, "1-60");

    // Only the first of two same-id items is switched.
    req().enableRequireItem(rec("1-7", "d", "false", "改名"));
    const auto items = *req().getDesktopItems();
    EXPECT_FALSE(items[0]->bEnable);
    EXPECT_EQ(items[0]->itemName, "改名");
    EXPECT_TRUE(items[4]->bEnable);

    // Records without an id or with another type do nothing.
    req().enableRequireItem(rec("", "a", "true"));
    req().enableRequireItem(rec("1-21-39", "x", "true"));
    EXPECT_FALSE(req().checkFunctionAddedWithId("1-21-39"));
}

TEST_F(Requirements, StoredRecordsAreAppliedAtTheNextLaunch) {
    AxConfigration::sharedManager().updateLocalConfig(
        {rec("1-21-39", "a", "false"), rec("1-62", "d", "true", "网厅")}, "localRequireParam");
    ASSERT_TRUE(AxConfigration::sharedManager().saveFileDic());
    relaunch();
    EXPECT_FALSE(req().checkFunctionAddedWithId("1-21-39"));
    ASSERT_TRUE(req().getDesktopDic().contains("1-62"));
    EXPECT_EQ(req().desktopNameWithID("1-62"), QString("网厅"));
}

TEST_F(Requirements, DesktopSettingOverridesTheConfiguredDesktop) {
    const struct {
        const char* setting;
        std::optional<QStringList> expected;
    } table[] = {
        {"1-22,新名,1-21,交易", QStringList{"1-22/消息中心", "1-21/委托交易"}},  // configured items as they are
        {"1-22:新名, 1-21 : 交易,", QStringList{"1-22/消息中心", "1-21/委托交易"}},
        {",1-22,x", QStringList{"1-22/消息中心"}},
        {"1-22,x,1-21", std::nullopt},                                        // odd: nothing
        {",", std::nullopt},
        {"1-99,unknown,1-10,板块", QStringList{"1-10/板块"}},
        {"1-21-31,沪港通,1-21-31,沪深,1-21-31,别的", QStringList{"1-21-31/沪港通", "1-21-31/沪深", "1-21-31/别的"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.setting);
        AxConfigration::writeRtMemoryWithKey("desktop_function", QString::fromUtf8(row.setting));
        const auto items = req().getDesktopItems();
        ASSERT_EQ(items.has_value(), row.expected.has_value());
        if (items) {
            EXPECT_EQ(ids(*items), *row.expected);
        }
    }
    AxConfigration::writeRtMemoryWithKey("desktop_function", "1-10,板块,1-21-31,沪港通,1-21-31,沪深,1-21-31,别的");
    const auto items = *req().getDesktopItems();
    const QStringList images{"home_blockstock", "home_hugangtong", "home_stockindex", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->itemImg, images[i]);
        EXPECT_EQ(items[i]->itemHimg, "");
        EXPECT_TRUE(items[i]->bEnable);
    }
}
