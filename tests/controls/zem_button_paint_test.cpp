/*
 * Checks what a TZemButton puts on screen: a button is configured or driven with mouse events,
 * rendered into an image over a known backdrop, and judged by the pixels found there. The test
 * pictures carry marker colours at two corners, so helpers can recover the rectangle a picture was
 * drawn into. The fixture's window is the parent of the buttons, and events sent to it or to a
 * button decide hover and press. The last tests look beyond pixels, at the opaque flag, canvas
 * access and repaints caused by progress reports.
 */
#include "controls/button_glyph.h"
#include "controls/zem_button.h"
#include "platform/base/errors.h"

#include "support/qt_test_support.h"

#include <QTest>

namespace camar {
namespace {

using test::countColor;
using test::makeBitmap;
using test::makePicture;
using test::pixelAt;
using test::rendered;
using test::rgbOf;

constexpr TColor kBackground = clNavy;  // what lies behind the button
constexpr TColor kPicture = clGreen;    // the picture's colour
constexpr TColor kCorner = clPurple;    // the picture's top-left pixel
constexpr TColor kKey = clYellow;       // the picture's bottom-left pixel, its transparent colour

// A picture of w x h in kPicture with kCorner at its top-left and kKey at its bottom-left.
std::unique_ptr<TPicture> facePicture(int w, int h) {
    // The key colour fills a single pixel, so for a 34 x 23 picture only (0, 22) can let the
    // backdrop show through.
    return makePicture(w, h, kPicture, {{0, 0, kCorner}, {0, h - 1, kKey}});
}

// The rectangle a picture was drawn into, found by its colours (kCorner, kPicture, kKey).
QRect drawnRect(const QImage& image) {
    // Starts as a null rectangle, which a union replaces, so an image without a match gives back a
    // null QRect. The result is a bounding box: the transparent bottom-left pixel does not shrink
    // it, as the rest of column 0 and of the last row still match.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const TColor c = pixelAt(image, x, y);
            if (c == kPicture || c == kCorner || c == kKey) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// The rectangle covered by the pixels of a colour.
QRect colouredRect(const QImage& image, TColor color) {
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixelAt(image, x, y) == color) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// Where the red test glyph was drawn.
QRect drawnGlyph(const QImage& image) { return colouredRect(image, clRed); }

// Buttons are created as children of the window member, so Qt deletes those a test leaves behind
// when the fixture goes.
class ZemButtonPaintTest : public test::DistinctSystemColors {
protected:
    void SetUp() override {
        test::DistinctSystemColors::SetUp();
        window.resize(300, 200);
        window.show();
    }
    TZemButton* button(int w, int h) {
        auto* b = new TZemButton(&window);
        b->SetBounds(10, 10, w, h);
        return b;
    }
    // The main window's On button: 40 x 26, framed, no border, a 34 x 23 picture.
    TZemButton* onButton() {
        TZemButton* b = button(40, 26);
        // With DownImageOffset left at 1, a right offset of 1 moves both edges equally, so the
        // pressed picture keeps its size.
        b->SetDownImageRightOffset(1);
        b->SetDefaultBorder(false);
        b->SetColor(clBtnFace);
        b->SetPictureNormal(facePicture(34, 23).get());
        b->SetPictureOver(facePicture(34, 23).get());
        b->Loaded();
        return b;
    }
    QWidget window;
};

TEST_F(ZemButtonPaintTest, DestRectPlacesAndScalesThePicture) {
    struct Case {
        QSize picture;
        bool stretch, center, proportional;
        QRect dest;
    };
    // Worked for a 40 x 26 button. Centring halves the free space and drops the fraction: (40 -
    // 34) / 2 = 3 and (26 - 23) / 2 = 1. Proportional alone only shrinks: 80 x 40 becomes 40 x 20,
    // 20 x 40 becomes 13 x 26, and 30 x 20 stays as it is. With Stretch it also enlarges: 30 x 20
    // becomes 40 x 26, the height cut from 26.67.
    const Case cases[] = {
        {{34, 23}, false, false, false, {0, 0, 34, 23}}, {{34, 23}, false, true, false, {3, 1, 34, 23}},
        {{34, 23}, true, false, false, {0, 0, 40, 26}},  {{80, 40}, false, false, true, {0, 0, 40, 20}},
        {{80, 40}, false, true, true, {0, 3, 40, 20}},   {{20, 40}, false, false, true, {0, 0, 13, 26}},
        {{30, 20}, false, false, true, {0, 0, 30, 20}},  {{30, 20}, true, false, true, {0, 0, 40, 26}},
        {{30, 30}, true, false, true, {0, 0, 26, 26}},   {{0, 0}, false, true, false, {20, 13, 0, 0}},
    };
    for (const Case& c : cases) {
        TZemButton* b = button(40, 26);
        // The 0 x 0 case keeps the empty picture from construction; centring it gives the middle
        // of the button, (20, 13).
        if (!c.picture.isEmpty()) {
            b->SetPictureNormal(makePicture(c.picture.width(), c.picture.height(), kPicture).get());
        }
        b->SetStretch(c.stretch);
        b->SetCenter(c.center);
        b->SetProportional(c.proportional);
        EXPECT_EQ(b->DestRect(), c.dest) << c.picture.width() << "x" << c.picture.height() << " " << c.stretch
                                         << c.center << c.proportional;
        delete b;
    }
}

TEST_F(ZemButtonPaintTest, TheMainWindowsPictureButtonsMoveTheirPictureWhilePressed) {
    TZemButton* b = onButton();
    QImage idle = rendered(*b, kBackground);
    EXPECT_EQ(drawnRect(idle), QRect(0, 0, 34, 23));
    EXPECT_EQ(pixelAt(idle, 0, 0), kCorner);
    EXPECT_EQ(pixelAt(idle, 0, 22), kBackground);   // transparent bottom-left colour
    EXPECT_EQ(pixelAt(idle, 39, 25), kBackground);  // no edge, no face fill

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QImage pressed = rendered(*b, kBackground);
    // Left and top go from 0 to 1 and the far edges move along, so the last drawn pixel is at (34,
    // 23).
    EXPECT_EQ(drawnRect(pressed), QRect(1, 1, 34, 23));
    EXPECT_EQ(pixelAt(pressed, 1, 1), kCorner);
    EXPECT_EQ(pixelAt(pressed, 0, 0), kBackground);
    EXPECT_EQ(pixelAt(pressed, 34, 23), kPicture);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// The constructor's offsets are 1 for DownImageOffset and 0 for DownImageRightOffset: left and top
// move in by one while right and bottom stay, so 34 x 23 at (0, 0) becomes 33 x 22 at (1, 1).
TEST_F(ZemButtonPaintTest, WithTheConstructionShiftsAPressedPictureShrinksByOnePixel) {
    TZemButton* b = button(40, 26);
    b->SetDefaultBorder(false);
    b->SetPictureNormal(facePicture(34, 23).get());
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    const QImage pressed = rendered(*b, kBackground);
    EXPECT_EQ(drawnRect(pressed), QRect(1, 1, 33, 22));
    EXPECT_EQ(pixelAt(pressed, 1, 1), kCorner);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// The picture covers the whole face, so edge colours at the rim prove that the border is drawn
// over it. When idle, the top-right pixel belongs to the dark right edge, not to the light top
// one.
TEST_F(ZemButtonPaintTest, TheDefaultBorderIsRaisedWhenIdleAndSunkenWhilePressed) {
    TZemButton* b = button(40, 26);
    b->SetPictureNormal(facePicture(40, 26).get());
    QImage idle = rendered(*b, kBackground);
    EXPECT_EQ(pixelAt(idle, 0, 0), rgbOf(clBtnHighlight));
    EXPECT_EQ(pixelAt(idle, 20, 0), rgbOf(clBtnHighlight));
    EXPECT_EQ(pixelAt(idle, 39, 25), rgbOf(clBtnShadow));
    EXPECT_EQ(pixelAt(idle, 39, 0), rgbOf(clBtnShadow));
    EXPECT_EQ(pixelAt(idle, 20, 13), kPicture);

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QImage pressed = rendered(*b, kBackground);
    EXPECT_EQ(pixelAt(pressed, 0, 0), rgbOf(clBtnShadow));
    EXPECT_EQ(pixelAt(pressed, 39, 25), rgbOf(clBtnHighlight));
    EXPECT_EQ(pixelAt(pressed, 20, 13), kPicture);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));

    // Without Transparent the face colour hides the picture: inside the one-pixel edge all 38 * 24
    // = 912 pixels are clBtnFace.
    b->SetTransparent(false);
    QImage filled = rendered(*b, kBackground);
    EXPECT_EQ(pixelAt(filled, 0, 0), rgbOf(clBtnHighlight));
    EXPECT_EQ(countColor(filled, QRect(1, 1, 38, 24), clBtnFace), 38 * 24);
}

TEST_F(ZemButtonPaintTest, ALatchedFramedButtonShowsThePatternOverItsWholeFace) {
    TZemButton* b = button(40, 26);
    b->SetPictureNormal(facePicture(40, 26).get());
    b->SetGlyph(makeBitmap(10, 10, clRed, {{0, 9, clFuchsia}}).get());
    b->SetGroupIndex(1);
    b->SetDown(true);
    const QImage latched = rendered(*b, kBackground);
    // The pattern is a one-pixel chequerboard: highlight where x and y are both even or both odd,
    // as at (3, 25), and face colour elsewhere, as at (20, 1). Corners are sampled too, which
    // shows that no edge is drawn over it.
    for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(3, 25), QPoint(39, 25), QPoint(20, 1)}) {
        EXPECT_EQ(pixelAt(latched, p.x(), p.y()), rgbOf(p.x() % 2 == p.y() % 2 ? clBtnHighlight : clBtnFace))
            << p.x() << "," << p.y();
    }
    EXPECT_EQ(countColor(latched, latched.rect(), kPicture), 0);

