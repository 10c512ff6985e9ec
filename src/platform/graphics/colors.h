#pragma once

// Turning colours into something that can be drawn.

#include "platform/base/vcl_types.h"

#include <QColor>

namespace camar {

// The RGB value (0x00BBGGRR) of a colour. A system colour is looked up in the application
// palette at the moment of the call, so a palette change shows at the next paint. Any other
// value comes back as it is (clNone and clDefault included); an index the system does not
// have reads as black. Needs the application object to exist.
std::int32_t ColorToRGB(TColor color);

// The colour of red, green and blue components 0 to 255.
constexpr TColor rgbColor(int red, int green, int blue) {
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The opaque Qt colour of `color` after ColorToRGB (clNone and clDefault have no colour of
// their own; callers test for them first).
QColor colorToQColor(TColor color);

// The RGB colour of a Qt colour (its alpha is dropped).
TColor colorFromQColor(const QColor& color);

}  // namespace camar
