#pragma once
// The classic composite page against the in-process peer: opened on the key window in
// the portrait page area and shown as the root controller shows it, with a self-stock
// list the tests hold in their hands.
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/classic/AxCompositePage.h"
#include "uidriver/UiDriver.h"

#include <QStringList>
#include <QVariantMap>

namespace classictest {

// The self-stock list: keeps the codes added, and turns every change down while refuse is set.
struct FakeSelfStock : ax::AxSelfStockService {
    bool isMyStockContainCode(const QString& code, int) override { return held.contains(code); }
    bool addMyStockWithCode(const QString& code, int) override
    {
        if (refuse)
            return false;
        held << code;
        return true;
    }
    bool delMyStockWithCode(const QString& code, int) override { return !refuse && held.removeAll(code) > 0; }
    QStringList held;
    bool refuse = false;
};

// The screen turned to landscape, as the root controller turns the interface and lays the
// page out for the new area; back to portrait when it goes.
struct LandscapeTurn {
    LandscapeTurn(axp::Window& w, axp::View& page) : window(w), portrait(w.frame())
    {
        window.setFrame(axp::Rect(0, 0, 568, 320));
        app.setStatusBarOrientation(axp::InterfaceOrientation::LandscapeRight);
        page.setFrame(axp::Rect(0, 0, 568, 320));
    }
    ~LandscapeTurn()
    {
        app.setStatusBarOrientation(axp::InterfaceOrientation::Portrait);
        window.setFrame(portrait);
    }
    axp::Application& app = axp::Application::sharedApplication();
    axp::Window& window;
    axp::Rect portrait;
};

struct ClassicFixture : stocktest::StockFixture {
    // Opens the page in place of one already open.
    void open(const QVariantMap& params)
    {
        close();
        window.makeKeyAndVisible();
        page = ax::AxCompositePage::createPage(params);
        page->setFrame(axp::Rect(0, 20, 320, 548));
        window.addSubview(page);
        axtest::displayLikeTheRoot(page);
    }
    void open(const ax::AxCodeInfo& c) { open(QVariantMap{{QStringLiteral("basicInfo"), QVariant::fromValue(c)}}); }
    // Opens `c` on its day K-line and waits until the bars are held forward-adjusted with
    // the peer's `events` ex-rights events.
    bool openForwardAdjustedKline(const ax::AxCodeInfo& c, std::size_t events)
    {
        open(c);
        page->switchPage(ax::AxCompositePage::kKline);
        return pump([&] {
            const ax::AxKlineDataPackHD& k = page->klineDataPack();
            return k.pointNum() > 0 && k.chuQuanArr().size() == events && k.chuQuanType() == ax::kChuQuanForward;
        });
    }
    void close()
    {
        delete page;
        page = nullptr;
    }
    void TearDown() override
    {
        close();
        StockFixture::TearDown();
    }

    axp::Window window;
    axtest::UiDriver ui{&window};
    ax::AxCompositePage* page = nullptr;
};

} // namespace classictest
