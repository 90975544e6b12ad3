#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ContentStorage.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/ObjectService.h"
#include "game/level/ITaskTarget.h"
#include "game/ui/level/UITapObjectService.h"
#include "tests/game/GameTestBed.h"
#include "tests/game/content/ForestRun.h"
#include "tests/game/scenes/ResourceTestBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = ForestRun::EGameState;

constexpr const char* LevelSettingsKey = "RemoteSettings/Production/LevelSettings.json";
constexpr int RunFrames = 20'000;

struct RandomTapCase
{
    // The forest level's scene number; the levels before it are written into the save as won.
    int Level = 1;
    unsigned Seed = 0;
};

std::ostream& operator<<(std::ostream& out, const RandomTapCase& run)
{
    return out << "forest-" << run.Level;
}

// The shipped content with two changes to the forest level, so that random taps play it for as
// long as they run: its row untimed, so that it never runs out of time, and one more goal on an
// object without states, which never completes, so that it is never won either.
std::shared_ptr<OverlayStorage> EndlessLevelContent(int level)
{
    Engine::Assets::ContentFolder shipped(ContentFolderPath());
    // The folder reads only what it listed.
    shipped.ListFiles();
    const auto read = [&](const std::string& key)
    { return nlohmann::json::parse(shipped.ReadFile(key).value()); };

    nlohmann::json rows = read(LevelSettingsKey);
    const std::string id = "forest_" + std::to_string(level);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const nlohmann::json& entry) { return entry.at("Id") == id; });
    if (row == rows.end())
    {
        throw std::runtime_error("The shipped level settings have no row " + id);
    }
    (*row)["TotalTime"] = 0;

    const std::string sceneKey =
        "Assets/Game/Levels/forest/" + std::to_string(level) + "/" + std::to_string(level) + ".scene";
    nlohmann::json scene = read(sceneKey);
    scene.at("objects").push_back(
        {{"name", "endless-goal"}, {"components", {{{"$type", "Services.Goal"}, {"Id", "endless"}}}}});

    return std::make_shared<OverlayStorage>(
        std::map<std::string, std::string>{{LevelSettingsKey, rows.dump()}, {sceneKey, scene.dump()}});
}

// Taps drawn from one seed: at any point of the screen, at the press point of a task target's
// current state, or on a tap bubble; each tap is a press released in the next frame, a few frames
// after the last one.
class RandomTapper
{
public:
    RandomTapper(ForestRun& run, unsigned seed) : _run(run), _random(seed) {}

    // Taps until the program has run `frames` frames more.
    void Play(int frames)
    {
        const std::int64_t end = _run.Frame() + frames;
        while (_run.Frame() < end)
        {
            Tap();
            _run.Bed.Step(Draw(0, 4));
        }
    }

private:
    void Tap()
    {
        switch (Draw(0, 2))
        {
            case 0:
                break;
            case 1:
                if (const std::optional<Engine::Vector3> point = TargetPoint())
                {
                    _run.Player->PressAt(*point);
                    return;
                }
                break;
            default:
                if (const std::optional<Engine::Vector3> point = BubblePoint())
                {
                    _run.Player->PressAt(*point);
                    return;
                }
                break;
        }
        const auto application = _run.Resolve<Engine::Application>();
        _run.Player->PressAtScreen({static_cast<float>(Draw(0, application->GetScreenWidth() - 1)),
                                    static_cast<float>(Draw(0, application->GetScreenHeight() - 1))});
    }

    // The press point of a task target drawn at random, unless its current state has nothing to
    // press.
    std::optional<Engine::Vector3> TargetPoint()
    {
        const std::vector<Services::ITaskTarget*> targets =
            _run.Resolve<Entities::ObjectService>()->GetAllTaskTargets();
        if (targets.empty())
        {
            return std::nullopt;
        }
        const std::string path = targets[Index(targets.size())]->GetSceneObject().GetScenePath();
        try
        {
            // Scene paths start at the scene with a slash; the player's paths start at a root object.
            return _run.Player->PressPoint(path.substr(1));
        }
        catch (const std::runtime_error&)
        {
            return std::nullopt;
        }
    }

    std::optional<Engine::Vector3> BubblePoint()
    {
        const auto& bubbles = _run.Resolve<UI::CoreGame::UITapObjectService>()->GetBubbles();
        if (bubbles.empty())
        {
            return std::nullopt;
        }
        const Engine::SceneObject* view = bubbles[Index(bubbles.size())]->GetView().Get();
        return view != nullptr ? std::optional(view->GetTransform().GetPosition()) : std::nullopt;
    }

    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    std::size_t Index(std::size_t size)
    {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(_random);
    }

    ForestRun& _run;
    std::mt19937 _random;
};

class ForestLevelRandomTapTest : public ::testing::TestWithParam<RandomTapCase>
{
};

// 20,000 frames of seeded random taps over a level that can be neither lost nor won: the run ends
// with the level still in play, and no line at Error level.
TEST_P(ForestLevelRandomTapTest, RandomTapsKeepTheLevelInPlayWithoutErrors)
{
    Engine::Testing::TempFolder folder;
    if (GetParam().Level > 1)
    {
        ForestRun::WritePassedLevels(folder.Path(), GetParam().Level - 1);
    }
    ForestRun run(folder.Path(), EndlessLevelContent(GetParam().Level));
    ASSERT_TRUE(run.StepUntilWaiting());

    RandomTapper(run, GetParam().Seed).Play(RunFrames);

    EXPECT_EQ(run.Bed.Runtime.GetSceneManager().FindObjectOfType<Scopes::GameplayScope>(true), run.Level);
    EXPECT_EQ(run.States->GetState(), EGameState::Gameplay);
    EXPECT_EQ(run.Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Forest, ForestLevelRandomTapTest,
                         ::testing::Values(RandomTapCase{1, 311}, RandomTapCase{2, 312},
                                           RandomTapCase{3, 313}));

}  // namespace
}  // namespace Quorvane::Testing
