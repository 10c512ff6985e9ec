#pragma once

#include <QString>
#include <QWidget>

namespace camar {

// The form description of the window `form` and every named object of a registered class
// below it, in the format readForm reads: each object's published properties in declaration
// order (owned objects as dotted entries, pictures as their resource references, stored defaults
// left out, see registerFormClass), then its other bound events, then its children in creation
// order; two blanks of indent a level. Reading the text into a new window of the same class and
// writing that gives the same text.
//
// Reading a property may create an owned object that is made on first access, hence the
// non-const window. Throws std::exception for a property of a type forms cannot store.
QString writeForm(QWidget* form);

}  // namespace camar
