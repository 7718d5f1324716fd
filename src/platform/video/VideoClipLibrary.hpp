#pragma once

#include "platform/scene/AssetPath.hpp"
#include "platform/video/VideoInfo.hpp"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace hh {

/// What is known of video files: their length, frame count and frame rate, read once per
/// file (by absolute path) and kept. A missing or unreadable file is an empty clip (length
/// 0, no frames), logged once, by name. Players in a scene whose services hold none use the
/// process's own.
class VideoClipLibrary {
public:
    /// The library of the process, for scenes whose services hold none.
    static VideoClipLibrary& shared();

    /// What the clip named under `assetsDir` holds; empty for a missing or unreadable file,
    /// with one log line naming it the first time it is asked for.
    VideoInfo info(const std::filesystem::path& assetsDir, const AssetPath& clip);
    /// How many files have been looked for on disk so far (each at most once).
    int filesRead() const { return filesRead_; }

private:
    std::unordered_map<std::string, VideoInfo> infos_; ///< by absolute path
    std::unordered_set<std::string> refused_;          ///< paths that leave their assets folder
    int filesRead_ = 0;
};

} // namespace hh
