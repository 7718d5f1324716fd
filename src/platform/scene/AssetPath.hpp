#pragma once

#include <string>

namespace hh {

/// A file under the assets folder, named by its path relative to it ("sounds/horn.wav",
/// "templates/Truck1.json"). Scene loading refuses paths that leave the folder.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

} // namespace hh
