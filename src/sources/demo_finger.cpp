#include "sources/demo_finger.h"

#include "sources/demo_paper.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace camar {
namespace {

constexpr double kReachBeyondCm = 6;     // how far the finger reaches beyond the sheet's edge
constexpr double kTipDepthRings = 1.25;  // how far a Side finger's tip lies past the side
constexpr double kShadowDarkness = 0.35;
constexpr double kShadowSoftness = 0.35;  // half the width of the shadow's soft edge, in radii
constexpr int kSamples = 4;               // a pixel's samples across and down near the outline

const cv::Vec3d kSkin(110, 145, 205);
const cv::Vec3d kTipSkin(112, 138, 212);
const cv::Vec3d kNail(168, 178, 222);
const cv::Vec3d kGlove(45, 42, 40);

cv::Point2d unit(cv::Point2d v) { return v / std::hypot(v.x, v.y); }

double smoothStep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How far the finger is in during frame k, from 0 (away) to 1, as DemoFinger's schedule says.
double fingerIn(int k, bool always) {
    if (always) return 1;
    const int m = ((k % kDemoFingerPeriod) + kDemoFingerPeriod + 40) % kDemoFingerPeriod;
    if (m < 10) return (m + 1) / 11.0;
    if (m < 60) return 1;
    if (m < 70) return (70 - m) / 11.0;
    return 0;
}

// Where the finger crosses the mark's outline, the way into the mark (a unit vector) and how far
// the tip reaches past the crossing when the finger is fully in, in paper pixels.
struct Entry {
    cv::Point2d at;
    cv::Point2d inwards;
    double depth = 0;
};

Entry sideEntry(unsigned hand) {
    const auto outer = markOuterCorners(hand), inner = markInnerCorners(hand);
    const cv::Point2d left(outer[3]), right(outer[2]);
    const cv::Point2d at = (left + right) * 0.5;
    const cv::Point2d along = unit(right - left);
    const cv::Point2d inwards(along.y, -along.x);
    // The ring's thickness there: how far along `inwards` the inner side's line lies.
    const cv::Point2d innerAlong = unit(cv::Point2d(inner[2]) - cv::Point2d(inner[3]));
    const cv::Point2d innerNormal(innerAlong.y, -innerAlong.x);
    const double ring = (cv::Point2d(inner[3]) - at).dot(innerNormal) / inwards.dot(innerNormal);
    return {at, inwards, kTipDepthRings * ring};
}

Entry cornerEntry(unsigned hand, double radius) {
    const auto outer = markOuterCorners(hand);
    const cv::Point2d corner(outer[3]);
    const cv::Point2d inwards = unit(unit(cv::Point2d(outer[2]) - corner) + unit(cv::Point2d(outer[0]) - corner));
    return {corner, inwards, 2 * radius};
}

// How far from `from` along `direction` (a unit vector) the sheet's edge lies.
double toSheetEdge(cv::Point2d from, cv::Point2d direction) {
    const cv::Size sheet = paperSize();
    double reach = std::numeric_limits<double>::infinity();
    if (direction.x > 0) reach = std::min(reach, (sheet.width - from.x) / direction.x);
    if (direction.x < 0) reach = std::min(reach, -from.x / direction.x);
    if (direction.y > 0) reach = std::min(reach, (sheet.height - from.y) / direction.y);
    if (direction.y < 0) reach = std::min(reach, -from.y / direction.y);
    return std::max(0.0, reach);
}

// The points within `radius` of a segment, and where a point lies on it.
class Capsule {
public:
    Capsule(cv::Point2d back, cv::Point2d tipCentre, double radius)
        : from(back), axis(tipCentre - back), length(std::hypot(axis.x, axis.y)), r(radius) {}

    // The point's offset from the nearest point of the axis, in radii: inside when shorter than 1.
    cv::Point2d offset(cv::Point2d p) const {
        const double t = std::clamp((p - from).dot(axis) / (length * length), 0.0, 1.0);
        return (p - from - axis * t) / r;
    }

    // How far the point lies behind the tip along the axis, in paper pixels.
    double behindTip(cv::Point2d p) const { return length + r - (p - from).dot(axis) / length; }

    // The offset's part across the axis (to the axis's left as the finger points), in radii.
    double across(cv::Point2d offset) const { return (offset.x * axis.y - offset.y * axis.x) / length; }

