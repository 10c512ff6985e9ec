// Draws the pictures of the main window and the sample start picture:
//   pictures/tv_background.jpg    471 x 293, stretched behind the video area of the window
//   pictures/button_on*.bmp       34 x 23, 24 bits a pixel: a green pill bearing "On"
//   pictures/button_off*.bmp      34 x 23, 24 bits a pixel: a purple pill bearing "Off"
//   pictures/help_glyph.bmp       20 x 20, 16 colours: the Help button's glyph
//   pictures/help_background.jpg  800 x 600, the help window's stone wall with ivy and a light
//                                 panel behind its texts
//   start.jpg                     640 x 480, a mark drawn on a sheet of paper
//   image2.jpg                    800 x 600, the sample the help window names: a photograph of
//                                 a mark drawn by hand with a marker on an A4 sheet
// Usage: make_pictures RESOURCES_DIR
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The picture behind the video area: ImageBack (713 x 609 at 96, 24 on Panel1) stretches it, and
// the video panel (640 x 480 at 136, 64 on Panel1) covers (40, 40) - (680, 520) of ImageBack.
// The set is drawn in ImageBack's pixels, so it looks right once stretched, then scaled down.
constexpr int kBackWidth = 471, kBackHeight = 293;
constexpr int kShownWidth = 713, kShownHeight = 609;
const QRect kVideoArea(40, 40, 640, 480);

// The colour of the set's lower frame where the On and Off buttons sit; their pictures' corners
// have it too.
const QColor kChin(44, 44, 48);

