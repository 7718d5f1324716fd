/*
 * Keeps the description of a render texture in a shared state that its handles point to, with no
 * pixels here. Each scene remembers the states it made through weak pointers and marks the
 * remaining ones dead when it goes, so a handle may outlive its scene and then reads as destroyed.
 */
#include "platform/render/RenderTexture.hpp"

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <atomic>
#include <vector>

namespace hh {

struct RenderTexture::State {
    std::uint64_t id = 0;
    int width = 0, height = 0, depthBits = 0;
    std::string name;
    bool powerOfTwo = false;
    bool hidden = false;
    bool alive = true;
};

namespace {

// Starts at 1 because id() answers 0 for a texture that is not alive.
std::atomic<std::uint64_t> nextId{1};
// name() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoName;

/// The textures a scene made: all read as destroyed once the scene is gone.
class SceneRenderTextures : public SceneSystem {
public:
    explicit SceneRenderTextures(Scene&) {}
    ~SceneRenderTextures() override {
        for (auto& weak : made_)
            if (auto s = weak.lock()) s->alive = false;
    }
    void add(const std::shared_ptr<RenderTexture::State>& s) {
        // Forgets states whose last handle is gone, so the list does not grow with every texture a
        // long-lived scene has made.
        std::erase_if(made_, [](const auto& w) { return w.expired(); });
        made_.push_back(s);
    }

private:
    // Weak, so that the scene does not keep a state in memory by itself.
    std::vector<std::weak_ptr<RenderTexture::State>> made_;
};

} // namespace

Result<RenderTexture> RenderTexture::create(Scene& scene, int width, int height, int depthBits) {
    constexpr int kMaxSize = 8192;
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize)
        return Result<RenderTexture>::failure("a render texture of " + std::to_string(width) +
                                              " x " + std::to_string(height) +
                                              " pixels cannot be made (1 to 8192 a side)");
    if (depthBits != 0 && depthBits != 16 && depthBits != 24)
        return Result<RenderTexture>::failure("a render texture's depth buffer has 0, 16 or 24 "
                                              "bits, not " +
                                              std::to_string(depthBits));
    auto s = std::make_shared<State>();
    s->id = nextId++;
    s->width = width;
    s->height = height;
    s->depthBits = depthBits;
    scene.system<SceneRenderTextures>().add(s);
    return Result<RenderTexture>(RenderTexture(std::move(s)));
}

bool RenderTexture::alive() const {
    return state_ && state_->alive;
}
// Only marks the shared state, which lasts until its last handle goes. A second call, or one on an
// empty handle, changes nothing.
void RenderTexture::destroy() {
    if (state_) state_->alive = false;
}
std::uint64_t RenderTexture::id() const {
    return alive() ? state_->id : 0;
}
int RenderTexture::width() const {
    return alive() ? state_->width : 0;
}
int RenderTexture::height() const {
    return alive() ? state_->height : 0;
}
int RenderTexture::depthBits() const {
    return alive() ? state_->depthBits : 0;
}
// The name and the two flags below still answer after destroy(), unlike the id and the sizes,
// which drop to 0.
const std::string& RenderTexture::name() const {
    return state_ ? state_->name : kNoName;
}
void RenderTexture::setName(std::string name) {
    if (state_) state_->name = std::move(name);
}
bool RenderTexture::isPowerOfTwo() const {
    return state_ && state_->powerOfTwo;
}
void RenderTexture::setPowerOfTwo(bool on) {
    if (state_) state_->powerOfTwo = on;
}
bool RenderTexture::hidden() const {
    return state_ && state_->hidden;
}
void RenderTexture::setHidden(bool on) {
    if (state_) state_->hidden = on;
}

} // namespace hh
