/*
 * Holds the small value objects that controls own, telling the owner through OnChange when a value
 * differs. Assign first tries a copy from the same class and otherwise hands the source to
 * TPersistent::Assign.
 */
#include "platform/controls/standard_persistents.h"

#include "platform/base/field_change.h"
#include "platform/base/value_limits.h"

namespace camar {
namespace {

// Copies `source`, an object of Owner's class, into `owner` field by field, reporting once if
// anything changed; any other source fails as TPersistent::Assign does.
template <class Owner, class Copy>
bool assignSame(Owner* owner, const TPersistent* source, Copy copy) {
    // The cast gives null for a null source as well as for another class.
    const auto* same = qobject_cast<const Owner*>(source);
    if (same == nullptr) return false;
    if (copy(*same)) notifyChange(owner->OnChange, owner);
    // True means the source was handled, even if nothing differed and no notification went out.
    return true;
}

// Copies `from` into `to`; true when it differed.
template <class T>
bool copyField(T& to, const T& from) {
    if (to == from) return false;
    to = from;
    return true;
}

}  // namespace

void TShapeBrush::SetColor(TColor value) { changeAndNotify(this, OnChange, FColor, value); }

void TShapeBrush::Assign(const TPersistent* source) {
    if (!assignSame(this, source, [this](const TShapeBrush& s) { return copyField(FColor, s.FColor); })) {
        TPersistent::Assign(source);
    }
}

void TShapePen::SetColor(TColor value) { changeAndNotify(this, OnChange, FColor, value); }

// The sign is tested on the value as given, before clamping, so -5 is refused rather than stored
// as a clamped width.
void TShapePen::SetWidth(int value) { changeAndNotify(this, OnChange, FWidth, clampPixels(value), value >= 0); }

void TShapePen::Assign(const TPersistent* source) {
    if (!assignSame(this, source, [this](const TShapePen& s) {
            const bool color = copyField(FColor, s.FColor);
            // The width copy stands left of the || so that a changed colour cannot skip it.
            return copyField(FWidth, s.FWidth) || color;
        })) {
        TPersistent::Assign(source);
    }
}

void TStrings::SetStrings(const QStringList& value) { changeAndNotify(this, OnChange, FStrings, value); }

void TStrings::Assign(const TPersistent* source) {
    if (!assignSame(this, source, [this](const TStrings& s) { return copyField(FStrings, s.FStrings); })) {
        TPersistent::Assign(source);
    }
}

bool TStrings::IsStoredDefault(const QString& property) const {
    return property == QLatin1String("Strings") && FStrings.isEmpty();
}

}  // namespace camar
