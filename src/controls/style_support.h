#pragma once

// The rules every style object and its owner follow: a setter stores only a different value in
// range and then notifies once; a length or offset is first clamped to the pixel range
// (value_limits.h); owned objects are made on first use and set by copying.

#include "platform/base/field_change.h"
#include "platform/base/persistent.h"
#include "platform/base/value_limits.h"

#include <QMetaProperty>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <optional>

namespace camar::ZemCompo {

// Assign of a style object: when `source` is a T, `copy(*source)` copies its values and
// `self`'s OnChange is called once; anything else, or none, raises the assign error untouched.
template <class T, class Copy>
void assignSame(T& self, const TPersistent* source, Copy copy) {
    const auto* other = qobject_cast<const T*>(source);
    if (other == nullptr) {
        self.TPersistent::Assign(source);
        return;
    }
    copy(*other);
    notifyChange(self.OnChange, &self);
}

// The object in `slot`, made on the first call (then `init` runs on it and its OnChange becomes
// `handler`); later calls return the same object.
template <class T, class Init>
T* ownedObject(std::unique_ptr<T>& slot, const TNotifyEvent& handler, Init init) {
    if (!slot) {
        slot = std::make_unique<T>();
        init(*slot);
        slot->OnChange = handler;
    }
    return slot.get();
}

template <class T>
T* ownedObject(std::unique_ptr<T>& slot, const TNotifyEvent& handler) {
    return ownedObject(slot, handler, [](T&) {});
}

// Copies `source` into `owned`, then runs `finish` on it, without letting either notify;
// `owned`'s OnChange is `handler` afterwards, also when the copy fails (a source of another
// class, or none, for most classes).
template <class T, class Finish>
void copyIntoOwned(T& owned, const TPersistent* source, const TNotifyEvent& handler, Finish finish) {
    struct Reconnect {
        T& target;
        const TNotifyEvent& handler;
        ~Reconnect() { target.OnChange = handler; }
    } reconnect{owned, handler};
    owned.OnChange = nullptr;
    owned.Assign(source);
    finish(owned);
}

template <class T>
void copyIntoOwned(T& owned, const TPersistent* source, const TNotifyEvent& handler) {
    copyIntoOwned(owned, source, handler, [](T&) {});
}

// Copies the owned object of another composite: its values when it has one, the defaults a new
// one gets when it has none (leaving `mine` unmade if it is not made yet either). `init` makes
// a new object what the owner wants it to be; `keep` runs after every copy and restores what the
// owner holds true of the object whatever it was copied from (a copy otherwise takes the other's
// values as they are).
template <class T, class Init, class Keep>
void copyOwnedFrom(std::unique_ptr<T>& mine, const std::unique_ptr<T>& theirs, const TNotifyEvent& handler, Init init,
                   Keep keep) {
    if (!mine && !theirs) {
        return;
    }
    T* target = ownedObject(mine, handler, init);
    if (theirs) {
        copyIntoOwned(*target, theirs.get(), handler, keep);
        return;
    }
    T fresh;
    init(fresh);
    copyIntoOwned(*target, &fresh, handler, keep);
}

template <class T, class Init>
void copyOwnedFrom(std::unique_ptr<T>& mine, const std::unique_ptr<T>& theirs, const TNotifyEvent& handler, Init init) {
    copyOwnedFrom(mine, theirs, handler, init, [](T&) {});
}

template <class T>
void copyOwnedFrom(std::unique_ptr<T>& mine, const std::unique_ptr<T>& theirs, const TNotifyEvent& handler) {
    copyOwnedFrom(mine, theirs, handler, [](T&) {});
}

// Whether every published property (named with a capital) reads the same on `a` and `b`, two
// value objects of one class.
inline bool samePublishedValues(const QObject& a, const QObject& b) {
    const QMetaObject* meta = a.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QChar::fromLatin1(property.name()[0]).isUpper() && property.read(&a) != property.read(&b)) {
            return false;
        }
    }
    return true;
}

// Whether a form would store nothing of `object`: none at all, or every published property
// (those named with a capital) a stored default.
inline bool allStoredDefault(const TPersistent* object) {
    if (object == nullptr) {
        return true;
    }
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (name.front().isUpper() && !object->IsStoredDefault(name)) {
            return false;
        }
    }
    return true;
}

// An owned style object by the name of the property that holds it (null while not made).
struct OwnedStyle {
    const char* name;
    const TPersistent* object;
};

// For a property holding one of `owned`: whether a form would store nothing of it; for any
// other property: nothing.
inline std::optional<bool> ownedStoredDefault(const QString& property, std::initializer_list<OwnedStyle> owned) {
    for (const OwnedStyle& style : owned) {
        if (property == QLatin1String(style.name)) {
            return allStoredDefault(style.object);
        }
    }
    return std::nullopt;
}

}  // namespace camar::ZemCompo
