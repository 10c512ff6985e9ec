/*
 * Checks the coordinates that layoutLabel works out for the lines of a label and its optional
 * picture, without drawing anything. Most of the work is in a table: each row adjusts a fresh text
 * style and image style, then gives the line widths, the picture size and the expected points.
 * Separate tests cover an area away from the origin and a text so long that its positions no
 * longer fit an int.
 */
#include "controls/label_layout.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <functional>
#include <limits>
#include <vector>

namespace camar::ZemCompo {
namespace {

// A 200 x 100 area, lines 10 pixels high with the default line feed of 4 (pitch 14).
struct LayoutCase {
    const char* name;
    std::function<void(TStylePlus&, TImagePlus&)> configure;
    QList<int> lineWidths;
    QSize picture;
    QList<QPoint> lines;
    QPoint pictureAt;  // checked when there is a picture
};

// Setting the margin is enough, since a new TImagePlus is already docked, left-aligned and
// vertically centred.
void dockedLeft(TStylePlus&, TImagePlus& image) { image.GetMargin()->SetLeft(6); }

// In the first row the block is 50 wide and 2 * 14 - 4 = 24 high, as the last line has no feed
// after it. It starts at (200 - 50) / 2 = 75 and (100 - 24) / 2 = 38. The shorter line is centred
// within the block at 75 + (50 - 30) / 2 = 85, one pitch lower at 52.
const std::vector<LayoutCase> kCases = {
    {"centred block, lines centred against each other",
     [](TStylePlus&, TImagePlus&) {},
     {50, 30},
     {},
     {{75, 38}, {85, 52}},
     {}},
    {"style margins on the left and top",
     [](TStylePlus& s, TImagePlus&) {
         s.SetAlignment(PA_LEFT);
         s.SetLayout(PL_TOP);
         s.GetMargin()->SetLeft(5);
         s.GetMargin()->SetTop(3);
     },
     {50, 30},
     {},
     {{5, 3}, {5, 17}},
     {}},
    {"style margins on the right and bottom",
     [](TStylePlus& s, TImagePlus&) {
         s.SetAlignment(PA_RIGHT);
         s.SetLayout(PL_BOTTOM);
         s.GetMargin()->SetRight(5);
         s.GetMargin()->SetBottom(2);
     },
     {50, 30},
     {},
     {{145, 74}, {165, 88}},
     {}},
    {"picture docked left: one centred block, lines left-aligned",
     dockedLeft,
     {50, 30},
     {20, 16},
     {{88, 38}, {88, 52}},
     {62, 42}},
    {"picture docked right: lines right-aligned",
     [](TStylePlus&, TImagePlus& i) {
         // Text, margin and picture are centred as one: 50 + 3 + 20 = 73, and (200 - 73) / 2
         // rounds down to 63. The picture follows at 63 + 50 + 3 = 116.
         i.SetAlignment(PA_RIGHT);
         i.GetMargin()->SetRight(3);
     },
     {50, 30},
     {20, 16},
     {{63, 38}, {83, 52}},
     {116, 42}},
    {"picture docked on top",
     [](TStylePlus&, TImagePlus& i) {
         // Stacked, the height is 16 + 2 + 24 = 42, so the picture starts at (100 - 42) / 2 = 29
         // and the text at 29 + 16 + 2 = 47.
         i.SetAlignment(PA_CENTER);
         i.SetLayout(PL_TOP);
         i.GetMargin()->SetTop(2);
     },
     {50, 30},
     {20, 16},
     {{75, 47}, {85, 61}},
     {90, 29}},
    {"picture docked below",
     [](TStylePlus&, TImagePlus& i) {
         i.SetAlignment(PA_CENTER);
         i.SetLayout(PL_BOTTOM);
         i.GetMargin()->SetBottom(4);
     },
     {50, 30},
     {20, 16},
     {{75, 28}, {85, 42}},
     {90, 56}},
    {"no lines: a block 0 wide and -LineFeed high", [](TStylePlus&, TImagePlus&) {}, {}, {20, 16}, {}, {90, 42}},
    {"picture not docked: against the area with its margins",
     [](TStylePlus&, TImagePlus& i) {
         // Undocked, the picture no longer moves the text: the lines stay where they are without a
         // picture.
         i.SetDock(false);
         i.SetAlignment(PA_RIGHT);
         i.SetLayout(PL_BOTTOM);
         i.GetMargin()->SetRight(5);
         i.GetMargin()->SetBottom(7);
     },
     {50, 30},
     {20, 16},
     {{75, 38}, {85, 52}},
     {175, 77}},
    {"picture not docked and centred: margins ignored",
     [](TStylePlus&, TImagePlus& i) {
         i.SetDock(false);
         i.SetAlignment(PA_CENTER);
         i.SetLayout(PL_TOP);
         // Has no effect on the centred x, (200 - 20) / 2 = 90, whereas the top margin below still
         // sets y to 4.
         i.GetMargin()->SetLeft(30);
         i.GetMargin()->SetTop(4);
     },
     {50, 30},
     {20, 16},
     {{75, 38}, {85, 52}},
     {90, 4}},
    {"90 degrees: line 0 leftmost, reading upward",
     [](TStylePlus& s, TImagePlus&) { s.SetRotation(PR_90); },
     {50, 30},
     {},
     {{88, 75}, {102, 65}},
     {}},
    {"90 degrees at the top",
     [](TStylePlus& s, TImagePlus&) {
         // Turned by 90 degrees the block is 24 wide and 50 high, and a point marks where a line
         // starts, at its lower end. Against the top edge the lines therefore start at y = 50 and
         // y = 30, their own widths.
         s.SetRotation(PR_90);
         s.SetLayout(PL_TOP);
     },
     {50, 30},
     {},
     {{88, 50}, {102, 30}},
     {}},
    {"180 degrees: line 0 at the bottom",
     [](TStylePlus& s, TImagePlus&) { s.SetRotation(PR_180); },
     {50, 30},
     {},
     {{125, 61}, {115, 47}},
     {}},
    {"180 degrees on the left",
     [](TStylePlus& s, TImagePlus&) {
         s.SetRotation(PR_180);
         s.SetAlignment(PA_LEFT);
     },
     {50, 30},
     {},
     {{50, 61}, {30, 47}},
     {}},
    {"270 degrees: line 0 rightmost, reading downward",
     [](TStylePlus& s, TImagePlus&) { s.SetRotation(PR_270); },
     {50, 30},
     {},
     {{112, 25}, {98, 35}},
     {}},
    {"270 degrees at the bottom",
     [](TStylePlus& s, TImagePlus&) {
         // Reading downward, the lines start at their upper ends: 100 - 50 = 50 and 100 - 30 = 70.
         s.SetRotation(PR_270);
         s.SetLayout(PL_BOTTOM);
     },
     {50, 30},
     {},
     {{112, 50}, {98, 70}},
     {}},
};

TEST(LabelLayout, PlacesThePictureAndEveryLine) {
    for (const LayoutCase& c : kCases) {
        // New styles for each row, so that no setting carries over from the row before.
        TStylePlus style;
        TImagePlus image;
        c.configure(style, image);
        const LabelLayout layout = layoutLabel({QRect(0, 0, 200, 100), c.lineWidths, 10, c.picture}, style, image);
        EXPECT_EQ(layout.lines, c.lines) << c.name;
        if (!c.picture.isEmpty()) {
            EXPECT_EQ(layout.picture, c.pictureAt) << c.name;
        }
    }
}

TEST(LabelLayout, TheAreaNeedNotStartAtTheOrigin) {
    TStylePlus style;
    TImagePlus image;
    // This area shares its centre with the 200 x 100 one, so the lines match the first table row:
    // 8 + (184 - 50) / 2 = 75 and 8 + (84 - 24) / 2 = 38.
    const LabelLayout layout = layoutLabel({QRect(8, 8, 184, 84), {50, 30}, 10, {}}, style, image);
    EXPECT_EQ(layout.lines, (QList<QPoint>{{75, 38}, {85, 52}}));
    EXPECT_EQ(layout.block, QRect(75, 38, 50, 24));
}

// A long text at the largest line feed runs far beyond an int of pixels: the lines still follow
// each other downward, those beyond any surface held at its far side.
TEST(LabelLayout, ALongTextAtTheLargestLineFeedKeepsItsLinesInOrder) {
    TStylePlus style;
    style.SetLineFeed(std::numeric_limits<int>::max());
    style.SetLayout(PL_TOP);
    TImagePlus image;
    // With a pitch above two thousand million, already the second line is near the limit of an
    // int, and 100000 of them are far past it.
    const QList<int> widths(100000, 10);
    const LabelLayout layout = layoutLabel({QRect(0, 0, 200, 100), widths, 10, {}}, style, image);
    ASSERT_EQ(layout.lines.size(), widths.size());
    EXPECT_EQ(layout.lines[0].y(), 0);
    EXPECT_GT(layout.lines[1].y(), layout.lines[0].y());
    for (qsizetype j = 1; j < layout.lines.size(); ++j) {
        // Equal positions are allowed here, because lines held at the far side can share one y; a
        // wrapped sum would show up as a step back.
        ASSERT_GE(layout.lines[j].y(), layout.lines[j - 1].y()) << j;
    }
}

}  // namespace
}  // namespace camar::ZemCompo
