/*
 * Checks that a TPicture keeps its own copy of a graphic and passes on what that copy reports
 * under the picture's name. Callbacks set on the picture count or record the reports while a test
 * assigns to it or works on the graphic it holds.
 */
#include "platform/graphics/picture.h"
#include "platform/base/errors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

namespace camar {
namespace {

using test::StubGraphic;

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
    EXPECT_NE(picture.Graphic(), &bitmap);

    TPicture other;
    picture.Assign(&other);  // an empty picture empties this one
    EXPECT_TRUE(picture.Empty());
    picture.Assign(&other);  // nothing changed, still reported
    // One report for the bitmap and one for each of the two empty assignments.
    EXPECT_EQ(changes, 3);
}

TEST(Picture, PassesOnChangesOfItsGraphic) {
    TPicture picture;
    TBitmap bitmap;
    bitmap.SetSize(3, 3);
    // Done before OnChange is set, so it is not counted. The fill and the first SetTransparent
    // make the two changes; setting the same value again reports nothing.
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
    // Asking an empty picture for its bitmap puts one of width 0 in place, and from then on the
    // picture holds a graphic and is not Empty().
    EXPECT_EQ(picture.Bitmap()->Width(), 0);
    EXPECT_FALSE(picture.Empty());

    StubGraphic other;
    picture.SetGraphic(&other);
    EXPECT_EQ(qobject_cast<TBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 4);
    // The stub is dropped, not converted, so the new bitmap has no content.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(picture.Graphic(), bitmap);
    EXPECT_TRUE(bitmap->Empty());
}

TEST(Picture, PassesOnProgressWithItselfAsSender) {
    TPicture picture;
    StubGraphic source;
    picture.SetGraphic(&source);
    QObject* sender = nullptr;
    int percent = -1;
    bool redraw = false;
    picture.OnProgress = [&](QObject* s, TProgressStage, int p, bool r, const QRect&, const QString&) {
        sender = s;
        percent = p;
        redraw = r;
    };
    // The report has to come from the graphic the picture holds, not from `source`.
    static_cast<StubGraphic*>(picture.Graphic())->report(40, true);
    EXPECT_EQ(sender, &picture);
    EXPECT_EQ(percent, 40);
    EXPECT_TRUE(redraw);
}

TEST(Picture, AFileThatCannotBeReadLeavesThePictureAsItWas) {
    TPicture picture;
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    picture.Assign(&bitmap);
    EXPECT_THROW(picture.LoadFromFile(QStringLiteral("/nonexistent/picture.bmp")), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 2);
}

}  // namespace
}  // namespace camar
