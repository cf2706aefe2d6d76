#pragma once
// The suitability pages made by the component factory, against the peer's securities and
// business counters, in a key window the UI driver taps.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "peer/trade/Counters.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "support/PageDisplay.h"
#include "uidriver/UiDriver.h"

namespace axtest {

inline QString cellOf(const axpeer::Request& r, const char* column)
{
    const int i = int(r.columns.indexOf(QString::fromLatin1(column)));
    return i < 0 || r.rows.isEmpty() ? QString() : r.rows.last().value(i);
}

struct SuitabilityTest : TradeSessionTest {
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        ax::AxConfigration::loadCSSFile();
        window.makeKeyAndVisible();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        opened.clear();
        // A page that went back made the root; it goes before the statics it refers to.
        ax::AxViewController::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        counters.reset();
        ax::AxRequirementsConfig::resetForTesting();
        TradeSessionTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return pump([&] { ui.settle(); return done(); }); }
    template <class P>
    P* open(const char* component, const QVariantMap& params = {})
    {
        QObject* made = ax::AxComponentFactory::sharedManager().createComponent(QString::fromLatin1(component), params);
        auto* p = dynamic_cast<P*>(made);
        if (!p) {
            delete made;
            return nullptr;
        }
        opened.emplace_back(p);
        window.addSubview(p);
        displayLikeTheRoot(p);
        return p;
    }
    QString frontAlertMessage() const { return ui.alerts().isEmpty() ? QString() : ui.alerts().last()->message(); }
    QString frontAlertTitle() const { return ui.alerts().isEmpty() ? QString() : ui.alerts().last()->title(); }
    int sent(int function) const { return int(peer.requestsFor(103, function).size()); }

    std::unique_ptr<axpeer::Counters> counters;
    axp::Window window;
    UiDriver ui{&window};
    std::vector<std::unique_ptr<QObject>> opened;
};

} // namespace axtest
