#pragma once
// A fresh sandbox on the built package, fresh settings and requirements, an
// empty factory, and a stand-in root controller that keeps the pages the
// factory attaches, records banners and 2003 messages.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxComponentNode.h"
#include "MainFrame/framework/AxNetworkListenerRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "support/TestSandbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>

namespace pagestest {

class FakeRoot : public QObject, public ax::AxComponentNode, public ax::AxRootHost, public ax::AxMessageHandleDelegate {
public:
    QString componentID() const override { return QStringLiteral("root"); }
    QObject* parentComponent() const override { return nullptr; }
    ax::AxComponentsDic& components() override { return children; }
    const ax::AxComponentsDic& components() const override { return children; }
    void setComponentID(const QString&) override {}
    void setParentComponent(QObject*) override {}
    void displayNotification(const QString& text) override { banners << text; }
    bool handleMessage(ax::AxMessage& m) override {
        messages << m.number();
        if (m.number() == 2003) targets << ax::AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage")));
        return true;
    }
    ax::AxComponentsDic children;
    QStringList banners;
    QList<quint64> messages;
    QList<QPointer<QObject>> targets;
};

class RecordingTransport : public ax::AxNetworkListenerRegistry {
public:
    void addNetworkListener(ax::AxNetworkListener* l) override { added << l; }
    void removeNetworkListener(ax::AxNetworkListener* l) override { removed << l; }
    QList<const void*> added, removed;
};

struct PagesFixture : ::testing::Test {
    void SetUp() override {
        sandbox = std::make_unique<axtest::TestSandbox>();
        ax::AxConfigration::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxShellServices::resetForTesting();
        root = std::make_unique<FakeRoot>();
        ax::AxShellServices::setRootController(root.get());
        ax::AxMessageCenter::setDefaultHandler(root.get());
        ax::AxNetworkListenerRegistry::install(&transport);
    }
    void TearDown() override {
        ax::AxNetworkListenerRegistry::install(nullptr);
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        root.reset();
        flushDeletes();
        ax::AxShellServices::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void loadPackageRegistry() {
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        ax::AxComponentFactory::mapRequirementsWithXml(QStringLiteral("requirementsmap.xml.encode"));
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<FakeRoot> root;
    RecordingTransport transport;
};

} // namespace pagestest
