/*
 * Lays out aligned children by shrinking a rectangle that starts as the parent's whole area: a
 * control placed at a side takes its strip away, and later controls share what is left. One pass
 * over the children for each kind sets the priority between the sides.
 */
#include "platform/controls/control_align.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace camar {
namespace {

TAlign alignOf(const QWidget& control) {
    // Read through the property system, so a widget of any class can take part; a missing property
    // or one of another type counts as alNone.
    const QVariant value = control.property("Align");
    return value.metaType() == QMetaType::fromType<TAlign>() ? value.value<TAlign>() : alNone;
}

bool hiddenOnPurpose(const QWidget& control) {
    // A child that is not on screen merely because its parent is not shown yet has no explicit
    // hide, and still takes room.
    return control.testAttribute(Qt::WA_WState_ExplicitShowHide) && control.testAttribute(Qt::WA_WState_Hidden);
}

// Gives `control` its place at the `align` side of `room` and takes that place out of the room.
void place(QWidget& control, TAlign align, QRect& room) {
    const int w = std::max(control.width(), 0);
    const int h = std::max(control.height(), 0);
    switch (align) {
        case alTop:
            control.setGeometry(room.left(), room.top(), room.width(), h);
            room.setTop(room.top() + h);
            break;
        case alBottom:
            // With top 0, height 100 and h = 20 the control goes to y = 80 and the room keeps
            // height 80.
            control.setGeometry(room.left(), room.top() + room.height() - h, room.width(), h);
            room.setHeight(room.height() - h);
            break;
        case alLeft:
            control.setGeometry(room.left(), room.top(), w, room.height());
            room.setLeft(room.left() + w);
            break;
        case alRight:
            control.setGeometry(room.left() + room.width() - w, room.top(), w, room.height());
            room.setWidth(room.width() - w);
            break;
        case alClient:
            // Earlier strips can exceed the room, so a negative rest becomes 0.
            control.setGeometry(room.left(), room.top(), std::max(room.width(), 0), std::max(room.height(), 0));
            break;
        default:
            break;
    }
}

}  // namespace

void AlignControls(QWidget* parent) {
    if (parent == nullptr) {
        return;
    }
    QRect room = parent->rect();
    for (const TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject* child : parent->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control != nullptr && !control->isWindow() && !hiddenOnPurpose(*control) && alignOf(*control) == kind) {
                place(*control, kind, room);
            }
        }
    }
}

}  // namespace camar