    // The glyph one pixel right and down of where it sits when up.
    b->SetDown(false);  // refused without AllowAllUp
    b->SetAllowAllUp(true);
    b->SetDown(false);
    const QImage up = rendered(*b, kBackground);
    EXPECT_EQ(drawnGlyph(up).translated(1, 1), drawnGlyph(latched));
}

TEST_F(ZemButtonPaintTest, FlatButtonsShowAFrameOnlyUnderTheMouseOrPressed) {
    TZemButton* b = button(40, 26);
    b->SetFlat(true);
    b->SetPictureNormal(facePicture(40, 26).get());
    QTest::mouseMove(&window, QPoint(290, 190));
    QImage away = rendered(*b, kBackground);
    // Sampled at (1, 0) because (0, 0) holds the picture's corner colour instead of kPicture.
    EXPECT_EQ(pixelAt(away, 1, 0), kPicture);
    EXPECT_EQ(pixelAt(away, 39, 25), kPicture);

    QTest::mouseMove(&window, QPoint(20, 20));
    ASSERT_TRUE(b->MouseOver());
    QImage over = rendered(*b, kBackground);
    EXPECT_EQ(pixelAt(over, 1, 0), rgbOf(clBtnHighlight));
    EXPECT_EQ(pixelAt(over, 39, 25), rgbOf(clBtnShadow));

    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QImage pressed = rendered(*b, kBackground);
    EXPECT_EQ(pixelAt(pressed, 1, 0), rgbOf(clBtnShadow));
    EXPECT_EQ(pixelAt(pressed, 39, 25), rgbOf(clBtnHighlight));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));

    // Not transparent and not under the mouse: the face is the control's colour, no picture.
    QTest::mouseMove(&window, QPoint(290, 190));
    // The cursor was moved off first, since a hover brings the frame; now all 40 * 26 = 1040
    // pixels must be teal.
    b->SetTransparent(false);
    b->SetColor(clTeal);
    QImage plain = rendered(*b, kBackground);
    EXPECT_EQ(countColor(plain, plain.rect(), clTeal), 40 * 26);
}

