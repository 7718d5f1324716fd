#pragma once

#include <string>

namespace hh {

/// A refusal on the way through a description; the loader catches it at the top and turns
/// it into a failed Result.
struct LoadError {
    std::string message;
};

/// Where in a description a message points: the file, the object, the component.
struct LoadPlace {
    const std::string& file;
    std::string object;    ///< "object 'id'"
    std::string component; ///< "component Type"

    /// Throws a LoadError saying `what` at this place.
    [[noreturn]] void fail(const std::string& what) const { throw LoadError{at(what)}; }
    /// Logs one line saying `what` at this place; the load goes on.
    void note(const std::string& what) const;
    /// `what`, prefixed with this place.
    std::string at(const std::string& what) const {
        std::string m = file + ": ";
        if (!object.empty()) m += object;
        if (!component.empty()) m += ", " + component;
        if (!object.empty()) m += ": ";
        return m + what;
    }
};

} // namespace hh
