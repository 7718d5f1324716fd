// Opens any bytes as the player's progress.db, the way the game does, and uses the store:
// a damaged, foreign or hostile file must be set aside or read, never crash the game. An
// input holding the marker "--wal--" is two files: the bytes after it are the -wal beside it.
#include "platform/core/Log.hpp"
#include "platform/prefs/DataFolder.hpp"
#include "platform/prefs/PreferenceStore.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// One folder for this process, emptied before every input and removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "hillhaul-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void empty(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
}

constexpr std::string_view kWalMarker = "--wal--";

void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        hh::Log::instance().setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    static const ScratchFolder scratch;
    const fs::path& folder = scratch.path();
    empty(folder);
    const fs::path file = folder / hh::kPreferenceFileName;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kWalMarker);
    writeBytes(file, input.substr(0, marker));
    if (marker != std::string_view::npos) {
        writeBytes(file.string() + "-wal", input.substr(marker + kWalMarker.size()));
    }
    {
        hh::PreferenceStore store = hh::PreferenceStore::openFile(file);
        std::size_t seen = 0;
        for (const hh::PreferenceStore::Entry& entry : store.entries()) {
            seen += static_cast<std::size_t>(store.readInt(entry.key) != 0);
            seen += static_cast<std::size_t>(store.readFloat(entry.key) != 0.0f);
            seen += store.readString(entry.key).size();
            seen += static_cast<std::size_t>(store.has(entry.key));
        }
        // Whether the writes are saved depends on the input; only a crash is a finding.
        (void)store.writeInt("Coins", static_cast<int>(seen));
        (void)store.update([&](hh::PreferenceEdit& saved) {
            saved.writeInt("Coins", saved.readInt("Coins") + 1);
            saved.writeString("Seen", std::to_string(seen));
        });
        store.reread("Coins");
    }
    // Each input's lines are different (file names with times): forget them all.
    hh::Log::instance().flush();
    return 0;
}
