/*
 * Builds two short signals sample by sample, a two-tone alarm and a click. Both shape their waves
 * with envelopes first and set the peak level last, once everything is mixed.
 */
#include "Dsp.hpp"
#include "Random.hpp"
#include "Sounds.hpp"

#include <cmath>

namespace soundgen {

Sound alarm() {
    Sound s{"alarm", 22050, Container::Wav, false, silence(22050, 1.6)};
    constexpr double kStep = 0.2; // each tone's turn
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = timeAt(i, s.sampleRate);
        int turn = static_cast<int>(t / kStep);
        double hz = turn % 2 == 0 ? 880 : 660;
        // Time within the current tone, so its sines start again from zero: t = 0.5 is turn 2, 880
        // Hz, with u = 0.1.
        double u = t - turn * kStep;
        // A square-ish buzzer tone, its odd harmonics kept below the top of the band.
        double v = 0;
        // The highest harmonic is 9 * 880 = 7920 Hz, under the 11025 Hz that this sample rate can
        // hold.
        for (int h = 1; h <= 9; h += 2)
            v += std::sin(kTwoPi * h * hz * u) / h;
        s.samples[i] = static_cast<float>(v * gate(u, kStep, 0.005));
    }
    removeDc(s.samples);
    normalize(s.samples, 0.4); // a square-ish wave is loud for its peak
    return s;
}

Sound uiClick() {
    Sound s{"ui_click", 22050, Container::Wav, false, silence(22050, 0.045)};
    Random random(0x636c69636bull);
    std::vector<float> tick = noise(random, s.samples.size());
    Biquad::highPass(s.sampleRate, 3000).run(tick);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = timeAt(i, s.sampleRate);
        // The tone's envelope has a longer decay than the noise's, so the tick marks the start and
        // the tone outlasts it.
        double tone = std::sin(kTwoPi * 2200 * t) * attackDecay(t, 0.0005, 0.006);
        s.samples[i] = static_cast<float>(tone + 0.5 * tick[i] * attackDecay(t, 0.0003, 0.002));
    }
    fadeOut(s.samples, s.sampleRate, 0.01);
    removeDc(s.samples);
    normalize(s.samples, 0.55);
    return s;
}

} // namespace soundgen
