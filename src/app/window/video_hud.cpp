/*
 * Holds the state of a transparent layer over the video area and paints it. Setters and the
 * message timer change a field and emit changed(), which the constructor ties to update(), so a
 * repaint follows from the signal. frameShown collects time stamps, from which timingText works
 * out the rate at painting time. The layer's own paintEvent goes through paintOn, so other views
 * that call it show the same content.
 */
#include "app/window/video_hud.h"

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
    // The 3 pixel pen straddles the glyph edge, so the fill must come second: it covers the inner
    // half and leaves about 1.5 pixels of outline around the letters.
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
    messageTimer.setSingleShot(true);
    messageTimer.setInterval(kMessageMilliseconds);
    connect(&messageTimer, &QTimer::timeout, this, [this] {
        messageText.clear();
        emit changed();
    });
    connect(this, &VideoHud::changed, this, qOverload<>(&QWidget::update));
    frameClock.start();
    show();
}

bool VideoHud::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void VideoHud::setShowTiming(bool value) {
    timingOn = value;
    emit changed();
}

void VideoHud::frameShown(double tickMilliseconds, double ageMilliseconds) {
    const qint64 now = frameClock.elapsed();
    // Pushed before trimming: the new entry has age 0, so the loop stops there at the latest and
    // front() never meets an empty deque.
    frameTimes.push_back(now);
    while (now - frameTimes.front() > kRateWindowMilliseconds) frameTimes.pop_front();
    lastTickMilliseconds = tickMilliseconds;
    lastAgeMilliseconds = ageMilliseconds;
    if (timingOn) emit changed();
}

QString VideoHud::timingText() const {
    if (frameTimes.empty()) return {};
    const qint64 span = frameTimes.back() - frameTimes.front();
    // n time stamps bound n - 1 intervals: 16 stamps across 1000 ms give 15.0 fps. A lone frame
    // has span 0 and shows 0.0 instead of dividing by zero.
    const double frames = static_cast<double>(frameTimes.size() - 1);
    const double rate = span > 0 ? 1000.0 * frames / static_cast<double>(span) : 0.0;
    return tr("%1 fps  %2 ms  age %3 ms")
        .arg(rate, 0, 'f', 1)
        .arg(lastTickMilliseconds, 0, 'f', 1)
        .arg(lastAgeMilliseconds, 0, 'f', 0);
}

void VideoHud::showMessage(const QString& text) {
    messageText = text;
    // start() restarts a running timer, so a message that replaces another gets its full two
    // seconds.
    messageTimer.start();
    emit changed();
}

void VideoHud::setRecording(bool value) {
    recordingOn = value;
    emit changed();
}

void VideoHud::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOn(painter, rect());
}

void VideoHud::paintOn(QPainter& painter, const QRect& area) const {
    const QString timing = timingOn ? timingText() : QString();
    if (timing.isEmpty() && messageText.isEmpty() && !recordingOn) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(12);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const int left = area.left() + kMargin;
    if (!timing.isEmpty()) drawOutlinedText(painter, {left, area.top() + kMargin + metrics.ascent()}, timing);
    if (!messageText.isEmpty()) {
        const QString shown = metrics.elidedText(messageText, Qt::ElideMiddle, area.width() - 2 * kMargin);
        drawOutlinedText(painter, {left, area.bottom() + 1 - kMargin - metrics.descent()}, shown);
    }
    if (recordingOn) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 0, 0));
        // QRect::right() is left + width - 1, hence the + 1: in an area 640 wide from 0, the dot
        // starts at 639 + 1 - 6 - 12 = 622.
        painter.drawEllipse(area.right() + 1 - kMargin - kDotDiameter, area.top() + kMargin, kDotDiameter,
                            kDotDiameter);
    }
    painter.restore();
}

}  // namespace camar
