// Pickups (coins, fuel) and the cargo drop-off zone.
#include "level/AwardTrigger.hpp"
#include "level/Item.hpp"
#include "level/ItemTrigger.hpp"
#include "level/LevelWorld.hpp"

#include <gtest/gtest.h>

namespace hh::test {
namespace {

/// A second collider tagged "Player" on the truck's front, entering with the first.
const std::string kBumper =
    R"({"id": "bumper", "name": "Bumper", "tag": "Player", "parent": "truck", "position": [0.5, 0, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]})";
// With playOnAwake off, the play count holds only what the pickup itself triggers.
const std::string kDing =
    R"({"id": "ding", "name": "Ding", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]})";

TEST(AwardTrigger, PaysOnceAndVanishes) {
    struct Case {
        const char* what;
        const char* fields;
        int coins;
        int fuel;
        int dings;
    };
    // Coins go from 1000 to 1250 and leave the fuel at 101. The fuel pickup sets the tank to 100
    // instead of adding to it, so 101 drops to 100 and the balance stays at 1000. The silent case
    // has the sound object in the scene too, but never refers to it.
    for (Case c :
         {Case{"coins, silent", R"("awardScore": 250)", 1250, 101, 0},
          Case{"coins with a sound",
               R"("awardScore": 250, "playAudio": true, "awardAudioSource": {"object": "ding"})",
               1250, 101, 1},
          Case{"fuel above a full tank", R"("itemType": "FualAward")", 1000, 100, 0}}) {
        SCOPED_TRACE(c.what);
        LevelWorld w;
        ASSERT_TRUE(w.prefs().writeInt("Coins", 1000));
        // The bumper gives the truck a second "Player" collider, so the zone is entered twice;
        // paying per collider would give 1500.
        w.load(levelScene(
            kBumper + ",\n" + kDing + ",\n" +
            zone("Pickup", 0,
                 std::string(R"({"type": "AwardTrigger", "fields": {)") + c.fields + "}}")));
        w.run().TotalFuel = 101; // as after a drop-off
        // The long interval keeps the fuel from ticking down while the truck drives, so the exact
        // amounts can be compared.
        w.run().FualInterval = 100;
        w.world.step();
        w.push(10);
        w.world.simulate(2);
        EXPECT_EQ(w.prefs().readInt("Coins"), c.coins) << "saved at once, paid once";
        EXPECT_EQ(w.text("Score"), std::to_string(c.coins));
        EXPECT_EQ(w.run().TotalFuel, c.fuel);
        EXPECT_EQ(w.object("Ding").component<AudioSource>()->playCount(), c.dings);
        EXPECT_FALSE(w.scene().findComponent<AwardTrigger>()) << "the pickup is gone";
    }
}

TEST(AwardTrigger, OtherBodiesPassThrough) {
    LevelWorld w;
    const std::string cargo =
        R"({"id": "cargo", "name": "Cargo", "tag": "Item", "position": [-3, 0, 0], "components": [
            {"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "BoxCollider"}]})";
    w.load(levelScene(cargo + ",\n" + zone("Pickup", 0, R"({"type": "AwardTrigger"})")));
    w.world.step();
    // From -3 at speed 10, one second carries the crate to about 7. Ending beyond 3 shows that it
    // crossed the pickup at 0 without being stopped.
    w.object("Cargo").component<RigidBody>()->setVelocity({10, 0, 0});
    w.world.simulate(1);
    EXPECT_GT(w.object("Cargo").transform().position().x, 3);
    EXPECT_TRUE(w.scene().findComponent<AwardTrigger>());
    EXPECT_EQ(w.run().TotalScore, 0);
}

// Both crates carry the "Item" tag and start inside the zone at 0, but only the first has an Item
// component. The tag alone must not pay.
const std::string kCrates =
    R"({"id": "cargo", "name": "Cargo", "tag": "Item", "components": [
        {"type": "RigidBody", "fields": {"useGravity": false}}, {"type": "BoxCollider"},
        {"type": "Item", "fields": {"score": 5}}]},
      {"id": "plain", "name": "Plain", "tag": "Item", "position": [0, 0, 0.8], "components": [
        {"type": "RigidBody", "fields": {"useGravity": false}},
        {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}}]})";

TEST(ItemTrigger, CargoPaysOnEnteringOncePerHold) {
    LevelWorld w;
    w.load(levelScene(kCrates + ",\n" + zone("DropOff", 0, R"({"type": "ItemTrigger"})")));
    RigidBody& cargo = *w.object("Cargo").component<RigidBody>();
    Item& item = *w.object("Cargo").component<Item>();
    // At speed 10, 0.3 s moves the crate about 3 units out of the zone and the same time brings it
    // back. Clearing the velocity at the end leaves it resting inside.
    auto outAndBack = [&] {
        cargo.setVelocity({10, 0, 0});
        w.world.simulate(0.3f);
        cargo.setVelocity({-10, 0, 0});
        w.world.simulate(0.3f);
        cargo.setVelocity({0, 0, 0});
    };
    w.world.step(2);
    EXPECT_EQ(w.run().TotalScore, 5)
        << "the item starts inside; the crate without Item pays nothing";
    EXPECT_TRUE(item.taken);
    w.world.simulate(3);
    EXPECT_EQ(w.run().TotalScore, 5) << "staying inside pays nothing more";
    outAndBack();
    EXPECT_EQ(w.run().TotalScore, 5) << "back inside during the hold";
    // The first re-entry came after about 3.6 s, still within the hold; these 7 s take it past the
    // end. The hold running out only clears taken: a crate that stays inside earns nothing until
    // it leaves and enters again.
    w.world.simulate(7);
    EXPECT_FALSE(item.taken) << "the hold ran out";
    EXPECT_EQ(w.run().TotalScore, 5);
    outAndBack();
    EXPECT_EQ(w.run().TotalScore, 10);
    EXPECT_EQ(w.prefs().readInt("Coins"), 10);
    // Cargo must not sound the alarm; that belongs to the truck, as the next test shows.
    EXPECT_EQ(w.world.engine().scene().findComponent<ItemManager>()->Alarm->playCount(), 0);
}

TEST(ItemTrigger, TheTruckGetsFuelAndTheAlarm) {
    LevelWorld w;
    w.load(levelScene(zone("DropOff", 0, R"({"type": "ItemTrigger"})")));
    w.run().TotalFuel = 20;
    w.run().FualInterval = 100;
    w.world.step();
    w.push(10);
    w.world.simulate(2);
    // The drop-off sets the tank to 101 whatever was left, here 20, which is one more than the
    // fuel pickup gives. The truck earns no score for it.
    EXPECT_EQ(w.run().TotalFuel, 101);
    EXPECT_EQ(w.run().Alarm->playCount(), 1);
    EXPECT_EQ(w.run().TotalScore, 0);
}

} // namespace
} // namespace hh::test
