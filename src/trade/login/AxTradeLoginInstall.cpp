// The views the session drives, installed on every new session: the unlock prompt, and
// the observer that feeds the status-bar hint and the shared account bar.
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/login/AxUnlockFreezeView.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"

#include <memory>

namespace ax {

namespace {

class SessionViews final : public AxTradeSessionObserver {
public:
    void showHintWithStatus(const QString& text) override { AxAlertStatusBarWidget::showHintWithStatus(text); }
    void setLoginAccountInfo(const QString& account, const QString& lastLogin) override
    {
        AxTradeSubTitleWidgets::tradeSubTitle()->setLoginAccountInfo(account, lastLogin);
    }
    void changePickerView() override { AxTradeSubTitleWidgets::tradeSubTitle()->changePickerView(); }
    void resetStatus() override { AxTradeSubTitleWidgets::tradeSubTitle()->resetStatus(); }
};

struct Installed {
    std::unique_ptr<AxUnlockFreezePrompt> prompt;
    std::unique_ptr<SessionViews> views;
};

Installed& installed()
{
    static Installed i;
    return i;
}

void install(AxTradeConfigration& session)
{
    Installed& i = installed();
    i.prompt = std::make_unique<AxUnlockFreezePrompt>();
    i.views = std::make_unique<SessionViews>();
    session.setUnlockPrompt(i.prompt.get());
    session.setObserver(i.views.get());
}

[[maybe_unused]] const bool kInstalled = AxTradeConfigration::registerViewInstaller(&install);

} // namespace

} // namespace ax
