#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/IBoosterService.h"
#include "game/economy/ICoreTimeBoosterController.h"
#include "game/economy/ILifeService.h"
#include "game/integrations/IGameAnalyticsService.h"
#include "game/ui/level/GameLayout.h"
#include "tests/game/fakes/RecordingBoosterService.h"
#include "tests/game/fakes/RecordingGameAnalytics.h"
#include "tests/game/fakes/RecordingLifeService.h"
#include "tests/game/fakes/RecordingTimeBoosters.h"
#include "tests/game/scenes/ResourceTestBed.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// The bed of the level interface's overlay and heads-up tests: the game's root scope over the
// shipped content plus files held in memory, a portrait screen of 1080 x 1920 pixels, an
// orthographic main camera at the world origin that shows 10 world units from bottom to top (so one
// world unit is 192 pixels and the origin is the screen's centre), and a level scope over a layout
// built from a test template: every container an overlay parents its views under, "windows",
// "dropped-container" with its inactive "item-template", the booster panel "time-bonus-panel" with
// its "slot", every overlay record pointing to one small test view, three "goal-slot" views (whose
// icon shows the bonus-time tap icon) under "goals" and four "resource-slot" views under
// "resources". The asset system's switches make files missing, failing or slow (Faults()); the
// contracts of the services built elsewhere answer through recording fakes.
struct LevelOverlayBed : GameBed
{
    static constexpr const char* LayoutAddress = "Tests/UI/Level/OverlayLayout.template";
    static constexpr const char* ViewAddress = "Tests/UI/Level/OverlayView.template";
    static constexpr int ScreenWidth = 1080;
    static constexpr int ScreenHeight = 1920;
    static constexpr float CameraSize = 5.0f;
    static constexpr float PixelsPerUnit = ScreenHeight / (2.0f * CameraSize);

    // With `extraContent` (address to text) held in memory besides the test layout and view.
    explicit LevelOverlayBed(std::map<std::string, std::string> extraContent = {})
        : GameBed({}, std::make_shared<OverlayStorage>(WithTestLayout(std::move(extraContent))))
        , Root(BuildRoot().Resolver())
        , Application(Root->Resolve<Engine::Application>())
    {
        Application->SetScreenSize(ScreenWidth, ScreenHeight);
        Engine::SceneObject& eye = Runtime.GetSceneManager().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        Camera = &eye.AddComponent<Engine::Camera>();
        Camera->SetOrthographicSize(CameraSize);
    }
    ~LevelOverlayBed()
    {
        if (Level != nullptr)
        {
            Level->Dispose();
        }
    }

    Engine::Assets::AssetFaults& Faults() { return Platform.Assets().Faults(); }

    // Builds the level scope over the test layout, with the fakes as their contracts and then what
    // `install` registers.
    void BuildLevel(const std::function<void(Engine::DI::ContainerBuilder&)>& install = {})
    {
        Layout = Engine::Content::Instantiate(*LoadTemplate(LayoutAddress).Get())
                     .GetComponent<UI::CoreGame::GameLayout>();
        Level = Root->CreateChild(
            [&](Engine::DI::ContainerBuilder& builder)
            {
                builder.RegisterInstance(Boosters).As<Services::IBoosterService>();
                builder.RegisterInstance(Lives).As<Services::ILifeService>();
                builder.RegisterInstance(Analytics).As<Services::IGameAnalyticsService>();
                builder.RegisterInstance(TimeBoosters).As<Services::ICoreTimeBoosterController>();
                UI::CoreGame::GameLayout::Install(builder);
                if (install)
                {
                    install(builder);
                }
            });
    }

    // The screen point at which the camera shows `world`, as the bed's arithmetic gives it.
    static Engine::Vector3 ScreenPointOf(const Engine::Vector3& world, float cameraX = 0.0f)
    {
        return {ScreenWidth / 2.0f + (world.X - cameraX) * PixelsPerUnit,
                ScreenHeight / 2.0f + world.Y * PixelsPerUnit, world.Z + 10.0f};
    }

