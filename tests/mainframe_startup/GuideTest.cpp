#include "MainFrame/startup/AxNewbleGuideNotice.h"
#include "MainFrame/startup/AxOpGuide.h"
#include "StartupFixture.h"

#include "platform/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using ax::AxNewbleGuideNotice;
using ax::AxOpGuidePage;

namespace {

struct GuideTest : startuptest::StartupFixture {
    axp::ScopedVirtualClock vc;
    axp::Window window;
    axtest::UiDriver ui{&window};
    QPointer<axp::View> root;
    int splashes = 0;

    void SetUp() override {
        StartupFixture::SetUp();
        window.makeKeyAndVisible();
        root = new axp::View(window.bounds(), &window);
        AxNewbleGuideNotice::setHost([this] { return root.data(); }, [this] { ++splashes; });
    }
    void TearDown() override {
        if (AxNewbleGuideNotice* g = AxNewbleGuideNotice::current()) g->onCloseWidget();
        AxNewbleGuideNotice::setHost({}, {});
        ui.settle();
        StartupFixture::TearDown();
    }
};

TEST_F(GuideTest, OneGuideAtATimeAndClosingAloneStartsNoSplash) {
    AxNewbleGuideNotice* guide = AxNewbleGuideNotice::showNotice();
    ASSERT_TRUE(guide);
    EXPECT_EQ(AxNewbleGuideNotice::showNotice(), guide);
    EXPECT_EQ(guide->superview(), root.data());
    EXPECT_EQ(guide->frame(), axp::Rect(0, 20, 320, 548));
    EXPECT_EQ(guide->pageContentView()->contentSize(), axp::Size(3 * 320, 548));
    EXPECT_EQ(guide->pageControl()->numberOfPages(), 3);

    guide->onCloseWidget();
    EXPECT_EQ(AxNewbleGuideNotice::current(), nullptr);
    EXPECT_EQ(splashes, 0);
    ui.settle();
    EXPECT_TRUE(AxNewbleGuideNotice::showNotice());
}

TEST_F(GuideTest, TapsWalkThroughThePicturesAndTheLastHandsOverToTheSplash) {
    AxNewbleGuideNotice* guide = AxNewbleGuideNotice::showNotice();
    for (int page = 1; page < 3; ++page) {
        SCOPED_TRACE(page);
        ui.tap(guide);
        ui.advance(400);
        EXPECT_EQ(guide->pageContentView()->contentOffset().x(), page * 320);
        EXPECT_EQ(guide->pageControl()->currentPage(), page);
        EXPECT_EQ(splashes, 0);
    }
    ui.tap(guide);
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(AxNewbleGuideNotice::current(), nullptr);
    ui.settle();
    EXPECT_TRUE(root->subviews().isEmpty());
}

// A package folder holding the numbered pictures 1.png .. count.png.
struct OpGuideTest : ::testing::Test {
    QTemporaryDir bundle;
    std::unique_ptr<axtest::TestSandbox> sandbox;
    void package(int count) {
        for (int n = 1; n <= count; ++n) {
            QImage img(32, 48, QImage::Format_RGB32);
            img.fill(Qt::blue);
            ASSERT_TRUE(img.save(bundle.path() + QStringLiteral("/%1.png").arg(n)));
        }
        ax::AxConfigration::resetForTesting();
        sandbox = std::make_unique<axtest::TestSandbox>(bundle.path());
    }
    void TearDown() override { ax::AxConfigration::resetForTesting(); }
    static QStringList placed(AxOpGuidePage& g) {
        QStringList numbers;
        for (const auto& tip : g.tipViews())
            if (tip && tip->superview() == g.scrollView())
                numbers << axtest::UiDriver::textOf(tip->viewWithTag(7001));
        return numbers;
    }
};

TEST_F(OpGuideTest, OnePageForEachNumberedPictureUpToTheFirstGap) {
    package(4);
    QFile::remove(bundle.path() + "/5.png");
    QImage(8, 8, QImage::Format_RGB32).save(bundle.path() + "/6.png"); // after the gap: not shown
    AxOpGuidePage guide(axp::Rect(0, 0, 320, 460));
    EXPECT_EQ(guide.tipViews().size(), 4);
    EXPECT_EQ(guide.pageControl()->numberOfPages(), 4);
    EXPECT_EQ(guide.pageControl()->frame(), axp::Rect(0, 440, 320, 20));
    EXPECT_EQ(guide.scrollView()->contentSize(), axp::Size(4 * 320, 460));
    EXPECT_EQ(placed(guide), QStringList({"1", "2"}));

    // Scrolling to the last page places its neighbours as far as they exist.
    guide.scrollView()->setContentOffset(axp::Point(3 * 320, 0));
    EXPECT_EQ(guide.pageControl()->currentPage(), 3);
    EXPECT_EQ(placed(guide), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(guide.tipViews()[3]->frame(), axp::Rect(3 * 320, 0, 320, 460));
}

TEST_F(OpGuideTest, NoPicturesGiveAnEmptyGuide) {
    package(0);
    AxOpGuidePage guide(axp::Rect(0, 0, 320, 460));
    EXPECT_TRUE(guide.tipViews().isEmpty());
    EXPECT_EQ(guide.pageControl()->numberOfPages(), 0);
    EXPECT_TRUE(guide.pageControl()->subviews().isEmpty());
}

TEST_F(OpGuideTest, ThePageTurnsWithThePageControl) {
    package(3);
    axp::ScopedVirtualClock vc;
    AxOpGuidePage guide(axp::Rect(0, 0, 320, 460));
    guide.pageControl()->setCurrentPage(2);
    guide.pageTurn();
    EXPECT_TRUE(guide.pageControlUsed());
    EXPECT_EQ(guide.scrollView()->contentOffset().x(), 2 * 320);
    EXPECT_EQ(placed(guide), QStringList({"1", "2", "3"}));

    std::unique_ptr<QObject> page(ax::AxOpGuide::createGuidePage(QVariant()));
    auto* opGuide = qobject_cast<ax::AxOpGuide*>(page.get());
    ASSERT_TRUE(opGuide);
    EXPECT_EQ(opGuide->targetName(), "opGuide");
    EXPECT_EQ(opGuide->title(), "操作指南");
}

} // namespace

#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"

namespace {

// The root controller decides when the first-use guide shows; the guide wired in
// through its shell hook hands over to the root's splash.
struct GuideShellTest : startuptest::StartupFixture {
    axp::ScopedVirtualClock vc;
    void SetUp() override {
        StartupFixture::SetUp();
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory([](const axp::Rect& f) { return new ax::AxSplashStandIn(f); });
    }
    void TearDown() override {
        if (AxNewbleGuideNotice* g = AxNewbleGuideNotice::current()) g->onCloseWidget();
        ax::AxViewController::resetForTesting();
        ax::AxViewController::setSplashFactory({});
        AxNewbleGuideNotice::setHost({}, {});
        ax::resetShellHooksForTesting();
        StartupFixture::TearDown();
    }
    // One start of the application up to the guide-or-splash decision.
    static ax::AxViewController& start() {
        ax::AxViewController::resetForTesting();
        AxNewbleGuideNotice::registerWithShell();
        ax::AxViewController& root = ax::AxViewController::sharedManager();
        root.setupEvent();
        return root;
    }
    static QString setting(const char* key) { return ax::AxConfigration::readConfigWithKey(key).toString(); }
};

// The package's configuration says the current version has been seen: these
// starts come after an update from an older one.
TEST_F(GuideShellTest, TheGuideShowsOncePerVersionAndLeavesToTheSplash) {
    ax::AxConfigration::writeConfigWithKey("before_update_ver", "5.6.1.4");
    ax::AxConfigration::writeConfigWithKey("home_guide_show", "1");
    ax::AxViewController& root = start();
    AxNewbleGuideNotice* guide = AxNewbleGuideNotice::current();
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->superview(), root.view());
    EXPECT_EQ(root.splashPage(), nullptr);
    EXPECT_EQ(setting("before_update_ver"), "5.6.1.5");
    EXPECT_EQ(setting("homepage-NewbleGuideNotice"), "showed");

