#pragma once

// The rule every setter of a published property follows: a value equal to the stored one, or
// one the property does not accept, is ignored silently; any other is stored, and then what
// follows a change (a repaint, a notification, a new layout) runs once.

#include "platform/base/persistent.h"

#include <QWidget>

#include <utility>

namespace camar {

// Stores `value` in `field` unless it is equal or not `accepted`, then calls `changed()`.
template <class T, class Changed>
void changeField(T& field, const T& value, Changed&& changed, bool accepted = true) {
    if (field == value || !accepted) {
        return;
    }
    field = value;
    std::forward<Changed>(changed)();
}

// The same, repainting `control` after a change.
template <class T>
void changeAndRepaint(QWidget* control, T& field, const T& value, bool accepted = true) {
    changeField(
        field, value, [control] { control->update(); }, accepted);
}

// Calls `onChange`, if one is set, with `sender` as the object that changed.
inline void notifyChange(const TNotifyEvent& onChange, QObject* sender) {
    if (onChange) {
        onChange(sender);
    }
}

// The same as changeField, telling `onChange` after a change, with `sender` as the object that
// changed.
template <class T>
void changeAndNotify(QObject* sender, const TNotifyEvent& onChange, T& field, const T& value, bool accepted = true) {
    changeField(
        field, value, [&] { notifyChange(onChange, sender); }, accepted);
}

}  // namespace camar
