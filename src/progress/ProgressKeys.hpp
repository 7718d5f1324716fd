#pragma once

#include "platform/input/InputBindings.hpp"

#include <string>
#include <string_view>

namespace hh {

class PreferenceEdit;
class PreferenceStore;

/// Every key of the saved progress, in one place. Yes/no keys hold 3 for yes and 0 for no.
namespace keys {

inline constexpr std::string_view kFirstRun = "FirstRun";
inline constexpr std::string_view kCoins = "Coins"; ///< add or spend with addCoins (Coins.hpp)
inline constexpr std::string_view kTruckID = "TruckID";
inline constexpr std::string_view kLevelID = "LevelID";
inline constexpr std::string_view kCurrentLevelID = "CurrentLevelID";
inline constexpr std::string_view kLevelTOActivate = "LevelTOActivate";
inline constexpr std::string_view kLevelCleared = "LevelCleared";
inline constexpr std::string_view kLevelClearedCount = "LevelClearedCount";
inline constexpr std::string_view kNightMode = "NightMode";
inline constexpr std::string_view kControll = "Controll";
inline constexpr std::string_view kAmbientSound = "AmbientSound";
inline constexpr std::string_view kShowFPS = "ShowFPS";
inline constexpr std::string_view kBloom = "Bloom";
inline constexpr std::string_view kAmplifyColor = "AmplifyColor";
inline constexpr std::string_view kFog = "Fog";
inline constexpr std::string_view kSea = "Sea";
inline constexpr std::string_view kOverlay = "Overlay";
inline constexpr std::string_view kViewDistance = "ViewDistance"; ///< float
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kResolution = "Resolution";
inline constexpr std::string_view kLoaded = "Loaded";

// Key families: the prefix followed by the decimal text of a number.
inline constexpr std::string_view kTruck = "Truck";           ///< 3 = truck N owned
inline constexpr std::string_view kTruckColor = "TruckColor"; ///< paint index 0..7 of truck N
inline constexpr std::string_view kEngine = "Engine";         ///< engine upgrade level of truck N
inline constexpr std::string_view kSpeed = "Speed";     ///< top-speed upgrade level of truck N
inline constexpr std::string_view kFuel = "Fuel";       ///< fuel upgrade level of truck N
inline constexpr std::string_view kLevel = "Level";     ///< 3 = level N selected
inline constexpr std::string_view kFirst = "First";     ///< 3 = best time recorded, level N
inline constexpr std::string_view kMinutes = "Minutes"; ///< float, best-time minutes
inline constexpr std::string_view kSeconds = "Seconds"; ///< float, best-time seconds
/// Followed by an action's name ("hhBindHorn"): string, the name of the key a controller
/// button for that action presses ("H"); our own family, not one the game had before.
inline constexpr std::string_view kBind = "hhBind";

// Our own sound settings (the "hh" family, apart from the game's keys): floats 0..1; a
// missing key means full volume.
inline constexpr std::string_view kHhMasterVolume = "hhMasterVolume";
inline constexpr std::string_view kHhEffectsVolume = "hhEffectsVolume";
/// Followed by a driving action's name ("hhKeyThrottle"): string, the names of the keys the
/// action reads, separated by spaces ("Up W"); missing means the action's default keys.
inline constexpr std::string_view kHhKey = "hhKey";
/// Float, the steering sensitivity for the keys, the arrows and the on-screen wheel (a
/// factor, 0.5 to 2); missing means 1.
inline constexpr std::string_view kHhSteerSensitivity = "hhSteerSensitivity";
/// Float, degrees of sideways tilt for full lock in the tilt scheme (the player's
/// sensitivity, 5 to 90); missing means 25. Read and written through TiltSteering.
inline constexpr std::string_view kHhTiltFullLock = "hhTiltFullLock";
/// 3 = the level and menu views fill the screen, whatever its shape; anything else keeps
/// them 16:9, with bars beside (or above and below) them.
inline constexpr std::string_view kHhFullScreenView = "hhFullScreenView";
/// String, the screen's safe-area insets in pixels, "LEFT TOP RIGHT BOTTOM"; missing: the
/// default for the screen's shape.
inline constexpr std::string_view kHhSafeArea = "hhSafeArea";

/// Yes/no: speeds shown in km/h; anything else (and a missing key) shows miles per hour.
inline constexpr std::string_view kHhSpeedKmh = "hhSpeedKmh";
/// Followed by a level number: the most stars (1 to 3) a finish of that level has earned.
inline constexpr std::string_view kHhStars = "hhStars";
/// Followed by a level number: the level's best finishing time in tenths of a second (an
/// integer); missing until the level is first finished.
inline constexpr std::string_view kHhBestTenths = "hhBestTenths";

/// The yes value of yes/no keys; anything else (and a missing key) means no.
inline constexpr int kYes = 3;
inline constexpr int kNo = 0;
/// The "Loaded" value written once a reloaded level scene has been seen.
inline constexpr int kLoadedSeen = 7;
/// The view distance written on first run, in scene units.
inline constexpr float kDefaultViewDistance = 430.0f;
/// The coin balance given on first run unless a scene sets another.
inline constexpr int kDefaultStartingScore = 1400;

} // namespace keys

/// A family key: the prefix followed at once by the decimal text of `n` ("Truck" and 2 give
/// "Truck2"; no separator, no leading zeros).
std::string familyKey(std::string_view prefix, int n);

/// The key bindings saved under "hhBind" + action name; a missing or unreadable one keeps
/// its default (H, C, Escape, R).
InputBindings readInputBindings(const PreferenceStore& store);

/// Whether a yes/no key reads as yes (holds exactly 3).
bool isYes(const PreferenceStore& store, std::string_view key);
/// The same, as the file holds it in a change under way.
bool isYes(const PreferenceEdit& saved, std::string_view key);

/// The aspect the main camera of a level or the menu is given: `fixedAspect` (16:9), or 0
/// (the screen's own shape) when the player turned "hhFullScreenView" on.
float mainViewAspect(const PreferenceStore& store, float fixedAspect);

/// A saved volume (0..1): 1 when the key is missing or holds no float, clamped otherwise.
float savedVolume(const PreferenceStore& store, std::string_view key);

/// Writes the first-run defaults unless "FirstRun" is already 3 in the file (another game on
/// the same data folder may have set the player up meanwhile), all in one change. Returns
/// whether it wrote them.
bool writeFirstRunDefaults(PreferenceStore& store, int startingScore);
/// The same for a level started on progress that no menu has set up (loaded straight away):
/// the defaults the file does not hold yet, "FirstRun" among them; what it holds (a balance
/// set from outside) stays.
bool writeMissingFirstRunDefaults(PreferenceStore& store, int startingScore);

} // namespace hh
