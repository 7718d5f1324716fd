#pragma once

#include "platform/headless/ExitCode.hpp"

#include <ostream>
#include <string>
#include <vector>

namespace hh {

/// Runs `hillhaul prefs ...` on the player's preference store; `args` are the words after
/// `prefs`: `list | get KEY | set KEY int|float|string VALUE | erase`, each optionally with
/// `--data-dir DIR`, or `--help`. Returns how it ended: done; not saved (a missing key, an
/// unusable file or a write that could not be saved); wrong arguments or value (then
/// nothing is written).
ExitCode runPrefsCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);

} // namespace hh