    cv::Point2d direction() const { return axis / length; }

private:
    cv::Point2d from;
    cv::Point2d axis;
    double length;
    double r;
};

// Maps frame points onto the sheet's plane in paper pixels; nothing where the ray from the camera
// meets the plane behind the camera.
class FrameToSheet {
public:
    explicit FrameToSheet(const cv::Matx33d& sheetToFrame) : inverse(sheetToFrame.inv()) {
        const cv::Size sheet = paperSize();
        const cv::Vec3d centre = sheetToFrame * cv::Vec3d(sheet.width / 2.0, sheet.height / 2.0, 1);
        front = centre[2] > 0 ? 1 : -1;
    }

    std::optional<cv::Point2d> operator()(double x, double y) const {
        const cv::Vec3d p = inverse * cv::Vec3d(x, y, 1);
        if (p[2] * front <= 0) return std::nullopt;
        return cv::Point2d(p[0] / p[2], p[1] / p[2]);
    }

private:
    cv::Matx33d inverse;
    double front;
};

// The frame pixels the finger, grown by `margin` paper pixels each way, may reach: the bounding
// box of its bounding rectangle's corners, or the whole frame when one of them lies behind the
// camera.
cv::Rect frameBox(cv::Size size, const Capsule& finger, const FingerOnSheet& place, double margin,
                  const cv::Matx33d& sheetToFrame) {
    const cv::Rect frame(0, 0, size.width, size.height);
    const cv::Point2d along = finger.direction() * (place.radius + margin);
    const cv::Point2d across(-along.y, along.x);
    const FrameToSheet toSheet(sheetToFrame);
    std::vector<cv::Point2f> seen;
    for (const cv::Point2d& p : {place.back - along + across, place.back - along - across,
                                 place.tipCentre + along + across, place.tipCentre + along - across}) {
        const cv::Vec3d q = sheetToFrame * cv::Vec3d(p.x, p.y, 1);
        const cv::Point2d inFrame(q[0] / q[2], q[1] / q[2]);
        const auto back = toSheet(inFrame.x, inFrame.y);
        if (!back) return frame;
        seen.emplace_back(inFrame);
    }
    return (cv::boundingRect(seen) + cv::Size(2, 2) - cv::Point(1, 1)) & frame;
}

// The finger's shadow: the finger moved away from the lamp by the shadow's shift at 1.4 radii
// above the sheet (between its axis and its top, whose shadows make the shadow's middle and far
// edge); a grazing lamp throws it no further than 2 radii.
cv::Point2d shadowShift(const cv::Vec3d& lamp, double radius) {
    const cv::Point2d shift = -cv::Point2d(lamp[0], lamp[1]) * (1.4 * radius / std::max(0.2, -lamp[2]));
    const double length = std::hypot(shift.x, shift.y);
    return length > 2 * radius ? shift * (2 * radius / length) : shift;
}

// The share of the light the shadow takes at a point whose offset from the shadow's axis is
// `distance` radii.
double shadowAt(double distance) {
    return kShadowDarkness * (1 - smoothStep(1 - kShadowSoftness, 1 + kShadowSoftness, distance));
}

// The finger's colour at sheet point p inside it, lit: a cylinder (a half ball at the tip) whose
// ridge faces the camera.
cv::Vec3d fingerColour(const Capsule& finger, cv::Point2d p, const FingerView& view, bool glove) {
    const cv::Point2d offset = finger.offset(p);
    const double up = std::sqrt(std::max(0.0, 1 - offset.dot(offset)));
    const cv::Vec3d normal(offset.x, offset.y, -up);
    const double diffuse = std::max(0.0, normal.dot(view.lamp));
    const double shine = std::pow(std::max(0.0, normal.dot(cv::normalize(view.lamp + view.view))), glove ? 10 : 24);
    const double behind = finger.behindTip(p) / kPixelsPerCm;
    const double across = finger.across(offset);
    cv::Vec3d colour = glove ? kGlove * (1 + 0.05 * std::sin(2 * std::numbers::pi * behind / 0.3)) : kSkin;
    if (!glove) {
        colour *= 1 + 0.04 * std::sin(2.3 * behind);
        colour += (kTipSkin - kSkin) * (1 - smoothStep(0.5, 1.5, behind));
        const double nailX = (behind - 0.85) / 0.6, nailY = across / 0.55;
        if (nailX * nailX + nailY * nailY < 1) colour = kNail;
        colour *= 1 - 0.15 * std::exp(-std::pow((behind - 3.2) / 0.06, 2)) * (std::abs(across) < 0.8 ? 1 : 0);
    }
    return colour * ((0.5 + 0.6 * diffuse) * (0.8 + 0.2 * up)) + cv::Vec3d::all((glove ? 25 : 35) * shine);
}

}  // namespace

