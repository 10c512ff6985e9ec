// Integer properties at the ends of their type, as a broken form or a caller of setProperty may
// give them: what cannot be shown is clamped where it is stored.

#include "controls/control_classes.h"
#include "controls/dx_label.h"
#include "platform/font.h"
#include "platform/form_registry.h"
#include "platform/value_limits.h"

#include "../support/qt_test_support.h"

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

}  // namespace
}  // namespace camar
