// The layered settings store: lookup order, key spelling, the fixed client
// version, persistence with the pending mark, the first-run rule, the record
// merge and the account-key migration.
#include "StoreFixture.h"

#include "config/AxCssProc.h"
#include "platform/Sandbox.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <QObject>
#include <sys/stat.h>
#include <functional>
#include <thread>
#include <unistd.h>

using ax::AxConfigration;
using axtest::StoreFixture;

namespace {

const QByteArray kJf = R"(
"edition-key" = "from-jf";
"only-jf" = "jf";
"sys-clientver" = "1.0.0.0";
"sys-productkey" = "JFKEY";
)";

class SettingsStore : public StoreFixture {
protected:
    void SetUp() override {
        makePackage(kJf);
        relaunch();
    }
    AxConfigration& store() { return AxConfigration::sharedManager(); }
};

QString read(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }

} // namespace

TEST_F(SettingsStore, LoadsEveryLayerFromThePackageAndDocuments) {
    EXPECT_EQ(read("CFBundleVersion"), "5.6.1.5");           // layer 4
    EXPECT_EQ(read("only_jf"), "jf");                        // layer 3, decoded strings file
    EXPECT_EQ(store().SysConfigFileName(), "data.plist");    // Info.plist "sys-config"
    EXPECT_EQ(store().sysProductKey(), "PRVK");              // Info.plist wins over layer 3
    EXPECT_TRUE(store().fileConfDic().isEmpty());
    EXPECT_FALSE(AxConfigration::readConfigWithKey("no-such-key").isValid());
}

TEST_F(SettingsStore, MissingClientConfigurationLeavesLayerThreeEmpty) {
    makePackage(std::nullopt);
    relaunch();
    EXPECT_TRUE(store().jfConfDic().isEmpty());
    EXPECT_EQ(read("CFBundleVersion"), "5.6.1.5");
}

TEST_F(SettingsStore, LayersAnswerInOrderAndKeysAreNormalised) {
    // Each step changes one layer; the lookup must answer from the highest layer holding the key.
    struct Step {
        void (*write)(const QString&, const QVariant&);
        QVariant value;
        const char* expected;
    };
    const Step steps[] = {
        {nullptr, {}, "from-jf"},
        {&AxConfigration::writeTempMemoryWithKey, QString("temp"), "from-jf"},  // never read
        {&AxConfigration::writeConfigWithKey, QString("file"), "file"},
        {&AxConfigration::writeRtMemoryWithKey, QString("rt"), "rt"},
        {&AxConfigration::writeRtMemoryWithKey, QString(""), ""},               // empty text is a value
        {&AxConfigration::writeRtMemoryWithKey, QVariant(), "file"},            // removal uncovers layer 2
        {&AxConfigration::writeConfigWithKey, QVariant(), "from-jf"},
    };
    for (const Step& s : steps) {
        if (s.write) s.write("edition_key", s.value);  // written with "_" ...
        EXPECT_EQ(read("edition-key"), s.expected);     // ... read with "-"
        EXPECT_EQ(read("edition_key"), s.expected);
    }
    EXPECT_TRUE(store().fileConfDic().isEmpty());
    EXPECT_TRUE(store().tempConfDic().contains("edition-key"));
}

// The plain-read switch decides how the client configuration itself is read: an
// edition that ships its files plain says so in its Info.plist (or, kept from
// before, in the settings file), and a package without the switch is decoded even
// right after a process that read plain files.
TEST_F(SettingsStore, PlainReadSwitchAppliesToTheClientConfiguration) {
    const struct {
        const char* infoValue;      // "sysfile-encode" in Info.plist, nullptr: absent
        const char* settingsValue;  // the same key in the settings file, nullptr: absent
        bool shippedPlain;          // JF-info.plist.encode stored without encoding
    } cases[] = {
        {"0", nullptr, true},
        {"NO", nullptr, true},
        {nullptr, nullptr, false},  // after a plain process: decoded again
        {"1", nullptr, false},
        {nullptr, "false", true},
        {"0", "1", false},          // the settings file answers before Info.plist
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Info.plist " << (c.infoValue ? c.infoValue : "-") << ", settings "
                                        << (c.settingsValue ? c.settingsValue : "-") << ", plain "
                                        << c.shippedPlain);
        makePackage(std::nullopt);
        const QString dir = bundle_->path();
        put(dir + "/JF-info.plist.encode", c.shippedPlain ? kJf : axtest::encoded(kJf));
        if (c.infoValue) {
            QVariantMap info = axp::PropertyList::readFile(dir + "/Info.plist")->toMap();
            info.insert("sysfile-encode", QString::fromUtf8(c.infoValue));
            ASSERT_TRUE(axp::PropertyList::writeFile(dir + "/Info.plist", info));
        }
        if (c.settingsValue) putSettingsFile({{"sysfile-encode", QString::fromUtf8(c.settingsValue)}});
        relaunch();
        EXPECT_EQ(read("only_jf"), "jf");
        EXPECT_EQ(store().sysProductKey(), "PRVK");
        EXPECT_EQ(store().jfConfDic().value("edition-key").toString(), "from-jf");
    }
}

