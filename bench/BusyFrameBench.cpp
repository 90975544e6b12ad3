/*
 * Times one frame of the real game under load and, for reference, a bare loop with the same number
 * of walkers and state ticks. The JSON helpers write a level scene from shared counts and
 * coordinate functions; that scene and a longer level time are laid over the shipped content, and
 * BusyLevel starts a game session on the result. Start has to succeed before Frame is called,
 * because it finds the objects Frame drives, gives the first touch and plays the warm-up. Only
 * Frame runs inside the timed loop. The reference walks routes built from the same coordinates,
 * and the pair registered at the end lets the shared main print the frame's share of its budget.
 */
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchRatio.h"
#include "bench/GameSession.h"
#include "engine/assets/ContentStorage.h"
#include "engine/data/JsonParser.h"
#include "engine/input/PointerDevice.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/IStateController.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/GameStateManager.h"
#include "game/level/ITaskTarget.h"
#include "game/level/TaskService.h"
#include "game/level/Worker.h"
#include "game/save/SceneSerializationService.h"
#include "game/scopes/GameplayScope.h"

namespace
{

using Json = nlohmann::ordered_json;
using Quorvane::Services::GameStateManager;

// The busy level: a road of way points running east from home, every road point with an object
// to work on at each side (on a leaf point of its own, off the road), and a field of decorations
// north of the road whose controllers tick but take no task. Ten workers start beside home; the
// queue is kept at twenty tasks, so ten of them wait while the crew walks, works and carries
// Materials home.
constexpr int RoadPointCount = 20;
// Two per road point, 40 in all: the even numbers stand north and the odd ones south.
constexpr int WorkedObjectCount = 2 * RoadPointCount;
constexpr int ControllerCount = 200;
// The controllers left once the worked objects have theirs, 200 - 40 = 160. Adding road points
// therefore takes decorations away and keeps the total the reference loop ticks.
constexpr int DecorationCount = ControllerCount - WorkedObjectCount;
// 160 decorations in rows of 8 give 20 columns, one above each road point.
constexpr int DecorationRows = 8;
// WorkerStart has ten distinct places, so an eleventh worker would start on top of worker 5.
constexpr int WorkerCount = 10;
// Has to stay at or below WorkedObjectCount, since QueueTasks gives a target one task at a time.
// With 20 of 40 objects taken there are others left to queue when a task ends.
constexpr std::size_t QueuedTaskCount = 20;
constexpr float RoadSpacing = 1.5f;
constexpr float LeafOffset = 1.5f;
// As the shipped worker walks.
constexpr float WorkerSpeed = 4.0f;
// Frames played before the measurement, so that every worker is out on a job and the queue is full.
constexpr int WarmUpFrames = 600;
// This count also becomes part of the benchmark's registered name, which the frame pair at the end
// has to repeat.
constexpr int MeasuredFrames = 3000;

// The overlay replaces files by key, so this and the settings key below are the paths of the
// shipped files they stand in for.
constexpr const char* LevelSceneKey = "Assets/Game/Levels/forest/1/1.scene";
constexpr const char* LevelSettingsKey = "RemoteSettings/Production/LevelSettings.json";
constexpr const char* LevelSettingsId = "forest_1";
// Long enough that no measured run ends the level's time.
constexpr int LevelTotalSeconds = 100000;

// The +1 keeps the origin free for home: point 0 is at x = 1.5 and point 19 at x = 30.
Engine::Vector3 RoadPoint(int index)
{
    return {RoadSpacing * static_cast<float>(index + 1), 0.0f, 0.0f};
}

// Worked objects 2i and 2i + 1 stand north and south of road point i.
Engine::Vector3 WorkedObjectPoint(int object)
{
    // Integer division gives both objects of a pair the same road point: object 5 belongs to point
    // 2, so it stands at x = 4.5, and being odd at y = -1.5.
    const Engine::Vector3 road = RoadPoint(object / 2);
    return {road.X, object % 2 == 0 ? LeafOffset : -LeafOffset, 0.0f};
}

Engine::Vector3 DecorationPoint(int decoration)
{
    // Fills column by column: decoration 17 is in row 1 of column 2, at x = 4.5 and y = 3.75. The
    // lowest row, at y = 3, stays clear of the northern worked objects at y = 1.5.
    const int row = decoration % DecorationRows;
    const int column = decoration / DecorationRows;
    return {RoadSpacing * static_cast<float>(column + 1), 3.0f + 0.75f * static_cast<float>(row), 0.0f};
}

Engine::Vector3 WorkerStart(int worker)
{
    // Two rows of five, going west from home: worker 7 is third in the lower row, at x = -1.0 and
    // y = -0.4.
    return {-0.6f - 0.2f * static_cast<float>(worker % 5), worker < 5 ? 0.4f : -0.4f, 0.0f};
}

// FindObjects looks the objects up by these names after the scene has loaded, and the way points'
// paths are built from them, so scene and lookup both have to go through this function.
std::string WorkedName(int object)
{
    return "work-" + std::to_string(object);
}

std::string DecorationName(int decoration)
{
    return "decoration-" + std::to_string(decoration);
}

// Only X and Y are written; a Z in the argument is dropped.
Json Position(const Engine::Vector3& at)
{
    return Json::array({at.X, at.Y});
}

Json WayPoint(const std::string& name, const Engine::Vector3& at, Json points, Json objects)
{
    // A link list with no entries is left out of the component altogether rather than written as
    // an empty array.
    Json point = {{"$type", "Services.WayPoint"}};
    if (!objects.empty())
    {
        point["ConnectedObjects"] = std::move(objects);
    }
    if (!points.empty())
    {
        point["ConnectedPoints"] = std::move(points);
    }
    return {{"name", name}, {"position", Position(at)}, {"components", Json::array({point})}};
}

// A state a worker chops for 1.5 s for one Materials, standing on its way point, with the
// feedback of the shipped tree.
Json WorkedState(const std::string& name)
{
    // Handler types and components go in pairs: each handler type named in the state has its
    // handler component in the same list, and the path "." points at the object that holds them. A
    // change to one needs the matching change to the other.
    return {{"name", name},
            {"components",
             Json::array({{{"$type", "Entities.StateController.States.State"},
                           {"WorkTime", 1.5},
                           {"GiveResources", Json::array({{{"Count", 1}, {"Type", "Materials"}}})},
                           {"PathState", "Blocked"},
                           {"WorkType", "Chopping"},
                           {"TaskMarkerSettings", {{"Position", {{"X", 0}, {"Y", 2.2}, {"Z", 0}}}}},
                           {"JumpHandlerType", "Tween"},
                           {"JumpHandler", "."},
                           {"AudioHandlerType", "Standard"},
                           {"AudioHandler", "."},
                           {"VFXHandlerType", "Standard"},
                           {"VFXHandler", "."},
                           {"ActionHandlerType", "None"},
                           {"ActionHandler", "."}},
                          {{"$type", "Entities.StateController.Handlers.JumpHandlerTween"}},
                          {{"$type", "Entities.StateController.Handlers.AudioHandlerStandard"},
                           {"InteractTick", {{"$asset", "Assets/Game/Sounds/UI/Click.wav"}}},
                           {"StateFinished", {{"$asset", "Assets/Game/Sounds/UI/CollectItem.wav"}}}},
                          {{"$type", "Entities.StateController.Handlers.VFXHandlerStandard"},
                           {"InteractTick", {{"$asset", "Assets/Game/Effects/WorkDust.template"}}},
                           {"StateExit", {{"$asset", "Assets/Game/Effects/ExitPuff.template"}}}},
                          {{"$type", "Entities.StateController.Handlers.ActionHandlerNone"}},
                          {{"$type", "Engine.BoxCollider2D"},
                           {"Size", {{"X", 1}, {"Y", 2}}},
                           {"Offset", {{"X", 0}, {"Y", 1}}}}})}};
}

// A state of a decoration: off the road, never tapped, without feedback.
Json DecorationState(const std::string& name)
{
    // The None types still get their handler components, as in WorkedState. There is no collider
    // and no work or resource entry here.
    return {
        {"name", name},
        {"components", Json::array({{{"$type", "Entities.StateController.States.State"},
                                     {"PathState", "Free"},
                                     {"InteractState", "NotInteractable"},
                                     {"HintType", "None"},
                                     {"JumpHandlerType", "None"},
                                     {"JumpHandler", "."},
                                     {"AudioHandlerType", "None"},
                                     {"AudioHandler", "."},
                                     {"VFXHandlerType", "None"},
                                     {"VFXHandler", "."},
                                     {"ActionHandlerType", "None"},
                                     {"ActionHandler", "."}},
                                    {{"$type", "Entities.StateController.Handlers.JumpHandlerNone"}},
                                    {{"$type", "Entities.StateController.Handlers.AudioHandlerNone"}},
                                    {{"$type", "Entities.StateController.Handlers.VFXHandlerNone"}},
                                    {{"$type", "Entities.StateController.Handlers.ActionHandlerNone"}}})}};
}

// Two states in a loop, so that the object never runs out of them.
Json LoopObject(const std::string& name, const Engine::Vector3& at, Json components, Json states)
{
    // The controller goes in front of the caller's components. They have to arrive as a JSON
    // array, empty for a decoration, because insert throws on a null value.
    const Json controller = {{"$type", "Entities.StateController.LoopStateController"}};
    components.insert(components.begin(), controller);
    return {{"name", name},
            {"position", Position(at)},
            {"components", std::move(components)},
            {"children", std::move(states)}};
}

std::string BusyLevelScene()
{
    // Half the x of the last road point, 30 / 2 = 15, so the cameras are centred along the road.
    const float middle = RoadPoint(RoadPointCount - 1).X / 2.0f;
    const Json cameraAt = Json::array({middle, 2.0f, -10.0f});
    Json points = Json::array();
    // The braces around a single string make a one-element array. Paths start at the way point
    // itself: one step up reaches its siblings under WayPoints, two steps reach the root objects
    // such as home.
    points.push_back(WayPoint("wp-home", {}, {"../wp-road-0"}, {"../../home"}));
    for (int i = 0; i < RoadPointCount; ++i)
    {
        // Each link is written once, from the point nearer home: a road point lists its two leaf
        // points and the next road point, and a leaf lists none. The last road point has no next
        // one to name.
        Json next = Json::array({"../wp-" + WorkedName(2 * i), "../wp-" + WorkedName(2 * i + 1)});
        if (i + 1 < RoadPointCount)
        {
            next.push_back("../wp-road-" + std::to_string(i + 1));
        }
        points.push_back(
            WayPoint("wp-road-" + std::to_string(i), RoadPoint(i), std::move(next), Json::array()));
    }
    for (int object = 0; object < WorkedObjectCount; ++object)
    {
        // The leaf point shares its object's position, so a worker that reaches the point is at
        // the work.
        points.push_back(WayPoint("wp-" + WorkedName(object), WorkedObjectPoint(object), Json::array(),
                                  {"../../" + WorkedName(object)}));
    }

    Json objects = Json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", cameraAt},
                       {"components", Json::array({{{"$type", "Engine.Camera"}, {"OrthographicSize", 9}},
                                                   {{"$type", "Engine.CameraBrain"}}})}});
    // Before the objects: the level scope is built first, and the workers' scopes build under it.
    objects.push_back(
        {{"name", "GameplayScope"},
         {"components",
          Json::array({{{"$type", "Scopes.GameplayScope"},
                        {"GameplaySettings", {{"ReturnResourcesMode", "ReturnBeforeAndAfter"}}},
                        {"AudioSettingsAsset", {{"$asset", "Assets/Game/Audio/CoreGameAudioSettings.asset"}}},
                        {"UseFogOfWar", false},
                        {"ResourceServiceSettings",
                         {{"DisplayResources", Json::array({"Food", "Materials"})},
                          {"StartResources", Json::array({{{"Count", 5}, {"Type", "Food"}}})}}},
                        {"GameStateManagerSettings",
                         {{"VictoryGameStateSettings",
                           {{"VictoryFX", {{"$asset", "Assets/Game/Effects/VictoryFX.template"}}}}}}},
                        {"AdditionalObjectRewardServiceSettings",
                         {{"AppearEffect", {{"$asset", "Assets/Game/Effects/BonusTimeAppear.template"}}},
                          {"AttachEffect", {{"$asset", "Assets/Game/Effects/BonusTimeGlow.template"}}}}},
                        {"CoreGameInputProcessorSettings",
                         {{"EmptyClickVFX", {{"$asset", "Assets/Game/Effects/EmptyClick.template"}}}}},
                        {"CoreGameCameraServiceSettings",
                         {{"SingleScreenCamera", "../Cameras/SingleScreen"},
                          {"FollowCamera", "../Cameras/Follow"},
                          {"SpotlightCamera", "../Cameras/Spotlight"},
                          {"DefaultMode", {{"$type", "Services.GameCameraModeSingleScreen"}}}}}}})}});
    Json cameras = Json::array();
    // These names are the last parts of the camera paths in the scope's settings above, so the two
    // have to change together.
    for (const char* camera : {"SingleScreen", "Follow", "Spotlight"})
    {
        cameras.push_back(
            {{"name", camera},
             {"position", cameraAt},
             {"components", Json::array({{{"$type", "Engine.VirtualCamera"}, {"OrthographicSize", 9}}})}});
    }
    objects.push_back({{"name", "Cameras"}, {"children", std::move(cameras)}});
    objects.push_back({{"name", "WayPoints"},
                       {"components", Json::array({{{"$type", "Services.WayPointPathGraph"}}})},
                       {"children", std::move(points)}});
    objects.push_back({{"name", "home"},
                       {"tag", "Respawn"},
                       {"position", Json::array({0, 0})},
                       {"components", Json::array({{{"$type", "Services.DepthAlignComponent"}}})}});
    for (int worker = 0; worker < WorkerCount; ++worker)
    {
        objects.push_back({{"template", "Assets/Game/Workers/Worker.template"},
                           {"name", "worker-" + std::to_string(worker)},
                           {"position", Position(WorkerStart(worker))}});
    }
    // Both states of a worked object are choppable, so finishing one leads to another that can be
    // queued again.
    for (int object = 0; object < WorkedObjectCount; ++object)
    {
        objects.push_back(LoopObject(WorkedName(object), WorkedObjectPoint(object),
                                     Json::array({{{"$type", "Entities.InteractiveObject"}},
                                                  {{"$type", "Services.DepthAlignComponent"}}}),
                                     Json::array({WorkedState("chopping"), WorkedState("chopping-again")})));
    }
    for (int decoration = 0; decoration < DecorationCount; ++decoration)
    {
        objects.push_back(LoopObject(DecorationName(decoration), DecorationPoint(decoration), Json::array(),
                                     Json::array({DecorationState("still"), DecorationState("swaying")})));
    }
    objects.push_back({{"template", "UI/Level/GameLayout.template"}});
    return Json{{"objects", std::move(objects)}}.dump();
}

