#pragma once

namespace hh {

/// How a level run ended. A run has one outcome: the first one decided stands.
enum class LevelOutcome { None, Finished, MissionFailed, Fell };

} // namespace hh
