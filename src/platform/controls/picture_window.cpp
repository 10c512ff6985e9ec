/*
 * Shows images in top-level windows looked up by title: Show takes the window Find returns or
 * creates one, stores the image in it, and paintEvent draws it from there.
 */
#include "platform/controls/picture_window.h"

#include <QApplication>
#include <QPainter>

namespace camar {

PictureWindow::PictureWindow(const QString& title) : QWidget(nullptr, Qt::Window) {
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

PictureWindow* PictureWindow::Find(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<PictureWindow*>(widget);
        // A closed window is hidden at once but deleted later, so the visibility test keeps Show
        // from reusing one about to go.
        if (window != nullptr && window->isVisible() && window->windowTitle() == title) return window;
    }
    return nullptr;
}

PictureWindow* PictureWindow::Show(const QString& title, const QImage& picture) {
    PictureWindow* window = Find(title);
    if (window == nullptr) window = new PictureWindow(title);
    window->FPicture = picture;
    window->setFixedSize(picture.size());
    window->show();
    // A visible window that keeps its size gets no paint event from the calls above.
    window->update();
    return window;
}

void PictureWindow::paintEvent(QPaintEvent*) { QPainter(this).drawImage(QPoint(0, 0), FPicture); }

}  // namespace camar
