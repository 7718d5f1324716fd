// Ghost files from arbitrary bytes, through the game's reader: a refusal is a normal outcome;
// what it accepts must be usable (its poses read at any time) without a crash, a hang, a
// huge allocation or a sanitizer report.
#include "level/run/GhostFile.hpp"
#include "level/run/RunChart.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto run = hh::GhostFile::decode(bytes);
    if (!run) return 0;
    for (double t : {-1.0, 0.0, 0.013, 1.0, 1e9}) {
        (void)run->rootAt(t);
        for (std::size_t p = 0; p <= run->parts.size(); ++p)
            (void)run->partAt(p, t);
    }
    (void)hh::RunChart::draw(run.value(), 64, 32);
    return 0;
}
