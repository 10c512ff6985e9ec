#include "controls/control_classes.h"
#include "controls/title_plus.h"
#include "platform/forms/declared_default.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/form_values.h"

#include "support/qt_test_support.h"

#include <QMetaProperty>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace camar {
namespace {

QStringList sorted(const QSet<QString>& names) {
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// Walks an object and the objects it holds, checking every default its class declares against
// what the object holds while nothing has been set on it.
struct DefaultsWalk {
    // Properties a new object holds apart from their default, so that every form stores them.
    const QSet<QString> storedOnNewObjects{QStringLiteral("TDxLabel.Auto"), QStringLiteral("TDxLabel.Version")};
    QSet<QString> checked;
    QSet<QString> differing;

    void walk(QObject& object) {
        const QMetaObject* meta = object.metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (holdsFormObject(property)) {
                if (QObject* held = property.read(&object).value<QObject*>()) {
                    walk(*held);
                }
                continue;
            }
            const std::optional<bool> holds = holdsDeclaredDefault(object, property);
            if (!holds) {
                continue;
            }
            const QString name = formClassName(*meta) + u'.' + QLatin1String(property.name());
            checked.insert(name);
            if (!*holds) {
                differing.insert(name);
            }
        }
    }
};

TEST(DeclaredDefaults, ANewObjectOfEveryRegisteredClassHoldsTheDefaultsItsClassDeclares) {
    registerControlClasses();
    DefaultsWalk walk;
    QWidget window;
    for (const QString& className : formClassNames()) {
        QObject* object = createFormObject(className, &window);
        ASSERT_NE(object, nullptr) << className.toStdString();
        walk.walk(*object);
    }
    // No registered class owns a title; it is checked on its own.
    ZemCompo::TTitlePlus title;
    walk.walk(title);

    EXPECT_EQ(sorted(walk.differing), sorted(walk.storedOnNewObjects));
    // Declarations of each kind were reached: on a standard control, on a control's base, on a
    // control, on the style objects a control owns and on the objects they own in turn.
    for (const char* name :
         {"TPanel.BevelOuter", "TTimer.Interval", "TZemButton.Tag", "TZemButton.Spacing", "TDxLabel.BorderColor",
          "TOutlinePlus.Width", "TStylePlus.LineFeed", "TMarginPlus.Left", "TImagePlus.OnIndex", "TTitlePlus.Width"}) {
        EXPECT_TRUE(walk.checked.contains(QLatin1String(name))) << name;
    }
}

}  // namespace
}  // namespace camar
