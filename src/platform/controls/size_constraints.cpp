/*
 * Keeps the four limits and reports changes through OnChange, one limit at a time from the setters
 * or all together from Assign.
 */
#include "platform/controls/size_constraints.h"

#include "platform/base/field_change.h"
#include "platform/base/value_limits.h"

namespace camar {

void TSizeConstraints::set(int& field, int value) {
    changeAndNotify(this, OnChange, field, clampPixels(value), value >= 0);
}

void TSizeConstraints::Assign(const TPersistent* source) {
    const auto* other = qobject_cast<const TSizeConstraints*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    // Copied without set, so OnChange runs once, after all four are in place.
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    notifyChange(OnChange, this);
}

}  // namespace camar
