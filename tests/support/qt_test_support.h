#pragma once

// Shared by the widget test binaries: one application object for the whole run (on the
// offscreen platform unless another is asked for), palette fixtures, small pictures built
// pixel by pixel, and pixel helpers.

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/picture.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace camar::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "camar-tests";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        // Crisp text, so that text pixels carry exactly the colour they were drawn in.
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(font);
    }
    void TearDown() override { delete app; }

private:
    QApplication* app = nullptr;
};

inline const bool kEnvironmentRegistered = (::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment), true);

// Saves the application palette and gives it back after the test.
class PaletteGuard : public ::testing::Test {
protected:
    void SetUp() override { saved = QGuiApplication::palette(); }
    void TearDown() override { QGuiApplication::setPalette(saved); }
    QPalette saved;
};

// System colours that differ from each other and from the plain colours tests draw in.
class DistinctSystemColors : public PaletteGuard {
protected:
    void SetUp() override {
        PaletteGuard::SetUp();
        QPalette palette = saved;
        palette.setColor(QPalette::Active, QPalette::Button, QColor(190, 200, 210));
        palette.setColor(QPalette::Active, QPalette::Light, QColor(250, 245, 220));
        palette.setColor(QPalette::Active, QPalette::Dark, QColor(90, 100, 110));
        palette.setColor(QPalette::Active, QPalette::Midlight, QColor(220, 225, 230));
        palette.setColor(QPalette::Active, QPalette::Shadow, QColor(10, 20, 30));
        QGuiApplication::setPalette(palette);
    }
};

// A bitmap of `w` x `h` filled with `fill`, with single pixels set as listed.
struct Pixel {
    int x, y;
    TColor color;
};
inline std::unique_ptr<TBitmap> makeBitmap(int w, int h, TColor fill, std::initializer_list<Pixel> pixels = {}) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colorToQColor(fill));
    for (const Pixel& p : pixels) {
        image.setPixelColor(p.x, p.y, colorToQColor(p.color));
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

inline std::unique_ptr<TPicture> makePicture(int w, int h, TColor fill, std::initializer_list<Pixel> pixels = {}) {
    auto picture = std::make_unique<TPicture>();
    picture->Assign(makeBitmap(w, h, fill, pixels).get());
    return picture;
}

// A graphic that is not a bitmap, of 4 x 4, drawing nothing, that reports loading progress
// when asked.
class StubGraphic : public TGraphic {
public:
    int Width() const override { return 4; }
    int Height() const override { return 4; }
    bool Empty() const override { return false; }
    void Draw(TCanvas&, const QRect&) const override {}
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<StubGraphic>(); }
    void report(int percentDone, bool redrawNow) {
        Progress(psRunning, percentDone, redrawNow, QRect(0, 0, 4, 2), QStringLiteral("decoding"));
    }
};

// The colour of a pixel as an RGB TColor.
inline TColor pixelAt(const QImage& image, int x, int y) { return colorFromQColor(image.pixelColor(x, y)); }

// The RGB value a colour is drawn in now.
inline TColor rgbOf(TColor color) { return TColor(ColorToRGB(color)); }

// The widget painted over a background of `background`.
inline QImage rendered(QWidget& widget, TColor background = clFuchsia) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(colorToQColor(background));
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels of the rectangle have exactly this colour.
inline int countColor(const QImage& image, const QRect& rect, TColor color) {
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            n += pixelAt(image, x, y) == rgbOf(color) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace camar::test
