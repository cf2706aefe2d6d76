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
