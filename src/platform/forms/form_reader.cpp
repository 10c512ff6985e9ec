/*
 * Builds a window's contents from a form description. readForm decodes the file, readFormText
 * parses it, and FormBuilder walks the parsed tree depth first, applying an object's entries
 * before making its children. Names already used and objects made are shared by the whole walk:
 * the first rejects duplicates, the second drives the Loaded calls at the end. Failures found on
 * the way leave as FormError with the form's name, the line and the entry.
 */
#include "platform/forms/form_reader.h"

#include "platform/forms/form_error.h"
#include "platform/forms/form_events.h"
#include "platform/forms/form_picture.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/form_syntax.h"
#include "platform/forms/form_values.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSet>
#include <QStringDecoder>

#include <exception>
#include <stdexcept>

namespace camar {
namespace {

// The published property `name` of `object`: a Q_PROPERTY whose name begins with a capital.
QMetaProperty publishedProperty(const QObject* object, const QString& name) {
    // The empty test must come first, since front() needs a character; a path such as
    // "Font..Color" yields an empty part.
    if (name.isEmpty() || !name.front().isUpper()) return {};
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    return index < 0 ? QMetaProperty() : meta->property(index);
}

// Base classes count too, so a window derived from the described class can be filled from the same
// description.
bool describesClassOf(const QWidget* form, const QString& className) {
    for (const QMetaObject* meta = form->metaObject(); meta != nullptr; meta = meta->superClass()) {
        if (formClassName(*meta) == className) return true;
    }
    return false;
}

class FormBuilder {
public:
    FormBuilder(QWidget* window, const QString& name) : form(window), formName(name) {}

    void build(const FormObject& root) {
        if (!describesClassOf(form, root.className)) {
            fail(root.line, header(root),
                 QStringLiteral("the form describes a %1, the window is a %2")
                     .arg(root.className, formClassName(*form->metaObject())));
        }
        // The window's own name is taken first, so no nested object can reuse it.
        names.insert(root.name);
        form->setObjectName(root.name);
        made.append(form);
        apply(form, root);
        // Runs only after the whole tree is built, so a Loaded method finds the object's children
        // and siblings already made and set.
        for (QObject* object : made) tellLoaded(object);
    }

private:
    static QString header(const FormObject& object) {
        return QStringLiteral("object %1: %2").arg(object.name, object.className);
    }

    [[noreturn]] void fail(int line, const QString& entry, const QString& reason) const {
        throw FormError(formName, line, entry, reason);
    }

    void apply(QObject* object, const FormObject& description) {
        for (const FormEntry& entry : description.entries) applyEntry(object, description.name, entry);
        for (const FormObject& child : description.children) makeChild(object, child);
    }

    void makeChild(QObject* parent, const FormObject& description) {
        // One set serves the whole form, not one per parent, because formChild looks names up at
        // any depth.
        if (names.contains(description.name)) {
            fail(description.line, header(description), QStringLiteral("the name %1 is taken").arg(description.name));
        }
        names.insert(description.name);
        const QMetaObject* meta = findFormClass(description.className);
        if (meta == nullptr) {
            fail(description.line, header(description), QStringLiteral("unknown class %1").arg(description.className));
        }
        // The registry's factory casts the parent to QWidget. With a parent that is no widget the
        // cast gives null, and the new widget would have no owner.
        if (meta->inherits(&QWidget::staticMetaObject) && !parent->isWidgetType()) {
            fail(description.line, header(description),
                 QStringLiteral("a %1 cannot be placed on %2").arg(description.className, parent->objectName()));
        }
        QObject* child = createFormObject(description.className, parent);
        child->setObjectName(description.name);
        // Added before its own children are made, so a parent stands ahead of them in the list.
        made.append(child);
        apply(child, description);
    }

    void applyEntry(QObject* object, const QString& objectName, const FormEntry& entry) {
        const QString where = objectName + u'.' + entry.name;
        const QStringList path = entry.name.split(u'.');
        QObject* target = object;
        // Walks every part but the last. "Font.Color" splits into Font and Color, so the loop runs
        // once and the target becomes the font object; a plain "Caption" skips the loop and the
        // target stays the object itself.
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            const QMetaProperty owner = publishedProperty(target, path[i]);
            if (!owner.isValid() || !holdsFormObject(owner)) {
                fail(entry.line, where,
                     QStringLiteral("%1 has no object property %2").arg(formClassName(*target->metaObject()), path[i]));
            }
            target = owner.read(target).value<QObject*>();
            if (target == nullptr) fail(entry.line, where, QStringLiteral("%1 is not there").arg(path[i]));
        }
        const QString& name = path.back();
        const QMetaProperty property = publishedProperty(target, name);
        // Events are looked up before properties, because a control may publish a string property
        // under the event's name; taken as a property first, the entry would set the text and
        // connect nothing.
        if (const QMetaMethod event = findFormEvent(*target->metaObject(), name); event.isValid()) {
            if (entry.value.kind != FormValue::Kind::Identifier) {
                fail(entry.line, where, QStringLiteral("expected a handler's name"));
            }
            guarded(entry, where, [&] { bindFormEvent(target, event, form, entry.value.text); });
            // A control may also publish the handler's name as a property of the event's name.
            if (property.isValid() && property.metaType() == QMetaType::fromType<QString>()) {
                property.write(target, entry.value.text);
            }
        } else if (property.isValid()) {
            setProperty(target, property, entry, where);
        } else {
            fail(entry.line, where,
                 QStringLiteral("unknown property %1 of %2").arg(name, formClassName(*target->metaObject())));
        }
    }

