// The game killed at random moments while it buys trucks and upgrades: what the player holds,
// coins plus the price of everything owned, stays the same from one start to the next.
#include "progress/ProgressKeys.hpp"
#include "road/GameRun.hpp"
#include "support/TempFolder.hpp"
#include "support/readJson.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace hh::test {
namespace {

using Json = nlohmann::json;

/// The garage's prices as the menu scene sets them.
struct Prices {
    std::vector<int> trucks, engine, speed, fuel;

    static Prices ofMainMenu() {
        const Json scene = assetJson("scenes/MainMenu.json");
        Prices p;
        for (const Json& o : scene["objects"])
            for (const Json& c : o["components"]) {
                if (c["type"] == "VehicleSelect")
                    p.trucks = c["fields"]["Values"].get<std::vector<int>>();
                if (c["type"] != "UpgradeSystem") continue;
                p.engine = c["fields"]["enginePrice"].get<std::vector<int>>();
                p.speed = c["fields"]["speedPrice"].get<std::vector<int>>();
                p.fuel = c["fields"]["fuelPrice"].get<std::vector<int>>();
            }
        return p;
    }

    /// Coins plus what was paid for the trucks owned and their upgrade levels.
    long long worth(const PreferenceStore& s) const {
        long long total = s.readInt(keys::kCoins);
        auto paid = [&](const std::vector<int>& table, std::string_view key, int truck) {
            const int level = s.readInt(familyKey(key, truck));
            for (int l = 0; l < level && l < static_cast<int>(table.size()); ++l)
                total += table[l];
        };
        for (int t = 0; t < static_cast<int>(trucks.size()); ++t) {
            if (!isYes(s, familyKey(keys::kTruck, t))) continue;
            total += trucks[t];
            paid(engine, keys::kEngine, t);
            paid(speed, keys::kSpeed, t);
            paid(fuel, keys::kFuel, t);
        }
        return total;
    }
};

constexpr int kShoppingFrames = 240;

/// Into the garage, then one purchase or browse a frame: buy the truck on display, one level
/// of each kind, the next truck, and back to the first every so often.
std::string shoppingScript() {
    std::string s = "2:click:FreeModeButton";
    const char* steps[] = {"VehicleSelect.BuyVehicle", "UpgradeSystem.EngineUpgrade",
                           "UpgradeSystem.SpeedUpgrade", "UpgradeSystem.FuelUpgrade",
                           "VehicleSelect.NextVehicle"};
    for (int frame = 3, i = 0; frame < kShoppingFrames; ++frame, ++i) {
        const bool back = i % 16 == 15;
        s += " " + std::to_string(frame) +
             ":call:" + (back ? "VehicleSelect.PrevVehicle" : steps[i % 5]);
    }
    return s;
}

/// Starts the game on `dataDir` with its output discarded; returns its process id.
pid_t startGame(const std::filesystem::path& dataDir, const std::string& script) {
    std::vector<std::string> args = {HILLHAUL_BINARY, "--headless",
                                     "--scene",       "MainMenu",
                                     "--frames",      std::to_string(kShoppingFrames),
                                     "--data-dir",    dataDir.string(),
                                     "--ui",          script};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, HILLHAUL_BINARY, &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

bool damagedFileSetAside(const std::filesystem::path& dataDir) {
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
    return false;
}

TEST(PurchaseKill, WhatThePlayerHoldsNeverChanges) {
    const Prices prices = Prices::ofMainMenu();
    ASSERT_GE(prices.trucks.size(), 3u);
    const std::string script = shoppingScript();

    // How long the game takes to start and how long a whole shopping run takes, on a store
    // like the ones below (after a first run); the kills fall in between.
    TempFolder timing;
    auto micros = [&](int frames) -> long long {
        const auto started = std::chrono::steady_clock::now();
        const GameRun run = runGame("--headless --scene MainMenu --frames " +
                                        std::to_string(frames) + " --ui '" + script + "'",
                                    timing.path());
        EXPECT_EQ(run.code, 0) << run.output;
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    };
    (void)micros(1);
    const long long startup = micros(1);
    const long long whole = std::max(micros(kShoppingFrames), startup + 1);

    std::mt19937 random(20261223);
    std::uniform_int_distribution<long long> moment(startup / 2, whole);
    constexpr int kSessions = 5, kKillsPerSession = 5;
    int purchasesSeen = 0;
    for (int session = 0; session < kSessions; ++session) {
        TempFolder data;
        // Three presses of the developer key: coins for a good many purchases.
        ASSERT_EQ(runGame("--headless --dev --scene MainMenu --frames 8 --keys '2:E 4:E 6:E'",
                          data.path())
                      .code,
                  0);
        long long held = prices.worth(savedProgress(data.path()));
        ASSERT_EQ(held, 1400 + 3 * 14000);
        for (int cut = 0; cut < kKillsPerSession; ++cut) {
            SCOPED_TRACE("session " + std::to_string(session) + " kill " + std::to_string(cut));
            const pid_t pid = startGame(data.path(), script);
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            ::kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);

            ASSERT_FALSE(damagedFileSetAside(data.path()));
            const PreferenceStore store = savedProgress(data.path());
            // A purchase is the thing and its price in one change: a kill keeps both or
            // neither, never the thing unpaid for nor the price without the thing.
            const long long now = prices.worth(store);
            EXPECT_EQ(now, held);
            if (store.readInt(keys::kCoins) < held) ++purchasesSeen;
            held = now;
        }
    }
    // The kills did not all fall before the shopping began.
    EXPECT_GT(purchasesSeen, 0);
}

} // namespace
} // namespace hh::test