TEST_F(ZemButtonPaintTest, ADisabledButtonShowsItsDisabledPictureGlyphAndCaption) {
    TZemButton* b = button(57, 25);
    // Without a border, shadow and highlight pixels cannot come from an edge, so below they are
    // evidence of the greyed glyph and caption.
    b->SetDefaultBorder(false);
    b->SetPictureNormal(facePicture(57, 25).get());
    b->SetPictureDisable(makePicture(57, 25, clTeal, {{0, 24, kKey}}).get());
    b->SetGlyph(makeBitmap(20, 20, clRed, {{5, 5, clBlack}, {0, 19, clFuchsia}}).get());
    b->SetCaption(QStringLiteral("Help"));
    b->Font()->SetColor(clBlue);
    b->SetEnabled(false);
    const QImage disabled = rendered(*b, kBackground);
    EXPECT_EQ(b->ButtonState(), bsDisabled);
    EXPECT_GT(countColor(disabled, disabled.rect(), clTeal), 0);
    EXPECT_EQ(countColor(disabled, disabled.rect(), kPicture), 0);
    EXPECT_EQ(countColor(disabled, disabled.rect(), clRed), 0);
    EXPECT_EQ(countColor(disabled, disabled.rect(), clBlue), 0);
    EXPECT_GT(countColor(disabled, disabled.rect(), clBtnShadow), 1);
    EXPECT_GT(countColor(disabled, disabled.rect(), clBtnHighlight), 1);

    b->SetEnabled(true);
    const QImage enabled = rendered(*b, kBackground);
    EXPECT_EQ(b->ButtonState(), bsUp);
    EXPECT_GT(countColor(enabled, enabled.rect(), clRed), 0);
    EXPECT_GT(countColor(enabled, enabled.rect(), clBlue), 0);
}

