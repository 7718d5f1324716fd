#include "Dsp.hpp"
#include "Random.hpp"
#include "Sounds.hpp"

#include <cmath>

namespace soundgen {
namespace {

/// A slow swell that repeats exactly over `seconds`: a few whole cycles with random phases,
/// between `low` and 1.
std::vector<double> gusts(Random& random, int sampleRate, double seconds, std::size_t n,
                          double low) {
    double phase[3];
    for (double& p : phase)
        p = random.unit() * kTwoPi;
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double x = timeAt(i, sampleRate) / seconds; // 0..1 over the loop
        double v = 0.5 * std::sin(kTwoPi * x + phase[0]) +
                   0.3 * std::sin(kTwoPi * 2 * x + phase[1]) +
                   0.2 * std::sin(kTwoPi * 3 * x + phase[2]);
        out[i] = low + (1 - low) * (0.5 + 0.5 * v);
    }
    return out;
}

} // namespace

Sound ambientLoop() {
    constexpr double kSeconds = 8;
    Sound s{"ambient_loop", 22050, Container::Ogg, true, silence(22050, kSeconds)};
    Random random(0x616d6269656e74ull);
    const std::size_t n = s.samples.size();

    // Wind: deep noise swelling with the gusts, and a thinner whistle with its own.
    std::vector<float> low = noise(random, n);
    Biquad::lowPass(s.sampleRate, 380).runLooped(low);
    std::vector<float> high = noise(random, n);
    Biquad::bandPass(s.sampleRate, 1100, 1.4).runLooped(high);
    std::vector<double> swell = gusts(random, s.sampleRate, kSeconds, n, 0.35);
    std::vector<double> whistle = gusts(random, s.sampleRate, kSeconds, n, 0.1);
    for (std::size_t i = 0; i < n; ++i)
        s.samples[i] = static_cast<float>(2.2 * low[i] * swell[i] + 0.5 * high[i] * whistle[i]);

    // Birds far off: short calls of two to four falling chirps, each inside the loop.
    for (int call = 0; call < 5; ++call) {
        double start = random.between(0.3, kSeconds - 1.0);
        int chirps = 2 + static_cast<int>(random.unit() * 3);
        double top = random.between(3200, 4600);
        double gain = random.between(0.08, 0.16);
        for (int c = 0; c < chirps; ++c) {
            double begin = start + c * random.between(0.11, 0.16);
            double length = random.between(0.06, 0.1);
            double phase = 0;
            auto first = static_cast<std::size_t>(begin * s.sampleRate);
            auto count = static_cast<std::size_t>(length * s.sampleRate);
            for (std::size_t k = 0; k < count && first + k < n; ++k) {
                double u = timeAt(k, s.sampleRate);
                double hz = top * (1 - 0.35 * u / length) * (1 + 0.03 * std::sin(kTwoPi * 38 * u));
                phase += kTwoPi * hz / s.sampleRate;
                s.samples[first + k] +=
                    static_cast<float>(gain * std::sin(phase) * gate(u, length, 0.015));
            }
        }
    }
    removeDc(s.samples);
    normalize(s.samples, 0.45);
    return s;
}

} // namespace soundgen
