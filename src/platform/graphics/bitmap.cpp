/*
 * Keeps a raster picture as a Qt image, with its size, pixel format and transparency settings
 * stored beside it. The image is null exactly when a side is zero, so code that replaces it must
 * keep size and image in step before calling Changed. Drawing the bitmap hands either the plain
 * pixels or a cached masked copy to the target canvas. Drawing on the bitmap goes through its own
 * canvas, which returns the finished pixels to takePaintedImage.
 */
#include "platform/graphics/bitmap.h"

#include "platform/base/errors.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"

#include <QImageReader>
#include <QPainter>

namespace camar {
namespace {

// Four-bit pixels have no Qt format of their own, so the colour count decides: an indexed image
// with 16 colours reads as pf4bit, one with 17 as pf8bit. This matches converted, which stores
// pf4bit as an indexed image with a 16-entry table.
TPixelFormat formatOf(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return pf1bit;
        case QImage::Format_Indexed8:
            return image.colorCount() <= 16 ? pf4bit : pf8bit;
        case QImage::Format_RGB555:
            return pf15bit;
        case QImage::Format_RGB16:
            return pf16bit;
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
            return pf24bit;
        default:
            return pf32bit;
    }
}

QList<QRgb> standardColors() {
    const TColor colors[] = {clBlack,  clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clGray,
                             clSilver, clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    QList<QRgb> table;
    for (TColor c : colors) {
        table.append(colorToQColor(c).rgb());
    }
    return table;
}

QImage converted(const QImage& image, TPixelFormat format) {
    // Without dithering each pixel is mapped on its own, so a flat area stays one flat colour
    // instead of turning into a speckle of two.
    constexpr auto kExact = Qt::ThresholdDither | Qt::AvoidDither;
    switch (format) {
        case pf1bit:
            return image.convertToFormat(QImage::Format_Mono, QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}, kExact);
        case pf4bit:
            return image.convertToFormat(QImage::Format_Indexed8, standardColors(), kExact);
        case pf8bit:
            return image.convertToFormat(QImage::Format_Indexed8, kExact);
        case pf15bit:
            return image.convertToFormat(QImage::Format_RGB555);
        case pf16bit:
            return image.convertToFormat(QImage::Format_RGB16);
        case pf24bit:
            return image.convertToFormat(QImage::Format_RGB888);
        default:
            return image.convertToFormat(QImage::Format_RGB32);
    }
}

}  // namespace

TBitmap::TBitmap(QObject* parent) : TGraphic(parent) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    // Clamping comes before the comparison, so a negative side on a bitmap whose side is already 0
    // counts as no change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight) {
        return;
    }
    // The other side is still remembered: SetWidth(5) on a 0 x 0 bitmap stores 5 x 0 without an
    // image, and SetHeight(10) then creates the white 5 x 10 one.
    if (width == 0 || height == 0) {
        FImage = QImage();
    } else if (FImage.isNull()) {
        FImage = QImage(width, height, QImage::Format_RGB32);
        FImage.fill(Qt::white);
    } else {
        // Copying past the old edge fills the added area with zero pixels, which is black in an
        // RGB image and colour index 0 in an indexed one.
        FImage = FImage.copy(0, 0, width, height);
    }
    FWidth = width;
    FHeight = height;
    Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == FPixelFormat) {
        return;
    }
    FPixelFormat = format;
    if (!FImage.isNull()) {
        FImage = converted(FImage, format);
    }
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode != FTransparentMode) {
        FTransparentMode = mode;
        Changed();
    }
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) {
        return FTransparentColor;
    }
    if (Monochrome()) {
        return clWhite;
    }
    if (FImage.isNull()) {
        return clNone;
    }
    // Rows count from the top, so with a height of 16 the bottom-left pixel is (0, 15).
    return colorFromQColor(FImage.pixelColor(0, FHeight - 1));
}

void TBitmap::SetTransparentColor(TColor color) {
    // The same colour in automatic mode must still pass, because the call also has to switch the
    // mode to fixed.
    if (FTransparentMode == tmFixed && FTransparentColor == color) {
        return;
    }
    FTransparentColor = color;
    FTransparentMode = tmFixed;
    Changed();
}

// Created on first use and then kept, so pen, brush and font settings last between calls. The
// canvas refers back to this bitmap, which owns it.
TCanvas& TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(*this);
    }
    return *FCanvas;
}

void TBitmap::SetImage(const QImage& image) {
    FImage = image;
    FWidth = image.width();
    FHeight = image.height();
    FPixelFormat = image.isNull() ? pfDevice : formatOf(image);
    Changed();
}

void TBitmap::LoadFromFile(const QString& fileName) {
    QImageReader reader(fileName);
    QImage image = reader.read();
    if (image.isNull()) {
        throw EInvalidGraphic(QStringLiteral("Cannot load the picture \"%1\": %2").arg(fileName, reader.errorString()));
    }
    // Set only after decoding succeeded, and before SetImage, so that an OnChange handler already
    // sees the new name.
    SourceName = fileName;
    SetImage(image);
}

void TBitmap::Assign(const TPersistent* source) {
    // Emptying drops pixels, format and source name but leaves the transparency settings as they
    // were.
    if (source == nullptr) {
        FImage = QImage();
        FWidth = FHeight = 0;
        FPixelFormat = pfDevice;
        SourceName.clear();
        Changed();
        return;
    }
    const auto* bitmap = qobject_cast<const TBitmap*>(source);
    if (bitmap == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    FImage = bitmap->FImage;
    FWidth = bitmap->FWidth;
    FHeight = bitmap->FHeight;
    FPixelFormat = bitmap->FPixelFormat;
    // The fields are written directly, not through their setters, so OnChange runs once, when the
    // whole state is in place.
    FTransparent = bitmap->FTransparent;
    FTransparentMode = bitmap->FTransparentMode;
    FTransparentColor = bitmap->FTransparentColor;
    SourceName = bitmap->SourceName;
    Changed();
}

void TBitmap::Draw(TCanvas& canvas, const QRect& rect) const {
    if (Empty()) {
        return;
    }
    const QImage& image = FTransparent ? masked() : FImage;
    canvas.withPainter([&](QPainter& painter) { painter.drawImage(rect, image); });
}

const QImage& TBitmap::masked() const {
    // The alpha byte is stripped here and in the pixel test below, so only red, green and blue
    // decide a match.
    const QRgb key = colorToQColor(TransparentColor()).rgb() & RGB_MASK;
    // The cache key of a Qt image changes when its pixels do, so edits are noticed without any
    // explicit reset of the mask.
    if (FMasked.source != FImage.cacheKey() || FMasked.key != key) {
        // The 32-bit format is what allows each scan line to be read as an array of QRgb, whatever
        // the source format.
        QImage image = FImage.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & RGB_MASK) == key) {
                    line[x] = 0;
                }
            }
        }
        FMasked = {FImage.cacheKey(), key, image};
    }
    return FMasked.image;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(this);
    return copy;
}

// Size and pixel format are not updated here: the caller must pass an image with the dimensions
// and format of the current one.
void TBitmap::takePaintedImage(const QImage& image) {
    FImage = image;
    Changed();
}

}  // namespace camar
