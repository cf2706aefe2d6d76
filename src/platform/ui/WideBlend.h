#pragma once
// A translucent colour blended over rows of 32-bit premultiplied pixels as the raster engine
// blends it (its source-over of a solid colour at full coverage): each channel becomes the
// colour's plus the pixel's times (255 - the colour's alpha) / 255, rounded as the engine
// rounds, byte for byte its pixels.
#include <QtGlobal>

namespace axp {

// `colour` premultiplied; `transparency` 255 less its alpha.
using BlendRow = void (*)(quint32* row, int length, quint32 colour, quint32 transparency);

// The row blend in the processor's wide vectors (AVX-512, else AVX2), chosen once; null where
// it has neither (the engine fills there).
BlendRow wideBlendRow();

} // namespace axp
