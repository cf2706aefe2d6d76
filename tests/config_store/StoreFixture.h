#pragma once
// A package and a sandbox made for one test: the package holds the project's
// Info.plist, a file-coder key and the client configuration and requirements
// files given by the test (encoded as the build does); the settings store and
// the requirements configuration start fresh on it, and relaunch() re-creates
// them on the same sandbox as a new process would.
#include "config/AxConfigration.h"
#include "config/AxFileCoder.h"
#include "config/AxRequirementsConfig.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace axtest {

inline const QByteArray kTestCoderKey = "test-key-0123456789";

inline const char* kDefaultRequirements = R"(<?xml version="1.0" encoding="UTF-8"?>
<requirements>
  <apptype type="stock"/>
  <stock>
    <desktop>
      <item id="1-7" name="自选股" img="home_mystock"/>
      <item id="1-21" name="委托交易" img="home_trade"/>
      <item id="1-22" name="消息中心"/>
      <item id="1-31" name="预留" enable="true"/>
      <item id="1-7" name="自选股二"/>
    </desktop>
    <function-added>
      <item id="1-22" name="消息中心"/>
      <item id="1-21-39" name="沪港通交易"/>
    </function-added>
  </stock>
</requirements>
)";

inline QByteArray encoded(const QByteArray& plain) { return ax::AxFileCoder::encode(plain, kTestCoderKey); }

class StoreFixture : public ::testing::Test {
protected:
    // `jfStrings`: the client configuration as a strings file, nothing = no file.
    void makePackage(std::optional<QByteArray> jfStrings, std::optional<QByteArray> requirements = kDefaultRequirements) {
        bundle_ = std::make_unique<QTemporaryDir>();
        const QString dir = bundle_->path();
        QFile::copy(QStringLiteral(AX_SOURCE_DIR "/bundle/Info.plist"), dir + "/Info.plist");
        QFile::copy(QStringLiteral(AX_SOURCE_DIR "/bundle/styles.css"), dir + "/styles.css");
        put(dir + "/ax20120918.txt", kTestCoderKey);
        if (jfStrings) put(dir + "/JF-info.plist.encode", encoded(*jfStrings));
        if (requirements) put(dir + "/requirementscfg.xml.encode", encoded(*requirements));
        sandbox_ = std::make_unique<TestSandbox>(dir);
        axp::UserDefaults::standard().reload();
    }

    // The next "process": both singletons are created and loaded again.
    ax::AxConfigration& relaunch() {
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration& store = ax::AxConfigration::sharedManager();
        store.loadConfigData();
        return store;
    }

    void TearDown() override {
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
    }

    // The settings file as it is on disk.
    QVariantMap settingsFile() const {
        auto v = axp::PropertyList::readFile(sandbox_->documents() + "/data.plist");
        return v ? v->toMap() : QVariantMap();
    }

    void putSettingsFile(const QVariantMap& m) const {
        sandbox_->putDocument("data.plist", axp::PropertyList::writeXml(m));
    }

    static void put(const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    std::unique_ptr<QTemporaryDir> bundle_;
    std::unique_ptr<TestSandbox> sandbox_;
};

} // namespace axtest
