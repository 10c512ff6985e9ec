#pragma once

#include "app/window/video_hud.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace camar {

// The video alone on the whole screen: the picture scaled to the screen with its aspect kept,
// on black, with the frame rate, messages and recording dot of the video area's layer over the
// picture. F11 or Esc (or a double click) closes it, which is told through `closed`.
class FullScreenView : public QWidget {
    Q_OBJECT

public:
    // Shows over the picture what `hud` shows over the window's video area, when given.
    explicit FullScreenView(const VideoHud* hud = nullptr);

    // The picture shown from now on; the view keeps its own copy.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return shownPicture; }
    // Where the picture goes in a view of `area`: as large as fits with its aspect kept,
    // centred.
    static QRect pictureRect(const QSize& picture, const QRect& area);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage shownPicture;
    QPointer<const VideoHud> layer;
};

}  // namespace camar
