// docs/architecture.md's table of the libraries and what each may use says what the build
// does: the build writes its own libraries and their links into layers.txt as it configures.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace hh::test {
namespace {

struct Layer {
    std::string folder;
    std::set<std::string> uses, privateUses;
    bool operator==(const Layer&) const = default;
};

std::set<std::string> split(const std::string& text, const std::regex& separator) {
    std::set<std::string> out;
    for (std::sregex_token_iterator it(text.begin(), text.end(), separator, -1), end; it != end;
         ++it)
        if (!it->str().empty()) out.insert(it->str());
    return out;
}

/// The build's layers: "name|folder|uses|private uses", lists split by commas.
std::map<std::string, Layer> buildLayers() {
    std::ifstream in(HILLHAUL_LAYERS_FILE);
    std::map<std::string, Layer> layers;
    const std::regex comma(",");
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '|');)
            cells.push_back(cell);
        cells.resize(4);
        layers[cells[0]] = {cells[1], split(cells[2], comma), split(cells[3], comma)};
    }
    return layers;
}

/// The rows of the docs' table whose first cell names a library: `| `hh_x` | `folder` |
/// `a`, `b` | `c` |`, a dash for an empty cell.
std::map<std::string, Layer> documentedLayers() {
    std::ifstream in(std::string(HILLHAUL_SOURCE_DIR) + "/docs/architecture.md");
    std::map<std::string, Layer> layers;
    const std::regex row(R"(^\|\s*`(hh_[a-z_]+)`\s*\|\s*`?([^|`\s]*)`?\s*\|([^|]*)\|([^|]*)\|)");
    const std::regex names("[`,\\s—-]+");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        layers[m[1]] = {m[2], split(m[3], names), split(m[4], names)};
    }
    return layers;
}

TEST(LayerTable, TheArchitecturePageListsEveryLibraryWithWhatItLinks) {
    const auto built = buildLayers();
    const auto documented = documentedLayers();
    ASSERT_FALSE(built.empty()) << HILLHAUL_LAYERS_FILE;
    for (const auto& [name, layer] : built) {
        SCOPED_TRACE(name);
        auto it = documented.find(name);
        ASSERT_NE(it, documented.end()) << "docs/architecture.md has no row for it";
        EXPECT_EQ(it->second.folder, layer.folder);
        EXPECT_EQ(it->second.uses, layer.uses) << "what it uses";
        EXPECT_EQ(it->second.privateUses, layer.privateUses) << "what it uses privately";
    }
    for (const auto& [name, layer] : documented)
        EXPECT_TRUE(built.contains(name)) << name << " is documented but not built";
}

} // namespace
} // namespace hh::test
