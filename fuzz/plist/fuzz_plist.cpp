// XML property lists come from the bundle, downloads and crash records: any bytes
// must give a value or nothing, and a value read must survive a write and re-read.
#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto v = axp::PropertyList::readXml(xml);
    if (!v) return 0;
    const QByteArray again = axp::PropertyList::writeXml(*v);
    if (!axp::PropertyList::readXml(again)) std::abort();
    return 0;
}