// The shipped level settings with the first forest level given time enough for any run.
std::string LongLevelSettings(Engine::Assets::IContentStorage& shipped)
{
    shipped.ListFiles();
    const std::optional<std::string> text = shipped.ReadFile(LevelSettingsKey);
    // Failures here throw instead of filling an error text, because this runs while BusyLevel is
    // being constructed, before Start has a way to report.
    if (!text)
    {
        throw std::runtime_error(std::string("The shipped content has no ") + LevelSettingsKey);
    }
    Engine::Data::JsonParseResult<Json> rows = Engine::Data::JsonParser::Parse<Json>(*text);
    if (!rows.Ok())
    {
        throw std::runtime_error(std::string(LevelSettingsKey) + " does not read: " + rows.Error);
    }
    // Only the row with the level's Id is changed. A row without an Id reads as an empty string
    // and is passed over.
    for (Json& row : rows.Value)
    {
        if (row.value("Id", "") == LevelSettingsId)
        {
            row["TotalTime"] = LevelTotalSeconds;
        }
    }
    return rows.Value.dump();
}

// The shipped content with the busy level in the first forest level's place.
std::shared_ptr<Engine::Assets::IContentStorage> BusyLevelContent()
{
    auto shipped = std::make_shared<Engine::Assets::ContentFolder>(QUORVANE_CONTENT_DIR);
    // Both replacement texts are made before the next statement moves `shipped` into the overlay;
    // LongLevelSettings still needs to read through it here.
    std::map<std::string, std::string> files{{LevelSceneKey, BusyLevelScene()},
                                             {LevelSettingsKey, LongLevelSettings(*shipped)}};
    return std::make_shared<Engine::Assets::ContentOverlay>(std::move(shipped), std::move(files));
}