    // Swiped past the last picture: the splash takes over.
    guide->pageContentView()->setContentOffset(axp::Point(2 * 320 + 40, 0));
    guide->scrollViewWillBeginDecelerating(guide->pageContentView());
    EXPECT_EQ(AxNewbleGuideNotice::current(), nullptr);
    EXPECT_NE(root.splashPage(), nullptr);

    ax::AxConfigration::sharedManager().storeConfigData();
    relaunch();
    ax::AxViewController& again = start();
    EXPECT_EQ(AxNewbleGuideNotice::current(), nullptr);
    EXPECT_NE(again.splashPage(), nullptr);
}

TEST_F(GuideShellTest, WithoutTheSwitchTheFirstStartOfAVersionGoesStraightToTheSplash) {
    ax::AxConfigration::writeConfigWithKey("before_update_ver", "5.6.1.4");
    ax::AxViewController& root = start();
    EXPECT_EQ(AxNewbleGuideNotice::current(), nullptr);
    EXPECT_NE(root.splashPage(), nullptr);
    EXPECT_EQ(setting("before_update_ver"), "5.6.1.5");

    // Switched on later: this version has had its first start.
    ax::AxConfigration::writeConfigWithKey("home_guide_show", "1");
    start();
    EXPECT_EQ(AxNewbleGuideNotice::current(), nullptr);
}

} // namespace
