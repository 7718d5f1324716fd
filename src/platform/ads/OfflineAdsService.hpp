#pragma once

#include "platform/ads/AdsConfig.hpp"
#include "platform/ads/AdsService.hpp"
#include "platform/ads/HouseAd.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hh {

/// The advertising service of a build without a network: it shows house ads of our own
/// game and a house banner, and takes its fill, delays, failures and the result of each
/// show from its configuration, so runs and tests can script them.
class OfflineAdsService : public AdsService {
public:
    explicit OfflineAdsService(AdsConfig config = {});

    /// Replaces the configuration (a test's script); what has happened stays.
    void configure(AdsConfig config) { config_ = std::move(config); }
    const AdsConfig& config() const { return config_; }

    const AdsIds& ids() const override { return config_.ids; }
    bool isInitialized() const override { return init_ == Init::Ready; }
    void initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<AdsInitializationListener> listener = {}) override;
    void load(const std::string& placementId, std::weak_ptr<AdsLoadListener> listener) override;
    void show(const std::string& placementId,
              std::weak_ptr<AdsShowListener> listener = {}) override;
    void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void loadBanner(const std::string& placementId, BannerCallbacks callbacks) override;
    void showBanner(const std::string& placementId, BannerCallbacks callbacks) override;
    void hideBanner(bool destroy = false) override;
    void deliver(float realSeconds) override;

    /// The house ad on screen, if any.
    const std::optional<HouseAd>& houseAd() const { return showing_; }
    const HouseBanner& banner() const { return banner_; }
    /// The player taps the house ad: a click report.
    void clickHouseAd();
    /// The player closes the house ad: completed by its script once the countdown has ended,
    /// skipped before.
    void closeHouseAd();
    /// The player taps the banner on screen: its clicked callback.
    void clickBanner();
    /// Whether `placementId` holds a loaded advertisement.
    bool isLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }
    /// The game id and test mode of the last initialisation asked for.
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    enum class Init { None, Pending, Ready, Failed };
    /// Runs `f` at `due` seconds of the service's clock, at a delivery.
    void at(double due, std::function<void()> f);
    /// Runs `f` once initialisation is over: `ok` tells how it ended.
    void afterInit(std::function<void(bool ok)> f);
    void endShow(ShowCompletionState state);
    void showFailed(const std::string& placementId, const std::weak_ptr<AdsShowListener>& l,
                    AdsError error, const std::string& message);

    struct Event {
        double due;
        std::uint64_t order;
        std::function<void()> fire;
    };

    AdsConfig config_;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Event> events_;
    Init init_ = Init::None;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<std::function<void(bool)>> waitingForInit_;
    std::set<std::string> loaded_;
    std::map<std::string, std::size_t> showsOf_; ///< shows made per placement, for its script
    std::optional<HouseAd> showing_;
    OfflineShowOutcome showingOutcome_ = OfflineShowOutcome::Completed;
    bool showingAutoClose_ = true;
    std::weak_ptr<AdsShowListener> showingListener_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    HouseBanner banner_;
    BannerCallbacks bannerShown_; ///< the callbacks of the banner on screen
    /// Owner of the service's own steps (a banner fetched before it is shown).
    std::shared_ptr<const AdsListener> self_ = std::make_shared<const AdsListener>();
};

} // namespace hh
