#pragma once

#include <string>

namespace hh::test {

/// A camera 2 m above a wide green ground, looking along +z from z = -10, under a sun;
/// `extra` adds objects, `cameraComponents` components to the camera.
inline std::string greenGroundScene(const std::string& extra = "",
                                    const std::string& cameraComponents = "") {
    return R"({"objects": [
  {"id": "cam", "name": "Main Camera", "position": [0, 2, -10],
   "components": [{"type": "Camera", "fields": {"isMain": true, "fieldOfView": 60}})" +
           cameraComponents + R"(]},
  {"id": "sun", "name": "Sun", "rotation": [50, 30, 0],
   "components": [{"type": "Light", "fields": {"kind": "Directional"}}]},
  {"id": "grass", "name": "Grass", "components": [{"type": "Material", "fields": {"color": [0.2, 0.5, 0.2, 1]}}]},
  {"id": "ground", "name": "Ground", "scale": [100, 1, 100],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:plane",
 "sharedMaterials": [{"object": "grass", "component": "Material"}]}}]})" +
           extra + "]}";
}

/// A box of `colour` (JSON array) and `size` metres at `position` (JSON array).
inline std::string box(const std::string& id, const std::string& position, float size,
                       const std::string& colour) {
    const std::string s = std::to_string(size);
    return R"(,
  {"id": ")" +
           id +
           R"(Paint", "name": "Paint", "components": [{"type": "Material", "fields": {"color": )" +
           colour + R"(}}]},
  {"id": ")" +
           id + R"(", "name": "Box", "position": )" + position + R"(, "scale": [)" + s + ", " + s +
           ", " + s + R"(],
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "primitive:box",
 "sharedMaterials": [{"object": ")" +
           id + R"(Paint", "component": "Material"}]}}]})";
}

} // namespace hh::test
