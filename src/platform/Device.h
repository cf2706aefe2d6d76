#pragma once
// What the client asks of the device itself: whether the screen may dim (the idle
// timer) and how much physical memory it has. Main thread only.
#include <QtGlobal>

namespace axp {

class Device {
public:
    // The screen stays lit while the idle timer is disabled (a video call, a flow that
    // must not lock). A stand-in flag here: nothing dims a desktop window.
    static void setIdleTimerDisabled(bool disabled);
    static bool idleTimerDisabled();
    // Bytes of physical memory (the machine's, or what a test set; 0 restores it).
    static quint64 physicalMemory();
    static void setPhysicalMemoryForTesting(quint64 bytes);
};

} // namespace axp
