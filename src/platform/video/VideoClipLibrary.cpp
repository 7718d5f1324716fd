/*
 * Answers what a clip holds from memory, going to the file only on the first request for its
 * absolute path. Refused paths are remembered apart from files looked up, so either kind of
 * failure is logged once.
 */
#include "platform/video/VideoClipLibrary.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/AssetFile.hpp"
#include "platform/video/ffmpeg/VideoFileInfo.hpp"

namespace hh {
namespace {

void reportEmpty(const AssetPath& clip, const std::string& why) {
    logLine("Video clip '" + clip.path + "' cannot be read (" + why +
            "); it plays as an empty clip");
}

} // namespace

VideoClipLibrary& VideoClipLibrary::shared() {
    static VideoClipLibrary library;
    return library;
}

VideoInfo VideoClipLibrary::info(const std::filesystem::path& assetsDir, const AssetPath& clip) {
    if (clip.empty()) return {};
    auto resolved = resolveAsset(assetsDir, clip.path);
    if (!resolved) {
        if (refused_.insert(absoluteNormal(assetsDir).string() + '\n' + clip.path).second)
            reportEmpty(clip, resolved.error());
        return {};
    }
    std::filesystem::path file = absoluteNormal(resolved.value());
    // The empty entry goes in before the file is read; when reading fails it stays, and later
    // calls return it without another try or log line.
    auto [at, added] = infos_.try_emplace(file.string());
    if (!added) return at->second;
    ++filesRead_;
    Result<VideoInfo> read = videoFileInfo(file);
    if (read)
        at->second = read.value();
    else
        reportEmpty(clip, read.error());
    return at->second;
}

} // namespace hh
