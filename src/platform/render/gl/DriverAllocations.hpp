#pragma once

// The GL driver (Mesa) keeps a little memory per context that it never frees, from code it
// unloads before the process ends. Under the leak checker, what is allocated while GL code
// runs is not counted as ours; elsewhere this guard does nothing.
#if defined(__SANITIZE_ADDRESS__)
#define HH_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HH_LEAK_CHECKER 1
#endif
#endif

#ifdef HH_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace hh::gl {

/// While one exists, allocations are not reported as leaks by the leak checker.
class DriverAllocations {
public:
#ifdef HH_LEAK_CHECKER
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {} // user-provided, so a guard is not an unused variable
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace hh::gl