QImage drawTelevision() {
    constexpr int kScale = 2;
    QImage shown(kShownWidth * kScale, kShownHeight * kScale, QImage::Format_RGB32);
    shown.fill(QColor(70, 70, 70));
    QPainter p(&shown);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);

    // Stand: a neck and a flat oval foot.
    p.setPen(Qt::NoPen);
    QLinearGradient neck(0, 586, 0, 604);
    neck.setColorAt(0, QColor(30, 30, 33));
    neck.setColorAt(1, QColor(60, 60, 66));
    p.setBrush(neck);
    p.drawRect(QRectF(322, 584, 70, 16));
    QLinearGradient foot(0, 597, 0, 609);
    foot.setColorAt(0, QColor(96, 96, 104));
    foot.setColorAt(1, QColor(36, 36, 40));
    p.setBrush(foot);
    p.drawRoundedRect(QRectF(226, 597, 262, 12), 6, 6);

    // Body with a thin light rim.
    const QRectF body(8, 6, 697, 584);
    QLinearGradient shell(0, body.top(), 0, body.bottom());
    shell.setColorAt(0, QColor(58, 58, 64));
    shell.setColorAt(0.5, QColor(32, 32, 36));
    shell.setColorAt(1, QColor(24, 24, 27));
    p.setBrush(shell);
    p.setPen(QPen(QColor(110, 110, 118), 1.5));
    p.drawRoundedRect(body, 16, 16);

    // Lower frame where the buttons sit, divided from the screen frame by a fine groove.
    p.setPen(Qt::NoPen);
    p.setBrush(kChin);
    p.drawRoundedRect(QRectF(20, 536, 673, 46), 8, 8);
    p.setPen(QPen(QColor(16, 16, 18), 1));
    p.drawLine(QPointF(28, 536.5), QPointF(685, 536.5));
    p.setPen(QPen(QColor(80, 80, 88), 1));
    p.drawLine(QPointF(28, 537.5), QPointF(685, 537.5));

    // Standby light at the right of the lower frame.
    QRadialGradient led(QPointF(664, 565), 5);
    led.setColorAt(0, QColor(255, 120, 90));
    led.setColorAt(1, QColor(150, 20, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(led);
    p.drawEllipse(QPointF(664, 565), 3.5, 3.5);

    // Screen: a little larger than the video area, so a dark edge frames the video.
    const QRectF screen = QRectF(kVideoArea).adjusted(-7, -7, 7, 7);
    p.setBrush(QColor(6, 6, 8));
    p.setPen(QPen(QColor(12, 12, 14), 2));
    p.drawRect(screen);
    QLinearGradient glare(screen.topLeft(), screen.bottomRight());
    glare.setColorAt(0, QColor(255, 255, 255, 40));
    glare.setColorAt(0.45, QColor(255, 255, 255, 8));
    glare.setColorAt(0.46, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glare);
    p.drawRect(screen.adjusted(1, 1, -1, -1));
    p.end();

    return shown.scaled(kBackWidth, kBackHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QFont boldFont(int pixelSize) {
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// A 34 x 23 pill from `light` at the top to `dark` at the bottom with `text` on it.
QImage drawPill(const QString& text, QColor light, QColor dark, QColor rim) {
    QImage pill(34, 23, QImage::Format_RGB32);
    pill.fill(kChin);
    QPainter p(&pill);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF shape(1.5, 2.5, 31, 18);
    QLinearGradient fill(0, shape.top(), 0, shape.bottom());
    fill.setColorAt(0, light);
    fill.setColorAt(1, dark);
    p.setBrush(fill);
    p.setPen(QPen(rim, 1));
    p.drawRoundedRect(shape, 9, 9);
    QLinearGradient shine(0, shape.top(), 0, shape.center().y());
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(shape.adjusted(3, 1, -3, -shape.height() / 2), 5, 5);
    p.setFont(boldFont(11));
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(shape.translated(0.5, 1), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(shape, Qt::AlignCenter, text);
    return pill;
}

// The sixteen colours of the standard palette, in the order of the indexes stored.
const std::vector<QRgb> kSixteenColors{qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                       qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                       qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                       qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// A green question mark in a white disc, on olive, the colour of the bottom-left pixel that
// glyphs leave out. Drawn without smoothing, so every pixel is one of the sixteen colours.
QImage drawHelpGlyph() {
    QImage glyph(20, 20, QImage::Format_RGB32);
    glyph.fill(QColor(128, 128, 0));
    QPainter p(&glyph);
    p.setPen(QColor(0, 128, 0));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(1, 1, 17, 17));
    QFont font = boldFont(15);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.drawText(QRect(1, 1, 18, 18), Qt::AlignCenter, QStringLiteral("?"));
    return glyph;
}

// Draws from a fixed seed with plain arithmetic on the generator's output, so every run and
// every standard library gives the same picture.
class Dice {
public:
    explicit Dice(unsigned seed) : engine(seed) {}
    // Uniform in [low, high).
    double between(double low, double high) {
        return low + (high - low) * double(engine() - engine.min()) / (double(engine.max() - engine.min()) + 1.0);
    }

private:
    std::mt19937 engine;
};

// Rows of pale, roughly dressed stones in light mortar, each stone mottled a little.
void drawStoneWall(QPainter& p, const QSize& size, Dice& dice) {
    p.fillRect(QRect(QPoint(0, 0), size), QColor(206, 200, 188));
    constexpr int kRowHeight = 46;
    for (int top = -8, row = 0; top < size.height(); top += kRowHeight, ++row) {
        double left = row % 2 == 0 ? -30 : -75;
        while (left < size.width()) {
            const double width = dice.between(70, 130);
            const QRectF stone(left + 2.5, top + 2.5, width - 5, kRowHeight - 5);
            const int shade = int(dice.between(-14, 14));
            QLinearGradient face(stone.topLeft(), stone.bottomRight());
            face.setColorAt(0, QColor(232 + shade / 2, 226 + shade / 2, 212 + shade / 2));
            face.setColorAt(1, QColor(212 + shade, 204 + shade, 190 + shade));
            p.setPen(QPen(QColor(176, 168, 154), 1));
            p.setBrush(face);
            p.drawRoundedRect(stone, 6, 6);
            p.setPen(Qt::NoPen);
            for (int spot = 0; spot < 10; ++spot) {
                const QPointF at(dice.between(stone.left() + 4, stone.right() - 4),
                                 dice.between(stone.top() + 4, stone.bottom() - 4));
                const double radius = dice.between(1.5, 5);
                p.setBrush(QColor(150, 140, 124, int(dice.between(12, 40))));
                p.drawEllipse(at, radius, radius * 0.7);
            }
            left += width;
        }
    }
}

// One ivy leaf of three pointed lobes, `size` across, its stalk at `at`, turned by `angle`
// degrees.
void drawIvyLeaf(QPainter& p, QPointF at, double size, double angle, QColor colour) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.scale(size / 20, size / 20);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(-6, -1, -11, 2, -10, -4);
    leaf.cubicTo(-9, -8, -6, -10, -4, -11);
    leaf.cubicTo(-4, -15, -1, -18, 0, -21);
    leaf.cubicTo(1, -18, 4, -15, 4, -11);
    leaf.cubicTo(6, -10, 9, -8, 10, -4);
    leaf.cubicTo(11, 2, 6, -1, 0, 0);
    p.setPen(QPen(colour.darker(150), 0.8));
    p.setBrush(colour);
    p.drawPath(leaf);
    p.setPen(QPen(colour.lighter(130), 0.6));
    p.drawLine(QPointF(0, 0), QPointF(0, -17));
    p.drawLine(QPointF(0, -3), QPointF(-7, -5));
    p.drawLine(QPointF(0, -3), QPointF(7, -5));
    p.restore();
}

// A red ivy vine from `from` to `to`, wandering, with leaves on both sides of it.
void drawIvyVine(QPainter& p, QPointF from, QPointF to, Dice& dice) {
    QPainterPath stem(from);
    const QPointF step = (to - from) / 6;
    const QPointF across(-step.y(), step.x());
    QPointF at = from;
    for (int i = 1; i <= 6; ++i) {
        const QPointF next = from + step * i + across * dice.between(-0.25, 0.25);
        stem.quadTo(at + step / 2 + across * dice.between(-0.4, 0.4), next);
        at = next;
    }
    p.setPen(QPen(QColor(96, 52, 36), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    const double length = stem.length();
    for (double d = 6; d < length; d += dice.between(7, 13)) {
        const double t = stem.percentAtLength(d);
        const QPointF base = stem.pointAtPercent(t);
        const double side = dice.between(0, 1) < 0.5 ? -1 : 1;
        const double angle = -stem.angleAtPercent(t) + 90 * side + dice.between(-35, 35);
        const QColor colour = QColor::fromHsv(int(dice.between(352, 372)) % 360, int(dice.between(170, 235)),
                                              int(dice.between(120, 215)));
        drawIvyLeaf(p, base, dice.between(14, 26), angle, colour);
    }
}

// The help window's background: a pale stone wall with red ivy hanging along its top and
// climbing its left edge, and a lighter, semi-transparent panel from about (118, 115) to the
// bottom-right corner behind the texts.
QImage drawHelpBackground() {
    const QSize size(800, 600);
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(20240601);
    drawStoneWall(p, size, dice);
    for (int i = 0; i < 16; ++i) {  // along the top, hanging down
        const double x = dice.between(-20, 820);
        drawIvyVine(p, QPointF(x, -10), QPointF(x + dice.between(-60, 60), dice.between(40, 105)), dice);
    }
    for (int i = 0; i < 13; ++i) {  // up the left edge
        const double y = dice.between(-20, 620);
        drawIvyVine(p, QPointF(-10, y), QPointF(dice.between(45, 110), y + dice.between(-70, 30)), dice);
    }
    const QRectF panel(118, 115, 800, 600);
    p.setPen(QPen(QColor(255, 255, 255, 230), 2));
    p.setBrush(QColor(252, 250, 244, 200));
    p.drawRoundedRect(panel, 14, 14);
    p.end();
    return picture;
}

// A sheet of paper on a desk with a thick dark rectangle drawn on it: the kind of mark the
// program looks for.
QImage drawStartPicture() {
    QImage picture(640, 480, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient desk(0, 0, 640, 480);
    desk.setColorAt(0, QColor(150, 118, 84));
    desk.setColorAt(1, QColor(96, 70, 46));
    p.fillRect(picture.rect(), desk);
    p.translate(320, 245);
    p.rotate(-6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(QRectF(-196, -140, 400, 290));
    p.setBrush(QColor(246, 244, 236));
    p.drawRect(QRectF(-200, -145, 400, 290));
    QPainterPath mark;
    mark.addRect(QRectF(-110, -80, 220, 160));
    mark.addRect(QRectF(-74, -44, 148, 88));
    p.setBrush(QColor(24, 22, 26));
    p.drawPath(mark);
    p.end();
    return picture;
}

// A wobbly line through `corners` (closed), as a hand draws it: each side bends off the straight
// line by up to `wobble` along a smooth curve of its own.
QPainterPath handDrawnQuad(const std::array<QPointF, 4>& corners, double wobble, Dice& dice) {
    QPainterPath path(corners[0]);
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF a = corners[i], b = corners[(i + 1) % 4];
        const QPointF along = b - a;
        const double length = std::hypot(along.x(), along.y());
        const QPointF normal(-along.y() / length, along.x() / length);
        const double phase = dice.between(0, 6.28), bend = dice.between(-1, 1);
        constexpr int kSteps = 16;
        for (int k = 1; k <= kSteps; ++k) {
            const double t = double(k) / kSteps;
            const double offset =
                wobble * std::sin(M_PI * t) * (0.6 * bend + 0.4 * std::sin(2 * M_PI * 1.7 * t + phase));
            path.lineTo(a + along * t + normal * offset);
        }
    }
    path.closeSubpath();
    return path;
}

// The corners of a square of half side `half` about `centre`, each moved a little by the hand.
std::array<QPointF, 4> roughSquare(QPointF centre, double half, double slack, Dice& dice) {
    const std::array<QPointF, 4> square{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
    std::array<QPointF, 4> corners;
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = centre + square[i] + QPointF(dice.between(-slack, slack), dice.between(-slack, slack));
    return corners;
}

// A felt-tip marker lying on the desk: a black barrel with a grey clip and a white band.
void drawMarkerPen(QPainter& p, QPointF at, double angle) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(4, 6, 250, 26), 12, 12);
    QLinearGradient barrel(0, 0, 0, 26);
    barrel.setColorAt(0, QColor(70, 70, 74));
    barrel.setColorAt(0.35, QColor(30, 30, 33));
    barrel.setColorAt(1, QColor(8, 8, 10));
    p.setBrush(barrel);
    p.drawRoundedRect(QRectF(0, 0, 190, 26), 10, 10);
    QLinearGradient cap(0, 0, 0, 26);
    cap.setColorAt(0, QColor(60, 60, 64));
    cap.setColorAt(1, QColor(4, 4, 6));
    p.setBrush(cap);
    p.drawRoundedRect(QRectF(186, -1, 64, 28), 8, 8);
    p.setBrush(QColor(150, 150, 156));
    p.drawRoundedRect(QRectF(196, -5, 50, 7), 3, 3);
    p.setBrush(QColor(236, 236, 230));
    p.drawRect(QRectF(60, 0, 60, 26));
    p.setPen(QColor(20, 20, 22));
    p.setFont(boldFont(13));
    p.drawText(QRectF(60, 0, 60, 26), Qt::AlignCenter, QStringLiteral("MARKER"));
    p.restore();
}

// The sample the help window names: an A4 sheet lying on a wooden desk, turned a little and seen
// a little from its bottom edge, with a thick square frame drawn on it with a black marker, about
// 10 cm across; the strokes of the marker show in the ink, and the marker lies beside the sheet.
// Lit from the top left, with the grain of a camera.
QImage drawSampleMark() {
    const QSize size(800, 600);
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    Dice dice(20261213);

    // The desk: warm wood with a fine grain running across.
    QLinearGradient desk(0, 0, 800, 600);
    desk.setColorAt(0, QColor(168, 124, 82));
    desk.setColorAt(1, QColor(112, 76, 46));
    p.fillRect(picture.rect(), desk);
    for (int line = 0; line < 160; ++line) {
        const double y = dice.between(-20, 620);
        QPainterPath grain(QPointF(-10, y));
        for (int x = 0; x <= 820; x += 80) grain.lineTo(x, y + 6 * std::sin(x / 130.0 + y) + dice.between(-2, 2));
        p.setPen(QPen(QColor(80, 50, 28, int(dice.between(12, 40))), dice.between(0.6, 2.2)));
        p.drawPath(grain);
    }

    // The sheet, 297 x 210 mm, mapped onto its place in the picture.
    const QPolygonF sheet({QPointF(0, 0), QPointF(297, 0), QPointF(297, 210), QPointF(0, 210)});
    const QPolygonF placed({QPointF(118, 92), QPointF(676, 66), QPointF(712, 500), QPointF(92, 530)});
    QTransform onDesk;
    QTransform::quadToQuad(sheet, placed, onDesk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 12, 6, 90));
    p.drawPolygon(placed.translated(7, 9));
    p.setTransform(onDesk);
    QLinearGradient paper(0, 0, 297, 210);
    paper.setColorAt(0, QColor(250, 249, 243));
    paper.setColorAt(1, QColor(226, 224, 216));
    p.setBrush(paper);
    p.drawPolygon(sheet);

    // The mark: an outer and an inner line drawn by hand, the ring between them filled with ink.
    const QPointF centre(150, 100);
    const QPainterPath outer = handDrawnQuad(roughSquare(centre, 50, 2.5, dice), 1.6, dice);
    const QPainterPath inner = handDrawnQuad(roughSquare(centre, 25, 2, dice), 1.2, dice);
    p.setBrush(QColor(28, 26, 30));
    p.drawPath(outer);
    // The marker's strokes: lines along the frame, a little lighter or darker than the ink.
    p.save();
    p.setClipPath(outer);
    for (int stroke = 0; stroke < 70; ++stroke) {
        const double offset = dice.between(25, 50);
        const int side = int(dice.between(0, 4));
        const QPointF a =
            side % 2 == 0 ? QPointF(-52, side == 0 ? -offset : offset) : QPointF(side == 1 ? offset : -offset, -52);
        const QPointF b =
            side % 2 == 0 ? QPointF(52, a.y() + dice.between(-1.5, 1.5)) : QPointF(a.x() + dice.between(-1.5, 1.5), 52);
        const int light = int(dice.between(0, 2)) == 0 ? 52 : 12;
        p.setPen(QPen(QColor(light, light, light + 4, int(dice.between(40, 110))), dice.between(1.2, 3.2),
                      Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + a, centre + b);
    }
    p.restore();
    // The interior left bare. (Filled as one path with a hole, the ring lost its hole under the
    // sheet's perspective.)
    p.setBrush(paper);
    p.drawPath(inner);
    // The ink's edge bleeds a little into the paper.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 36, 40, 120), 0.6));
    p.drawPath(outer);
    p.drawPath(inner);

    // A note in pencil beside the mark.
    p.setPen(QColor(96, 96, 104));
    QFont note(QStringLiteral("NanumGothic"));
    note.setPixelSize(7);
    p.setFont(note);
    p.drawText(QPointF(215, 60), QStringLiteral("10 cm"));
    p.drawText(QPointF(215, 72), QStringLiteral("테두리 2.5 cm"));
    p.resetTransform();

    drawMarkerPen(p, QPointF(520, 520), -14);

    // Light from the top left, falling off to the bottom right.
    QRadialGradient light(QPointF(180, 80), 900);
    light.setColorAt(0, QColor(255, 250, 235, 30));
    light.setColorAt(0.6, QColor(0, 0, 0, 0));
    light.setColorAt(1, QColor(0, 0, 0, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(picture.rect());
    p.end();

    // A camera's grain.
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(dice.between(-6, 6));
            row[x] = qRgb(std::clamp(qRed(row[x]) + n, 0, 255), std::clamp(qGreen(row[x]) + n, 0, 255),
                          std::clamp(qBlue(row[x]) + n, 0, 255));
        }
    }
    return picture;
}

void put16(QByteArray& out, unsigned value) { out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF)); }

void put32(QByteArray& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// An uncompressed Windows bitmap, rows bottom first: 4 bits a pixel indexing `palette` when it
// is given (every pixel must be one of its colours), else 24 bits a pixel.
QByteArray bitmapFile(const QImage& image, const std::vector<QRgb>& palette) {
    const unsigned bits = palette.empty() ? 24 : 4;
    const unsigned width = unsigned(image.width()), height = unsigned(image.height());
    const unsigned rowBytes = (width * bits + 31) / 32 * 4;
    const unsigned dataOffset = 14 + 40 + unsigned(palette.size()) * 4;
    QByteArray out;
    out.append("BM");
    put32(out, dataOffset + rowBytes * height);
    put32(out, 0);
    put32(out, dataOffset);
    put32(out, 40);
    put32(out, width);
    put32(out, height);
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, rowBytes * height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, unsigned(palette.size()));
    put32(out, 0);
    for (const QRgb c : palette) {
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(int(rowBytes), '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000u;
            if (bits == 24) {
                row[3 * x] = char(qBlue(c));
                row[3 * x + 1] = char(qGreen(c));
                row[3 * x + 2] = char(qRed(c));
                continue;
            }
            unsigned index = 0;
            while (index < palette.size() && palette[index] != c) ++index;
            if (index == palette.size()) {
                std::fprintf(stderr, "pixel (%d, %d) is not a palette colour\n", x, y);
                std::exit(1);
            }
            row[x / 2] = char(row[x / 2] | char(x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    return out;
}

void save(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void saveJpeg(const QString& path, const QImage& image) {
    if (!image.save(path, "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures RESOURCES_DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    resources.mkpath(QStringLiteral("pictures"));

    saveJpeg(resources.filePath(QStringLiteral("pictures/tv_background.jpg")), drawTelevision());
    const QColor green(150, 236, 130), greenDark(24, 150, 44), greenRim(12, 92, 24);
    const QColor purple(206, 150, 226), purpleDark(116, 46, 150), purpleRim(70, 22, 96);
    save(resources.filePath(QStringLiteral("pictures/button_on.bmp")),
         bitmapFile(drawPill(QStringLiteral("On"), green, greenDark, greenRim), {}));
    save(resources.filePath(QStringLiteral("pictures/button_on_over.bmp")),
         bitmapFile(drawPill(QStringLiteral("On"), green.lighter(112), greenDark.lighter(125), greenRim), {}));
    save(resources.filePath(QStringLiteral("pictures/button_off.bmp")),
         bitmapFile(drawPill(QStringLiteral("Off"), purple, purpleDark, purpleRim), {}));
    save(resources.filePath(QStringLiteral("pictures/button_off_over.bmp")),
         bitmapFile(drawPill(QStringLiteral("Off"), purple.lighter(112), purpleDark.lighter(125), purpleRim), {}));
    save(resources.filePath(QStringLiteral("pictures/help_glyph.bmp")), bitmapFile(drawHelpGlyph(), kSixteenColors));
    saveJpeg(resources.filePath(QStringLiteral("pictures/help_background.jpg")), drawHelpBackground());
    saveJpeg(resources.filePath(QStringLiteral("start.jpg")), drawStartPicture());
    saveJpeg(resources.filePath(QStringLiteral("image2.jpg")), drawSampleMark());
    return 0;
}
