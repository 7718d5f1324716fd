// Every file the game reads goes through ReadOnlyFile: a scan of src/ for the calls that open
// a file to read it finds them in the reader's own source and nowhere else, but for the few
// places listed below with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace hh::test {
namespace {

namespace fs = std::filesystem;

/// One call that opens a file for reading: where, and which call.
struct Opening {
    std::string file; ///< relative to src/
    int line = 0;
    std::string call;
    bool operator<(const Opening& o) const {
        return std::tie(file, line, call) < std::tie(o.file, o.line, o.call);
    }
};

/// The source without its comments, each line where it was.
std::string withoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            if (i < text.size()) out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            for (i += 2; i < text.size() && text.compare(i, 2, "*/") != 0; ++i)
                if (text[i] == '\n') out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// The text between the parenthesis at `open` and the one that closes it.
std::string argumentsAt(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return text.substr(open);
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Whether the call named at `at` (its name `name` long) is a free function's or a global
/// one's (`open(`, `::open(`), not a member's (`x.open(`, `Font::open(`).
bool freeCall(const std::string& text, std::size_t at) {
    if (at == 0) return true;
    const char before = text[at - 1];
    if (before == '.' || before == '>' || isWordChar(before)) return false;
    if (before == ':') return at < 3 || !isWordChar(text[at - 3]);
    return true;
}

/// The calls in `source` (a file's text) that open a file to read it.
std::vector<Opening> openingsIn(const std::string& file, const std::string& source) {
    const std::string text = withoutComments(source);
    std::vector<Opening> found;
    auto add = [&](std::size_t at, std::string call) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        found.push_back({file, line, std::move(call)});
    };
    // Calls whose name says they read a file, whatever their arguments.
    static const std::regex named(
        R"(\b((std::)?(basic_)?i?fstream\b|(freopen|popen)\s*\(|stbi_(load|loadf|load_16|info|is_16_bit|is_hdr)(_from_file)?\s*\(|Load(ASCII|Binary)FromFile\s*\(|SDL_(RWFromFile|LoadFile|LoadBMP|LoadWAV)\b|IMG_Load\w*\s*\(|stb_vorbis_(open|decode)_file\w*\s*\(|avio_open2?\s*\(|sqlite3_open\w*\s*\())");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named);
         it != std::sregex_iterator(); ++it) {
        std::string call = it->str();
        call.erase(
            std::find_if(call.begin(), call.end(), [](char c) { return c == '(' || c == ' '; }),
            call.end());
        add(static_cast<std::size_t>(it->position()), call);
    }
    // Calls that read or write as their arguments say.
    static const std::regex flagged(
        R"(\b(open|openat|open64|fopen|sf_open|avformat_open_input)\s*\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), flagged);
         it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        const std::string name = (*it)[1];
        const std::string args = argumentsAt(text, text.find('(', at));
        if (name == "fopen") {
            // A file opened to be written ("w", "a") is not read.
            static const std::regex writing(R"(,\s*"[wa])");
            if (!std::regex_search(args, writing)) add(at, name);
        } else if (name == "sf_open") {
            if (args.find("SFM_WRITE") == std::string::npos) add(at, name);
        } else if (name == "avformat_open_input") {
            // Handed a stream of ours (a null file name), the demuxer opens nothing itself.
            static const std::regex byStream(R"(^[^,]*,\s*(nullptr|NULL)\s*,)");
            if (!std::regex_search(args, byStream)) add(at, name);
        } else if (freeCall(text, at)) {
            // POSIX open: a file for reading, unless it is written or is a folder.
            const bool global = at >= 2 && text.compare(at - 2, 2, "::") == 0;
            static const std::regex flag(R"(\bO_[A-Z])");
            const bool flags = std::regex_search(args, flag);
            if ((global || flags) && args.find("O_WRONLY") == std::string::npos &&
                args.find("O_DIRECTORY") == std::string::npos)
                add(at, global ? "::" + name : name);
        }
    }
    return found;
}

std::set<Opening> openingsUnder(const fs::path& root) {
    std::set<Opening> all;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        for (Opening& o : openingsIn(fs::relative(entry.path(), root).generic_string(), text))
            all.insert(std::move(o));
    }
    return all;
}

