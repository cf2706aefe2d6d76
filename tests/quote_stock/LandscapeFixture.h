#pragma once
// The new composite page of the first test security on a window under the root
// controller, with the landscape chart screen allowed: what the landscape tests start from.
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "MainFrame/framework/AxShellServices.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "quote/stock/AxNewCompositePage.h"
#include "uidriver/UiDriver.h"

namespace stocktest {

struct LandscapeFixture : StockFixture {
    void SetUp() override
    {
        StockFixture::SetUp();
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("information_server_host"), QStringLiteral("https://127.0.0.1:9"));
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
        window.makeKeyAndVisible();
        ax::AxShellServices::setRootController(&root);
        const QVariant element = QVariantMap{{QStringLiteral("code"), kPf.getCode()}, {QStringLiteral("type"), int(kPf.getCodeType())}};
        page.reset(qobject_cast<ax::AxNewCompositePage*>(ax::AxNewCompositePage::createPage(
            QVariantMap{{QStringLiteral("codeList"), QVariantList{element}}, {QStringLiteral("codeIndex"), 0}})));
        ASSERT_NE(page, nullptr);
        window.addSubview(page.get());
        page->componentWillDisplay();
        axtest::displayLikeTheRoot(page);
    }
    void TearDown() override
    {
        page.reset();
        ax::AxShellServices::setRootController(nullptr);
        StockFixture::TearDown();
    }

    axp::Window window;
    axtest::UiDriver ui{&window};
    axp::ViewController root;
    std::unique_ptr<ax::AxNewCompositePage> page;
};

} // namespace stocktest
