/*
 * Renders labels to images and checks the pixels: frames and gradient, enter colours, shadow and
 * outline, disabled text, rotation and pictures. Tests either count a colour inside a rectangle or
 * take the ink rectangle of a colour, so parts that must be told apart are given different
 * colours. The base fixture supplies a 60 x 40 label with black text, and the picture fixture
 * builds on it with a linked image list. Many expected coordinates are worked out from that size,
 * so changing the bounds means working them out again.
 */
#include "controls/dx_label.h"
#include "controls/label_layout.h"
#include "platform/graphics/canvas.h"

#include "support/qt_printers.h"
#include "support/qt_test_support.h"

#include <QFontMetrics>
#include <QTest>

#include <functional>
#include <vector>

namespace camar {
namespace {

using namespace ZemCompo;
using test::countColor;
using test::pixelAt;
using test::rendered;
using test::rgbOf;

// The smallest rectangle holding every pixel of `color`; null when there is none.
QRect inkOf(const QImage& image, TColor color) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixelAt(image, x, y) == rgbOf(color)) {
                // Uniting a null rectangle with a pixel gives just that pixel, so the first match
                // needs no special case. Matches at (2, 3) and (5, 4) give QRect(2, 3, 4, 2).
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// Paints labels under a palette whose button colours all differ.
class DxLabelPaintingTest : public test::DistinctSystemColors {
protected:
    void SetUp() override {
        // googletest runs just the most derived SetUp, so the base one has to be called by hand.
        test::DistinctSystemColors::SetUp();
        painted.SetBounds(0, 0, 60, 40);
        // The tests look for the text as clBlack ink, so the font colour is fixed here.
        painted.Font()->SetColor(clBlack);
    }

    TDxLabel painted;
};

// A count equal to the whole area, 60 x 40 = 2400 pixels, also rules out a frame, text or picture
// on a new label.
TEST_F(DxLabelPaintingTest, ANewLabelIsAButtonFaceArea) {
    const QImage image = rendered(painted);
    EXPECT_EQ(countColor(image, image.rect(), clBtnFace), 60 * 40);
}

TEST_F(DxLabelPaintingTest, FramesComeFirstAndTheGradientFillsOnlyTheInnerArea) {
    painted.GetOutline()->SetVisible(true);
    painted.GetOutline()->SetColor(clNavy);
    painted.GetBevel()->SetOuter(PB_RAISED);
    painted.GetBevel()->SetInner(PB_RAISED);
    painted.GetBevel()->SetWidth(2);
    painted.SetBorderColor(clGreen);
    painted.SetBorderWidth(3);
    painted.GetColors()->SetStartColor(clBlack);
    painted.GetColors()->SetEndColor(clRed);
    const QImage image = rendered(painted);

    // Going inwards from the left, the outline takes column 0, the outer bevel 1 to 2, the border
    // 3 to 5 and the inner bevel 6 to 7. Eight pixels a side leave x 8 to 51 and y 8 to 31 for the
    // gradient.
    EXPECT_EQ(pixelAt(image, 0, 20), clNavy);
    EXPECT_EQ(pixelAt(image, 4, 20), clGreen);
    // A raised bevel is light on the left and dark on the right; column 52 is the first one past
    // the inner area.
    EXPECT_EQ(pixelAt(image, 7, 20), rgbOf(clBtnHighlight));
    EXPECT_EQ(pixelAt(image, 52, 20), rgbOf(clBtnShadow));
    EXPECT_EQ(pixelAt(image, 8, 20), clBlack);
    EXPECT_EQ(pixelAt(image, 51, 20), clRed);
    // The first and last inner rows agree in the same column, so the colour does not change
    // downwards.
    EXPECT_EQ(pixelAt(image, 30, 8), pixelAt(image, 30, 31));
    int reds = 0;
    for (int x = 8; x < 52; ++x) {
        // The low byte of a TColor is red. A column counts when its 24 pixels all equal the pure
        // red shade of its top pixel, so a trace of green or blue, or a change down the column,
        // loses it. All 44 inner columns must count.
        reds += countColor(image, QRect(x, 8, 1, 24), rgbColor(pixelAt(image, x, 8) & 0xFF, 0, 0)) == 24 ? 1 : 0;
    }
    EXPECT_EQ(reds, 44);
}

// Frames far wider than the label fill it and stop: no ring is drawn outside what is left.
TEST_F(DxLabelPaintingTest, FramesWiderThanTheLabelFillItAndStop) {
    const std::vector<std::pair<const char*, std::function<void(TDxLabel&)>>> frames = {
        {"outline",
         [](TDxLabel& l) {
             l.GetOutline()->SetVisible(true);
             l.GetOutline()->SetColor(clGreen);
             // The height of 40 is used up after 20 rings, long before 100000, and by then the 60
             // x 40 pixels are filled.
             l.GetOutline()->SetWidth(100000);
         }},
        {"border",
         [](TDxLabel& l) {
             l.SetBorderColor(clGreen);
             l.SetBorderWidth(100000);
         }},
    };
    for (const auto& [name, configure] : frames) {
        // A new label for each case keeps the outline of the first from filling the area in the
        // second.
        TDxLabel label;
        label.SetBounds(0, 0, 60, 40);
        configure(label);
        const QImage image = rendered(label);
        EXPECT_EQ(countColor(image, image.rect(), clGreen), 60 * 40) << name;
    }
}

TEST_F(DxLabelPaintingTest, ATransparentLabelDrawsItsFramesButNoBackground) {
    painted.SetTransparent(true);
    painted.SetBorderColor(clGreen);
    painted.SetBorderWidth(2);
    // This red would fill the inner area of an opaque label; here it must not appear.
    painted.GetColors()->SetColor(clRed);
    const QImage image = rendered(painted);
    EXPECT_EQ(pixelAt(image, 0, 0), clGreen);
    EXPECT_EQ(pixelAt(image, 1, 39), clGreen);
    // Pixels the label leaves alone read as clFuchsia in the rendered image. A border of 2 on each
    // side leaves 60 - 4 = 56 by 40 - 4 = 36.
    EXPECT_EQ(countColor(image, QRect(2, 2, 56, 36), clFuchsia), 56 * 36);
}

TEST_F(DxLabelPaintingTest, ThePointerOverAnOpaqueLabelSwitchesToTheEnterColours) {
    QWidget window;
    window.resize(200, 100);
    auto* label = new TDxLabel(&window);
    // The label covers x 20 to 79 and y 20 to 59 of the window, so (50, 40) lies inside and (150,
    // 80) outside. The sampled pixel (30, 20) is in the label's own coordinates, near its centre.
    label->SetBounds(20, 20, 60, 40);
    label->SetEnterEnabled(true);
    label->GetColors()->SetColor(clRed);
    label->GetEnterColors()->SetColor(clBlue);
    window.show();
    QTest::mouseMove(&window, QPoint(150, 80));

    EXPECT_EQ(pixelAt(rendered(*label), 30, 20), clRed);
    QTest::mouseMove(&window, QPoint(50, 40));
    EXPECT_EQ(pixelAt(rendered(*label), 30, 20), clBlue);
    QTest::mouseMove(&window, QPoint(150, 80));
    EXPECT_EQ(pixelAt(rendered(*label), 30, 20), clRed);

    // Inside, but with EnterEnabled switched off: the state stays, the colours do not.
    QTest::mouseMove(&window, QPoint(50, 40));
    label->SetEnterEnabled(false);
    ASSERT_TRUE(label->MouseInControl());
    EXPECT_EQ(pixelAt(rendered(*label), 30, 20), clRed);
    QTest::mouseMove(&window, QPoint(150, 80));

    label->SetTransparent(true);
    // The caption gives the transparent label something to draw, so the comparison below is not
    // between two blank images. EnterEnabled is still off from the step above.
    label->SetCaption(QStringLiteral("MM"));
    const QImage outside = rendered(*label);
    QTest::mouseMove(&window, QPoint(50, 40));
    EXPECT_EQ(rendered(*label), outside);
    EXPECT_EQ(countColor(outside, outside.rect(), clBlue), 0);
    QTest::mouseMove(&window, QPoint(150, 80));
}

TEST_F(DxLabelPaintingTest, ShadowAndOutlineSurroundTheFace) {
    painted.SetTransparent(true);
    painted.SetCaption(QStringLiteral("MMM"));
    painted.GetShadow()->SetVisible(true);
    painted.GetShadow()->SetColor(clLime);
    painted.GetShadow()->SetDepth(3);
    const QImage shadowed = rendered(painted);
    // The shadow is the text moved by Depth both ways: a face ending at (40, 26) has its shadow
    // end at (43, 29). The face can cover the shadow's top left, so just the bottom right corners
    // are compared.
    EXPECT_EQ(inkOf(shadowed, clLime).bottomRight(), inkOf(shadowed, clBlack).bottomRight() + QPoint(3, 3));

    painted.GetShadow()->SetVisible(false);
    painted.GetStyle()->SetOutline(true);
    painted.GetStyle()->SetColor(clAqua);
    const QImage outlined = rendered(painted);
    // The outline reaches exactly one pixel beyond the face on each of the four sides.
    EXPECT_EQ(inkOf(outlined, clAqua), inkOf(outlined, clBlack).adjusted(-1, -1, 1, 1));
}

TEST_F(DxLabelPaintingTest, ADisabledLabelDrawsEachLineTwiceWithoutShadowOrOutline) {
    painted.SetTransparent(true);
    painted.SetCaption(QStringLiteral("MM\nM"));
    painted.GetShadow()->SetVisible(true);
    painted.GetShadow()->SetColor(clLime);
    painted.GetStyle()->SetOutline(true);
    painted.GetStyle()->SetColor(clAqua);
    // Painting the enabled label first proves that the three colours do show, which gives the zero
    // counts after disabling their meaning.
    const QImage enabled = rendered(painted);
    EXPECT_GT(countColor(enabled, enabled.rect(), clLime), 0);
    EXPECT_GT(countColor(enabled, enabled.rect(), clAqua), 0);
    EXPECT_GT(countColor(enabled, enabled.rect(), clBlack), 0);

    painted.SetEnabled(false);
    const QImage disabled = rendered(painted);
    EXPECT_EQ(countColor(disabled, disabled.rect(), clLime), 0);
    EXPECT_EQ(countColor(disabled, disabled.rect(), clAqua), 0);
    EXPECT_EQ(countColor(disabled, disabled.rect(), clBlack), 0);
    const QRect highlight = inkOf(disabled, clBtnHighlight);
    const QRect shadow = inkOf(disabled, clBtnShadow);
    // A null rectangle has its corner at (-1, -1), which would make the comparison below
    // meaningless.
    ASSERT_FALSE(shadow.isNull());
    // The two copies of the text lie one pixel apart, the highlight to the lower right of the
    // shadow colour.
    EXPECT_EQ(highlight.bottomRight(), shadow.bottomRight() + QPoint(1, 1));
}

// Which way the first of three lines lies: the long line 0 ("MMMMMMMM") is found by its
// extent across the reading direction.
TEST_F(DxLabelPaintingTest, RotationPutsLineZeroWhereATurnedFontWould) {
    struct Case {
        PlusRotation rotation;
        const char* where;  // the side of the ink that holds line 0
    };
    const std::vector<Case> cases = {{PR_0, "top"}, {PR_90, "left"}, {PR_180, "bottom"}, {PR_270, "right"}};
    // A square area gives turned and upright text the same room.
    painted.SetBounds(0, 0, 160, 160);
    painted.SetTransparent(true);
    painted.GetText()->SetText(QStringLiteral("MMMMMMMM\nM\nM"));
    for (const Case& c : cases) {
        painted.GetStyle()->SetRotation(c.rotation);
        const QImage image = rendered(painted);
        const QRect ink = inkOf(image, clBlack);
        ASSERT_FALSE(ink.isNull()) << c.where;
        const bool upright = c.rotation == PR_0 || c.rotation == PR_180;
        // Positions across the lines (rows for upright text, columns for turned text) where the
        // ink runs longer than half the longest line: line 0.
        QList<int> longRuns;
        const int across = upright ? image.height() : image.width();
        for (int i = 0; i < across; ++i) {
            const QRect strip = upright ? QRect(0, i, image.width(), 1) : QRect(i, 0, 1, image.height());
            // The copied strip starts at its own origin, so the position of the run is lost; its
            // length is what counts.
            const QRect run = inkOf(image.copy(strip), clBlack);
            if (!run.isNull() && (upright ? run.width() : run.height()) > (upright ? ink.width() : ink.height()) / 2) {
                longRuns << i;
            }
        }
        // Stops before last() and first() below, which need a list that is not empty.
        ASSERT_FALSE(longRuns.isEmpty()) << c.where;
        const int first = upright ? ink.top() : ink.left();
        const int size = upright ? ink.height() : ink.width();
        const bool nearSide = c.rotation == PR_0 || c.rotation == PR_90;
        if (nearSide) {
            EXPECT_LT(longRuns.last(), first + size / 3) << c.where;
        } else {
            EXPECT_GE(longRuns.first(), first + 2 * size / 3) << c.where;
        }
    }
}

// The style stores any rotation; one beyond the four quarter turns paints as PR_0.
TEST_F(DxLabelPaintingTest, AnUnknownRotationPaintsUpright) {
    painted.SetBounds(0, 0, 120, 80);
    painted.GetText()->SetText(QStringLiteral("MMMM\nM\nM"));
    // The reference is painted with the rotation a new style holds, before the loop sets one.
    const QImage upright = rendered(painted);
    for (const int value : {4, 255}) {
        painted.GetStyle()->SetRotation(static_cast<PlusRotation>(value));
        EXPECT_EQ(rendered(painted), upright) << value;
    }
    EXPECT_EQ(escapementOf(static_cast<PlusRotation>(7)), 0);
}

// An image list of three 8 x 8 cells, red, lime and blue, whose bottom-left pixel is white
// and masked out.
class LabelPictureTest : public DxLabelPaintingTest {
protected:
    void SetUp() override {
        // Sets the bounds and the font colour first; the picture positions below rely on the 60 x
        // 40 size.
        DxLabelPaintingTest::SetUp();
        TBitmap strip;
        strip.SetSize(24, 8);
        const TColor colors[] = {clRed, clLime, clBlue};
        for (int i = 0; i < 3; ++i) {
            strip.Canvas().Brush.Color = colors[i];
            strip.Canvas().FillRect(QRect(8 * i, 0, 8, 8));
            strip.Canvas().Brush.Color = clWhite;
            // Cell i starts at x = 8 * i, and its bottom-left pixel is (8 * i, 7). Cell 2
            // therefore fills x 16 to 23 with its white pixel at (16, 7).
            strip.Canvas().FillRect(QRect(8 * i, 7, 1, 1));
        }
        images.AddMasked(strip, clWhite);
        painted.SetTransparent(true);
        painted.SetImageList(&images);
        // An undocked picture is placed by its own alignment and layout instead of joining the
        // text.
        painted.GetImage()->SetDock(false);
        painted.GetImage()->SetVisible(true);
    }
    // Members of this class are destroyed before those of the base, so the list goes while the
    // label is still linked to it. Teardown relies on the label dropping the link at that moment.
    TImageList images{8, 8};
};

TEST_F(LabelPictureTest, ThePictureComesFromTheBitmapOfThePairOrElseTheImageList) {
    TBitmap yellow;
    yellow.SetSize(6, 6);
    yellow.Canvas().Brush.Color = clYellow;
    yellow.Canvas().FillRect(QRect(0, 0, 6, 6));
    // The bottom-left pixel gives a bitmap its transparent colour, so this white one must not
    // reach the label.
    yellow.Canvas().Brush.Color = clWhite;
    yellow.Canvas().FillRect(QRect(0, 5, 1, 1));

    struct Case {
        const char* name;
        std::function<void(TImagePlus&)> configure;
        TColor color;  // the picture's colour, clNone for no picture
        QRect at;      // where that colour fills
        int whites;    // white pixels drawn (an image-list picture is opaque)
    };
    // By default the picture sits at the left, centred vertically: (40 - 8) / 2 = 16 for a cell
    // and (40 - 6) / 2 = 17 for the yellow bitmap. At the bottom right, the margins give 60 - 2 -
    // 8 = 50 and 40 - 3 - 8 = 29.
    const std::vector<Case> cases = {
        {"OnIndex 2 of the list", [](TImagePlus& i) { i.SetOnIndex(2); }, clBlue, QRect(0, 16, 8, 8), 1},
        {"OffIndex 0 when Value is off",
         [](TImagePlus& i) {
             // OnIndex stays at -1, so red can come from OffIndex alone.
             i.SetOffIndex(0);
             i.SetValue(false);
         },
         clRed, QRect(0, 16, 8, 8), 1},
        {"an index outside the list", [](TImagePlus& i) { i.SetOnIndex(3); }, clNone, {}, 0},
        {"the default index -1", [](TImagePlus&) {}, clNone, {}, 0},
        {"not visible",
         [](TImagePlus& i) {
             i.SetOnIndex(1);
             i.SetVisible(false);
         },
         clNone,
         {},
         0},
        {"OnImage wins over the list and keeps its transparent colour",
         [&](TImagePlus& i) {
             // An index is set as well, so lime pixels would betray a picture taken from the list.
             i.SetOnIndex(1);
             i.SetOnImage(&yellow);
         },
         clYellow, QRect(0, 17, 6, 6), 0},
        {"placed at the bottom right with margins",
         [](TImagePlus& i) {
             i.SetOnIndex(1);
             i.SetAlignment(PA_RIGHT);
             i.SetLayout(PL_BOTTOM);
             i.GetMargin()->SetRight(2);
             i.GetMargin()->SetBottom(3);
         },
         clLime, QRect(50, 29, 8, 8), 1},
    };
    for (const Case& c : cases) {
        // Assigning a fresh image style clears what the previous case set, such as its margins or
        // OnImage. Visible and Dock are then given the values SetUp used.
        TImagePlus defaults;
        defaults.SetVisible(true);
        defaults.SetDock(false);
        painted.SetImage(&defaults);
        c.configure(*painted.GetImage());
        const QImage image = rendered(painted);
        const int pictureColors = countColor(image, image.rect(), clRed) + countColor(image, image.rect(), clLime) +
                                  countColor(image, image.rect(), clBlue) + countColor(image, image.rect(), clYellow);
        if (c.color == clNone) {
            EXPECT_EQ(pictureColors, 0) << c.name;
        } else {
            EXPECT_EQ(inkOf(image, c.color), c.at) << c.name;
            // One pixel, the white corner, is missing from the colour: 8 * 8 - 1 = 63 or 6 * 6 - 1
            // = 35. Since the sum spans four colours, pixels of another cell would raise it.
            EXPECT_EQ(pictureColors, c.at.width() * c.at.height() - 1) << c.name;
        }
        EXPECT_EQ(countColor(image, image.rect(), clWhite), c.whites) << c.name;
    }
}

TEST_F(LabelPictureTest, ADockedPictureJoinsTheTextBlock) {
    painted.SetCaption(QStringLiteral("MM"));
    painted.GetImage()->SetDock(true);
    painted.GetImage()->SetOnIndex(2);
    painted.GetImage()->GetMargin()->SetLeft(4);
    // Measured at run time because the width depends on the font in use.
    const int textWidth = QFontMetrics(painted.Font()->ToQFont()).horizontalAdvance(QStringLiteral("MM"));
    // Picture, margin and text are centred as one block. A text 20 wide makes it 32, so it starts
    // at (60 - 32) / 2 = 14 and the text at 26.
    const int blockLeft = (60 - (textWidth + 8 + 4)) / 2;
    const QImage image = rendered(painted);
    EXPECT_EQ(inkOf(image, clBlue).left(), blockLeft);
    // A glyph may leave blank columns before its first ink, hence a lower bound instead of an
    // exact position.
    EXPECT_GE(inkOf(image, clBlack).left(), blockLeft + 8 + 4);
}

}  // namespace
}  // namespace camar
