/*
 * Answers how long a sound clip is, reading each file at most once and remembering failures as
 * length 0.
 */
#include "platform/audio/AudioClipLibrary.hpp"

#include "platform/audio/sndfile/SoundFileLength.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"

namespace hh {
namespace {

void reportSilent(const AssetPath& clip, const std::string& why) {
    logLine("Sound clip '" + clip.path + "' cannot be read (" + why + "); it plays as silence");
}

} // namespace

AudioClipLibrary& AudioClipLibrary::shared() {
    static AudioClipLibrary library;
    return library;
}

float AudioClipLibrary::length(const std::filesystem::path& assetsDir, const AssetPath& clip) {
    if (clip.empty()) return 0;
    auto resolved = resolveAsset(assetsDir, clip.path);
    // The set's key joins the assets folder and the clip path, so a refused path is logged once
    // per folder.
    if (!resolved) {
        // Refused unopened, like a missing file.
        if (refused_.insert(absoluteNormal(assetsDir).string() + '\n' + clip.path).second)
            reportSilent(clip, resolved.error());
        return 0;
    }
    std::filesystem::path file = absoluteNormal(resolved.value());
    // The entry goes in as 0 before the file is read, so a failed read leaves it there and is
    // neither tried nor logged again.
    auto [at, added] = lengths_.try_emplace(file.string(), 0.0f);
    if (!added) return at->second;
    ++filesRead_;
    Result<double> read = soundFileLength(file);
    if (read)
        at->second = static_cast<float>(read.value());
    else
        reportSilent(clip, read.error());
    return at->second;
}

} // namespace hh
