/*
 * Translates between colour values, which may name a system colour, and Qt colours. ColorToRGB
 * does the lookup: a negative value selects an entry of the table by its low byte, and that entry
 * names a group and role of the application palette. colorToQColor builds on it, so drawing code
 * can pass either kind of value. The table is ordered by system colour index, so its entries must
 * keep their positions.
 */
#include "platform/graphics/colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace camar {
namespace {

using Entry = std::pair<QPalette::ColorGroup, QPalette::ColorRole>;

// The palette entry that plays each system colour, by system colour index.
const std::array<Entry, 31> kSystemColors = {{
    {QPalette::Active, QPalette::Midlight},           // clScrollBar
    {QPalette::Active, QPalette::Dark},               // clBackground
    {QPalette::Active, QPalette::Highlight},          // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},        // clInactiveCaption
    {QPalette::Active, QPalette::Window},             // clMenu
    {QPalette::Active, QPalette::Base},               // clWindow
    {QPalette::Active, QPalette::Shadow},             // clWindowFrame
    {QPalette::Active, QPalette::WindowText},         // clMenuText
    {QPalette::Active, QPalette::Text},               // clWindowText
    {QPalette::Active, QPalette::HighlightedText},    // clCaptionText
    {QPalette::Active, QPalette::Window},             // clActiveBorder
    {QPalette::Inactive, QPalette::Window},           // clInactiveBorder
    {QPalette::Active, QPalette::Mid},                // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},          // clHighlight
    {QPalette::Active, QPalette::HighlightedText},    // clHighlightText
    {QPalette::Active, QPalette::Button},             // clBtnFace
    {QPalette::Active, QPalette::Dark},               // clBtnShadow
    {QPalette::Disabled, QPalette::Text},             // clGrayText
    {QPalette::Active, QPalette::ButtonText},         // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},  // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},              // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},             // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},           // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},        // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},        // clInfoBk
    {QPalette::Active, QPalette::NoRole},             // index 25: none
    {QPalette::Active, QPalette::Link},               // clHotLight
    {QPalette::Active, QPalette::Highlight},          // clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},        // clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},          // clMenuHighlight
    {QPalette::Active, QPalette::Window},             // clMenuBar
}};

}  // namespace

std::int32_t ColorToRGB(TColor color) {
    if (color >= 0) {
        return color;
    }
    // The low byte is the index: a negative value ending in 0x0F gives 15, the button face entry.
    const auto index = static_cast<std::size_t>(color & 0xFF);
    // The range test must come first, as it guards the table access after it. Index 25 is inside
    // the table but only holds a place for the entries that follow.
    if (index >= kSystemColors.size() || kSystemColors[index].second == QPalette::NoRole) {
        return clBlack;
    }
    const auto [group, role] = kSystemColors[index];
    // The palette is fetched on each call and not cached, which is what lets a changed palette
    // take effect.
    const QColor c = QGuiApplication::palette().color(group, role);
    return rgbColor(c.red(), c.green(), c.blue());
}

QColor colorToQColor(TColor color) {
    const std::int32_t rgb = ColorToRGB(color);
    // Red sits in the lowest byte, the reverse of Qt's QRgb: 0x00FF8000 gives red 0, green 128 and
    // blue 255. The top byte is ignored.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// The way back yields a plain RGB value: a system colour sent through colorToQColor and back no
// longer follows the palette.
TColor colorFromQColor(const QColor& color) { return rgbColor(color.red(), color.green(), color.blue()); }

}  // namespace camar
