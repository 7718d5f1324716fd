#include "platform/audio/AudioClipLibrary.hpp"

#include "platform/audio/sndfile/SoundFileLength.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"

#include <system_error>

namespace hh {

AudioClipLibrary& AudioClipLibrary::shared() {
    static AudioClipLibrary library;
    return library;
}

float AudioClipLibrary::length(const std::filesystem::path& assetsDir, const AssetPath& clip) {
    if (clip.empty()) return 0;
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(assetsDir / clip.path, ec);
    if (ec) file = assetsDir / clip.path;
    file = file.lexically_normal();
    auto [at, added] = lengths_.try_emplace(file.string(), 0.0f);
    if (!added) return at->second;

    // A path that leaves the assets folder is refused like a missing file, unopened.
    auto resolved = resolveAsset(assetsDir, clip.path);
    Result<double> read =
        resolved ? soundFileLength(resolved.value()) : Result<double>::failure(resolved.error());
    if (resolved) ++filesRead_;
    if (read) {
        at->second = static_cast<float>(read.value());
    } else {
        logLine("Sound clip '" + clip.path + "' (" + file.string() +
                ") cannot be read: " + read.error() + "; it plays as silence");
    }
    return at->second;
}

} // namespace hh