TEST_F(SettingsStore, RunTimeValueLastsOnlyForTheProcess) {
    AxConfigration::writeRtMemoryWithKey("only_jf", "rt");
    AxConfigration::writeConfigWithKey("kept", "yes");
    EXPECT_EQ(read("only-jf"), "rt");
    store().saveFileDic();
    relaunch();
    EXPECT_EQ(read("only-jf"), "jf");
    EXPECT_EQ(read("kept"), "yes");
}

TEST_F(SettingsStore, RunTimeWriteGivesBackTheVeryValue) {
    QObject object;
    const QVariantList list{QString("600000"), 1, QVariant::fromValue<QObject*>(&object)};
    AxConfigration::writeRtMemoryWithKey("Runtime_things", list);
    const QVariant back = AxConfigration::readConfigWithKey("Runtime-things");
    ASSERT_EQ(back.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(back.toList().at(2).value<QObject*>(), &object);
    EXPECT_EQ(back, QVariant(list));
    EXPECT_FALSE(store().bIsNeedSaveCfg());  // run-time writes mark nothing
}

// A value from outside changes any setting but those that decide trust, connections, what
// web pages may touch and the web package, in either spelling of their keys.
TEST_F(SettingsStore, AnOutsideValueNeverChangesAProtectedSetting) {
    for (const char* key : {"network_ssl_ca_file", "network-ssl-cert-password", " site_current ", "hybrid_writable_config",
                            "hybrid-readable-config", "url_cpsc_home_file", "url_cpsc_home_file_digest", "web_package_checked"}) {
        const QString k = QString::fromLatin1(key);
        AxConfigration::writeConfigWithKey(k.trimmed(), "ours");
        EXPECT_FALSE(AxConfigration::writeOutsideValueWithKey(k, "theirs")) << key;
        EXPECT_EQ(read(k.trimmed()), "ours") << key;
    }
    for (const char* key : {"version_req", "splash_out_time", "custumer_type_flag", "url_trade_function_config"}) {
        EXPECT_TRUE(AxConfigration::writeOutsideValueWithKey(QString::fromLatin1(key), "theirs")) << key;
        EXPECT_EQ(read(QString::fromLatin1(key)), "theirs") << key;
    }
}

TEST_F(SettingsStore, ClientVersionIsFixedWhateverTheLayersHold) {
    AxConfigration::writeConfigWithKey("sys_clientver", "9.9");
    AxConfigration::writeRtMemoryWithKey("sys-clientver", "8.8");
    EXPECT_EQ(read("sys_clientver"), "5.6.1.5");
    EXPECT_EQ(read("sys-clientver"), "5.6.1.5");
}

TEST_F(SettingsStore, FirstRunStaysTrueUntilStoredAndIsFalseAfterRelaunch) {
    EXPECT_TRUE(AxConfigration::applicationLaunchForFirstTime());
    EXPECT_TRUE(AxConfigration::applicationLaunchForFirstTime());

    // A relaunch without a store forgets the temporary layer: still the first run.
    relaunch();
    EXPECT_TRUE(AxConfigration::applicationLaunchForFirstTime());
    EXPECT_TRUE(store().bIsNeedSaveCfg());

    ASSERT_TRUE(store().storeConfigDataIfNeed());  // entering the background
    EXPECT_FALSE(store().bIsNeedSaveCfg());
    EXPECT_TRUE(settingsFile().contains("app-launch-first-time"));
    EXPECT_FALSE(AxConfigration::applicationLaunchForFirstTime());  // stored: over, even in this run

    relaunch();
    EXPECT_FALSE(AxConfigration::applicationLaunchForFirstTime());
    EXPECT_FALSE(store().bIsNeedSaveCfg());
}

TEST_F(SettingsStore, FullStoreMergesTemporaryLayerAndDropsStyleSheet) {
    ASSERT_NE(store().cssProc(), nullptr) << "styles.css missing from the test package?";
    AxConfigration::writeConfigWithKey("a", "file");
    AxConfigration::writeTempMemoryWithKey("a", "temp");
    AxConfigration::writeTempMemoryWithKey("b", "temp");
    // The store of entering the background drops the sheet ...
    axp::Application::sharedApplication().moveToState(axp::ApplicationState::Background);
    ASSERT_TRUE(store().storeConfigData());
    EXPECT_EQ(read("a"), "temp");
    EXPECT_EQ(read("b"), "temp");
    EXPECT_EQ(store().tempConfDic().size(), 2);  // the temporary layer keeps its entries
    EXPECT_EQ(store().cssProc(), nullptr);
    AxConfigration::loadCSSFile();                // on return to the foreground
    axp::Application::sharedApplication().moveToState(axp::ApplicationState::Active);
    EXPECT_NE(store().cssProc(), nullptr);
    EXPECT_EQ(settingsFile().value("a").toString(), "temp");
    // ... while a store in the foreground (a page saving a choice) leaves a sheet to draw with.
    AxConfigration::writeTempMemoryWithKey("c", "temp");
    ASSERT_TRUE(store().storeConfigData());
    EXPECT_NE(store().cssProc(), nullptr);
    EXPECT_EQ(settingsFile().value("c").toString(), "temp");
}

// A persistent write reaches the settings file on the store's own thread, with no turn of
// the main loop; with writes from two threads and saves made meanwhile on the caller's
// thread, the file ends with the last value of each.
TEST_F(SettingsStore, WritesReachTheFileWithoutTheMainLoopAndTheLastOneStays) {
    std::thread other([] {
        for (int i = 0; i < 300; ++i) AxConfigration::writeConfigWithKey("from_other", QString::number(i));
    });
    for (int i = 0; i < 300; ++i) {
        AxConfigration::writeConfigWithKey("from_main", QString::number(i));
        if (i % 60 == 0) EXPECT_TRUE(store().saveFileDic());
    }
    other.join();
    store().waitUntilSaved();
    const QVariantMap onDisk = settingsFile();
    EXPECT_EQ(onDisk.value("from-main").toString(), "299");
    EXPECT_EQ(onDisk.value("from-other").toString(), "299");
    EXPECT_FALSE(store().bIsNeedSaveCfg());
}

// A save asked for is made before the store ends, however soon it ends.
TEST_F(SettingsStore, AWriteJustBeforeTheStoreEndsIsSaved) {
    for (int i = 0; i < 20; ++i) {
        AxConfigration::writeConfigWithKey("last_word", QString::number(i));
        AxConfigration::resetForTesting();
        EXPECT_EQ(settingsFile().value("last-word").toString(), QString::number(i));
        AxConfigration::sharedManager().loadConfigData();
    }
}

TEST_F(SettingsStore, FailedSaveKeepsThePendingMark) {
    // A folder where the settings file belongs makes every write fail.
    ASSERT_TRUE(QDir().mkpath(sandbox_->documents() + "/data.plist"));
    AxConfigration::writeConfigWithKey("user_choice", "kept");
    EXPECT_FALSE(store().saveFileDic());
    EXPECT_TRUE(store().bIsNeedSaveCfg());
    EXPECT_EQ(read("user-choice"), "kept");
    EXPECT_FALSE(store().storeConfigDataIfNeed());
    EXPECT_TRUE(store().bIsNeedSaveCfg());

    // Once writing works again, the next background store saves the change.
    ASSERT_TRUE(QDir(sandbox_->documents() + "/data.plist").removeRecursively());
    EXPECT_TRUE(store().storeConfigDataIfNeed());
    EXPECT_FALSE(store().bIsNeedSaveCfg());
    EXPECT_EQ(settingsFile().value("user-choice").toString(), "kept");
}

TEST_F(SettingsStore, FeatureRecordsMergeByIdAndType) {
    auto rec = [](const char* id, const char* type, const char* name) {
        QVariantMap m{{"id", id}, {"name", name}};
        if (type) m.insert("type", type);
        return QVariant(m);
    };
    store().updateLocalConfig({rec("1-22", "a", "old"), rec("1-13", "d", "d1"), rec("1-40", nullptr, "untyped")},
                              "localRequireParam");
    store().updateLocalConfig({}, "localRequireParam");  // an empty list changes nothing
    store().updateLocalConfig({rec("1-22", "a", "new"), rec("1-22", "d", "desk")}, "localRequireParam");
    EXPECT_FALSE(store().bIsNeedSaveCfg());  // the caller saves

    QMap<QString, QString> byIdentity;
    for (const QVariant& r : AxConfigration::readConfigWithKey("localRequireParam").toList())
        byIdentity.insert(AxConfigration::configKeyForDic(r.toMap()), r.toMap().value("name").toString());
    const QMap<QString, QString> expected{
        {"1-22&a", "new"}, {"1-13&d", "d1"}, {"1-40&", "untyped"}, {"1-22&d", "desk"}};
    EXPECT_EQ(byIdentity, expected);
}

TEST_F(SettingsStore, OldAccountKeysAreMigratedAndTheFileRewritten) {
    putSettingsFile({
        {"stock-account-array", "1001,1002"},
        {"margin-account-array", "2001"},
        {"account-is-remember", "1"},
        {"stock-login-current-account", "1002"},
        {"stock-option-current-account", ""},  // empty: not moved
        {"traffic-history", "12345"},
        {"traffic-reset-time", "2025-01-01"},
    });
    relaunch();

    const struct {
        const char* key;
        const char* expected;  // nullptr: absent
    } table[] = {
        {"trade-account-secu", "普通交易-1001,普通交易-1002"},
        {"trade-account-margin", "融资融券-2001"},
        {"remember-account", "1"},
        {"stock-account-select", "1002"},
        {"option-account-select", nullptr},
        {"stock-account-array", nullptr},
        {"margin-account-array", nullptr},
        {"account-is-remember", nullptr},
        {"traffic-history", nullptr},
        {"traffic-reset-time", nullptr},
        {"stock-option-current-account", ""},
    };
    const QVariantMap onDisk = settingsFile();
    for (const auto& row : table) {
        SCOPED_TRACE(row.key);
        if (row.expected) {
            EXPECT_EQ(onDisk.value(row.key).toString(), QString::fromUtf8(row.expected));
            EXPECT_EQ(read(row.key), QString::fromUtf8(row.expected));
        } else {
            EXPECT_FALSE(onDisk.contains(row.key));
        }
    }
    EXPECT_EQ(AxConfigration::readUserDefaultWithKey("traffic_history").toString(), "12345");
    EXPECT_EQ(AxConfigration::readUserDefaultWithKey("traffic_reset_time").toString(), "2025-01-01");
    EXPECT_FALSE(store().bIsNeedSaveCfg());
}

TEST_F(SettingsStore, UserDefaultsAreAStoreApart) {
    AxConfigration::writeUserDefaultWithKey("deviceId", "ABC");
    AxConfigration::writeUserDefaultWithKey("", "ignored");
    EXPECT_EQ(AxConfigration::readUserDefaultWithKey("deviceId").toString(), "ABC");
    EXPECT_FALSE(AxConfigration::readConfigWithKey("deviceId").isValid());
    EXPECT_FALSE(AxConfigration::readUserDefaultWithKey("").isValid());
    axp::UserDefaults::standard().reload();  // saved before the file is read again
    EXPECT_EQ(AxConfigration::readUserDefaultWithKey("deviceId").toString(), "ABC");
    AxConfigration::writeUserDefaultWithKey("deviceId", QVariant());
    EXPECT_FALSE(AxConfigration::readUserDefaultWithKey("deviceId").isValid());
}

// The package the build produces: its encoded files decode with the shipped key
// and hold the edition defaults the rest of the client relies on.
TEST(ShippedPackage, LoadsTheEditionDefaultsAndRequirements) {
    axtest::TestSandbox sandbox;  // the built bundle folder
    axp::UserDefaults::standard().reload();
    ax::AxRequirementsConfig::resetForTesting();
    AxConfigration::resetForTesting();
    AxConfigration& store = AxConfigration::sharedManager();
    store.loadConfigData();

    EXPECT_FALSE(store.jfConfDic().isEmpty());
    EXPECT_NE(store.cssProc(), nullptr);
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CFBundleVersion", "5.6.1.5"},
             {"sys_config", "data.plist"},
             {"custumer_type_flag", "mtpw"},
             {"before_update_ver", "5.6.1.5"},
             {"network_timeout", "12"}}) {
        EXPECT_EQ(read(key), value) << key;
    }
    EXPECT_TRUE(read("site_cm").startsWith("127.0.0.1:"));
    EXPECT_FALSE(AxConfigration::readConfigWithKey("app_launch_first_time").isValid());
    EXPECT_TRUE(AxConfigration::applicationLaunchForFirstTime());

    ax::AxRequirementsConfig& req = ax::AxRequirementsConfig::sharedManager();
    EXPECT_EQ(req.getAppType(), ax::AxRequirementsConfig::AppTypeStock);
    EXPECT_TRUE(req.checkFunctionAddedWithId("1-22"));
    ASSERT_TRUE(req.getDesktopItems().has_value());
    EXPECT_FALSE(req.getDesktopItems()->isEmpty());

    ax::AxRequirementsConfig::resetForTesting();
    AxConfigration::resetForTesting();
}

