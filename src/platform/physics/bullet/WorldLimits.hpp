#pragma once

#include <array>
#include <cstddef>

namespace hh {

class Component;

/// What one world has taken of its limits (physicsLimits), and the one line each limit gets
/// the first time something is left out for it.
class WorldLimits {
public:
    enum class Kind {
        Bodies,
        Colliders,
        BodyParts, ///< of one body: only ever refused here, the body counts its own
        Joints,
        Wheels,
        TerrainSamples,
        MeshTriangles,
        MeshFileBytes
    };

    /// Takes `amount` of `kind` if it fits; if not, nothing is taken and, the first time for
    /// this kind, one line says that `who` and whatever comes beyond the limit is left out.
    bool take(Kind kind, std::size_t amount, const Component& who);
    /// Leaves `who` out for `kind` without asking: the same line as `take`'s, the first time.
    void refuse(Kind kind, const Component& who);
    /// Gives back what was taken.
    void give(Kind kind, std::size_t amount);
    std::size_t used(Kind kind) const { return used_[index(kind)]; }
    /// What is left of `kind`.
    std::size_t left(Kind kind) const;

private:
    static constexpr std::size_t kKinds = 8;
    static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }
    std::array<std::size_t, kKinds> used_{};
    std::array<bool, kKinds> logged_{};
};

} // namespace hh
