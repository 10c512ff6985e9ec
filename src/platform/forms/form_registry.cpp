#include "platform/forms/form_registry.h"

#include <QHash>

namespace camar {
namespace {

struct FormClass {
    const QMetaObject* metaObject;
    FormFactory factory;
};

QHash<QString, FormClass>& formClasses() {
    static QHash<QString, FormClass> classes;
    return classes;
}

// The standard controls are there before any other class is registered or looked up, so a
// library may replace one of them by registering its own class under the same name.
void ensureStandardControls() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerStandardControls();
}

}  // namespace

void registerFormClass(const QMetaObject& metaObject, FormFactory factory) {
    ensureStandardControls();
    formClasses().insert(formClassName(metaObject), {&metaObject, factory});
}

QString formClassName(const QMetaObject& metaObject) {
    const QString name = QLatin1String(metaObject.className());
    return name.mid(name.lastIndexOf(u':') + 1);
}

const QMetaObject* findFormClass(const QString& className) {
    ensureStandardControls();
    const auto it = formClasses().constFind(className);
    return it == formClasses().constEnd() ? nullptr : it->metaObject;
}

QStringList formClassNames() {
    ensureStandardControls();
    QStringList names = formClasses().keys();
    names.sort();
    return names;
}

QObject* createFormObject(const QString& className, QObject* parent) {
    ensureStandardControls();
    const auto it = formClasses().constFind(className);
    return it == formClasses().constEnd() ? nullptr : it->factory(parent);
}

}  // namespace camar
