#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/data/JsonCodec.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/loop/Loop.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/save/GameSaveService.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

// Once the first level is open, changes the save (the player now pays) and answers true.
bool MarkTheSaveInTheFirstLevel()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const auto* root = runtime.GetServices().TryGet<Scopes::RootScope>();
    if (root == nullptr || runtime.GetSceneManager().GetActiveScene().GetName() != "1")
    {
        return false;
    }
    root->Resolver()->Resolve<Services::GameSaveService>()->GetSaveObjectAndModifySync().PlayerInfo.IsPaying =
        true;
    return true;
}

// Whether the save stored in `folder` says the player pays.
bool StoredSaveSaysPaying(const std::string& folder)
{
    const std::string text = Engine::Preferences(folder).GetString("save");
    return !text.empty() && Engine::Data::Json::parse(text)["PlayerInfo"]["IsPaying"] == true;
}

struct Marking
{
    bool Done = false;
};

// An entry point of a scope of its own that changes the save and then fails, late in the frame:
// after every tick of that frame, so that only the end of the run can still write the change.
class MarksTheSaveThenFails final : public Engine::DI::ILateTickable
{
public:
    using Dependencies = Engine::DI::Deps<Marking>;
    explicit MarksTheSaveThenFails(std::shared_ptr<Marking> marking) : _marking(std::move(marking)) {}

    void LateTick() override
    {
        if (!_marking->Done && MarkTheSaveInTheFirstLevel())
        {
            _marking->Done = true;
            throw std::runtime_error("late tick broke");
        }
    }

private:
    std::shared_ptr<Marking> _marking;
};

TEST(GameRunTest, AThrowingEntryPointIsLoggedAndTheRunGoesOnToWriteTheSaveAtItsEnd)
{
    Engine::ScopedLogCapture log;
    Engine::Testing::TempFolder folder;
    GameBed bed(folder.Path());
    const auto marking = std::make_shared<Marking>();
    Engine::DI::ContainerBuilder builder;
    builder.RegisterInstance(marking);
    builder.Register<MarksTheSaveThenFails>();
    const auto failing = builder.Build();

    // The run ends with the frame in which the save changed: no tick of the save follows.
    EXPECT_TRUE(bed.App.Run(600, [&](int) { return !marking->Done; }));
    ASSERT_TRUE(marking->Done);
    EXPECT_EQ(
        log->Count(Engine::ELogLevel::Error, "LateTick of MarksTheSaveThenFails failed: late tick broke"), 1);
    EXPECT_FALSE(StoredSaveSaysPaying(folder.Path()));
    // What the platform does first when the program ends.
    bed.Runtime.Shutdown();
    EXPECT_TRUE(StoredSaveSaysPaying(folder.Path()));
}

// A wait that changes the save and then fails: what the frame's guards do not cover.
class FailingPoll final : public Engine::IPoller
{
public:
    bool Poll() override
    {
        if (MarkTheSaveInTheFirstLevel())
        {
            throw std::runtime_error("poll broke");
        }
        return false;
    }
};

TEST(GameRunTest, AnErrorThatLeavesAFrameEndsTheRunWithTheSaveWritten)
{
    Engine::ScopedLogCapture log;
    Engine::Testing::TempFolder folder;
    FailingPoll poll;
    GameBed bed(folder.Path());
    bed.Runtime.GetLoop().AddPoller(Engine::EPhase::LateAwaits, &poll);

    EXPECT_FALSE(bed.App.Run(600, [](int) { return true; }));
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "The game stopped: poll broke"));
    EXPECT_TRUE(StoredSaveSaysPaying(folder.Path()));
}

}  // namespace
}  // namespace Quorvane::Testing
