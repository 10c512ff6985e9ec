/*
 * Checks where a button face puts its glyph and caption, and what then reaches the surface. The
 * first test feeds sizes straight into faceLayout and compares the result with fixed coordinates.
 * The fixture tests go through TButtonGlyph, where the caption size depends on the canvas font, so
 * their expected values come from QFontMetrics or from ComputeLayout instead. Their pixel counts
 * rely on a white surface, a red glyph and system colours that differ from each other.
 */
#include "controls/button_glyph.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/text_drawing.h"

#include "support/qt_test_support.h"

#include <QFontMetrics>

namespace camar {
namespace {

using test::countColor;
using test::makeBitmap;
using test::rgbOf;

TEST(FaceLayout, PlacesGlyphAndCaptionAsTheLayoutAsks) {
    struct Case {
        const char* name;
        QRect client;
        QPoint offset;
        QSize glyph, text;
        TButtonLayout layout;
        // A value of -1 leaves the distance to the layout. With both at -1 the free width is split
        // in three, as in "automatic": (60 - 16 - 20) / 3 = 8 before, between and after. With
        // margin 2 and spacing -1 the caption is centred in what the glyph leaves: (60 - 18 - 20)
        // / 2 = 11, so the text starts at 2 + 16 + 11 = 29.
        int margin, spacing;
        bool rtl;
        QPoint glyphAt;
        QRect textAt;
    };
    // Centring adds one before halving. In "left" the pair is 20 + 4 + 26 = 50 wide, so the glyph
    // starts at (57 - 50 + 1) / 2 = 4 and the text at 4 + 20 + 4 = 28. In "too wide" the same sum
    // gives (40 - 54 + 1) / 2 = -6: the pair may stick out of the client and is not clamped to it.
    const Case cases[] = {
        {"left", {0, 0, 57, 25}, {0, 0}, {20, 20}, {26, 12}, blGlyphLeft, -1, 4, false, {4, 3}, {28, 7, 26, 12}},
        {"right", {0, 0, 57, 25}, {0, 0}, {20, 20}, {26, 12}, blGlyphRight, -1, 4, false, {33, 3}, {3, 7, 26, 12}},
        {"right to left",
         {0, 0, 57, 25},
         {0, 0},
         {20, 20},
         {26, 12},
         blGlyphLeft,
         -1,
         4,
         true,
         {33, 3},
         {3, 7, 26, 12}},
        {"pressed", {0, 0, 57, 25}, {1, 1}, {20, 20}, {26, 12}, blGlyphLeft, -1, 4, false, {5, 4}, {29, 8, 26, 12}},
        {"automatic", {0, 0, 60, 20}, {0, 0}, {16, 16}, {20, 12}, blGlyphLeft, -1, -1, false, {8, 2}, {32, 4, 20, 12}},
        {"margin 2", {0, 0, 60, 20}, {0, 0}, {16, 16}, {20, 12}, blGlyphLeft, 2, -1, false, {2, 2}, {29, 4, 20, 12}},
        {"no caption", {0, 0, 40, 20}, {0, 0}, {20, 20}, {0, 0}, blGlyphLeft, -1, 4, false, {10, 0}, {30, 10, 0, 0}},
        {"too wide", {0, 0, 40, 20}, {0, 0}, {20, 20}, {30, 12}, blGlyphLeft, -1, 4, false, {-6, 0}, {18, 4, 30, 12}},
        {"top", {0, 0, 40, 50}, {0, 0}, {20, 20}, {30, 12}, blGlyphTop, -1, 4, false, {10, 7}, {5, 31, 30, 12}},
        {"bottom", {0, 0, 40, 50}, {0, 0}, {20, 20}, {30, 12}, blGlyphBottom, 3, -1, false, {10, 27}, {5, 8, 30, 12}},
        {"shifted client",
         {5, 2, 57, 25},
         {0, 3},
         {20, 20},
         {26, 12},
         blGlyphLeft,
         -1,
         4,
         false,
         {9, 8},
         {33, 12, 26, 12}},
    };
    for (const Case& c : cases) {
        // DT_RIGHT mirrors the sides, so blGlyphLeft in "right to left" must land on the same
        // places as the "right" row.
        const FaceLayout face = faceLayout(
            {c.client, c.offset, {}, c.layout, c.margin, c.spacing, c.rtl ? unsigned{DT_RIGHT} : 0u}, c.glyph, c.text);
        EXPECT_EQ(face.glyph, c.glyphAt) << c.name;
        EXPECT_EQ(face.text, c.textAt) << c.name;
    }
}

class GlyphFaceTest : public test::DistinctSystemColors {
protected:
    void SetUp() override {
        test::DistinctSystemColors::SetUp();
        surface = makeBitmap(120, 40, clWhite);
        canvas().Font.SetHeight(-12);
        canvas().Font.SetColor(clBlack);
        // The odd pixel at the bottom left tells a masked glyph from a plain copy. The bitmap is a
        // temporary that dies at the end of this statement, so the glyph must have taken what it
        // needs by then.
        glyph.SetGlyphBitmap(makeBitmap(20, 20, clRed, {{0, 19, clFuchsia}}).get());
    }
    TCanvas& canvas() { return surface->Canvas(); }

