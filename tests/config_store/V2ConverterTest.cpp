// Migration of the previous major version's settings, with a code search that
// answers later, answers ambiguously or never answers.
#include "StoreFixture.h"

#include "config/AxV2ConfigConverter.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

#include <QFile>

using ax::AxConfigration;
using ax::AxV2CodeMatch;
using ax::AxV2CodeResolver;
using ax::AxV2ConfigConverter;
using axtest::StoreFixture;

namespace {

// Answers after 200 ms of clock time: one match, two matches, or never.
class FakeResolver : public AxV2CodeResolver {
public:
    void searchWithText(const QString& text, Done done) override {
        searched << text;
        QList<AxV2CodeMatch> matches;
        if (text == "600000") matches = {{"600000", 1}};
        else if (text == "000001") matches = {{"000001", 2}, {"000001", 1}};
        else if (text == "silent") return;
        axp::after(200, nullptr, [done, matches] { done(matches); });
    }
    void addMyStockWithCode(const QString& code, int type) override { added << QString("%1/%2").arg(code).arg(type); }
    QStringList searched;
    QStringList added;
};

class V2Converter : public StoreFixture {
protected:
    void SetUp() override {
        makePackage(QByteArray());
        relaunch();
        resolver = std::make_shared<FakeResolver>();
        AxV2ConfigConverter::setCodeResolver(resolver);
    }
    void TearDown() override {
        AxV2ConfigConverter::setCodeResolver({});
        StoreFixture::TearDown();
    }
    static QVariantMap oldSettings(const char* codes) {
        return {{"sys-curhost", "10.0.0.1"},        {"var-mobile-no", "13800000000"}, {"var-cert", "CERT"},
                {"bus-stockcode", codes},          {"sys-recvcounth", "100"},        {"sys-sentcounth", "23"}};
    }
    axp::ScopedVirtualClock clock;
    std::shared_ptr<FakeResolver> resolver;
};

QString read(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }

} // namespace

TEST_F(V2Converter, OldDocumentsFileIsConvertedDeletedAndNeverReadAgain) {
    sandbox_->putDocument("old.plist", axp::PropertyList::writeXml(oldSettings("600000,000001,silent,600000")));
    const axp::Millis start = clock.clock.monotonicMs();
    AxV2ConfigConverter().convert();

    // A unique match is added; an ambiguous one and an unanswered one are dropped.
    EXPECT_EQ(resolver->searched, QStringList({"600000", "000001", "silent", "600000"}));
    EXPECT_EQ(resolver->added, QStringList({"600000/1", "600000/1"}));
    // The unanswered search was given up after its bounded wait.
    EXPECT_GE(clock.clock.monotonicMs() - start, AxV2ConfigConverter::kSearchWaitMs);
    EXPECT_LT(clock.clock.monotonicMs() - start, 2 * AxV2ConfigConverter::kSearchWaitMs);

    EXPECT_FALSE(QFile::exists(sandbox_->documents() + "/old.plist"));
    EXPECT_EQ(read("systemp-readv2config"), "YES");
    EXPECT_EQ(read("systemp-v2cert"), "YES");
    EXPECT_EQ(read("user_telephone"), "13800000000");
    EXPECT_EQ(read("reg_certificate"), "CERT");
    EXPECT_EQ(read("should_register_phone"), "NO");
    EXPECT_EQ(AxConfigration::readUserDefaultWithKey("traffic_history").toString(), "123");

    // Once it ran, another old file stays untouched.
    sandbox_->putDocument("old2.plist", axp::PropertyList::writeXml(oldSettings("600000")));
    AxV2ConfigConverter().convert();
    EXPECT_TRUE(QFile::exists(sandbox_->documents() + "/old2.plist"));
    EXPECT_EQ(resolver->searched.size(), 4);
}

TEST_F(V2Converter, OldSettingsInLayerTwoAreTakenAndLayerTwoEmptied) {
    putSettingsFile({{"sys-hostset-lastchoice", "1"}, {"sys-recvcounth", "7"}, {"other", "x"}});
    relaunch();
    AxV2ConfigConverter().convert();
    EXPECT_FALSE(AxConfigration::readConfigWithKey("other").isValid());
    EXPECT_EQ(AxConfigration::sharedManager().fileConfDic().keys(), QStringList({"systemp-readv2config"}));
    EXPECT_EQ(AxConfigration::readUserDefaultWithKey("traffic_history").toString(), "7");
}

TEST_F(V2Converter, WithoutOldSettingsOnlyTheMarkIsWritten) {
    sandbox_->putDocument("unrelated.plist", axp::PropertyList::writeXml(QVariantMap{{"k", "v"}}));
    AxV2ConfigConverter().convert();
    EXPECT_EQ(read("systemp-readv2config"), "YES");
    EXPECT_TRUE(QFile::exists(sandbox_->documents() + "/unrelated.plist"));
    EXPECT_FALSE(AxConfigration::readUserDefaultWithKey("traffic_history").isValid());
}

TEST_F(V2Converter, WithoutACodeSearchTheCodesAreDropped) {
    AxV2ConfigConverter::setCodeResolver({});
    sandbox_->putDocument("old.plist", axp::PropertyList::writeXml(oldSettings("600000")));
    AxV2ConfigConverter().convert();
    EXPECT_TRUE(resolver->searched.isEmpty());
    EXPECT_EQ(read("user_telephone"), "13800000000");
}
