// Style sheets from untrusted text (a downloaded sheet replaces the packaged one).
#include "config/AxCssProc.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    auto sheet = ax::AxCssProc::initWithText(text);
    if (sheet->source())
        for (auto it = sheet->source()->begin(); it != sheet->source()->end(); ++it)
            for (auto p = it->begin(); p != it->end(); ++p) {
                (void)sheet->valueOfCSS(it.key(), p.key());
                (void)ax::AxStyle::uiColorFromString(p.value());
            }
    (void)sheet->getColorProperty(text.left(64), 2);
    return 0;
}
