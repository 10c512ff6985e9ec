/*
 * Converts form colours between their names, their stored numbers and the colours to paint with.
 * One table serves both name lookups, while the conversion to RGB tells plain colours from system
 * colours by the top bit and takes the latter from the application's palette.
 */
#include "platform/form_colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace camar {
namespace {

struct NamedColor {
    const char* name;
    std::uint32_t value;
};

// The sixteen basic colours and the system colours the forms use, with their stored values.
constexpr std::array<NamedColor, 25> kNamedColors{{
    {"clBlack", 0x000000},          {"clMaroon", 0x000080},
    {"clGreen", 0x008000},          {"clOlive", 0x008080},
    {"clNavy", 0x800000},           {"clPurple", 0x800080},
    {"clTeal", 0x808000},           {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},         {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},           {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},           {"clWhite", 0xFFFFFF},
    {"clWindow", 0x80000005},       {"clWindowText", 0x80000008},
    {"clHighlight", 0x8000000D},    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},      {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},     {"clBtnText", 0x80000012},
    {"clBtnHighlight", 0x80000014},
}};

// Set in system colours, whose remaining bits are an index instead of colour channels.
constexpr std::uint32_t kSystemFlag = 0x80000000;

}  // namespace

std::optional<FormColor> formColorFromName(const QString& name) {
    // The match is exact, upper and lower case included; an unknown name gives nullopt.
    for (const NamedColor& c : kNamedColors) {
        if (name == QLatin1String(c.name)) return FormColor{c.value};
    }
    return std::nullopt;
}

QString formColorName(FormColor color) {
    for (const NamedColor& c : kNamedColors) {
        if (c.value == color.value) return QString::fromLatin1(c.name);
    }
    // An empty string tells the caller that the colour has no name here.
    return {};
}

QColor formColorToRgb(FormColor color) {
    if ((color.value & kSystemFlag) == 0) {
        // Red is in the lowest byte: clMaroon, 0x000080, becomes (128, 0, 0) and clNavy, 0x800000,
        // becomes (0, 0, 128).
        return QColor(int(color.value & 0xFF), int((color.value >> 8) & 0xFF),
                      int((color.value >> 16) & 0xFF));
    }
    // Read on each call, so a changed palette takes effect at the next conversion.
    const QPalette palette = QGuiApplication::palette();
    // clBtnFace, 0x8000000F, leaves 0x0F and so gives the Button colour; an index without a case
    // gives black.
    switch (color.value & ~kSystemFlag) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::WindowText);
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x10: return palette.color(QPalette::Dark);
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return palette.color(QPalette::ButtonText);
        case 0x14: return palette.color(QPalette::Light);
        default: return QColor(Qt::black);
    }
}

}  // namespace camar
