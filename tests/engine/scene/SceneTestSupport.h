#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Testing
{

// Collects "label.Hook" lines from the recording components below. Declare it before the Runtime
// so that it outlives the destroy hooks the runtime's end runs.
struct Journal
{
    std::vector<std::string> Lines;

    void Add(const std::string& label, const char* hook) { Lines.push_back(label + "." + hook); }
    // The lines so far, clearing the journal.
    std::vector<std::string> Take() { return std::exchange(Lines, {}); }
};

// Records every lifecycle hook except the per-frame ones, so it never joins the update lists.
class Recorder : public Component
{
public:
    Recorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    const std::string& Label() const { return _label; }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override { Record(hasFocus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

protected:
    void Record(const char* hook) { _journal.Add(_label, hook); }

private:
    Journal& _journal;
    std::string _label;
};

// A recorder that also updates; `OnUpdate` runs inside its Update, after the line is recorded.
class Ticker : public Recorder
{
public:
    using Recorder::Recorder;

    void Update() override
    {
        Record("Update");
        if (OnUpdate)
        {
            // A copy, so that the action may replace or clear itself.
            auto action = OnUpdate;
            action();
        }
    }
    void LateUpdate() override { Record("LateUpdate"); }

    std::function<void()> OnUpdate;
};

// A runtime and a journal for tests that record component hooks frame by frame. The journal is
// declared first so it outlives the hooks that run while the runtime is destroyed.
class JournalSceneTest : public ::testing::Test
{
protected:
    Journal journal;
    Runtime runtime;
    SceneManager& scenes = runtime.GetSceneManager();

    void Step() { runtime.Step(0.016f); }
};

}  // namespace Engine::Testing