    static std::map<std::string, std::string> WithTestLayout(std::map<std::string, std::string> content)
    {
        content.emplace(ViewAddress, R"({"name": "overlay-view", "rect": {"sizeDelta": [64, 64]},
            "components": [{"$type": "Engine.UI.Image", "RaycastTarget": false}]})");
        content.emplace(LayoutAddress, R"({
  "name": "GameLayout",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"$type": "Engine.UI.Canvas", "RenderMode": "ScreenSpaceOverlay"},
    {
      "$type": "UI.CoreGame.GameLayout",
      "UITapObjectServiceSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIProgressBarServiceSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UITaskMarkerServiceSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIOutlineServiceSettings": {"OutlineTemplate": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIErrorTaskDrawerSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIBlockedPathDrawerSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIHintServiceSettings": {"RowTemplate": {"$asset": "Tests/UI/Level/OverlayView.template"},
                                "StandardIconAndTextTemplate": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIArrowServiceSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIOffscreenIconServiceSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIFloatingResourcesSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "UIIconOverObjectsSettings": {"Template": {"$asset": "Tests/UI/Level/OverlayView.template"}},
      "InGameInterface": ["hud"]
    }
  ],
  "children": [
    {"name": "hud"},
    {"name": "start-overlay", "active": false},
    {"name": "goals", "children": [
      {"name": "goal-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image", "Sprite": {"$asset": "Assets/Game/Packs/RuntimeResources/Tap/time.png"}}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]},
        {"name": "check", "active": false, "components": [{"$type": "Engine.UI.Image"}]}]},
      {"name": "goal-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image", "Sprite": {"$asset": "Assets/Game/Packs/RuntimeResources/Tap/time.png"}}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]},
        {"name": "check", "active": false, "components": [{"$type": "Engine.UI.Image"}]}]},
      {"name": "goal-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image", "Sprite": {"$asset": "Assets/Game/Packs/RuntimeResources/Tap/time.png"}}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]},
        {"name": "check", "active": false, "components": [{"$type": "Engine.UI.Image"}]}]}
    ]},
    {"name": "resources", "children": [
      {"name": "resource-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image"}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]}]},
      {"name": "resource-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image"}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]}]},
      {"name": "resource-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image"}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]}]},
      {"name": "resource-slot", "children": [
        {"name": "icon", "components": [{"$type": "Engine.UI.Image"}]},
        {"name": "text", "components": [{"$type": "Engine.UI.TextLabel"}]}]}
    ]},
    {"name": "progress-bar-container"},
    {"name": "task-markers-container"},
    {"name": "arrows-container"},
    {"name": "offscreen-icons-container"},
    {"name": "floating-container"},
    {"name": "icon-container"},
    {"name": "hints-container"},
    {"name": "dropped-container", "children": [{"name": "item-template", "active": false}]},
    {"name": "time-bonus-panel", "children": [{"name": "slot", "components": [{"$type": "Engine.UI.CanvasGroup"}],
      "children": [{"name": "back", "components": [{"$type": "Engine.UI.Image"}]},
                   {"name": "count", "components": [{"$type": "Engine.UI.TextLabel"}]}]}]},
    {"name": "windows"}
  ]
})");
        return content;
    }

    std::shared_ptr<RecordingBoosterService> Boosters = std::make_shared<RecordingBoosterService>();
    std::shared_ptr<RecordingLifeService> Lives = std::make_shared<RecordingLifeService>();
    std::shared_ptr<RecordingGameAnalytics> Analytics = std::make_shared<RecordingGameAnalytics>();
    std::shared_ptr<RecordingTimeBoosters> TimeBoosters = std::make_shared<RecordingTimeBoosters>();
    Engine::DI::ObjectResolverPtr Root;
    std::shared_ptr<Engine::Application> Application;
    Engine::Camera* Camera = nullptr;
    UI::CoreGame::GameLayout* Layout = nullptr;
    Engine::DI::ObjectResolverPtr Level;
};

}  // namespace Quorvane::Testing
