#pragma once

// Shared by the widget test binaries: one application object for the whole run (on the
// offscreen platform unless another is asked for) and pixel helpers.

#include "platform/colors.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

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
        app_ = new QApplication(argc, argv);
        // Crisp text, so that text pixels carry exactly the colour they were drawn in.
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::NoAntialias);
        QApplication::setFont(font);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};

inline const bool kEnvironmentRegistered = (::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment), true);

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
