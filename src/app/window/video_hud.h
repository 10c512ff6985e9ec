#pragma once

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace camar {

// What the window writes over its video area, on a transparent layer of the video area's size
// that lets the mouse through: the frame rate and the tick time in the top left corner (when
// asked for), a short message along the bottom for two seconds, and a red dot in the top right
// corner while recording. With none of them it paints nothing, so the video area looks as
// without it.
class VideoHud : public QWidget {
    Q_OBJECT

public:
    // Covers `videoArea`, following its size.
    explicit VideoHud(QWidget* videoArea);

    void setShowTiming(bool value);
    bool showTiming() const { return timingOn; }
    // A frame was shown after a vision tick of `tickMilliseconds`, `ageMilliseconds` after it
    // was read from the source.
    void frameShown(double tickMilliseconds, double ageMilliseconds);
    // "15.0 fps  3.2 ms  age 40 ms" over the frames of the last second (the tick time and the
    // age of the last frame); empty before the first frame.
    QString timingText() const;

    // Shows `text` for two seconds in place of any message before it.
    void showMessage(const QString& text);
    QString message() const { return messageText; }

    void setRecording(bool value);
    bool recording() const { return recordingOn; }

    // Paints what the layer shows into `area` of `painter`, so another view of the video (the
    // full screen one) shows it too.
    void paintOn(QPainter& painter, const QRect& area) const;

signals:
    // What the layer shows has changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool timingOn = false;
    bool recordingOn = false;
    QString messageText;
    QTimer messageTimer;
    QElapsedTimer frameClock;
    std::deque<qint64> frameTimes;  // milliseconds on frameClock of the frames of the last second
    double lastTickMilliseconds = 0;
    double lastAgeMilliseconds = 0;
};

}  // namespace camar
