/*
 * Synthesises the sounds of a vehicle, each from sines, filtered noise or both under decaying
 * envelopes. The noisy ones and the horn draw from a generator with a fixed seed, so the order of
 * the draws is part of the result: adding or moving one changes what follows it. Levels in a mix
 * matter only against each other, as normalising comes last and sets the peak.
 */
#include "Dsp.hpp"
#include "Random.hpp"
#include "Sounds.hpp"

#include <cmath>

namespace soundgen {
Sound horn() {
    Sound s{"horn", 22050, Container::Ogg, false, silence(22050, 1.5)};
    Random random(0x686f726eull);
    // Two trumpets a little off a major third; each is two reeds a few cents apart.
    const double tones[] = {185.0, 232.0};
    // The reeds of the lower tone sit at about 184.78 and 185.24 Hz, so their fundamentals beat
    // once in some two seconds; the tenth harmonics beat ten times as fast.
    const double spread[] = {-0.0012, 0.0013};
    for (double f : tones) {
        for (double d : spread) {
            // One starting phase for each harmonic; the size must match the limit of 24 in the
            // loop below, which reads phase[h - 1].
            double phase[24];
            for (double& p : phase)
                p = random.unit() * kTwoPi;
            double angle = 0; // integrated, as the pitch scoops up at the start
            for (std::size_t i = 0; i < s.samples.size(); ++i) {
                double t = timeAt(i, s.sampleRate);
                // The pitch starts 3.5% low, 185 Hz at about 178.5, and is 1.3% low after 0.04 s.
                double hz = f * (1 + d) * (1 - 0.035 * std::exp(-t / 0.04));
                angle += kTwoPi * hz / s.sampleRate;
                double v = 0;
                // With these tones the count is what ends the loop, as 24 * 232 is only some 5570
                // Hz. The second test keeps a higher tone's harmonics under the 11025 Hz limit of
                // the sample rate.
                for (int h = 1; h <= 24 && h * hz < 10000; ++h) {
                    // A brass-like spectrum: strong up to the bell's formant near 1.2 kHz.
                    double formant = 1 / (1 + std::pow((h * hz - 1200) / 900, 2));
                    v += (0.35 / h + formant / std::sqrt(h)) * std::sin(h * angle + phase[h - 1]);
                }
                // Adds to what the earlier reeds left, so the buffer must start silent; the gate
                // and fade then act once on the sum of all four.
                s.samples[i] += static_cast<float>(v);
            }
        }
    }
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] *= static_cast<float>(gate(timeAt(i, s.sampleRate), s.seconds(), 0.03));
    fadeOut(s.samples, s.sampleRate, 0.12);
    removeDc(s.samples);
    normalize(s.samples, 0.85);
    return s;
}

Sound airBrake() {
    Sound s{"air_brake", 44100, Container::Ogg, false, {}};
    Random random(0x61697262726bull);
    s.samples = noise(random, static_cast<std::size_t>(1.1 * s.sampleRate));
    Biquad::highPass(s.sampleRate, 1800).run(s.samples);
    Biquad::lowPass(s.sampleRate, 9000).run(s.samples);
    // A second stretch of noise from the same generator, so it is unrelated to the hiss. It must
    // be as long as the hiss, since both are read with one index.
    std::vector<float> chuff = noise(random, s.samples.size());
    Biquad::bandPass(s.sampleRate, 900, 1.2).run(chuff);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = timeAt(i, s.sampleRate);
        // A sharp burst of released air, then a hiss falling away.
        s.samples[i] = static_cast<float>(s.samples[i] * attackDecay(t, 0.006, 0.28) +
                                          1.5 * chuff[i] * attackDecay(t, 0.003, 0.04));
    }
    fadeOut(s.samples, s.sampleRate, 0.1);
    removeDc(s.samples);
    normalize(s.samples, 0.8);
    return s;
}

