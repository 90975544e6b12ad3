/*
 * Builds a small marker overlay on the shared pool and factory bases and checks how its views are
 * made, reused and destroyed. A request goes from the service to the pool, which hands out a free
 * controller or has the factory make one around a new view; the controller then moves its view to
 * the requested point. Hiding returns the controller to the pool with its view, so the two stay
 * paired across reuse. Disposing the pool reaches the free views and leaves shown ones alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CoreObject.h"
#include "framework/pools/IPoolable.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/OverlayPool.h"
#include "game/ui/level/OverlayViewFactory.h"
#include "tests/game/ui/level/LevelOverlayBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::GameLayout;

// An overlay kind built as the level's overlays are: badges over world points, their views from
// the layout's task marker record, pooled under "task-markers-container".
struct TestMarkerSettings
{
    Engine::Vector3 Position;
};

class TestMarkerController final : public Core::Pools::IPoolable<TestMarkerSettings>
{
public:
    explicit TestMarkerController(Engine::SceneObject& view) : _view(&view) {}

    Engine::SceneObject* GetView() const { return _view.Get(); }

    // Runs for new and reused markers alike, which is how a reused view loses its old position. It
    // needs the view to be alive.
    void OnSpawn(const TestMarkerSettings& args) override
    {
        _view->GetTransform().SetPosition(args.Position);
    }
    void OnDespawn() override { ++Despawns; }
    void Dispose() override
    {
        // The reference does not keep the view alive. If the view was destroyed earlier it reads
        // null, and there is nothing left to destroy.
        if (Engine::SceneObject* view = _view.Get())
        {
            Engine::Destroy(*view);
        }
    }

    int Despawns = 0;

private:
    Engine::Ref<Engine::SceneObject> _view;
};

class TestMarkerFactory final
    : public UI::CoreGame::OverlayViewFactory<TestMarkerController, TestMarkerSettings>
{
public:
    using Dependencies = Engine::DI::Deps<GameLayout>;

    // The template is read here, at construction, so the layout record must be in its final state
    // before the factory is resolved. The second argument is the name a spawn reports when the
    // template is absent.
    explicit TestMarkerFactory(std::shared_ptr<GameLayout> layout)
        : OverlayViewFactory(layout->UITaskMarkerServiceSettings.Template.Asset(),
                             "UITaskMarkerServiceSettings")
    {
    }
};

class TestMarkerPool final : public UI::CoreGame::OverlayPool<TestMarkerController, TestMarkerSettings>
{
public:
    using Dependencies = Engine::DI::Deps<TestMarkerFactory, GameLayout>;

    // The container is looked up once, when the pool is made. The three options are the state a
    // spawn restores on a view: active, under the container, local scale one.
    TestMarkerPool(std::shared_ptr<TestMarkerFactory> factory, std::shared_ptr<GameLayout> layout)
        : OverlayPool(std::move(factory), layout->FindDescendant("task-markers-container"),
                      {.Activate = true, .Reparent = true, .LocalScaleOne = true})
    {
    }
};

class TestMarkerService final : public Core::CoreObject
{
public:
    using Dependencies = Engine::DI::Deps<TestMarkerPool>;

    explicit TestMarkerService(std::shared_ptr<TestMarkerPool> pool) : _pool(std::move(pool)) {}

    // Its signature lets it be passed straight to the bed's level build as the registration
    // callback.
    static void Install(Engine::DI::ContainerBuilder& builder)
    {
        builder.Register<TestMarkerFactory>().AsSelf();
        builder.Register<TestMarkerPool>().AsSelf();
        builder.Register<TestMarkerService>().AsSelf();
    }

    std::shared_ptr<TestMarkerController> Show(const Engine::Vector3& position)
    {
        return _pool->Spawn({position});
    }
    // The caller hands back the very controller that Show returned; that object, view included, is
    // what a later Show may return again.
    void Hide(const std::shared_ptr<TestMarkerController>& marker) { _pool->Despawn(marker); }
    TestMarkerPool& Pool() { return *_pool; }

private:
    std::shared_ptr<TestMarkerPool> _pool;
};

struct OverlayPoolBed : LevelOverlayBed
{
    // The service can be resolved only after the level is built, so the members are filled in the
    // body, in this order.
    OverlayPoolBed()
    {
        BuildLevel(TestMarkerService::Install);
        Markers = Level->Resolve<TestMarkerService>();
        Container = Layout->FindDescendant("task-markers-container");
    }

    std::shared_ptr<TestMarkerService> Markers;
    Engine::SceneObject* Container = nullptr;
};

TEST(OverlayPoolTest, AnEmptyPoolMakesAViewAndADespawnedViewComesBackReactivatedUnderItsContainer)
{
    OverlayPoolBed bed;
    ASSERT_NE(bed.Container, nullptr);
    // A scaled container shows that the view's local scale is set back to one.
    bed.Container->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});

    auto first = bed.Markers->Show({100.0f, 200.0f, 0.0f});
    Engine::SceneObject* view = first->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), "overlay-view");
    EXPECT_EQ(view->GetParent(), bed.Container);
    EXPECT_TRUE(view->IsActiveSelf());
    EXPECT_EQ(view->GetTransform().GetPosition(), Engine::Vector3(100.0f, 200.0f, 0.0f));
    EXPECT_EQ(view->GetTransform().GetLocalScale(), Engine::Vector3::One());
    // A second badge while the first is out gets a view of its own.
    auto second = bed.Markers->Show({});
    EXPECT_NE(second->GetView(), view);
    // One child per marker that is out. The count is still 2 at the end, since reuse creates no
    // third view.
    EXPECT_EQ(bed.Container->GetChildCount(), 2);

    bed.Markers->Hide(first);
    EXPECT_EQ(first->Despawns, 1);
    EXPECT_FALSE(view->IsActiveSelf());
    // Undoes by hand what a spawn sets: hiding has switched the view off, and now its parent and
    // scale are changed too. The next Show has to put all three right.
    view->SetParent(nullptr);
    view->GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});

    auto reused = bed.Markers->Show({300.0f, 50.0f, 0.0f});
    // The same controller comes back because it is the one free item; the second marker is still
    // out.
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->GetView(), view);
    EXPECT_TRUE(view->IsActiveSelf());
    EXPECT_EQ(view->GetParent(), bed.Container);
    EXPECT_EQ(view->GetTransform().GetPosition(), Engine::Vector3(300.0f, 50.0f, 0.0f));
    EXPECT_EQ(view->GetTransform().GetLocalScale(), Engine::Vector3::One());
    EXPECT_EQ(bed.Container->GetChildCount(), 2);
}

TEST(OverlayPoolTest, DisposingThePoolDestroysOnlyTheFreeViews)
{
    OverlayPoolBed bed;
    auto shown = bed.Markers->Show({});
    auto hidden = bed.Markers->Show({});
    bed.Markers->Hide(hidden);
    // Taken before the disposal, so that the destruction can be observed through it.
    const Engine::Ref<Engine::SceneObject> hiddenView = hidden->GetView();

    bed.Markers->Pool().Dispose();
    EXPECT_EQ(hiddenView.Get(), nullptr);
    // The marker still shown belongs to whoever asked for it, and its view stays alive and active.
    ASSERT_NE(shown->GetView(), nullptr);
    EXPECT_TRUE(shown->GetView()->IsActiveSelf());
}

TEST(OverlayPoolTest, ALayoutRecordWithoutATemplateFailsTheFirstSpawnNamingTheRecord)
{
    LevelOverlayBed bed;
    bed.BuildLevel(
        [&](Engine::DI::ContainerBuilder& builder)
        {
            // Emptied before the registrations, and so before the factory can read the template.
            bed.Layout->UITaskMarkerServiceSettings = {};
            TestMarkerService::Install(builder);
        });
    // Resolving the service succeeds without a template; the error comes with the first spawn.
    const auto markers = bed.Level->Resolve<TestMarkerService>();
    try
    {
        (void)markers->Show({});
        ADD_FAILURE() << "the spawn succeeded";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_STREQ(error.what(), "The level layout's UITaskMarkerServiceSettings has no template");
    }
}

}  // namespace
}  // namespace Quorvane::Testing