// The settings file (the access token, the registered phone, remembered accounts) is the
// user's alone: the data folder and its folders are made for their owner only, and those
// an older build left open to others are narrowed, whatever the process's umask lets.
TEST_F(SettingsStore, TheDataFolderIsTheOwnersAlone) {
    QTemporaryDir parent;
    const QString root = parent.path() + "/data";
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(QDir().mkpath(root + "/Documents"));
    ::chmod(QFile::encodeName(root).constData(), 0755);
    ::chmod(QFile::encodeName(root + "/Documents").constData(), 0755);
    const QString fresh = parent.path() + "/new/data";
    for (const QString& r : {root, fresh}) {
        SCOPED_TRACE(qPrintable(r));
        axp::Sandbox::setup(bundle_->path(), r);
        relaunch();
        AxConfigration::writeConfigWithKey("access_Token", "t0ken");
        ASSERT_TRUE(store().saveFileDic());
        ASSERT_TRUE(QFile::exists(r + "/Documents/data.plist"));
        for (const QString& dir : {r, r + "/Documents", r + "/Library", r + "/Library/Caches", r + "/Library/Preferences"}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0) << qPrintable(dir);
            EXPECT_EQ(st.st_mode & 0777, 0700u) << qPrintable(dir);
        }
        store().waitUntilSaved();
    }
    ::umask(mask);
}

