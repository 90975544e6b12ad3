#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/common/TypeModule.h"
#include "game/level/DirectionalAnimator.h"
#include "game/scopes/GameTypes.h"
#include "tests/game/GameTestBed.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{

// The shipped worker figure over a runtime of its own with the game's types and content. Frames
// are 0.02 s.
class WorkerFigureBed : public Engine::Testing::HeadlessRuntime
{
public:
    static constexpr float Frame = 0.02f;
    static constexpr const char* FigureAddress = "Assets/Game/Workers/WorkerFigure.template";
    static constexpr const char* ViewNames[] = {"DownLeft", "UpRight", "Down"};

    WorkerFigureBed() : HeadlessRuntime(Common::TypeModuleName, Frame)
    {
        Quorvane::RegisterGameTypes(Types);
        Assets = StartAssets(std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath()));
        Scope = Engine::DI::ContainerBuilder().Build();
    }
    ~WorkerFigureBed() { Scope->Dispose(); }

    // The shipped asset at `address`, loaded now.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& address)
    {
        auto load = Assets->LoadAssetAsync<T>(address);
        StepUntil([&] { return load.IsDone(); }, 10);
        EXPECT_NE(load.Result(), nullptr) << address;
        return load.Result();
    }

    // A new figure, its animator not yet injected.
    Engine::SceneObject& MakeFigure()
    {
        if (_figure == nullptr)
        {
            _figure = Load<Engine::Content::Template>(FigureAddress);
        }
        return Engine::Content::Instantiate(*_figure);
    }

    // Injects the figure's animator, as the worker's scope does.
    Services::DirectionalAnimator& Inject(Engine::SceneObject& figure)
    {
        auto* animator = figure.GetComponent<Services::DirectionalAnimator>();
        EXPECT_NE(animator, nullptr);
        Scope->Inject(*animator);
        return *animator;
    }

    // The controller of the view named `name` ("DownLeft", "UpRight", "Down").
    static Engine::Animation::Animator& View(Engine::SceneObject& figure, const std::string& name)
    {
        auto* animator =
            Core::Extensions::SceneObjectExtensions::Q1<Engine::Animation::Animator>(figure, name);
        EXPECT_NE(animator, nullptr) << name;
        return *animator;
    }

    // What the figure shows: the active views' names, each followed by " mirrored" when its scale
    // is negative, and "mixed" when the views disagree on mirroring.
    static std::string Shown(Engine::SceneObject& figure)
    {
        std::string shown;
        int mirrored = 0;
        for (const char* name : ViewNames)
        {
            Engine::SceneObject& view = View(figure, name).GetSceneObject();
            const bool flipped = view.GetTransform().GetLocalScale().X < 0.0f;
            mirrored += flipped ? 1 : 0;
            if (view.IsActiveSelf())
            {
                shown += (shown.empty() ? "" : ", ") + std::string(name) + (flipped ? " mirrored" : "");
            }
        }
        if (mirrored != 0 && mirrored != 3)
        {
            return "mixed";
        }
        return shown.empty() ? "none" : shown;
    }

    // A one-state looping graph of one second whose clip calls `function` (with `argument`) at
    // 0.01 s.
    static std::shared_ptr<const Engine::Animation::AnimatorController> Calling(
        const std::string& function, const std::string& argument = {})
    {
        auto controller = std::make_shared<Engine::Animation::AnimatorController>();
        controller->Name = "calling " + function;
        Engine::Animation::AnimatorState state;
        state.Name = "clip";
        state.Events.push_back({0.01f, function, argument});
        controller->Layers.push_back({"Base", {state}, "", {}});
        return controller;
    }

    std::shared_ptr<Engine::Assets::AssetSystem> Assets;
    std::shared_ptr<Engine::DI::IObjectResolver> Scope;

private:
    std::shared_ptr<const Engine::Content::Template> _figure;
};

// Records the names an animator republishes.
struct EventJournal
{
    explicit EventJournal(const Services::DirectionalAnimator& animator)
        : Subscription(animator.OnAnimationEvent().Subscribe([this](const std::string& name)
                                                             { Names.push_back(name); }))
    {
    }
    ~EventJournal() { Subscription->Dispose(); }

    std::vector<std::string> Names;
    Engine::DisposablePtr Subscription;
};

}  // namespace Quorvane::Testing
