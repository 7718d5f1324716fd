#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hh {

/// A kind of failure the advertising service reports; log lines print its name.
enum class AdsError {
    Internal,        ///< the service failed on its own side
    InvalidArgument, ///< an empty or unknown game id or placement
    NotInitialized,  ///< a load or show before the service was initialised
    NoFill,          ///< no advertisement to give for the placement
    Timeout,         ///< the fetch took too long
    NotReady,        ///< a show of a placement that is not loaded
    AlreadyShowing,  ///< a show while another one runs
    PlaybackError,   ///< the advertisement could not be played
};

/// How a full-screen show ended, in the service's numbering.
enum class ShowCompletionState {
    Skipped = 0,   ///< closed before its end
    Completed = 1, ///< watched to its end
    Unknown = 2,   ///< the service could not tell
};

/// Where the banner sits, in the service's numbering 0..6.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    Center = 6,
};

/// The error's name as log lines print it ("NoFill").
std::string_view nameOf(AdsError error);
/// The state's name as log lines print it ("Completed").
std::string_view nameOf(ShowCompletionState state);
/// The error named `name`, or none.
std::optional<AdsError> adsErrorNamed(std::string_view name);

/// `text` with every control character (below 0x20, and 0x7f) removed: what the service
/// says is shown in the log as plain text and never steers it.
std::string printable(std::string_view text);

} // namespace hh
