/*
 * Checks the help window made by TFormHelp against fixed expectations: window settings, control
 * bounds and order, texts, fonts, painted pixels and the way it is shown. The tests build forms of
 * their own and find controls by object name through `control`, so no form is shared between them.
 * One test writes a form back to text and compares it with the stored resource, while the painting
 * test compares a grabbed image with the background picture. The last two call showHelpWindow,
 * which returns only when the window is gone, so each queues a timer first to end the showing.
 */
#include "help/form_help.h"
#include "controls/dx_label.h"
#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/graphics/canvas.h"

#include "support/label_room.h"
#include "support/qt_test_support.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace camar {
namespace {

// The ":/" prefix makes this a Qt resource path, so it opens only once the resources holding the
// form are registered.
const QString kHelpForm = QStringLiteral(":/forms/form_help.dfm");

// The tests use the returned pointer without checking it, so the name and T have to match a
// control the form really holds.
template <class T>
T* control(const TFormHelp& form, const char* name) {
    return formChild<T>(&form, QString::fromLatin1(name));
}

TEST(FormHelp, WindowSettings) {
    TFormHelp form;
    EXPECT_EQ(form.objectName(), QStringLiteral("FormHelp"));
    EXPECT_EQ(form.GetCaption(), QStringLiteral("도움말"));
    EXPECT_EQ(form.size(), QSize(801, 599));
    // Minimum and maximum both equal to the size leave no other size possible, and that is what
    // fixes the window.
    EXPECT_EQ(form.minimumSize(), QSize(801, 599)) << "not resizable";
    EXPECT_EQ(form.maximumSize(), QSize(801, 599));
    EXPECT_EQ(form.GetBorderStyle(), TForm::bsDialog);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.GetPosition(), TForm::poOwnerFormCenter);
    EXPECT_EQ(form.GetColor(), clBtnFace);
    const TFont* font = form.GetFont();
    EXPECT_EQ(font->Name(), QStringLiteral("굴림"));
    // A negative height counts the pixels of the characters themselves, so -12 asks for a 12 pixel
    // font.
    EXPECT_EQ(font->Height(), -12);
    EXPECT_EQ(font->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font->Color(), clWindowText);
    EXPECT_EQ(font->Style(), TFontStyles());
}

TEST(FormHelp, EveryControlInItsPlaceAndCreationOrder) {
    TFormHelp form;
    // The rows stand in creation order as well as holding the bounds. Sorting them by name or
    // position would break the comparison at the end even with every rectangle right.
    const std::vector<std::tuple<const char*, const char*, QRect>> places{
        {"Image1", "camar::TImage", {0, 0, 801, 599}},
        {"DxLabel1", "camar::TDxLabel", {144, 136, 649, 145}},
        // The headings are a pixel taller than the original 12: the substitute face paints 13 rows.
        {"Label1", "camar::TLabel", {128, 128, 48, 13}},
        {"Label2", "camar::TLabel", {128, 424, 168, 13}},
        {"DxLabel4", "camar::TDxLabel", {136, 432, 649, 65}},
        {"Label3", "camar::TLabel", {128, 288, 76, 13}},
        // Six lines of the substitute face need 105 pixels, more than the 97 of the original face.
        {"DxLabel2", "camar::TDxLabel", {136, 296, 649, 105}},
    };
    QStringList order;
    for (const auto& [name, className, bounds] : places) {
        auto* c = control<QWidget>(form, name);
        // The meta-object reports the class with its namespace, and EXPECT_STREQ compares the
        // characters, not the two pointers.
        EXPECT_STREQ(c->metaObject()->className(), className) << name;
        EXPECT_EQ(c->parentWidget(), &form) << name;
        EXPECT_EQ(c->geometry(), bounds) << name;
        order << QLatin1String(name);
    }
    // The form's own children in creation order, which is their stacking order.
    QStringList created;
    // Unnamed child objects are skipped, but a named child absent from the table fails the test.
    // Raising or lowering a control moves it within this list, so a change of stacking shows here
    // too.
    for (QObject* child : form.children()) {
        if (!child->objectName().isEmpty()) created << child->objectName();
    }
    EXPECT_EQ(created, order);
}

