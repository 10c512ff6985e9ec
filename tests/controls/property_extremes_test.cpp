// Integer and enumeration properties at the ends of their types, as a broken form or a caller of
// setProperty may give them: what cannot be shown is clamped where it is stored, and every
// control paints whatever it holds.

#include "controls/control_classes.h"
#include "controls/dx_label.h"
#include "platform/base/value_limits.h"
#include "platform/forms/form_picture.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/form_values.h"
#include "platform/graphics/font.h"

#include "support/qt_test_support.h"

#include <QMetaProperty>

#include <limits>
#include <memory>
#include <vector>

namespace camar {
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A property reached from an object through its owned objects: "Style.Margin.Left".
struct PropertyAt {
    QObject* owner = nullptr;
    QMetaProperty property;
};

PropertyAt propertyAt(QObject* object, const QString& path) {
    const QStringList names = path.split(u'.');
    for (qsizetype i = 0; object != nullptr && i < names.size(); ++i) {
        const int index = object->metaObject()->indexOfProperty(names[i].toLatin1().constData());
        if (index < 0) return {};
        const QMetaProperty property = object->metaObject()->property(index);
        if (i + 1 == names.size()) return {object, property};
        object = property.read(object).value<QObject*>();
    }
    return {};
}

std::unique_ptr<QObject> make(const QString& className, QWidget* parent) {
    registerControlClasses();
    return std::unique_ptr<QObject>(createFormObject(className, parent));
}

struct Clamp {
    const char* className;
    const char* path;
    int value;
    int stored;
};

const Clamp kClamps[] = {
    {"TPanel", "Left", kMax, kMaxPixels},
    {"TPanel", "Top", kMin, -kMaxPixels},
    {"TPanel", "Width", kMax, kMaxPixels},
    {"TPanel", "Height", kMin, 0},
    {"TLabel", "Font.Height", 100000, kMaxFontPixels},
    {"TLabel", "Font.Height", kMin, -kMaxFontPixels},
    {"TLabel", "Font.Size", kMax, kMaxFontPixels * 72 / TFont::PixelsPerInch},
    {"TShape", "Pen.Width", kMax, kMaxPixels},
    {"TZemButton", "Left", kMin, -kMaxPixels},
    {"TZemButton", "Width", kMax, kMaxPixels},
    {"TZemButton", "Margin", kMax, kMaxPixels},
    {"TZemButton", "Spacing", kMin, -kMaxPixels},
    {"TZemButton", "CaptionMargin", kMax, kMaxPixels},
    {"TZemButton", "DownImageOffset", kMin, -kMaxPixels},
    {"TZemButton", "DownImageRightOffset", kMax, kMaxPixels},
    {"TDxLabel", "Top", kMax, kMaxPixels},
    {"TDxLabel", "Height", kMax, kMaxPixels},
    {"TDxLabel", "BorderWidth", kMax, kMaxPixels},
    {"TDxLabel", "Style.LineFeed", kMax, kMaxPixels},
    {"TDxLabel", "Style.Margin.Right", kMin, -kMaxPixels},
    {"TDxLabel", "Image.Margin.Left", kMin, -kMaxPixels},
    {"TDxLabel", "Image.Margin.Bottom", kMax, kMaxPixels},
    {"TDxLabel", "Shadow.Depth", kMin, -kMaxPixels},
    {"TDxLabel", "Outline.Width", kMax, kMaxPixels},
    {"TDxLabel", "Bevel.Width", kMax, kMaxPixels},
};

TEST(PropertyExtremes, ValuesNoScreenShowsAreClampedWhereStored) {
    QWidget window;
    for (const Clamp& c : kClamps) {
        SCOPED_TRACE(std::string(c.className) + "." + c.path);
        const std::unique_ptr<QObject> object = make(QLatin1String(c.className), &window);
        const PropertyAt at = propertyAt(object.get(), QLatin1String(c.path));
        ASSERT_TRUE(at.property.isValid());
        at.property.write(at.owner, c.value);
        EXPECT_EQ(at.property.read(at.owner).toInt(), c.stored);
    }
}

// The integer and enumeration properties of `object` and of the objects it owns, by path.
void collectNumbers(QObject* object, const QString& prefix, QStringList& paths) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = prefix + QLatin1String(property.name());
        if (!QChar::fromLatin1(property.name()[0]).isUpper()) continue;
        if (holdsFormObject(property)) {
            if (QObject* owned = property.read(object).value<QObject*>()) collectNumbers(owned, name + u'.', paths);
        } else if (property.isWritable() &&
                   (property.isEnumType() || property.metaType() == QMetaType::fromType<int>())) {
            paths << name;
        }
    }
}

// Gives `object` something to paint: text of a few lines, a small picture in every picture
// property, and its owned style objects visible.
void furnish(QObject* object) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QLatin1String name(property.name());
        if (isFormPictureProperty(property)) {
            if (QObject* holder = property.read(object).value<QObject*>()) {
                assignFormPicture(holder, *test::makeBitmap(24, 12, clRed, {{0, 11, clWhite}, {5, 5, clBlue}}));
            }
        } else if (holdsFormObject(property)) {
            QObject* owned = property.read(object).value<QObject*>();
            if (owned != nullptr) furnish(owned);
        } else if (name == QLatin1String("Strings")) {
            property.write(object, QStringList{QStringLiteral("M&Mg 가나"), QStringLiteral("second line"), QString(),
                                               QStringLiteral("last")});
        } else if (name == QLatin1String("Caption")) {
            property.write(object, QStringLiteral("M&Mg 가나"));
        } else if (name == QLatin1String("Visible") && !object->isWidgetType()) {
            property.write(object, true);
        }
    }
}

// Paints `widget` at `size` (at 0 x 0 Qt asks it for no paint: only the resize runs).
void paintAt(QWidget& widget, QSize size) {
    widget.resize(size);
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
}

// Each integer and enumeration property of each registered class, its owned objects' included,
// at each value on a new, furnished object, which then paints at three sizes. Run under the
// sanitizers this finds overflows, out-of-range reads and enumerations holding no value.
TEST(PropertyExtremes, EveryRegisteredClassPaintsWithAnyNumberInAnyProperty) {
    const std::vector<int> values = {kMin, kMin + 0xFF, -100000, -1, 0, 1, 255, 256, 100000, kMax};
    const std::vector<QSize> sizes = {{0, 0}, {1, 1}, {400, 300}};
    QWidget window;
    window.resize(500, 400);
    registerControlClasses();
    for (const QString& className : formClassNames()) {
        QStringList paths;
        collectNumbers(make(className, &window).get(), QString(), paths);
        for (const QString& path : paths) {
            for (const int value : values) {
                SCOPED_TRACE((className + u'.' + path + u'=' + QString::number(value)).toStdString());
                const std::unique_ptr<QObject> object = make(className, &window);
                furnish(object.get());
                const PropertyAt at = propertyAt(object.get(), path);
                ASSERT_TRUE(at.property.isValid());
                at.property.write(at.owner, value);
                if (auto* widget = qobject_cast<QWidget*>(object.get())) {
                    for (const QSize size : sizes) paintAt(*widget, size);
                }
            }
        }
    }
}

}  // namespace
}  // namespace camar
