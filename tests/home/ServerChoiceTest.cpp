// The site choice's speed test over several sites of the peer (each a listener of its
// own on loopback) with their own delays: the fastest real answer wins and its own
// carrier is stored; a time-out is reported only when every site timed out.
#include "HomeFixture.h"

#include "home/settings/AxServerChoiceView.h"

using namespace ax;

namespace {

struct Recorder : QObject, AxServerChoiceDelegate {
    void serverSpeedTestDone(AxServerChoiceView*, bool isTimeout) override { timeouts.append(isTimeout); }
    void serverChoiceDone(AxServerChoiceView*) override { ++done; }
    void serverNoChoiceDone(AxServerChoiceView*) override { ++noChoice; }
    QList<bool> timeouts;
    int done = 0;
    int noChoice = 0;
};

struct SpeedTest : hometest::HomeFixture {
    void TearDown() override
    {
        view.reset();
        HomeFixture::TearDown();
    }
    // A hidden view put in the window: it loads the sites and tests them at once.
    void startHidden()
    {
        view = std::make_unique<AxServerChoiceView>(axp::Rect(0, 0, 320, 455));
        view->setDelegate(&recorder, &recorder);
        view->setHidden(true);
        window.addSubview(view.get());
    }
    // Clock time in small steps, serving the loop between them.
    void advance(int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            clock.clock.advance(100);
            pump(nullptr, 5);
        }
    }
    Recorder recorder;
    std::unique_ptr<AxServerChoiceView> view;
};

TEST_F(SpeedTest, FastestRealAnswerWinsAndItsCarrierIsStored)
{
    home->startSites({800, -1, 0}); // slow, silent, fast
    // The slow and the silent site are the first carrier's, the fast one the second's.
    set("site_cm", home->siteEntry(0) + QLatin1Char(',') + home->siteEntry(1));
    set("site_ct", home->siteEntry(2));
    set("site_un", QString());
    set("site_type", QStringLiteral("0"));
    startHidden();
    ASSERT_EQ(view->cells().size(), 3);
    EXPECT_EQ(view->carriers(), (QStringList{"中国移动", "中国电信"}));
    ASSERT_TRUE(pump([&] { return !recorder.timeouts.isEmpty(); }));
    EXPECT_EQ(recorder.timeouts, QList<bool>{false});
    EXPECT_EQ(get("site_current").toString(), home->siteEntry(2));
    EXPECT_EQ(get("site_type").toString(), "1") << "the winner's carrier, not the view's current one";
    EXPECT_TRUE(view->cells()[2]->isClicked());
    EXPECT_FALSE(view->cells()[0]->isClicked());

    // Later answers and the silent site's time-out only update their labels.
    advance(6400);
    view->joinTests();
    pump(nullptr, 50);
    EXPECT_EQ(recorder.timeouts.size(), 1);
    EXPECT_TRUE(view->cells()[0]->trafficSpeed().endsWith(QLatin1String("ms")));
    EXPECT_EQ(view->cells()[1]->trafficSpeed(), "超时");
    EXPECT_EQ(get("site_current").toString(), home->siteEntry(2));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(home->timeRequests(i), 1) << "site " << i;
    // No connect authentication on the test connections.
    EXPECT_TRUE(peer.authentications().size() <= 1);
}

TEST_F(SpeedTest, EverySiteSilentReportsTheTimeOut)
{
    home->startSites({-1, -1});
    set("site_cm", home->siteEntry(0));
    set("site_un", home->siteEntry(1));
    set("site_ct", QString());
    startHidden();
    ASSERT_EQ(view->cells().size(), 2);
    pump([&] { return home->timeRequests(0) == 1 && home->timeRequests(1) == 1; });
    EXPECT_TRUE(recorder.timeouts.isEmpty());
    advance(6400);
    ASSERT_TRUE(pump([&] { return !recorder.timeouts.isEmpty(); }));
    EXPECT_EQ(recorder.timeouts, QList<bool>{true});
    view->joinTests();
}

TEST_F(SpeedTest, EntriesAreCheckedAndConfirmNeedsATickedSite)
{
    set("site_cm", QStringLiteral("10.0.0.1:0:80:0:0:甲,1.2.3.256:0:80:0:0:乙,1.2.3:0:80:0:0:丙,host.example:0:80:0:0:丁,"
                                  "10.0.0.2:0:80:0:0,10.0.0.3:0:80:0:0:戊:多"));
    set("site_ct", QString());
    set("site_un", QString());
    set("site_current", QStringLiteral("10.9.9.9:0:80:0:0:无"));
    view = std::make_unique<AxServerChoiceView>(axp::Rect(0, 0, 320, 455));
    view->setDelegate(&recorder, &recorder);
    window.addSubview(view.get()); // shown: no test starts by itself
    ASSERT_EQ(view->cells().size(), 2);
    EXPECT_EQ(view->cells()[0]->ipAddr(), "10.0.0.1:0:80:0:0:甲");
    EXPECT_EQ(view->cells()[1]->ipAddr(), "host.example:0:80:0:0:丁");
    EXPECT_EQ(view->runningTests(), 0);
    for (auto* c : view->cells()) EXPECT_FALSE(c->isClicked());
    view->setDone();
    EXPECT_EQ(recorder.done, 0) << "no site ticked";
    ui.settle();
    for (auto* a : ui.alerts()) a->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(ui.tap(view->cells()[1]->checkBox()));
    view->setDone();
    EXPECT_EQ(recorder.done, 1);
    EXPECT_EQ(get("site_current").toString(), "host.example:0:80:0:0:丁");
}

} // namespace
