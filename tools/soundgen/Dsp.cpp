/*
 * Supplies the building blocks for making sounds: filters, raw material, envelopes and level
 * control, all working on plain float buffers. A generator typically fills a buffer from silence()
 * or noise(), shapes it with a filter or envelope, then calls removeDc() before normalize(), since
 * shifting the samples afterwards would move the peak. A filter remembers its last two inputs and
 * outputs, so one object should serve one signal.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Dividing by a0 here lets process() leave that coefficient out of its sum for every sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowPass(double sampleRate, double hz, double q) {
    double w = kTwoPi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double sampleRate, double hz, double q) {
    double w = kTwoPi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double sampleRate, double hz, double q) {
    double w = kTwoPi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::run(std::vector<float>& samples) {
    for (float& s : samples)
        s = static_cast<float>(process(s));
}

void Biquad::runLooped(std::vector<float>& samples) {
    // These results are dropped; only the remembered inputs and outputs carry over into run().
    for (float s : samples)
        process(s);
    run(samples);
}

std::vector<float> silence(int sampleRate, double seconds) {
    // Adding 0.5 rounds to the nearest whole sample instead of cutting down.
    return std::vector<float>(static_cast<std::size_t>(seconds * sampleRate + 0.5), 0.0f);
}

std::vector<float> noise(Random& random, std::size_t n) {
    std::vector<float> out(n);
    for (float& x : out)
        x = static_cast<float>(random.signedUnit());
    return out;
}

double attackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
    // One decay time after the peak the level is about 0.37.
    return std::exp(-(t - attack) / decay);
}

double gate(double t, double length, double edge) {
    if (t <= 0 || t >= length) return 0;
    if (t < edge) return 0.5 - 0.5 * std::cos(kPi * t / edge);
    if (t > length - edge) return 0.5 - 0.5 * std::cos(kPi * (length - t) / edge);
    return 1;
}

void removeDc(std::vector<float>& samples) {
    if (samples.empty()) return;
    double sum = 0;
    for (float s : samples)
        sum += s;
    auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& s : samples)
        s -= mean;
}

void normalize(std::vector<float>& samples, double peak) {
    float top = 0;
    for (float s : samples)
        top = std::max(top, std::fabs(s));
    // Silence stays silence; without this the gain would divide by zero.
    if (top == 0) return;
    auto gain = static_cast<float>(peak / top);
    for (float& s : samples)
        s *= gain;
}

void fadeOut(std::vector<float>& samples, int sampleRate, double seconds) {
    auto n = std::min(samples.size(), static_cast<std::size_t>(seconds * sampleRate));
    // The last sample is scaled by 0 and the gain rises going backwards. A fade longer than the
    // buffer is cut to its size, and with n at 0 the loop and its division never run.
    for (std::size_t k = 0; k < n; ++k) { // k samples before the last one
        double x = static_cast<double>(k) / static_cast<double>(n);
        samples[samples.size() - 1 - k] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
}

void fadeIn(std::vector<float>& samples, int sampleRate, double seconds) {
    auto n = std::min(samples.size(), static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
    }
}

void mixInto(std::vector<float>& into, const std::vector<float>& source, std::size_t at,
             double gain) {
    for (std::size_t i = 0; i < source.size() && at + i < into.size(); ++i)
        into[at + i] += static_cast<float>(source[i] * gain);
}

} // namespace soundgen
