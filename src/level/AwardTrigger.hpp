#pragma once

#include "level/AwardItem.hpp"
#include "level/ItemManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/physics/TriggerListener.hpp"
#include "platform/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace hh {

/// A pickup: the player's truck entering it gets coins or a full tank, once, and the pickup
/// goes away at the end of the frame.
class AwardTrigger : public Component, public TriggerListener {
public:
    static constexpr std::string_view kType = "AwardTrigger";
    /// The tank after a fuel pickup.
    static constexpr std::int32_t kFullTank = 100;

    AwardItem itemType = AwardItem::CoinAward;
    Ref<ItemManager> manager;      ///< always the scene's first, taken before the first frame
    std::int32_t awardScore = 100; ///< coins paid by a coin pickup
    bool playAudio = false;        ///< whether to play awardAudioSource on pickup
    Ref<AudioSource> awardAudioSource;

    void describeFields(Fields& f) override;
    void onStart() override;
    void onTriggerEntered(const TriggerReport& report) override;

    /// Whether it has been picked up (and is going away).
    bool taken() const { return taken_; }

private:
    bool taken_ = false;
};

} // namespace hh
