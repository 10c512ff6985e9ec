#pragma once

// An application palette whose button colours (face, highlight, shadow) all differ from each
// other and from the plain colours tests draw with, for as long as the object lives.

#include <QGuiApplication>
#include <QPalette>

namespace camar::test {

class DistinctButtonPalette {
public:
    DistinctButtonPalette() : saved_(QGuiApplication::palette()) {
        QPalette palette = saved_;
        palette.setColor(QPalette::Active, QPalette::Button, QColor(200, 200, 200));
        palette.setColor(QPalette::Active, QPalette::Light, QColor(250, 250, 250));
        palette.setColor(QPalette::Active, QPalette::Dark, QColor(100, 100, 100));
        QGuiApplication::setPalette(palette);
    }
    ~DistinctButtonPalette() { QGuiApplication::setPalette(saved_); }
    DistinctButtonPalette(const DistinctButtonPalette&) = delete;
    DistinctButtonPalette& operator=(const DistinctButtonPalette&) = delete;

private:
    QPalette saved_;
};

}  // namespace camar::test
