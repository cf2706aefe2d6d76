// The home pages enter the component factory from their own object files; the
// application refers to ax_home_installed so that the linker keeps them. The site
// choice is installed into the start-up page here.
#include "MainFrame/splash/AxSplashPage.h"
#include "home/settings/AxServerChoiceView.h"
#include "platform/ui/Screen.h"

namespace ax {
extern const bool kAxHomePageForNARVRegistered;
extern const bool kAxSettingPageRegistered;
extern const bool kAxHomeSettingPageRegistered;
extern const bool kAxServerAddrPagesRegistered;

namespace {
// Tells the start-up page how the site choice ended; lives with the view.
class SplashChoiceLink : public QObject, public AxServerChoiceDelegate {
public:
    SplashChoiceLink(AxServerChoiceView* view, std::function<void(bool)> done) : QObject(view), done_(std::move(done)) {}
    void serverChoiceDone(AxServerChoiceView*) override { finish(true); }
    void serverNoChoiceDone(AxServerChoiceView*) override { finish(false); }
    void serverSpeedTestDone(AxServerChoiceView* view, bool) override
    {
        finish(true);
        view->deleteLater();
    }

private:
    void finish(bool chosen)
    {
        if (auto d = std::exchange(done_, {})) d(chosen);
    }
    std::function<void(bool)> done_;
};

bool installSiteChoice()
{
    AxSplashPage::setServerChoiceFactory([](AxSplashPage* host, bool shown, std::function<void(bool)> done) -> axp::View* {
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
const bool ax_home_installed = ax::kAxHomePageForNARVRegistered && ax::kAxSettingPageRegistered && ax::kAxHomeSettingPageRegistered && ax::kAxServerAddrPagesRegistered && ax::installSiteChoice();
}
