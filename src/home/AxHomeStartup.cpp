// The home pages enter the component factory from their own object files; the
// application refers to ax_home_installed so that the linker keeps them. The site
// choice is installed into the start-up page here.
#include "MainFrame/splash/AxSplashPage.h"
#include "home/settings/AxServerChoiceView.h"
#include "platform/ui/Screen.h"

namespace ax {
extern const bool kAxHomePageForQELVRegistered;
extern const bool kAxHomePageForNARVRegistered;
extern const bool kAxSettingPageRegistered;
extern const bool kAxHomeSettingPageRegistered;
extern const bool kAxServerAddrPagesRegistered;
extern const bool kAxHelpPagesRegistered;
extern const bool kAxRecommendPagesRegistered;
extern const bool kAxEditionHomePagesRegistered;

namespace {
// Tells the start-up page how the site choice ended; lives with the view.
class SplashChoiceLink : public QObject, public AxServerChoiceDelegate {
public:
    using End = AxSplashPage::SiteChoiceEnd;
    SplashChoiceLink(AxServerChoiceView* view, std::function<void(End)> done) : QObject(view), done_(std::move(done)) {}
    void serverChoiceDone(AxServerChoiceView*) override { finish(End::Chosen); }
    void serverNoChoiceDone(AxServerChoiceView*) override { finish(End::NoChoice); }
    void serverSpeedTestDone(AxServerChoiceView* view, bool isTimeout) override
    {
        finish(isTimeout ? End::TimedOut : End::Chosen);
        view->deleteLater();
    }

private:
    void finish(End end)
    {
        if (auto d = std::exchange(done_, {})) d(end);
    }
    std::function<void(End)> done_;
};

bool installSiteChoice()
{
    AxSplashPage::setServerChoiceFactory([](AxSplashPage* host, bool shown, std::function<void(AxSplashPage::SiteChoiceEnd)> done) -> axp::View* {
        auto* view = new AxServerChoiceView(axp::Rect(axp::Point(0, 0), host->frame().size()));
        view->setDelegate(new SplashChoiceLink(view, std::move(done)), view);
        view->setHidden(!shown);
        return view;
    });
    return true;
}
} // namespace
} // namespace ax

extern "C" {
extern const bool ax_home_installed;
const bool ax_home_installed = ax::kAxHomePageForNARVRegistered && ax::kAxHomePageForQELVRegistered && ax::kAxSettingPageRegistered && ax::kAxHomeSettingPageRegistered && ax::kAxServerAddrPagesRegistered && ax::kAxHelpPagesRegistered && ax::kAxRecommendPagesRegistered && ax::kAxEditionHomePagesRegistered && ax::installSiteChoice();
}
