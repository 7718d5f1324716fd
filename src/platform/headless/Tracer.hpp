#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/headless/RunObserver.hpp"

#include <optional>
#include <string>

namespace hh {

/// `--trace OBJECT`: prints where an object (by name, or else by tag) is and how fast it
/// moves, once a second of game time: "trace t=3 Truck position (1.00, 2.00, 3.00) speed
/// 4.00 m/s".
class Tracer : public RunObserver {
public:
    explicit Tracer(std::string name) : name_(std::move(name)) {}

    std::optional<ExitCode> afterFrame(Engine& engine, int frame) override;

private:
    std::string name_;
    std::optional<Vector3> last_;
    float speed_ = 0;
    double printed_ = 0;
};

} // namespace hh
