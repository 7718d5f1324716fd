#pragma once

#include "platform/prefs/PreferenceValue.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace hh {

class PreferenceDatabase;

/// What became of the store's file when it was opened.
struct OpenedPreferenceFile {
    OpenedPreferenceFile();
    OpenedPreferenceFile(OpenedPreferenceFile&&) noexcept;
    OpenedPreferenceFile& operator=(OpenedPreferenceFile&&) noexcept;
    ~OpenedPreferenceFile();

    std::unique_ptr<PreferenceDatabase> database; ///< set when the file can be written
    PreferenceMap values;                         ///< what the file holds, when it was read
    bool read = false;                            ///< whether the file was read at all
    std::string whyNotSaved; ///< why it cannot be written ("the data folder is read-only")
};

/// Opens (or makes) the preference file for reading and writing, and when that cannot be
/// done, for reading only. Moves a damaged file aside, refuses symbolic links, and logs what
/// went wrong once.
OpenedPreferenceFile openPreferenceFile(const std::filesystem::path& file);

} // namespace hh
