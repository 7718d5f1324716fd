#pragma once

#include "level/run/RunRecording.hpp"
#include "platform/core/FileKind.hpp"
#include "platform/core/Result.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hh {

/// The saved ghost of a level's best run: a little binary file in the data folder's
/// `ghosts/`, named from the level's scene name. Little-endian: the magic "HHGHOST\0", a
/// version (1), the finish time, the level's name, the counts, the truck's parts and meshes,
/// then one sample a physics step (moving parts' poses quantised to 16 bits).
class GhostFile {
public:
    static constexpr std::string_view kMagic{"HHGHOST\0", 8};
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::uint32_t kMaxSteps = 1u << 20; ///< 5.8 hours of physics steps
    static constexpr std::uint32_t kMaxParts = 64;
    static constexpr std::uint32_t kMaxMeshes = 256;
    static constexpr std::uintmax_t kMaxBytes = fileLimit(FileKind::Ghost).maxBytes;
    /// Poses of the truck's parts a file may ask to keep in memory (steps × parts): 56 MiB.
    static constexpr std::uint64_t kMaxPartPoses = 1u << 22;

    /// The recording as file bytes.
    static std::string encode(const RunRecording& run);
    /// The recording in `bytes`, or what is wrong with them.
    static Result<RunRecording> decode(std::string_view bytes);

    /// `ghosts/<name>.ghost` under `dataFolder`, the name made of the scene's letters, digits,
    /// '-' and '_' with every other byte written as %XX: no scene name leaves the folder.
    static std::filesystem::path pathFor(const std::filesystem::path& dataFolder,
                                         std::string_view sceneName);
    /// Writes the recording to `file` through a temporary file renamed over it, so a crash
    /// leaves the old file or the new one, never half of one. Folders made 0700, the file 0600.
    /// Never writes through a symbolic link: `file` or its folder being one is refused.
    static Status save(const std::filesystem::path& file, const RunRecording& run);
    /// Reads (regular, at most kMaxBytes, without waiting on a FIFO) and checks the recording
    /// in `file`; a symbolic link (the file or its folder) is refused, not followed.
    static Result<RunRecording> load(const std::filesystem::path& file);
};

} // namespace hh
