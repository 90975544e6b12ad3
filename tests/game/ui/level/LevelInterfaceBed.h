#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/bus/MessageBroker.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/app-services/PauseService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/GameStateManager.h"
#include "game/level/TimeService.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITimeBoosterPanel.h"
#include "game/ui/level/UITimebar.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{

// The handle that shares the layout's ownership with its object.
inline std::shared_ptr<UI::CoreGame::GameLayout> Shared(UI::CoreGame::GameLayout& layout)
{
    return std::static_pointer_cast<UI::CoreGame::GameLayout>(layout.shared_from_this());
}

// A level layout with only what the level scope needs of one: its child "windows", the start
// overlay, the time bar's pieces and the booster panel's slot, without rectangles. A root of the
// active scene.
inline UI::CoreGame::GameLayout& AddBareLevelLayout(Engine::SceneManager& scenes)
{
    using Bar = UI::CoreGame::UITimebar;
    Engine::SceneObject& layout = scenes.CreateObject("GameLayout");
    layout.CreateChild("windows");
    layout.CreateChild("start-overlay").SetActive(false);
    Engine::SceneObject& bar = layout.CreateChild(Bar::ContainerName);
    for (const char* image : {Bar::ViewName, Bar::FillName, Bar::RedFillName, Bar::BronzeStarName,
                              Bar::SilverStarName, Bar::GoldStarName})
    {
        bar.CreateChild(image).AddComponent<Engine::UI::Image>();
    }
    bar.CreateChild(Bar::TextName).AddComponent<Engine::UI::TextLabel>();
    bar.CreateChild(Bar::FxName).AddComponent<Engine::Effects::ParticleSystem>();
    bar.CreateChild(Bar::FreezeFxName).AddComponent<Engine::Animation::SkeletonGraphic>();
    Engine::SceneObject& slot = layout.CreateChild(UI::CoreGame::UITimeBoosterPanel::PanelName)
                                    .CreateChild(UI::CoreGame::UITimeBoosterPanel::SlotTemplateName);
    slot.AddComponent<Engine::UI::CanvasGroup>();
    slot.CreateChild(UI::CoreGame::UITimeBoosterPanel::BackImageName).AddComponent<Engine::UI::Image>();
    slot.CreateChild("count").AddComponent<Engine::UI::TextLabel>();
    return layout.AddComponent<UI::CoreGame::GameLayout>();
}

// The game's root scope over the shipped content, and under it a level's interface: the shipped
// level layout in the scene, the window manager, the time bar and the tap bubbles, with what the
// level windows take: the pause flag, the level context, and the clock of the first forest level
// (120 s) under a state manager without state objects, so each state set only moves the state.
struct LevelInterfaceBed : GameBed
{
    static constexpr const char* LayoutAddress = "UI/Level/GameLayout.template";

    LevelInterfaceBed() : Root(BuildRoot().Resolver()) {}
    ~LevelInterfaceBed()
    {
        if (Level != nullptr)
        {
            Level->Dispose();
        }
    }

    // The shipped template at `address`, loaded now.
    std::shared_ptr<const Engine::Content::Template> LoadTemplate(const std::string& address)
    {
        auto load = Platform.Assets().LoadAssetAsync<Engine::Content::Template>(address);
        StepUntil([&] { return load.IsDone(); }, 10);
        EXPECT_NE(load.Result(), nullptr) << address;
        return load.Result();
    }

    // The level's scope over the shipped layout; the clock is ready when this returns.
    void BuildLevel()
    {
        Root->Resolve<Services::GlobalContextService>()->SetCoreLevel(
            Common::LevelReference::From("forest", 1, 0));
        Layout = Engine::Content::Instantiate(*LoadTemplate(LayoutAddress))
                     .GetComponent<UI::CoreGame::GameLayout>();
        Level = Root->CreateChild(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                builder.RegisterInstance(States);
                Core::Services::PauseService::Install(builder);
                Services::CoreGameAudioService::Install(builder, {});
                Services::TimeService::Install(builder);
                Entities::LevelContextService::Install(builder);
                UI::CoreGame::GameLayout::Install(builder);
                UI::CoreGame::UITapObjectService::Install(builder);
                UI::CoreGame::UITimebar::Install(builder);
                UI::CoreGame::CoreGameWindowManager::Install(builder);
            });
        Windows = Level->Resolve<UI::CoreGame::CoreGameWindowManager>();
        Clock = Level->Resolve<Services::TimeService>();
        EXPECT_TRUE(StepUntil([&] { return Clock->GetState() == Services::TimeService::EState::Ready; }));
    }

    // Opens a level window; the opening has completed by the time this returns.
    template <class TWindow>
    Engine::Ref<TWindow> Open(typename TWindow::Arguments args = {})
    {
        auto showing = Windows->Show<TWindow>(std::move(args));
        EXPECT_TRUE(StepUntil([&] { return showing.IsCompleted(); }));
        return showing.GetResult();
    }

    std::shared_ptr<Engine::MessageBroker<Services::GameStateManager::GameStateChangedEvent>> StateBus =
        std::make_shared<Engine::MessageBroker<Services::GameStateManager::GameStateChangedEvent>>();
    std::shared_ptr<Services::GameStateManager> States =
        std::make_shared<Services::GameStateManager>(StateBus, Services::GameStateManager::StateMap{});
    Engine::DI::ObjectResolverPtr Root;
    Engine::DI::ObjectResolverPtr Level;
    UI::CoreGame::GameLayout* Layout = nullptr;
    std::shared_ptr<UI::CoreGame::CoreGameWindowManager> Windows;
    std::shared_ptr<Services::TimeService> Clock;
};

}  // namespace Quorvane::Testing
