#include "platform/ui/WideBlend.h"

// Compiled optimised in every build (see CMakeLists.txt): the loop is the whole point, and at
// the sanitizer build's -O0 a plain loop over a window's pixels took longer than the engine's
// own (optimised) fill.

namespace axp {

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
namespace {

// Unchecked and uncounted under the sanitizers and the fuzzers' coverage (see below).
#define AX_PLAIN no_sanitize("address", "undefined", "coverage")

// The engine's byte multiplication: x's four channels times a / 255, each rounded.
__attribute__((always_inline, AX_PLAIN)) inline quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// The rows lie within the picture by construction (its rectangle and its system clip, in
// the caller): under the sanitizers the loop runs unchecked and uncounted, as the engine's own
// fill does, rather than checking each pixel it reads and writes (the dimming of a window at
// scale 2 is some 700,000 of them). The compiler makes the loop of the named vectors.
#define AX_BLEND_ROW(name, isa)                                                                        \
    __attribute__((target(isa), AX_PLAIN)) void name(                                                 \
        quint32* __restrict row, int length, quint32 colour, quint32 transparency) {                   \
        for (int i = 0; i < length; ++i) row[i] = colour + byteMul(row[i], transparency);             \
    }
AX_BLEND_ROW(blendRowAvx2, "avx2")
AX_BLEND_ROW(blendRowAvx512, "avx512bw")
#undef AX_BLEND_ROW
#undef AX_PLAIN

} // namespace

BlendRow wideBlendRow() {
    static const BlendRow row = __builtin_cpu_supports("avx512bw") ? blendRowAvx512
                                : __builtin_cpu_supports("avx2")   ? blendRowAvx2
                                                                   : nullptr;
    return row;
}
#else
BlendRow wideBlendRow() { return nullptr; }
#endif

} // namespace axp
