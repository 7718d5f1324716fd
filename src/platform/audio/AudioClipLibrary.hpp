#pragma once

#include "platform/scene/AssetPath.hpp"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace hh {

/// What is known of sound files: their lengths, read once per file (by absolute path) and
/// kept. A missing or unreadable file is a silent clip of length 0, logged once, by name.
/// The engine provides one as a service; sources in a scene run without one use the
/// process's own.
class AudioClipLibrary {
public:
    /// The library of the process, for scenes whose services hold none.
    static AudioClipLibrary& shared();

    /// Seconds of the clip named under `assetsDir`; 0 for a missing or unreadable file, with
    /// one log line naming it the first time it is asked for.
    float length(const std::filesystem::path& assetsDir, const AssetPath& clip);
    /// How many files have been looked for on disk so far (each at most once; paths that
    /// leave the assets folder are never looked for).
    int filesRead() const { return filesRead_; }

private:
    std::unordered_map<std::string, float> lengths_; ///< by absolute path
    std::unordered_set<std::string> refused_;        ///< paths that leave their assets folder
    int filesRead_ = 0;
};

} // namespace hh
