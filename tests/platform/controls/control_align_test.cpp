/*
 * Checks AlignControls, which lays out the children of a widget within its area by their "Align"
 * property.
 */
#include "platform/controls/control_align.h"

#include "support/qt_test_support.h"

#include <vector>

namespace camar {
namespace {

// A plain widget with an Align property.
QWidget* alignedBox(QWidget* parent, TAlign align, QRect bounds) {
    auto* box = new QWidget(parent);
    // QWidget declares no such property, so Qt stores this as a dynamic one on the box.
    box->setProperty("Align", QVariant::fromValue(align));
    box->setGeometry(bounds);
    return box;
}

TEST(ControlAlign, SidesTakeWhatIsLeftInTheirOrderAndClientTakesTheRest) {
    QWidget parent;
    parent.resize(100, 80);
    auto* client = alignedBox(&parent, alClient, QRect(5, 5, 5, 5));
    auto* left = alignedBox(&parent, alLeft, QRect(50, 50, 10, 10));
    auto* top = alignedBox(&parent, alTop, QRect(0, 40, 10, 12));
    auto* bottom = alignedBox(&parent, alBottom, QRect(0, 0, 10, 8));
    auto* right = alignedBox(&parent, alRight, QRect(0, 0, 20, 10));
    auto* secondTop = alignedBox(&parent, alTop, QRect(0, 0, 10, 5));
    auto* free = alignedBox(&parent, alNone, QRect(1, 2, 3, 4));
    auto* hidden = alignedBox(&parent, alTop, QRect(0, 0, 10, 30));
    // The parent is never shown, so no child is on screen; the explicit hide() is what sets this
    // box apart. Were it counted, it would take 30 more rows.
    hidden->hide();
    AlignControls(&parent);
    // Tops and bottom go first, though `left` was created before them: 12 and 5 rows above and 8
    // below leave rows 17 to 71, 55 in all. The sides take 10 and 20 columns of those, and the
    // client gets the remaining 70.
    EXPECT_EQ(top->geometry(), QRect(0, 0, 100, 12));
    EXPECT_EQ(secondTop->geometry(), QRect(0, 12, 100, 5));
    EXPECT_EQ(bottom->geometry(), QRect(0, 72, 100, 8));
    EXPECT_EQ(left->geometry(), QRect(0, 17, 10, 55));
    EXPECT_EQ(right->geometry(), QRect(80, 17, 20, 55));
    EXPECT_EQ(client->geometry(), QRect(10, 17, 70, 55));
    EXPECT_EQ(free->geometry(), QRect(1, 2, 3, 4));
    // A null parent is accepted and does nothing.
    AlignControls(nullptr);
}

}  // namespace
}  // namespace camar
