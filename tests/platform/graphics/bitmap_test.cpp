/*
 * Exercises a bitmap's size, pixel format, transparent colour, copying, loading and drawing,
 * mainly by reading single pixels back from its image. Pixels are changed through the bitmap's own
 * canvas, and changes are counted through OnChange. Several tests go on from the state left by
 * their earlier steps, so the order of the calls inside a test matters.
 */
#include "platform/graphics/bitmap.h"
#include "platform/base/errors.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

#include <QTemporaryDir>

namespace camar {
namespace {

using test::pixelAt;

// A bitmap of `w` x `h` in one colour with its bottom-left pixel in another.
std::unique_ptr<TBitmap> filled(int w, int h, TColor fill, TColor bottomLeft) {
    // The last row is h - 1, so the height has to be at least 1 for that pixel to exist.
    return test::makeBitmap(w, h, fill, {{0, h - 1, bottomLeft}});
}

TEST(Bitmap, TransparentColourFollowsItsMode) {
    auto bitmap = filled(4, 3, clRed, clLime);
    EXPECT_EQ(bitmap->TransparentMode(), tmAuto);
    // In automatic mode the colour is that of the bottom-left pixel, here (0, 2).
    EXPECT_EQ(bitmap->TransparentColor(), clLime);

    // Setting a colour also switches the mode to fixed; going back to automatic below drops blue
    // and reads the pixel again.
    bitmap->SetTransparentColor(clBlue);
    EXPECT_EQ(bitmap->TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap->TransparentColor(), clBlue);

    bitmap->SetTransparentMode(tmAuto);
    EXPECT_EQ(bitmap->TransparentColor(), clLime);

    bitmap->SetPixelFormat(pf1bit);
    EXPECT_TRUE(bitmap->Monochrome());
    // Converted to one bit, the lime pixel became white, and the automatic colour follows the
    // converted pixel.
    EXPECT_EQ(bitmap->TransparentColor(), clWhite);

    // Without pixels there is no bottom-left one to take a colour from.
    TBitmap empty;
    EXPECT_EQ(empty.TransparentColor(), clNone);
}

TEST(Bitmap, SizeChangesKeepTheTopLeftPixelsAndNotify) {
    TBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&](QObject*) { ++changes; };
    bitmap.SetSize(3, 2);
    EXPECT_EQ(pixelAt(bitmap.Image(), 2, 1), clWhite);
    bitmap.Canvas().Brush.Color = clRed;
    bitmap.Canvas().FillRect(QRect(0, 0, 1, 1));
    bitmap.SetSize(5, 4);
    EXPECT_EQ(pixelAt(bitmap.Image(), 0, 0), clRed);
    EXPECT_EQ(bitmap.Width(), 5);
    bitmap.SetSize(5, 4);
    // The first sizing, the fill and the growth to 5 x 4 count one each. Setting the brush colour
    // and repeating the same size count nothing.
    EXPECT_EQ(changes, 3);

    // A height of zero empties the bitmap but does not reset its width.
    bitmap.SetHeight(0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 5);
}

TEST(Bitmap, DrawingOnAOneBitBitmapKeepsItOneBit) {
    TBitmap bitmap;
    bitmap.SetSize(8, 8);
    bitmap.SetPixelFormat(pf1bit);
    bitmap.Canvas().Brush.Color = clBlack;
    // The filled square covers 2 to 4 both ways, so (3, 3) lies inside and (1, 1) just outside.
    bitmap.Canvas().FillRect(QRect(2, 2, 3, 3));
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_Mono);
    EXPECT_EQ(pixelAt(bitmap.Image(), 3, 3), clBlack);
    EXPECT_EQ(pixelAt(bitmap.Image(), 1, 1), clWhite);
}

