#include "platform/forms/form_translation.h"

#include <QCoreApplication>
#include <QMetaProperty>

namespace camar {
namespace {

// Where the text a form description gave a property is kept on its object.
QByteArray keptName(const char* property) { return QByteArray("camarFormText.") + property; }

QString translated(const char* context, const QString& text) {
    return text.isEmpty() ? text : QCoreApplication::translate(context, text.toUtf8().constData());
}

void translateObject(QObject* object, const char* context) {
    const QMetaObject* meta = object->metaObject();
    for (int n = 0; n < meta->propertyCount(); ++n) {
        const QMetaProperty property = meta->property(n);
        const QByteArray kept = keptName(property.name());
        if (qstrcmp(property.name(), "Caption") == 0 && property.metaType().id() == QMetaType::QString) {
            if (!object->property(kept.constData()).isValid()) {
                object->setProperty(kept.constData(), property.read(object));
            }
            property.write(object, translated(context, object->property(kept.constData()).toString()));
            continue;
        }
        if (!(property.metaType().flags() & QMetaType::PointerToQObject)) continue;
        QObject* list = property.read(object).value<QObject*>();
        if (list == nullptr || list->property("Strings").metaType().id() != QMetaType::QStringList) continue;
        if (!object->property(kept.constData()).isValid()) {
            object->setProperty(kept.constData(), list->property("Strings"));
        }
        QStringList lines = object->property(kept.constData()).toStringList();
        for (QString& line : lines) line = translated(context, line);
        const QVariant chosen = object->property("ItemIndex");
        list->setProperty("Strings", lines);
        if (chosen.isValid()) object->setProperty("ItemIndex", chosen);
    }
}

}  // namespace

void translateFormTexts(QObject* root, const char* context) {
    translateObject(root, context);
    for (QObject* object : root->findChildren<QObject*>()) translateObject(object, context);
}

}  // namespace camar