// A fresh player's game started into the busy level and played: the first touch starts play, and
// every frame from then on queues tasks up to twenty and moves one decoration to its other state,
// which the level saves in that frame's scene save.
class BusyLevel
{
public:
    BusyLevel() : _session(BusyLevelContent()) {}

    // Starts the game into the level and plays it until the crew is out on jobs and the queue is
    // full; false, with the reason in `error`, when it does not get there.
    bool Start(std::string& error)
    {
        if (!_session.StartIntoFirstLevel(error))
        {
            return false;
        }
        Engine::SceneManager& scenes = _session.Runtime().GetSceneManager();
        // Looks before it steps, so a level that is already waiting is not played a frame further.
        // StartFrameLimit bounds the search, and running out of it leaves _scope null for the
        // check below.
        for (int frame = 0; frame < GameSession::StartFrameLimit && _scope == nullptr; ++frame)
        {
            auto* scope = scenes.FindObjectOfType<Quorvane::Scopes::GameplayScope>(true);
            // IsBuilt is tested before anything is resolved. A scope that is found but not built
            // yet is simply looked at again after the next step.
            if (scope != nullptr && scope->IsBuilt() &&
                Resolve<GameStateManager>(*scope)->GetState() == GameStateManager::EGameState::Waiting)
            {
                _scope = scope;
                break;
            }
            _session.Step();
        }
        if (_scope == nullptr)
        {
            error = "the busy level did not wait for its first touch";
            return false;
        }
        // The order from here matters: the services need the scope, and the warm-up frames need
        // the object lists, as Frame takes a remainder by the number of decorations and would
        // divide by zero with none.
        _states = Resolve<GameStateManager>(*_scope);
        _tasks = Resolve<Quorvane::Services::TaskService>(*_scope);
        if (!FindObjects(scenes.GetActiveScene(), error))
        {
            return false;
        }
        PressGround();
        for (int frame = 0; frame < WarmUpFrames; ++frame)
        {
            Frame();
        }
        // The load is checked once, after the warm-up, so the check costs the measured frames
        // nothing.
        return IsBusy(error);
    }

