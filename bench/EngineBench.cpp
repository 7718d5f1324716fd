// The engine's own costs: one frame over many components, and building a large scene.
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <sstream>

namespace hh {
namespace {

/// A component with the work a typical one does in a frame: read and write a little state.
struct Ticker : Component {
    static constexpr std::string_view kType = "Ticker";
    float value = 0;
    void describeFields(Fields& f) override { f.field("value", value); }
    void onFrame() override { value += engine().time().frameTime(); }
    void onPhysicsStep() override { value *= 0.999f; }
};

/// Takes frame calls and nothing else.
struct FrameOnly : Component {
    float value = 0;
    void onFrame() override { value += 1.0f; }
};

/// Overrides no call at all: plain state that other components read.
struct Idle : Component {
    float value = 0;
};

/// Takes only its start call.
struct StartOnly : Component {
    bool started = false;
    void onStart() override { started = true; }
};

ComponentRegistry benchRegistry() {
    ComponentRegistry r = registerAllComponents();
    r.add<Ticker>();
    return r;
}

EngineConfig benchConfig() {
    EngineConfig c;
    c.assetsDir = HILLHAUL_ASSETS_DIR;
    return c;
}

/// Times whole frames once every component has started, per component of `count`.
void timeFrames(benchmark::State& state, Engine& engine, int count) {
    engine.step(2); // starts done
    for (auto _ : state)
        engine.runFrame(1.0f / 60.0f);
    state.counters["ns per component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(benchConfig(), benchRegistry());
    for (int i = 0; i < count; ++i)
        engine.scene().createObject("o").addComponent<Ticker>();
    timeFrames(state, engine, count);
}
BENCHMARK(FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// One frame where a tenth of the components take frame calls; the rest take nothing, or
/// only their start call.
void FrameLoopTenthTakeFrames(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(benchConfig(), benchRegistry());
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine.scene().createObject("o");
        if (i % 10 == 0)
            o.addComponent<FrameOnly>();
        else if (i % 2 == 0)
            o.addComponent<Idle>();
        else
            o.addComponent<StartOnly>();
    }
    timeFrames(state, engine, count);
}
BENCHMARK(FrameLoopTenthTakeFrames)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::string bigScene(int objects) {
    std::ostringstream s;
    s << "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
        if (i) s << ",";
        s << "{\"id\": \"o" << i << "\", \"name\": \"Object " << i << "\"";
        if (i % 10) s << ", \"parent\": \"o" << (i - i % 10) << "\"";
        s << ", \"position\": [" << i << ", 0, 1], \"rotation\": [0, " << (i % 360) << ", 0]"
          << ", \"components\": [{\"type\": \"Ticker\", \"fields\": {\"value\": " << i << "}}]}";
    }
    s << "]}";
    return s.str();
}

void SceneLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string text = bigScene(count);
    Engine engine(benchConfig(), benchRegistry());
    for (auto _ : state) {
        Status s = engine.loadSceneTextNow(text, "Big");
        if (!s) state.SkipWithError(s.error().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SceneLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
