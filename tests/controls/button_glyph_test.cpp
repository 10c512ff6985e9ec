/*
 * Checks how a button glyph cuts a strip of images into one cell per button state, and how glyphs
 * share the storage of those cells. A strip goes in through SetGlyphBitmap, which also works out
 * the number of images; CellForState then makes the state's cell on demand and returns its index
 * in CellList, while StateCell reports the state's own cell, or -1, without making one. Lists are
 * shared between glyphs of the same cell size and hang off the global sharedGlyphCache, which
 * exists only while some glyph does. A glyph that outlived its test would therefore upset the
 * tests that expect that pointer to be null.
 */
#include "controls/button_glyph.h"
#include "controls/glyph_cache.h"
#include "controls/glyph_list.h"
#include "platform/base/errors.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

namespace camar {
namespace {

using test::makeBitmap;
using test::pixelAt;
using test::rgbOf;

constexpr TColor kKey = clFuchsia;  // bottom-left pixel of every test image: transparent

// A strip of `colors.size()` images of h x h, image k filled with colors[k] and its
// bottom-left pixel in kKey.
std::unique_ptr<TBitmap> strip(std::initializer_list<TColor> colors, int h = 20) {
    QImage image(h * static_cast<int>(colors.size()), h, QImage::Format_RGB32);
    int left = 0;
    for (TColor c : colors) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < h; ++x) {
                image.setPixelColor(left + x, y, colorToQColor(c));
            }
        }
        // Painted after the fill so that it is not overwritten. Rows count downwards, so with h =
        // 20 the second image has its key pixel at (20, 19).
        image.setPixelColor(left, h - 1, colorToQColor(kKey));
        left += h;
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

// The colour of an opaque pixel of the state's cell, or clNone where the cell is transparent.
TColor cellPixel(TButtonGlyph& glyph, TButtonState state, int x, int y) {
    // The index has to be fetched first: CellList is null until the glyph holds a cell.
    const int index = glyph.CellForState(state);
    const QImage cell = glyph.CellList()->Cell(index);
    if (qAlpha(cell.pixel(x, y)) == 0) {
        return clNone;
    }
    return pixelAt(cell, x, y);
}

class ButtonGlyphTest : public test::DistinctSystemColors {};

// A width that is 1 to 4 times the height sets the count, whatever it was before: 60x20 turns 4
// into 3. Five images, as in 100x20, are too many and give 1. A width that is no whole multiple,
// such as 30x20, or an empty strip keeps the earlier count.
TEST_F(ButtonGlyphTest, TheStripsShapeGivesTheNumberOfImages) {
    struct Case {
        int width, height;
        TNumGlyphs before, after;
    };
    const Case cases[] = {
        {20, 20, 1, 1},  {80, 20, 1, 4}, {40, 20, 1, 2}, {60, 20, 4, 3},
        {100, 20, 2, 1}, {30, 20, 2, 2}, {30, 20, 3, 3}, {0, 20, 2, 2},
    };
    for (const Case& c : cases) {
        TButtonGlyph glyph;
        glyph.ChangeNumGlyphs(c.before);
        glyph.SetGlyphBitmap(makeBitmap(c.width, c.height, clRed).get());
        EXPECT_EQ(glyph.NumGlyphs(), c.after) << c.width << "x" << c.height;
    }
    TButtonGlyph glyph;
    glyph.SetGlyphBitmap(makeBitmap(100, 20, clRed).get());
    // Counted as one image, the 100x20 strip gives a cell of its full width.
    glyph.CellForState(bsUp);
    EXPECT_EQ(glyph.CellList()->Width(), 100);
    glyph.ChangeNumGlyphs(0);
    EXPECT_EQ(glyph.NumGlyphs(), 1);
}

// Up takes the first image, pressed the third and latched the fourth, each falling back to the
// first when the strip is too short. With fewer than three images pressed returns the cell of Up
// and its own StateCell stays -1, whereas latched gets a separate cell even when it shows the same
// image.
TEST_F(ButtonGlyphTest, EachStateTakesItsImageFromTheStrip) {
    struct Case {
        std::initializer_list<TColor> images;
        TColor up, pressed, latched;
        bool pressedSharesUp;
    };
    const Case cases[] = {
        {{clRed}, clRed, clRed, clRed, true},
        {{clRed, clGreen}, clRed, clRed, clRed, true},
        {{clRed, clGreen, clBlue}, clRed, clBlue, clRed, false},
        {{clRed, clGreen, clBlue, clTeal}, clRed, clBlue, clTeal, false},
    };
    for (const Case& c : cases) {
        TButtonGlyph glyph;
        glyph.SetGlyphBitmap(strip(c.images).get());
        EXPECT_EQ(cellPixel(glyph, bsUp, 5, 5), c.up);
        EXPECT_EQ(cellPixel(glyph, bsDown, 5, 5), c.pressed);
        EXPECT_EQ(cellPixel(glyph, bsExclusive, 5, 5), c.latched);
        EXPECT_EQ(cellPixel(glyph, bsUp, 0, 19), clNone);
        EXPECT_EQ(glyph.CellForState(bsDown) == glyph.CellForState(bsUp), c.pressedSharesUp);
        EXPECT_EQ(glyph.StateCell(bsDown) == -1, c.pressedSharesUp);
        EXPECT_NE(glyph.CellForState(bsExclusive), glyph.CellForState(bsUp));
    }
}

// The black pixel at (1, 1) becomes shadow, and its copy one pixel right and down, at (2, 2),
// becomes highlight. The red around it turns into button face, which is also the colour of the
// bottom-left pixel and so is masked.
TEST_F(ButtonGlyphTest, TheDisabledImageOfOneImageIsTheEmbossedBlackDrawing) {
    TButtonGlyph glyph;
    glyph.SetGlyphBitmap(makeBitmap(3, 3, clRed, {{1, 1, clBlack}}).get());
    ASSERT_EQ(glyph.NumGlyphs(), 1);
    glyph.CellForState(bsDisabled);
    const QImage cell = glyph.CellList()->Cell(glyph.StateCell(bsDisabled));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The cell's bottom-left pixel (button face) is its transparent colour.
            TColor expected = clNone;
            if (x == 1 && y == 1) {
                expected = rgbOf(clBtnShadow);
            } else if (x == 2 && y == 2) {
                expected = rgbOf(clBtnHighlight);
            }
            const TColor actual = qAlpha(cell.pixel(x, y)) == 0 ? clNone : pixelAt(cell, x, y);
            EXPECT_EQ(actual, expected) << x << "," << y;
        }
    }

    // Drawn without transparency, the masked pixels show the button face.
    auto surface = makeBitmap(3, 3, clBlack);
    glyph.DrawCell(surface->Canvas(), QPoint(0, 0), bsDisabled, false);
    EXPECT_EQ(pixelAt(surface->Image(), 0, 0), rgbOf(clBtnFace));
    EXPECT_EQ(pixelAt(surface->Image(), 1, 1), rgbOf(clBtnShadow));
    // A fresh black surface, so that a masked pixel can be told by the black left showing through.
    surface = makeBitmap(3, 3, clBlack);
    glyph.DrawCell(surface->Canvas(), QPoint(0, 0), bsDisabled, true);
    EXPECT_EQ(pixelAt(surface->Image(), 0, 0), clBlack);
}

