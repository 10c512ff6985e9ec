/*
 * Turns a live window into form text by walking its objects through the meta-object system.
 * writeObject emits an object's header, then its entries, then its children recursively, and
 * writeEntries filters the properties and appends the bound events. Everything is appended to one
 * string, so the order of visits is the order of the text.
 */
#include "platform/form_writer.h"

#include "platform/form_events.h"
#include "platform/form_registry.h"
#include "platform/form_syntax.h"
#include "platform/form_values.h"

#include <QMetaClassInfo>
#include <QMetaProperty>

namespace camar {
namespace {

// The class info `kind`:`property` of `object`'s class, or null.
const char* classInfo(const QObject* object, const char* kind, const char* property) {
    const QMetaObject* meta = object->metaObject();
    // The key reads like "Stored:Caption". The lookup starts at the object's own class and goes on
    // to its bases, so a derived class's declaration wins.
    const int index = meta->indexOfClassInfo(QByteArray(kind).append(':').append(property).constData());
    return index < 0 ? nullptr : meta->classInfo(index).value();
}

bool isStored(QObject* object, const QMetaProperty& property) {
    if (!property.isStored()) return false;
    const char* method = classInfo(object, "Stored", property.name());
    bool stored = true;
    if (method != nullptr) {
        QMetaObject::invokeMethod(object, method, Qt::DirectConnection, Q_RETURN_ARG(bool, stored));
    }
    return stored;
}

bool isDefault(const QObject* object, const QMetaProperty& property, const QString& text,
               const QVariant& value) {
    const char* declared = classInfo(object, "Default", property.name());
    if (declared == nullptr) return isEmptyFormValue(property, value);
    const QString where = formClassName(*object->metaObject()) + QStringLiteral(" default of ") +
                          QLatin1String(property.name());
    // The declared text is parsed, read and written again before the comparison, so both sides
    // have the writer's spelling and a default spelled differently still matches.
    return text == writeFormValue(
                       property, readFormValue(property, parseFormValue(QString::fromUtf8(declared), where)));
}

class FormWriter {
public:
    QString text;

    void writeObject(QObject* object, const QString& indent) {
        text +=
            indent +
            QStringLiteral("object %1: %2\n").arg(object->objectName(), formClassName(*object->metaObject()));
        writeEntries(object, {}, indent + QStringLiteral("  "));
        for (QObject* child : object->children()) {
            // Unnamed children and those whose exact class is not registered are skipped together
            // with everything below them.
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
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString name = QLatin1String(property.name());
            // The capital letter test keeps out Qt's own properties such as objectName, whose
            // value already stands in the header.
            if (!name.front().isUpper() || !isStored(object, property)) continue;
            // An owned object is flattened into dotted entries at the same indent: Color of Font
            // becomes "Font.Color = ...". This comes before the isWritable test because such a
            // property may have only a getter.
            if (property.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
                if (QObject* owned = property.read(object).value<QObject*>()) {
                    writeEntries(owned, prefix + name + u'.', indent);
                }
                continue;
            }
            if (!property.isWritable()) continue;
            const QVariant value = property.read(object);
            const QString valueText = writeFormValue(property, value);
            if (isDefault(object, property, valueText, value)) continue;
            writeLine(indent, prefix + name, valueText);
        }
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod event = meta->method(i);
            if (!isFormEvent(event)) continue;
            const QString handler = formEventHandler(object, event);
            if (!handler.isEmpty()) writeLine(indent, prefix + QLatin1String(event.name()), handler);
        }
    }

    void writeLine(const QString& indent, const QString& name, QString value) {
        // Further lines of a value go two spaces deeper than the entry: at an indent of 2 they
        // gain 4 spaces.
        value.replace(u'\n', u'\n' + indent + QStringLiteral("  "));
        text += indent + name + QStringLiteral(" = ") + value + u'\n';
    }
};

}  // namespace

QString writeForm(QWidget* form) {
    FormWriter writer;
    writer.writeObject(form, {});
    return writer.text;
}

}  // namespace camar
