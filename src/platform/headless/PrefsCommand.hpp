#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hh {

/// Runs `hillhaul prefs ...` on the player's preference store; `args` are the words after
/// `prefs`: `list | get KEY | set KEY int|float|string VALUE | erase`, each optionally with
/// `--data-dir DIR`, or `--help`. Returns the exit code: 0 done, 1 missing key, unusable file
/// or a write that could not be saved, 2 bad arguments or value (then nothing is written).
int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace hh
