#pragma once

#include "Random.hpp"

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

/// A second-order filter (the usual audio cookbook shapes), run sample by sample.
class Biquad {
public:
    static Biquad lowPass(double sampleRate, double hz, double q = 0.7071);
    static Biquad highPass(double sampleRate, double hz, double q = 0.7071);
    static Biquad bandPass(double sampleRate, double hz, double q);

    double process(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    /// Filters a whole buffer in place.
    void run(std::vector<float>& samples);
    /// Filters a buffer that repeats end to end: a first pass settles the filter on the
    /// buffer's own end, so the output has no seam either.
    void runLooped(std::vector<float>& samples);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// `seconds` of silence.
std::vector<float> silence(int sampleRate, double seconds);
/// `n` samples of white noise, -1..1.
std::vector<float> noise(Random& random, std::size_t n);
/// The time of sample `i`, in seconds.
inline double timeAt(std::size_t i, int sampleRate) {
    return static_cast<double>(i) / sampleRate;
}

/// An attack-then-exponential-decay envelope: 0 at t = 0, 1 at `attack`, then falling by
/// e every `decay` seconds.
double attackDecay(double t, double attack, double decay);
/// 0 -> 1 -> 0 with raised-cosine edges of `edge` seconds over a span of `length` seconds.
double gate(double t, double length, double edge);

/// Subtracts the mean, so the sound sits on zero.
void removeDc(std::vector<float>& samples);
/// Scales the samples so their largest magnitude is `peak`.
void normalize(std::vector<float>& samples, double peak);
/// Fades the last `seconds` out to zero (a one-shot that ends in silence, not a click).
void fadeOut(std::vector<float>& samples, int sampleRate, double seconds);
/// Fades the first `seconds` in from zero.
void fadeIn(std::vector<float>& samples, int sampleRate, double seconds);
/// Adds `source` × `gain` into `into` from sample `at` on, as far as `into` reaches.
void mixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at,
             double gain = 1);

} // namespace soundgen
