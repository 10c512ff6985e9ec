/*
 * Connects signals of a form's objects to the window's slots by name. Qt does not report the
 * slot's name for a connection, so the name is kept on the sender as a dynamic property;
 * formEventHandler reads it back, and bindFormEvent uses it to find the connection to replace.
 */
#include "platform/forms/form_events.h"

#include "platform/forms/form_registry.h"

#include <QVariant>

#include <stdexcept>

namespace camar {
namespace {

// For OnClick the key is "camar.handler.OnClick". It leaves out the arguments, so overloads of one
// signal share it.
QByteArray bindingKey(const QMetaMethod& event) { return "camar.handler." + event.name(); }

// The slot of `form` named `handler` that can take `event`'s arguments; throws when none can.
QMetaMethod findHandler(const QObject* form, const QMetaMethod& event, const QString& handler) {
    const QMetaObject* meta = form->metaObject();
    const QByteArray name = handler.toLatin1();
    // Separates the two failures below: a slot of that name exists but does not fit, or there is
    // none.
    bool named = false;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot || method.name() != name) continue;
        named = true;
        // A slot of the right name that does not fit is passed over and the search goes on, so an
        // overload further on can still match.
        if (QMetaObject::checkConnectArgs(event, method)) return method;
    }
    if (named) {
        throw std::invalid_argument(QStringLiteral("handler %1 does not take the arguments of %2")
                                        .arg(handler, QLatin1String(event.methodSignature()))
                                        .toStdString());
    }
    throw std::invalid_argument(QStringLiteral("no handler %1 in %2").arg(handler, formClassName(*meta)).toStdString());
}

}  // namespace

bool isFormEvent(const QMetaMethod& method) {
    return method.methodType() == QMetaMethod::Signal && method.name().startsWith("On");
}

QMetaMethod findFormEvent(const QMetaObject& metaObject, const QString& name) {
    const QByteArray wanted = name.toLatin1();
    for (int i = 0; i < metaObject.methodCount(); ++i) {
        const QMetaMethod method = metaObject.method(i);
        if (isFormEvent(method) && method.name() == wanted) return method;
    }
    return {};
}

void bindFormEvent(QObject* sender, const QMetaMethod& event, QObject* form, const QString& handler) {
    // Resolved before anything is disconnected, so an unknown handler throws with the earlier
    // binding still in place.
    const QMetaMethod slot = findHandler(form, event, handler);
    const QString previous = formEventHandler(sender, event);
    // Without this the old slot would keep running beside the new one, and binding the same
    // handler twice would call it twice.
    if (!previous.isEmpty()) QObject::disconnect(sender, event, form, findHandler(form, event, previous));
    QObject::connect(sender, event, form, slot);
    sender->setProperty(bindingKey(event).constData(), handler);
}

QString formEventHandler(const QObject* sender, const QMetaMethod& event) {
    return sender->property(bindingKey(event).constData()).toString();
}

}  // namespace camar