    // One frame of play.
    void Frame()
    {
        // The counter keeps growing and the remainder picks the decoration, so each of the 160 has
        // its turn once in 160 frames.
        Quorvane::Entities::StateController::IStateController& decoration =
            *_decorations[_nextDecoration++ % _decorations.size()];
        // Turns index 0 into 1 and 1 into 0, which relies on LoopObject being given exactly two
        // states.
        decoration.SetState(1 - decoration.GetCurrentStateIndex());
        // The state change and the new tasks both come before the step, so the game handles them
        // within this same frame.
        QueueTasks();
        _session.Step();
    }

private:
    using GameSession = Bench::GameSession;

    // Needs a built scope; Start sets _scope only after checking that.
    template <class T>
    static std::shared_ptr<T> Resolve(const Quorvane::Scopes::GameplayScope& scope)
    {
        return scope.Resolver()->Resolve<T>();
    }

    // Fills the three lists in number order and stops at the first object that lacks its
    // component, leaving them partly filled; Start then gives up. It appends, so it is meant to
    // run once for each BusyLevel.
    bool FindObjects(Engine::Scene& scene, std::string& error)
    {
        std::map<std::string, Engine::SceneObject*> roots;
        // One pass over the root objects makes each later lookup a map search. Way points cannot
        // be mistaken for worked objects: they are children of WayPoints and carry the "wp-"
        // prefix.
        for (Engine::SceneObject* root : scene.GetRootObjects())
        {
            roots[root->GetName()] = root;
        }
        for (int object = 0; object < WorkedObjectCount; ++object)
        {
            const auto found = roots.find(WorkedName(object));
            auto* target = found != roots.end()
                               ? found->second->GetComponent<Quorvane::Services::ITaskTarget>()
                               : nullptr;
            if (target == nullptr)
            {
                error = "the busy level has no task target " + WorkedName(object);
                return false;
            }
            _worked.push_back(target);
        }
        for (int decoration = 0; decoration < DecorationCount; ++decoration)
        {
            const auto found = roots.find(DecorationName(decoration));
            // Decorations have no InteractiveObject and are driven through their controller, so
            // that is the component asked for here, not a task target.
            auto* controller =
                found != roots.end()
                    ? found->second->GetComponent<Quorvane::Entities::StateController::IStateController>()
                    : nullptr;
            if (controller == nullptr)
            {
                error = "the busy level has no decoration " + DecorationName(decoration);
                return false;
            }
            _decorations.push_back(controller);
        }
        for (int worker = 0; worker < WorkerCount; ++worker)
        {
            const auto found = roots.find("worker-" + std::to_string(worker));
            auto* component =
                found != roots.end() ? found->second->GetComponent<Quorvane::Services::Worker>() : nullptr;
            if (component == nullptr)
            {
                error = "the busy level has no worker-" + std::to_string(worker);
                return false;
            }
            _workers.push_back(component);
        }
        return true;
    }

