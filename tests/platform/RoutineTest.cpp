/*
 * Checks when routines run and resume relative to the frames of a scene, and what ends them early.
 * Runner offers a small routine for each kind of wait and logs the steps with their frame numbers,
 * so a test can compare the log with the timing it expects. Starting a routine runs it up to its
 * first wait inside the call; after that the scene resumes it as frames pass.
 */
#include <string>
#include <vector>

#include "support/TestScene.h"

namespace tuvelo {
namespace {

/// Each routine writes what it did into `log`, tagged with the frame it happened in.
class Runner : public Component {
public:
    std::vector<std::string> log;

    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(GetScene().GetTime().frameCount));
    }

    Routine Seconds(float s) {
        Note("begin");
        co_await WaitForSeconds(s);
        Note("after");
    }
    Routine EndOfFrame() {
        Note("begin");
        co_await WaitForEndOfFrame();
        Note("eof");
        co_await WaitForEndOfFrame();
        Note("eof");
    }
    Routine Frames(int n) {
        co_await WaitForFrames(n);
        Note("frames");
    }
    Routine Until(const bool* flag) {
        // Captures the pointer, not the value, so a later change of the flag is seen; the flag
        // must outlive the wait.
        co_await WaitUntil([flag] { return *flag; });
        Note("until");
    }
    Routine Child() {
        Note("child");
        co_await WaitForFrames(2);
        Note("child done");
    }
    Routine Parent() {
        Note("parent");
        co_await Child();
        Note("parent done");
    }
    Routine Forever(int* destroyedLocals) {
        // The guard lives in the routine's own frame, and since the loop never ends, its
        // destructor runs only when the routine is destroyed from outside.
        struct Guard {
            int* counter;
            ~Guard() { ++*counter; }
        } guard{destroyedLocals};
        for (;;) {
            co_await WaitForFrames(1);
            Note("tick");
        }
    }

protected:
    void LateUpdate() override { Note("late"); }
};

class Routines : public test::SceneTest {
protected:
    Runner* runner = scene->CreateObject("runner")->AddComponent<Runner>();
    // Bound after runner is set, as members initialize in declaration order, and valid only while
    // the runner component exists.
    std::vector<std::string>& log = runner->log;
    std::vector<std::string> WithoutLate() const {
        std::vector<std::string> out;
        for (auto& l : runner->log) {
            if (l.rfind("late", 0) != 0)
                out.push_back(l);
        }
        return out;
    }
};

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
    runner->StartRoutine(runner->Seconds(1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
}

TEST_F(Routines, ScaledSecondsStandStillWhileTimeScaleIsZero) {
    runner->StartRoutine(runner->Seconds(0.5f));
    // Steps of 0.05 give 5 frames here, 40 while time stands still and 5 more afterwards, so the
    // half second of game time is complete at frame 50.
    scene->RunFor(0.25f, 0.05f);
    scene->GetTime().timeScale = 0;
    scene->RunFor(2.0f, 0.05f);
    EXPECT_EQ(WithoutLate(), (std::vector<std::string>{"begin@0"}));
    scene->GetTime().timeScale = 1;
    scene->RunFor(0.25f, 0.05f);
    EXPECT_EQ(WithoutLate().back(), "after@50");
}

TEST_F(Routines, AZeroWaitResumesOnTheNextFrameNeverInsideTheCall) {
    Frame();
    runner->StartRoutine(runner->Seconds(0.0f));
    EXPECT_EQ(WithoutLate(), (std::vector<std::string>{"begin@1"}));
    Frame();
    EXPECT_EQ(WithoutLate().back(), "after@2");
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Frame();
    log.clear();
    class Starter : public Component {
    public:
        Runner* runner = nullptr;

    protected:
        void Update() override {
            // Starts the routine from Update, once, so the first wait is asked for before
            // LateUpdate of frame 2.
            if (!_done)
                runner->StartRoutine(runner->EndOfFrame());
            _done = true;
        }
        bool _done = false;
    };
    auto* starter = scene->CreateObject("starter")->AddComponent<Starter>();
    starter->runner = runner;
    scene->RunFor(3.0f / 60.0f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"begin@2", "late@2", "eof@2", "late@3", "eof@3", "late@4"}))
        << "end of frame comes after LateUpdate; asked again there, it means the next frame";
}

TEST_F(Routines, FramesAndConditions) {
    bool flag = false;
    runner->StartRoutine(runner->Frames(3));
    runner->StartRoutine(runner->Until(&flag));
    scene->RunFor(5.0f / 60.0f);
    // Five frames have passed with the condition false, so it is first seen true in frame 6.
    flag = true;
    Frame();
    EXPECT_EQ(WithoutLate(), (std::vector<std::string>{"frames@3", "until@6"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    RoutineHandle h = runner->StartRoutine(runner->Parent());
    EXPECT_TRUE(h.IsRunning());
    // The child waits from frame 0 to frame 2, and the parent goes on in that same frame, which
    // also ends the handle's routine.
    scene->RunFor(3.0f / 60.0f);
    EXPECT_EQ(WithoutLate(),
              (std::vector<std::string>{"parent@0", "child@0", "child done@2", "parent done@2"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, StopDeactivationAndDestructionEndRoutinesWithoutResuming) {
    int destroyedLocals = 0;
    RoutineHandle stopped = runner->StartRoutine(runner->Forever(&destroyedLocals));
    Frame();
    runner->StopRoutine(stopped);
    EXPECT_EQ(destroyedLocals, 1) << "stopping destroys the frame and its locals";
    EXPECT_FALSE(stopped.IsRunning());

    runner->StartRoutine(runner->Forever(&destroyedLocals));
    runner->Object().SetActive(false);
    EXPECT_EQ(destroyedLocals, 2);
    runner->Object().SetActive(true);
    const auto ticks = WithoutLate().size();
    scene->RunFor(0.1f);
    EXPECT_EQ(WithoutLate().size(), ticks) << "reactivation does not bring it back";

    runner->StartRoutine(runner->Forever(&destroyedLocals));
    scene->Destroy(&runner->Object());
    // Destruction is carried out at the end of the frame, so the third guard is counted only after
    // this one.
    Frame();
    EXPECT_EQ(destroyedLocals, 3);
    EXPECT_EQ(scene->Routines().RunningCount(), 0u);
}

TEST_F(Routines, AnInactiveComponentCannotStartOne) {
    runner->Object().SetActive(false);
    LogCapture capture;
    RoutineHandle h = runner->StartRoutine(runner->Seconds(1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains("'runner' is not active"));
    EXPECT_TRUE(log.empty());
}

/// A routine whose body disables its own owner: it stops at its next wait.
class SelfStopper : public Component {
public:
    int resumed = 0;
    Routine Run() {
        // Turning the owner off does not cut the body short: the next line still runs, making
        // resumed 1, and the routine ends at the wait before the second increment.
        Object().SetActive(false);
        ++resumed;
        co_await WaitForFrames(1);
        ++resumed;
    }
};

TEST_F(Routines, ARoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
    auto* s = scene->CreateObject("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    scene->RunFor(0.1f);
    EXPECT_EQ(s->resumed, 1);
    EXPECT_EQ(scene->Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace tuvelo