TEST(FormHelp, TheBackgroundPictureAtItsOwnSizeFromTheTopLeft) {
    TFormHelp form;
    auto* image = control<TImage>(form, "Image1");
    EXPECT_EQ(image->GetAlign(), TControl::alClient);
    // Neither stretched nor centred, the picture keeps its pixels at the top left. At 800 by 600
    // in an area of 801 by 599 it leaves one column free at the right and loses its last row.
    EXPECT_FALSE(image->GetStretch());
    EXPECT_FALSE(image->GetCenter());
    EXPECT_EQ(image->GetPicture()->Graphic()->SourceName, QStringLiteral("pictures/help_background.jpg"));
    EXPECT_EQ(image->GetPicture()->Width(), 800);
    EXPECT_EQ(image->GetPicture()->Height(), 600);
}

// The font every text control of the window has of its own.
void expectOwnFont(const TFont& font, TColor color, bool parentFont) {
    // The form's own font has the same face, height, charset and style, so those checks would also
    // pass for an inherited font. Only this flag and the colour tell the two apart.
    EXPECT_FALSE(parentFont);
    EXPECT_EQ(font.Name(), QStringLiteral("굴림"));
    EXPECT_EQ(font.Height(), -12);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Style(), TFontStyles());
    EXPECT_EQ(font.Color(), color);
}

TEST(FormHelp, HeadingsArePurpleAndTransparent) {
    TFormHelp form;
    // The numbers in the names don't follow the window from top to bottom: Label3 sits at 288,
    // between Label1 at 128 and Label2 at 424.
    const std::vector<std::pair<const char*, QString>> headings{
        {"Label1", QStringLiteral("실행환경")},
        {"Label2", QStringLiteral("사용자가 나타날 그림 지정하기")},
        {"Label3", QStringLiteral("테스트 해보기")},
    };
    for (const auto& [name, caption] : headings) {
        SCOPED_TRACE(name);
        auto* label = control<TLabel>(form, name);
        EXPECT_EQ(label->GetCaption(), caption);
        EXPECT_TRUE(label->GetTransparent());
        expectOwnFont(*label->GetFont(), clPurple, label->GetParentFont());
    }
}

TEST(FormHelp, BodiesHoldTheirLinesAsStored) {
    TFormHelp form;
    // Spaces at the end of a line and empty strings belong to the stored text. The empty entries
    // are the blank lines between paragraphs, and dropping one would shift the lines below it.
    const std::vector<std::pair<const char*, QStringList>> bodies{
        {"DxLabel1",
         {QStringLiteral("반드시, CAM 영상 입력 장치가 있어야 합니다."),
          QStringLiteral("캠이 없으면 캠을 찾을 수 없다고 메시지가 나오거나, "),
          QStringLiteral("시스템에 따라서 찾는데 한참 걸리는 경우가 있는데 "),
          QStringLiteral("이럴때는 그냥 종료 버턴을 누르면 프로그램이 종료됩니다."), QString(),
          QStringLiteral("CAM이 있다면 On 버턴을 누르면 화상이 나오고"),
          QStringLiteral("마크가 인식되면 마크가 동영상이나 그림으로 변합니다."),
          QStringLiteral("종료는 Off 버턴을 누르거나 프로그램을 종료하면 됩니다.")}},
        {"DxLabel2",
         {QStringLiteral("첨부된 image2.jpg 파일을 보시면 아시겠지만"),
          QStringLiteral("A4 용지에 대충 그런 식의 사각형으로 마크를 만들어"),
          QStringLiteral("캠에 비추면 마크가 있는 곳에 동영상이나 지정한 그림이 나타납니다."), QString(),
          QStringLiteral("대략 크기 10cm, 두께 3cm 정도의 직사각형을 그리되"),
          QStringLiteral("두께를 매우 진하게 칠해 줄수록 잘 인식됩니다.")}},
        {"DxLabel4",
         {QStringLiteral("프로그램이 있는 폴더에 있는 zem.jpg 파일을 나타낼 것으로 교체하면"),
          QStringLiteral("그 그림이 나타납니다. 이때 삽입소스는 JPG로 선택해야 합니다.")}},
    };
    for (const auto& [name, lines] : bodies) {
        SCOPED_TRACE(name);
        auto* label = control<TDxLabel>(form, name);
        EXPECT_EQ(label->GetText()->Strings(), lines);
        // A label of several lines answers with its first line when asked for its caption.
        EXPECT_EQ(label->GetCaption(), lines.front());
        EXPECT_TRUE(label->Auto());
        EXPECT_TRUE(label->GetTransparent());
        EXPECT_EQ(label->Version(), QStringLiteral("New Label 1.5"));
        expectOwnFont(*label->Font(), clGreen, label->ParentFont());
        // Everything else as a new label has it: the style objects at their defaults.
        EXPECT_FALSE(label->EnterEnabled());
        EXPECT_EQ(label->BorderColor(), clBtnFace);
        EXPECT_EQ(label->BorderWidth(), 0);
        EXPECT_EQ(label->ImageList(), nullptr);
        EXPECT_EQ(label->Align(), alNone);
        EXPECT_TRUE(label->Enabled());
        EXPECT_TRUE(label->Visible());
        // A true answer means the property is left out when the form is written, so these style
        // objects add no lines to the stored form.
        for (const char* style : {"Bevel", "Outline", "Colors", "EnterColors", "Shadow", "Style", "Image"}) {
            EXPECT_TRUE(label->IsStoredDefault(QLatin1String(style))) << style;
        }
        // The loop above would still pass if a default itself changed, so the values that place
        // the text are checked by number as well.
        EXPECT_EQ(label->GetStyle()->Alignment(), ZemCompo::PA_CENTER);
        EXPECT_EQ(label->GetStyle()->Layout(), ZemCompo::PL_CENTER);
        EXPECT_EQ(label->GetStyle()->LineFeed(), 4);
    }
}

