#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

namespace camar {

// Reads the form description at `path` (a UTF-8 file, usually in the resources:
// ":/forms/form_main.dfm") into the window `form`, whose class (or one of its base classes) must
// be the one the description names. The window takes the description's name; each nested
// object is made through the class registry as a child of the object it stands in, named, and
// given its entries; entries apply in file order through the meta-object system (dotted names
// reach owned objects: Font.Color sets Color of the object the Font property returns); a picture
// reference is copied into the picture the property holds (form_picture.h); events are bound to
// the window's slots by name, and a control that publishes a string property of the event's name
// (OnClick) is given the handler's name in it as well. Every value is read back after it is set,
// so a value the property does not take is an error, not a silent change. Once the whole form is
// read, each object with a Q_INVOKABLE Loaded() is told so, in reading order.
//
// Throws FormError naming the form, line and entry for a file that cannot be read or parsed, an
// unknown class, property or handler, a duplicate name or a bad value. The window is then left
// partly built and should be discarded.
void readForm(QWidget* form, const QString& path);

// As readForm, from the text of a description; `formName` names it in errors.
void readFormText(QWidget* form, const QString& text, const QString& formName);

[[noreturn]] void throwMissingFormChild(const QObject* form, const QString& name, const char* className);

// The object of class T named `name` anywhere below `form`; throws std::runtime_error naming
// both when there is none.
template <class T>
T* formChild(const QObject* form, const QString& name) {
    T* child = form->findChild<T*>(name);
    if (child == nullptr) throwMissingFormChild(form, name, T::staticMetaObject.className());
    return child;
}

}  // namespace camar
