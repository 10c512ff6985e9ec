// Draws camar's icon in the style of its main window: the dark television set with its screen
// showing a sheet of paper on a wooden desk, the mark on the sheet carrying the green
// animation, and the green lamp of the running camera below the screen. One list of shapes is
// written twice, so both files show the same picture:
//   desktop/camar.svg   the scalable icon
//   desktop/camar.png   256 x 256, drawn with antialiasing
// Usage: make_icon RESOURCES_DIR
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 256;

// A shape of the icon in its 256 x 256 square: a rounded rectangle (`corners` points, 4 of
// them), a polygon, or an ellipse in the box of its first two points; filled from `top` at
// its highest point to `bottom` at its lowest.
struct Shape {
    enum class Kind { RoundedRect, Polygon, Ellipse };
    Kind kind;
    std::vector<QPointF> points;
    double radius;
    QColor top, bottom;
};

std::vector<Shape> iconShapes() {
    using K = Shape::Kind;
    return {
        // The stand: a neck and a flat foot.
        {K::RoundedRect, {{110, 206}, {146, 226}}, 2, QColor(30, 30, 33), QColor(60, 60, 66)},
        {K::RoundedRect, {{66, 222}, {190, 238}}, 8, QColor(104, 104, 112), QColor(36, 36, 40)},
        // The set, its lower frame, the screen and the desk it shows.
        {K::RoundedRect, {{10, 22}, {246, 216}}, 20, QColor(70, 70, 78), QColor(24, 24, 27)},
        {K::RoundedRect, {{22, 176}, {234, 206}}, 7, QColor(44, 44, 48), QColor(44, 44, 48)},
        {K::RoundedRect, {{22, 34}, {234, 170}}, 3, QColor(6, 6, 8), QColor(6, 6, 8)},
        {K::RoundedRect, {{28, 40}, {228, 164}}, 1, QColor(150, 100, 58), QColor(96, 60, 30)},
        // The sheet of paper, a little turned, and its shadow.
        {K::Polygon, {{62, 60}, {188, 48}, {198, 152}, {72, 164}}, 0, QColor(40, 24, 12, 150), QColor(40, 24, 12, 150)},
        {K::Polygon, {{58, 56}, {184, 44}, {194, 148}, {68, 160}}, 0, QColor(250, 247, 238), QColor(226, 220, 204)},
        // The mark: a thick dark frame around the animation warped onto it.
        {K::Polygon, {{80, 70}, {150, 64}, {156, 132}, {86, 138}}, 0, QColor(20, 20, 22), QColor(20, 20, 22)},
        {K::Polygon, {{92, 81}, {140, 77}, {145, 121}, {97, 126}}, 0, QColor(96, 226, 86), QColor(20, 90, 24)},
        // Handwriting beside the mark.
        {K::Polygon, {{160, 70}, {178, 68}, {178.4, 72}, {160.4, 74}}, 0, QColor(40, 70, 150), QColor(40, 70, 150)},
        {K::Polygon, {{162, 90}, {180, 88}, {180.4, 92}, {162.4, 94}}, 0, QColor(40, 70, 150), QColor(40, 70, 150)},
        {K::Polygon, {{164, 110}, {182, 108}, {182.4, 112}, {164.4, 114}}, 0, QColor(40, 70, 150), QColor(40, 70, 150)},
        // The camera's lamp, lit.
        {K::Ellipse, {{120, 183}, {136, 199}}, 0, QColor(120, 255, 120), QColor(0, 190, 0)},
    };
}

double topOf(const Shape& shape) {
    double y = shape.points.front().y();
    for (const QPointF& p : shape.points) y = std::min(y, p.y());
    return y;
}

double bottomOf(const Shape& shape) {
    double y = shape.points.front().y();
    for (const QPointF& p : shape.points) y = std::max(y, p.y());
    return y;
}

QString svgColour(const QColor& colour) { return colour.name(QColor::HexRgb); }

QString svgOpacity(const QColor& colour) {
    return colour.alpha() == 255 ? QString() : QStringLiteral(" stop-opacity=\"%1\"").arg(colour.alphaF(), 0, 'f', 3);
}

QString svgIcon(const std::vector<Shape>& shapes) {
    QString defs, body;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        const QString id = QStringLiteral("g%1").arg(i);
        defs += QStringLiteral(
                    "    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" "
                    "x2=\"0\" y2=\"%3\">\n"
                    "      <stop offset=\"0\" stop-color=\"%4\"%5/>\n"
                    "      <stop offset=\"1\" stop-color=\"%6\"%7/>\n"
                    "    </linearGradient>\n")
                    .arg(id)
                    .arg(topOf(s))
                    .arg(bottomOf(s))
                    .arg(svgColour(s.top), svgOpacity(s.top), svgColour(s.bottom), svgOpacity(s.bottom));
        const QString fill = QStringLiteral("fill=\"url(#%1)\"").arg(id);
        switch (s.kind) {
            case Shape::Kind::RoundedRect: {
                const QRectF box(s.points[0], s.points[1]);
                body += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(s.radius)
                            .arg(fill);
                break;
            }
            case Shape::Kind::Polygon: {
                QStringList points;
                for (const QPointF& p : s.points) points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
                body += QStringLiteral("  <polygon points=\"%1\" %2/>\n").arg(points.join(QLatin1Char(' ')), fill);
                break;
            }
            case Shape::Kind::Ellipse: {
                const QRectF box(s.points[0], s.points[1]);
                body += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                            .arg(box.center().x())
                            .arg(box.center().y())
                            .arg(box.width() / 2)
                            .arg(box.height() / 2)
                            .arg(fill);
                break;
            }
        }
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
               "viewBox=\"0 0 %1 %1\">\n"
               "  <defs>\n%2  </defs>\n%3</svg>\n")
        .arg(kSide)
        .arg(defs, body);
}

QImage pngIcon(const std::vector<Shape>& shapes) {
    QImage icon(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Shape& s : shapes) {
        QLinearGradient fill(0, topOf(s), 0, bottomOf(s));
        fill.setColorAt(0, s.top);
        fill.setColorAt(1, s.bottom);
        p.setBrush(fill);
        switch (s.kind) {
            case Shape::Kind::RoundedRect:
                p.drawRoundedRect(QRectF(s.points[0], s.points[1]), s.radius, s.radius);
                break;
            case Shape::Kind::Polygon:
                p.drawPolygon(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end())));
                break;
            case Shape::Kind::Ellipse:
                p.drawEllipse(QRectF(s.points[0], s.points[1]));
                break;
        }
    }
    p.end();
    return icon;
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon RESOURCES_DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    resources.mkpath(QStringLiteral("desktop"));
    const std::vector<Shape> shapes = iconShapes();
    const QString svg = resources.filePath(QStringLiteral("desktop/camar.svg"));
    const QString png = resources.filePath(QStringLiteral("desktop/camar.png"));
    if (!writeText(svg, svgIcon(shapes)) || !pngIcon(shapes).save(png)) {
        std::fprintf(stderr, "make_icon: cannot write %s or %s\n", qPrintable(svg), qPrintable(png));
        return 1;
    }
    return 0;
}
