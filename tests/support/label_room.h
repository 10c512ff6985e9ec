#pragma once

// Whether every label of a window has room for its text in the window's own fonts: a text label
// for the pixels its caption paints, a decorated label for all its lines at their pitch.

#include "controls/dx_label.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace camar::test {

// The rectangle of the pixels the caption of `label` paints, found on the label drawn three
// times as wide and high as it is (so that nothing is cut off), with and without its caption.
inline QRect captionInk(TLabel& label) {
    const QSize stored = label.size();
    const QString caption = label.GetCaption();
    label.resize(stored * 3);
    const auto drawn = [&] {
        QImage image(label.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage with = drawn();
    label.SetCaption(QString());
    const QImage without = drawn();
    label.SetCaption(caption);
    label.resize(stored);
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

inline void expectRoomForEveryLabel(QWidget& form) {
    for (TLabel* label : form.findChildren<TLabel*>()) {
        const QRect ink = captionInk(*label);
        EXPECT_FALSE(ink.isEmpty()) << label->objectName().toStdString();
        EXPECT_TRUE(QRect(QPoint(0, 0), label->size()).contains(ink))
            << label->objectName().toStdString() << ": the caption paints " << ink.right() + 1 << " x "
            << ink.bottom() + 1 << " pixels in " << label->width() << " x " << label->height();
    }
    for (TDxLabel* label : form.findChildren<TDxLabel*>()) {
        TCanvas canvas;
        canvas.Font.Assign(label->Font());
        const int lines = label->GetText()->Count();
        const int lineFeed = label->GetStyle()->LineFeed();
        EXPECT_LE(lines * (canvas.TextHeight(QStringLiteral("가")) + lineFeed) - lineFeed, label->height())
            << label->objectName().toStdString();
    }
}

}  // namespace camar::test
