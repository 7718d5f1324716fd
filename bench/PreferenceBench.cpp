// Cost of the preference store's two paths: a write is a committed, fsync'ed SQLite
// transaction; a read is a lookup in the copy kept in memory.
#include "platform/prefs/PreferenceStore.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

// A store in a fresh folder under the temporary folder (set TMPDIR to measure another disk).
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hillhaul-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        store_.emplace(hh::PreferenceStore::openFile(folder_ / "progress.db"));
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    hh::PreferenceStore& store() { return *store_; }

private:
    std::filesystem::path folder_;
    std::optional<hh::PreferenceStore> store_;
};

void writeIntToFile(benchmark::State& state) {
    BenchStore bench;
    int value = 0;
    for (auto _ : state) {
        if (!bench.store().writeInt("Coins", ++value)) state.SkipWithError("a write failed");
    }
}
BENCHMARK(writeIntToFile)->UseRealTime();

void readIntFromMemoryCopy(benchmark::State& state) {
    BenchStore bench;
    for (int i = 0; i < 100; ++i) {
        if (!bench.store().writeInt("Key" + std::to_string(i), i))
            state.SkipWithError("a write failed");
    }
    if (!bench.store().writeInt("Coins", 1400)) state.SkipWithError("a write failed");
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store().readInt("Coins"));
}
BENCHMARK(readIntFromMemoryCopy);

} // namespace

BENCHMARK_MAIN();