TEST(FormHelp, EveryLabelHasRoomForItsText) {
    TFormHelp form;
    test::expectRoomForEveryLabel(form);
}

TEST(FormHelp, WrittenFormIsTheStoredForm) {
    QFile file(kHelpForm);
    TFormHelp form;  // makes the resources available
    // Stops the test here on failure, since reading an unopened file would only give an empty text
    // to compare with.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString stored = QString::fromUtf8(file.readAll());
    const QString written = writeForm(&form);
    // Whole texts are compared, so the order of properties, the indentation and the line ends
    // count as much as the values. Standard strings let a failure print readable text.
    EXPECT_EQ(written.toStdString(), stored.toStdString());
}

TEST(FormHelp, KoreanTextDrawnWithNanumGothic) {
    TFormHelp form;
    // QFontInfo tells which font was really found, whereas QFont::family() would repeat the
    // requested name. The label still asks for its original face, and only the matching leads to
    // the substitute.
    EXPECT_EQ(QFontInfo(control<TDxLabel>(form, "DxLabel1")->Font()->ToQFont()).family(),
              QStringLiteral("NanumGothic"));
    EXPECT_EQ(QFontInfo(control<TLabel>(form, "Label1")->GetFont()->ToQFont()).family(), QStringLiteral("NanumGothic"));
}

// With the button face in a colour of its own, a label that painted a box would show it.
class FormHelpPainting : public test::DistinctSystemColors {};

