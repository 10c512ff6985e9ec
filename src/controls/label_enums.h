#pragma once

// The enumerations of the decorated label's style objects, one byte each. Forms store them by
// identifier (`Style.Alignment = PA_LEFT`).

#include <QObject>

#include <cstdint>

namespace camar {
namespace ZemCompo {
Q_NAMESPACE

// A bevel sunk into the surface, standing out of it, or none.
enum PlusBevel : std::uint8_t { PB_LOWERED, PB_RAISED, PB_NONE };
Q_ENUM_NS(PlusBevel)

// Horizontal placement.
enum PlusAlignment : std::uint8_t { PA_LEFT, PA_CENTER, PA_RIGHT };
Q_ENUM_NS(PlusAlignment)

// Vertical placement.
enum PlusLayout : std::uint8_t { PL_TOP, PL_CENTER, PL_BOTTOM };
Q_ENUM_NS(PlusLayout)

// Text turned counter-clockwise by quarter turns.
enum PlusRotation : std::uint8_t { PR_0, PR_90, PR_180, PR_270 };
Q_ENUM_NS(PlusRotation)

}  // namespace ZemCompo
}  // namespace camar
