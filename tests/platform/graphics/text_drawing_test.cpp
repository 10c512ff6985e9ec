/*
 * Checks how ampersands in captions are read and how DrawText measures, places, clips and
 * underlines text. The accelerator tests compare plain tables of captions and results. The drawing
 * tests share a fixture with a white bitmap and black text, and judge the output by counting black
 * pixels in chosen areas, with expected sizes taken from the metrics of the same font, so that
 * they hold for whatever font is installed.
 */
#include "platform/graphics/text_drawing.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

#include <QFontMetrics>

namespace camar {
namespace {

using test::countColor;

TEST(Accelerators, AreStrippedAndTheLastSingleAmpersandCounts) {
    struct Case {
        QString caption;
        QString text;
        // Index into `text`, not into `caption`, of the marked character; -1 if there is none.
        qsizetype accel;
    };
    // Pairs are read from the left: in "&&&x" the first two give a literal "&" and the third marks
    // the x, now at index 1. A lone ampersand at the end is dropped and marks nothing.
    const Case cases[] = {
        {QStringLiteral("&Help"), QStringLiteral("Help"), 0},
        {QStringLiteral("He&lp"), QStringLiteral("Help"), 2},
        {QStringLiteral("&a&b"), QStringLiteral("ab"), 1},
        {QStringLiteral("Fish && Chips"), QStringLiteral("Fish & Chips"), -1},
        {QStringLiteral("&&&x"), QStringLiteral("&x"), 1},
        {QStringLiteral("end&"), QStringLiteral("end"), -1},
        {QStringLiteral("&도움말"), QStringLiteral("도움말"), 0},
        {QStringLiteral("a&") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"),
         QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"), 1},
        {QString(), QString(), -1},
    };
    for (const Case& c : cases) {
        const AcceleratedText result = stripAccelerators(c.caption);
        EXPECT_EQ(result.text, c.text) << c.caption.toStdString();
        EXPECT_EQ(result.accel, c.accel) << c.caption.toStdString();
    }
}

TEST(Accelerators, MatchLatinLettersWithoutRegardToCase) {
    struct Case {
        char32_t key;
        QString caption;
        bool match;
    };
    // The key is a whole code point, so the emoji must match although it takes two UTF-16 units in
    // the caption. Case is ignored for h and H but not for Ä and ä, and a doubled ampersand marks
    // no key.
    const Case cases[] = {
        {U'h', QStringLiteral("&Help"), true},
        {U'H', QStringLiteral("&Help"), true},
        {U'e', QStringLiteral("&Help"), false},
        {U'b', QStringLiteral("&a&b"), true},
        {U'a', QStringLiteral("&a&b"), false},
        {U'&', QStringLiteral("Fish && Chips"), false},
        {U'x', QStringLiteral("&&&x"), true},
        {U'H', QStringLiteral("Help"), false},
        {U'도', QStringLiteral("&도움말"), true},
        {U'\U0001F600', QStringLiteral("a&") + QString::fromUcs4(U"\U0001F600"), true},
        {U'Ä', QStringLiteral("&ä"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAccel(c.key, c.caption), c.match)
            << c.caption.toStdString() << " " << std::hex << static_cast<std::uint32_t>(c.key);
    }
}

// Gives each test a fresh 120 x 60 white bitmap with a clear brush and a black font. The helpers
// read the canvas and its font anew on each call, so a test that changes the font also changes
// what metrics() returns.
class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        bitmap.SetSize(120, 60);
        canvas().Brush.Color = clWhite;
        canvas().FillRect(QRect(0, 0, 120, 60));
        // Set after the fill, which needs the solid brush; from here on text is drawn without a
        // background of its own.
        canvas().Brush.Style = bsClear;
        canvas().Font.SetColor(clBlack);
        canvas().Font.SetHeight(-12);
    }
    TCanvas& canvas() { return bitmap.Canvas(); }
    QFontMetrics metrics() { return QFontMetrics(canvas().Font.ToQFont()); }
    int inked(const QRect& r) { return countColor(bitmap.Image(), r, clBlack); }

    TBitmap bitmap;
};

TEST_F(DrawTextTest, MeasuringWrapsAtTheWidthAndKeepsLongWordsWhole) {
    const int line = metrics().height();
    const int wordWidth = metrics().horizontalAdvance(QStringLiteral("word"));
    struct Case {
        QString text;
        int width;
        unsigned flags;
        int lines;
        int measuredWidth;
    };
    // A width of wordWidth + 2 has room for one word but not for two, so it wraps with
    // DT_WORDBREAK and runs past the rectangle without it. The measured width is that of the
    // widest line, and DT_SINGLELINE drops the line break without putting a blank in its place.
    const Case cases[] = {
        {QStringLiteral("word word"), 1000, DT_WORDBREAK, 1, metrics().horizontalAdvance(QStringLiteral("word word"))},
        {QStringLiteral("word word"), wordWidth + 2, DT_WORDBREAK, 2, wordWidth},
        {QStringLiteral("word word"), wordWidth + 2, 0, 1, metrics().horizontalAdvance(QStringLiteral("word word"))},
        {QStringLiteral("word"), 3, DT_WORDBREAK, 1, wordWidth},
        {QStringLiteral("word\nword word"), 1000, 0, 2, metrics().horizontalAdvance(QStringLiteral("word word"))},
        {QStringLiteral("word\r\nword"), 1000, DT_SINGLELINE, 1,
         metrics().horizontalAdvance(QStringLiteral("wordword"))},
        {QStringLiteral("&word"), 1000, 0, 1, wordWidth},
        {QStringLiteral("&word"), 1000, DT_NOPREFIX, 1, metrics().horizontalAdvance(QStringLiteral("&word"))},
    };
    for (const Case& c : cases) {
        // The height starts at 0 and must be filled in by the call, while the corner (5, 7) must
        // stay where it is.
        QRect rect(5, 7, c.width, 0);
        const int height = DrawText(canvas(), c.text, rect, c.flags | DT_CALCRECT);
        EXPECT_EQ(height, c.lines * line) << c.text.toStdString();
        EXPECT_EQ(rect, QRect(5, 7, c.measuredWidth, c.lines * line)) << c.text.toStdString();
    }
    // DT_CALCRECT only measures, so no case may have left ink.
    EXPECT_EQ(inked(QRect(0, 0, 120, 60)), 0);
}

TEST_F(DrawTextTest, CentresEachLineAndStartsAtTheTop) {
    const int line = metrics().height();
    QRect rect(0, 0, 120, 60);
    DrawText(canvas(), QStringLiteral("ab"), rect, DT_CENTER | DT_VCENTER);
    const int width = metrics().horizontalAdvance(QStringLiteral("ab"));
    // Rounds down: a text 15 wide would start at (120 - 15) / 2 = 52 and end before 67. The check
    // on the right starts one pixel later, at 68, to leave room for rounding.
    const int left = (120 - width) / 2;
    EXPECT_GT(inked(QRect(left, 0, width, line)), 0);
    EXPECT_EQ(inked(QRect(0, 0, left, 60)), 0);
    EXPECT_EQ(inked(QRect(left + width + 1, 0, 120, 60)), 0);
    EXPECT_EQ(inked(QRect(0, line, 120, 60)), 0);  // DT_VCENTER needs DT_SINGLELINE

    // Wipes the first text, which would otherwise count as ink above the centred line.
    canvas().Brush.Style = bsSolid;
    canvas().FillRect(QRect(0, 0, 120, 60));
    canvas().Brush.Style = bsClear;
    DrawText(canvas(), QStringLiteral("ab"), rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const int top = (60 - line) / 2;
    EXPECT_GT(inked(QRect(left, top, width, line)), 0);
    EXPECT_EQ(inked(QRect(0, 0, 120, top)), 0);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessToldNot) {
    QRect rect(0, 0, 6, 60);
    // The clipped text must be drawn and checked first: the bitmap is not wiped in between, and
    // the second call leaves ink beyond x = 6.
    DrawText(canvas(), QStringLiteral("WWWW"), rect, 0);
    EXPECT_GT(inked(QRect(0, 0, 6, 60)), 0);
    EXPECT_EQ(inked(QRect(6, 0, 114, 60)), 0);
    DrawText(canvas(), QStringLiteral("WWWW"), rect, DT_NOCLIP);
    EXPECT_GT(inked(QRect(6, 0, 114, 60)), 0);
}

TEST_F(DrawTextTest, UnderlinesTheAcceleratorAndDrawsNoAmpersand) {
    // The underlined "i" carries more ink than a plain "i" below it, and no "&" is drawn.
    QRect marked(0, 0, 120, 30);
    QRect unmarked(0, 30, 120, 30);
    DrawText(canvas(), QStringLiteral("&i"), marked, 0);
    DrawText(canvas(), QStringLiteral("i"), unmarked, 0);
    EXPECT_GT(inked(marked), inked(unmarked));

    TBitmap ampersand;
    ampersand.SetSize(120, 30);
    ampersand.Canvas().Brush.Color = clWhite;
    ampersand.Canvas().FillRect(QRect(0, 0, 120, 30));
    ampersand.Canvas().Brush.Style = bsClear;
    // The same font as the fixture's, with its black colour, which is the colour counted below.
    ampersand.Canvas().Font.Assign(&canvas().Font);
    QRect both(0, 0, 120, 30);
    DrawText(ampersand.Canvas(), QStringLiteral("a&&b"), both, 0);
    const int doubled = countColor(ampersand.Image(), both, clBlack);
    // Wiped between the two drawings, so that the second count does not include ink of the first.
    ampersand.Canvas().Brush.Style = bsSolid;
    ampersand.Canvas().FillRect(QRect(0, 0, 120, 30));
    ampersand.Canvas().Brush.Style = bsClear;
    DrawText(ampersand.Canvas(), QStringLiteral("a&b"), both, DT_NOPREFIX);
    // "a&&b" with prefixes and "a&b" without must look the same: a single ampersand and no
    // underline.
    EXPECT_EQ(countColor(ampersand.Image(), both, clBlack), doubled);
}

}  // namespace
}  // namespace camar
