#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <type_traits>

namespace camar {

// Makes an object of a registered class for a form: a widget becomes a child of `parent`
// (which is then a widget), any other object is owned by it.
using FormFactory = QObject* (*)(QObject* parent);

// Registers the class forms name `className` (the class's name without its namespace). A later
// registration of the same name replaces the earlier one.
void registerFormClass(const QMetaObject& metaObject, FormFactory factory);

// Registers T, a QObject class with a constructor taking its parent: one line per class,
//   registerFormClass<TZemButton>();
// Its published properties are its Q_PROPERTYs whose names begin with a capital letter, stored
// in declaration order (but an object's Name, which stands in its header). A property is left
// out when it holds its stored default, which a class states in either of two ways: for a
// value, once beside its property with Q_CLASSINFO("Default:Name", "value as the form writes
// it"), which is asked first (declared_default.h); for what no text states, by answering
// Q_INVOKABLE bool IsStoredDefault(const QString& property) const, as TPersistent,
// TGraphicControl and TControl do (an owned object such as a font is left out whole when its
// owner says so). A class with neither leaves out a property that holds no value (an empty
// string, list or picture). Its events are its signals whose names begin with "On"; a string
// property of an event's name is written as the event, at its place.
template <class T>
void registerFormClass() {
    static_assert(std::is_base_of_v<QObject, T>);
    registerFormClass(T::staticMetaObject, [](QObject* parent) -> QObject* {
        if constexpr (std::is_base_of_v<QWidget, T>) {
            return new T(qobject_cast<QWidget*>(parent));
        } else {
            return new T(parent);
        }
    });
}

// The name forms use for a class: its class name without the namespace.
QString formClassName(const QMetaObject& metaObject);

// The registered class named `className`, or null.
const QMetaObject* findFormClass(const QString& className);

// The names of the registered classes, sorted.
QStringList formClassNames();

// Makes an object of the registered class `className`; null for an unknown class.
QObject* createFormObject(const QString& className, QObject* parent);

// Registers the standard controls: TPanel, TImage, TLabel, TShape, TButton, TCheckBox,
// TComboBox, TEdit, TTimer. The registry does it on its first use. The registry belongs to the
// user-interface thread.
void registerStandardControls();

}  // namespace camar
