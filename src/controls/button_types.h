#pragma once

// The states and glyph layouts of the picture button, shared by its glyph and its painting.

#include <QObject>

#include <cstdint>

namespace camar {
namespace button {
Q_NAMESPACE

// bsDown: held pressed by the mouse; bsExclusive: latched down (Down on).
enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
Q_ENUM_NS(TButtonState)

// Where the glyph sits relative to the caption.
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TButtonLayout)

}  // namespace button

using button::TButtonLayout;
using button::TButtonState;
using enum button::TButtonLayout;
using enum button::TButtonState;

// The number of images in a glyph strip, 1 to 4.
using TNumGlyphs = int;

}  // namespace camar
