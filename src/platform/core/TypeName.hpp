#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace hh {

/// Readable name of a C++ type, for log lines.
std::string demangledName(const std::type_info& type);

/// The name a type goes by in scenes and log lines: its `kType` when it declares one.
template <class T> std::string typeNameOf() {
    if constexpr (requires { T::kType; }) {
        return std::string(T::kType);
    } else {
        return demangledName(typeid(T));
    }
}

} // namespace hh
