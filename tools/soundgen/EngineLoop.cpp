#include "Dsp.hpp"
#include "Random.hpp"
#include "Sounds.hpp"

#include <cmath>

namespace soundgen {

Sound engineLoop() {
    Sound s{"engine_loop", 22050, Container::Wav, true, {}};
    constexpr double kFiring = 75; // firing pulses a second: the pitch one hears
    constexpr int kPulses = 150;   // two seconds; every part below repeats within it
    constexpr int kCylinders = 6;  // the pulse pattern repeats every six pulses
    const int period = s.sampleRate / static_cast<int>(kFiring); // 294 samples, exact
    const int n = period * kPulses;
    Random random(0x656e67696e65ull);

    // Harmonics of the firing rate, and half of it (one crank turn in two), random phases.
    struct Partial {
        double ratio, gain, phase;
    };
    std::vector<Partial> partials{{0.5, 0.22, 0}};
    for (int h = 1; h <= 12; ++h)
        partials.push_back({double(h), (h == 2 ? 0.9 : 1.0) / std::pow(h, 1.15), 0});
    for (auto& p : partials)
        p.phase = random.unit() * kTwoPi;

    // Each pulse a little stronger or weaker: a fixed pattern per cylinder plus jitter.
    double cylinder[kCylinders];
    for (double& c : cylinder)
        c = random.between(-0.12, 0.12);
    std::vector<double> pulseGain(kPulses);
    for (int k = 0; k < kPulses; ++k)
        pulseGain[k] = 1 + cylinder[k % kCylinders] + random.between(-0.06, 0.06);

    // The roughness of each firing: dull noise in a short window at the pulse's start.
    std::vector<float> rumble(n);
    for (float& x : rumble)
        x = static_cast<float>(random.signedUnit());
    Biquad::lowPass(s.sampleRate, 700).runLooped(rumble);
    Biquad::highPass(s.sampleRate, 60).runLooped(rumble);

    s.samples.resize(n);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / s.sampleRate;
        double tone = 0;
        for (const auto& p : partials)
            tone += p.gain * std::sin(kTwoPi * kFiring * p.ratio * t + p.phase);
        int k = i / period;
        double x = static_cast<double>(i % period) / period; // 0..1 through this pulse
        double bump = 0.5 - 0.5 * std::cos(kTwoPi * x);
        double burst = x < 0.4 ? std::sin(kPi * x / 0.4) : 0;
        double level = 1 + 0.3 * (bump - 0.5) * pulseGain[k];
        s.samples[i] = static_cast<float>(tone * level * pulseGain[k] +
                                          2.2 * burst * burst * pulseGain[k] * rumble[i]);
    }
    removeDc(s.samples);
    normalize(s.samples, 0.8);
    return s;
}

} // namespace soundgen