    // A touch on empty ground below home, which starts play.
    void PressGround()
    {
        const auto camera = Resolve<Quorvane::Services::CoreGameCameraService>(*_scope);
        const auto application = Resolve<Engine::Application>(*_scope);
        // The pointer takes screen coordinates, so the ground point goes through the level's
        // camera at the current screen size. The lowest objects the scene places are at y = -1.5,
        // well above this point.
        const Engine::Vector3 screen = camera->GetCamera()->WorldToScreenPoint(
            {0.0f, -4.0f, 0.0f}, {application->GetScreenWidth(), application->GetScreenHeight()});
        Engine::PointerDevice& pointer = _session.Runtime().GetPointer();
        pointer.Press({screen.X, screen.Y});
        // The press and the release each get a step of their own, so the game runs a frame with
        // the pointer down before it goes up. These two frames come on top of the warm-up.
        _session.Step();
        pointer.Release();
        _session.Step();
    }

    // Tops the queue up to its twenty tasks, taking the worked objects in turn.
    void QueueTasks()
    {
        // Counted anew every frame, because tasks end inside the game's own step and nothing
        // reports that here.
        std::size_t queued = 0;
        for (Quorvane::Services::ITaskTarget* target : _worked)
        {
            queued += _tasks->ContainsTaskTarget(*target) ? 1 : 0;
        }
        // `tried` limits the search to one round of the worked objects, so a frame in which the
        // game refuses tasks still ends, with a shorter queue.
        for (std::size_t tried = 0; queued < QueuedTaskCount && tried < _worked.size(); ++tried)
        {
            // The position carries over between frames. If the first call adds work-0 to work-19,
            // the next free place goes to work-20, so near and far objects get equal turns.
            Quorvane::Services::ITaskTarget& target = *_worked[_nextWorked++ % _worked.size()];
            // A target that already has a task is skipped before the game is asked. Only a Success
            // counts towards the twenty; a refused target waits for its next turn.
            if (!_tasks->ContainsTaskTarget(target) &&
                _tasks->TryAddTask(target, true).Result ==
                    Quorvane::Services::TaskAddResult::ETaskAddResult::Success)
            {
                ++queued;
            }
        }
    }

