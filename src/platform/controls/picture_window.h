#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace camar {

// A top-level window that shows one picture at its own size, found by its title: showing a
// picture under a title that a window already has puts the picture in that window, otherwise a
// new window opens. The window keeps its own copy of the picture and shows it until the user
// closes it, which destroys it; it never keeps the program running on its own, and the windows
// still open are destroyed when the application's event loop ends.
class PictureWindow : public QWidget {
    Q_OBJECT

public:
    // Shows `picture` in the window titled `title`, sized to the picture, and returns it.
    static PictureWindow* Show(const QString& title, const QImage& picture);

    // The open window titled `title`, or null.
    static PictureWindow* Find(const QString& title);

    const QImage& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit PictureWindow(const QString& title);

    QImage FPicture;
};

}  // namespace camar
