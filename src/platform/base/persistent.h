#pragma once

// The root of the objects that forms store: copied into each other with Assign, and able to
// say which of their properties a form description leaves out.

#include <QObject>
#include <QString>

#include <functional>

namespace camar {

// A change notification: the object that changed, or the one that forwards the change.
using TNotifyEvent = std::function<void(QObject* sender)>;

// A change notification that calls `handler` of `receiver` with the sender.
template <class C>
TNotifyEvent changeHandler(C* receiver, void (C::*handler)(QObject*)) {
    return [receiver, handler](QObject* sender) { (receiver->*handler)(sender); };
}

// The class name of an object without its namespaces ("TBitmap"), or "nil" for none.
QString shortClassName(const QObject* object);

class TPersistent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Copies `source` into this object. The base knows no way to do it and asks the source
    // (AssignTo); when neither side knows, it fails with EConvertError
    // "Cannot assign a <source class> to a <target class>" ("nil" for no source).
    virtual void Assign(const TPersistent* source);

    // Whether a form description leaves the property out: its value equals the property's
    // stored default, or, for a property without one, it holds no value (an empty text or
    // picture, no object). A form writer asks this of every published property it visits;
    // the base answers from the defaults the class declares (declared_default.h) and false for
    // a property without one, so that is stored.
    Q_INVOKABLE virtual bool IsStoredDefault(const QString& property) const;

protected:
    // Copies this object into `dest`; the base fails with the error of Assign.
    virtual void AssignTo(TPersistent* dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};

}  // namespace camar