TEST_F(FormHelpPainting, TextsStandOnTheLightPanelWithoutBoxes) {
    TFormHelp form;
    // Grabbing renders the form with its children, without the form having to be shown first. Both
    // images get the same pixel format so that their colours compare directly.
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is drawn unscaled from the top left, so one x and y name the same point in both
    // images. The text furthest to the right ends at column 144 + 649 - 1 = 792, inside the
    // picture's 800.
    const QImage back =
        control<TImage>(form, "Image1")->GetPicture()->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
    // Green text blended into the light panel keeps more green than red and blue; purple less.
    const auto greenish = [](QColor c) { return c.green() > std::max(c.red(), c.blue()); };
    // Half covered edge pixels still pass: purple (128, 0, 128) mixed evenly with white gives
    // about (191, 127, 191), and green (0, 128, 0) gives about (127, 191, 127). Greys satisfy
    // neither test.
    const auto purplish = [](QColor c) { return c.green() < std::min(c.red(), c.blue()); };
    const std::vector<std::pair<const char*, bool>> texts{
        {"DxLabel1", true}, {"Label1", false}, {"Label2", false},
        {"DxLabel4", true}, {"Label3", false}, {"DxLabel2", true},
    };
    for (const auto& [name, green] : texts) {
        SCOPED_TRACE(name);
        // Headings and bodies overlap a little, so a pixel may hold the other colour of text.
        const QRect area = control<QWidget>(form, name)->geometry();
        int ownText = 0, otherPixels = 0, lightPixels = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor drawn = shot.pixelColor(x, y), behind = back.pixelColor(x, y);
                // Counted on the picture alone, whatever was drawn over it, to prove that the
                // whole area lies on the light panel. The colour tests rely on such a background.
                lightPixels += behind.lightness() > 200 ? 1 : 0;
                const int change = std::abs(drawn.red() - behind.red()) + std::abs(drawn.green() - behind.green()) +
                                   std::abs(drawn.blue() - behind.blue());
                // Differences adding up to less than 30 count as unchanged, so the faintest edges
                // of the letters aren't judged by hue. A change of 9, 10 and 10 gives 29 and is
                // skipped.
                if (change < 30) continue;
                ownText += (green ? greenish(drawn) : purplish(drawn)) ? 1 : 0;
                // Either text colour is accepted here because of the overlap, while a box in the
                // button face colour would be counted over its whole surface.
                otherPixels += greenish(drawn) || purplish(drawn) ? 0 : 1;
            }
        }
        EXPECT_EQ(lightPixels, area.width() * area.height()) << "on the light panel";
        // Without this a label that painted nothing would pass, as it leaves no foreign pixels
        // either.
        EXPECT_GT(ownText, 30) << "its text shows";
        EXPECT_EQ(otherPixels, 0) << "nothing but the text covers the picture";
    }
}

TEST(FormHelp, OpensCentredOverItsOwnerWhereverItStands) {
    // The second position tells centring over the owner from centring on the screen or opening at
    // a fixed place, which could match at one position by chance.
    for (const QPoint ownerAt : {QPoint(0, 0), QPoint(300, 200)}) {
        QWidget owner;
        owner.setGeometry(QRect(ownerAt, QSize(912, 658)));
        owner.show();
        TFormHelp form(&owner);
        form.show();
        // Frames are compared, so window decorations count on both sides. Without any, the owner
        // at 0 has its centre at column 455, and the 801 pixel wide form reaches the same centre
        // when its left edge is at 55.
        EXPECT_EQ(form.frameGeometry().center(), owner.frameGeometry().center()) << ownerAt.x();
    }
}

// Closes the window shown modally once there is one, from a single-shot timer that looks again
// until then; `inspect` sees it first.
void closeModalWindow(const std::function<void(QWidget*)>& inspect) {
    // Captures by value because this function returns before the timer fires, and a reference to
    // `inspect` would then dangle.
    QTimer::singleShot(5, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            // No modal window yet, so another timer is queued. A single shot would be lost if the
            // window took longer than 5 ms to appear.
            closeModalWindow(inspect);
            return;
        }
        // Has to come before close(), after which the window may already be destroyed.
        inspect(modal);
        modal->close();
    });
}

TEST(FormHelp, ShownModallyUntilClosedThenDestroyed) {
    QWidget owner;
    owner.show();
    QPointer<QWidget> shown;
    // Queued before the window opens, as the next statement doesn't return until it is closed. The
    // locals captured by reference stay alive for that whole time.
    closeModalWindow([&](QWidget* modal) {
        shown = modal;
        EXPECT_TRUE(modal->inherits("camar::TFormHelp"));
        EXPECT_EQ(modal->parentWidget(), &owner);
        EXPECT_EQ(modal->windowModality(), Qt::ApplicationModal);
    });
    showHelpWindow(&owner);
    // QPointer turns null when its object is destroyed, so a window merely hidden by close() would
    // fail here.
    EXPECT_TRUE(shown.isNull()) << "closed and destroyed";
    EXPECT_TRUE(owner.findChildren<TFormHelp*>().empty());
}

TEST(FormHelp, DestroyingTheOwnerWhileShownEndsTheShowing) {
    // On the heap because the timer deletes it during the modal loop; an owner on the stack would
    // be destroyed a second time at the end of the test.
    auto* owner = new QWidget;
    owner->show();
    QPointer<QWidget> shown;
    QTimer::singleShot(5, [&] {
        shown = QApplication::activeModalWidget();
        // Takes the help window, a child of the owner, with it while showHelpWindow is still
        // running. That call must then return without touching the destroyed form.
        delete owner;
    });
    showHelpWindow(owner);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
}  // namespace camar
