#include "MainFrame/startup/AxStartupServices.h"

#include "MainFrame/startup/AxCrashLog.h"
#include "MainFrame/startup/AxNewbleGuideNotice.h"
#include "MainFrame/startup/AxUserActionCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"

namespace ax {

extern const bool kAxExceptionLogPageRegistered;
extern const bool kAxOpGuideRegistered;

void registerStartupServices() {
    // Read (not just named) so that the linker keeps the pages' object files.
    [[maybe_unused]] volatile bool linked = kAxExceptionLogPageRegistered && kAxOpGuideRegistered;
    AxCrashLog::registerWithShell();
    AxUserActionRecorder::registerWithShell();
    // Operation records go without a listener: nobody reads the answer.
    AxUserActionRecorder::setSendFunction(
        [](std::shared_ptr<AxNetEvent> event) { AxNetworkController::sendRequest(*event); });
    AxNewbleGuideNotice::registerWithShell();
}

} // namespace ax
