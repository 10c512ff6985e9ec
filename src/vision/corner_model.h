#pragma once

#include "vision/edge_line.h"

#include <opencv2/core.hpp>

#include <optional>

namespace camar {

// A corner of ink on paper: where its two straight edges meet, and the unit directions along each
// edge away from the corner (the ink lies between them, on the side of the smaller angle).
struct InkCorner {
    cv::Point2d at;
    cv::Point2d along[2];
};

// What the corner model found.
struct CornerFit {
    InkCorner corner;
    double blur = 0;       // the edges' blur, the standard deviation of a Gaussian, in pixels
    double certainty = 0;  // the share of the disc's pixels the fit could use, 0 .. 1
    // Where the straight edges alone put the corner: `corner.at`, but where strokes cover the
    // disc, the corner of the edges fitted beyond them before the strokes were modelled.
    cv::Point2d edgesMeet;
    double radius = 0;     // of the disc the fit was judged in (less near the frame's edge)
    bool covered = false;  // strokes cover that disc: the fit was made in one twice as wide
    // Pixels: the standard error of the corner's position along the direction the fit is least
    // sure of, as the sensor's noise leaves it; infinite (not worked out) where strokes cover the
    // fit's disc.
    double unsure = 0;
};

// Fits a model of the corner itself to the grey pixels around `guess`: two straight edges of
// ink meeting at a point, blurred alike by a Gaussian, with a level for the ink and one for the
// paper, so the corner is where the edges' mid-grey lines cross, whatever level a threshold cut
// the ink at. The pixels are those whose centres lie within `radius` pixels of the guess (less
// where the frame's edge is nearer, but at least 4), less those a thin stroke touching the
// corner darkens (dark pixels more than a pixel out on the paper's side of the guessed edges,
// and their neighbours within about 2 pixels on that side) and light ones well inside the ink;
// the fit (Gauss-Newton on corner, directions and blur, the levels by least squares, residuals
// weighted by Tukey's biweight) is then made once more about the corner it found. Where strokes
// leave it less than 85 % of the disc, the fit is made in a disc twice as wide and marked
// `covered`, for refitTurned to model the strokes (a caller that tries several guesses
// refits only the fit it keeps: that fit costs several times the rest). Empty when
// `grey` is not 8-bit single-channel, fewer than 3 in 5 of the disc's pixels lie in the frame,
// ink and paper differ by less than 10 grey levels, the edges meet at less than 15 or more than
// 165 degrees, or the corner moves farther than `radius`.
std::optional<CornerFit> fitInkCorner(const cv::Mat& grey, const InkCorner& guess, double radius);

// `fit` with its corner fitted once more (cornerWithStrokes) in the disc twice as wide, the sides
// turning into the corner within `turnReach` pixels and the strokes that touch it in the model,
// where such a fit holds; otherwise `fit` as it is. A side drawn by hand turns into its corner over
// more than the fit's own disc, whose straight edges then cross off the corner, and in a small disc
// the sensor's noise moves them. A clean fit (not `covered`) is refitted only where it is `unsure`
// of its corner by 0.07 pixels or more. Where strokes cover the fit's disc, the model is fitted
// about the corner the straight edges and strokes give in the fit's own disc, started both from
// there and from the fit's corner; where it does not hold, that straight corner is taken.
CornerFit refitTurned(const cv::Mat& grey, CornerFit fit, double turnReach);

// fitInkCorner about `at` for the corner where the edge along `before` ends and the edge along
// `after` starts, their directions pointed from `at` towards `previous` and `next` (points along
// either edge away from the corner).
std::optional<CornerFit> fitInkCornerBetween(const cv::Mat& grey, cv::Point2d at, const EdgeLine& before,
                                             cv::Point2d previous, const EdgeLine& after, cv::Point2d next,
                                             double radius);

}  // namespace camar
