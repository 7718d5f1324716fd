/*
 * Adds the three splash component types to the caller's registry; a further splash component needs
 * its own line here.
 */
#include "splash/registerSplashComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "splash/SimpleSplashScreen.hpp"
#include "splash/TextureVideo.hpp"
#include "splash/VideoSplashScreen.hpp"

namespace hh {

void registerSplashComponents(ComponentRegistry& registry) {
    registry.add<SimpleSplashScreen>();
    registry.add<VideoSplashScreen>();
    registry.add<TextureVideo>();
}

} // namespace hh
