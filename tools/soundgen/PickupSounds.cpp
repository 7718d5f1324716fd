#include "Dsp.hpp"
#include "Random.hpp"
#include "Sounds.hpp"

#include <cmath>

namespace soundgen {
namespace {

/// A bell-like note: a sine with a little octave and twelfth, struck and ringing out.
double bell(double t, double hz, double decay) {
    if (t < 0) return 0;
    double ring = std::sin(kTwoPi * hz * t) +
                  0.3 * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t / 0.05) +
                  0.12 * std::sin(kTwoPi * 3 * hz * t) * std::exp(-t / 0.03);
    return ring * attackDecay(t, 0.002, decay);
}

} // namespace

Sound coin() {
    Sound s{"coin", 22050, Container::Wav, false, silence(22050, 0.55)};
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = timeAt(i, s.sampleRate);
        // The first note is cut short by the second, a fourth above.
        double first = t < 0.075 ? bell(t, 987.8, 0.2) * gate(t, 0.075, 0.004) : 0;
        double second = bell(t - 0.07, 1318.5, 0.16);
        s.samples[i] = static_cast<float>(first + second);
    }
    fadeOut(s.samples, s.sampleRate, 0.08);
    removeDc(s.samples);
    normalize(s.samples, 0.75);
    return s;
}

Sound fuel() {
    Sound s{"fuel", 22050, Container::Wav, false, silence(22050, 0.85)};
    Random random(0x6675656cull);
    // Glugs: short sine chirps sweeping up, each a little higher, like a filling tank.
    struct Glug {
        double start, from, to;
    };
    std::vector<Glug> glugs;
    for (int k = 0; k < 5; ++k) {
        double base = 260 + 70 * k;
        glugs.push_back({0.075 * k + random.between(0, 0.01), base, base * 2.1});
    }
    const double glugLength = 0.06;
    std::vector<double> phase(glugs.size(), 0.0);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = timeAt(i, s.sampleRate);
        double v = 0;
        for (std::size_t k = 0; k < glugs.size(); ++k) {
            double u = t - glugs[k].start;
            if (u < 0 || u > glugLength) continue;
            double hz = glugs[k].from * std::pow(glugs[k].to / glugs[k].from, u / glugLength);
            phase[k] += kTwoPi * hz / s.sampleRate;
            v += std::sin(phase[k]) * gate(u, glugLength, 0.012);
        }
        // Then a soft chime: the tank is full.
        v += 0.45 * (bell(t - 0.42, 783.99, 0.18) + 0.8 * bell(t - 0.5, 1174.66, 0.2));
        s.samples[i] = static_cast<float>(v);
    }
    fadeOut(s.samples, s.sampleRate, 0.1);
    removeDc(s.samples);
    normalize(s.samples, 0.75);
    return s;
}

} // namespace soundgen
