#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QString>

namespace camar {

// An event of a form's object is a signal whose name begins with "On" (OnClick, OnTimer); the
// form binds it to one of the window's slots by the slot's name (OnClick = Button1Click). A
// slot may take the signal's arguments or fewer of them.

// True for a signal whose name begins with "On".
bool isFormEvent(const QMetaMethod& method);

// The event `name` of `metaObject`, or an invalid method when it has none.
QMetaMethod findFormEvent(const QMetaObject& metaObject, const QString& name);

// Connects `event` of `sender` to the slot `handler` of `form`, replacing the handler bound
// before. Throws std::invalid_argument with the reason when `form` has no such slot or the
// slot takes other arguments.
void bindFormEvent(QObject* sender, const QMetaMethod& event, QObject* form, const QString& handler);

// The name of the handler bound to `event` of `sender`, or an empty string.
QString formEventHandler(const QObject* sender, const QMetaMethod& event);

}  // namespace camar
