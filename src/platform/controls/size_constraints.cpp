#include "platform/controls/size_constraints.h"

#include "platform/base/field_change.h"
#include "platform/base/value_limits.h"

#include <QVariant>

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
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    notifyChange(OnChange, this);
}

bool TSizeConstraints::IsStoredDefault(const QString& property) const {
    const QVariant value = this->property(property.toLatin1().constData());
    return value.isValid() && value.toInt() == 0;
}

}  // namespace camar
