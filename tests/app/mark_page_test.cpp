#include "app/mark_page.h"

#include "app/overlay_loading.h"
#include "app/pdf_media_box.h"
#include "support/qt_test_support.h"
#include "support/temp_folder.h"
#include "vision/tick.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace camar {
namespace {

constexpr double kDotsPerMm = kMarkPageDpi / 25.4;

QSizeF pageMm(MarkPaper paper) { return markPageSize(paper).size(QPageSize::Millimeter); }

// The first and last dark pixel of row `y` between columns `from` and `to` (excluded), in
// millimetres from the page's left edge, measured on pixel edges; {-1, -1} when none is dark.
std::pair<double, double> inkAcross(const QImage& page, int y, int from, int to) {
    int first = -1, last = -1;
    for (int x = std::max(0, from); x < std::min(page.width(), to); ++x) {
        if (qGray(page.pixel(x, y)) >= 128) continue;
        if (first < 0) first = x;
        last = x;
    }
    if (first < 0) return {-1, -1};
    return {first / kDotsPerMm, (last + 1) / kDotsPerMm};
}

int dotsOf(double mm) { return static_cast<int>(mm * kDotsPerMm); }

// On the page rendered at 300 dots an inch, the ink is where the sizes say: the mark's outer
// width and its interior, centred on the page, and the ruler's 5 cm.
TEST(MarkPage, MeasuresWhatItSaysAt300Dpi) {
    struct Case {
        MarkPaper paper;
        int markMm;
    };
    for (const Case& c : {Case{MarkPaper::A4, 100}, Case{MarkPaper::Letter, 100}, Case{MarkPaper::A4, 20},
                          Case{MarkPaper::A4, 180}, Case{MarkPaper::Letter, 180}, Case{MarkPaper::Letter, 63}}) {
        SCOPED_TRACE(testing::Message() << (c.paper == MarkPaper::A4 ? "A4 " : "letter ") << c.markMm << " mm");
        const QImage page = markPageImage(c.paper, c.markMm);
        ASSERT_EQ(page.size(), markPageSize(c.paper).sizePixels(kMarkPageDpi));
        const MarkPageLayout layout = markPageLayout(pageMm(c.paper), c.markMm);

        // A row through the frame's top side: ink across the whole width of the mark.
        const int frameRow = dotsOf(layout.mark.top() + c.markMm / 8.0);
        const auto [left, right] = inkAcross(page, frameRow, 0, page.width());
        EXPECT_NEAR(right - left, c.markMm, 0.3);
        EXPECT_NEAR((left + right) / 2, pageMm(c.paper).width() / 2, 0.3);
        // A row through the middle: the interior is light and half the mark wide.
        const int middle = dotsOf(layout.mark.center().y());
        const auto [frameLeft, frameEnd] = inkAcross(page, middle, 0, dotsOf(layout.mark.center().x()));
        const auto [frameStart, frameRight] = inkAcross(page, middle, dotsOf(layout.mark.center().x()), page.width());
        EXPECT_NEAR(frameRight - frameLeft, c.markMm, 0.3);
        EXPECT_NEAR(frameStart - frameEnd, c.markMm / 2.0, 0.3);

        // The ruler's bar, below the mark, nothing else dark in its row.
        EXPECT_GT(layout.ruler.top(), layout.mark.bottom());
        EXPECT_LT(layout.ruler.bottom() + 8, pageMm(c.paper).height());
        const auto [rulerLeft, rulerRight] = inkAcross(page, dotsOf(layout.ruler.center().y()), 0, page.width());
        EXPECT_NEAR(rulerRight - rulerLeft, 50, 0.3);
    }
}

// The PDF's page is the paper's size in points, as its media box says.
TEST(MarkPage, WritesAPdfOfThePapersSize) {
    const test::TempFolder folder;
    struct Case {
        MarkPaper paper;
        const char* mediaBox;
    };
    for (const Case& c : {Case{MarkPaper::A4, "0 0 595 842"}, Case{MarkPaper::Letter, "0 0 612 792"}}) {
        const QString path = QString::fromStdString((folder / "mark.pdf").string());
        QString error;
        ASSERT_TRUE(writeMarkPage(path, c.paper, 100, error)) << error.toStdString();
        EXPECT_EQ(test::pdfMediaBox(path), c.mediaBox);
    }
}

TEST(MarkPage, ThePaperFollowsTheLocale) {
    for (const char* name : {"en_US", "en_CA", "fr_CA", "es_US"}) {
        EXPECT_EQ(defaultMarkPaper(QLocale(QString::fromLatin1(name))), MarkPaper::Letter) << name;
    }
    for (const char* name : {"ko_KR", "en_GB", "de_DE", "fr_FR", "ja_JP", "C"}) {
        EXPECT_EQ(defaultMarkPaper(QLocale(QString::fromLatin1(name))), MarkPaper::A4) << name;
    }
}

// How the printed page lies in one view: its centre, its height in the view, its turn in the
// picture's plane (degrees), and the tilt away from the camera, as how much wider its bottom
// edge is than its top (and its right than its left).
struct View {
    cv::Point2d centre;
    double height;
    double turn;
    double tiltDown;
    double tiltRight;
};

using Quad = std::array<cv::Point2d, 4>;

// The page's corners in the view, clockwise from its top-left.
Quad pageInView(const View& view, double aspect) {
    const double h = view.height / 2, w = h * aspect;
    const Quad flat{{{-w * (1 - view.tiltDown) * (1 - view.tiltRight), -h * (1 - view.tiltRight)},
                     {w * (1 - view.tiltDown) * (1 + view.tiltRight), -h * (1 + view.tiltRight)},
                     {w * (1 + view.tiltDown) * (1 + view.tiltRight), h * (1 + view.tiltRight)},
                     {-w * (1 + view.tiltDown) * (1 - view.tiltRight), h * (1 - view.tiltRight)}}};
    const double a = view.turn * CV_PI / 180;
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = view.centre + cv::Point2d(flat[i].x * std::cos(a) - flat[i].y * std::sin(a),
                                            flat[i].x * std::sin(a) + flat[i].y * std::cos(a));
    }
    return quad;
}

