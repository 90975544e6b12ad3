/*
 * Checks the loading window: the number it shows, how it follows a scene load and when it closes.
 * The fixture loads the shipped template through a real asset system and opens it with a window
 * manager over a scope that holds the global context. Tests then steer the window from outside, by
 * writing to the shared progress handle and by pushing loading tasks on the context, and step the
 * runtime to let it react. What is shown is read back from the value holder and the label in the
 * window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/windows/WindowManager.h"
#include "game/GameTypes.h"
#include "game/start-up/GlobalContextService.h"
#include "game/start-up/ui/LoaderWindow.h"
#include "tests/engine/localization/LocalizationTestSupport.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::SceneService;
using UI::LoaderWindow;

constexpr const char* LoaderAddress = "UI/Windows/LoaderWindow.template";
// The {0} takes the shown number and the percent sign is plain text, so 46 reads as "46%".
constexpr const char* EnglishFile = R"json({
    "code": "en", "name": "English (en)",
    "tables": {"Strings": {"ui.loader.progress": "{0}%"}}
})json";

TEST(LoaderWindowValueTest, RealProgressFillsNinetyAndTimeTheLastTenNeverMore)
{
    struct Case
    {
        float Progress;
        float Fake;
        int Shown;
    };
    // The two parts are cut to whole numbers separately and then added. For 0.333 and 0.099 that
    // gives 29 (from 29.97) plus 0 (from 0.99), so 29, where cutting the sum of 30.96 would give
    // 30. The fake part is held between 0 and 1: 7.5 counts as 10 and -1 as 0.
    for (const Case& c :
         {Case{0.0f, 0.0f, 0}, Case{0.5f, 0.25f, 47}, Case{0.333f, 0.099f, 29}, Case{0.999f, 0.999f, 98},
          Case{1.0f, 1.0f, 100}, Case{1.0f, 7.5f, 100}, Case{0.2f, -1.0f, 18}})
    {
        EXPECT_EQ(LoaderWindow::DisplayedValue(c.Progress, c.Fake), c.Shown) << c.Progress << " " << c.Fake;
    }
}

// The shipped loader window template opened by a window manager of a scope with the global
// context, over a runtime with an English string table. Frames are 0.5 s, so the fake progress
// grows by 0.025 a frame.
class LoaderWindowTest : public ::testing::Test
{
protected:
    static constexpr float Frame = 0.5f;

    LoaderWindowTest()
    {
        // The types have to be registered before the asset system is used, as the template is made
        // of them.
        Quorvane::RegisterGameTypes(_types);
        _assets = std::make_unique<Engine::Assets::AssetSystem>(
            runtime, std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath()), _types);
        auto initialized = _assets->Initialize();
        localization.Initialize();
        initialized.GetResult();
        auto load = _assets->LoadAssetAsync<Engine::Content::Template>(LoaderAddress);
        // The load gets one frame to finish before its result is taken, and the window manager
        // below needs the finished template.
        runtime.Step(Frame);
        _template = load.Result();

        Engine::DI::ContainerBuilder builder;
        Services::GlobalContextService::Install(builder);
        _scope = builder.Build();
        // Taken from the same scope that the window manager gets, so a task pushed by a test is
        // one the window waits for.
        context = _scope->Resolve<Services::GlobalContextService>();
        _windows = std::make_unique<Core::UI::WindowManager>(
            std::vector<Core::UI::WindowManager::TemplatePtr>{_template}, _container, *_scope);
    }
    // The window manager was given the scope by reference, so it goes before the scope is
    // disposed. The runtime is a member declared before these and outlives them.
    ~LoaderWindowTest() override
    {
        _windows.reset();
        _scope->Dispose();
        _assets.reset();
    }

    Engine::Ref<LoaderWindow> Open()
    {
        auto showing = _windows->Show<LoaderWindow>(LoaderWindow::Arguments{handle});
        // An EXPECT, because an ASSERT returns without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(showing.IsCompleted());
        return showing.GetResult();
    }

    static int Shown(const LoaderWindow& window)
    {
        return Core::Extensions::SceneObjectExtensions::Q1<UI::ValueHolderInt>(window.GetSceneObject())
            ->Value;
    }
    static std::string Text(const LoaderWindow& window)
    {
        return Core::Extensions::SceneObjectExtensions::Q1<Engine::UI::TextLabel>(window.GetSceneObject())
            ->GetText();
    }

    // Declared first, since the localization and the windows container below are initialized from
    // it.
    Engine::Runtime runtime;
    Engine::Localization::Testing::RuntimeLocalization localization{runtime, {{"en.json", EnglishFile}}};
    std::shared_ptr<Services::GlobalContextService> context;
    std::shared_ptr<SceneService::ProgressHandle> handle = std::make_shared<SceneService::ProgressHandle>();

private:
    Engine::Data::TypeRegistry _registry;
    // Refers to the registry above, so the two must stay in this order.
    Engine::Content::ComponentTypes _types{_registry};
    std::unique_ptr<Engine::Assets::AssetSystem> _assets;
    std::shared_ptr<const Engine::Content::Template> _template;
    Engine::DI::ObjectResolverPtr _scope;
    Engine::SceneObject& _container = runtime.GetSceneManager().CreateObject("windows");
    std::unique_ptr<Core::UI::WindowManager> _windows;
};

TEST_F(LoaderWindowTest, ShowsAtOnceAndDisplaysTheRealAndTheFakeProgressEveryFrame)
{
    const Engine::Ref<LoaderWindow> window = Open();
    Engine::SceneObject& root = window->GetSceneObject();
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::EffectiveAlpha(*root.FindChild("window")), 1.0f);

    // The window's first update runs in the frame after it was enabled.
    runtime.Step(Frame, 2);
    EXPECT_EQ(Shown(*window), 0);
    handle->Progress = 0.5f;
    runtime.Step(Frame, 4);  // a fake progress of 0.125 to 0.15
    // The real part is 0.5 * 90 = 45, and a fake progress of 0.125 to 0.15 gives 1.25 to 1.5, cut
    // to 1.
    EXPECT_EQ(Shown(*window), 45 + 1);
    EXPECT_EQ(Text(*window), "46%");

    // Time alone never takes the value past 90 + 10.
    handle->Progress = 1.0f;
    // Sixty frames add 1.5 to the fake progress, so without its limit the value would pass 100.
    runtime.Step(Frame, 60);
    EXPECT_EQ(Shown(*window), 100);
    EXPECT_EQ(Text(*window), "100%");
    // A full bar does not close the window; the handle has not been marked as done.
    EXPECT_TRUE(window);
}

TEST_F(LoaderWindowTest, StaysUpUntilTheLoadAndEveryLoadingTaskAreDoneThenFadesAndGrowsOut)
{
    const Engine::Ref<LoaderWindow> window = Open();
    Engine::SceneObject& root = window->GetSceneObject();
    Engine::SceneObject& body = *root.FindChild("window");
    runtime.Step(Frame, 2);
    handle->Progress = 0.5f;
    // Pushed before the load is done, so there is no frame in which nothing holds the window up.
    const auto task = context->CreateAndPushLoadingTask();
    runtime.Step(Frame, 2);
    handle->IsDone = true;
    runtime.Step(Frame, 3);
    EXPECT_FALSE(window->IsHiding());

    task->Complete();
    // This frame's update still finds the finished task, which the context's tick drops after it.
    runtime.Step(0.1f);
    EXPECT_FALSE(window->IsHiding());
    runtime.Step(0.1f);
    ASSERT_TRUE(window->IsHiding());

    runtime.Step(0.1f);
    const float alpha = root.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // The fade is on the root's group and the growth on the body, whose own alpha stays at 1.
    EXPECT_FLOAT_EQ(body.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_GT(body.GetTransform().GetLocalScale().X, 1.0f);
    // The fake part counts full while the window closes.
    EXPECT_EQ(Shown(*window), 45 + 10);

    // The reference turns false once the window is gone, so root and body must not be read after
    // this.
    runtime.Step(0.1f, 3);
    EXPECT_FALSE(window);
}

}  // namespace
}  // namespace Quorvane::Testing
