#pragma once

#include <string>
#include <vector>

namespace soundgen {

/// How a sound is stored: WAV keeps every sample (loops whose seam must be exact, short
/// effects); OGG Vorbis is small for long or noisy ones.
enum class Container { Wav, Ogg };

/// One synthesised mono sound, ready to be written.
struct Sound {
    std::string name; ///< file name without extension ("horn")
    int sampleRate = 22050;
    Container container = Container::Wav;
    bool loops = false;         ///< its end runs into its beginning
    std::vector<float> samples; ///< -1..1

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
    std::string fileName() const { return name + (container == Container::Wav ? ".wav" : ".ogg"); }
};

} // namespace soundgen
