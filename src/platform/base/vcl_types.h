#pragma once

// The value types of the class library our controls and forms are written against: colours,
// cursors, anchors, reading order, mouse buttons and shift state, font styles, pixel formats.
// They are meta-object enumerations, so a form description can name a value by its identifier
// (`Color = clBtnFace`, `Anchors = [akLeft, akTop]`) and a property of one of these types reads
// and writes identifiers through Qt's property system. A colour with no name (any RGB value)
// is still a valid `TColor`; it simply has no identifier.

#include <QObject>

#include <climits>
#include <cstdint>

namespace camar {
namespace vcl {
Q_NAMESPACE

// A system colour is 0x80000000 plus the index of the system colour, resolved through the
// application palette when drawn (ColorToRGB).
constexpr std::int32_t systemColor(std::int32_t index) { return INT32_MIN | index; }

// A 32-bit colour: an RGB value 0x00BBGGRR (red in the lowest byte) or a system colour.
enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,
    clNone = 0x1FFFFFFF,     // no colour: nothing is painted
    clDefault = 0x20000000,  // the colour the receiver chooses (for a mask: its bottom-left pixel)
    clScrollBar = systemColor(0),
    clBackground = systemColor(1),
    clActiveCaption = systemColor(2),
    clInactiveCaption = systemColor(3),
    clMenu = systemColor(4),
    clWindow = systemColor(5),
    clWindowFrame = systemColor(6),
    clMenuText = systemColor(7),
    clWindowText = systemColor(8),
    clCaptionText = systemColor(9),
    clActiveBorder = systemColor(10),
    clInactiveBorder = systemColor(11),
    clAppWorkSpace = systemColor(12),
    clHighlight = systemColor(13),
    clHighlightText = systemColor(14),
    clBtnFace = systemColor(15),
    clBtnShadow = systemColor(16),
    clGrayText = systemColor(17),
    clBtnText = systemColor(18),
    clInactiveCaptionText = systemColor(19),
    clBtnHighlight = systemColor(20),
    cl3DDkShadow = systemColor(21),
    cl3DLight = systemColor(22),
    clInfoText = systemColor(23),
    clInfoBk = systemColor(24),
    clHotLight = systemColor(26),
    clGradientActiveCaption = systemColor(27),
    clGradientInactiveCaption = systemColor(28),
    clMenuHighlight = systemColor(29),
    clMenuBar = systemColor(30),
};
Q_ENUM_NS(TColor)

// Mouse cursors a control can show.
enum TCursor : std::int16_t {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
Q_ENUM_NS(TCursor)

// The parent's edges a control keeps its distance to when the parent is resized.
enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)

// Reading order of a control's text.
enum TBiDiMode : std::uint8_t {
    bdLeftToRight,
    bdRightToLeft,
    bdRightToLeftNoAlign,
    bdRightToLeftReadingOnly,
};
Q_ENUM_NS(TBiDiMode)

enum THelpType : std::uint8_t { htKeyword, htContext };
Q_ENUM_NS(THelpType)

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)

// Keys and mouse buttons held during a mouse event; ssDouble marks the press of a double click.
enum TShiftStateFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)
Q_FLAG_NS(TShiftState)

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

// The character set a font is asked for; stored with fonts, not used to pick glyphs.
enum TFontCharset : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};
Q_ENUM_NS(TFontCharset)

enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };
Q_ENUM_NS(TPixelFormat)

// How a bitmap finds its transparent colour: the bottom-left pixel, or a colour set explicitly.
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };
Q_ENUM_NS(TTransparentMode)

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
Q_ENUM_NS(TBrushStyle)

// Stages of a graphic's loading progress.
enum TProgressStage : std::uint8_t { psStarting, psRunning, psEnding };
Q_ENUM_NS(TProgressStage)

}  // namespace vcl

using vcl::TAnchors;
using vcl::TBiDiMode;
using vcl::TBrushStyle;
using vcl::TColor;
using vcl::TCursor;
using vcl::TFontCharset;
using vcl::TFontPitch;
using vcl::TFontStyles;
using vcl::THelpType;
using vcl::TMouseButton;
using vcl::TPixelFormat;
using vcl::TProgressStage;
using vcl::TShiftState;
using vcl::TTransparentMode;
using enum vcl::TAnchorKind;
using enum vcl::TBiDiMode;
using enum vcl::TBrushStyle;
using enum vcl::TColor;
using enum vcl::TCursor;
using enum vcl::TFontCharset;
using enum vcl::TFontPitch;
using enum vcl::TFontStyle;
using enum vcl::THelpType;
using enum vcl::TMouseButton;
using enum vcl::TPixelFormat;
using enum vcl::TProgressStage;
using enum vcl::TShiftStateFlag;
using enum vcl::TTransparentMode;

}  // namespace camar

Q_DECLARE_OPERATORS_FOR_FLAGS(camar::vcl::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(camar::vcl::TShiftState)
Q_DECLARE_OPERATORS_FOR_FLAGS(camar::vcl::TFontStyles)
