// The component registry and requirement map: loading from the encoded package
// files, broken entries, creation by name and by requirement id, ownership of
// created pages and their removal from the transport.
#include "PagesFixture.h"

#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/framework/AxViewPage.h"
#include "config/AxFileCoder.h"
#include "config/AxURLUtil.h"
#include "platform/FileUtil.h"
#include "platform/Sandbox.h"

#include <QFile>
#include <QTemporaryDir>

using namespace ax;
using pagestest::PagesFixture;

namespace {

QByteArray packageKey() {
    QFile f(axp::Sandbox::bundleDir() + "/" + AxURLUtil::fileCoderKeyName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A view-based page registered from the test, to show both bases attach alike.
class ProbePage : public AxViewPage {
public:
    static QObject* createPage(const QVariant& param) {
        auto* p = new ProbePage();
        p->param = param;
        return p;
    }
    QVariant param;
};
AX_REGISTER_FACTORY(ProbePage, "createPage:", &ProbePage::createPage);

// Not a component at all.
QObject* createPlainObject(const QVariant&) { return new QObject(); }
AX_REGISTER_FACTORY(PlainObject, "createPlainObject:", &createPlainObject);

struct FactoryTest : PagesFixture {
    // Writes an encoded registry file into Documents, where it wins over the package.
    void putEncoded(const QString& name, const QByteArray& xml) {
        sandbox->putDocument(name, AxFileCoder::encode(xml, packageKey()));
    }
    AxComponentFactory& factory() { return AxComponentFactory::sharedManager(); }
};

} // namespace

TEST_F(FactoryTest, PackageRegistryCreatesTheTestPageByNameAndByRequirementId) {
    loadPackageRegistry();
    ASSERT_TRUE(factory().registration("testpage"));
    EXPECT_NE(factory().registration("testpage")->createClass, nullptr);
    EXPECT_EQ(factory().componentNameWithID("1-2"), QString("testpage"));

    QPointer<QObject> byName = AxComponentFactory::createAndRegComponent("testpage", QVariant());
    auto* page = qobject_cast<AxTestPage*>(byName.data());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->targetName(), "testpage");
    EXPECT_EQ(page->title(), "温馨提示");
    EXPECT_EQ(page->componentID(), "testpage");
    EXPECT_EQ(page->parentComponent(), root.get());
    EXPECT_EQ(page->navigationStatus(), 2);
    EXPECT_EQ(page->menuStatus(), 0) << "the placeholder keeps the bottom menu";
    EXPECT_EQ(root->children.value("testpage"), page);

    // By requirement id: kept under the component name, replacing the first page.
    QPointer<QObject> byId = AxComponentFactory::createAndRegComponentWithID("1-2", QVariant());
    ASSERT_TRUE(qobject_cast<AxTestPage*>(byId.data()));
    EXPECT_NE(byId.data(), byName.data());
    EXPECT_EQ(root->children.value("testpage"), byId.data());
    EXPECT_FALSE(root->children.contains("1-2"));
    flushDeletes();
    EXPECT_TRUE(byName.isNull()) << "the replaced page is released";
    EXPECT_FALSE(byId.isNull());

    // Under a given id.
    QObject* underId = AxComponentFactory::createAndRegComponentWithID("1-2", QVariant(), "mine");
    ASSERT_NE(underId, nullptr);
    EXPECT_EQ(dynamic_cast<AxComponentNode*>(underId)->componentID(), "mine");
    EXPECT_EQ(root->children.value("mine"), underId);
    EXPECT_TRUE(root->banners.isEmpty());
}

TEST_F(FactoryTest, UnmappedRequirementFallsBackToThePlaceholderOrTheBanner) {
    loadPackageRegistry();
    QObject* fallback = AxComponentFactory::createAndRegComponentWithID("9-9-9", QVariant());
    auto* page = qobject_cast<AxTestPage*>(fallback);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->componentID(), "1-999");
    EXPECT_EQ(root->children.value("1-999"), fallback);
    QStringList texts;
    for (auto* label : page->view()->findChildren<axp::Label*>()) texts << label->text();
    EXPECT_EQ(texts, QStringList{"当前链接页面正在建设中，敬请期待"});
    // Under a given id, an unmapped requirement attaches nothing.
    EXPECT_EQ(AxComponentFactory::createAndRegComponentWithID("9-9-9", QVariant(), "x"), nullptr);
    EXPECT_FALSE(root->children.contains("x"));

