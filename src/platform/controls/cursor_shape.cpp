/*
 * Translates the library's cursors into Qt shapes. An empty result tells the caller to drop its
 * own cursor, as TGraphicControl::SetCursor does, and is not the same as crNone, which gives a
 * blank cursor.
 */
#include "platform/controls/cursor_shape.h"

namespace camar {

std::optional<Qt::CursorShape> cursorShape(TCursor cursor) {
    switch (cursor) {
        case crNone:
            return Qt::BlankCursor;
        case crArrow:
            return Qt::ArrowCursor;
        case crCross:
            return Qt::CrossCursor;
        case crIBeam:
            return Qt::IBeamCursor;
        // Qt names the diagonals by slash: SizeBDiagCursor runs from bottom left to top right,
        // SizeFDiagCursor from top left to bottom right.
        case crSizeNESW:
            return Qt::SizeBDiagCursor;
        case crSizeNS:
            return Qt::SizeVerCursor;
        case crSizeNWSE:
            return Qt::SizeFDiagCursor;
        case crSizeWE:
            return Qt::SizeHorCursor;
        case crUpArrow:
            return Qt::UpArrowCursor;
        case crHourGlass:
        case crSQLWait:
            return Qt::WaitCursor;
        case crDrag:
            return Qt::DragMoveCursor;
        case crMultiDrag:
            return Qt::DragCopyCursor;
        case crNoDrop:
        case crNo:
            return Qt::ForbiddenCursor;
        case crHSplit:
            return Qt::SplitHCursor;
        case crVSplit:
            return Qt::SplitVCursor;
        case crAppStart:
            return Qt::BusyCursor;
        case crHelp:
            return Qt::WhatsThisCursor;
        case crHandPoint:
            return Qt::PointingHandCursor;
        case crSizeAll:
            return Qt::SizeAllCursor;
        // Besides crDefault, a number without an identifier, which the 16-bit enum can hold, also
        // ends here.
        default:
            return std::nullopt;
    }
}

}  // namespace camar
