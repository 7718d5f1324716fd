/*
 * Reads the level's saved record once, at start, and fills the button from it, so a record that
 * changes later shows only when the component starts anew.
 */
#include "menu/LevelBest.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "progress/LevelRecord.hpp"
#include "progress/StarRow.hpp"

namespace hh {

void LevelBest::describeFields(Fields& f) {
    f.field<&LevelBest::level>(*this).field<&LevelBest::stars>(*this).field<&LevelBest::bestTime>(
        *this);
}

void LevelBest::onStart() {
    const LevelRecord record = LevelRecord::read(engine().prefs(), level);
    showStars(stars, record.stars);
    if (bestTime) bestTime->text = record.finished() ? tenthsText(record.tenths) : "";
}

} // namespace hh
