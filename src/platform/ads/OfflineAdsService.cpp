/*
 * Plays the advertising service from a script, without a network: requests check the state and
 * queue events with a due time, and the delivery step advances the clock and fires what has come
 * due. Listeners are called from those events, not from within the request that named them.
 * Requests made while initialisation is pending wait in a list that is emptied when it ends. A
 * full-screen ad must be loaded before each show, and one runs at a time; the banner keeps its own
 * separate state.
 */
#include "platform/ads/OfflineAdsService.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <exception>

namespace hh {

namespace {

/// Calls `f` on the listener when it is still there and listening; a callback that throws
/// ends only itself.
template <class L, class F> void tell(const std::weak_ptr<L>& listener, F&& f) {
    // The locked pointer keeps the listener alive until the call returns, even if the callback
    // releases the last other reference to it.
    auto l = listener.lock();
    if (!l || !l->listening()) return;
    try {
        f(*l);
    } catch (const std::exception& e) {
        logLine("Advertising callback failed: " + printable(e.what()));
    }
}

/// Calls a banner callback while its owner is there and listening.
template <class... A>
void tellBanner(const BannerCallbacks& cb, const std::function<void(A...)>& f, A... args) {
    // An empty callback is passed over first, since calling an empty std::function would throw.
    if (!f) return;
    auto owner = cb.owner.lock();
    if (!owner || !owner->listening()) return;
    try {
        f(args...);
    } catch (const std::exception& e) {
        logLine("Advertising callback failed: " + printable(e.what()));
    }
}

// The empty check is needed because all_of is true for an empty range.
bool isGameId(const std::string& id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

OfflineAdsService::OfflineAdsService(AdsConfig config) : config_(std::move(config)) {}

// The running number records the order of asking; the delivery step uses it to settle events with
// equal due times.
void OfflineAdsService::at(double due, std::function<void()> f) {
    events_.push_back({due, nextOrder_++, std::move(f)});
}

// Runs `f` at once unless initialisation is pending. Calling a listener straight from `f` is
// therefore only right when `f` was made to wait, which is why the callers deal with the
// not-started and failed states before they come here.
void OfflineAdsService::afterInit(std::function<void(bool ok)> f) {
    if (init_ == Init::Pending)
        waitingForInit_.push_back(std::move(f));
    else
        f(init_ == Init::Ready);
}

void OfflineAdsService::initialize(const std::string& gameId, bool testMode,
                                   std::weak_ptr<AdsInitializationListener> listener) {
    // Once ready, a further call starts nothing and keeps the first game id; it only reports
    // success at the next delivery.
    if (init_ == Init::Ready) {
        at(now_, [listener] { tell(listener, [](auto& l) { l.OnInitializationComplete(); }); });
        return;
    }
    gameId_ = gameId;
    testMode_ = testMode;
    if (!isGameId(gameId)) {
        std::string message = "'" + printable(gameId) + "' is not a game id";
        at(now_, [listener, message] {
            tell(listener,
                 [&](auto& l) { l.OnInitializationFailed(AdsError::InvalidArgument, message); });
        });
        // A bad id does not disturb an initialisation already under way; its waiting requests
        // still get their answer.
        if (init_ != Init::Pending) init_ = Init::Failed;
        return;
    }
    // A failed initialisation may be started again from here, while a call made during a pending
    // one joins it without restarting its delay.
    if (init_ != Init::Pending) {
        init_ = Init::Pending;
        const OfflineInitialization script = config_.initialization;
        at(now_ + script.delay, [this, script] {
            init_ = script.fails ? Init::Failed : Init::Ready;
            // The list is moved out before it is run because a listener told of a failure may
            // initialise again, which appends to the member list and would upset a loop over it.
            auto waiting = std::move(waitingForInit_);
            waitingForInit_.clear();
            for (auto& w : waiting)
                w(init_ == Init::Ready);
        });
    }
    // The state is pending at this point, so this waits, and every caller that joined the same
    // attempt hears the same end.
    afterInit([this, listener](bool ok) {
        const OfflineInitialization& script = config_.initialization;
        if (ok)
            tell(listener, [](auto& l) { l.OnInitializationComplete(); });
        else
            tell(listener,
                 [&](auto& l) { l.OnInitializationFailed(script.error, script.message); });
    });
}

void OfflineAdsService::load(const std::string& placementId,
                             std::weak_ptr<AdsLoadListener> listener) {
    if (placementId.empty()) {
        at(now_, [listener] {
            tell(listener, [](auto& l) {
                l.OnVantoAdsFailedToLoad("", AdsError::InvalidArgument, "No placement was given");
            });
        });
        return;
    }
    if (init_ == Init::None || init_ == Init::Failed) {
        at(now_, [listener, placementId] {
            tell(listener, [&](auto& l) {
                l.OnVantoAdsFailedToLoad(placementId, AdsError::NotInitialized,
                                         "The advertising service is not initialised");
            });
        });
        return;
    }
    afterInit([this, listener, placementId](bool ok) {
        if (!ok) {
            tell(listener, [&](auto& l) {
                l.OnVantoAdsFailedToLoad(placementId, AdsError::NotInitialized,
                                         "The advertising service is not initialised");
            });
            return;
        }
        const OfflinePlacement& script = config_.placement(placementId);
        // The delay counts from the moment this runs, so a load made during initialisation waits
        // for both. With 0.5 seconds each and a load at time 0, initialisation ends at 0.5 and the
        // load at 1.0, each rounded up to the next delivery.
        at(now_ + script.loadDelay, [this, listener, placementId] {
            const OfflinePlacement& s = config_.placement(placementId);
            if (!s.fill) {
                tell(listener, [&](auto& l) {
                    l.OnVantoAdsFailedToLoad(placementId, AdsError::NoFill, s.loadMessage);
                });
                return;
            }
            // The placement counts as loaded even when the listener has gone by now, so a later
            // show can still use it.
            loaded_.insert(placementId);
            tell(listener, [&](auto& l) { l.OnVantoAdsAdLoaded(placementId); });
        });
    });
}

// Only queues the report; it leaves any running show and its listener as they are.
void OfflineAdsService::showFailed(const std::string& placementId,
                                   const std::weak_ptr<AdsShowListener>& listener, AdsError error,
                                   const std::string& message) {
    at(now_, [listener, placementId, error, message] {
        tell(listener, [&](auto& l) { l.OnVantoAdsShowFailure(placementId, error, message); });
    });
}

void OfflineAdsService::show(const std::string& placementId,
                             std::weak_ptr<AdsShowListener> listener) {
    if (showing_)
        return showFailed(placementId, listener, AdsError::AlreadyShowing,
                          "Another advertisement is showing");
    if (init_ != Init::Ready)
        return showFailed(placementId, listener, AdsError::NotInitialized,
                          "The advertising service is not initialised");
    if (!isLoaded(placementId))
        return showFailed(placementId, listener, AdsError::NotReady,
                          "No advertisement is loaded for this placement");
    loaded_.erase(placementId); // a show consumes what was loaded
    const OfflinePlacement& script = config_.placement(placementId);
    // The count before this show picks the outcome, and shows refused above do not advance it.
    // With two outcomes, the first show takes index 0, the second index 1, and the sixth min(5, 1)
    // = 1.
    std::size_t n = showsOf_[placementId]++;
    OfflineShowOutcome outcome = script.outcomes.empty()
                                     ? OfflineShowOutcome::Completed
                                     : script.outcomes[std::min(n, script.outcomes.size() - 1)];
    // A scripted playback failure comes after the load was consumed and the turn counted, so the
    // placement must be loaded again before the next try.
    if (outcome == OfflineShowOutcome::Failed)
        return showFailed(placementId, listener, AdsError::PlaybackError,
                          "The advertisement could not be played");
    // With no countdown the close button is there from the start, so a close before the next
    // delivery gives the scripted outcome and not Skipped.
    showing_ = HouseAd{placementId, script.picture, script.showSeconds, script.showSeconds <= 0};
    showingOutcome_ = outcome;
    showingAutoClose_ = script.autoClose;
    showingListener_ = listener;
    at(now_, [listener, placementId] {
        tell(listener, [&](auto& l) { l.OnVantoAdsShowStart(placementId); });
    });
    // Must follow the start event: both are due now, and the order of queuing makes the listener
    // hear the start before the click.
    if (script.click) clickHouseAd();
}

void OfflineAdsService::clickHouseAd() {
    if (!showing_) return;
    at(now_, [l = showingListener_, id = showing_->placementId] {
        tell(l, [&](auto& x) { x.OnVantoAdsShowClick(id); });
    });
}

void OfflineAdsService::closeHouseAd() {
    if (!showing_) return;
    // Closing before the countdown has ended counts as skipped, whatever outcome the script holds.
    if (!showing_->closeButton) return endShow(ShowCompletionState::Skipped);
    switch (showingOutcome_) {
    case OfflineShowOutcome::Skipped:
        return endShow(ShowCompletionState::Skipped);
    case OfflineShowOutcome::Unknown:
        return endShow(ShowCompletionState::Unknown);
    default:
        return endShow(ShowCompletionState::Completed);
    }
}

// Needs a show in progress. The id and listener are copied out before the reset destroys them, and
// the show is cleared before its report is delivered, so a listener may start another show from
// its completion callback.
void OfflineAdsService::endShow(ShowCompletionState state) {
    std::string id = showing_->placementId;
    auto listener = showingListener_;
    showing_.reset();
    showingListener_.reset();
    at(now_, [listener, id, state] {
        tell(listener, [&](auto& l) { l.OnVantoAdsShowComplete(id, state); });
    });
}

void OfflineAdsService::loadBanner(const std::string& placementId, BannerCallbacks callbacks) {
    if (init_ == Init::None || init_ == Init::Failed) {
        at(now_, [cb = std::move(callbacks)] {
            tellBanner<const std::string&>(cb, cb.error,
                                           "The advertising service is not initialised");
        });
        return;
    }
    afterInit([this, placementId, cb = std::move(callbacks)](bool ok) {
        if (!ok)
            return tellBanner<const std::string&>(cb, cb.error,
                                                  "The advertising service is not initialised");
        at(now_ + config_.banner.loadDelay, [this, placementId, cb] {
            if (!config_.banner.fill)
                return tellBanner<const std::string&>(cb, cb.error, config_.banner.message);
            banner_.placementId = placementId;
            banner_.picture = config_.banner.picture;
            banner_.loaded = true;
            tellBanner<>(cb, cb.loaded);
        });
    });
}

void OfflineAdsService::showBanner(const std::string& placementId, BannerCallbacks callbacks) {
    // A banner loaded for another placement does not count; it is replaced once the fetch below
    // succeeds.
    if (banner_.loaded && banner_.placementId == placementId) {
        banner_.position = bannerPosition_;
        banner_.visible = true;
        bannerShown_ = callbacks;
        at(now_, [cb = std::move(callbacks)] { tellBanner<>(cb, cb.shown); });
        return;
    }
    // Nothing loaded for it yet: fetch it, then show it.
    BannerCallbacks fetch;
    fetch.owner = callbacks.owner;
    // The fetch runs under the service's own owner, so the error is passed on under the caller's:
    // a caller that has gone hears nothing.
    fetch.error = [owner = callbacks.owner, error = callbacks.error](const std::string& m) {
        tellBanner<const std::string&>(BannerCallbacks{owner, {}, {}, {}, {}, {}}, error, m);
    };
    auto shared = std::make_shared<BannerCallbacks>(std::move(callbacks));
    // By the time this runs the banner is loaded for this placement, so the second call takes the
    // branch above and queues `shown` for a later delivery.
    fetch.loaded = [this, placementId, shared] { showBanner(placementId, *shared); };
    // The fetch is the service's own step; what the caller hears goes by the caller's owner.
    fetch.owner = self_;
    loadBanner(placementId, std::move(fetch));
}

// Dropping the advertisement works on a hidden banner too, but `hidden` is reported only when the
// banner was visible, to the callbacks of its last show.
void OfflineAdsService::hideBanner(bool destroy) {
    if (destroy) banner_.loaded = false;
    if (!banner_.visible) return;
    banner_.visible = false;
    at(now_, [cb = bannerShown_] { tellBanner<>(cb, cb.hidden); });
}

void OfflineAdsService::clickBanner() {
    if (!banner_.visible) return;
    at(now_, [cb = bannerShown_] { tellBanner<>(cb, cb.clicked); });
}

void OfflineAdsService::deliver(float realSeconds) {
    // Negative time counts as zero, so the clock never runs backwards.
    now_ += std::max(0.0f, realSeconds);
    if (showing_ && !showing_->closeButton) {
        showing_->countdown = std::max(0.0f, showing_->countdown - std::max(0.0f, realSeconds));
        if (showing_->countdown <= 0) showing_->closeButton = true;
    }
    // Done before the due events are gathered, so the completion it queues goes out in this same
    // delivery. A start still waiting was queued earlier and is heard first.
    if (showing_ && showing_->closeButton && showingAutoClose_) closeHouseAd();
    // Only what is due now; what these callbacks ask for waits for the next delivery.
    std::vector<Event> due;
    // Events still in the future move to the front and stay; the rest are taken out before any of
    // them fires, because a callback may add to `events_` and move its storage.
    auto split = std::stable_partition(events_.begin(), events_.end(),
                                       [&](const Event& e) { return e.due > now_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(events_.end()));
    events_.erase(split, events_.end());
    // One long frame can cover several due times: at time 1.5, an event due at 1.2 fires before
    // one due at 1.4, and equal times fire in the order they were asked for.
    std::sort(due.begin(), due.end(), [](const Event& a, const Event& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& e : due)
        e.fire();
}

} // namespace hh