    bool IsBusy(std::string& error) const
    {
        if (_states->GetState() != GameStateManager::EGameState::Gameplay)
        {
            error = "the busy level is not in Gameplay";
            return false;
        }
        // Saving is part of the frame being measured, so a level that plays without it would give
        // a time for less work.
        if (!Resolve<Quorvane::Services::SceneSerializationService>(*_scope)->GetEnableSaving())
        {
            error = "the busy level does not save its scene";
            return false;
        }
        // One idle worker is enough to fail: there are twice as many tasks as workers, so each
        // should have a job by now.
        for (const Quorvane::Services::Worker* worker : _workers)
        {
            if (worker->GetStatus() != Quorvane::Services::Worker::EStatus::Busy)
            {
                error = "a worker of the busy level is idle";
                return false;
            }
        }
        return true;
    }

    // Declared first and so destroyed last: the service handles below are released while the
    // session still exists.
    GameSession _session;
    Quorvane::Scopes::GameplayScope* _scope = nullptr;
    std::shared_ptr<GameStateManager> _states;
    std::shared_ptr<Quorvane::Services::TaskService> _tasks;
    // These three lists hold plain pointers into the loaded scene and own nothing; they hold good
    // only while the session keeps that level loaded.
    std::vector<Quorvane::Services::ITaskTarget*> _worked;
    std::vector<Quorvane::Entities::StateController::IStateController*> _decorations;
    std::vector<Quorvane::Services::Worker*> _workers;
    std::size_t _nextWorked = 0;
    std::size_t _nextDecoration = 0;
};

