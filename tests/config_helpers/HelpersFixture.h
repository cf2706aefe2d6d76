#pragma once
// A package made for one test (the project's Info.plist and requirements, a
// file-coder key, and the function files the test gives, encoded as the build
// does) with a fresh sandbox and settings store on it.
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFileCoder.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "platform/UserDefaults.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace axtest {

inline const QByteArray kHelpersCoderKey = "helpers-test-key-42";

inline QByteArray encodedForTest(const QByteArray& plain) { return ax::AxFileCoder::encode(plain, kHelpersCoderKey); }

class HelpersFixture : public ::testing::Test {
protected:
    struct Package {
        std::optional<QByteArray> trade;
        std::optional<QByteArray> quote;
        std::optional<QByteArray> requirements; // nothing: the project's file
    };

    void makePackage(const Package& p) {
        bundle_ = std::make_unique<QTemporaryDir>();
        const QString dir = bundle_->path();
        QFile::copy(QStringLiteral(AX_SOURCE_DIR "/bundle/Info.plist"), dir + "/Info.plist");
        put(dir + "/ax20120918.txt", kHelpersCoderKey);
        QByteArray req = p.requirements.value_or(QByteArray());
        if (!p.requirements) {
            QFile f(QStringLiteral(AX_SOURCE_DIR "/bundle/requirementscfg.xml"));
            if (f.open(QIODevice::ReadOnly)) req = f.readAll();
        }
        put(dir + "/requirementscfg.xml.encode", encodedForTest(req));
        if (p.trade) put(dir + "/trade_function_config.xml.encode", encodedForTest(*p.trade));
        if (p.quote) put(dir + "/quote_more_item_config.xml.encode", encodedForTest(*p.quote));
        sandbox_ = std::make_unique<TestSandbox>(dir);
        axp::UserDefaults::standard().reload();
        resetSingletons();
        ax::AxConfigration::sharedManager().loadConfigData();
    }

    void TearDown() override {
        resetSingletons();
        ax::AxFunctionConfig::setStockTransferLayerSource({});
    }

    static void resetSingletons() {
        ax::AxFunctionConfig::resetForTesting();
        ax::AxSysConfig::freeInstance();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        ax::AxConfigrationHelpers::resetScreenScaleForTesting();
    }

    QString bundleDir() const { return bundle_->path(); }
    QString productDir() const { return sandbox_->documents() + "/PRVK"; }

    static void put(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(data);
    }

    std::unique_ptr<QTemporaryDir> bundle_;
    std::unique_ptr<TestSandbox> sandbox_;
};

} // namespace axtest
