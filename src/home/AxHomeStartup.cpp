// The home pages enter the component factory from their own object files; the
// application refers to ax_home_installed so that the linker keeps them. The site
// choice is installed into the start-up page here.
#include "MainFrame/splash/AxSplashPage.h"
#include "config/AxConfigrationHelpers.h"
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

// The pictures of the home's first frame: the main interface's tab bar (its edition's items,
// each with its highlighted picture), the home's navigation bar, its menu and its index
// tiles' and message strip's, and the start picture of the web pages made with the home.
// Drawn from their SVG sources during the start-up's last wait, they are found decoded when
// the home is made (some 4.5 to 7 ms of drawing after the wait before). The home's road test
// holds this list to what its first frame decodes.
bool installHomePicturesAhead()
{
    AxSplashPage::addLastWaitWork([] {
        static const char* const kPictures[] = {
            "mi_home", "mi_home_h", "mi_optional", "mi_optional_h", "mi_price", "mi_price_h", "mi_trading",
            "mi_trading_h", "mi_qiaoshanmu", "mi_qiaoshanmu_h", "top_icon_setting", "top_icon_message",
            "top_icon_search", "home_new_point", "home_new_point_selected", "home_mystock", "home_stockindex",
            "home_sort", "home_trade", "home_info", "home_Messagecenter", "home_help", "home_setting", "blueArrow",
            "table_cell_white_separator", "info", "info_h", "home_marqueeinfobg", "bgd"};
        for (const char* name : kPictures)
            (void)AxConfigrationHelpers::getImgFile(QString::fromLatin1(name));
    });
    return true;
}
} // namespace
} // namespace ax

extern "C" {
extern const bool ax_home_installed;
const bool ax_home_installed = ax::kAxHomePageForNARVRegistered && ax::kAxHomePageForQELVRegistered && ax::kAxSettingPageRegistered && ax::kAxHomeSettingPageRegistered && ax::kAxServerAddrPagesRegistered && ax::kAxHelpPagesRegistered && ax::kAxRecommendPagesRegistered && ax::kAxEditionHomePagesRegistered && ax::installSiteChoice() &&
                                 ax::installHomePicturesAhead();
}
