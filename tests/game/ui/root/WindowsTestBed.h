#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/localization/ContentStringTableLoader.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/common/TypeModule.h"
#include "game/scopes/GameTypes.h"
#include "game/ui/root/RootLayout.h"
#include "game/ui/root/RootWindowManager.h"
#include "tests/game/GameTestBed.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{

// The game's types and shipped content over a runtime of its own, with a root scope built from
// the shipped root layout. Frames are 0.05 s.
class WindowsBed : public Engine::Testing::HeadlessRuntime
{
public:
    static constexpr float Frame = 0.05f;
    static constexpr const char* RootLayoutAddress = "UI/RootLayout.template";

    WindowsBed() : HeadlessRuntime(Quorvane::Common::TypeModuleName, Frame)
    {
        Quorvane::RegisterGameTypes(Types);
        Assets = StartAssets(std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath()));
    }
    ~WindowsBed()
    {
        Runtime.GetServices().Set<Engine::Localization::LocalizationSystem>(nullptr);
        if (Scope != nullptr)
        {
            Scope->Dispose();
        }
        Scope.reset();
        Localization.reset();
        Assets.reset();
    }

    // The shipped string tables, read and set on the runtime for the localized texts; English is
    // selected.
    void StartLocalization()
    {
        Localization = std::make_unique<Engine::Localization::LocalizationSystem>(
            std::make_shared<Engine::Localization::ContentStringTableLoader>(*Assets));
        Runtime.GetServices().Set<Engine::Localization::LocalizationSystem>(Localization.get());
        auto initialized = Localization->Initialize();
        StepUntil([&] { return initialized.IsCompleted(); }, 10);
        initialized.GetResult();
    }

    // The shipped template at `address`, loaded now.
    std::shared_ptr<const Engine::Content::Template> LoadTemplate(const std::string& address)
    {
        auto load = Assets->LoadAssetAsync<Engine::Content::Template>(address);
        StepUntil([&] { return load.IsDone(); }, 10);
        EXPECT_NE(load.Result(), nullptr) << address;
        return load.Result();
    }

    // A template captured from the live object `build` makes (which is destroyed again).
    std::shared_ptr<const Engine::Content::Template> Capture(
        const std::function<void(Engine::SceneObject& root)>& build)
    {
        Engine::SceneObject& root = Runtime.GetSceneManager().CreateObject("captured");
        build(root);
        auto made = std::make_shared<const Engine::Content::Template>(
            Engine::Content::ContentBuilder::Capture(Types, root));
        Engine::Destroy(root);
        return made;
    }

    // Builds the root scope: the layout from `layout` (the shipped one when null), its window
    // manager, and whatever `more` registers.
    void BuildRoot(std::shared_ptr<const Engine::Content::Template> layout = nullptr,
                   const std::function<void(Engine::DI::ContainerBuilder&)>& more = nullptr)
    {
        Engine::DI::ContainerBuilder builder;
        if (more)
        {
            more(builder);
        }
        UI::RootLayout::Install(builder,
                                layout != nullptr ? std::move(layout) : LoadTemplate(RootLayoutAddress));
        UI::RootWindowManager::Install(builder);
        Scope = builder.Build();
        Windows = Scope->Resolve<UI::RootWindowManager>();
    }

    Engine::SceneManager& Scenes() { return Runtime.GetSceneManager(); }

    // The T of the first object named `name` under `window`; fails the test when there is none.
    template <class T>
    static T& Part(const Engine::Component& window, const std::string& name)
    {
        T* found = Core::Extensions::SceneObjectExtensions::Q1<T>(window.GetSceneObject(), name);
        EXPECT_NE(found, nullptr) << name;
        if (found == nullptr)
        {
            throw std::runtime_error("no part " + name);
        }
        return *found;
    }

    // A tap on the button as the pointer would give it.
    static void Click(Engine::UI::Button& button) { button.OnPointerClick(Engine::UI::PointerEventData{}); }

    std::shared_ptr<Engine::Assets::AssetSystem> Assets;
    std::unique_ptr<Engine::Localization::LocalizationSystem> Localization;
    Engine::DI::ObjectResolverPtr Scope;
    std::shared_ptr<UI::RootWindowManager> Windows;
};

}  // namespace Quorvane::Testing
