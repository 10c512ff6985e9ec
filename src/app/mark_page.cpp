/*
 * Lays out, draws and writes the printable page with the mark, its caption and its ruler.
 * Positions are worked out in millimetres and turned into dots only when drawn, so the PDF and the
 * pictures share one layout and one drawing routine. writeMarkPage builds the whole file in
 * memory, as a PDF or an encoded picture, and only then opens the target; empty bytes stand for a
 * failure.
 */
#include "app/mark_page.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace camar {
namespace {

constexpr double kMmPerInch = 25.4;
// The caption's letters, the gaps below the mark and the caption, and the ruler's parts.
constexpr double kCaptionMm = 3.5;
constexpr double kCaptionGapMm = 8;
constexpr double kRulerGapMm = 6;
constexpr double kRulerBarMm = 0.5;
constexpr double kTickMm = 3;
constexpr double kTickWidthMm = 0.3;
// The caption keeps this far from the page's sides; a longer line is set smaller.
constexpr double kSideMarginMm = 10;

QFont captionFont(double pixels) {
    QFont font(QStringLiteral("NanumGothic"));
    // Qt takes only pixel sizes above zero, so smaller results are raised to 1.
    font.setPixelSize(std::max(1, qRound(pixels)));
    return font;
}

// A rectangle in millimetres as dots.
QRectF inDots(const QRectF& mm, double dotsPerMm) {
    return {mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm};
}

QString captionText(int markMm) {
    return MarkPage::tr(
               "Print at 100 % (actual size, not fitted to the page): the mark is %1 mm across, "
               "the ruler below 5 cm.")
        .arg(markMm);
}

void drawRuler(QPainter& painter, const QRectF& bar, double dotsPerMm) {
    painter.fillRect(inDots(bar, dotsPerMm), Qt::black);
    // A tick every centimetre rising from the bar; the end ticks lie inside the bar's length, so
    // the ink's extent is the ruler's length.
    const int centimetres = qRound(kRulerMm / 10);
    for (int cm = 0; cm <= centimetres; ++cm) {
        // The ruler is 50 mm, so cm runs from 0 to 5 and six ticks are drawn. Tick 2 is centred on
        // its centimetre, starting 19.85 mm from the left; tick 0 would start at -0.15 and is
        // clamped to 0, tick 5 at 49.85 and is clamped to 49.7.
        const double x = std::clamp(bar.left() + 10 * cm - kTickWidthMm / 2, bar.left(), bar.right() - kTickWidthMm);
        painter.fillRect(inDots(QRectF(x, bar.top() - kTickMm, kTickWidthMm, kTickMm), dotsPerMm), Qt::black);
    }
    painter.setFont(captionFont(kCaptionMm * dotsPerMm));
    painter.setPen(Qt::black);
    // The labels "0" and "5 cm" centred under the ruler's ends.
    const double labelWidth = 20 * dotsPerMm;
    const double labelTop = (bar.bottom() + 1) * dotsPerMm;
    const double labelHeight = 2 * kCaptionMm * dotsPerMm;
    painter.drawText(QRectF(bar.left() * dotsPerMm - labelWidth / 2, labelTop, labelWidth, labelHeight),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("0"));
    painter.drawText(QRectF(bar.right() * dotsPerMm - labelWidth / 2, labelTop, labelWidth, labelHeight),
                     Qt::AlignHCenter | Qt::AlignTop, MarkPage::tr("5 cm"));
}

// The page drawn into `device`, whose page is `pageMm` at `dotsPerMm`.
bool paintPage(QPaintDevice& device, QSizeF pageMm, int markMm, double dotsPerMm) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    drawMarkPage(painter, pageMm, markMm, dotsPerMm);
    return painter.end();
}

QByteArray pdfOf(MarkPaper paper, int markMm) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // No margins, so the painter's origin is the sheet's corner, from which the layout
        // measures.
        writer.setPageLayout(QPageLayout(markPageSize(paper), QPageLayout::Portrait, QMarginsF()));
        // Must agree with the scale given to paintPage: 300 / 25.4 is about 11.81 dots a
        // millimetre, so a 100 mm mark is about 1181 dots wide.
        writer.setResolution(kMarkPageDpi);
        writer.setCreator(QStringLiteral("camar"));
        if (!paintPage(writer, markPageSize(paper).size(QPageSize::Millimeter), markMm, kMarkPageDpi / kMmPerInch))
            return {};
    }
    return bytes;
}

