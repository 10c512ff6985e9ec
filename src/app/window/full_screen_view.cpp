/*
 * Paints the latest picture on black with the hud's layer over it. A new picture or a hud change
 * only schedules a repaint, which places the picture from the current widget size. Keys and double
 * clicks end in close(), so closeEvent alone emits the signal.
 */
#include "app/window/full_screen_view.h"

#include <QKeyEvent>
#include <QPainter>

namespace camar {

FullScreenView::FullScreenView(const VideoHud* hud) : layer(hud) {
    // Qt then skips clearing the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    if (hud) connect(hud, &VideoHud::changed, this, qOverload<>(&QWidget::update));
}

void FullScreenView::setPicture(const QImage& picture) {
    shownPicture = picture.copy();
    update();
}

QRect FullScreenView::pictureRect(const QSize& picture, const QRect& area) {
    if (picture.isEmpty()) return {};
    // A 1920x1080 picture in a 1280x1024 area becomes 1280x720, placed 152 pixels down.
    const QSize fitted = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.topLeft() + QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2),
                 fitted);
}

void FullScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (shownPicture.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect shown = pictureRect(shownPicture.size(), rect());
    painter.drawImage(shown, shownPicture);
    // The QPointer turns null if the hud is destroyed first.
    if (layer) layer->paintOn(painter, shown);
}

void FullScreenView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullScreenView::mouseDoubleClickEvent(QMouseEvent*) { close(); }

void FullScreenView::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

}  // namespace camar