    void setProperty(QObject* target, const QMetaProperty& property, const FormEntry& entry, const QString& where) {
        // Pictures branch off before the writability test, since they are copied into the object
        // the getter returns and need no setter.
        if (isFormPictureProperty(property)) {
            setPicture(target, property, entry, where);
            return;
        }
        if (!property.isWritable() || holdsFormObject(property)) {
            fail(entry.line, where, QStringLiteral("%1 cannot be set").arg(QLatin1String(property.name())));
        }
        guarded(entry, where, [&] {
            const QVariant value = readFormValue(property, entry.value);
            if (!property.write(target, value)) {
                throw std::invalid_argument("the property does not take the value");
            }
            // Both values are compared as stored text. If an entry says 200 and the setter limits
            // it to 100, write() may still succeed, but the texts "200" and "100" differ and the
            // entry is reported.
            const QString wanted = writeFormValue(property, value);
            const QString taken = writeFormValue(property, property.read(target));
            if (taken != wanted) {
                throw std::invalid_argument(
                    QStringLiteral("value not taken: reads back as %1").arg(taken).toStdString());
            }
        });
    }

    // Copies the picture file the entry names into the picture or graphic the property holds.
    void setPicture(QObject* target, const QMetaProperty& property, const FormEntry& entry, const QString& where) {
        if (entry.value.kind != FormValue::Kind::String) {
            fail(entry.line, where, QStringLiteral("expected a picture's resource path"));
        }
        QObject* holder = property.read(target).value<QObject*>();
        if (holder == nullptr) {
            fail(entry.line, where, QStringLiteral("%1 is not there").arg(QLatin1String(property.name())));
        }
        // The file is decoded before the holder is touched, so a failed load leaves its picture as
        // it was. An empty string loads an empty bitmap, which empties the holder.
        guarded(entry, where, [&] { assignFormPicture(holder, *loadFormPicture(entry.value.text)); });
    }

    // Tells an object that all its entries are applied, if it asks to be told (Q_INVOKABLE Loaded).
    static void tellLoaded(QObject* object) {
        // The lookup uses the full signature, so a Loaded that takes arguments does not count.
        // Testing first also avoids the warning Qt prints when it is asked to invoke a method that
        // does not exist.
        if (object->metaObject()->indexOfMethod("Loaded()") >= 0) {
            QMetaObject::invokeMethod(object, "Loaded", Qt::DirectConnection);
        }
    }

    // Runs `step`, turning the reason it throws into a FormError at the entry.
    template <class Step>
    void guarded(const FormEntry& entry, const QString& where, Step step) {
        try {
            // A FormError already carries its position and passes through unchanged. Its handler
            // must precede the general one, because FormError derives from std::exception and
            // would otherwise be wrapped a second time.
            step();
        } catch (const FormError&) {
            throw;
        } catch (const std::exception& e) {
            fail(entry.line, where, QString::fromUtf8(e.what()));
        }
    }

    // Besides being the root object, the window is the receiver whose slots all event entries are
    // bound to.
    QWidget* form;
    QString formName;
    QSet<QString> names;
    QList<QObject*> made;  // the window and the objects made for it, in reading order
};

}  // namespace

// Parsing finishes before build starts, so a syntax error leaves the window untouched.
void readFormText(QWidget* form, const QString& text, const QString& formName) {
    FormBuilder(form, formName).build(parseForm(text, formName));
}

void readForm(QWidget* form, const QString& path) {
    // Only the last part of the path appears in errors: ":/forms/form_main.dfm" is reported as
    // "form_main.dfm".
    const QString formName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FormError(formName, 0, {}, QStringLiteral("cannot open: %1").arg(file.errorString()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder converts when its result is turned into a QString, so hasError() has a meaning
    // only after this line; keeping the result as auto would put off the conversion.
    const QString text = utf8(file.readAll());
    if (utf8.hasError()) throw FormError(formName, 0, {}, QStringLiteral("not UTF-8 text"));
    readFormText(form, text, formName);
}

// Kept out of the formChild template, so the message is built in one place for all types.
void throwMissingFormChild(const QObject* form, const QString& name, const char* className) {
    throw std::runtime_error(
        QStringLiteral("%1 has no %2 named %3").arg(form->objectName(), QLatin1String(className), name).toStdString());
}

}  // namespace camar
