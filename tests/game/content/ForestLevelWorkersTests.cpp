#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/level/Worker.h"
#include "game/level/WorkerService.h"
#include "game/scopes/GameplayScope.h"
#include "game/scopes/WorkerScope.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

// A fresh player's first forest level brings two Standard workers from the worker template, near
// home: each builds its own scope under the level's and joins the registry, since a path leads
// home from where it stands.
TEST(ForestLevelWorkersTest, TheFirstLevelsTwoWorkersJoinTheRegistry)
{
    Engine::ScopedLogCapture log;
    GameBed bed;
    Engine::Task<void> started = bed.App.Start();
    Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
    ASSERT_NE(level, nullptr);
    bed.Step();

    const std::vector<Services::Worker*> workers =
        level->Resolver()->Resolve<Services::WorkerService>()->GetAllWorkers();
    std::vector<std::string> names;
    for (Services::Worker* worker : workers)
    {
        names.push_back(worker->GetSceneObject().GetName());
        EXPECT_EQ(worker->Type, Services::EWorkerType::Standard);
        EXPECT_TRUE(worker->GetSceneObject().GetComponent<Scopes::WorkerScope>()->IsBuilt());
        EXPECT_FLOAT_EQ(
            worker->GetSceneObject().GetComponent<Scopes::WorkerScope>()->WorkerSettings.Speed.Value(), 4.0f);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"worker-1", "worker-2"}));
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
