#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace camar {

// The page a user prints to get a mark: one mark centred on the sheet, below it a line saying
// how to print it and a ruler of 5 cm to check the print. The `camar mark` command and the
// window's menu draw it through the same functions.
struct MarkPage {
    Q_DECLARE_TR_FUNCTIONS(camar::MarkPage)
};

enum class MarkPaper { A4, Letter };

// The mark's width and height in millimetres: the default and the limits, both included.
inline constexpr int kDefaultMarkMm = 100;
inline constexpr int kSmallestMarkMm = 20;
inline constexpr int kLargestMarkMm = 180;
// The resolution of a page written as a picture, and of the page a PDF is drawn at.
inline constexpr int kMarkPageDpi = 300;
// The length of the ruler below the mark.
inline constexpr double kRulerMm = 50;

// Letter for a locale of the United States or Canada, A4 for any other.
MarkPaper defaultMarkPaper(const QLocale& locale);

// The paper's page size: exactly 595 x 842 points for A4, 612 x 792 for letter.
QPageSize markPageSize(MarkPaper paper);

// Where the parts of the page lie, in millimetres from the page's top-left corner.
struct MarkPageLayout {
    QRectF mark;      // the mark's outer square, centred on the page
    QRectF interior;  // its light interior: a square of half the mark's width, centred in it,
                      // so the frame is a quarter of the width thick on every side
    QRectF caption;   // the line of text, centred below the mark
    QRectF ruler;     // the ruler's bar, kRulerMm long, centred below the caption
};

// The layout on a page of `pageMm` for a mark `markMm` across.
MarkPageLayout markPageLayout(QSizeF pageMm, int markMm);

// Draws the page on `painter`, whose device is a page of `pageMm` at `dotsPerMm` dots a
// millimetre from its top-left corner, over whatever is there (a printer's white page, or a
// picture filled white): the mark solid black, the caption in the language in use ("Print at
// 100 % ...", with the mark's size; set smaller when it would not fit the page's width), the
// ruler with a tick every centimetre, its ends exactly kRulerMm apart. Marks from
// kSmallestMarkMm to kLargestMarkMm leave room for all of it on A4 and letter.
void drawMarkPage(QPainter& painter, QSizeF pageMm, int markMm, double dotsPerMm);

// The page on white at `dpi` dots an inch, in as many whole dots as the paper's size in points
// makes (2479 x 3508 for A4 at 300), 32-bit RGB, carrying that resolution.
QImage markPageImage(MarkPaper paper, int markMm, int dpi = kMarkPageDpi);

// Writes the page to `path`, by the end of its name: ".pdf" through Qt's PDF writer, vector, the
// page exactly the paper's size; ".png", ".jpg" or ".jpeg" (any case) a picture at kMarkPageDpi.
// The file is written whole or not at all: false with a line in `error` (in English, as the
// command line's errors are) for another ending or a file that cannot be written, and nothing
// changed on disk. Needs a QGuiApplication.
bool writeMarkPage(const QString& path, MarkPaper paper, int markMm, QString& error);

}  // namespace camar
