#include "platform/controls/size_constraints.h"

#include "platform/base/value_limits.h"

#include <QVariant>

namespace camar {

void TSizeConstraints::set(int& field, int value) {
    value = clampPixels(value);
    if (value >= 0 && value != field) {
        field = value;
        if (OnChange) {
            OnChange(this);
        }
    }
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
    if (OnChange) {
        OnChange(this);
    }
}

bool TSizeConstraints::IsStoredDefault(const QString& property) const {
    const QVariant value = this->property(property.toLatin1().constData());
    return value.isValid() && value.toInt() == 0;
}

}  // namespace camar
