/*
 * Stores a run as a list of steps plus one flat array of packed part poses, and reads poses back
 * at any time between samples. Both lookups go through `locate`, which turns a time into a step
 * and a fraction, then blend the two neighbouring poses. The array is laid out step by step and,
 * within a step, part by part, so the parts must be settled before the first `add`.
 */
#include "level/run/RunRecording.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

// Rounds to the nearest step and clamps: 1.234 m at scale 1000 is stored as 1234, while 40 m is
// held at 32767 and reads back as 32.767 m.
std::int16_t quantise(float v, float scale) {
    const float q = std::round(v * scale);
    return static_cast<std::int16_t>(std::clamp(q, -32767.0f, 32767.0f));
}

Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

/// The rotation between two close ones: normalised linear blend on the shorter arc.
Quaternion blend(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means `b` is on
    // the far side, so its sign is flipped to avoid turning the long way round.
    const float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float s = d < 0 ? -1.0f : 1.0f;
    return Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                      a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t}
        .normalized();
}

} // namespace

void RunRecording::packPose(const RunPose& pose, std::int16_t* out) {
    out[0] = quantise(pose.position.x, 1000);
    out[1] = quantise(pose.position.y, 1000);
    out[2] = quantise(pose.position.z, 1000);
    // Normalising first keeps each component within -1 to 1, so the scale of 32767 fits without
    // clamping.
    const Quaternion q = pose.rotation.normalized();
    out[3] = quantise(q.x, 32767);
    out[4] = quantise(q.y, 32767);
    out[5] = quantise(q.z, 32767);
    out[6] = quantise(q.w, 32767);
}

RunPose RunRecording::unpackPose(const std::int16_t* in) {
    RunPose p;
    p.position = {in[0] / 1000.0f, in[1] / 1000.0f, in[2] / 1000.0f};
    Quaternion q{in[3] / 32767.0f, in[4] / 32767.0f, in[5] / 32767.0f, in[6] / 32767.0f};
    // An all-zero rotation (a damaged file) reads as none.
    p.rotation = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0 ? Quaternion{} : q.normalized();
    return p;
}

void RunRecording::add(const Step& step, const std::vector<RunPose>& partPoses) {
    steps.push_back(step);
    const std::size_t at = partData.size();
    partData.resize(at + parts.size() * kPackedPose);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part with no pose given takes its start pose, which keeps every step the same length
        // in the array.
        const RunPose pose = i < partPoses.size() ? partPoses[i] : parts[i].start;
        packPose(pose, &partData[at + i * kPackedPose]);
    }
}

std::pair<std::size_t, float> RunRecording::locate(double time) const {
    if (steps.empty() || time <= steps.front().time) return {0, 0.0f};
    if (time >= steps.back().time) return {steps.size() - 1, 0.0f};
    // Finds the first step later than `time`; the one before it is the answer. With steps at 0,
    // 0.02 and 0.04, a time of 0.03 gives index 1 and fraction 0.5. The early returns above
    // guarantee a step on both sides.
    auto after = std::upper_bound(steps.begin(), steps.end(), time,
                                  [](double t, const Step& s) { return t < s.time; });
    const std::size_t i = static_cast<std::size_t>(after - steps.begin()) - 1;
    const double span = steps[i + 1].time - steps[i].time;
    const float f = span > 0 ? static_cast<float>((time - steps[i].time) / span) : 0.0f;
    return {i, std::clamp(f, 0.0f, 1.0f)};
}

RunPose RunRecording::rootAt(double time) const {
    auto [i, f] = locate(time);
    const RunPose& a = steps[i].root;
    // A zero fraction needs no blend, and at the last step there is no next pose to read.
    if (f == 0 || i + 1 >= steps.size()) return a;
    const RunPose& b = steps[i + 1].root;
    return {lerp(a.position, b.position, f), blend(a.rotation, b.rotation, f)};
}

RunPose RunRecording::partAt(std::size_t part, double time) const {
    if (part >= parts.size()) return {};
    const std::size_t stride = parts.size() * kPackedPose;
    // A part not marked as moving, or an array too short for the steps, falls back to the start
    // pose rather than reading packed data.
    if (!parts[part].moving || partData.size() < steps.size() * stride) return parts[part].start;
    auto [i, f] = locate(time);
    // With 3 parts the stride is 21, so part 1 of step 2 begins at 2 * 21 + 7 = 49.
    const RunPose a = unpackPose(&partData[i * stride + part * kPackedPose]);
    if (f == 0 || i + 1 >= steps.size()) return a;
    const RunPose b = unpackPose(&partData[(i + 1) * stride + part * kPackedPose]);
    return {lerp(a.position, b.position, f), blend(a.rotation, b.rotation, f)};
}

// Compares packed values with the first sample, so motion too small to change a rounded number
// does not count. The search for a part ends at its first difference.
void RunRecording::markMovingParts() {
    const std::size_t stride = parts.size() * kPackedPose;
    if (stride == 0) return;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        parts[p].moving = false;
        const std::int16_t* first = &partData[p * kPackedPose];
        for (std::size_t s = 1; s < steps.size() && !parts[p].moving; ++s)
            parts[p].moving =
                !std::equal(first, first + kPackedPose, &partData[s * stride + p * kPackedPose]);
    }
}

} // namespace hh
