#include "controls/label_layout.h"

#include "platform/base/value_limits.h"

#include <algorithm>

namespace camar::ZemCompo {
namespace {

// The layout is worked out in 64 bits: a line pitch times a line count overflows an int for a
// long text with a large line feed. What it hands out is brought back into int, with room to
// add an offset of the pixel range: beyond twice that range a point lies off any surface.
using Wide = qint64;

int narrowed(Wide value) { return static_cast<int>(std::clamp<Wide>(value, -2 * kMaxPixels, 2 * kMaxPixels)); }

// A rectangle with exclusive right and bottom edges, which may be empty or inverted (a block
// of no lines is -LineFeed high).
struct Box {
    Wide Left = 0;
    Wide Top = 0;
    Wide Right = 0;
    Wide Bottom = 0;

    Wide width() const { return Right - Left; }
    Wide height() const { return Bottom - Top; }
    void offset(Wide dx, Wide dy) {
        Left += dx;
        Right += dx;
        Top += dy;
        Bottom += dy;
    }
    QRect toRect() const {
        return QRect(QPoint(narrowed(Left), narrowed(Top)), QSize(narrowed(width()), narrowed(height())));
    }
};

Box boxOf(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Where something `size` long starts on one axis of [near, far): against the near edge (plus
// `nearMargin`), centred, or against the far edge (less `farMargin`). `choice` is an int, not an
// enumeration, because one function serves both axes: PlusAlignment (PA_LEFT, PA_CENTER,
// PA_RIGHT) and PlusLayout (PL_TOP, PL_CENTER, PL_BOTTOM) both count 0 near, 1 centre, 2 far.
Wide startAt(int choice, Wide near, Wide far, Wide size, Wide nearMargin = 0, Wide farMargin = 0) {
    switch (choice) {
        case 0:
            return near + nearMargin;
        case 1:
            return near + (far - near - size) / 2;
        default:
            return far - size - farMargin;
    }
}

// The same for text running backwards along the axis, whose reference point is its far end;
// `choice` as for startAt.
Wide endAt(int choice, Wide near, Wide far, Wide size) {
    switch (choice) {
        case 0:
            return near + size;
        case 1:
            return far - (far - near - size) / 2;
        default:
            return far;
    }
}

// The style stores any rotation; one outside the four quarter turns paints as PR_0.
PlusRotation paintedRotation(PlusRotation rotation) { return rotation <= PR_270 ? rotation : PR_0; }

}  // namespace

int escapementOf(PlusRotation rotation) { return static_cast<int>(paintedRotation(rotation)) * 900; }

LabelLayout layoutLabel(const LabelMeasure& measure, TStylePlus& style, TImagePlus& image) {
    const Box area = boxOf(measure.area);
    const int count = static_cast<int>(measure.lineWidths.size());
    const Wide maxW =
        std::max(0, count == 0 ? 0 : *std::max_element(measure.lineWidths.begin(), measure.lineWidths.end()));
    const Wide pitch = Wide{measure.lineHeight} + style.LineFeed();
    const Wide textH = count * pitch - style.LineFeed();
    const PlusRotation rotation = paintedRotation(style.Rotation());
    const bool upright = rotation == PR_0 || rotation == PR_180;

    // How lines align inside the text rectangle. hA, an alignment, serves horizontal and upside-down
    // text (PR_0, PR_180); vL, a layout, serves vertical text (PR_90, PR_270), whose lines run
    // along the vertical axis. Both start as the style's own and a docked picture overrides them,
    // so the lines hug the picture's side; the block itself is still placed by the style's
    // Alignment and Layout, never by hA and vL.
    PlusAlignment hA = style.Alignment();
    PlusLayout vL = style.Layout();
    Box block{area.Left, area.Top, area.Left + (upright ? maxW : textH), area.Top + (upright ? textH : maxW)};
    Box text = block;

    const Wide pw = measure.picture.width();
    const Wide ph = measure.picture.height();
    const bool hasPicture = !measure.picture.isEmpty();
    TMarginPlus& imageMargin = *image.GetMargin();
    if (hasPicture && image.Dock()) {
        if (image.Alignment() == PA_LEFT) {
            text.offset(pw + imageMargin.Left(), 0);
            block.Right += pw + imageMargin.Left();
            hA = PA_LEFT;
        } else if (image.Alignment() == PA_RIGHT) {
            block.Right += pw + imageMargin.Right();
            hA = PA_RIGHT;
        }
        if (image.Layout() == PL_TOP) {
            text.offset(0, ph + imageMargin.Top());
            block.Bottom += ph + imageMargin.Top();
            vL = PL_TOP;
        } else if (image.Layout() == PL_BOTTOM) {
            block.Bottom += ph + imageMargin.Bottom();
            vL = PL_BOTTOM;
        }
    }

    const TMarginPlus& margin = *style.GetMargin();
    // The block starts at the area's top-left corner; it moves by where it should start in a
    // room as large as the area.
    const Wide dx = startAt(style.Alignment(), 0, area.width(), block.width(), margin.Left(), margin.Right());
    const Wide dy = startAt(style.Layout(), 0, area.height(), block.height(), margin.Top(), margin.Bottom());
    block.offset(dx, dy);
    text.offset(dx, dy);

    LabelLayout layout;
    layout.block = block.toRect();
    layout.text = text.toRect();
    const auto point = [](Wide x, Wide y) { return QPoint(narrowed(x), narrowed(y)); };
    if (hasPicture && image.Dock()) {
        layout.picture = point(startAt(image.Alignment(), block.Left, block.Right, pw),
                               startAt(image.Layout(), block.Top, block.Bottom, ph));
    } else if (hasPicture) {
        layout.picture =
            point(startAt(image.Alignment(), area.Left, area.Right, pw, imageMargin.Left(), imageMargin.Right()),
                  startAt(image.Layout(), area.Top, area.Bottom, ph, imageMargin.Top(), imageMargin.Bottom()));
    }

    for (int j = 0; j < count; ++j) {
        const Wide w = measure.lineWidths[j];
        const Wide along = pitch * j;
        switch (rotation) {
            case PR_0:
                layout.lines.append(point(startAt(hA, text.Left, text.Right, w), text.Top + along));
                break;
            case PR_90:
                layout.lines.append(point(text.Left + along, endAt(vL, text.Top, text.Bottom, w)));
                break;
            case PR_180:
                layout.lines.append(point(endAt(hA, text.Left, text.Right, w), text.Bottom - along - 1));
                break;
            case PR_270:
                layout.lines.append(point(text.Right - along, startAt(vL, text.Top, text.Bottom, w)));
                break;
        }
    }
    return layout;
}

}  // namespace camar::ZemCompo
