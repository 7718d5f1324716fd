/*
 * Loads a banner when the component starts and shows it once the load reports success. Creation
 * settles the ad unit id that both requests use, so it has to come before the start. The service
 * answers each request through a fresh set of callbacks, which lead back to the handlers here.
 */
#include "ads/BannerAds.hpp"

#include "ads/AdsPlatform.hpp"
#include "ads/adsListenerOf.hpp"
#include "ads/bannerPositionField.hpp"
#include "platform/core/Log.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void BannerAds::describeFields(Fields& f) {
    f.field<&BannerAds::_loadBannerButton>(*this)
        .field<&BannerAds::_showBannerButton>(*this)
        .field<&BannerAds::_hideBannerButton>(*this);
    bannerPositionField(f, "_bannerPosition", _bannerPosition);
    f.field<&BannerAds::_androidAdUnitId>(*this)
        .field<&BannerAds::_iOsAdUnitId>(*this)
        .field<&BannerAds::_adUnitId>(*this);
    f.operation<&BannerAds::LoadBanner>(*this)
        .operation<&BannerAds::ShowBannerAd>(*this)
        .operation<&BannerAds::HideBannerAd>(*this);
}

void BannerAds::onCreate() {
    const PlatformIds& ids = engine().ads().ids().banner;
    // The two platform ids are filled first, because the choice of _adUnitId below reads them.
    if (_androidAdUnitId.empty()) _androidAdUnitId = ids.android;
    if (_iOsAdUnitId.empty()) _iOsAdUnitId = ids.ios;
    // A banner with no placement of its own takes this platform's, as the interstitial does.
    if (_adUnitId.empty()) _adUnitId = runsOnIos() ? _iOsAdUnitId : _androidAdUnitId;
}

void BannerAds::onStart() {
    // The position is set before the load, since a successful load goes straight on to showing the
    // banner.
    engine().ads().setBannerPosition(_bannerPosition);
    LoadBanner();
}

BannerCallbacks BannerAds::callbacks() {
    BannerCallbacks cb;
    cb.owner = adsListenerOf<const AdsListener>(*this);
    // Each lambda keeps its own copy of this Ref, so it does not depend on a local that is gone
    // once callbacks() returns.
    Ref<BannerAds> self(this);
    cb.loaded = [self] { self->OnBannerLoaded(); };
    cb.error = [self](const std::string& message) { self->OnBannerError(message); };
    cb.shown = [self] { self->OnBannerShown(); };
    cb.hidden = [self] { self->OnBannerHidden(); };
    cb.clicked = [self] { self->OnBannerClicked(); };
    return cb;
}

void BannerAds::LoadBanner() {
    engine().ads().loadBanner(_adUnitId, callbacks());
}

void BannerAds::ShowBannerAd() {
    engine().ads().showBanner(_adUnitId, callbacks());
}

void BannerAds::HideBannerAd() {
    engine().ads().hideBanner(false);
}

void BannerAds::OnBannerLoaded() {
    logLine("Banner loaded");
    // A load asked for through the LoadBanner operation therefore also ends in a show, not only
    // the one from onStart.
    ShowBannerAd();
}

void BannerAds::OnBannerError(const std::string& message) {
    logLine("Banner Error: " + printable(message));
}

// Buttons that were never set are skipped, so a scene may leave out any of the three.
void BannerAds::onDestroyed() {
    // A button destroyed first (its scene going) took its handlers with it.
    for (Ref<Button>* button : {&_loadBannerButton, &_showBannerButton, &_hideBannerButton})
        if (*button) (*button)->clearHandlers();
}

} // namespace hh
