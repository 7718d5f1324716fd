/*
 * Turns the truck's position into a distance along the drive path and shows it on a bar and a
 * label. The path is copied and measured once in onStart, so waypoints moved later have no effect.
 * Each frame projects the truck onto the segments around the last match, and progress() and
 * metresToGo() work from the distance this leaves.
 */
#include "level/CourseProgress.hpp"

#include "level/Tags.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace hh {

namespace {

/// Segments either side of the last one looked at each frame: enough for a fast truck, too
/// few to jump to a neighbouring leg of a switchback.
constexpr std::size_t kWindow = 4;
/// Farther than this from the path near where it was, the truck is looked for on all of it.
constexpr float kLost = 30;

float flatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

void CourseProgress::describeFields(Fields& f) {
    f.field<&CourseProgress::path>(*this)
        .field<&CourseProgress::finish>(*this)
        .field<&CourseProgress::bar>(*this)
        .field<&CourseProgress::distanceText>(*this)
        .field<&CourseProgress::target>(*this);
}

void CourseProgress::onStart() {
    if (!path) path = scene().findComponent<DrivePath>();
    if (path) points_ = path->points();
    if (points_.size() < 2) {
        logLine("CourseProgress on '" + object().name() +
                "': no drive path of two points or more; the progress stays at 0");
        // A lone point is dropped too, so the empty check in onFrame also keeps size() - 2 from
        // wrapping below zero.
        points_.clear();
        return;
    }
    start_.assign(1, 0);
    for (std::size_t i = 1; i < points_.size(); ++i)
        start_.push_back(start_.back() + flatDistance(points_[i - 1], points_[i]));
    std::size_t unused = 0;
    float gap = 0;
    // The finish is projected onto the whole path, so one standing beside the road counts at its
    // nearest point.
    finishAt_ = finish ? along(finish->transform().position(), 0, points_.size() - 2, unused, gap)
                       : start_.back();
}

float CourseProgress::along(Vector3 p, std::size_t first, std::size_t last, std::size_t& segment,
                            float& gap) const {
    float best = std::numeric_limits<float>::max();
    float at = 0;
    // With points at x,z (0,0), (10,0), (10,10) and p at (12,4), segment 1 wins with t = 0.4 and
    // gap 2, giving 10 + 0.4 * 10 = 14.
    for (std::size_t i = first; i <= last; ++i) {
        const Vector3 a = points_[i], b = points_[i + 1];
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float length2 = dx * dx + dz * dz;
        // Two waypoints at the same place make a segment of no length, which would otherwise
        // divide by zero.
        const float t =
            length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.0f, 1.0f)
                        : 0.0f;
        const float d = std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
        if (d < best) {
            best = d;
            at = start_[i] + t * (start_[i + 1] - start_[i]);
            segment = i;
        }
    }
    gap = best;
    return at;
}

void CourseProgress::onFrame() {
    if (points_.empty()) return;
    if (!target) target = scene().findWithTag(kPlayerTag);
    if (!target) return;
    const Vector3 p = target->transform().position();
    const std::size_t lastSegment = points_.size() - 2;
    // The index is unsigned, so subtracting near the start would wrap; from segment 6 the window
    // is 2 to 10.
    const std::size_t first = segment_ > kWindow ? segment_ - kWindow : 0;
    const std::size_t last = std::min(segment_ + kWindow, lastSegment);
    float gap = 0;
    std::size_t segment = segment_;
    float at = along(p, first, last, segment, gap);
    if (gap > kLost) at = along(p, 0, lastSegment, segment, gap);
    segment_ = segment;
    truckAt_ = at;
    if (bar) bar->setValue(progress());
    if (distanceText) distanceText->text = distanceWords(metresToGo());
}

float CourseProgress::progress() const {
    // Written as a negation so that a NaN gives 0 as well as a finish at the very start.
    if (!(finishAt_ > 0)) return 0;
    return std::clamp(truckAt_ / finishAt_, 0.0f, 1.0f);
}

float CourseProgress::metresToGo() const {
    return std::max(finishAt_ - truckAt_, 0.0f);
}

std::string CourseProgress::distanceWords(float metres) {
    metres = std::isfinite(metres) ? std::max(metres, 0.0f) : 0;
    char text[32];
    // From 999.5 the whole-metre form would round to "1000 m", so 999.6 already reads "1.0 km to
    // go".
    if (metres < 999.5f)
        std::snprintf(text, sizeof text, "%.0f m to go", metres);
    else
        std::snprintf(text, sizeof text, "%.1f km to go", metres / 1000);
    return text;
}

} // namespace hh
