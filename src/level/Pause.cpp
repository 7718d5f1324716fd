#include "level/Pause.hpp"

#include "platform/scene/Fields.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

void Pause::describeFields(Fields& f) {
    f.field<&Pause::PauseMenu>(*this).field<&Pause::ScoreText>(*this);
}

void Pause::SetPause() {}

void Pause::Resume() {}

void Pause::Retry() {}

void Pause::Exit(std::string) {}

} // namespace hh