std::optional<FingerOnSheet> fingerOnSheet(int k, const DemoFinger& finger, unsigned hand) {
    if (finger.place == DemoFingerPlace::None || !(finger.width > 0)) return std::nullopt;
    const double in = fingerIn(k, finger.always);
    if (in <= 0) return std::nullopt;
    const double radius = finger.width / 2 * kPixelsPerCm;
    const Entry entry = finger.place == DemoFingerPlace::Side ? sideEntry(hand) : cornerEntry(hand, radius);
    const double edge = toSheetEdge(entry.at, -entry.inwards);
    const double length = entry.depth + edge + kReachBeyondCm * kPixelsPerCm;
    const cv::Point2d tip = entry.at + entry.inwards * (entry.depth - (1 - in) * (entry.depth + edge));
    return FingerOnSheet{tip - entry.inwards * (length - radius), tip - entry.inwards * radius, radius};
}

void drawFinger(cv::Mat& frame, const FingerOnSheet& finger, const FingerView& view, bool glove) {
    const Capsule body(finger.back, finger.tipCentre, finger.radius);
    const cv::Point2d shift = shadowShift(view.lamp, finger.radius);
    const Capsule shadow(finger.back + shift, finger.tipCentre + shift, finger.radius);
    const FrameToSheet toSheet(view.sheetToFrame);
    const double margin = std::hypot(shift.x, shift.y) + kShadowSoftness * finger.radius;
    const cv::Rect box = frameBox(frame.size(), body, finger, margin, view.sheetToFrame);
    for (int y = box.y; y < box.y + box.height; ++y) {
        auto* row = frame.ptr<cv::Vec3b>(y);
        for (int x = box.x; x < box.x + box.width; ++x) {
            const auto centre = toSheet(x, y), right = toSheet(x + 1, y), below = toSheet(x, y + 1);
            if (!centre || !right || !below) continue;
            const cv::Point2d o = body.offset(*centre);
            const double distance = std::sqrt(o.dot(o));
            // A pixel's samples lie within about one pixel of its centre, which is this far on the
            // sheet, in radii.
            const double pixel = std::max(cv::norm(*right - *centre), cv::norm(*below - *centre)) / finger.radius;
            const cv::Vec3d under =
                cv::Vec3d(row[x][0], row[x][1], row[x][2]) * (1 - shadowAt(cv::norm(shadow.offset(*centre))));
            cv::Vec3d colour = under;
            if (distance < 1 - pixel) {
                colour = fingerColour(body, *centre, view, glove);
            } else if (distance <= 1 + pixel) {
                cv::Vec3d sum(0, 0, 0);
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const auto p = toSheet(x + (sx + 0.5) / kSamples - 0.5, y + (sy + 0.5) / kSamples - 0.5);
                        const bool inside = p && cv::norm(body.offset(*p)) < 1;
                        sum += inside ? fingerColour(body, *p, view, glove) : under;
                    }
                }
                colour = sum / (kSamples * kSamples);
            }
            row[x] = cv::Vec3b(cv::saturate_cast<uchar>(colour[0]), cv::saturate_cast<uchar>(colour[1]),
                               cv::saturate_cast<uchar>(colour[2]));
        }
    }
}

cv::Mat fingerMask(cv::Size size, const FingerOnSheet& finger, const cv::Matx33d& sheetToFrame) {
    cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
    const Capsule body(finger.back, finger.tipCentre, finger.radius);
    const FrameToSheet toSheet(sheetToFrame);
    const cv::Rect box = frameBox(size, body, finger, 0, sheetToFrame);
    for (int y = box.y; y < box.y + box.height; ++y) {
        auto* row = mask.ptr<uchar>(y);
        for (int x = box.x; x < box.x + box.width; ++x) {
            const auto p = toSheet(x, y);
            if (p && cv::norm(body.offset(*p)) < 1) row[x] = 255;
        }
    }
    return mask;
}

}  // namespace camar
