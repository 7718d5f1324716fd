#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace hh {

/// One saved value; the alternative held is the kind it was written with.
using PreferenceValue = std::variant<int, float, std::string>;

/// Saved values by key, in key order; looked up with string views without copying the key.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

} // namespace hh