    // A build without "1-999", and a mapped name whose class does not exist.
    factory().resetForTesting();
    factory().registerComponent("ghost", "AxNoSuchPage", "createPage:");
    factory().registerRequirement("1-5", "ghost");
    const int before = root->children.count();
    EXPECT_EQ(AxComponentFactory::createAndRegComponentWithID("9-9-9", QVariant()), nullptr);
    EXPECT_EQ(AxComponentFactory::createAndRegComponentWithID("1-5", QVariant()), nullptr);
    EXPECT_EQ(root->banners, QStringList(2, "当前链接页面正在建设中，敬请期待"));
    EXPECT_EQ(root->children.count(), before);
}

// A broken entry of the package's registry raises RegComponentError (the launch ends with
// it) after the entries before it; a downloaded registry as broken is set aside instead.
TEST_F(FactoryTest, BrokenEntryRaisesRegComponentErrorAfterTheEntriesBeforeIt) {
    struct Case {
        const char* what;
        QByteArray xml;
        bool components; // registry (true) or requirement map
        QStringList registeredBefore;
        QString notRead;
    };
    const QList<Case> cases = {
        {"empty selector", R"(<c><e name="a" class="AxTestPage" selector="createTestPage:"/>
            <e name="b" class="AxTestPage" selector=""/><e name="c" class="AxTestPage" selector="createTestPage:"/></c>)",
         true, {"a"}, "c"},
        {"missing class", R"(<c><e name="a" selector="createFillPage:"/></c>)", true, {}, "a"},
        {"attribute on the root", R"(<c version="1"><e name="a" class="AxTestPage" selector="createTestPage:"/></c>)",
         true, {}, "a"},
        {"text under the root", R"(<c>stray<e name="a" class="AxTestPage" selector="createTestPage:"/></c>)", true, {},
         "a"},
        {"empty requirement id", R"(<r><e name="a" id="1-1"/><e name="b" id=""/><e name="c" id="1-3"/></r>)", false,
         {"1-1"}, "1-3"},
    };
    // A package of its own, whose registry files are the broken ones.
    const QString package = axp::Sandbox::bundleDir();
    QTemporaryDir brokenPackage;
    ASSERT_TRUE(QFile::copy(package + "/" + AxURLUtil::fileCoderKeyName(), brokenPackage.filePath(AxURLUtil::fileCoderKeyName())));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        factory().resetForTesting();
        const QString file = c.components ? "componentreg.xml.encode" : "requirementsmap.xml.encode";
        // The same file as a download in Documents: set aside, and the package's own read.
        putEncoded(file, c.xml);
        EXPECT_NO_THROW(c.components ? AxComponentFactory::registerComponentsWithXml(file)
                                     : AxComponentFactory::mapRequirementsWithXml(file));
        EXPECT_TRUE(c.components ? factory().registration("testpage").has_value()
                                 : factory().componentNameWithID("1-2").has_value());
        EXPECT_FALSE(QFile::exists(sandbox->documents() + "/" + file));
        EXPECT_TRUE(QFile::exists(sandbox->documents() + "/" + file + ".unreadable"));

        // The package's own copy broken: the named failure, after the entries before it.
        factory().resetForTesting();
        {
            QFile f(brokenPackage.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(AxFileCoder::encode(c.xml, packageKey()));
        }
        axp::Sandbox::setup(brokenPackage.path(), sandbox->root());
        try {
            if (c.components) AxComponentFactory::registerComponentsWithXml(file);
            else AxComponentFactory::mapRequirementsWithXml(file);
            ADD_FAILURE() << "no failure raised";
        } catch (const AxConfigFailure& e) {
            EXPECT_EQ(e.name(), "RegComponentError");
            EXPECT_EQ(e.reason(), "empty item");
        }
        for (const QString& k : c.registeredBefore)
            EXPECT_TRUE(c.components ? factory().registration(k).has_value()
                                     : factory().componentNameWithID(k).has_value());
        EXPECT_FALSE(c.components ? factory().registration(c.notRead).has_value()
                                  : factory().componentNameWithID(c.notRead).has_value());
        axp::Sandbox::setup(package, sandbox->root());
    }
}

