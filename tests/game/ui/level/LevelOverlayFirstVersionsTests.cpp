/*
 * Checks the bookkeeping of seven level overlay services, not anything they draw. Progress bars
 * are followed from creation to their end, which can come from the service, from the provider's
 * dispose signal or from the disposal of the scope. The other six services are given requests, and
 * the tests read back what was kept, in which order and how much of it. All of them come from one
 * container that the fixture builds anew for each test, so no request or bar carries over between
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/streams/Subject.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/State.h"
#include "game/level/ITaskTarget.h"
#include "game/level/Resources.h"
#include "game/level/WayPointsPathSearchResult.h"
#include "game/ui/level/GenericProgressBarProvider.h"
#include "game/ui/level/RecentRequests.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIHintService.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "game/ui/level/UIProgressBarService.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EResourceType;
using UI::CoreGame::GenericProgressBarProvider;
using UI::CoreGame::IProgressBarProvider;
using UI::CoreGame::UIProgressBarService;
using EProgressBarType = UIProgressBarService::EProgressBarType;

// A provider of a stepped bar whose dispose signal the test raises.
class SteppedProvider final : public IProgressBarProvider
{
public:
    // Differs from the two steps of a generic provider, so a matching count on a bar shows that it
    // came from this provider.
    int GetSteps() const override { return 5; }
    float GetProgress() const override { return 0.5f; }
    Engine::Vector3 GetPosition() const override { return {}; }
    const Engine::IObservable<Engine::Unit>& OnDispose() const override { return Gone; }

    // Public so that a test can both raise the signal and ask whether a bar still listens to it.
    Engine::Subject<Engine::Unit> Gone;
};

// The seven overlays as the level scope installs them.
class LevelOverlayTest : public ::testing::Test
{
protected:
    LevelOverlayTest()
    {
        Engine::DI::ContainerBuilder builder;
        UIProgressBarService::Install(builder);
        UI::CoreGame::UIBlockedPathDrawer::Install(builder);
        UI::CoreGame::UIHintService::Install(builder);
        UI::CoreGame::UIArrowService::Install(builder);
        UI::CoreGame::UIFloatingResourceService::Install(builder);
        UI::CoreGame::UIIconOverObjectService::Install(builder);
        UI::CoreGame::UIErrorTaskDrawer::Install(builder);
        // Everything is installed before this call, since the tests resolve their services from
        // the finished scope.
        _scope = builder.Build();
        _bars = _scope->Resolve<UIProgressBarService>();
    }
    // The end-of-level test has already disposed the scope when this runs, so a second Dispose has
    // to be harmless.
    ~LevelOverlayTest() override { _scope->Dispose(); }

    Engine::SceneObject& AddObject(const std::string& name)
    {
        return _runtime.GetSceneManager().CreateObject(name);
    }

    // Declared before the scope and so destroyed after it: scene objects that the services were
    // given are still there while the scope is disposed.
    Engine::Runtime _runtime;
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<UIProgressBarService> _bars;
};

TEST_F(LevelOverlayTest, ABarLivesFromItsCreationUntilItsRemovalByProviderByBarOrByTheProvidersSignal)
{
    using Removal = std::function<void(UIProgressBarService&, SteppedProvider&,
                                       const UIProgressBarService::ProgressBarController&)>;
    // Every way of removal takes the same three arguments and uses what it needs, so one loop body
    // can check all of them. The signal case never calls the service: the removal has to happen
    // through the subscription made by Create.
    const struct
    {
        const char* Name;
        Removal Remove;
    } cases[]{
        {"by provider", [](auto& bars, auto& provider, const auto&) { bars.Remove(provider); }},
        {"by bar", [](auto& bars, auto&, const auto& bar) { bars.Remove(bar); }},
        {"by signal", [](auto&, auto& provider, const auto&) { provider.Gone.OnNext({}); }},
    };
    for (const auto& removal : cases)
    {
        SCOPED_TRACE(removal.Name);
        auto provider = std::make_shared<SteppedProvider>();
        // A second live bar shows that a removal takes only its own: the list goes from both bars
        // to this one alone.
        auto other = std::make_shared<SteppedProvider>();
        const auto bar = _bars->Create(provider, EProgressBarType::Tapable);
        const auto otherBar = _bars->Create(other, EProgressBarType::Round);
        EXPECT_EQ(bar->GetType(), EProgressBarType::Tapable);
        EXPECT_EQ(bar->GetSteps(), 5);
        EXPECT_EQ(bar->GetProvider(), provider);
        EXPECT_EQ(_bars->GetBars(), (std::vector{bar, otherBar}));

        removal.Remove(*_bars, *provider, *bar);
        // The test still holds the removed bar, so the object exists and must itself report that
        // it is no longer live and has let go of its provider.
        EXPECT_FALSE(bar->IsLive());
        EXPECT_EQ(bar->GetProvider(), nullptr);
        EXPECT_EQ(_bars->GetBars(), (std::vector{otherBar}));
        // A removal of what is gone, and a late signal, do nothing.
        _bars->Remove(*provider);
        _bars->Remove(*bar);
        provider->Gone.OnNext({});
        EXPECT_EQ(_bars->GetBars(), (std::vector{otherBar}));
        // A subscription left behind would let an old signal reach the service after the bar is
        // gone, and could end a later bar of the same provider.
        EXPECT_FALSE(provider->Gone.HasObservers());

        // The provider may have a bar again.
        const auto again = _bars->Create(provider, EProgressBarType::Horizontal);
        // The new bar goes to the end of the list; it does not take the place that the provider's
        // first bar had.
        EXPECT_EQ(_bars->GetBars(), (std::vector{otherBar, again}));
        // The cases share one service, so each pass must leave it empty or the next one would find
        // extra bars in its first list check.
        _bars->Remove(*provider);
        _bars->Remove(*other);
    }
}

TEST_F(LevelOverlayTest, AGenericProvidersBarHasTwoStepsAndReadsItsProgressAndPositionAnew)
{
    float progress = 0.25f;
    Engine::Vector3 position{1.0f, 2.0f, 0.0f};
    Engine::Subject<Engine::Unit> exit;
    // The callbacks capture the locals by reference, so later changes to them reach the provider.
    // The last one spells out its return type because a deduced one would be a value, not a
    // reference to this very signal.
    auto provider = std::make_shared<GenericProgressBarProvider>(
        [&] { return progress; }, [&] { return position; },
        [&]() -> const Engine::IObservable<Engine::Unit>& { return exit; });
    const auto bar = _bars->Create(provider, EProgressBarType::Round);
    EXPECT_EQ(bar->GetSteps(), 2);
    // 0.25 and 0.75 are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(bar->GetProvider()->GetProgress(), 0.25f);

    // The bar already exists at this point, so a value copied at creation would still read 0.25
    // and the old position.
    progress = 0.75f;
    position = {3.0f, 4.0f, 0.0f};
    EXPECT_EQ(bar->GetProvider()->GetProgress(), 0.75f);
    EXPECT_EQ(bar->GetProvider()->GetPosition(), position);

    exit.OnNext({});
    EXPECT_TRUE(_bars->GetBars().empty());
}

TEST_F(LevelOverlayTest, ACreateIsRefusedForNoProviderAProviderWithALiveBarOrAnUnknownKind)
{
    auto provider = std::make_shared<SteppedProvider>();
    EXPECT_THROW(_bars->Create(nullptr, EProgressBarType::Round), Engine::ArgumentNullException);
    // The refused call must leave nothing behind: the same provider gets its bar two statements
    // later, which a half-made entry would prevent.
    EXPECT_THROW(_bars->Create(provider, static_cast<EProgressBarType>(3)),
                 Engine::ArgumentOutOfRangeException);
    const auto bar = _bars->Create(provider, EProgressBarType::Round);
    // Asking for another kind makes no difference, as the limit is one live bar for each provider,
    // whatever its type.
    EXPECT_THROW(_bars->Create(provider, EProgressBarType::Horizontal), Engine::DuplicateKeyException);
    EXPECT_EQ(_bars->GetBars(), (std::vector{bar}));
}

TEST_F(LevelOverlayTest, TheEndOfTheLevelRemovesTheLiveBarsAndEndsTheirSignals)
{
    auto provider = std::make_shared<SteppedProvider>();
    const auto bar = _bars->Create(provider, EProgressBarType::Round);
    // The fixture's pointer keeps the service object alive past the scope, so its emptied list can
    // still be read.
    _scope->Dispose();
    EXPECT_FALSE(bar->IsLive());
    EXPECT_TRUE(_bars->GetBars().empty());
    EXPECT_FALSE(provider->Gone.HasObservers());
}

TEST_F(LevelOverlayTest, TheOtherOverlaysKeepEachRequestInOrder)
{
    Engine::SceneObject& rubble = AddObject("rubble");
    auto& target = rubble.AddComponent<Entities::InteractiveObject>();
    auto& state = rubble.CreateChild("blocked").AddComponent<Entities::StateController::States::State>();

    auto floating = _scope->Resolve<UI::CoreGame::UIFloatingResourceService>();
    // The negative amount has to come back with its sign, so a cost is kept as well as a gain.
    floating->Show(target, {{EResourceType::Food, 3}, {EResourceType::Materials, -2}});
    // This overload takes a point instead of an object, so the stored request has a null target
    // and carries the position.
    floating->Show({1.0f, 2.0f, 3.0f}, {{EResourceType::Materials, 4}});
    // Fatal on a wrong size, because the lines below index into the list.
    ASSERT_EQ(floating->GetRequests().size(), 2u);
    EXPECT_EQ(floating->GetRequests()[0].Target, &target);
    EXPECT_EQ(floating->GetRequests()[0].Resources.ToString(), "Food=3,Materials=-2");
    EXPECT_EQ(floating->GetRequests()[1].Target, nullptr);
    EXPECT_EQ(floating->GetRequests()[1].Position, (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(floating->GetRequests()[1].Resources.ToString(), "Materials=4");

    auto hints = _scope->Resolve<UI::CoreGame::UIHintService>();
    hints->ShowHint(state, UI::CoreGame::EHintType::PathError);
    // The same state is asked for twice with different types, and both requests stay as separate
    // entries.
    hints->ShowHint(state, UI::CoreGame::EHintType::NoResources);
    ASSERT_EQ(hints->GetRequests().size(), 2u);
    EXPECT_EQ(hints->GetRequests()[0].State, &state);
    EXPECT_EQ(hints->GetRequests()[0].Type, UI::CoreGame::EHintType::PathError);
    EXPECT_EQ(hints->GetRequests()[1].Type, UI::CoreGame::EHintType::NoResources);

    auto arrows = _scope->Resolve<UI::CoreGame::UIArrowService>();
    arrows->ShowWarning(target);
    ASSERT_EQ(arrows->GetWarnings().size(), 1u);
    EXPECT_EQ(arrows->GetWarnings()[0], &target);

    auto paths = _scope->Resolve<UI::CoreGame::UIBlockedPathDrawer>();
    paths->DrawPath(Services::WayPointsPathSearchResult::Blocked({&rubble}, {}));
    // A failed search is recorded like a blocked one, not skipped.
    paths->DrawPath(Services::WayPointsPathSearchResult::Failed());
    ASSERT_EQ(paths->GetPaths().size(), 2u);
    EXPECT_EQ(paths->GetPaths()[0].Result(), Services::EPathResult::Blocked);
    ASSERT_EQ(paths->GetPaths()[0].Blockers().size(), 1u);
    EXPECT_EQ(paths->GetPaths()[0].Blockers()[0], &rubble);
    EXPECT_EQ(paths->GetPaths()[1].Result(), Services::EPathResult::Failed);

    // A request's object reads none once the object is gone.
    Engine::Destroy(rubble);
    EXPECT_EQ(floating->GetRequests()[0].Target, nullptr);
    EXPECT_EQ(hints->GetRequests()[0].State, nullptr);
    EXPECT_EQ(arrows->GetWarnings()[0], nullptr);
}

// However long a level runs, each overlay keeps only its latest requests: a run of requests to one
// object, then a longer one to another, leaves only the second.
TEST_F(LevelOverlayTest, TheOtherOverlaysKeepOnlyTheirLatestRequests)
{
    // Read from the class so that the test follows a change of the limit; the element type serves
    // only to name the constant.
    constexpr std::size_t Kept = UI::CoreGame::RecentRequests<int>::Capacity;
    Engine::SceneObject& rubble = AddObject("rubble");
    Engine::SceneObject& tree = AddObject("tree");
    auto& oldTarget = rubble.AddComponent<Entities::InteractiveObject>();
    auto& newTarget = tree.AddComponent<Entities::InteractiveObject>();
    auto& oldState = rubble.CreateChild("blocked").AddComponent<Entities::StateController::States::State>();
    auto& newState = tree.CreateChild("blocked").AddComponent<Entities::StateController::States::State>();

    auto floating = _scope->Resolve<UI::CoreGame::UIFloatingResourceService>();
    auto hints = _scope->Resolve<UI::CoreGame::UIHintService>();
    auto arrows = _scope->Resolve<UI::CoreGame::UIArrowService>();
    auto paths = _scope->Resolve<UI::CoreGame::UIBlockedPathDrawer>();
    auto icons = _scope->Resolve<UI::CoreGame::UIIconOverObjectService>();
    auto errors = _scope->Resolve<UI::CoreGame::UIErrorTaskDrawer>();
    // One call adds one request to each of the six overlays, so all their lists fill at the same
    // pace.
    const auto requestAll =
        [&](Services::ITaskTarget& target, Entities::StateController::States::State& state)
    {
        floating->Show(target, {{EResourceType::Food, 1}});
        hints->ShowHint(state, UI::CoreGame::EHintType::PathError);
        arrows->ShowWarning(target);
        paths->DrawPath(Services::WayPointsPathSearchResult::Blocked({&target.GetSceneObject()}, {}));
        icons->Show(target.GetSceneObject(), "Icons/cancel.png");
        errors->Draw(target);
    };
    for (std::size_t i = 0; i < 3; ++i)
    {
        requestAll(oldTarget, oldState);
    }
    // Exactly as many new requests as fit, the smallest number that pushes out all the old ones.
    // If the capacity were 4, the seven requests would lose their first three and keep the four
    // new ones; one new request fewer would leave an old one in the list.
    for (std::size_t i = 0; i < Kept; ++i)
    {
        requestAll(newTarget, newState);
    }

    const auto keepsOnlyTheNewOnes = [&](const auto& kept, const auto& isNew)
    {
        // The size is checked too, because all_of is true for an empty list and would pass if
        // nothing had been kept.
        EXPECT_EQ(kept.size(), Kept);
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), isNew));
    };
    keepsOnlyTheNewOnes(floating->GetRequests(),
                        [&](const auto& request) { return request.Target == &newTarget; });
    keepsOnlyTheNewOnes(hints->GetRequests(),
                        [&](const auto& request) { return request.State == &newState; });
    keepsOnlyTheNewOnes(arrows->GetWarnings(), [&](const auto& warning) { return warning == &newTarget; });
    // Indexing the first blocker relies on each path here having been made with exactly one.
    keepsOnlyTheNewOnes(paths->GetPaths(), [&](const auto& path) { return path.Blockers()[0] == &tree; });
    keepsOnlyTheNewOnes(icons->GetShownIcons(), [&](const auto& icon) { return icon.Object.Get() == &tree; });
    keepsOnlyTheNewOnes(errors->GetDrawnTargets(), [&](const auto& drawn) { return drawn == &newTarget; });
}

}  // namespace
}  // namespace Quorvane::Testing
