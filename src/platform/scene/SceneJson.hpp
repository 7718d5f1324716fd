#pragma once

#include "platform/core/Result.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace hh {

/// Parses description text into JSON, refusing what a description never needs and a
/// reader cannot trust: nesting deeper than kMaxDescriptionDepth, a key twice in one object
/// (which would otherwise keep only its last value), numbers beyond a double. Every
/// refusal says where: line and column for the syntax, the key for a repeated key.
Result<nlohmann::json> parseDescription(std::string_view text, const std::string& label);

/// At most `limit` characters of a value's JSON text, for messages: "..." marks a cut. Only
/// as much of the value is written as is quoted.
std::string quoteJson(const nlohmann::json& value, std::size_t limit = 40);

/// A name from a description (a key, an id, a type) as messages quote it: at most `limit`
/// characters, "..." marking a cut.
std::string shortName(std::string_view name, std::size_t limit = 60);

} // namespace hh