TEST_F(FactoryTest, FirstRegistrationWinsAndLastMappingWins) {
    putEncoded("componentreg.xml.encode", R"(<c>
        <e name="p" class="ProbePage" selector="createPage:"/>
        <e name="p" class="AxTestPage" selector="createTestPage:"/></c>)");
    putEncoded("requirementsmap.xml.encode", R"(<r><e name="q" id="1-1"/><e name="p" id="1-1"/></r>)");
    loadPackageRegistry();
    EXPECT_FALSE(factory().registerComponent("p", "AxTestPage", "createFillPage:"));
    EXPECT_EQ(factory().componentNameWithID("1-1"), QString("p"));

    // The parameter reaches the creation operation; view pages attach like controller pages.
    QObject* made = AxComponentFactory::createAndRegComponentWithID("1-1", QVariant(QVariantMap{{"k", 1}}));
    auto* probe = dynamic_cast<ProbePage*>(made);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->param.toMap().value("k"), 1);
    EXPECT_EQ(AxViewOfComponent(made), probe);
    EXPECT_EQ(root->children.value("p"), made);
}

// A page of the package not built yet stands in as the placeholder without a title of its
// own (the test page's "温馨提示" is the test page's).
TEST_F(FactoryTest, APackagePageNotBuiltYetIsThePlaceholderWithoutATitle) {
    loadPackageRegistry();
    QPointer<QObject> made = AxComponentFactory::createAndRegComponent("wjsPurchasePage", QVariant());
    auto* page = qobject_cast<AxTestPage*>(made.data());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->title().isEmpty()) << page->title().toStdString();
    EXPECT_TRUE(page->targetName().isEmpty());
    EXPECT_EQ(page->navigationStatus(), 2);
}

TEST_F(FactoryTest, PreconditionFailuresAttachNothing) {
    factory().registerComponent("plain", "PlainObject", "createPlainObject:");
    factory().registerComponent("wrongsel", "AxTestPage", "createNothing:");
    factory().registerComponent("fill", "AxTestPage", "createFillPage:");
    EXPECT_EQ(AxComponentFactory::createAndRegComponent("plain", QVariant()), nullptr);
    EXPECT_EQ(AxComponentFactory::createAndRegComponent("wrongsel", QVariant()), nullptr);
    EXPECT_EQ(AxComponentFactory::createAndRegComponent("unregistered", QVariant()), nullptr);
    QObject notAParent;
    EXPECT_EQ(AxComponentFactory::createComponent("fill", QVariant(), "fill", &notAParent), nullptr);
    EXPECT_EQ(root->children.count(), 0);

    QObject* plain = factory().createComponent("plain", QVariant());
    EXPECT_EQ(AxViewOfComponent(plain), nullptr);
    delete plain;
}

TEST_F(FactoryTest, ReleasedPageLeavesTheTransportBeforeItIsDeleted) {
    factory().registerComponent("fill", "AxTestPage", "createFillPage:");
    QPointer<QObject> page = AxComponentFactory::createAndRegComponent("fill", QVariant());
    auto* listener = dynamic_cast<AxNetworkListener*>(page.data());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(transport.added, QList<const void*>{listener});

    // A second holder (a page stack) keeps it alive after the parent lets go.
    AxComponentRef stack = root->children.ref("fill");
    root->children.remove("fill");
    flushDeletes();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(transport.removed.isEmpty());

    stack = AxComponentRef();
    // Removed at once; deleted at the next turn of the loop.
    EXPECT_EQ(transport.removed.value(0), listener);
    EXPECT_FALSE(page.isNull());
    flushDeletes();
    EXPECT_TRUE(page.isNull());
}
