#include "Dsp.hpp"
#include "Random.hpp"
#include "Sounds.hpp"

#include <cmath>

namespace soundgen {

namespace {

constexpr int kRate = 22050;

/// Adds a short event that starts at sample `at` into a loop, wrapping its tail round to the
/// loop's beginning, so that events near the end leave no seam.
template <class F>
void addWrapped(std::vector<float>& loop, std::size_t at, double seconds, F&& f) {
    const std::size_t n = loop.size();
    const std::size_t len = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t k = 0; k < len; ++k)
        loop[(at + k) % n] += static_cast<float>(f(timeAt(k, kRate)));
}

/// Finishes a loop: no offset, a set peak.
void finishLoop(Sound& s, double peak) {
    removeDc(s.samples);
    normalize(s.samples, peak);
}

} // namespace

Sound gravelCrunch() {
    Sound s{"tyre_gravel", kRate, Container::Wav, true, silence(kRate, 1.0)};
    Random random(0x67726176656cull);
    // Stones knocked and ground under the tread: hundreds of short bright grains a second,
    // over a low rumble of the tyre on loose ground.
    for (int g = 0; g < 520; ++g) {
        const std::size_t at = static_cast<std::size_t>(random.unit() * s.samples.size());
        const double gain = std::pow(random.unit(), 2.0);
        const double decay = random.between(0.0015, 0.006);
        addWrapped(s.samples, at, 8 * decay, [&](double t) {
            return gain * attackDecay(t, 0.0003, decay) * random.signedUnit();
        });
    }
    Biquad::bandPass(kRate, 2600, 0.9).runLooped(s.samples);
    std::vector<float> rumble = noise(random, s.samples.size());
    Biquad::lowPass(kRate, 240).runLooped(rumble);
    mixInto(s.samples, rumble, 0, 0.8);
    finishLoop(s, 0.7);
    return s;
}

Sound mudSquelch() {
    Sound s{"tyre_mud", kRate, Container::Wav, true, silence(kRate, 1.5)};
    Random random(0x6d756473717565ull);
    // Wet slop: a thick low wash, and the tread pulling out of the mud in sucking squelches,
    // each a resonance that rises in pitch as the air breaks through.
    std::vector<float> wash = noise(random, s.samples.size());
    Biquad::lowPass(kRate, 380, 1.2).runLooped(wash);
    mixInto(s.samples, wash, 0, 1.6);
    for (int q = 0; q < 14; ++q) {
        const std::size_t at = static_cast<std::size_t>(random.unit() * s.samples.size());
        const double from = random.between(110, 190), to = from * random.between(1.8, 2.8);
        const double length = random.between(0.06, 0.14);
        const double gain = random.between(0.4, 1.0);
        double angle = 0;
        addWrapped(s.samples, at, length, [&](double t) {
            const double hz = from + (to - from) * (t / length);
            angle += kTwoPi * hz / kRate;
            return gain * std::sin(angle) * std::sin(kPi * t / length);
        });
    }
    finishLoop(s, 0.7);
    return s;
}

Sound waterSplash() {
    Sound s{"tyre_water", kRate, Container::Wav, true, silence(kRate, 1.5)};
    Random random(0x7370617368ull);
    // Spray thrown off the tread: bright noise swelling with the wheel's turns (three swells
    // a loop, so the loop holds whole ones), a lower slosh, and drops falling back.
    std::vector<float> spray = noise(random, s.samples.size());
    Biquad::highPass(kRate, 1500).runLooped(spray);
    Biquad::lowPass(kRate, 7500).runLooped(spray);
    std::vector<float> slosh = noise(random, s.samples.size());
    Biquad::bandPass(kRate, 500, 0.8).runLooped(slosh);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = timeAt(i, kRate);
        const double swell =
            0.65 + 0.35 * std::sin(kTwoPi * 2 * t / 1.5) * std::sin(kTwoPi * 3 * t / 1.5 + 0.7);
        s.samples[i] = static_cast<float>(swell * spray[i] + 0.8 * slosh[i]);
    }
    for (int d = 0; d < 40; ++d) {
        const std::size_t at = static_cast<std::size_t>(random.unit() * s.samples.size());
        const double hz = random.between(900, 2600), gain = random.between(0.1, 0.35);
        addWrapped(s.samples, at, 0.04, [&](double t) {
            return gain * std::sin(kTwoPi * hz * (1 + 4 * t) * t) * attackDecay(t, 0.001, 0.008);
        });
    }
    finishLoop(s, 0.7);
    return s;
}

Sound rockSkid() {
    Sound s{"tyre_skid", kRate, Container::Wav, true, silence(kRate, 1.0)};
    Random random(0x736b6964ull);
    // Rubber squealing on hard ground: a tone near 700 Hz wavering six times a second, with
    // its harmonics and a band of scrubbing noise. Whole cycles of everything in the loop.
    std::vector<float> scrub = noise(random, s.samples.size());
    Biquad::bandPass(kRate, 1800, 1.5).runLooped(scrub);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = timeAt(i, kRate);
        const double angle = kTwoPi * 700 * t + 2.2 * std::sin(kTwoPi * 6 * t);
        const double tone =
            std::sin(angle) + 0.45 * std::sin(2 * angle + 0.4) + 0.2 * std::sin(3 * angle + 1.1);
        const double tremble = 0.8 + 0.2 * std::sin(kTwoPi * 11 * t);
        s.samples[i] = static_cast<float>(tremble * tone * 0.6 + 0.9 * scrub[i]);
    }
    finishLoop(s, 0.6);
    return s;
}

} // namespace soundgen
