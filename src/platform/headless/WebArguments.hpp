#pragma once

#include "platform/core/Result.hpp"
#include "platform/headless/RunOptions.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// The game's options in the browser, read from the page's address: each query parameter is
/// the desktop option of its name (`?scene=TestCourse&autodrive&watch=scene` runs as
/// `--scene TestCourse --autodrive --watch scene`).
class WebArguments {
public:
    /// The options a page takes; the others make no sense there and are refused by name.
    static constexpr std::array<std::string_view, 7> kPageOptions = {
        "--scene", "--ui", "--watch", "--trace", "--autodrive", "--stats", "--touch"};

    /// The query (with or without its '?', a '#' ends it) as command-line arguments, one a
    /// parameter: `key=value` as `--key=value`, `key` or `key=` as the flag `--key`; names and
    /// values decoded as a form's (`+` a blank, `%XX` a byte; a broken escape stays as written);
    /// empty parameters are skipped.
    static std::vector<std::string> fromQuery(std::string_view query);

    /// The page's options from its query, parsed by RunOptions::parse as a headless run's
    /// (the page runs the same --ui, --watch and --trace scripts), starting at `startScene`
    /// without a `scene`; the result's `headless` is false. A refused option, or one the page
    /// does not take, gives a message naming it.
    static Result<RunOptions> parse(std::string_view query, const std::string& startScene);
};

} // namespace hh
