// The offline advertising service's share of a frame: a delivery with nothing due, and a
// load-show-complete cycle of one placement with its callbacks.
#include "platform/ads/OfflineAdsService.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace hh;

// Both interfaces sit in one object, so a single listener can be handed to load and to show.
struct Quiet : AdsLoadListener, AdsShowListener {
    int calls = 0;
    void OnVantoAdsAdLoaded(const std::string&) override { ++calls; }
    void OnVantoAdsFailedToLoad(const std::string&, AdsError, const std::string&) override {
        ++calls;
    }
    void OnVantoAdsShowFailure(const std::string&, AdsError, const std::string&) override {
        ++calls;
    }
    void OnVantoAdsShowStart(const std::string&) override { ++calls; }
    void OnVantoAdsShowClick(const std::string&) override { ++calls; }
    void OnVantoAdsShowComplete(const std::string&, ShowCompletionState) override { ++calls; }
};

// Zero delays leave nothing to wait for, so the cycle below can run on deliver(0) without
// advancing time.
AdsConfig instant() {
    AdsConfig c;
    c.initialization.delay = 0;
    c.defaultPlacement.loadDelay = 0;
    c.defaultPlacement.showSeconds = 0;
    return c;
}

void BM_IdleDelivery(benchmark::State& state) {
    OfflineAdsService ads(instant());
    ads.initialize("1000001", false);
    // Initialization is delivered here, before the loop, so the timed calls find nothing due.
    ads.deliver(0);
    for (auto _ : state)
        ads.deliver(1.0f / 60.0f);
}
BENCHMARK(BM_IdleDelivery);

void BM_LoadShowComplete(benchmark::State& state) {
    OfflineAdsService ads(instant());
    ads.initialize("1000001", false);
    ads.deliver(0);
    // Made once outside the loop, so that its allocation is not timed.
    auto listener = std::make_shared<Quiet>();
    for (auto _ : state) {
        ads.load("Rewarded_Android", listener);
        ads.deliver(0);
        ads.show("Rewarded_Android", listener);
        // The show gets two deliveries where the load gets one, leaving room for its start and its
        // completion to arrive in separate calls.
        ads.deliver(0);
        ads.deliver(0);
    }
    // Makes the count observable, so the callbacks' increments can't be dropped as unused.
    benchmark::DoNotOptimize(listener->calls);
}
BENCHMARK(BM_LoadShowComplete);

} // namespace

BENCHMARK_MAIN();