QByteArray pictureOf(MarkPaper paper, int markMm, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Grey is all the page holds; PNG at its default compression, JPEG at a high quality.
    const QImage page = markPageImage(paper, markMm).convertToFormat(QImage::Format_Grayscale8);
    if (!page.save(&buffer, format, qstrcmp(format, "PNG") == 0 ? -1 : 95)) return {};
    return bytes;
}

}  // namespace

MarkPaper defaultMarkPaper(const QLocale& locale) {
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::UnitedStates || territory == QLocale::Canada ? MarkPaper::Letter : MarkPaper::A4;
}

QPageSize markPageSize(MarkPaper paper) {
    return QPageSize(paper == MarkPaper::Letter ? QPageSize::Letter : QPageSize::A4);
}

// Works downwards from the mark, placing each part by the bottom of the one above. On A4 (210 x
// 297) with a 100 mm mark, the mark runs from 98.5 to 198.5 down the page, its interior is 50
// wide, the caption's box runs from 206.5 to 213.5, and the ruler's bar starts at 222.5, with 3 mm
// just above it kept for the ticks.
MarkPageLayout markPageLayout(QSizeF pageMm, int markMm) {
    MarkPageLayout layout;
    const QPointF centre(pageMm.width() / 2, pageMm.height() / 2);
    const double half = markMm / 2.0;
    layout.mark = QRectF(centre.x() - half, centre.y() - half, markMm, markMm);
    layout.interior = QRectF(centre.x() - half / 2, centre.y() - half / 2, half, half);
    layout.caption =
        QRectF(kSideMarginMm, layout.mark.bottom() + kCaptionGapMm, pageMm.width() - 2 * kSideMarginMm, 2 * kCaptionMm);
    layout.ruler =
        QRectF(centre.x() - kRulerMm / 2, layout.caption.bottom() + kRulerGapMm + kTickMm, kRulerMm, kRulerBarMm);
    return layout;
}

void drawMarkPage(QPainter& painter, QSizeF pageMm, int markMm, double dotsPerMm) {
    const MarkPageLayout layout = markPageLayout(pageMm, markMm);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A painter path fills odd-even by default, so the inner square stays unpainted and shows the
    // page beneath: one fill draws the whole frame.
    QPainterPath frame;
    frame.addRect(inDots(layout.mark, dotsPerMm));
    frame.addRect(inDots(layout.interior, dotsPerMm));
    painter.fillPath(frame, Qt::black);

    const QString caption = captionText(markMm);
    QFont font = captionFont(kCaptionMm * dotsPerMm);
    // Measured for the painter's own device, so both widths are in its dots. A caption 1.25 times
    // too wide gives 0.8, and the letters shrink from 3.5 mm to 2.8; a caption that fits is not
    // enlarged.
    const double fits =
        inDots(layout.caption, dotsPerMm).width() / QFontMetricsF(font, painter.device()).horizontalAdvance(caption);
    if (fits < 1) font = captionFont(kCaptionMm * dotsPerMm * fits);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(inDots(layout.caption, dotsPerMm), Qt::AlignHCenter | Qt::AlignTop, caption);

    drawRuler(painter, layout.ruler, dotsPerMm);
    painter.restore();
}

QImage markPageImage(MarkPaper paper, int markMm, int dpi) {
    const QSize pixels = markPageSize(paper).sizePixels(dpi);
    QImage page(pixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    // QImage keeps its resolution in dots a metre: 300 dots an inch become 11811.
    const int dotsPerMetre = qRound(dpi / kMmPerInch * 1000);
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    // The page as the whole pixels hold it (A4 is 2479.2 dots wide at 300 dots an inch).
    const double dotsPerMm = dpi / kMmPerInch;
    // The size is taken back from the pixels, about 209.89 mm across for A4 at 300, so the mark is
    // centred on the picture itself and not on the paper's nominal size.
    paintPage(page, QSizeF(pixels) / dotsPerMm, markMm, dotsPerMm);
    return page;
}

bool writeMarkPage(const QString& path, MarkPaper paper, int markMm, QString& error) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Stays empty when drawing or encoding fails, which is tested once for all formats below.
    QByteArray bytes;
    if (suffix == QStringLiteral("pdf")) {
        bytes = pdfOf(paper, markMm);
    } else if (suffix == QStringLiteral("png")) {
        bytes = pictureOf(paper, markMm, "PNG");
    } else if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg")) {
        bytes = pictureOf(paper, markMm, "JPG");
    } else {
        error = QStringLiteral("cannot write %1: the name must end in .pdf, .png or .jpg").arg(path);
        return false;
    }
    if (bytes.isEmpty()) {
        error = QStringLiteral("cannot draw the page for %1").arg(path);
        return false;
    }
    // Written aside and put in place whole, so a failed write leaves nothing behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace camar