// White turns into highlight and gray into shadow, while the strip's transparent colour turns into
// button face. That last rule goes first: with white as the transparent colour, white gives face
// and not highlight, and olive is then left alone. Other colours, here blue and red, are kept.
TEST_F(ButtonGlyphTest, TheDisabledImageOfAStripIsItsSecondImageRecoloured) {
    struct Case {
        TColor transparent;  // fixed transparent colour of the strip
        TColor white, gray, olive;
    };
    const Case cases[] = {
        {clOlive, clBtnHighlight, clBtnShadow, clBtnFace},
        {clWhite, clBtnFace, clBtnShadow, clOlive},
    };
    for (const Case& c : cases) {
        // The second image starts at x = 20, so strip pixel (25, 5) is cell pixel (5, 5), and the
        // lime pixel at (20, 19) is the cell's bottom-left one.
        auto bitmap = makeBitmap(
            40, 20, clRed, {{25, 5, clWhite}, {26, 5, clGray}, {27, 5, clOlive}, {28, 5, clBlue}, {20, 19, clLime}});
        bitmap->SetTransparentColor(c.transparent);
        TButtonGlyph glyph;
        glyph.SetGlyphBitmap(bitmap.get());
        ASSERT_EQ(glyph.NumGlyphs(), 2);
        EXPECT_EQ(cellPixel(glyph, bsDisabled, 5, 5), rgbOf(c.white));
        EXPECT_EQ(cellPixel(glyph, bsDisabled, 6, 5), rgbOf(c.gray));
        EXPECT_EQ(cellPixel(glyph, bsDisabled, 7, 5), rgbOf(c.olive));
        EXPECT_EQ(cellPixel(glyph, bsDisabled, 8, 5), clBlue);
        EXPECT_EQ(cellPixel(glyph, bsDisabled, 1, 1), clRed);
        // The disabled cell is masked by its own bottom-left pixel, not the fixed colour.
        EXPECT_EQ(cellPixel(glyph, bsDisabled, 0, 19), clNone);
    }
}