// One frame of the busy level, as the program plays it.
void BM_BusyLevelFrame(benchmark::State& state)
{
    // Building and starting the level happen before the loop and stay out of the time, but are
    // repeated for each repetition.
    BusyLevel level;
    if (std::string error; !level.Start(error))
    {
        // A run marked this way is ignored by the reporter in BenchMain.cpp, so the frame pair
        // then has no time and its line is not printed.
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        level.Frame();
    }
    // One item is one frame, so the items per second in the report read as frames per second.
    state.SetItemsProcessed(state.iterations());
}

// What a state's tick comes down to: a call through its interface.
class PlainState
{
public:
    // Needed because the states are deleted through pointers to this interface.
    virtual ~PlainState() = default;
    virtual void Tick() = 0;
};

class CountingState final : public PlainState
{
public:
    void Tick() override { ++Ticks; }
    int Ticks = 0;
};

// A walker on a precomputed loop of points, stepping towards the next at the worker's speed.
struct PlainWalker
{
    // Needs at least two points, as walking starts towards index 1. The loop closes by itself:
    // after the last point the walker heads for the first.
    std::vector<Engine::Vector3> Points;
    std::size_t Next = 1;
    Engine::Vector3 At;

    void Step(float distance)
    {
        const Engine::Vector3 toNext = Points[Next] - At;
        const float left = toNext.Magnitude();
        // What is left of the step on reaching a point is not carried over: with 0.05 to go and a
        // step of 0.07 the walker stops at the point. A distance of zero also ends here, which
        // keeps the division below from dividing by zero.
        if (left <= distance)
        {
            At = Points[Next];
            Next = (Next + 1) % Points.size();
            return;
        }
        // Moves by a fraction of the remaining vector: a step of 0.06 with 1.5 to go covers 0.04
        // of it.
        At = At + toNext * (distance / left);
    }
};

// Home, along the road to a worked object, and back.
std::vector<Engine::Vector3> JobRoute(int object)
{
    // The inner braces are one zero point, home; without them the route would start empty. Object
    // 14 hangs on road point 7, so its route is home, points 0 to 7, the leaf and points 7 to 0,
    // 18 in all. Home is not repeated at the end because PlainWalker wraps round to it.
    std::vector<Engine::Vector3> route{{}};
    for (int i = 0; i <= object / 2; ++i)
    {
        route.push_back(RoadPoint(i));
    }
    route.push_back(WorkedObjectPoint(object));
    for (int i = object / 2; i >= 0; --i)
    {
        route.push_back(RoadPoint(i));
    }
    return route;
}

// The irreducible work of that frame: the crew's steps along precomputed routes and one tick for
// each controller's state.
void BM_PlainBusyFrame(benchmark::State& state)
{
    std::vector<PlainWalker> walkers;
    for (int worker = 0; worker < WorkerCount; ++worker)
    {
        PlainWalker walker;
        // Steps of 7 through the 40 objects give ten different ones, 0, 7, 14, 21, 28, 35, 2, 9,
        // 16 and 23, so the routes mix short and long walks.
        walker.Points = JobRoute((worker * 7) % WorkedObjectCount);
        walker.At = walker.Points.front();
        walkers.push_back(std::move(walker));
    }
    std::vector<std::unique_ptr<PlainState>> states;
    for (int i = 0; i < ControllerCount; ++i)
    {
        states.push_back(std::make_unique<CountingState>());
    }
    // The distance for one game frame, worked out once so that the loop holds only the steps and
    // ticks.
    const float step = WorkerSpeed * Bench::GameSession::FrameTime;
    for (auto _ : state)
    {
        for (PlainWalker& walker : walkers)
        {
            walker.Step(step);
        }
        for (const auto& plain : states)
        {
            plain->Tick();
        }
        // Exposes the walkers' storage and then forces pending writes to memory; otherwise the
        // compiler could drop steps whose results nothing reads.
        benchmark::DoNotOptimize(walkers.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// A set iteration count makes every run measure the same number of frames after the warm-up, and
// the library adds it to the name as "/iterations:3000".
BENCHMARK(BM_BusyLevelFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
// No count is set here, so the library chooses one long enough for a steady time, and the name
// stays without a suffix, as the pair below expects.
BENCHMARK(BM_PlainBusyFrame)->Unit(benchmark::kMicrosecond);
// A busy frame within 0.03 of the frame budget (0.5 ms).
QUORVANE_BENCH_FRAME(BusyLevelFrame, "BM_BusyLevelFrame/iterations:" + std::to_string(MeasuredFrames),
                     "BM_PlainBusyFrame", 0.03);
