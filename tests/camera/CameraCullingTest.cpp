// Per-layer cull distances: the far distance everywhere but the listed layers, the last
// entry winning, and layer ids that are not layers left out.
#include "camera/CameraCulling.hpp"
#include "platform/render/Camera.hpp"
#include "support/LogCapture.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace hh::test {
namespace {

// Builds a one-object scene for each case, runs one frame and compares the camera's far clip
// distance and its whole table of layer distances with the case. The fields text goes into the
// scene JSON unchanged, so a field the case leaves out keeps the component's own default. A case
// lists just the layers that differ from `far`; the loop checks the others too, so a distance
// written to a wrong layer also fails.
TEST(CameraCulling, LayerDistancesAtTheStart) {
    struct Case {
        const char* what;
        const char* fields;
        float far;
        std::map<int, float> layers; ///< the rest are at `far`
        int refused;                 ///< log lines for ids that are not layers
    };
    // The last case puts ids on both sides of the range: 32 is one past the end, -1 one before the
    // start and 100000 far out. Each costs one log line, hence 3, and entry 3, which stands
    // between them, must still set layer 7.
    const Case cases[] = {
        {"ids left at 0: the last entry sets layer 0", "{}", 1000, {{0, 300}}, 0},
        {"four layers",
         R"({"defaultDistance": 800, "LayerID1": 4, "LayerDistance1": 50,
            "LayerID2": 9, "LayerDistance2": 60, "LayerID3": 31, "LayerDistance3": 70,
            "LayerID4": 12, "LayerDistance4": 80})",
         800,
         {{4, 50}, {9, 60}, {31, 70}, {12, 80}},
         0},
        {"a later entry wins",
         R"({"LayerID1": 5, "LayerDistance1": 10, "LayerID2": 5,
            "LayerDistance2": 20, "LayerID3": 6, "LayerDistance3": 30, "LayerID4": 6,
            "LayerDistance4": 40})",
         1000,
         {{5, 20}, {6, 40}},
         0},
        {"ids outside 0..31 are left out",
         R"({"LayerID1": 32, "LayerDistance1": 10,
            "LayerID2": -1, "LayerDistance2": 20, "LayerID3": 7, "LayerDistance3": 30,
            "LayerID4": 100000, "LayerDistance4": 40})",
         1000,
         {{7, 30}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared ahead of the world, so lines logged while the scene loads are counted as well
        // as those of the frame.
        LogCapture log;
        TestWorld world;
        world.load(std::string(R"({"objects": [{"id": "cam", "name": "Cam", "components": [
            {"type": "Camera"}, {"type": "CameraCulling", "fields": )") +
                   c.fields + "}]}]}");
        world.step(1);
        Ref<Camera> cam = world.scene().findComponent<Camera>();
        EXPECT_EQ(cam->farClip, c.far);
        for (int layer = 0; layer < Camera::kLayers; ++layer) {
            auto listed = c.layers.find(layer);
            EXPECT_EQ(cam->layerCullDistances[layer],
                      listed == c.layers.end() ? c.far : listed->second)
                << "layer " << layer;
        }
        EXPECT_EQ(log.count("is not a layer"), c.refused);
    }
}

} // namespace
} // namespace hh::test
