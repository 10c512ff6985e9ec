#include "app/mark_page.h"
#include "app/overlay_loading.h"
#include "app/pdf_media_box.h"
#include "app/window/form_main_menu.h"
#include "app/window/video_hud.h"
#include "platform/controls/picture_window.h"
#include "sources/frame_source.h"
#include "support/qt_test_support.h"
#include "support/temp_folder.h"
#include "vision/tick.h"

#include <QPrinter>
#include <QSettings>

#include <opencv2/imgproc.hpp>

#include <filesystem>

namespace camar {
namespace {

namespace fs = std::filesystem;

// The mark entries of the menu, on a window with no camera.
class FormMainMenuMarkTest : public ::testing::Test {
protected:
    FormMainMenuMarkTest() {
        const auto noCamera = [](const std::string&) -> TFormMain::CameraOpener {
            return [] { return std::unique_ptr<FrameSource>(); };
        };
        form = std::make_unique<TFormMain>(display, noCamera("0"));
        menu = std::make_unique<FormMainMenu>(*form, display, noCamera, settings, "0", false);
        menu->askSaveFileName = [this](const QString&, const QString&, const QString&) { return fileToSave; };
    }

    void trigger(const char* name) {
        QAction* entry = menu->entry(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        entry->trigger();
    }
    QString pathOf(const std::string& name) const { return QString::fromStdString((folder / name).string()); }
    // The paper's media box, as the page of the locale in use has it.
    static std::string defaultMediaBox() {
        return defaultMarkPaper(QLocale()) == MarkPaper::Letter ? "0 0 612 792" : "0 0 595 842";
    }

    const test::TempFolder folder;
    QSettings settings{QString::fromStdString((folder / "camar.conf").string()), QSettings::IniFormat};
    TM display;
    std::unique_ptr<TFormMain> form;
    std::unique_ptr<FormMainMenu> menu;
    QString fileToSave;
};

TEST_F(FormMainMenuMarkTest, SaveAsPdfWritesThePageWhereTheUserSays) {
    trigger("saveMarkAsPdf");
    EXPECT_EQ(menu->hud()->message(), QString()) << "cancelled: nothing saved";

    fileToSave = pathOf("mark");  // the ending is added
    trigger("saveMarkAsPdf");
    EXPECT_EQ(test::pdfMediaBox(pathOf("mark.pdf")), defaultMediaBox());
    EXPECT_EQ(menu->hud()->message(), QStringLiteral("Saved ") + pathOf("mark.pdf"));

    fileToSave = pathOf("none/mark.pdf");
    trigger("saveMarkAsPdf");
    EXPECT_TRUE(menu->hud()->message().startsWith(QStringLiteral("Cannot save the mark: cannot write ")))
        << menu->hud()->message().toStdString();
    EXPECT_FALSE(fs::exists(folder / "none"));
}

TEST_F(FormMainMenuMarkTest, PrintDrawsThePageOnThePrinterChosen) {
    int asked = 0;
    menu->askPrinter = [&](QPrinter&) {
        ++asked;
        return false;
    };
    trigger("printMark");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(menu->hud()->message(), QString()) << "cancelled: nothing printed";

    // A printer that prints into a PDF file: the page is the paper's, with the mark on it.
    menu->askPrinter = [&](QPrinter& printer) {
        EXPECT_TRUE(printer.fullPage());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pathOf("printed.pdf"));
        return true;
    };
    trigger("printMark");
    EXPECT_EQ(test::pdfMediaBox(pathOf("printed.pdf")), defaultMediaBox());
    EXPECT_GT(fs::file_size(folder / "printed.pdf"), 500u);
    EXPECT_TRUE(menu->hud()->message().startsWith(QStringLiteral("Printed a mark of 100 mm")));
}

// The sample the help window names is in the program, and the stored options find its mark.
TEST_F(FormMainMenuMarkTest, TheSampleMarkShowsInAWindowAndIsFoundAsAMark) {
    trigger("showSampleMark");
    PictureWindow* window = PictureWindow::Find(QStringLiteral("image2.jpg"));
    ASSERT_NE(window, nullptr);
    const QImage sample = window->Picture().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(sample.size(), QSize(800, 600));
    delete window;

    cv::Mat frame;
    cv::cvtColor(cv::Mat(sample.height(), sample.width(), CV_8UC3, const_cast<uchar*>(sample.bits()),
                         static_cast<std::size_t>(sample.bytesPerLine())),
                 frame, cv::COLOR_RGB2BGR);
    OverlayState overlay;
    ASSERT_TRUE(loadAnimationFrames(overlay));
    const TickResult result = runTick(frame, TickOptions{}, overlay);
    ASSERT_TRUE(result.mark.has_value());
    // The mark lies in the middle of the sheet, which fills most of the picture.
    EXPECT_TRUE(cv::Rect(150, 100, 500, 400).contains(result.mark->rect.tl())) << result.mark->rect;
    EXPECT_GT(result.mark->rect.width, 120);
}

}  // namespace
}  // namespace camar
