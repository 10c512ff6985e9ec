#include "platform/graphics/rotated_text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

#include <QFontMetrics>

#include <vector>

namespace camar {
namespace {

using test::pixelAt;

QRect blackInk(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixelAt(image, x, y) == clBlack) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// "M" followed by blanks: the ink sits at the start of the cell, which shows the reading
// direction; the cell as a whole must lie on the side a turned font puts it.
TEST(RotatedText, TurnsTheCellAboutItsTopLeftCorner) {
    const QString text = QStringLiteral("M       ");
    struct Case {
        int escapement;
        const char* name;
    };
    const std::vector<Case> cases = {{0, "0"}, {900, "90"}, {1800, "180"}, {2700, "270"}};
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(200, 200);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Font.SetColor(clBlack);
        canvas.Brush.Style = bsClear;
        const int w = canvas.TextWidth(text);
        const int h = canvas.TextHeight(text);
        RotatedTextOut(canvas, 100, 100, text, c.escapement);
        const QRect ink = blackInk(bitmap.Image());
        ASSERT_FALSE(ink.isNull()) << c.name;
        QRect cell;
        switch (c.escapement) {
            case 0:  // rightward, cell below
                cell = QRect(100, 100, w, h);
                EXPECT_LT(ink.right(), 100 + w / 2) << c.name;
                break;
            case 900:  // upward, cell to the right
                cell = QRect(100, 100 - w, h, w);
                EXPECT_GT(ink.top(), 100 - w / 2) << c.name;
                break;
            case 1800:  // leftward, cell above
                cell = QRect(100 - w, 100 - h, w, h);
                EXPECT_GT(ink.left(), 100 - w / 2) << c.name;
                break;
            default:  // downward, cell to the left
                cell = QRect(100 - h, 100, h, w);
                EXPECT_LT(ink.bottom(), 100 + w / 2) << c.name;
                break;
        }
        EXPECT_TRUE(cell.contains(ink)) << c.name;
    }
}

TEST(RotatedText, ASolidBrushFillsTheTurnedCell) {
    TBitmap bitmap;
    bitmap.SetSize(60, 60);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    const int w = canvas.TextWidth(QStringLiteral("ab"));
    const int h = canvas.TextHeight(QStringLiteral("ab"));
    RotatedTextOut(canvas, 30, 30, QStringLiteral("ab"), 900);
    EXPECT_EQ(test::countColor(bitmap.Image(), QRect(30, 30 - w, h, w), clRed) +
                  test::countColor(bitmap.Image(), QRect(30, 30 - w, h, w), canvas.Font.Color()),
              w * h);
}

}  // namespace
}  // namespace camar
