/*
 * Reads a JSON list of steps into a script and replays it on a running level, as pointer presses
 * and window actions. Loading checks the form of each step, while object paths and window action
 * names are looked up only when their step runs, so a wrong one throws in the middle of play. A
 * press goes from scene path to collider centre, to screen point, to the pointer device of the
 * bed's runtime. Game time moves only through Step, which makes a replay a fixed sequence of
 * frames.
 */
#include "tests/game/content/LevelScript.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/input/PointerDevice.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateBase.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/ITaskTarget.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "tests/game/level/LevelScreen.h"

namespace Quorvane::Testing
{
namespace
{

std::runtime_error ScriptError(const std::string& name, const std::string& what)
{
    return std::runtime_error("Level script " + name + ": " + what);
}

// The keys are tried in the order press, ground, window, and the first one present decides the
// kind; a step holding both "press" and "ground" is read as a press.
LevelScriptStep ReadStep(const std::string& name, const nlohmann::json& step)
{
    LevelScriptStep read;
    if (step.contains("press"))
    {
        read.Kind = LevelScriptStep::EKind::Press;
        read.Target = step.at("press").get<std::string>();
    }
    else if (step.contains("ground"))
    {
        const auto& point = step.at("ground");
        read.Kind = LevelScriptStep::EKind::Ground;
        read.Point = {point.at(0).get<float>(), point.at(1).get<float>()};
    }
    else if (step.contains("window"))
    {
        read.Kind = LevelScriptStep::EKind::Window;
        read.Target = step.at("window").get<std::string>();
    }
    else
    {
        throw ScriptError(name,
                          "a step is neither a press, a ground press nor a window action: " + step.dump());
    }
    // A step without "wait" gets 0 frames. A negative count is refused here, before it could reach
    // Step.
    read.Wait = step.value("wait", 0);
    if (read.Wait < 0)
    {
        throw ScriptError(name, "a step waits a negative number of frames: " + step.dump());
    }
    return read;
}

}  // namespace

LevelScript LevelScript::Load(const std::string& name)
{
    std::ifstream file(std::string(QUORVANE_GAME_TESTS_DIR) + "/content/scripts/" + name + ".json");
    if (!file)
    {
        throw ScriptError(name, "no such script");
    }
    LevelScript script{name, {}};
    try
    {
        const nlohmann::json text = nlohmann::json::parse(file);
        for (const auto& step : text.at("steps"))
        {
            script.Steps.push_back(ReadStep(name, step));
        }
    }
    catch (const nlohmann::json::exception& error)
    {
        // Malformed JSON, a missing "steps" and a value of the wrong type all arrive here and
        // leave as std::runtime_error with the script's name. Errors thrown by ReadStep itself are
        // not JSON exceptions and pass through unchanged.
        throw ScriptError(name, error.what());
    }
    return script;
}

LevelScriptPlayer::LevelScriptPlayer(GameBed& bed, Scopes::GameplayScope& level) : _bed(bed), _level(level) {}

void LevelScriptPlayer::Play(const LevelScript& script, int delay)
{
    for (const LevelScriptStep& step : script.Steps)
    {
        // Window actions get no delay, so the extra time grows with the number of presses alone: a
        // delay of 600 over two presses and one window action adds 1200 frames.
        if (step.Kind != LevelScriptStep::EKind::Window)
        {
            Step(delay);
        }
        Play(step);
    }
}

void LevelScriptPlayer::Play(const LevelScriptStep& step)
{
    switch (step.Kind)
    {
        case LevelScriptStep::EKind::Press:
            Press(step.Target);
            break;
        case LevelScriptStep::EKind::Ground:
            PressAt({step.Point.X, step.Point.Y, 0.0f});
            break;
        case LevelScriptStep::EKind::Window:
            RunWindowAction(step.Target);
            break;
    }
    // The wait comes after the action, on top of the two frames a press takes: a press with a wait
    // of 30 uses 32 frames, a window action with the same wait 30.
    Step(step.Wait);
}

void LevelScriptPlayer::PressAt(const Engine::Vector3& world)
{
    const auto resolver = _level.Resolver();
    PressAtScreen(LevelScreenPoint(*resolver->Resolve<Engine::Application>(),
                                   *resolver->Resolve<Services::CoreGameCameraService>(), world));
}

void LevelScriptPlayer::PressAtScreen(Engine::Vector2 screen)
{
    Engine::PointerDevice& pointer = _bed.Runtime.GetPointer();
    // The press and the release each get a frame of their own, so the game sees the pointer down
    // before it sees it up.
    pointer.Press(screen);
    Step(1);
    pointer.Release();
    Step(1);
}

void LevelScriptPlayer::Press(std::string_view path)
{
    PressAt(PressPoint(path));
}

// Walks the path one name at a time, from the scene's roots down through children: "a/b" finds the
// root "a", then its child "b". Among siblings of the same name the first is taken, with no return
// to the others if the rest of the path fails under it.
Engine::SceneObject& LevelScriptPlayer::Find(std::string_view path) const
{
    Engine::SceneObject* found = nullptr;
    std::string_view rest = path;
    while (!rest.empty())
    {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        const std::vector<Engine::SceneObject*> candidates =
            found == nullptr ? _level.GetSceneObject().GetScene()->GetRootObjects() : found->GetChildren();
        found = nullptr;
        for (Engine::SceneObject* candidate : candidates)
        {
            if (candidate->GetName() == name)
            {
                found = candidate;
                break;
            }
        }
        if (found == nullptr)
        {
            throw std::runtime_error("The level has no object " + std::string(path));
        }
    }
    if (found == nullptr)
    {
        throw std::runtime_error("An empty scene path names no object");
    }
    return *found;
}

Engine::Vector3 LevelScriptPlayer::PressPoint(std::string_view path) const
{
    Engine::SceneObject& object = Find(path);
    const Engine::SceneObject* pressed = &object;
    for (Services::ITaskTarget* target :
         _level.Resolver()->Resolve<Entities::ObjectService>()->GetAllTaskTargets())
    {
        if (&target->GetSceneObject() == &object)
        {
            // A task target is pressed on its current state's object, so the same path can lead to
            // another collider once the state changes. The reference cast throws std::bad_cast if
            // the state is not a StateBase.
            pressed = &dynamic_cast<Entities::StateController::States::StateBase&>(
                           target->GetStateController().GetCurrentState())
                           .GetSceneObject();
            break;
        }
    }
    const auto* collider = pressed->GetComponent<Engine::Collider2D>();
    if (collider == nullptr)
    {
        throw std::runtime_error("Nothing can be pressed at " + std::string(path) + ": " +
                                 pressed->GetScenePath() + " has no collider");
    }
    return collider->GetBounds().Center;
}

void LevelScriptPlayer::Step(int frames)
{
    _bed.Step(frames);
    _frames += frames;
}

void LevelScriptPlayer::RunWindowAction(const std::string& action)
{
    const auto windows = _level.Resolver()->Resolve<UI::CoreGame::CoreGameWindowManager>();
    auto window = [&]<class TWindow>() -> TWindow&
    {
        TWindow* open = windows->template TryGetWindow<TWindow>().Get();
        if (open == nullptr)
        {
            throw std::runtime_error("No window is open for the action " + action);
        }
        return *open;
    };
    if (action == "extra-time.buy")
    {
        // The task is not awaited, so the script goes straight on to this step's wait.
        window.template operator()<UI::CoreGame::ExtraTimeWindow>().Buy().Forget();
    }
    else if (action == "extra-time.close")
    {
        window.template operator()<UI::CoreGame::ExtraTimeWindow>().Close().Forget();
    }
    else if (action == "pause.resume")
    {
        window.template operator()<UI::CoreGame::PauseWindow>().Resume().Forget();
    }
    else
    {
        throw std::runtime_error("No such window action: " + action);
    }
}

}  // namespace Quorvane::Testing