// A data folder that is not the user's own (another user's, or one whose folders are
// another user's or lead elsewhere through a link) is refused with the reason; the
// user's own, and one not made yet, are taken.
TEST(DataFolder, OnlyTheUsersOwnIsTaken) {
    QTemporaryDir parent;
    QTemporaryDir elsewhere;
    const uid_t other = ::geteuid() == 0 ? 65534 : ::geteuid();
    struct Case {
        const char* name;
        std::function<bool(const QString& root)> make; // false: cannot be made here
        const char* refusal;                           // part of the words, or empty
    };
    const auto own = [](const QString& root) { return QDir().mkpath(root + "/Documents"); };
    const auto chownTo = [other](const QString& path) {
        return other != ::geteuid() && ::chown(QFile::encodeName(path).constData(), other, gid_t(-1)) == 0;
    };
    const QList<Case> cases = {
        {"own", own, ""},
        {"not made yet", [](const QString&) { return true; }, ""},
        {"another user's", [&](const QString& root) { return own(root) && chownTo(root); }, "belongs to another user"},
        {"another user's Documents", [&](const QString& root) { return own(root) && chownTo(root + "/Documents"); },
         "belongs to another user"},
        {"Library a link", [&](const QString& root) { return own(root) && QFile::link(elsewhere.path(), root + "/Library"); },
         "symbolic link"},
        {"a file", [](const QString& root) { QFile f(root); return f.open(QIODevice::WriteOnly); }, "not a folder"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = parent.path() + "/data" + QString::number(n++);
        if (!c.make(root)) {
            std::printf("DataFolder: \"%s\" not tried: only root makes another user's folder\n", c.name);
            continue;
        }
        const QString refusal = axp::Sandbox::dataRootRefusal(root);
        if (*c.refusal == 0) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        } else {
            EXPECT_TRUE(refusal.contains(QLatin1String(c.refusal))) << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(root)) << refusal.toStdString();
        }
    }
}
