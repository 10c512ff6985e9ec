#pragma once

// A raster picture with a canvas to draw on and a transparent colour.

#include "platform/graphics/graphic.h"

#include <QImage>

#include <memory>

namespace camar {

class TBitmap : public TGraphic {
    Q_OBJECT
public:
    explicit TBitmap(QObject* parent = nullptr);
    ~TBitmap() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // No width or no height.
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }

    // Resizing keeps the pixels at the top-left; a bitmap that was empty starts white.
    // Negative sizes count as 0. Each call that changes the size calls OnChange.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }

    // The pixel format the bitmap was loaded or created with. Setting another one converts
    // the pixels (to 1 bit: black and white by threshold; to 4 bits: the 16 standard colours).
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format);
    // One bit per pixel.
    bool Monochrome() const { return FPixelFormat == pf1bit; }

    // tmFixed after SetTransparentColor; tmAuto uses the bottom-left pixel (white for a
    // one-bit bitmap).
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode);
    // The colour left out when the bitmap is drawn transparently; clNone for an empty bitmap
    // in automatic mode.
    TColor TransparentColor() const;
    // Fixes the transparent colour (mode tmFixed).
    void SetTransparentColor(TColor color);

    // Drawing on the canvas changes the pixels and calls OnChange after every operation.
    TCanvas& Canvas();

    const QImage& Image() const { return FImage; }
    // Takes the pixels (and their format) of a Qt image; a null image empties the bitmap.
    void SetImage(const QImage& image);

    // Reads any picture file Qt can decode; a file that is missing or cannot be decoded
    // raises EInvalidGraphic naming the file, and the bitmap stays as it was.
    void LoadFromFile(const QString& fileName);

    // From a TBitmap: its pixels, pixel format, transparency settings and source name;
    // from nothing: the bitmap becomes empty. Calls OnChange.
    void Assign(const TPersistent* source) override;

    // Scaled to `rect`, nearest pixel; with Transparent on, the pixels of the transparent
    // colour are left undrawn.
    void Draw(TCanvas& canvas, const QRect& rect) const override;
    std::unique_ptr<TGraphic> Clone() const override;

private:
    friend class TCanvas;
    // Replaces the pixels after the canvas drew on a working copy.
    void takePaintedImage(const QImage& image);
    // The pixels with the transparent colour's made fully transparent, kept until the pixels
    // or the colour change, so that repeated drawing does not mask again.
    const QImage& masked() const;

    QImage FImage;
    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    std::unique_ptr<TCanvas> FCanvas;
    struct MaskedImage {
        qint64 source = 0;
        QRgb key = 0;
        QImage image;
    };
    mutable MaskedImage FMasked;
};

}  // namespace camar
