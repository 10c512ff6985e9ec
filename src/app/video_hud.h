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

    void SetShowTiming(bool value);
    bool GetShowTiming() const { return FShowTiming; }
    // A frame was shown after a vision tick of `tickMilliseconds`.
    void FrameShown(double tickMilliseconds);
    // "15.0 fps  3.2 ms" over the frames of the last second; empty before the first frame.
    QString TimingText() const;

    // Shows `text` for two seconds in place of any message before it.
    void ShowMessage(const QString& text);
    QString Message() const { return FMessage; }

    void SetRecording(bool value);
    bool GetRecording() const { return FRecording; }

    // Paints what the layer shows into `area` of `painter`, so another view of the video (the
    // full screen one) shows it too.
    void PaintOn(QPainter& painter, const QRect& area) const;

signals:
    // What the layer shows has changed.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FShowTiming = false;
    bool FRecording = false;
    QString FMessage;
    QTimer FMessageTimer;
    QElapsedTimer FClock;
    std::deque<qint64> FFrameTimes;  // milliseconds on FClock of the frames of the last second
    double FTickMilliseconds = 0;
};

}  // namespace camar
