#pragma once

#include "platform/prefs/PreferenceValue.hpp"

#include <set>
#include <string>
#include <string_view>

namespace hh {

/// One change of a PreferenceStore in the making (PreferenceStore::update): reads see the
/// values as the file holds them at this moment, under its write lock, with what the change
/// has written so far; writes are kept together and saved together, or not at all.
class PreferenceEdit {
public:
    /// A change starting from `saved`, which must outlive it.
    explicit PreferenceEdit(const PreferenceMap& saved) : saved_(saved) {}

    /// The int under the key; 0 when there is none or the key holds another kind.
    int readInt(std::string_view key) const;
    /// The float under the key; 0 when there is none or the key holds another kind.
    float readFloat(std::string_view key) const;
    /// The string under the key; "" when there is none or the key holds another kind.
    std::string readString(std::string_view key) const;
    /// Whether anything is saved (or written by this change) under the key.
    bool has(std::string_view key) const;

    void writeInt(std::string_view key, int value);
    void writeFloat(std::string_view key, float value);
    void writeString(std::string_view key, std::string_view value);

    /// What the change wrote, by key.
    const PreferenceMap& written() const { return written_; }
    /// Every key the change read, written or not.
    const std::set<std::string, std::less<>>& read() const { return read_; }

private:
    const PreferenceValue* find(std::string_view key) const;
    void write(std::string_view key, PreferenceValue value);

    const PreferenceMap& saved_;
    PreferenceMap written_;
    mutable std::set<std::string, std::less<>> read_;
};

} // namespace hh