// The grey page, drawn at `dpi`.
cv::Mat greyPage(MarkPaper paper, int dpi) {
    QImage page = markPageImage(paper, kDefaultMarkMm, dpi).convertToFormat(QImage::Format_Grayscale8);
    return cv::Mat(page.height(), page.width(), CV_8UC1, page.bits(), static_cast<std::size_t>(page.bytesPerLine()))
        .clone();
}

// The page photographed in `view`: warped onto a desk four times finer than the 640 x 480
// frame, averaged down to it, blurred and given noise. Returns the frame and the mark's true
// outer corners in it (pixel centres at whole numbers).
std::pair<cv::Mat, Quad> photograph(const cv::Mat& page, MarkPaper paper, int dpi, const View& view, int seed) {
    constexpr int kFine = 4;
    const double perMm = dpi / 25.4;
    const QRectF mark = markPageLayout(pageMm(paper), kDefaultMarkMm).mark;
    // Page pixels with their centres at whole numbers: an edge at e dots lies at e - 0.5.
    const float right = static_cast<float>(page.cols) - 0.5f, bottom = static_cast<float>(page.rows) - 0.5f;
    const std::array<cv::Point2f, 4> pageCorners{{{-0.5f, -0.5f}, {right, -0.5f}, {right, bottom}, {-0.5f, bottom}}};
    const Quad inView = pageInView(view, static_cast<double>(page.cols) / page.rows);
    std::array<cv::Point2f, 4> fineCorners;
    for (std::size_t i = 0; i < 4; ++i) {
        fineCorners[i] = cv::Point2f(static_cast<float>((inView[i].x + 0.5) * kFine - 0.5),
                                     static_cast<float>((inView[i].y + 0.5) * kFine - 0.5));
    }
    const cv::Mat toFine = cv::getPerspectiveTransform(pageCorners.data(), fineCorners.data());
    cv::Mat fine(480 * kFine, 640 * kFine, CV_8UC1, cv::Scalar(85));
    cv::warpPerspective(page, fine, toFine, fine.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    cv::Mat grey;
    cv::resize(fine, grey, cv::Size(640, 480), 0, 0, cv::INTER_AREA);
    cv::GaussianBlur(grey, grey, cv::Size(0, 0), 0.8);
    cv::Mat noise(grey.size(), CV_16SC1);
    cv::RNG(static_cast<std::uint64_t>(seed)).fill(noise, cv::RNG::NORMAL, 0, 4);
    grey.convertTo(grey, CV_16SC1);
    grey += noise;
    grey.convertTo(grey, CV_8UC1);
    cv::Mat frame;
    cv::cvtColor(grey, frame, cv::COLOR_GRAY2BGR);

    std::vector<cv::Point2f> markCorners{
        {static_cast<float>(mark.left() * perMm - 0.5), static_cast<float>(mark.top() * perMm - 0.5)},
        {static_cast<float>(mark.right() * perMm - 0.5), static_cast<float>(mark.top() * perMm - 0.5)},
        {static_cast<float>(mark.right() * perMm - 0.5), static_cast<float>(mark.bottom() * perMm - 0.5)},
        {static_cast<float>(mark.left() * perMm - 0.5), static_cast<float>(mark.bottom() * perMm - 0.5)}};
    std::vector<cv::Point2f> fineMark;
    cv::perspectiveTransform(markCorners, fineMark, toFine);
    Quad truth;
    for (std::size_t i = 0; i < 4; ++i)
        truth[i] = (cv::Point2d(fineMark[i]) + cv::Point2d(0.5, 0.5)) / kFine - cv::Point2d(0.5, 0.5);
    return {frame, truth};
}

// The largest distance from a found corner to the nearest true one.
double cornerError(const MarkQuad& found, const Quad& truth) {
    double worst = 0;
    for (const cv::Point2f& p : found) {
        double nearest = 1e9;
        for (const cv::Point2d& t : truth) nearest = std::min(nearest, cv::norm(cv::Point2d(p) - t));
        worst = std::max(worst, nearest);
    }
    return worst;
}

// The printed page held before the camera in a dozen ways: the stored options find the mark in
// every view, near its true corners, and with refine on its corners lie within a pixel of them.
TEST(MarkPage, ThePrintedPageIsFoundInEveryView) {
    constexpr int kDpi = 150;
    const std::vector<View> views{
        {{320, 240}, 420, 0, 0, 0},       {{300, 250}, 380, 12, 0, 0},       {{340, 230}, 400, -25, 0, 0},
        {{320, 240}, 400, 0, 0.15, 0},    {{320, 240}, 400, 0, -0.12, 0},    {{330, 250}, 380, 0, 0, 0.12},
        {{310, 235}, 390, 8, 0.1, -0.1},  {{320, 240}, 330, -15, 0.2, 0.05}, {{360, 220}, 300, 40, 0, 0},
        {{280, 260}, 460, 5, -0.08, 0.1}, {{320, 250}, 350, 90, 0.1, 0},     {{330, 240}, 440, -8, 0.05, -0.15},
    };
    for (const MarkPaper paper : {MarkPaper::A4, MarkPaper::Letter}) {
        const cv::Mat page = greyPage(paper, kDpi);
        for (std::size_t v = 0; v < views.size(); ++v) {
            SCOPED_TRACE(testing::Message() << (paper == MarkPaper::A4 ? "A4" : "letter") << ", view " << v);
            const auto [frame, truth] = photograph(page, paper, kDpi, views[v], static_cast<int>(v) + 1);
            for (const bool refine : {false, true}) {
                OverlayState overlay;
                ASSERT_TRUE(loadAnimationFrames(overlay));
                TickOptions options;
                options.refine = refine;
                cv::Mat shown = frame.clone();
                const TickResult result = runTick(shown, options, overlay);
                ASSERT_TRUE(result.mark.has_value()) << "refine " << refine;
                ASSERT_TRUE(result.mark->ordered.has_value());
                // The stored corners are whole contour pixels a little inside the blurred edge; the
                // bound says the mark found is the printed one.
                EXPECT_LT(cornerError(*result.mark->ordered, truth), refine ? 1.0 : 4.0) << "refine " << refine;
            }
        }
    }
}

}  // namespace
}  // namespace camar