TEST_F(ZemButtonPaintTest, CaptionMarginMovesGlyphAndCaptionDown) {
    TZemButton* b = button(57, 25);
    b->SetGlyph(makeBitmap(10, 10, clRed, {{0, 9, clFuchsia}}).get());
    // No caption is set, so only the glyph's shift is measured: its rectangle keeps its size and
    // column and drops three rows.
    const QRect at0 = drawnGlyph(rendered(*b, kBackground));
    b->SetCaptionMargin(3);
    EXPECT_EQ(drawnGlyph(rendered(*b, kBackground)), at0.translated(0, 3));
}

// With Transparent off, the flag depends on the picture's cover: stretched, the 10 x 10 picture
// fills the 40 x 26 face; unstretched, it leaves part of it bare.
TEST_F(ZemButtonPaintTest, TheOpaqueFlagFollowsThePictureCover) {
    TZemButton* b = button(40, 26);
    b->SetTransparent(false);
    b->SetStretch(true);
    b->SetPictureNormal(facePicture(10, 10).get());
    EXPECT_TRUE(b->Opaque());
    b->SetStretch(false);
    EXPECT_FALSE(b->Opaque());
    b->SetStretch(true);
    b->SetTransparent(true);
    b->SetStretch(false);
    b->SetStretch(true);  // the picture takes the new Transparent now
    EXPECT_FALSE(b->Opaque());
    EXPECT_TRUE(b->ShownPicture()->Graphic()->Transparent());
    // A null picture is accepted and clears the old one; Transparent is still on, so the button
    // stays not opaque.
    b->SetPictureNormal(nullptr);
    EXPECT_FALSE(b->Opaque());
}

TEST_F(ZemButtonPaintTest, GetCanvasDrawsOnTheShownBitmap) {
    TZemButton* b = button(40, 26);
    // With no picture set, asking for the canvas creates a bitmap of the button's size to draw on.
    TCanvas& canvas = b->GetCanvas();
    EXPECT_EQ(b->ShownPicture()->Width(), 40);
    EXPECT_EQ(b->ShownPicture()->Height(), 26);
    canvas.Brush.Color = clMaroon;
    canvas.FillRect(QRect(0, 0, 40, 26));
    EXPECT_EQ(pixelAt(qobject_cast<TBitmap*>(b->ShownPicture()->Graphic())->Image(), 5, 5), clMaroon);

    test::StubGraphic other;
    TPicture picture;
    picture.SetGraphic(&other);
    b->SetPictureNormal(&picture);
    try {
        b->GetCanvas();
        FAIL() << "no error";
    } catch (const EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Can only modify an image if it contains a bitmap"));
    }
}

// Counts paints, for progress notifications.
class CountingButton : public TZemButton {
public:
    using TZemButton::TZemButton;
    int paints = 0;

protected:
    void Paint() override {
        ++paints;
        TZemButton::Paint();
    }
};

TEST_F(ZemButtonPaintTest, ProgressRepaintsOnlyWithIncrementalDisplayAndARedrawRequest) {
    auto* b = new CountingButton(&window);
    test::StubGraphic loading;
    TPicture picture;
    picture.SetGraphic(&loading);
    b->SetPictureNormal(&picture);
    // Progress has to come from the graphic the button shows, not from the local one. The
    // static_cast is unchecked and relies on that graphic being a StubGraphic too.
    auto* shown = static_cast<test::StubGraphic*>(b->ShownPicture()->Graphic());
    QCoreApplication::processEvents();  // the window is exposed and pending paints are done
    struct Case {
        bool incremental, redrawNow;
        int paints;
    };
    const Case cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        b->SetIncrementalDisplay(c.incremental);
        // Taken after the property change, so a repaint made by the setter is not counted. No
        // events are processed between the report and the check, so the one expected paint must
        // happen inside the call; a repaint merely queued would count as 0.
        const int before = b->paints;
        shown->report(50, c.redrawNow);
        EXPECT_EQ(b->paints - before, c.paints);
    }
}

}  // namespace
}  // namespace camar
