// Strings files are decoded from downloaded and bundle bytes (UTF-8 or GB18030)
// and then parsed: both steps must cope with any input.
#include "platform/Encoding.h"
#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the character set.
    const auto enc = (data[0] & 1) ? axp::StringEncoding::GB18030 : axp::StringEncoding::UTF8;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    auto text = axp::decodeText(bytes, enc);
    if (!text) return 0;
    (void)axp::encodeText(*text, enc);
    (void)axp::parseStringsFile(*text);
    return 0;
}
