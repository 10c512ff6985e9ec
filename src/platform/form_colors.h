#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

namespace camar {

// A colour as forms store it: an RGB value 0x00BBGGRR, or 0x80000000 plus a system colour index,
// resolved through the application palette only when drawn.
struct FormColor {
    std::uint32_t value = 0;
    friend bool operator==(FormColor, FormColor) = default;
};

inline constexpr FormColor clBlack{0x000000};
inline constexpr FormColor clGray{0x808080};
inline constexpr FormColor clGreen{0x008000};
inline constexpr FormColor clLime{0x00FF00};
inline constexpr FormColor clPurple{0x800080};
inline constexpr FormColor clWhite{0xFFFFFF};
inline constexpr FormColor clYellow{0x00FFFF};
inline constexpr FormColor clBtnFace{0x8000000F};
inline constexpr FormColor clWindow{0x80000005};
inline constexpr FormColor clWindowText{0x80000008};
inline constexpr FormColor clBtnShadow{0x80000010};
inline constexpr FormColor clBtnHighlight{0x80000014};

// The colour named by a form identifier such as "clBtnFace"; nothing for an unknown name.
std::optional<FormColor> formColorFromName(const QString& name);

// The identifier of a named colour, or an empty string for a colour without a name.
QString formColorName(FormColor color);

// The colour to draw with: system colours come from the application palette.
QColor formColorToRgb(FormColor color);

}  // namespace camar