    std::unique_ptr<TBitmap> surface;
    TButtonGlyph glyph;
};

TEST_F(GlyphFaceTest, ComputeLayoutMeasuresTheCaptionWrappedToTheClientWidth) {
    const QFontMetrics metrics(canvas().Font.ToQFont());
    const FaceLayout placed = glyph.ComputeLayout(
        canvas(), {QRect(0, 0, 120, 40), QPoint(0, 0), QStringLiteral("&Help"), blGlyphLeft, -1, 4, 0});
    // The ampersand marks the accelerator and takes no width, hence the measurement of "Help"
    // without it.
    const QSize text(metrics.horizontalAdvance(QStringLiteral("Help")), metrics.height());
    const FaceLayout expected =
        faceLayout({QRect(0, 0, 120, 40), QPoint(0, 0), {}, blGlyphLeft, -1, 4, 0}, QSize(20, 20), text);
    EXPECT_EQ(placed.glyph, expected.glyph);
    EXPECT_EQ(placed.text, expected.text);

    const FaceLayout wrapped = glyph.ComputeLayout(
        canvas(), {QRect(0, 0, 30, 40), QPoint(0, 0), QStringLiteral("ab ab ab"), blGlyphTop, -1, 4, 0});
    // At 30 pixels wide the caption has to break, so its box must be taller than one line.
    EXPECT_GT(wrapped.text.height(), metrics.height());
}

TEST_F(GlyphFaceTest, DrawFacePutsTheCellAndTheCaptionWhereTheLayoutSays) {
    const FaceRequest face{QRect(0, 0, 120, 40), QPoint(1, 1), QStringLiteral("Help"), blGlyphLeft, -1, 4, 0};
    // The rectangle returned here must match what ComputeLayout reports for the same request,
    // including the (1, 1) offset.
    const QRect text = glyph.DrawFace(canvas(), face, bsUp, true);
    const FaceLayout placed = glyph.ComputeLayout(canvas(), face);
    const QPoint glyphAt = placed.glyph;
    const QRect textAt = placed.text;
    EXPECT_EQ(text, textAt);
    // One less than the full 20 x 20 cell, because the fuchsia pixel is left out; the next check
    // finds the white surface there.
    EXPECT_EQ(countColor(surface->Image(), QRect(glyphAt, QSize(20, 20)), clRed), 20 * 20 - 1);
    EXPECT_EQ(test::pixelAt(surface->Image(), glyphAt.x(), glyphAt.y() + 19), clWhite);
    EXPECT_GT(countColor(surface->Image(), textAt, clBlack), 0);
    // Equal counts over the surface and over the text box mean that no caption pixel fell outside
    // the box.
    EXPECT_EQ(countColor(surface->Image(), QRect(0, 0, 120, 40), clBlack),
              countColor(surface->Image(), textAt, clBlack));
}

TEST_F(GlyphFaceTest, ADisabledCaptionIsAHighlightCopyOnOneLineUnderTheWrappedShadow) {
    const QFontMetrics metrics(canvas().Font.ToQFont());
    const int wordWidth = metrics.horizontalAdvance(QStringLiteral("Word"));
    // Wide enough for one "Word" but not for two, so the wrapped pass fills two lines and the
    // single-line pass is cut off after the first word.
    const QRect bounds(10, 2, wordWidth + 2, 2 * metrics.height());
    glyph.DrawCaption(canvas(), QStringLiteral("Word Word"), bounds, bsDisabled, 0);
    // The shadow colour is still in the font afterwards, which shows that the shadow pass comes
    // last, over the highlight.
    EXPECT_EQ(canvas().Font.Color(), clBtnShadow);

    const QImage& image = surface->Image();
    const int line = metrics.height();
    // Shadow: two lines; highlight: only the first line (one pixel lower), clipped.
    EXPECT_GT(countColor(image, QRect(10, 2, wordWidth + 2, line), clBtnShadow), 0);
    EXPECT_GT(countColor(image, QRect(10, 2 + line, wordWidth + 2, line), clBtnShadow), 0);
    EXPECT_GT(countColor(image, QRect(11, 3, wordWidth + 2, line), clBtnHighlight), 0);
    EXPECT_EQ(countColor(image, QRect(11, 3 + line + 1, wordWidth + 2, line), clBtnHighlight), 0);
    // Every highlight pixel lies one pixel right and down of where the first line's shadow
    // would be without the shadow pass covering it.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test::pixelAt(image, x, y) == rgbOf(clBtnHighlight)) {
                EXPECT_TRUE(QRect(11, 3, wordWidth + 2, 2 * line).contains(x, y)) << x << "," << y;
            }
        }
    }

    // canvas() asks surface at each call, so it now yields the new bitmap's canvas and the font
    // colour has to be set on it. The image reference above belongs to the old bitmap and must not
    // be used from here on.
    surface = makeBitmap(120, 40, clWhite);
    canvas().Font.SetColor(clNavy);
    glyph.DrawCaption(canvas(), QStringLiteral("Word"), bounds, bsUp, 0);
    EXPECT_GT(countColor(surface->Image(), bounds, clNavy), 0);
    EXPECT_EQ(countColor(surface->Image(), QRect(0, 0, 120, 40), clBtnHighlight), 0);
}

}  // namespace
}  // namespace camar
