#pragma once

#include "platform/core/Vector3.hpp"

#include <vector>

namespace hh {

/// Where the truck is, as the autopilot sees it.
struct DrivePose {
    Vector3 position;
    Vector3 forward{0, 0, 1}; ///< the truck's nose, unit length
    float speed = 0;          ///< m/s along `forward`; negative while backing up
};

/// What the autopilot wants from the controls, before they become keys.
struct DriveCommand {
    float steer = 0;    ///< -1 full left .. 1 full right
    float throttle = 0; ///< -1 full reverse .. 1 full forward
    bool brake = false; ///< brakes on
};

/// How the autopilot drives.
struct DriveTuning {
    float cruiseSpeed = 12;     ///< m/s on straight, level road
    float cornerSpeed = 6;      ///< m/s, the least it slows to for a bend or a descent
    float lateralAccel = 2.5f;  ///< m/s² it allows in bends
    float lookAhead = 8;        ///< metres to the steering point at rest
    float lookAheadTime = 0.6f; ///< seconds of speed added to that
    float wheelBase = 4.2f;     ///< metres, for the steer angle toward the steering point
    float fullLock = 25;        ///< degrees that steering 1 gives
    float stuckSeconds = 4;     ///< no progress for this long: back up and try again
    float stuckMetres = 1.5f;   ///< what counts as progress
    float backUpSeconds = 2.5f; ///< how long a back-up lasts
};

/// The path as metres along it: its points and their distances from the start.
class PathLine {
public:
    explicit PathLine(std::vector<Vector3> points);
    float length() const { return s_.empty() ? 0 : s_.back(); }
    bool empty() const { return points_.size() < 2; }
    /// The point `s` metres from the start (clamped to the ends).
    Vector3 at(float s) const;
    /// Metres along the path of the point nearest to `p` (horizontally), searched between
    /// `from` and `to` metres.
    float project(Vector3 p, float from, float to) const;
    /// Largest turn rate (radians per metre, horizontally) between `from` and `to` metres.
    float sharpestBend(float from, float to) const;

private:
    std::vector<Vector3> points_;
    std::vector<float> s_;
};

/// The steering and throttle decision for one pose: steer toward the point a look-ahead in
/// front on the path, and hold the speed that suits the bends and the slope ahead.
/// `progress` is how far along the path the truck is.
DriveCommand decideDrive(const PathLine& path, float progress, const DrivePose& pose,
                         const DriveTuning& tuning);

/// The speed (m/s) the autopilot aims for at `progress`: cruise speed, less for the sharpest
/// bend and for a descent in the stretch ahead.
float targetSpeed(const PathLine& path, float progress, float speed, const DriveTuning& tuning);

/// Follows a path over time: keeps the progress along it, notices when the truck makes no
/// progress, backs up for a while and tries again.
class PathFollower {
public:
    PathFollower(std::vector<Vector3> points, DriveTuning tuning);

    /// The command for this frame; `seconds` is the game time since the last one.
    DriveCommand update(const DrivePose& pose, float seconds);
    float progress() const { return progress_; }
    float length() const { return path_.length(); }
    bool backingUp() const { return backUpLeft_ > 0; }
    int retries() const { return retries_; }
    const PathLine& path() const { return path_; }

private:
    PathLine path_;
    DriveTuning tuning_;
    float progress_ = 0;
    bool placed_ = false;
    float best_ = 0;        ///< most progress since the last back-up
    float sinceBest_ = 0;   ///< seconds since it improved by `stuckMetres`
    float backUpLeft_ = 0;  ///< seconds of backing up still to go
    float backUpSteer_ = 0; ///< steering while backing up
    int retries_ = 0;
    float stuckAt_ = -1000; ///< progress where it last got stuck
    int sameSpot_ = 0;      ///< back-ups in a row at about that spot
};

} // namespace hh
