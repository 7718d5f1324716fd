/*
 * Turns names and relative paths into files under the assets folder and refuses those that lead
 * elsewhere. resolveAsset checks the spelling, then has staysInside compare canonical paths;
 * namedFile applies that same check to entries of a directory listing. readAsset chains
 * resolveAsset, open and readAll, and hands back the first error.
 */
#include "platform/scene/AssetFile.hpp"

#include "platform/scene/SceneContext.hpp"

namespace hh {

namespace fs = std::filesystem;

bool staysInside(const fs::path& assetsDir, const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(assetsDir, ec);
    if (ec) return false;
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto r = root.begin(), f = real.begin();
    // Compares whole components, not characters, so "/data/assets2/x" is not inside
    // "/data/assets".
    for (; r != root.end(); ++r, ++f) {
        if (r->empty() && std::next(r) == root.end()) break; // a trailing separator
        if (f == real.end() || *r != *f) return false;
    }
    return true;
}

Result<fs::path> namedFile(const fs::path& assetsDir, const fs::path& folder,
                           std::string_view name) {
    std::string wanted = std::string(name) + ".json";
    std::error_code ec;
    if (!name.empty()) {
        // Matching against listed file names means a name holding a slash can equal none. A folder
        // that cannot be opened yields an empty loop and the same failure as a missing file.
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string() == wanted && entry.is_regular_file(ec) &&
                staysInside(assetsDir, entry.path()))
                return entry.path();
    }
    return Result<fs::path>::failure("no file " + wanted + " in " + folder.string());
}

fs::path absoluteNormal(const fs::path& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    // Folds steps as text without following links: "a/link/../b" becomes "a/b" even when "link" is
    // a symlink.
    return (ec ? path : full).lexically_normal();
}

Result<fs::path> resolveAsset(const fs::path& assetsDir, std::string_view relative) {
    using Out = Result<fs::path>;
    std::string text(relative);
    fs::path path(text);
    bool lexical = !path.is_absolute() && !path.has_root_name() &&
                   text.find('\\') == std::string::npos && text.find('\0') == std::string::npos;
    // Refuses a ".." step wherever it stands, so even "a/../b" fails.
    for (const auto& part : path)
        if (part == "..") lexical = false;
    if (!lexical || !staysInside(assetsDir, assetsDir / path))
        return Out::failure("asset path '" + text + "' leaves the assets folder");
    return assetsDir / path;
}

Result<std::string> readAsset(const SceneContext& context, const AssetPath& asset, FileKind kind,
                              std::uint64_t maxBytes) {
    using Out = Result<std::string>;
    auto file = resolveAsset(context.assetsDir(), asset.path);
    if (!file) return Out::failure(file.error());
    auto opened = ReadOnlyFile::open(file.value(), kind, "'" + asset.path + "'");
    if (!opened) return Out::failure(opened.error());
    return opened.value().readAll(maxBytes);
}

} // namespace hh
