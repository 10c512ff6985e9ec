/*
 * Checks the copying, change reports and progress reports of a TPicture, using a TBitmap and a
 * second kind of graphic defined here. The tests set callbacks on the picture, then act on the
 * graphic it holds, since the picture works on a copy and the object passed in plays no further
 * part.
 */
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/picture.h"

#include "../support/qt_test_support.h"

namespace camar {
namespace {

// A graphic of another kind that reports loading progress.
class ProgressiveGraphic : public TGraphic {
public:
    // Differs from the bitmap sizes used below, so a width of 7 shows that the picture holds this
    // graphic.
    int Width() const override { return 7; }
    int Height() const override { return 5; }
    bool Empty() const override { return false; }
    void Draw(TCanvas&, const QRect&) const override {}
    // A new object is a full copy, as the class has no state of its own; a field added here would
    // have to be copied too.
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<ProgressiveGraphic>(); }
    // Stands in for a decoder at work: the 40 and the true are what the progress test expects to
    // receive.
    void decodeSome() { Progress(psRunning, 40, true, QRect(0, 0, 7, 2), QStringLiteral("decoding")); }
};

TEST(Picture, HoldsCopiesAndReportsEveryAssignment) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &picture);
        ++changes;
    };
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);

    TBitmap bitmap;
    bitmap.SetSize(6, 4);
    picture.Assign(&bitmap);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picture.Width(), 6);
    // The picture must hold another object, as `bitmap` is a local that it does not own.
    EXPECT_NE(picture.Graphic(), &bitmap);

    TPicture other;
    picture.Assign(&other);  // an empty picture empties this one
    EXPECT_TRUE(picture.Empty());
    picture.Assign(&other);  // nothing changed, still reported
    EXPECT_EQ(changes, 3);
}

TEST(Picture, PassesOnChangesOfItsGraphic) {
    TPicture picture;
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    // Comes before OnChange is set and so is not counted; the two changes are the fill and the
    // first SetTransparent.
    picture.SetGraphic(&bitmap);
    int changes = 0;
    picture.OnChange = [&](QObject*) { ++changes; };
    picture.Bitmap()->Canvas().FillRect(QRect(0, 0, 1, 1));
    picture.Graphic()->SetTransparent(true);
    picture.Graphic()->SetTransparent(true);
    EXPECT_EQ(changes, 2);
}

TEST(Picture, BitmapReplacesAGraphicOfAnotherKind) {
    TPicture picture;
    EXPECT_EQ(picture.Bitmap()->Width(), 0);
    // The call to Bitmap() above has given the picture a bitmap, so it is no longer empty, even at
    // width 0.
    EXPECT_FALSE(picture.Empty());

    ProgressiveGraphic other;
    picture.SetGraphic(&other);
    EXPECT_EQ(qobject_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 7);
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(picture.Graphic(), bitmap);
    EXPECT_TRUE(bitmap->Empty());
}

TEST(Picture, PassesOnProgressWithItselfAsSender) {
    TPicture picture;
    ProgressiveGraphic source;
    picture.SetGraphic(&source);
    QObject* sender = nullptr;
    int percent = -1;
    bool redraw = false;
    picture.OnProgress = [&](QObject* s, TProgressStage, int p, bool r, const QRect&, const QString&) {
        sender = s;
        percent = p;
        redraw = r;
    };
    // A static_cast because the class has no Q_OBJECT, which qobject_cast needs; it relies on
    // Clone() keeping the type.
    static_cast<ProgressiveGraphic*>(picture.Graphic())->decodeSome();
    EXPECT_EQ(sender, &picture);
    EXPECT_EQ(percent, 40);
    EXPECT_TRUE(redraw);
}

TEST(Picture, AFileThatCannotBeReadLeavesThePictureAsItWas) {
    TPicture picture;
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    picture.Assign(&bitmap);
    // The load must fail before the held graphic is replaced, so the width of 2 survives the
    // exception.
    EXPECT_THROW(picture.LoadFromFile(QStringLiteral("/nonexistent/picture.bmp")), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 2);
}

}  // namespace
}  // namespace camar
