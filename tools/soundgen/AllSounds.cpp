/*
 * Calls each listed maker once and collects the sounds in list order.
 */
#include "Sounds.hpp"

namespace soundgen {

std::vector<Sound> allSounds() {
    // Makers must all have the type Sound(), or the braced list fails to deduce.
    std::vector<Sound> all;
    for (auto make : {engineLoop, horn, airBrake, reverseBeeper, gearShift, crash, coin, fuel,
                      alarm, uiClick, ambientLoop, gravelCrunch, mudSquelch, waterSplash, rockSkid})
        all.push_back(make());
    return all;
}

} // namespace soundgen
