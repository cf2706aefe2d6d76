// The message centre becomes the shell's message centre before the application
// delegate first asks for it. The application keeps this object (and so the
// installation) by naming the symbol below to the linker.
#include "info/messages/AxNotifyInfoCenter.h"

extern "C" {
extern const bool ax_info_notify_centre_installed;
const bool ax_info_notify_centre_installed = (ax::AxNotifyInfoCenter::install(), true);
}
