#include "platform/controls/picture_window.h"

#include "support/qt_test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>

namespace camar {
namespace {

QImage filled(int w, int h, Qt::GlobalColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

TEST(PictureWindowTest, TakesThePicturesSizeAndKeepsShowingIt) {
    QImage picture = filled(64, 48, Qt::blue);
    QPointer<PictureWindow> window = PictureWindow::Show(QStringLiteral("OpenCV1.0"), picture);
    picture.fill(Qt::red);  // the caller's picture is its own
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OpenCV1.0"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(64, 48));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->grab().toImage().pixelColor(63, 47), QColor(Qt::blue));

    // The same title shows the next picture in the same window; another title opens another.
    EXPECT_EQ(PictureWindow::Show(QStringLiteral("OpenCV1.0"), filled(20, 10, Qt::green)), window.data());
    EXPECT_EQ(window->size(), QSize(20, 10));
    EXPECT_EQ(window->grab().toImage().pixelColor(5, 5), QColor(Qt::green));
    QPointer<PictureWindow> other = PictureWindow::Show(QStringLiteral("other"), filled(8, 8, Qt::white));
    EXPECT_NE(other.data(), window.data());
    EXPECT_EQ(PictureWindow::Find(QStringLiteral("OpenCV1.0")), window.data());
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));

    // Closing destroys a window; its title then opens a new one.
    window->close();
    EXPECT_EQ(PictureWindow::Find(QStringLiteral("OpenCV1.0")), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    other->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
}

}  // namespace
}  // namespace camar
