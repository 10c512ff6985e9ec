/*
 * Writes a live window as the text of a form description by walking its objects and their Qt
 * properties. Each object yields a header, its entries, its child objects and an "end", in the
 * order the parser demands. Owned objects such as fonts get no block; their properties become
 * dotted entries of the object that holds them. All output gathers in one string, and an exception
 * on the way leaves the caller without any text.
 */
#include "platform/forms/form_writer.h"

#include "platform/forms/declared_default.h"
#include "platform/forms/form_events.h"
#include "platform/forms/form_picture.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/form_syntax.h"
#include "platform/forms/form_values.h"

#include <QMetaProperty>
#include <QSet>

namespace camar {
namespace {

// Looks the method up by its exact signature, so a class takes part only if it declares one taking
// a single QString.
bool answersIsStoredDefault(const QObject* object) {
    return object->metaObject()->indexOfMethod("IsStoredDefault(QString)") >= 0;
}

bool askIsStoredDefault(QObject* object, const char* property) {
    // Starts as false so that a call that fails gets the property written rather than dropped. The
    // direct connection has the answer ready on return.
    bool isDefault = false;
    QMetaObject::invokeMethod(object, "IsStoredDefault", Qt::DirectConnection, Q_RETURN_ARG(bool, isDefault),
                              Q_ARG(QString, QString::fromLatin1(property)));
    return isDefault;
}

// Whether `property` of `object` holds its stored default and is left out. Only a value
// (`isValue`), not an owned object or a picture, has a declared default.
bool isStoredDefault(QObject* object, const QMetaProperty& property, bool isValue) {
    // A declared default has the last word, then the object's own answer, and only then does an
    // empty value count as default. An owned object that gives no answer is never skipped whole;
    // its entries are judged one by one.
    if (isValue) {
        if (const std::optional<bool> declared = holdsDeclaredDefault(*object, property)) return *declared;
    }
    if (answersIsStoredDefault(object)) return askIsStoredDefault(object, property.name());
    return !holdsFormObject(property) && holdsNoFormValue(object, property);
}

class FormWriter {
public:
    QString text;

    void writeObject(QObject* object, const QString& indent) {
        text +=
            indent + QStringLiteral("object %1: %2\n").arg(object->objectName(), formClassName(*object->metaObject()));
        writeEntries(object, {}, indent + QStringLiteral("  "));
        for (QObject* child : object->children()) {
            // Passes over unnamed children and those whose class name is not registered to exactly
            // this class. The children of a skipped object are not visited either.
            if (!child->objectName().isEmpty() &&
                findFormClass(formClassName(*child->metaObject())) == child->metaObject()) {
                writeObject(child, indent + QStringLiteral("  "));
            }
        }
        text += indent + QStringLiteral("end\n");
    }

private:
    void writeEntries(QObject* object, const QString& prefix, const QString& indent) {
        const QMetaObject* meta = object->metaObject();
        QSet<QByteArray> writtenEvents;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString name = QLatin1String(property.name());
            // Form properties begin with a capital, which leaves out Qt's own, such as objectName.
            if (!name.front().isUpper() || !property.isStored()) continue;
            // An object's own name stands in its header.
            if (prefix.isEmpty() && name == QLatin1String("Name")) continue;
            if (const QMetaMethod event = findFormEvent(*meta, name); event.isValid()) {
                // Remembered so that the loop over the methods below does not write the same event
                // twice.
                writtenEvents.insert(event.name());
                writeEvent(object, event, prefix, indent);
            } else if (isFormPictureProperty(property)) {
                const QString source = formPictureSource(property.read(object).value<QObject*>());
                if (!source.isEmpty() && !isStoredDefault(object, property, false)) {
                    writeLine(indent, prefix + name, quoteFormString(source));
                }
            } else if (holdsFormObject(property)) {
                QObject* owned = property.read(object).value<QObject*>();
                if (owned != nullptr && !isStoredDefault(object, property, false)) {
                    // The prefix grows with each level, so a font's Color comes out as
                    // "Font.Color".
                    writeEntries(owned, prefix + name + u'.', indent);
                }
            } else if (property.isWritable()) {
                // Converted before the default is checked, so a value that forms cannot store
                // throws even where it would have been left out.
                const QString valueText = writeFormValue(property, property.read(object));
                if (!isStoredDefault(object, property, true)) {
                    writeLine(indent, prefix + name, valueText);
                }
            }
        }
        // Picks up the events that no property stands for.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod event = meta->method(i);
            if (isFormEvent(event) && !writtenEvents.contains(event.name())) {
                writeEvent(object, event, prefix, indent);
            }
        }
    }

    void writeEvent(const QObject* object, const QMetaMethod& event, const QString& prefix, const QString& indent) {
        const QString handler = formEventHandler(object, event);
        if (!handler.isEmpty()) writeLine(indent, prefix + QLatin1String(event.name()), handler);
    }

    void writeLine(const QString& indent, const QString& name, QString value) {
        // Indents the further lines of a list two spaces deeper than its entry: at an indent of
        // two, the items start at four.
        value.replace(u'\n', u'\n' + indent + QStringLiteral("  "));
        text += indent + name + QStringLiteral(" = ") + value + u'\n';
    }
};

}  // namespace

QString writeForm(QWidget* form) {
    FormWriter writer;
    // The window itself skips the name and class checks its children must pass.
    writer.writeObject(form, {});
    return writer.text;
}

}  // namespace camar
