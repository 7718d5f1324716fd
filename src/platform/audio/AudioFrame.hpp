#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hh {

/// One playing source as the audio backend sees it for a frame: a copy of its state, so the
/// backend never touches a component.
struct AudioVoice {
    std::uint64_t id = 0;       ///< the source's own number, stable while it lives
    int playCount = 0;          ///< changes when the source is played again (restart)
    std::filesystem::path file; ///< the clip's file (absolute); empty plays nothing
    double time = 0;            ///< seconds into the clip, as the game keeps it
    bool loop = false;
    bool paused = false;    ///< held where it is (the game's time stands still)
    bool ui = false;        ///< a user-interface sound: the effects volume leaves it alone
    float volume = 1;       ///< 0..1
    float pitch = 1;        ///< > 0
    float spatialBlend = 0; ///< 0 at the listener, 1 fully at its world position
    Vector3 position;       ///< world position, metres
    Vector3 velocity;       ///< world velocity, metres per second
};

/// Where the sound is heard from: the main camera's pose (the origin without one).
struct AudioListener {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity; ///< metres per second
};

/// Everything the audio backend needs for one frame.
struct AudioFrame {
    AudioListener listener;
    std::vector<AudioVoice> voices;
    float masterVolume = 1;  ///< 0..1, on every sound
    float effectsVolume = 1; ///< 0..1, on every sound but the user interface's
    float realSeconds = 0;   ///< real time the frame lasted
};

} // namespace hh