TEST(Bitmap, AssignCopiesPixelsAndTransparencySettings) {
    auto source = filled(4, 4, clRed, clLime);
    source->SetTransparent(true);
    // The bottom-left pixel is lime, so a copy that lost the fixed mode would answer lime and not
    // red.
    source->SetTransparentColor(clRed);
    TBitmap copy;
    int changes = 0;
    copy.OnChange = [&](QObject*) { ++changes; };
    copy.Assign(source.get());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    EXPECT_EQ(copy.TransparentColor(), clRed);

    // The copy is independent of its source.
    source->Canvas().Brush.Color = clBlue;
    source->Canvas().FillRect(QRect(0, 0, 4, 4));
    EXPECT_EQ(pixelAt(copy.Image(), 1, 1), clRed);

    // Assigning null empties a bitmap and notifies once, whereas a font refuses it with an error,
    // as the next test shows.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(changes, 2);
}

TEST(Bitmap, AssignFromAnotherClassFailsNamingBothClasses) {
    TBitmap bitmap;
    TFont font;
    try {
        bitmap.Assign(&font);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a TFont to a TBitmap"));
    }
    try {
        font.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a nil to a TFont"));
    }
}

TEST(Bitmap, DrawsScaledAndLeavesItsTransparentColourUndrawn) {
    auto picture = filled(2, 2, clRed, clLime);  // bottom-left lime
    TBitmap target;
    target.SetSize(4, 4);
    target.Canvas().Brush.Color = clBlue;
    target.Canvas().FillRect(QRect(0, 0, 4, 4));

    target.Canvas().StretchDraw(QRect(0, 0, 4, 4), *picture);
    EXPECT_EQ(pixelAt(target.Image(), 0, 3), clLime);

    target.Canvas().FillRect(QRect(0, 0, 4, 4));
    picture->SetTransparent(true);
    // Each source pixel becomes a 2 x 2 block. The lime one at (0, 1) covers columns 0 and 1 of
    // rows 2 and 3, so blue stays at (0, 3) and (1, 2), while (2, 2) belongs to a red block.
    target.Canvas().StretchDraw(QRect(0, 0, 4, 4), *picture);
    EXPECT_EQ(pixelAt(target.Image(), 0, 0), clRed);
    EXPECT_EQ(pixelAt(target.Image(), 3, 0), clRed);
    EXPECT_EQ(pixelAt(target.Image(), 0, 3), clBlue);
    EXPECT_EQ(pixelAt(target.Image(), 1, 2), clBlue);
    EXPECT_EQ(pixelAt(target.Image(), 2, 2), clRed);

    // Drawn again after its colour or its pixels changed, the new transparent pixels are left out.
    picture->SetTransparentColor(clRed);
    target.Canvas().FillRect(QRect(0, 0, 4, 4));
    target.Canvas().StretchDraw(QRect(0, 0, 4, 4), *picture);
    EXPECT_EQ(pixelAt(target.Image(), 0, 0), clBlue);
    EXPECT_EQ(pixelAt(target.Image(), 0, 3), clLime);
    // This turns the lime pixel red, the transparent colour by now, so its block must stay blue. A
    // mask kept from the previous draw would still paint it.
    picture->Canvas().Brush.Color = clRed;
    picture->Canvas().FillRect(QRect(0, 1, 1, 1));
    target.Canvas().FillRect(QRect(0, 0, 4, 4));
    target.Canvas().StretchDraw(QRect(0, 0, 4, 4), *picture);
    EXPECT_EQ(pixelAt(target.Image(), 0, 3), clBlue);
}

TEST(Bitmap, LoadsAFileAndReportsOneThatCannotBeRead) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.png"));
    QImage image(5, 3, QImage::Format_Mono);
    image.fill(0);
    ASSERT_TRUE(image.save(good));
    const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
    {
        // The end of this block closes the file, which puts its text on disk before it is loaded.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    TBitmap bitmap;
    bitmap.LoadFromFile(good);
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap.SourceName, good);

    // One file exists but holds no picture, the other does not exist; both end in the same error
    // naming the path.
    for (const QString& name : {broken, dir.filePath(QStringLiteral("missing.bmp"))}) {
        try {
            bitmap.LoadFromFile(name);
            FAIL() << "no error for " << name.toStdString();
        } catch (const EInvalidGraphic& error) {
            EXPECT_TRUE(error.Message().contains(name));
        }
        // A failed load leaves the picture loaded before in place.
        EXPECT_EQ(bitmap.Width(), 5);
    }
}

}  // namespace
}  // namespace camar
