// The mark entries of the main window's menu: the page of a mark printed or saved as a PDF, and
// the sample picture of a mark drawn by hand.
#include "app/mark_page.h"
#include "app/window/form_main_menu.h"
#include "app/window/video_hud.h"
#include "platform/controls/picture_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

// The sample lives in this static library; naming it here keeps the linker from dropping it.
static void initSampleResources() { Q_INIT_RESOURCE(samples); }

namespace camar {
namespace {

// The picture the help window names, compiled in from resources/image2.jpg.
const QString kSampleMark = QStringLiteral(":/samples/image2.jpg");
const QString kSampleMarkTitle = QStringLiteral("image2.jpg");

}  // namespace

void FormMainMenu::buildMarkEntries() {
    askSaveFileName = [this](const QString& title, const QString& path, const QString& filter) {
        return QFileDialog::getSaveFileName(&mainForm, title, path, filter);
    };
    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &mainForm);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(addEntry(&contextMenu, "printMark", QT_TR_NOOP("Print a mark...")), &QAction::triggered, this,
            &FormMainMenu::printMark);
    connect(addEntry(&contextMenu, "saveMarkAsPdf", QT_TR_NOOP("Save a mark as PDF...")), &QAction::triggered, this,
            &FormMainMenu::saveMarkAsPdf);
    connect(addEntry(&contextMenu, "showSampleMark", QT_TR_NOOP("Show the sample mark")), &QAction::triggered, this,
            &FormMainMenu::showSampleMark);
}

void FormMainMenu::printMark() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(markPageSize(defaultMarkPaper(QLocale())));
    // The page is laid out on the whole sheet, so the mark's size does not depend on the
    // printer's margins.
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("camar mark"));
    if (!askPrinter(printer)) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        hudLayer->showMessage(tr("Cannot print the mark"));
        return;
    }
    drawMarkPage(painter, printer.pageLayout().fullRect(QPageLayout::Millimeter).size(), kDefaultMarkMm,
                 printer.resolution() / 25.4);
    painter.end();
    hudLayer->showMessage(tr("Printed a mark of %1 mm: check it with the ruler").arg(kDefaultMarkMm));
}

void FormMainMenu::saveMarkAsPdf() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = askSaveFileName(tr("Save a mark as PDF"), QDir(folder).filePath(QStringLiteral("camar-mark.pdf")),
                                   tr("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    QString error;
    if (writeMarkPage(path, defaultMarkPaper(QLocale()), kDefaultMarkMm, error)) {
        hudLayer->showMessage(tr("Saved %1").arg(path));
    } else {
        hudLayer->showMessage(tr("Cannot save the mark: %1").arg(error));
    }
}

void FormMainMenu::showSampleMark() {
    initSampleResources();
    PictureWindow::Show(kSampleMarkTitle, QImage(kSampleMark));
}

}  // namespace camar