Sound reverseBeeper() {
    Sound s{"reverse_beeper", 22050, Container::Wav, true, silence(22050, 1.0)};
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        // The loop's seam falls in the silent half, away from the tone, which ends at 0.5 s.
        double t = timeAt(i, s.sampleRate);
        // A piezo's tone: mostly the fundamental, some odd harmonics. 1000 whole cycles.
        double v = std::sin(kTwoPi * 1000 * t) + 0.18 * std::sin(kTwoPi * 3000 * t) +
                   0.06 * std::sin(kTwoPi * 5000 * t);
        s.samples[i] = static_cast<float>(v * gate(t, 0.5, 0.004));
    }
    normalize(s.samples, 0.5);
    return s;
}

Sound gearShift() {
    Sound s{"gear_shift", 22050, Container::Wav, false, silence(22050, 0.16)};
    Random random(0x67656172ull);
    std::vector<float> metal = noise(random, s.samples.size());
    Biquad::bandPass(s.sampleRate, 2600, 2.5).run(metal);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double t = timeAt(i, s.sampleRate);
        // The lever's clack, the gear's smaller click a moment later, and a dull knock.
        double clicks = attackDecay(t, 0.0008, 0.007) + 0.5 * attackDecay(t - 0.038, 0.0008, 0.006);
        // A separate low sine gives the knock, since the band around 2600 Hz leaves the noise with
        // little weight down there.
        double knock = std::sin(kTwoPi * 140 * t) * attackDecay(t, 0.002, 0.025);
        s.samples[i] = static_cast<float>(2.5 * metal[i] * clicks + 0.6 * knock);
    }
    fadeOut(s.samples, s.sampleRate, 0.03);
    removeDc(s.samples);
    normalize(s.samples, 0.7);
    return s;
}

Sound crash() {
    Sound s{"crash", 22050, Container::Ogg, false, silence(22050, 1.6)};
    Random random(0x6372617368ull);
    // The noise buffers share this length because the mixing loop reads them all at the same
    // index.
    const std::size_t n = s.samples.size();

    std::vector<float> crunch = noise(random, n);
    Biquad::lowPass(s.sampleRate, 3500).run(crunch);
    std::vector<float> grit = noise(random, n);
    Biquad::bandPass(s.sampleRate, 1800, 1.0).run(grit);

    // Bits of metal ringing at unrelated frequencies.
    struct Ring {
        double hz, gain, decay, phase;
    };
    std::vector<Ring> rings;
    // Values in braces are evaluated from left to right, so gain, decay and phase are drawn in
    // that order. Arguments of an ordinary function call would carry no such promise, and the
    // sound could then differ between compilers.
    for (double hz : {413.0, 687.0, 1129.0, 1788.0, 2411.0, 3170.0})
        rings.push_back(
            {hz, random.between(0.3, 1.0), random.between(0.15, 0.45), random.unit() * kTwoPi});
    // Smaller knocks as things settle.
    std::vector<double> knocks;
    // The times come out unsorted, which does no harm: their envelopes are simply added up.
    for (int k = 0; k < 9; ++k)
        knocks.push_back(random.between(0.03, 0.7));

    double angle = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = timeAt(i, s.sampleRate);
        // From 95 Hz at the start to about 60 Hz after 0.06 s, settling towards 40. The angle is
        // summed step by step because sin(kTwoPi * hz * t) with a moving hz would sound at the
        // wrong pitch.
        double hz = 40 + 55 * std::exp(-t / 0.06); // the thump falls in pitch
        angle += kTwoPi * hz / s.sampleRate;
        double thump = std::sin(angle) * attackDecay(t, 0.003, 0.16);
        double body = crunch[i] * attackDecay(t, 0.002, 0.22);
        double metal = 0;
        for (const auto& r : rings)
            metal +=
                r.gain * std::sin(kTwoPi * r.hz * t + r.phase) * attackDecay(t, 0.004, r.decay);
        // The knocks share one stretch of noise: each opens it briefly at its own time, and knocks
        // that overlap add up to a louder one.
        double debris = 0;
        for (double k : knocks)
            debris += attackDecay(t - k, 0.001, 0.012);
        s.samples[i] =
            static_cast<float>(1.2 * thump + 0.9 * body + 0.12 * metal + 1.4 * grit[i] * debris);
    }
    fadeOut(s.samples, s.sampleRate, 0.2);
    removeDc(s.samples);
    normalize(s.samples, 0.9);
    return s;
}

} // namespace soundgen
