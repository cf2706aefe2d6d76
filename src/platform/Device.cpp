#include "platform/Device.h"

#include <unistd.h>

namespace axp {
namespace {
bool idleDisabled = false;
quint64 memoryOverride = 0;
} // namespace

void Device::setIdleTimerDisabled(bool disabled) { idleDisabled = disabled; }
bool Device::idleTimerDisabled() { return idleDisabled; }

quint64 Device::physicalMemory()
{
    if (memoryOverride)
        return memoryOverride;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? quint64(pages) * quint64(size) : 0;
}

void Device::setPhysicalMemoryForTesting(quint64 bytes) { memoryOverride = bytes; }

} // namespace axp
