#pragma once

#include "platform/core/Result.hpp"
#include "platform/prefs/PreferenceStore.hpp"

#include <string>
#include <string_view>

namespace hh {

/// One line of `hillhaul prefs list` (without its newline): `KEY<TAB>KIND<TAB>VALUE`. Key and
/// string value are escaped C-style (`\\`, `\t`, `\n`, `\r`, `\xHH` for other control bytes),
/// so a line holds no tab but its two separators and no newline; floats are written in the
/// shortest form that reads back as the same float.
std::string listingLine(const PreferenceStore::Entry& entry);

/// Reads a line written by listingLine back into the entry it shows.
Result<PreferenceStore::Entry> parseListingLine(std::string_view line);

/// The name `prefs` uses for a kind: "int", "float" or "string".
std::string_view kindName(PreferenceStore::Kind kind);

/// The value of an entry as `prefs get` prints it: as saved, unescaped.
std::string valueText(const PreferenceStore::Entry& entry);

} // namespace hh
