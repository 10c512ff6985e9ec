/*
 * Builds small strips of 2 x 2 cells and checks what a TImageList makes of them: how strips are
 * cut and masked, how cells are drawn, replaced and copied out, and how changes reach a
 * TChangeLink. The pixel (1, 1) of a cell can have a colour of its own, so a test tells masked
 * from opaque by reading it beside another pixel of the cell, from Cell() or after drawing to a
 * bitmap.
 */
#include "platform/graphics/image_list.h"
#include "platform/base/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

namespace camar {
namespace {

using test::pixelAt;

// Cells of 2 x 2 side by side, cell k filled with colours[k], and the pixel (1, 1) of every
// cell in `key`.
std::unique_ptr<TBitmap> strip(std::initializer_list<TColor> colors, TColor key) {
    auto bitmap = std::make_unique<TBitmap>();
    QImage image(2 * static_cast<int>(colors.size()), 2, QImage::Format_RGB32);
    int left = 0;
    for (TColor c : colors) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                image.setPixelColor(left + x, y, colorToQColor(c));
            }
        }
        // Overwrites part of the fill, so it must come after the loops; three colours give a 6 x 2
        // image with key pixels at x = 1, 3 and 5.
        image.setPixelColor(left + 1, 1, colorToQColor(key));
        left += 2;
    }
    bitmap->SetImage(image);
    return bitmap;
}

std::unique_ptr<TBitmap> target(TColor fill) { return test::makeBitmap(4, 4, fill); }

TEST(ImageList, AddMaskedCutsAStripIntoCellsMaskedByColour) {
    TImageList list(2, 2);
    auto source = strip({clRed, clLime, clBlue}, clYellow);
    EXPECT_EQ(list.AddMasked(*source, clYellow), 0);
    EXPECT_EQ(list.Count(), 3);
    // The result is the index of the first new cell, so the second strip of three starts at 3.
    // With red as the mask colour, cell 3 keeps only its yellow pixel opaque.
    EXPECT_EQ(list.AddMasked(*source, clDefault), 3);  // clDefault: the bottom-left pixel (red)
    EXPECT_EQ(list.Count(), 6);

    EXPECT_EQ(qAlpha(list.Cell(1).pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(list.Cell(1).pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(list.Cell(3).pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(list.Cell(3).pixel(1, 1)), 255);
}

TEST(ImageList, AddsWithAMaskBitmapWhoseWhitePixelsAreTransparent) {
    TImageList list(2, 2);
    auto mask = strip({clBlack}, clWhite);
    list.Add(*strip({clRed}, clRed), mask.get());
    // With no mask bitmap the whole cell stays opaque.
    list.Add(*strip({clRed}, clRed), nullptr);
    EXPECT_EQ(qAlpha(list.Cell(0).pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(list.Cell(0).pixel(0, 1)), 255);
    EXPECT_EQ(qAlpha(list.Cell(1).pixel(1, 1)), 255);
}

TEST(ImageList, DrawsTransparentOrOverABackgroundColour) {
    TImageList list(2, 2);
    list.AddMasked(*strip({clRed}, clYellow), clYellow);
    struct Case {
        TColor background;
        unsigned style;
        TColor atKey;
    };
    // The background fills the masked pixel only when a colour is given and the style is
    // ILD_NORMAL; in the other cases the blue surface shows through.
    const Case cases[] = {
        {clNone, ILD_TRANSPARENT, clBlue},
        {clLime, ILD_TRANSPARENT, clBlue},
        {clNone, ILD_NORMAL, clBlue},
        {clLime, ILD_NORMAL, clLime},
    };
    for (const Case& c : cases) {
        auto surface = target(clBlue);
        // Drawn at (1, 1), the cell covers 1 to 2 on both axes: its masked pixel falls on (2, 2),
        // and (3, 3) lies just outside.
        list.DrawEx(surface->Canvas(), 1, 1, 0, c.background, c.style);
        EXPECT_EQ(pixelAt(surface->Image(), 1, 1), clRed);
        EXPECT_EQ(pixelAt(surface->Image(), 2, 2), c.atKey);
        EXPECT_EQ(pixelAt(surface->Image(), 3, 3), clBlue);
    }
    auto surface = target(clBlue);
    // The list holds one cell, so index 5 is out of range: the call draws nothing and does not
    // throw.
    list.Draw(surface->Canvas(), 0, 0, 5);
    EXPECT_EQ(pixelAt(surface->Image(), 0, 0), clBlue);
}

TEST(ImageList, RefusesImagesOfTheWrongSize) {
    TImageList list(2, 2);
    list.AddMasked(*strip({clRed}, clRed), clNone);
    auto wide = strip({clRed, clRed}, clRed);
    TBitmap small;
    small.SetSize(1, 2);

    EXPECT_THROW(list.AddMasked(small, clNone), EInvalidOperation);
    try {
        list.ReplaceMasked(0, *wide, clNone);
        FAIL() << "no error";
    } catch (const EInvalidOperation& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Unable to Replace Image"));
    }
    // Index 1 is one past the only cell: replacing does not append.
    EXPECT_THROW(list.Replace(1, *strip({clLime}, clLime), nullptr), EInvalidOperation);
    list.ReplaceMasked(0, *strip({clLime}, clLime), clNone);
    EXPECT_EQ(pixelAt(list.Cell(0), 0, 0), clLime);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ImageList, GetBitmapCopiesACellOverWhite) {
    TImageList list(2, 2);
    list.AddMasked(*strip({clRed}, clYellow), clYellow);
    TBitmap image;
    // The target starts without a size and takes that of the cell.
    list.GetBitmap(0, image);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(pixelAt(image.Image(), 0, 0), clRed);
    EXPECT_EQ(pixelAt(image.Image(), 1, 1), clWhite);
}

TEST(ImageList, ChangeLinksHearEveryChangeUntilEitherSideIsGone) {
    auto list = std::make_unique<TImageList>(2, 2);
    int heard = 0;
    QObject* sender = nullptr;
    {
        TChangeLink link;
        link.OnChange = [&](QObject* s) {
            ++heard;
            sender = s;
        };
        list->RegisterChanges(&link);
        EXPECT_EQ(link.Sender(), list.get());
        list->AddMasked(*strip({clRed}, clRed), clNone);
        // A new width empties the list and is reported once, the second report after that of
        // AddMasked.
        list->SetWidth(4);
        EXPECT_EQ(list->Count(), 0);
        EXPECT_EQ(heard, 2);
        EXPECT_EQ(sender, list.get());
    }
    list->Clear();  // the destroyed link is no longer called
    EXPECT_EQ(heard, 2);

    TChangeLink survivor;
    list->RegisterChanges(&survivor);
    // The link outlives the list here, so its pointer to the list must be cleared or it would
    // dangle.
    list.reset();
    EXPECT_EQ(survivor.Sender(), nullptr);
}

}  // namespace
}  // namespace camar
