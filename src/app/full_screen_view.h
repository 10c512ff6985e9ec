#pragma once

#include <QImage>
#include <QWidget>

namespace camar {

// The video alone on the whole screen: the picture scaled to the screen with its aspect kept,
// on black. F11 or Esc (or a double click) closes it, which is told through Closed.
class FullScreenView : public QWidget {
    Q_OBJECT

public:
    FullScreenView();

    // The picture shown from now on; the view keeps its own copy.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return FPicture; }
    // Where the picture goes in a view of `area`: as large as fits with its aspect kept,
    // centred.
    static QRect PictureRect(const QSize& picture, const QRect& area);

signals:
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage FPicture;
};

}  // namespace camar