// A fixed colour replaces the bottom-left rule: the green pixel is masked, and the corner at (0,
// 19) stays opaque red.
TEST_F(ButtonGlyphTest, AFixedTransparentColourMasksTheUpPressedAndLatchedCells) {
    auto bitmap = makeBitmap(20, 20, clRed, {{3, 3, clGreen}});
    bitmap->SetTransparentColor(clGreen);
    TButtonGlyph glyph;
    glyph.SetGlyphBitmap(bitmap.get());
    EXPECT_EQ(glyph.TransparentColor(), clGreen);
    for (TButtonState state : {bsUp, bsDown, bsExclusive}) {
        EXPECT_EQ(cellPixel(glyph, state, 3, 3), clNone) << state;
        EXPECT_EQ(cellPixel(glyph, state, 0, 19), clRed) << state;
    }
}

TEST_F(ButtonGlyphTest, CellsAreSharedPerSizeReusedLowestFirstAndTheCacheGoesWithTheLastGlyph) {
    // Holds only if no glyph is left over from an earlier test.
    ASSERT_EQ(sharedGlyphCache, nullptr);
    auto a = std::make_unique<TButtonGlyph>();
    auto b = std::make_unique<TButtonGlyph>();
    auto c = std::make_unique<TButtonGlyph>();
    EXPECT_NE(sharedGlyphCache, nullptr);
    for (auto* glyph : {a.get(), b.get(), c.get()}) {
        glyph->SetGlyphBitmap(strip({clRed}).get());
    }
    EXPECT_EQ(a->CellForState(bsUp), 0);
    EXPECT_EQ(b->CellForState(bsUp), 1);
    EXPECT_EQ(c->CellForState(bsUp), 2);
    // Not owned here: the pointer is good only while some glyph still has a cell in this list.
    TGlyphList* list = a->CellList();
    EXPECT_EQ(b->CellList(), list);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->UsedCount(), 3);

    // Frees slot 1 while the list lives on through the cells of a and c. The next cell requested
    // takes that slot again, so Count stays at 3 and does not grow to 4.
    b->DropCells();
    EXPECT_EQ(b->CellList(), nullptr);
    EXPECT_EQ(list->UsedCount(), 2);
    EXPECT_EQ(b->CellForState(bsExclusive), 1);
    EXPECT_EQ(list->Count(), 3);

    // A glyph of another size gets a list of its own.
    TButtonGlyph other;
    other.SetGlyphBitmap(strip({clRed}, 16).get());
    other.CellForState(bsUp);
    EXPECT_NE(other.CellList(), list);

    a.reset();
    b.reset();
    EXPECT_NE(sharedGlyphCache, nullptr);
    // With a and b gone, this was the last cell in use in the 20x20 list, so `list` must not be
    // used from here on.
    c->SetGlyphBitmap(nullptr);  // drops the last cell: the list goes
    EXPECT_EQ(c->CellList(), nullptr);
    c.reset();
    EXPECT_NE(sharedGlyphCache, nullptr);  // `other` still holds a list
    other.DropCells();
}

