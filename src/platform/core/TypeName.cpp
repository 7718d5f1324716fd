#include "platform/core/TypeName.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace hh {

std::string demangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // Namespaces make log lines long without telling the reader more.
    if (auto colon = full.rfind("::");
        colon != std::string::npos && full.find('<') == std::string::npos)
        return full.substr(colon + 2);
    return full;
}

} // namespace hh
