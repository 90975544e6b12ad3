/*
 * Builds a small level in memory and walks movers along a graph of way points in frames of fixed
 * length, checking where a walker stands after a known number of frames. A test lays its road,
 * starts the bed, adds a walker and sends a request; stepping the way-point bed's runtime then
 * moves the walker. The start must come before the walkers, because a walker's scope is a child of
 * the level scope that the start builds. Way points can be blocked and freed in mid-walk to
 * exercise the answers to a lost path. The last two tests check speed factors and settings without
 * a level.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Log.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "framework/app-services/PauseService.h"
#include "framework/effects/VFXService.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/EffectsController.h"
#include "game/level/LevelTypes.h"
#include "game/level/MovementController.h"
#include "game/level/PathMovementRequest.h"
#include "game/level/PathSeeker.h"
#include "game/level/SpeedModifiers.h"
#include "game/level/WorkerSettings.h"
#include "game/level/WorkerSpeedMultiplier.h"
#include "tests/game/GameTestBed.h"
#include "tests/game/level/WayPointBed.h"

namespace Engine
{

// Failures show a position by its coordinates.
static void PrintTo(const Vector3& position, std::ostream* out)
{
    *out << "(" << position.X << ", " << position.Y << ", " << position.Z << ")";
}

}  // namespace Engine

namespace Quorvane::Testing
{
namespace
{

using Services::MovementController;
using Services::PathMovementRequest;
using Services::PathSeeker;
using Services::WayPoint;
using Behaviour = MovementController::EPathBecameBlockedBehaviour;
using Mode = MovementController::EMode;

// One walker of a level: its object and the small scope that holds its movement.
struct Walker
{
    // A reference, so this member does not keep the object alive; the transform registered in the
    // walker's scope shares the object's ownership.
    Engine::SceneObject& Object;
    std::shared_ptr<Engine::DI::IObjectResolver> Scope;
    std::shared_ptr<MovementController> Mover;

    Engine::Vector3 Position() const { return Object.GetTransform().GetPosition(); }
};

// A level of way points with its remote data and the level services a mover uses, and walkers,
// each in a scope of its own registered as a worker's scope registers its movement: settings,
// effects, seeker, mover. The remote data holds `gameplaySettings` as its GameplaySettings file,
// or no such file when empty. Every frame lasts 0.02 s.
//
// The way-point bed comes after the remote data's platform, so its runtime is the current one and
// runs every frame; the platform's own runtime never steps.
class MoverBed
{
public:
    // At the default speed of 10 with no factors a frame covers 10 * 0.02 = 0.2 units. The frame
    // counts and mid-walk positions in the tests are worked out from this, so another length would
    // change them all.
    static constexpr float Frame = 0.02f;

    // Only fills the in-memory files and registers the engine types. The files must be complete
    // here because Start makes the remote service read them.
    explicit MoverBed(const std::string& gameplaySettings = {})
    {
        _remoteFiles.Files["RemoteSettings/Production/DataVersion"] =
            R"({"Version": 1, "MinVersion": "0.0.1"})";
        // An empty string leaves the file out altogether instead of adding an empty one. Walkers
        // then move as with a multiplier of 1.
        if (!gameplaySettings.empty())
        {
            _remoteFiles.Files["RemoteSettings/Production/GameplaySettings"] = gameplaySettings;
        }
        Engine::RegisterEngineTypes(_types);
    }
    // The walkers' scopes are children of the level's, so they are disposed first, while the graph
    // and the level services their movers use still stand. The body runs before any member is
    // destroyed, which keeps the way-point bed alive throughout. The level is null if Start was
    // not called.
    ~MoverBed()
    {
        for (Walker& walker : _walkers)
        {
            walker.Scope->Dispose();
        }
        if (_level != nullptr)
        {
            _level->Dispose();
        }
    }

    // Starts the graph and the level's services; the remote data is ready when it returns.
    void Start()
    {
        Services::WayPointPathGraph& graph = Ways.Start();
        _remote = _platform.MakeService(_remoteFiles, std::make_shared<Services::GlobalContextService>());
        _remote->Initialize();
        // The remote data becomes ready over some frames, so the runtime is stepped until it is.
        // The limit of ten keeps a load that does not finish from hanging the test; the
        // expectation below reports it instead. No walker exists yet, so these frames move nobody.
        for (int frame = 0; frame < 10 && !_remote->IsInitialized(); ++frame)
        {
            Step();
        }
        EXPECT_TRUE(_remote->IsInitialized());

        Engine::DI::ContainerBuilder level;
        // The pointer shares ownership with the scene object but points at its graph component. A
        // pointer made from the component's address alone would try to delete something the object
        // owns.
        level.RegisterInstance(
            std::shared_ptr<Services::WayPointPathGraph>(graph.GetSceneObject().shared_from_this(), &graph));
        Core::Services::PauseService::Install(level);
        Entities::LevelContextService::Install(level);
        level.RegisterInstance(_remote);
        // Registered for the level and not per walker: the test of unusable multipliers adds two
        // walkers and expects a single warning.
        Services::WorkerSpeedMultiplier::Install(level);
        Core::VFX::VFXService::Install(level);
        _level = level.Build();
    }

    // A walker standing at `position`, with its settings as `configure` leaves them.
    Walker& AddWalker(const Engine::Vector3& position,
                      const std::function<void(Services::WorkerSettings&)>& configure = {})
    {
        // The count gives each walker its own name: walker0, walker1 and so on.
        Engine::SceneObject& object = Ways.AddObject("walker" + std::to_string(_walkers.size()), position);
        auto settings = std::make_shared<Services::WorkerSettings>();
        if (configure)
        {
            // Runs before the mover is resolved, so the speed and the effects are in place by the
            // time the mover can read them.
            configure(*settings);
        }
        // Start must have run, since the level scope is null before it. What is registered here
        // belongs to this walker alone, so two walkers have separate settings, seekers and movers.
        auto scope = _level->CreateChild(
            [&](Engine::DI::ContainerBuilder& builder)
            {
                builder.RegisterInstance(settings);
                Services::EffectsController::Install(builder);
                builder.Register<PathSeeker>().AsSelf();
                MovementController::Install(builder);
                // The mover's transform is that of the walker's object, which is why
                // Walker::Position shows its progress. As with the graph, the pointer shares
                // ownership of the whole object.
                builder.RegisterInstance(
                    std::shared_ptr<Engine::Transform>(object.shared_from_this(), &object.GetTransform()));
            });
        auto mover = scope->Resolve<MovementController>();
        _walkers.push_back({object, scope, mover});
        return _walkers.back();
    }

    void Step(int frames = 1) { Ways.Runtime.Step(Frame, frames); }

    void Pause(bool paused) { _level->Resolve<Core::Services::PauseService>()->TogglePause(paused); }

    Engine::Vector3 At(const std::string& point) { return Ways.Point(point).GetTransform().GetPosition(); }

    // An effect template of one looping particle system, its root named `name`.
    Engine::Content::AssetRef<Engine::Content::Template> Effect(const std::string& name)
    {
        Engine::SceneObject& root = Ways.Runtime.GetSceneManager().CreateObject(name);
        root.AddComponent<Engine::Effects::ParticleSystem>().Main().PlayOnAwake = false;
        auto effect = std::make_shared<const Engine::Content::Template>(
            Engine::Content::ContentBuilder::Capture(_types, root));
        // The object was needed only for the capture. If it stayed in the scene, EffectsAt would
        // find it as well as the copies a jump plays.
        Engine::Destroy(root);
        return Engine::Content::AssetRef<Engine::Content::Template>(name, std::move(effect));
    }

    // Where the effects named `name` play, in scene order.
    std::vector<Engine::Vector3> EffectsAt(const std::string& name)
    {
        std::vector<Engine::Vector3> positions;
        for (const auto* system :
             Ways.Runtime.GetSceneManager().FindObjectsOfType<Engine::Effects::ParticleSystem>(true))
        {
            // The name is compared whole, so a played effect is found only while its object
            // carries exactly the name of the template's root.
            if (system->GetSceneObject().GetName() == name)
            {
                positions.push_back(system->GetSceneObject().GetTransform().GetPosition());
            }
        }
        return positions;
    }

private:
    ServiceBed _platform;
    MemoryTextResources _remoteFiles;
    // Declared before the component types, which are built on it, and so destroyed after them.
    Engine::Data::TypeRegistry _registry{"Quorvane"};
    Engine::Content::ComponentTypes _types{_registry};

public:
    WayPointBed Ways;

private:
    std::shared_ptr<Services::RemoteSettings::RemoteSettingsService> _remote;
    std::shared_ptr<Engine::DI::IObjectResolver> _level;
    // Adding at the end of a deque leaves references to earlier elements valid, so a test can hold
    // the walkers from two AddWalker calls at once. With a vector the first reference could dangle
    // after the second call.
    std::deque<Walker> _walkers;
};

// The defaults suit a walk that nothing blocks: go all the way to the target and stop if the path
// is lost.
PathMovementRequest Request(Services::PathTarget target, Behaviour behaviour = Behaviour::Stop,
                            PathSeeker::EPathMode mode = PathSeeker::EPathMode::Inclusive)
{
    PathMovementRequest request;
    request.Target = std::move(target);
    request.PathMode = mode;
    request.PathBecameBlockedBehaviour = behaviour;
    return request;
}

// A road of five points one unit apart along x, A (0, 0) to E (4, 0).
void AddRoad(WayPointBed& ways)
{
    ways.AddRoad({"A", "B", "C", "D", "E"});
}

TEST(MovementControllerTest, AFramesWalkIsTheFrameTimeTimesSpeedFactorsAndTheRemoteMultiplier)
{
    struct Case
    {
        const char* Remote;
        float Speed;
        float Factor;
        float Walked;
    };
    // Walked is 0.02 * speed * factor * remote multiplier. The first case gives 0.02 * 10 * 1.5 *
    // 1 = 0.3, the second 0.02 * 10 * 1 * 2 = 0.4 and the third 0.02 * 10 * 3 * 0.5 = 0.3.
    for (const Case entry : {Case{"", 10.0f, 1.5f, 0.3f},
                             Case{R"([{"Id": "default", "WorkerSpeedMultiplier": 2}])", 10.0f, 1.0f, 0.4f},
                             Case{R"([{"Id": "default", "WorkerSpeedMultiplier": 0.5}])", 10.0f, 3.0f, 0.3f},
                             // 0.0009 units is no step at all.
                             Case{"", 0.045f, 1.0f, 0.0f}})
    {
        MoverBed bed(entry.Remote);
        AddRoad(bed.Ways);
        bed.Start();
        // The walker stands at z = 3 while its road lies at z = 0. The check on Z below shows that
        // a walk leaves the depth alone.
        Walker& walker = bed.AddWalker(
            {0, 0, 3}, [&](Services::WorkerSettings& settings) { settings.Speed.SetValue(entry.Speed); });
        walker.Mover->AddSpeedModifier(7, entry.Factor);
        walker.Mover->RequestMovement(Request(bed.At("E")));

        bed.Step();
        EXPECT_NEAR(walker.Position().X, entry.Walked, 1e-6f) << entry.Remote << " " << entry.Speed;
        EXPECT_EQ(walker.Position().Y, 0.0f);
        EXPECT_EQ(walker.Position().Z, 3.0f);
    }
}

TEST(MovementControllerTest, TurnsAtAPointWithWhatIsLeftOfTheFramesWalkAndArrivesTheFrameAfterLanding)
{
    MoverBed bed;
    bed.Ways.AddPoint("A", 0, 0);
    bed.Ways.AddPoint("B", 0.5f, 0);
    // The whole way is 0.5 + 1.05 = 1.55 units long. Seven frames cover 1.4 of it, which leaves
    // 0.15 for the eighth, less than a full step.
    bed.Ways.AddPoint("C", 0.5f, 1.05f);
    bed.Ways.Link("A", "B");
    bed.Ways.Link("B", "C");
    bed.Start();
    Walker& walker = bed.AddWalker({0, 0, 0});
    walker.Mover->RequestMovement(Request(bed.At("C")));

    // 0.2 a frame: the third frame reaches B after 0.1 and goes on up for the rest.
    bed.Step(3);
    EXPECT_NEAR(walker.Position().X, 0.5f, 1e-6f);
    EXPECT_NEAR(walker.Position().Y, 0.1f, 1e-6f);

    // The eighth frame lands on C from 0.15 away, too far for the seeker to count it reached then;
    // the ninth drops it and the walk is over.
    bed.Step(5);
    EXPECT_EQ(walker.Position(), bed.At("C"));
    EXPECT_FALSE(walker.Mover->IsReached());
    bed.Step();
    EXPECT_TRUE(walker.Mover->IsReached());
    EXPECT_EQ(walker.Position(), bed.At("C"));
}

TEST(MovementControllerTest, SkipPointsAreJumpedWithoutUsingTheFramesWalk)
{
    MoverBed bed;
    bed.Ways.AddRoad({"A", "S1", "S2", "S3", "D", "E"});
    for (const char* skip : {"S1", "S2", "S3"})
    {
        bed.Ways.Point(skip).MovementMode = WayPoint::EPathPointMoveMode::Skip;
    }
    bed.Start();
    Walker& walker = bed.AddWalker({0, 0, 0});
    walker.Mover->RequestMovement(Request(bed.At("E")));

    bed.Step();
    // The jumps over S1, S2 and S3 bring the walker to x = 3 for nothing, and the full 0.2 is then
    // walked towards D at x = 4.
    EXPECT_NEAR(walker.Position().X, 3.2f, 1e-6f);
}

TEST(MovementControllerTest, AFrameMakesAtMostAHundredPasses)
{
    MoverBed bed;
    std::vector<std::string> names{"A"};
    for (int i = 1; i <= 150; ++i)
    {
        names.push_back("S" + std::to_string(i));
    }
    bed.Ways.AddRoad(names);
    // Jumps cost no distance, so with skip points alone the frame's walk is never used up and only
    // the limit on passes ends the frame. Of the 150 jumps the first frame makes 100 and the
    // second the remaining 50.
    for (std::size_t i = 1; i < names.size(); ++i)
    {
        bed.Ways.Point(names[i]).MovementMode = WayPoint::EPathPointMoveMode::Skip;
    }
    bed.Start();
    Walker& walker = bed.AddWalker({0, 0, 0});
    walker.Mover->RequestMovement(Request(bed.At("S150")));

    bed.Step();
    EXPECT_EQ(walker.Position(), bed.At("S100"));
    bed.Step();
    EXPECT_EQ(walker.Position(), bed.At("S150"));
}

TEST(MovementControllerTest, EachKindOfTargetIsWalkedToItsEnd)
{
    struct Case
    {
        const char* Name;
        // A function and not a ready target, because the objects and points it names exist only
        // once the case's own bed is built.
        std::function<Services::PathTarget(MoverBed&)> Target;
        PathSeeker::EPathMode PathMode;
        Engine::Vector3 End;
    };
    const Case cases[]{
        {"point",
         [](MoverBed& bed) { return Services::PathTarget(bed.At("E")); },
         PathSeeker::EPathMode::Inclusive,
         {4, 0, 0}},
        {"object, stopping before its point",
         [](MoverBed& bed) { return Services::PathTarget(*bed.Ways.Level.FindChild("well")); },
         PathSeeker::EPathMode::Exclusive,
         {3, 0, 0}},
        // Off the graph and in the given order; the path mode does not apply.
        {"point list",
         [](MoverBed&) {
             return Services::PathTarget(std::vector<Engine::Vector3>{{0, 1, 0}, {0.5f, 1, 0}});
         },
         PathSeeker::EPathMode::Exclusive,
         {0.5f, 1, 0}},
    };
    for (const Case& entry : cases)
    {
        MoverBed bed;
        AddRoad(bed.Ways);
        bed.Ways.Attach("E", "well");
        bed.Start();
        Walker& walker = bed.AddWalker({0, 0, 0});
        walker.Mover->RequestMovement(Request(entry.Target(bed), Behaviour::Stop, entry.PathMode));
        // Checked before any frame has run: the request itself starts the walk.
        EXPECT_FALSE(walker.Mover->IsReached()) << entry.Name;

        // The longest way is 4 units, which takes 20 frames at 0.2 each. The rest leave room for
        // the frame that ends the walk after landing.
        bed.Step(40);
        EXPECT_TRUE(walker.Mover->IsReached()) << entry.Name;
        EXPECT_EQ(walker.Position(), entry.End) << entry.Name;
    }
}

TEST(MovementControllerTest, ATargetObjectAlreadyGoneLeavesTheMoverIdle)
{
    MoverBed bed;
    AddRoad(bed.Ways);
    Engine::SceneObject& well = bed.Ways.Attach("E", "well");
    bed.Start();
    Walker& walker = bed.AddWalker({0, 0, 0});
    // Sets the mover walking first, so the test shows that the second request ends a walk under
    // way and not merely that an idle mover stays idle.
    walker.Mover->RequestMovement(Request(bed.At("E")));
    // Made while the object still exists, since the target is taken from a live reference. It is
    // sent only after the object is destroyed.
    const PathMovementRequest toWell = Request(well);
    Engine::Destroy(well);

    walker.Mover->RequestMovement(toWell);
    EXPECT_TRUE(walker.Mover->IsReached());
    bed.Step(3);
    EXPECT_EQ(walker.Position(), (Engine::Vector3{0, 0, 0}));
}

// The road, started, with a walker standing at A.
Walker& StartWithWalkerAtA(MoverBed& bed)
{
    AddRoad(bed.Ways);
    bed.Start();
    return bed.AddWalker({0, 0, 0});
}

// Sends `walker` from A towards E along the road and walks one frame.
void WalkOneFrame(MoverBed& bed, Walker& walker, Behaviour behaviour)
{
    // From A this leaves the walker at x = 0.2, between A and B, so that a block put on C lies
    // ahead of it.
    walker.Mover->RequestMovement(Request(bed.At("E"), behaviour));
    bed.Step();
}

// A tree on C, which blocks the way from A or B to E.
void Block(MoverBed& bed)
{
    // The name is what Unblock looks the object up by. The graph changes in this call, but a
    // walker acts on the lost way only in its next frame.
    bed.Ways.Graph.RuntimeAttachObject(bed.Ways.AddObject("tree", bed.At("C")));
}

void Unblock(MoverBed& bed)
{
    // Block must have run before, because the result of the lookup is dereferenced without a
    // check.
    bed.Ways.Graph.RuntimeDetachObject(*bed.Ways.Level.FindChild("tree"));
}

TEST(MovementControllerTest, StopAndTheJumpsEndTheWalkInTheFrameAfterTheWayIsLost)
{
    struct Case
    {
        Behaviour OnLost;
        const char* Home;  // the point home stands on, if any
        float EndX;
    };
    // The tree on C cuts the road in two. A home on E is still connected to the target, so the
    // walker jumps to x = 4; a home on A, or no home at all, fails the condition and the walker
    // stays at 0.2.
    for (const Case entry :
         {Case{Behaviour::Stop, nullptr, 0.2f}, Case{Behaviour::SkipAndTeleport, nullptr, 4.0f},
          Case{Behaviour::MustConnectedToHome, "E", 4.0f}, Case{Behaviour::MustConnectedToHome, "A", 0.2f},
          Case{Behaviour::MustConnectedToHome, nullptr, 0.2f}})
    {
        MoverBed bed;
        AddRoad(bed.Ways);
        if (entry.Home != nullptr)
        {
            bed.Ways.Attach(entry.Home, "home").SetTag("Respawn");
        }
        bed.Start();
        Walker& walker = bed.AddWalker({0, 0, 0});
        WalkOneFrame(bed, walker, entry.OnLost);
        Block(bed);

        bed.Step();
        const auto name = static_cast<int>(entry.OnLost);
        // IsReached means that the walk is over, not that the target was reached: it also holds
        // for the walkers that stopped at 0.2.
        EXPECT_TRUE(walker.Mover->IsReached()) << name;
        EXPECT_NEAR(walker.Position().X, entry.EndX, 1e-6f) << name << " " << (entry.Home ? entry.Home : "");
        bed.Step();
        EXPECT_NEAR(walker.Position().X, entry.EndX, 1e-6f) << name;
    }
}

TEST(MovementControllerTest, AJumpShowsItsEffectsWhereTheWalkerLeavesAndLands)
{
    struct Case
    {
        bool From;
        std::vector<Engine::Vector3> FromAt;
        std::vector<Engine::Vector3> ToAt;
    };
    // The walker leaves from x = 0.2, where its one frame took it, and lands on E at x = 4. The
    // second case sets no effect for leaving and shows that the landing effect plays without it.
    for (const Case& entry : {Case{true, {{0.2f, 0, 0}}, {{4, 0, 0}}}, Case{false, {}, {{4, 0, 0}}}})
    {
        MoverBed bed;
        AddRoad(bed.Ways);
        bed.Start();
        Walker& walker = bed.AddWalker({0, 0, 0},
                                       [&](Services::WorkerSettings& settings)
                                       {
                                           if (entry.From)
                                           {
                                               settings.TeleportFromVFX = bed.Effect("from");
                                           }
                                           settings.TeleportToVFX = bed.Effect("to");
                                       });
        WalkOneFrame(bed, walker, Behaviour::SkipAndTeleport);
        Block(bed);
        bed.Step();
        EXPECT_EQ(bed.EffectsAt("from"), entry.FromAt);
        EXPECT_EQ(bed.EffectsAt("to"), entry.ToAt);
    }
}

TEST(MovementControllerTest, WaitForPathStandsUntilTheGraphChangesThenSearchesAgain)
{
    MoverBed bed;
    Walker& walker = StartWithWalkerAtA(bed);
    WalkOneFrame(bed, walker, Behaviour::WaitForPath);
    Block(bed);
    // The frame the wait begins still walks towards the point ahead; then the walker stands.
    bed.Step();
    EXPECT_EQ(walker.Mover->GetMode(), Mode::WaitingForPath);
    bed.Step(20);
    // One frame before the block and the one in which the wait begins give 2 * 0.2 = 0.4. The
    // twenty that follow add nothing.
    EXPECT_NEAR(walker.Position().X, 0.4f, 1e-6f);
    EXPECT_FALSE(walker.Mover->IsReached());

    Unblock(bed);
    // No frame has run since the tree was removed, so it is the graph's change itself that puts
    // the mover back to Running. The remaining 3.6 units then take 18 of the 30 frames.
    EXPECT_EQ(walker.Mover->GetMode(), Mode::Running);
    bed.Step(30);
    EXPECT_TRUE(walker.Mover->IsReached());
    EXPECT_EQ(walker.Position(), bed.At("E"));
}

TEST(MovementControllerTest, IgnoreWalksABlockedPath)
{
    MoverBed bed;
    AddRoad(bed.Ways);
    bed.Ways.Attach("C", "rubble");
    bed.Start();
    Walker& walker = bed.AddWalker({0, 0, 0});
    walker.Mover->RequestMovement(Request(bed.At("E"), Behaviour::Ignore));

    bed.Step(12);
    // Twelve steps of 0.2 put the walker beyond the rubble at x = 2. Each addition may round,
    // hence a wider tolerance than for the shorter walks.
    EXPECT_NEAR(walker.Position().X, 2.4f, 1e-5f);
    bed.Step(20);
    EXPECT_TRUE(walker.Mover->IsReached());
    EXPECT_EQ(walker.Position(), bed.At("E"));
}

// Fault: a request that waits for a path or walks on regardless reached the walk with no path at
// all and headed for the world origin.
TEST(MovementControllerTest, WithoutAPathTheWalkerStandsWhereItIs)
{
    struct Case
    {
        Behaviour OnLost;
        bool Stray;  // a target no way point holds; else a point behind rubble
    };
    for (const Case entry : {Case{Behaviour::WaitForPath, false}, Case{Behaviour::Ignore, true}})
    {
        MoverBed bed;
        AddRoad(bed.Ways);
        bed.Ways.Attach("D", "rubble");
        Engine::SceneObject& stray = bed.Ways.AddObject("stray", {9, 9, 0});
        bed.Start();
        // The walker stands at x = 2 and not at the origin, so that standing still can be told
        // apart from walking to (0, 0, 0).
        Walker& walker = bed.AddWalker(bed.At("C"));
        walker.Mover->RequestMovement(entry.Stray ? Request(stray, entry.OnLost)
                                                  : Request(bed.At("E"), entry.OnLost));

        bed.Step(5);
        EXPECT_EQ(walker.Position(), bed.At("C")) << static_cast<int>(entry.OnLost);
        EXPECT_FALSE(walker.Mover->IsReached()) << static_cast<int>(entry.OnLost);
    }
}

TEST(MovementControllerTest, APausedLevelFreezesEveryMode)
{
    MoverBed bed;
    Walker& walker = StartWithWalkerAtA(bed);
    WalkOneFrame(bed, walker, Behaviour::WaitForPath);
    bed.Pause(true);
    bed.Step(5);
    EXPECT_NEAR(walker.Position().X, 0.2f, 1e-6f);

    // A way lost while paused is acted on only once the level goes on.
    Block(bed);
    bed.Step(5);
    EXPECT_EQ(walker.Mover->GetMode(), Mode::Running);
    bed.Pause(false);
    bed.Step();
    EXPECT_EQ(walker.Mover->GetMode(), Mode::WaitingForPath);
    EXPECT_NEAR(walker.Position().X, 0.4f, 1e-6f);

    // The new search on a change of the graph walks nothing until the level goes on.
    bed.Pause(true);
    Unblock(bed);
    bed.Step(5);
    // The mode changes even while the level is paused; only the walking waits.
    EXPECT_EQ(walker.Mover->GetMode(), Mode::Running);
    EXPECT_NEAR(walker.Position().X, 0.4f, 1e-6f);
    bed.Pause(false);
    bed.Step();
    EXPECT_NEAR(walker.Position().X, 0.6f, 1e-6f);
}

TEST(MovementControllerTest, AJumpClearsTheWalkersTrailsAndStartsItsPlayingEffectsAgain)
{
    MoverBed bed;
    Walker& walker = StartWithWalkerAtA(bed);
    auto& trail = walker.Object.AddComponent<Engine::TrailRenderer>();
    auto& childTrail = walker.Object.CreateChild("dust").AddComponent<Engine::TrailRenderer>();
    auto& playing = walker.Object.CreateChild("sparks").AddComponent<Engine::Effects::ParticleSystem>();
    auto& underPlaying =
        playing.GetSceneObject().CreateChild("embers").AddComponent<Engine::Effects::ParticleSystem>();
    auto& stopped = walker.Object.CreateChild("smoke").AddComponent<Engine::Effects::ParticleSystem>();
    for (Engine::Effects::ParticleSystem* system : {&playing, &underPlaying, &stopped})
    {
        // At 100 a second, five frames of 0.02 s emit about ten particles, enough for the counts
        // before the jump to be above zero.
        system->Emission().RateOverTime = 100.0f;
    }
    walker.Mover->RequestMovement(Request(bed.At("E")));
    bed.Step(5);
    // Stops this system alone while its parent plays on. The jump starts the parent again together
    // with its children, so this one is expected to play afterwards.
    underPlaying.Stop(false);
    stopped.Stop(false);
    ASSERT_GT(trail.GetPositionCount(), 0);
    ASSERT_GT(childTrail.GetPositionCount(), 0);
    ASSERT_GT(playing.GetParticleCount(), 0);
    // Stopping ends the emission but keeps the living particles. The jump must leave a stopped
    // system as it is, so this count has to be the same afterwards.
    const int smoke = stopped.GetParticleCount();
    ASSERT_GT(smoke, 0);

    // Called directly and checked with no frame in between, so nothing can be emitted or added to
    // a trail before the counts are read.
    walker.Mover->TeleportTransform({7, 1, 0});
    EXPECT_EQ(walker.Position(), (Engine::Vector3{7, 1, 0}));
    EXPECT_EQ(trail.GetPositionCount(), 0);
    EXPECT_EQ(childTrail.GetPositionCount(), 0);
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_EQ(playing.GetParticleCount(), 0);
    EXPECT_TRUE(underPlaying.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_EQ(stopped.GetParticleCount(), smoke);
}

// Fault: a remote multiplier of 0, below 0 or missing from the record stopped every walker of
// every level.
TEST(MovementControllerTest, ARemoteMultiplierThatIsNoPositiveNumberCountsAsOneWithOneWarningALevel)
{
    for (const char* remote :
         {R"([{"Id": "default", "WorkerSpeedMultiplier": 0}])",
          R"([{"Id": "default", "WorkerSpeedMultiplier": -2}])", R"([{"Id": "default"}])"})
    {
        // Set up before the bed so that a warning is caught whenever it is logged, be it at the
        // start or at a walker's first step.
        Engine::ScopedLogCapture log;
        MoverBed bed(remote);
        AddRoad(bed.Ways);
        bed.Start();
        Walker& first = bed.AddWalker({0, 0, 0});
        Walker& second = bed.AddWalker({0, 0, 0});
        first.Mover->RequestMovement(Request(bed.At("E")));
        second.Mover->RequestMovement(Request(bed.At("E")));

        // Three frames at the plain 0.2 give 0.6, the same as with a multiplier of 1.
        bed.Step(3);
        EXPECT_NEAR(first.Position().X, 0.6f, 1e-6f) << remote;
        EXPECT_NEAR(second.Position().X, 0.6f, 1e-6f) << remote;
        EXPECT_EQ(log->Count(Engine::ELogLevel::Warning, "WorkerSpeedMultiplier"), 1) << remote;
    }
}

TEST(SpeedModifiersTest, TheFactorIsTheProductOfTheFactorsEachIdHolding)
{
    // Without any factor the product is 1, which leaves a speed unchanged. The factors used here
    // and their products, such as 1.5 * 1.5 = 2.25, are exact in a float, so plain equality is
    // enough.
    Services::SpeedModifiers modifiers;
    EXPECT_EQ(modifiers.GetModifier(), 1.0f);
    modifiers.Add(1, 1.5f);
    modifiers.Add(3, 1.5f);
    EXPECT_EQ(modifiers.GetModifier(), 2.25f);
    modifiers.Remove(1);
    EXPECT_EQ(modifiers.GetModifier(), 1.5f);
    // Removing an id that holds no factor changes nothing.
    modifiers.Remove(1);
    EXPECT_EQ(modifiers.GetModifier(), 1.5f);
    modifiers.Remove(3);
    EXPECT_EQ(modifiers.GetModifier(), 1.0f);

    // A second factor for an id replaces the first.
    modifiers.Add(2, 3.0f);
    modifiers.Add(2, 0.5f);
    EXPECT_EQ(modifiers.GetModifier(), 0.5f);
}

TEST(WorkerSettingsTest, SpeedFollowsTheAuthoredSpeedWhenTheDesignerDataIsRead)
{
    Engine::Data::TypeRegistry registry{"Quorvane"};
    Engine::Content::ComponentTypes types{registry};
    Engine::RegisterEngineTypes(types);
    // The settings are read through the same registry, so the level's types have to be in it
    // before the serializer is used.
    Services::RegisterLevelTypes(types);

    // Settings that were not read from data start at 10, the speed behind the 0.2 units a frame of
    // the walks above.
    EXPECT_EQ(Services::WorkerSettings().Speed.Value(), 10.0f);
    const auto read =
        Engine::Data::JsonSerializer(registry).ReadSettings<Services::WorkerSettings>(R"({"_speed": 4})");
    ASSERT_NE(read.Value, nullptr) << read.Error;
    EXPECT_EQ(read.Value->Speed.Value(), 4.0f);
    // A copy keeps the speed.
    EXPECT_EQ(Services::WorkerSettings(*read.Value).Speed.Value(), 4.0f);
}

}  // namespace
}  // namespace Quorvane::Testing