TEST_F(ButtonGlyphTest, TheCacheIsDestroyedWithTheLastGlyph) {
    {
        TButtonGlyph glyph;
        glyph.SetGlyphBitmap(strip({clRed}).get());
        glyph.CellForState(bsUp);
        // Read inside the block, while the glyph keeps the cache alive; after it the pointer is
        // null.
        EXPECT_FALSE(sharedGlyphCache->IsEmpty());
    }
    EXPECT_EQ(sharedGlyphCache, nullptr);
}

// Releasing slot 0 twice lowers the used count once, from 2 to 1, and slot 7, which was never
// handed out, is ignored. The next claim gets slot 0 back without the list growing.
TEST_F(ButtonGlyphTest, ReleasingAFreeSlotTwiceChangesNothing) {
    TGlyphList list(2, 2);
    auto image = makeBitmap(2, 2, clRed);
    EXPECT_EQ(list.StoreCell(*image, clDefault), 0);
    EXPECT_EQ(list.StoreCell(*image, clDefault), 1);
    list.ReleaseSlot(0);
    list.ReleaseSlot(0);
    list.ReleaseSlot(7);
    EXPECT_EQ(list.UsedCount(), 1);
    EXPECT_EQ(list.ClaimSlot(), 0);
    EXPECT_EQ(list.Count(), 2);
    // The list holds 2x2 cells, so an image 3 wide is refused with an exception.
    EXPECT_THROW(list.StoreCell(*makeBitmap(3, 2, clRed), clDefault), EInvalidOperation);
}

TEST_F(ButtonGlyphTest, AnEmptyOrTooNarrowStripMakesNoCell) {
    TButtonGlyph glyph;
    EXPECT_EQ(glyph.CellForState(bsUp), -1);
    auto surface = makeBitmap(4, 4, clBlack);
    glyph.DrawCell(surface->Canvas(), QPoint(0, 0), bsUp, false);
    EXPECT_EQ(pixelAt(surface->Image(), 0, 0), clBlack);

    // Three pixels shared among four images leave a width of 0 for each, so there is nothing to
    // make a cell from. The count is set after the bitmap, because setting a bitmap can change it.
    glyph.SetGlyphBitmap(makeBitmap(3, 5, clRed).get());
    glyph.ChangeNumGlyphs(4);
    EXPECT_EQ(glyph.CellForState(bsDisabled), -1);
    EXPECT_EQ(glyph.CellList(), nullptr);
}

TEST_F(ButtonGlyphTest, ChangingTheStripDropsTheCellsAndTellsTheOwner) {
    TButtonGlyph glyph;
    int changes = 0;
    glyph.OnChange = [&](TButtonGlyph* sender) {
        EXPECT_EQ(sender, &glyph);
        ++changes;
    };
    glyph.SetGlyphBitmap(strip({clRed, clGreen}).get());
    // The tally starts here, so the test does not depend on how many notices setting the strip
    // sends.
    const int before = changes;
    glyph.CellForState(bsUp);
    // Painting on the glyph's own bitmap counts as a change of the strip: one notice for brush and
    // fill together, and the cell made above is dropped. The next request builds it from the new
    // pixels, so (2, 2), inside the filled square, is blue.
    glyph.GlyphBitmap()->Canvas().Brush.Color = clBlue;
    glyph.GlyphBitmap()->Canvas().FillRect(QRect(1, 1, 5, 5));
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(glyph.StateCell(bsUp), -1);
    EXPECT_EQ(cellPixel(glyph, bsUp, 2, 2), clBlue);
    glyph.ChangeNumGlyphs(1);
    EXPECT_EQ(changes, before + 2);
    // The count is already 1, so no notice is sent.
    glyph.ChangeNumGlyphs(1);
    EXPECT_EQ(changes, before + 2);
}

}  // namespace
}  // namespace camar
