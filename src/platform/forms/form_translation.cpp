#include "platform/forms/form_translation.h"

#include "platform/forms/form_values.h"

#include <QCoreApplication>
#include <QMetaProperty>

namespace camar {
namespace {

// Where the text a form description gave a property is kept on its object.
QByteArray keptName(const char* property) { return QByteArray("camarFormText.") + property; }

QString translated(const char* context, const QString& text) {
    return text.isEmpty() ? text : QCoreApplication::translate(context, text.toUtf8().constData());
}

bool isCaption(const QMetaProperty& property) {
    return qstrcmp(property.name(), "Caption") == 0 && property.metaType().id() == QMetaType::QString;
}

// The string list `property` of `object` holds; null when it holds none.
QObject* stringListOf(const QObject* object, const QMetaProperty& property) {
    if (!holdsFormObject(property)) return nullptr;
    QObject* list = property.read(object).value<QObject*>();
    return list != nullptr && list->property("Strings").metaType().id() == QMetaType::QStringList ? list : nullptr;
}

// Keeps the texts `object` holds as read, unless they are kept already.
void keepTextsAsRead(QObject* object) {
    const QMetaObject* meta = object->metaObject();
    for (int n = 0; n < meta->propertyCount(); ++n) {
        const QMetaProperty property = meta->property(n);
        const QByteArray kept = keptName(property.name());
        if (object->property(kept.constData()).isValid()) continue;
        if (isCaption(property)) {
            object->setProperty(kept.constData(), property.read(object));
        } else if (const QObject* list = stringListOf(object, property)) {
            object->setProperty(kept.constData(), list->property("Strings"));
        }
    }
}

void showTranslated(QObject* object, const char* context) {
    const QMetaObject* meta = object->metaObject();
    for (int n = 0; n < meta->propertyCount(); ++n) {
        const QMetaProperty property = meta->property(n);
        const QVariant kept = object->property(keptName(property.name()).constData());
        if (!kept.isValid()) continue;
        if (isCaption(property)) {
            property.write(object, translated(context, kept.toString()));
            continue;
        }
        QObject* list = stringListOf(object, property);
        if (list == nullptr) continue;
        QStringList lines = kept.toStringList();
        for (QString& line : lines) line = translated(context, line);
        const QVariant chosen = object->property("ItemIndex");
        list->setProperty("Strings", lines);
        if (chosen.isValid()) object->setProperty("ItemIndex", chosen);
    }
}

}  // namespace

void translateFormTexts(QObject* root, const char* context) {
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    // Every text is kept before any is translated: showing one text may change another (a
    // label's caption is the first line of its text).
    for (QObject* object : objects) keepTextsAsRead(object);
    for (QObject* object : objects) showTranslated(object, context);
}

}  // namespace camar