/// Where a file may be opened for reading other than through the reader, and why.
struct Allowed {
    const char* file;
    const char* call;
    const char* why;
};
const Allowed kAllowed[] = {
    {"platform/core/ReadOnlyFile.cpp", "::open", "the reader itself"},
    {"platform/prefs/PrivateFiles.cpp", "::openat",
     "the data folder's own files the game wrote (ghosts): opened from the folder without "
     "following a link, not waiting on a FIFO, checked regular and within their limit as the "
     "reader checks them"},
    {"platform/prefs/sqlite/PreferenceDatabase.cpp", "sqlite3_open_v2",
     "the preference store: SQLite opens, locks and writes the file the game keeps its "
     "progress in, a file the game writes (its store checks it), not an asset"},
};

TEST(FileOpenings, EveryFileTheGameReadsIsOpenedByTheReader) {
    const std::set<Opening> found = openingsUnder(fs::path(HILLHAUL_SOURCE_DIR) / "src");
    std::string bypasses;
    std::set<std::pair<std::string, std::string>> used;
    for (const Opening& o : found) {
        const bool allowed =
            std::any_of(std::begin(kAllowed), std::end(kAllowed),
                        [&](const Allowed& a) { return o.file == a.file && o.call == a.call; });
        if (allowed)
            used.insert({o.file, o.call});
        else
            bypasses += "  src/" + o.file + ":" + std::to_string(o.line) + ": " + o.call + "\n";
    }
    EXPECT_EQ(bypasses, "") << "files opened for reading without ReadOnlyFile "
                               "(platform/core/ReadOnlyFile.hpp):\n"
                            << bypasses;
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(used.count({a.file, a.call})) << "no longer there: " << a.file << " " << a.call;
}

TEST(FileOpenings, TheScanFindsEachWayOfOpeningAFileToReadIt) {
    struct Case {
        const char* source;
        const char* call; ///< what the scan reports, or "" for nothing
    };
    const Case cases[] = {
        {"std::ifstream in(file, std::ios::binary);", "std::ifstream"},
        {"std::fstream both(file);", "std::fstream"},
        {"FILE* f = fopen(name, \"rb\");", "fopen"},
        {"auto out = std::fopen(file.c_str(), \"wb\");", ""},
        {"int fd = ::open(path.c_str(), O_RDONLY);", "::open"},
        {"int fd = open(path, O_RDONLY | O_CLOEXEC);", "open"},
        {"int fd = ::open(path.c_str(), flags);", "::open"},
        {"stbi_uc* p = stbi_load(name, &w, &h, &c, 4);", "stbi_load"},
        {"stbi_info(name, &w, &h, &c);", "stbi_info"},
        {"SNDFILE* s = sf_open(file.c_str(),\n    SFM_READ, &info);", "sf_open"},
        {"avformat_open_input(&format, file.c_str(), nullptr, nullptr);", "avformat_open_input"},
        {"parser.LoadBinaryFromFile(&model, &err, &warn, name);", "LoadBinaryFromFile"},
        {"SDL_RWops* rw = SDL_RWFromFile(name, \"rb\");", "SDL_RWFromFile"},
        {"sqlite3_open_v2(name, &db, flags, nullptr);", "sqlite3_open_v2"},
        // What reads no file, or writes one.
        {"std::ofstream out(file);", ""},
        {"int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);", ""},
        {"int fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);", ""},
        {"sf_open(file.c_str(), SFM_WRITE, &info);", ""},
        {"sf_open_fd(input.descriptor(), SFM_READ, &info, SF_FALSE);", ""},
        {"avformat_open_input(&format, nullptr, nullptr, nullptr);", ""},
        {"stbi_load_from_memory(data, length, &w, &h, &c, 4);", ""},
        {"auto opened = Font::open(file); stream.open(file); p->open(x);", ""},
        {"static Result<Font> open(const std::filesystem::path& file);", ""},
        {"// std::ifstream in(file);\n/* fopen(name, \"r\") */", ""},
    };
    for (const Case& c : cases) {
        const std::vector<Opening> found = openingsIn("x.cpp", c.source);
        if (*c.call == '\0') {
            EXPECT_TRUE(found.empty()) << c.source << ": found " << found.front().call;
        } else {
            ASSERT_EQ(found.size(), 1u) << c.source;
            EXPECT_EQ(found.front().call, c.call) << c.source;
        }
    }
    EXPECT_EQ(openingsIn("x.cpp", "int a;\n\nstd::ifstream in(f);").front().line, 3);
}

} // namespace
} // namespace hh::test
