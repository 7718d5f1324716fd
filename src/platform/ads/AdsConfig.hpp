#pragma once

#include "platform/ads/AdsTypes.hpp"
#include "platform/core/Result.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// One identifier per platform: what runs on iOS takes `ios`, everything else `android`.
struct PlatformIds {
    std::string android;
    std::string ios;
    /// The one for this platform (`onIos` for iOS).
    const std::string& pick(bool onIos) const { return onIos ? ios : android; }
};

/// The identifiers the game uses with the service: its game id and its placements.
struct AdsIds {
    PlatformIds gameId{"1000001", "1000002"};
    PlatformIds rewarded{"Rewarded_Android", "Rewarded_iOS"};
    PlatformIds interstitial{"Interstitial_Android", "Interstitial_iOS"};
    PlatformIds banner{"Banner_Android", "Banner_iOS"};
    PlatformIds integrationRewarded{"rewardedVideo", "rewardedVideo"};
};

/// What the offline service does with an initialisation.
struct OfflineInitialization {
    float delay = 0.5f; ///< real seconds until it ends
    bool fails = false;
    AdsError error = AdsError::Internal; ///< reported when it fails
    std::string message = "The advertising service could not start";
};

/// How one show of a full-screen placement ends in the offline service.
enum class OfflineShowOutcome { Completed, Skipped, Unknown, Failed };

/// What the offline service does with one full-screen placement.
struct OfflinePlacement {
    bool fill = true;       ///< false: every load fails with NoFill
    float loadDelay = 0.5f; ///< real seconds from the load (or the end of initialisation)
    float showSeconds = 5;  ///< the house ad's countdown, real seconds
    bool autoClose = true;  ///< the ad closes itself when its countdown ends
    bool click = false;     ///< the player taps the ad as it starts
    std::string picture;    ///< the house ad's picture, a path under assets/
    std::string loadMessage = "No advertisement is available for this placement";
    /// The outcome of each show in turn; the last one repeats.
    std::vector<OfflineShowOutcome> outcomes{OfflineShowOutcome::Completed};
};

/// What the offline service does with the banner.
struct OfflineBanner {
    bool fill = true;
    float loadDelay = 0.2f; ///< real seconds
    std::string picture;    ///< a path under assets/
    std::string message = "No banner is available";
};

/// The advertising configuration (assets/ads/ads.json): the game's identifiers and how the
/// offline service behaves, so that a run or a test can script fill, delays and results.
struct AdsConfig {
    AdsIds ids;
    OfflineInitialization initialization;
    OfflinePlacement defaultPlacement;                  ///< for placements not listed below
    std::map<std::string, OfflinePlacement> placements; ///< by placement id
    OfflineBanner banner;

    /// The script of `placementId`.
    const OfflinePlacement& placement(const std::string& placementId) const;

    /// Reads a configuration from JSON text; what the text leaves out keeps its value in
    /// `base`. A key twice in one object is refused, as in scene descriptions; `label` names
    /// the text in messages.
    static Result<AdsConfig> parse(std::string_view json, AdsConfig base = {},
                                   const std::string& label = "the advertising configuration");
    /// Reads the configuration file through ReadOnlyFile (FileKind::Config: regular, at most
    /// 1 MiB); messages name the file.
    static Result<AdsConfig> loadFile(const std::filesystem::path& file);
};

} // namespace hh
