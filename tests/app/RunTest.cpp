// The headless run's contract with its observers: the order of their calls at each frame and
// at the end, and how an observer's exit code or its "done" ends the run.
#include "app/Run.hpp"
#include "app/registerAllComponents.hpp"
#include "platform/engine/Engine.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hh::test {
namespace {

/// Writes each call it gets, with its name, into a shared journal.
class Journaled : public RunObserver {
public:
    // The journal is held by reference, so it must outlive the observer. The fixture keeps it as a
    // member because the observers are moved into the run, and the tests read the calls after
    // those observers are out of reach.
    Journaled(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    int failAfterFrame = 0;             ///< the frame whose afterFrame ends the run; 0: none
    int doneAfterFrame = 0;             ///< the frame after which it is done; 0: never
    std::optional<ExitCode> finishWith; ///< what its finish gives

    void configure(EngineConfig&) override { say("configure"); }
    void opened(const RunBackends& backends) override {
        // A headless run is expected to log the plain "opened", so the text also checks that no
        // renderer was handed over.
        say(backends.renderer ? "opened with GL" : "opened");
    }
    void stageEnded(std::string_view stage) override { say("stage " + std::string(stage)); }
    void started(Engine& engine) override { say("started in " + engine.activeSceneName()); }
    void afterInput(Engine& engine) override {
        // The number comes from the engine's own clock, not from the run's frame argument, so the
        // expected journal also proves that the two counts agree.
        say("input " + std::to_string(engine.time().frame));
    }
    void beforeFrame(int frame) override {
        frame_ = frame;
        say("before " + std::to_string(frame));
    }
    std::optional<ExitCode> afterFrame(Engine&, int frame) override {
        say("after " + std::to_string(frame));
        // Frames count from 1, so the default of 0 matches no frame and the run goes on.
        if (frame == failAfterFrame) return ExitCode::PictureNotWritten;
        return {};
    }
    // Relies on beforeFrame having stored the current frame. With doneAfterFrame = 3 it turns true
    // once frame 3 has begun and stays true after that; the first test keeps 0, which holds it
    // false.
    bool done() const override { return doneAfterFrame > 0 && frame_ >= doneAfterFrame; }
    std::optional<ExitCode> finish(Engine&) override {
        say("finish");
        return finishWith;
    }

private:
    void say(const std::string& what) { journal_.push_back(name_ + ": " + what); }

    std::string name_;
    std::vector<std::string>& journal_;
    int frame_ = 0;
};

class RunContract : public ::testing::Test {
protected:
    RunOptions options(int frames) {
        // The stream is a temporary, closed at the end of this statement, so the scene is fully on
        // disk before a run reads it. The file's name without its extension is what the journal
        // shows as the scene: "started in empty".
        std::ofstream(folder_.path() / "empty.json") << R"({"objects": []})";
        RunOptions o;
        o.headless = true;
        o.sceneFile = folder_.path() / "empty.json";
        o.dataDir = folder_.path() / "data";
        o.frames = frames;
        return o;
    }
    /// Runs `frames` frames with observers A and B, set up by `tune`.
    ExitCode run(int frames, const std::function<void(Journaled&, Journaled&)>& tune = {}) {
        auto a = std::make_unique<Journaled>("A", journal_);
        auto b = std::make_unique<Journaled>("B", journal_);
        // Must come before the moves below, which leave a and b null.
        if (tune) tune(*a, *b);
        RunObserverList list;
        list.push_back(std::move(a));
        list.push_back(std::move(b));
        hh::Run r(options(frames), std::move(list));
        return r.run(registerAllComponents(), HILLHAUL_ASSETS_DIR);
    }

    TempFolder folder_;
    // Gathers the calls of both observers in one sequence, which is what makes their relative
    // order testable. It is not emptied between runs within a test.
    std::vector<std::string> journal_;
};

TEST_F(RunContract, ObserversAreCalledInTheirOrderEachFrameAndBackwardsAtTheEnd) {
    EXPECT_EQ(run(2), ExitCode::Done);
    const std::vector<std::string> expected = {
        "A: configure",
        "B: configure",
        "A: stage store and sound",
        "B: stage store and sound",
        "A: opened",
        "B: opened",
        "A: stage engine and scene",
        "B: stage engine and scene",
        "A: started in empty",
        "B: started in empty",
        "A: before 1",
        "B: before 1",
        "A: input 1",
        "B: input 1",
        "A: after 1",
        "B: after 1",
        "A: before 2",
        "B: before 2",
        "A: input 2",
        "B: input 2",
        "A: after 2",
        "B: after 2",
        "B: finish",
        "A: finish",
    };
    EXPECT_EQ(journal_, expected);
}

TEST_F(RunContract, AnExitCodeEndsTheRunAtOnceAndADoneObserverEndsItsFrames) {
    // A is called before B, so its code at frame 2 stops even B's afterFrame for that frame, and
    // neither observer gets a finish.
    EXPECT_EQ(run(5, [](Journaled& a, Journaled&) { a.failAfterFrame = 2; }),
              ExitCode::PictureNotWritten);
    EXPECT_EQ(journal_.back(), "A: after 2") << "nothing runs after the code";

    // Without this the second run's counts would include the first run's calls.
    journal_.clear();
    // B is done after frame 3 of the 9 asked for. Frame 3 is still completed for A, frame 4 never
    // begins, and the result is Done rather than a failure.
    EXPECT_EQ(run(9, [](Journaled&, Journaled& b) { b.doneAfterFrame = 3; }), ExitCode::Done);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "A: after 3"), 1);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "A: before 4"), 0);
    EXPECT_EQ(journal_.back(), "A: finish") << "a run that is done still ends its observers";
}

TEST_F(RunContract, EveryObserverFinishesAndTheFirstFailedEndGivesTheCode) {
    // Ends are called backwards, so B's NotSaved comes first and is kept; A's later
    // SoundNotWritten does not replace it.
    EXPECT_EQ(run(2,
                  [](Journaled& a, Journaled& b) {
                      a.finishWith = ExitCode::SoundNotWritten;
                      b.finishWith = ExitCode::NotSaved;
                  }),
              ExitCode::NotSaved);
    EXPECT_EQ(journal_.back(), "A: finish") << "a failed end leaves the others' ends written";
}

TEST_F(RunContract, ASceneThatCannotLoadEndsTheRunBeforeAnyFrame) {
    auto a = std::make_unique<Journaled>("A", journal_);
    RunObserverList list;
    list.push_back(std::move(a));
    RunOptions o = options(3);
    // Replaces the valid scene path from options() with a file that was never written.
    o.sceneFile = folder_.path() / "missing.json";
    hh::Run r(o, std::move(list));
    EXPECT_EQ(r.run(registerAllComponents(), HILLHAUL_ASSETS_DIR), ExitCode::SceneRefused);
    // The journal stops between opening and the "engine and scene" stage, so neither started nor
    // finish is called.
    EXPECT_EQ(journal_.back(), "A: opened") << "no observer starts";
}

} // namespace
} // namespace hh::test
