/*
 * Polls the run every frame until its outcome reads as finished, then turns the outcome time into
 * stars, draws them and hands them on as the level's record. The start draws zero stars, so the
 * row is reset before any result.
 */
#include "level/LevelMedal.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/LevelRecord.hpp"
#include "progress/ProgressKeys.hpp"
#include "progress/StarRow.hpp"

namespace hh {

void LevelMedal::describeFields(Fields& f) {
    f.field<&LevelMedal::par>(*this).field<&LevelMedal::manager>(*this).field<&LevelMedal::stars>(
        *this);
}

void LevelMedal::onStart() {
    if (!manager) manager = scene().findComponent<ItemManager>();
    showStars(stars, 0);
}

void LevelMedal::onFrame() {
    if (awarded_ || !manager || manager->outcome() != LevelOutcome::Finished) return;
    // Latched first, so the stars are worked out and stored a single time although the outcome
    // stays finished.
    awarded_ = true;
    const double seconds = manager->outcomeTime();
    earned_ = starsForTime(seconds, par);
    showStars(stars, earned_);
    PreferenceStore& store = engine().prefs();
    const int level = store.readInt(keys::kLevelID);
    if (earned_ == 0 || level <= 0) return;
    // A store that cannot save logs it; the medal still shows.
    (void)LevelRecord::keep(store, level, earned_, tenthsOf(seconds));
}

} // namespace hh
