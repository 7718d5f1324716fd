/*
 * Layers a change's own writes over the saved values, so that a read finds what the change wrote
 * first. The typed readers and `has` go through `find`, the typed writers through `write`. The
 * saved map is only read; new values gather in `written_`.
 */
#include "platform/prefs/PreferenceEdit.hpp"

namespace hh {

const PreferenceValue* PreferenceEdit::find(std::string_view key) const {
    if (const auto it = written_.find(key); it != written_.end()) return &it->second;
    // Reached only for keys this change has not written yet, so `read_` gathers the keys looked up
    // in the saved values, absent ones included.
    if (!read_.contains(key)) read_.emplace(key);
    const auto it = saved_.find(key);
    return it == saved_.end() ? nullptr : &it->second;
}

int PreferenceEdit::readInt(std::string_view key) const {
    const PreferenceValue* value = find(key);
    // No conversion between kinds: a key holding the float 2.5 gives null here and reads as 0.
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : 0;
}

float PreferenceEdit::readFloat(std::string_view key) const {
    const PreferenceValue* value = find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : 0.0f;
}

std::string PreferenceEdit::readString(std::string_view key) const {
    const PreferenceValue* value = find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string();
}

bool PreferenceEdit::has(std::string_view key) const {
    return find(key) != nullptr;
}

void PreferenceEdit::write(std::string_view key, PreferenceValue value) {
    if (auto it = written_.find(key); it != written_.end()) {
        it->second = std::move(value);
    } else {
        written_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceEdit::writeInt(std::string_view key, int value) {
    write(key, PreferenceValue(std::in_place_type<int>, value));
}

void PreferenceEdit::writeFloat(std::string_view key, float value) {
    write(key, PreferenceValue(std::in_place_type<float>, value));
}

void PreferenceEdit::writeString(std::string_view key, std::string_view value) {
    write(key, PreferenceValue(std::in_place_type<std::string>, value));
}

} // namespace hh
