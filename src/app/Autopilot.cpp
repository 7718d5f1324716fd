/*
 * Hands the engine an AutoDriver as its input and keeps a plain pointer to it, through which the
 * later calls reach the driver.
 */
#include "app/Autopilot.hpp"

#include "app/AutoDriver.hpp"
#include "platform/engine/Engine.hpp"

#include <iostream>

namespace hh {

void Autopilot::configure(EngineConfig& config) {
    auto driver = std::make_unique<AutoDriver>();
    // Taken before the move below, which leaves `driver` null.
    driver_ = driver.get();
    config.input = std::move(driver);
}

void Autopilot::started(Engine& engine) {
    driver_->attach(engine);
}

bool Autopilot::done() const {
    return driver_->done();
}

std::optional<ExitCode> Autopilot::finish(Engine&) {
    std::cout << resultLine() << "\n";
    return {};
}

std::string Autopilot::resultLine() const {
    return driver_->resultLine();
}

} // namespace hh
