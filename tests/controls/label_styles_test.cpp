/*
 * Checks the style objects behind a label: their published properties, defaults, change notices
 * and copying. The table tests reach the properties by name through Qt's meta-object system and a
 * common TPersistent pointer, so one loop serves several classes. The other tests call the typed
 * accessors to follow composites, where a change in an owned object has to travel up through
 * OnChange and arrive with the outermost object as sender. Whether a property counts as a stored
 * default is checked along the way, as it must agree with the value held.
 */
#include "controls/label_styles.h"
#include "controls/label_image_style.h"
#include "controls/label_text_style.h"
#include "controls/title_plus.h"
#include "platform/base/errors.h"
#include "platform/graphics/canvas.h"

#include "support/qt_test_support.h"

#include <QMetaProperty>

#include <functional>
#include <memory>
#include <vector>

namespace camar::ZemCompo {
namespace {

// A new style object of some class, with a counter of its notifications and their senders.
struct Subject {
    // Held by the common base, because the table tests reach the object by property name alone.
    std::unique_ptr<TPersistent> object;
    std::vector<QObject*> senders;
};

// Hooks up OnChange while the concrete type is still known, then stores the object under its base
// type. The callback keeps a raw pointer to the Subject, which is why the Subject lives on the
// heap: its address stays the same when the returned unique_ptr is moved.
template <class T>
std::unique_ptr<Subject> make() {
    auto subject = std::make_unique<Subject>();
    auto object = std::make_unique<T>();
    object->OnChange = [s = subject.get()](QObject* sender) { s->senders.push_back(sender); };
    subject->object = std::move(object);
    return subject;
}

using Factory = std::unique_ptr<Subject> (*)();

QStringList publishedNames(const QObject& object) {
    QStringList names;
    const QMetaObject* meta = object.metaObject();
    // Starting at propertyOffset leaves out inherited properties, so the list holds what the class
    // itself declares, in the order of declaration.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        names << QString::fromLatin1(meta->property(i).name());
    }
    return names;
}

TEST(LabelStyles, PublishTheirPropertiesInDeclarationOrder) {
    const std::vector<std::pair<Factory, QStringList>> cases = {
        {make<TOutlinePlus>, {"Color", "Width", "Visible"}},
        {make<TBevelPlus>, {"Inner", "Outer", "Width"}},
        {make<TGradientPlus>, {"StartColor", "EndColor", "Vertical"}},
        {make<TMarginPlus>, {"Left", "Top", "Right", "Bottom"}},
        {make<TShadowPlus>, {"Color", "Depth", "Visible"}},
        {make<TStylePlus>, {"LineFeed", "Margin", "Alignment", "Layout", "Rotation", "Color", "Outline"}},
        {make<TImagePlus>,
         {"OnImage", "OffImage", "OnIndex", "OffIndex", "Margin", "Dock", "Value", "Visible", "Alignment", "Layout"}},
        {make<TTitlePlus>,
         {"Bevel", "Outline", "Colors", "Shadow", "Style", "Font", "Text", "BorderColor", "BorderWidth", "Caption",
          "Width", "Visible"}},
    };
    for (const auto& [factory, names] : cases) {
        // Comparing string lists also compares their order, so moving a property declaration fails
        // here even when the set of names is unchanged.
        const auto subject = factory();
        EXPECT_EQ(publishedNames(*subject->object), names) << shortClassName(subject->object.get()).toStdString();
    }
}

// One value property: its default, another value, and whether the setter takes it.
struct SetterCase {
    Factory factory;
    const char* property;
    QVariant initial;
    QVariant other;
    // When false, the setter must keep the initial value and stay silent.
    bool accepted;
};

TEST(LabelStyles, SettersStoreOnlyNewValuesInRangeAndNotifyOnce) {
    // The lower bounds differ by property. Outline, bevel and title widths start at 1, the border
    // width at 0, and the image indexes at -1, their default. Margins, the shadow depth and the
    // line feed take negative values too.
    const std::vector<SetterCase> cases = {
        {make<TOutlinePlus>, "Color", QVariant::fromValue(clBlack), QVariant::fromValue(clRed), true},
        {make<TOutlinePlus>, "Width", 1, 3, true},
        {make<TOutlinePlus>, "Width", 1, 0, false},
        {make<TOutlinePlus>, "Width", 1, -3, false},
        {make<TOutlinePlus>, "Visible", false, true, true},
        {make<TBevelPlus>, "Inner", QVariant::fromValue(PB_NONE), QVariant::fromValue(PB_RAISED), true},
        {make<TBevelPlus>, "Outer", QVariant::fromValue(PB_NONE), QVariant::fromValue(PB_LOWERED), true},
        {make<TBevelPlus>, "Width", 1, 2, true},
        {make<TBevelPlus>, "Width", 1, 0, false},
        {make<TBevelPlus>, "Width", 1, -3, false},
        {make<TGradientPlus>, "StartColor", QVariant::fromValue(clBtnFace), QVariant::fromValue(clRed), true},
        {make<TGradientPlus>, "EndColor", QVariant::fromValue(clBtnFace), QVariant::fromValue(clNavy), true},
        {make<TGradientPlus>, "Vertical", false, true, true},
        {make<TMarginPlus>, "Left", 0, -5, true},
        {make<TMarginPlus>, "Top", 0, 7, true},
        {make<TMarginPlus>, "Right", 0, 2, true},
        {make<TMarginPlus>, "Bottom", 0, -1, true},
        {make<TShadowPlus>, "Color", QVariant::fromValue(clWhite), QVariant::fromValue(clGray), true},
        {make<TShadowPlus>, "Depth", 1, 0, true},
        {make<TShadowPlus>, "Depth", 1, -3, true},
        {make<TShadowPlus>, "Visible", false, true, true},
        {make<TStylePlus>, "LineFeed", 4, -2, true},
        {make<TStylePlus>, "Alignment", QVariant::fromValue(PA_CENTER), QVariant::fromValue(PA_LEFT), true},
        {make<TStylePlus>, "Layout", QVariant::fromValue(PL_CENTER), QVariant::fromValue(PL_BOTTOM), true},
        {make<TStylePlus>, "Rotation", QVariant::fromValue(PR_0), QVariant::fromValue(PR_270), true},
        {make<TStylePlus>, "Color", QVariant::fromValue(clBlack), QVariant::fromValue(clRed), true},
        {make<TStylePlus>, "Outline", false, true, true},
        {make<TImagePlus>, "OnIndex", -1, 2, true},
        {make<TImagePlus>, "OnIndex", -1, -2, false},
        {make<TImagePlus>, "OffIndex", -1, 0, true},
        {make<TImagePlus>, "OffIndex", -1, -2, false},
        {make<TImagePlus>, "Dock", true, false, true},
        {make<TImagePlus>, "Value", true, false, true},
        {make<TImagePlus>, "Visible", false, true, true},
        {make<TImagePlus>, "Alignment", QVariant::fromValue(PA_LEFT), QVariant::fromValue(PA_RIGHT), true},
        {make<TImagePlus>, "Layout", QVariant::fromValue(PL_CENTER), QVariant::fromValue(PL_TOP), true},
        {make<TTitlePlus>, "BorderColor", QVariant::fromValue(clBtnFace), QVariant::fromValue(clRed), true},
        {make<TTitlePlus>, "BorderWidth", 0, 3, true},
        {make<TTitlePlus>, "BorderWidth", 0, -1, false},
        {make<TTitlePlus>, "Width", 10, 1, true},
        {make<TTitlePlus>, "Width", 10, 0, false},
        {make<TTitlePlus>, "Visible", false, true, true},
    };
    for (const SetterCase& c : cases) {
        // A new object for each row: the checks below start from defaults and an empty sender
        // list.
        const auto subject = c.factory();
        TPersistent& object = *subject->object;
        const std::string where =
            shortClassName(&object).toStdString() + "." + c.property + " = " + c.other.toString().toStdString();
        EXPECT_EQ(object.property(c.property), c.initial) << where;
        EXPECT_TRUE(object.IsStoredDefault(QString::fromLatin1(c.property))) << where;

        // Writing the value already held must not notify. The list has to be empty at this point,
        // or the count after the next write would mean nothing.
        ASSERT_TRUE(object.setProperty(c.property, c.initial)) << where;
        EXPECT_TRUE(subject->senders.empty()) << where;

        // setProperty returns true once the property exists and the value converts, even if the
        // setter then refuses it. Whether it was accepted shows in the value read back: for an
        // outline, writing 0 to Width returns true and Width stays 1.
        ASSERT_TRUE(object.setProperty(c.property, c.other)) << where;
        EXPECT_EQ(object.property(c.property), c.accepted ? c.other : c.initial) << where;
        // Comparing the whole list checks two things at once, that there was a single notice and
        // that it named the object itself.
        EXPECT_EQ(subject->senders, c.accepted ? std::vector<QObject*>{&object} : std::vector<QObject*>{}) << where;
        EXPECT_EQ(object.IsStoredDefault(QString::fromLatin1(c.property)), !c.accepted) << where;
    }
}

TEST(LabelStyles, OwnedObjectsAreMadeOnFirstAccessAndKept) {
    TStylePlus style;
    TMarginPlus* margin = style.GetMargin();
    // Callers may hold on to this pointer, since later calls return the same object.
    EXPECT_EQ(style.GetMargin(), margin);
    EXPECT_EQ(QList<int>({margin->Left(), margin->Top(), margin->Right(), margin->Bottom()}), QList<int>({0, 0, 0, 0}));

    TImagePlus image;
    EXPECT_EQ(image.GetOnImage(), image.GetOnImage());
    EXPECT_TRUE(image.GetOnImage()->Empty());
    EXPECT_TRUE(image.GetOnImage()->Transparent());
    EXPECT_TRUE(image.GetOffImage()->Transparent());
    // The two pictures must be separate objects, or setting one would change the other.
    EXPECT_NE(image.GetOnImage(), image.GetOffImage());
}

TEST(LabelStyles, ChangesOfOwnedObjectsAreForwardedWithTheCompositeAsSender) {
    TStylePlus style;
    TImagePlus image;
    TTitlePlus title;
    std::vector<QObject*> senders;
    // Shared by three objects, so the order of entries in the list shows which object reported
    // each change.
    const auto record = [&](QObject* sender) { senders.push_back(sender); };
    style.OnChange = record;
    image.OnChange = record;
    title.OnChange = record;

    style.GetMargin()->SetLeft(3);
    image.GetMargin()->SetBottom(2);
    image.GetOffImage()->SetSize(4, 4);
    // Two levels deep: the margin reports to the style and the style to the title. Just the title
    // is recorded, as its own style has no recorder attached.
    title.GetStyle()->GetMargin()->SetTop(1);
    title.GetFont()->SetColor(clRed);
    title.GetText()->Add(QStringLiteral("line"));
    title.GetBevel()->SetWidth(2);
    // Seven changes give seven entries, so no change is reported twice on its way up.
    EXPECT_EQ(senders, (std::vector<QObject*>{&style, &image, &image, &title, &title, &title, &title}));
}

TEST(LabelStyles, ObjectSettersCopyIntoTheOwnedObjectAndAlwaysNotify) {
    TStylePlus style;
    TMarginPlus* own = style.GetMargin();
    int changes = 0;
    style.OnChange = [&](QObject*) { ++changes; };

    TMarginPlus given;
    // Unlike the value setters, an object setter does not compare first: assigning equal margins
    // still gives a notice.
    style.SetMargin(&given);
    EXPECT_EQ(changes, 1);  // even though nothing changed

    given.SetLeft(5);
    given.SetBottom(6);
    style.SetMargin(&given);
    EXPECT_EQ(changes, 2);
    // The values are copied into the existing object, so pointers obtained earlier stay good.
    EXPECT_EQ(style.GetMargin(), own);
    EXPECT_EQ(own->Left(), 5);
    EXPECT_EQ(own->Bottom(), 6);

    // The argument is not linked to the style afterwards; changing it alters neither the owned
    // margins nor the count.
    given.SetLeft(9);
    EXPECT_EQ(own->Left(), 5);
    EXPECT_EQ(changes, 2);
    own->SetTop(1);
    EXPECT_EQ(changes, 3);  // the owned object still reports to the style
}

TEST(LabelStyles, PicturesAreCopiedInAndStayTransparent) {
    TImagePlus image;
    int changes = 0;
    image.OnChange = [&](QObject*) { ++changes; };
    TBitmap given;
    given.SetSize(3, 2);
    given.Canvas().Brush.Color = clRed;
    given.Canvas().FillRect(QRect(0, 0, 3, 2));
    // Makes sure the source differs from the owned picture in this flag; otherwise the checks
    // after the copy would prove nothing.
    ASSERT_FALSE(given.Transparent());

    image.SetOnImage(&given);
    EXPECT_EQ(changes, 1);
    EXPECT_NE(image.GetOnImage(), &given);
    EXPECT_TRUE(image.GetOnImage()->Transparent());
    EXPECT_FALSE(given.Transparent());
    // The pixels are copied as they are, even though the two bitmaps differ in their transparent
    // flag.
    EXPECT_EQ(image.GetOnImage()->Image(), given.Image());
    EXPECT_FALSE(image.IsStoredDefault(QStringLiteral("OnImage")));
    EXPECT_TRUE(image.IsStoredDefault(QStringLiteral("OffImage")));

    // A null picture clears the owned bitmap and counts as a change. This differs from the
    // margins, where SetMargin(nullptr) throws.
    image.SetOnImage(nullptr);
    EXPECT_TRUE(image.GetOnImage()->Empty());
    EXPECT_TRUE(image.GetOnImage()->Transparent());
    EXPECT_EQ(changes, 2);
}

TEST(LabelStyles, GradientSetColorChangesBothEndsWithOneNotice) {
    TGradientPlus gradient;
    int changes = 0;
    gradient.OnChange = [&](QObject*) { ++changes; };
    // Both ends of a new gradient already have this colour, so there is nothing to report.
    gradient.SetColor(clBtnFace);
    EXPECT_EQ(changes, 0);
    gradient.SetColor(clRed);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(gradient.StartColor(), clRed);
    EXPECT_EQ(gradient.EndColor(), clRed);
    // One notice for this setter and one for the next call, in which just the end colour differs,
    // bring the count from 1 to 3.
    gradient.SetEndColor(clBlue);
    gradient.SetColor(clRed);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(gradient.EndColor(), clRed);
}

TEST(LabelStyles, AssignCopiesEverythingWithOneNotice) {
    TStylePlus source;
    source.SetLineFeed(9);
    source.GetMargin()->SetRight(4);
    source.SetRotation(PR_180);
    source.SetOutline(true);

    TStylePlus target;
    // Set before OnChange is attached, so it is not counted. The 7 has to be replaced by the
    // source's 0, which shows that default values are copied as well.
    target.GetMargin()->SetLeft(7);
    int changes = 0;
    target.OnChange = [&](QObject*) { ++changes; };
    target.Assign(&source);
    // Line feed, margins, rotation and outline all change, yet the listener hears of it once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.LineFeed(), 9);
    EXPECT_EQ(target.GetMargin()->Left(), 0);
    EXPECT_EQ(target.GetMargin()->Right(), 4);
    EXPECT_EQ(target.Rotation(), PR_180);
    EXPECT_TRUE(target.Outline());
    // A deep copy: each style keeps its own margin object, so a later change to one does not reach
    // the other.
    EXPECT_NE(target.GetMargin(), source.GetMargin());

    // A source whose margins were never made copies their defaults.
    TStylePlus fresh;
    target.Assign(&fresh);
    EXPECT_EQ(target.GetMargin()->Right(), 0);
    EXPECT_EQ(target.LineFeed(), 4);

    TTitlePlus title;
    title.GetFont()->SetColor(clGreen);
    title.GetFont()->SetName(QStringLiteral("DejaVu Sans"));
    title.GetFont()->SetSize(20);
    title.GetText()->SetText(QStringLiteral("a\nb"));
    title.GetShadow()->SetDepth(3);
    title.SetWidth(5);
    TTitlePlus copy;
    // The title nests font, text and shadow, so this covers copying through owned objects of
    // several kinds.
    copy.Assign(&title);
    EXPECT_EQ(copy.GetFont()->Color(), clGreen);
    EXPECT_EQ(copy.GetFont()->Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(copy.GetFont()->Size(), 20);
    EXPECT_EQ(copy.GetText()->Strings(), QStringList({"a", "b"}));
    EXPECT_EQ(copy.GetShadow()->Depth(), 3);
    EXPECT_EQ(copy.Width(), 5);
}

TEST(LabelStyles, AssignFromAnotherClassOrNoneFailsAndChangesNothing) {
    TBevelPlus bevel;
    TOutlinePlus outline;
    TStylePlus style;
    style.SetLineFeed(8);
    // The message names the source first and the target second, with "nil" standing for a null
    // source.
    const std::vector<std::tuple<TPersistent*, const TPersistent*, QString>> cases = {
        {&outline, &bevel, QStringLiteral("Cannot assign a TBevelPlus to a TOutlinePlus")},
        {&bevel, nullptr, QStringLiteral("Cannot assign a nil to a TBevelPlus")},
        {&style, &outline, QStringLiteral("Cannot assign a TOutlinePlus to a TStylePlus")},
    };
    for (const auto& [target, source, message] : cases) {
        try {
            target->Assign(source);
            // Reached when Assign returns normally. It records a failure without throwing, so the
            // handler below does not swallow it and the remaining rows still run.
            ADD_FAILURE() << "no error for " << message.toStdString();
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    // The refused assignment must not have touched the line feed set earlier.
    EXPECT_EQ(style.LineFeed(), 8);

    int changes = 0;
    style.OnChange = [&](QObject*) { ++changes; };
    // The exception has to leave before the notice is sent, so the count stays at 0.
    EXPECT_THROW(style.SetMargin(nullptr), EConvertError);
    EXPECT_EQ(changes, 0);
    style.GetMargin()->SetLeft(1);
    EXPECT_EQ(changes, 1);  // the failed copy left the forwarding in place
}

TEST(TitlePlus, MakesItsFontAsGulim9Points) {
    TTitlePlus title;
    EXPECT_EQ(title.GetFont()->Name(), QStringLiteral("굴림"));
    EXPECT_EQ(title.GetFont()->Size(), 9);
    // The default is measured against the font a new title makes for itself, so having asked for
    // the font does not make it count as changed; the size of 10 below does.
    EXPECT_TRUE(title.IsStoredDefault(QStringLiteral("Font")));
    title.GetFont()->SetSize(10);
    EXPECT_FALSE(title.IsStoredDefault(QStringLiteral("Font")));
}

TEST(TitlePlus, CaptionIsTheFirstLineOfText) {
    TTitlePlus title;
    int changes = 0;
    title.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &title);
        ++changes;
    };
    // With no lines there is no first one, and the caption reads as an empty string.
    EXPECT_EQ(title.GetCaption(), QString());
    // On an empty text the caption is split at its line breaks, and filling in both lines gives
    // one notice.
    title.SetCaption(QStringLiteral("one\ntwo"));
    EXPECT_EQ(title.GetText()->Strings(), QStringList({"one", "two"}));
    EXPECT_EQ(title.GetCaption(), QStringLiteral("one"));
    // Once a first line exists it is replaced as it stands: the break stays inside that one string
    // and "two" keeps its place after it.
    title.SetCaption(QStringLiteral("first\r\nstill first"));
    EXPECT_EQ(title.GetText()->Strings(), QStringList({"first\r\nstill first", "two"}));
    // The same caption again is no change, so the total stays at 2, one for each earlier call that
    // altered the text.
    title.SetCaption(QStringLiteral("first\r\nstill first"));
    EXPECT_EQ(changes, 2);
}

TEST(LabelStyles, NestedObjectsAreStoredOnlyWhenTheyDifferFromNew) {
    TStylePlus style;
    EXPECT_TRUE(style.IsStoredDefault(QStringLiteral("Margin")));
    // Called for its side effect: fetching the margins may create them, but a margin object with
    // default values must still count as not stored.
    style.GetMargin();
    EXPECT_TRUE(style.IsStoredDefault(QStringLiteral("Margin")));
    style.GetMargin()->SetTop(2);
    EXPECT_FALSE(style.IsStoredDefault(QStringLiteral("Margin")));
    // The difference is tracked per property, so the margin object as a whole is stored while its
    // untouched Left is not.
    EXPECT_TRUE(style.GetMargin()->IsStoredDefault(QStringLiteral("Left")));
    EXPECT_FALSE(style.GetMargin()->IsStoredDefault(QStringLiteral("Top")));

    TTitlePlus title;
    EXPECT_TRUE(title.IsStoredDefault(QStringLiteral("Style")));
    // A change two levels down must make the outer Style property count as different, or it would
    // be lost when the title is stored.
    title.GetStyle()->GetMargin()->SetTop(2);
    EXPECT_FALSE(title.IsStoredDefault(QStringLiteral("Style")));
    EXPECT_TRUE(title.IsStoredDefault(QStringLiteral("Text")));
    EXPECT_TRUE(title.IsStoredDefault(QStringLiteral("Caption")));
}

}  // namespace
}  // namespace camar::ZemCompo
