/*
 * Draws the frame rate, a passing message and a recording dot over the video. The setters store
 * their state and emit Changed, which the constructor wires to a repaint; paintEvent then hands
 * over to PaintOn, which reads that state. FrameShown takes its times from FClock, and TimingText
 * turns them into a rate.
 */
#include "app/video_hud.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace camar {
namespace {

constexpr int kMessageMilliseconds = 2000;
constexpr qint64 kRateWindowMilliseconds = 1000;
constexpr int kMargin = 6;
constexpr int kDotDiameter = 12;

// Light text with a dark outline, readable on any picture.
void drawOutlinedText(QPainter& painter, const QPoint& baseline, const QString& text) {
    QPainterPath path;
    path.addText(baseline, painter.font(), text);
    // The 3 wide pen is centred on the letters' edge and the white fill then covers its inner
    // half, leaving about 1.5 pixels of dark rim. Filling first would let the pen eat into the
    // letters.
    painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
    painter.drawPath(path);
    painter.fillPath(path, Qt::white);
}

}  // namespace

VideoHud::VideoHud(QWidget* videoArea) : QWidget(videoArea) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(videoArea->rect());
    videoArea->installEventFilter(this);
    FMessageTimer.setSingleShot(true);
    FMessageTimer.setInterval(kMessageMilliseconds);
    connect(&FMessageTimer, &QTimer::timeout, this, [this] {
        FMessage.clear();
        emit Changed();
    });
    connect(this, &VideoHud::Changed, this, qOverload<>(&QWidget::update));
    FClock.start();
    show();
}

bool VideoHud::eventFilter(QObject* watched, QEvent* event) {
    // The layer is a child of the video area, so the parent's own rect is the right geometry for
    // it.
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void VideoHud::SetShowTiming(bool value) {
    FShowTiming = value;
    emit Changed();
}

void VideoHud::FrameShown(double tickMilliseconds) {
    const qint64 now = FClock.elapsed();
    // Added before the trimming below, which therefore stops at this entry (age 0) at the latest
    // and never empties the queue. A frame exactly 1000 ms old is kept.
    FFrameTimes.push_back(now);
    while (now - FFrameTimes.front() > kRateWindowMilliseconds) FFrameTimes.pop_front();
    FTickMilliseconds = tickMilliseconds;
    if (FShowTiming) emit Changed();
}

QString VideoHud::TimingText() const {
    if (FFrameTimes.empty()) return {};
    const qint64 span = FFrameTimes.back() - FFrameTimes.front();
    // Eleven frames at 0, 100, ... 1000 ms are ten intervals over a span of 1000 ms: 10.0 fps. A
    // single frame has span 0 and gives 0.0 instead of a division by zero.
    const double frames = static_cast<double>(FFrameTimes.size() - 1);
    const double rate = span > 0 ? 1000.0 * frames / static_cast<double>(span) : 0.0;
    return tr("%1 fps  %2 ms").arg(rate, 0, 'f', 1).arg(FTickMilliseconds, 0, 'f', 1);
}

void VideoHud::ShowMessage(const QString& text) {
    FMessage = text;
    // Starting a running timer begins its interval again, so the timeout of an earlier message
    // does not cut this one short.
    FMessageTimer.start();
    emit Changed();
}

void VideoHud::SetRecording(bool value) {
    FRecording = value;
    emit Changed();
}

void VideoHud::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintOn(painter, rect());
}

void VideoHud::PaintOn(QPainter& painter, const QRect& area) const {
    const QString timing = FShowTiming ? TimingText() : QString();
    if (timing.isEmpty() && FMessage.isEmpty() && !FRecording) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(12);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const int left = area.left() + kMargin;
    if (!timing.isEmpty()) drawOutlinedText(painter, {left, area.top() + kMargin + metrics.ascent()}, timing);
    if (!FMessage.isEmpty()) {
        const QString shown = metrics.elidedText(FMessage, Qt::ElideMiddle, area.width() - 2 * kMargin);
        drawOutlinedText(painter, {left, area.bottom() + 1 - kMargin - metrics.descent()}, shown);
    }
    if (FRecording) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 0, 0));
        // QRect::right() is left + width - 1, hence the + 1: in an area 640 wide from 0 the dot
        // starts at 639 + 1 - 6 - 12 = 622 and ends 6 pixels from the edge.
        painter.drawEllipse(area.right() + 1 - kMargin - kDotDiameter, area.top() + kMargin, kDotDiameter,
                            kDotDiameter);
    }
    painter.restore();
}

}  // namespace camar
