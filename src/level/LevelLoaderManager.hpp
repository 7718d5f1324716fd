#pragma once

#include "platform/scene/Component.hpp"

#include <string>
#include <string_view>

namespace hh {

/// Creates the packaged content of the level chosen in the menus: the template named by
/// "LevelTOActivate", once, at the place its description gives it. An empty name creates
/// nothing.
class LevelLoaderManager : public Component {
public:
    static constexpr std::string_view kType = "LevelLoaderManager";

    std::string LevelToLoad; ///< the template's name, read from "LevelTOActivate"

    void describeFields(Fields& f) override;
    void onCreate() override;
};

} // namespace hh
