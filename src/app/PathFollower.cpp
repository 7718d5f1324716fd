#include "app/PathFollower.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

/// Signed horizontal angle from `from` to `to`, radians, positive turning right (clockwise
/// seen from above, with x to the right of z).
float turnAngle(Vector3 from, Vector3 to) {
    float side = from.z * to.x - from.x * to.z;
    float ahead = from.x * to.x + from.z * to.z;
    return std::atan2(side, ahead);
}

} // namespace

PathLine::PathLine(std::vector<Vector3> points) : points_(std::move(points)) {
    s_.reserve(points_.size());
    float s = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += flat(points_[i] - points_[i - 1]).length();
        s_.push_back(s);
    }
}

Vector3 PathLine::at(float s) const {
    if (points_.empty()) return {};
    if (s <= 0 || points_.size() == 1) return points_.front();
    if (s >= s_.back()) return points_.back();
    auto it = std::upper_bound(s_.begin(), s_.end(), s);
    std::size_t i = static_cast<std::size_t>(it - s_.begin());
    float seg = s_[i] - s_[i - 1];
    float t = seg > 0 ? (s - s_[i - 1]) / seg : 0;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

float PathLine::project(Vector3 p, float from, float to) const {
    if (empty()) return 0;
    float best = from, bestDistance = INFINITY;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        if (s_[i] < from || s_[i - 1] > to) continue;
        Vector3 a = flat(points_[i - 1]), ab = flat(points_[i]) - a;
        float len2 = ab.lengthSquared();
        float t = len2 > 0 ? std::clamp(dot(flat(p) - a, ab) / len2, 0.0f, 1.0f) : 0;
        float d = (a + ab * t - flat(p)).lengthSquared();
        if (d < bestDistance) {
            bestDistance = d;
            best = s_[i - 1] + (s_[i] - s_[i - 1]) * t;
        }
    }
    return std::clamp(best, from, to);
}

float PathLine::sharpestBend(float from, float to) const {
    float sharpest = 0;
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        if (s_[i] < from || s_[i] > to) continue;
        Vector3 in = flat(points_[i] - points_[i - 1]), out = flat(points_[i + 1] - points_[i]);
        float metres = 0.5f * (in.length() + out.length());
        if (metres <= 0) continue;
        sharpest = std::max(sharpest, std::abs(turnAngle(in, out)) / metres);
    }
    return sharpest;
}

float targetSpeed(const PathLine& path, float progress, float speed, const DriveTuning& tuning) {
    float v = tuning.cruiseSpeed;
    // Bends: slow enough for the sharpest one within braking reach.
    float reach = std::max(25.0f, std::abs(speed) * 2.5f + 10);
    float bend = path.sharpestBend(progress, progress + reach);
    if (bend > 0) v = std::min(v, std::sqrt(tuning.lateralAccel / bend));
    // Descents: slower the steeper, down to the corner speed at about 1 in 6.
    constexpr float kAhead = 20;
    float grade = (path.at(progress + kAhead).y - path.at(progress).y) / kAhead;
    if (grade < -0.04f) {
        float steep = std::clamp((-grade - 0.04f) / 0.12f, 0.0f, 1.0f);
        v = std::min(v, tuning.cruiseSpeed - steep * (tuning.cruiseSpeed - tuning.cornerSpeed));
    }
    return std::clamp(v, std::min(tuning.cornerSpeed, tuning.cruiseSpeed), tuning.cruiseSpeed);
}

DriveCommand decideDrive(const PathLine& path, float progress, const DrivePose& pose,
                         const DriveTuning& tuning) {
    DriveCommand c;
    if (path.empty()) return c;
    float lookAhead = tuning.lookAhead + tuning.lookAheadTime * std::max(0.0f, pose.speed);
    Vector3 toPoint = flat(path.at(progress + lookAhead) - pose.position);
    Vector3 nose = flat(pose.forward);
    float distance = toPoint.length();
    if (distance < 0.1f || nose.lengthSquared() < 1e-6f) return c;

    // Pure pursuit: the steer angle of the arc through the steering point.
    float alpha = turnAngle(nose, toPoint);
    float steerAngle = std::abs(alpha) >= kPi / 2
                           ? std::copysign(kPi / 2, alpha)
                           : std::atan(2 * tuning.wheelBase * std::sin(alpha) / distance);
    c.steer = std::clamp(steerAngle * 180 / kPi / tuning.fullLock, -1.0f, 1.0f);

    float wanted = targetSpeed(path, progress, pose.speed, tuning);
    if (std::abs(alpha) > kPi / 3) wanted = std::min(wanted, tuning.cornerSpeed);
    constexpr float kGradeAhead = 12;
    float grade = (path.at(progress + kGradeAhead).y - path.at(progress).y) / kGradeAhead;
    float error = wanted - pose.speed;
    if (error > -0.5f) {
        // Uphill asks for more: about 3 × the grade on top of the speed error.
        c.throttle = std::clamp(0.25f + 0.35f * error + 3 * std::max(0.0f, grade), 0.0f, 1.0f);
    } else {
        c.throttle = 0;
        c.brake = error < -2.0f;
    }
    return c;
}

PathFollower::PathFollower(std::vector<Vector3> points, DriveTuning tuning)
    : path_(std::move(points)), tuning_(tuning) {}

DriveCommand PathFollower::update(const DrivePose& pose, float seconds) {
    if (path_.empty()) return {};
    if (!placed_) {
        progress_ = best_ = path_.project(pose.position, 0, path_.length());
        placed_ = true;
    } else {
        // Progress only moves on: a truck that backs up keeps aiming where it was going.
        progress_ =
            std::max(progress_, path_.project(pose.position, progress_ - 5, progress_ + 25));
    }
    if (backUpLeft_ > 0) {
        backUpLeft_ -= seconds;
        if (backUpLeft_ <= 0) {
            // Try again from where it stands now: the progress it gave up counts anew.
            progress_ = best_ = path_.project(pose.position, progress_ - 40, progress_ + 5);
            sinceBest_ = 0;
        }
        return {backUpSteer_, -0.8f, false};
    }
    DriveCommand c = decideDrive(path_, progress_, pose, tuning_);
    if (progress_ > best_ + tuning_.stuckMetres) {
        best_ = progress_;
        sinceBest_ = 0;
    } else {
        sinceBest_ += seconds;
    }
    if (sinceBest_ > tuning_.stuckSeconds && progress_ < path_.length() - 1) {
        // Stuck again at the same spot: back up further each time, for a longer run-up.
        sameSpot_ = std::abs(progress_ - stuckAt_) < 20 ? sameSpot_ + 1 : 0;
        stuckAt_ = progress_;
        // Backing up with the wheels turned the other way swings the nose toward the path.
        backUpLeft_ = tuning_.backUpSeconds * static_cast<float>(1 + std::min(sameSpot_, 3));
        backUpSteer_ = c.steer > 0.05f ? -1.0f : c.steer < -0.05f ? 1.0f : 0.0f;
        sinceBest_ = 0;
        ++retries_;
        return {backUpSteer_, -0.8f, false};
    }
    return c;
}

} // namespace hh
