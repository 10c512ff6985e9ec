/*
 * Checks how colour values resolve to RGB, how a font's properties are set, converted and
 * announced, and how the scaled integer division behind such conversions rounds. System colours
 * are indices looked up in the application palette, so the palette has to be set before they are
 * resolved. The font tests set values directly or through the property system and then read them
 * back, count notifications or ask what a form would leave out.
 */
#include "platform/graphics/colors.h"
#include "platform/base/mul_div.h"
#include "platform/graphics/font.h"

#include "support/qt_test_support.h"

#include <QGuiApplication>
#include <QPalette>

namespace camar {
namespace {

class PaletteTest : public test::PaletteGuard {};

TEST_F(PaletteTest, SystemColoursAreReadFromTheApplicationPaletteWhenResolved) {
    // Starting from the saved palette keeps the roles not set here as they were.
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::Active, QPalette::Light, QColor(40, 50, 60));
    palette.setColor(QPalette::Active, QPalette::Dark, QColor(70, 80, 90));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    QGuiApplication::setPalette(palette);

    struct Case {
        TColor color;
        std::int32_t rgb;
    };
    // The red part sits in the lowest byte, so clRed is 0x0000FF. clNone and clDefault pass
    // through unchanged, and system indices without a colour, such as 25 and 200, resolve to
    // black.
    const Case cases[] = {
        {clBtnFace, rgbColor(10, 20, 30)},
        {clBtnHighlight, rgbColor(40, 50, 60)},
        {clBtnShadow, rgbColor(70, 80, 90)},
        {clWindow, rgbColor(1, 2, 3)},
        {clRed, 0x0000FF},
        {rgbColor(70, 70, 70), 0x464646},
        {clNone, 0x1FFFFFFF},
        {clDefault, 0x20000000},
        {TColor(vcl::systemColor(25)), clBlack},
        {TColor(vcl::systemColor(200)), clBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
    }
    EXPECT_EQ(colorToQColor(clBtnFace), QColor(10, 20, 30));
    EXPECT_EQ(colorFromQColor(QColor(1, 2, 3)), rgbColor(1, 2, 3));
}

TEST(Colors, SystemColourValuesCarryTheirIndexWithTheHighBit) {
    // The low byte is the index, 15 for the button face. The cast to unsigned lets the value with
    // its high bit set be compared with the literal.
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnShadow), 0x80000010u);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnHighlight), 0x80000014u);
    EXPECT_EQ(clOlive, rgbColor(128, 128, 0));
    EXPECT_EQ(clFuchsia, rgbColor(255, 0, 255));
}

// A form names colours and sets by identifier; the property system reads and writes them.
TEST(Colors, PropertiesTakeIdentifiersAndNumbers) {
    TFont font;
    EXPECT_TRUE(font.setProperty("Color", QStringLiteral("clBtnFace")));
    EXPECT_EQ(font.Color(), clBtnFace);
    EXPECT_TRUE(font.setProperty("Color", 0x464646));
    EXPECT_EQ(font.Color(), rgbColor(70, 70, 70));
    // An unknown identifier makes setProperty return false, so a misspelt name can be noticed.
    EXPECT_FALSE(font.setProperty("Color", QStringLiteral("clNoSuchColour")));
    // A set is given as its members joined by a bar.
    EXPECT_TRUE(font.setProperty("Style", QStringLiteral("fsBold|fsUnderline")));
    EXPECT_EQ(font.Style(), TFontStyles(fsBold) | fsUnderline);
    EXPECT_TRUE(font.setProperty("Charset", QStringLiteral("HANGEUL_CHARSET")));
    EXPECT_EQ(font.Charset(), HANGEUL_CHARSET);
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, result;
    };
    // 1 * 255 / 2 is 127.5 and gives 128, its negative gives -128, and 9 * 72 / 96 is 6.75 and
    // gives 7. A zero divisor gives -1, as does 0x40000000 * 8, whose result does not fit in an
    // int.
    const Case cases[] = {
        {1, 255, 2, 128}, {1, -255, 2, -128}, {1, 255, 3, 85}, {2, 255, 3, 170}, {5, 1, 3, 2},
        {4, 1, 3, 1},     {-5, 1, 3, -2},     {9, 72, 96, 7},  {1, 1, 0, -1},    {0x40000000, 8, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(Font, SizeAndHeightConvertAtNinetySixPixelsPerInch) {
    TFont font;
    font.SetSize(9);
    // Nine points are 9 * 96 / 72 = 12 pixels, held as a negative height; the Qt font gets the
    // positive 12.
    EXPECT_EQ(font.Height(), -12);
    font.SetHeight(-12);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.ToQFont().pixelSize(), 12);
}

TEST(Font, NotifiesOncePerChangeAndNeverForTheSameValue) {
    TFont font;
    int changes = 0;
    QObject* sender = nullptr;
    font.OnChange = [&](QObject* s) {
        ++changes;
        sender = s;
    };
    font.SetHeight(-20);
    font.SetHeight(-20);
    font.SetStyle(TFontStyles(fsItalic));
    font.SetName(font.Name());
    // Only the first height and the italic style count; the repeated height and the font's own
    // name change nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(sender, &font);

    TFont other;
    other.SetColor(clGreen);
    other.SetName(QStringLiteral("NanumGothic"));
    font.Assign(&other);
    // Colour, name and height arrive together in one notification.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(font.Color(), clGreen);
    EXPECT_EQ(font.Name(), QStringLiteral("NanumGothic"));
    EXPECT_EQ(font.Height(), other.Height());
}

TEST(Font, OnlySizeAndADefaultPitchAreLeftOutOfForms) {
    TFont font;
    // Size can be worked out from Height, which is stored, so writing both would say the same
    // thing twice.
    EXPECT_TRUE(font.IsStoredDefault(QStringLiteral("Size")));
    EXPECT_TRUE(font.IsStoredDefault(QStringLiteral("Pitch")));
    EXPECT_FALSE(font.IsStoredDefault(QStringLiteral("Height")));
    EXPECT_FALSE(font.IsStoredDefault(QStringLiteral("Style")));
    font.SetPitch(fpFixed);
    EXPECT_FALSE(font.IsStoredDefault(QStringLiteral("Pitch")));
}

}  // namespace
}  // namespace camar
