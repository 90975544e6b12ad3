/*
 * Checks a figure made of separately drawn views, of which one at most is shown, with the opposite
 * side obtained by mirroring a view in X. Injecting the figure prepares its views and yields the
 * animator, so whatever injection should pick up, such as a nested tool, is added before it. A
 * direction vector or an explicit direction then selects the view, while pausing and parameters
 * reach hidden views too. Clip events travel the other way, from a view's animator through a
 * listener to the journal, which must be attached before the clip is advanced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "game/level/DirectionalAnimator.h"
#include "game/level/WorkerAnimatorEventListener.h"
#include "tests/game/level/WorkerFigureBed.h"

namespace Quorvane::Testing
{
namespace
{

using Engine::Vector2;
using Services::DirectionalAnimator;
using Services::WorkerAnimatorEventListener;
using EDirection = DirectionalAnimator::EDirection;

// Counts how often its object was switched on.
class EnableCounter final : public Engine::Component
{
public:
    int Enabled = 0;
    // Runs each time the object becomes active, so a view that is hidden and shown again would
    // raise the count.
    void OnEnable() override { ++Enabled; }
};

class DirectionalAnimatorTest : public ::testing::Test
{
protected:
    Engine::Animation::Animator& View(const std::string& name)
    {
        return WorkerFigureBed::View(_figure, name);
    }
    std::string Shown() { return WorkerFigureBed::Shown(_figure); }

    // Declared before the figure, because members are initialised in this order and the figure is
    // made by the bed.
    WorkerFigureBed _bed;
    Engine::SceneObject& _figure = _bed.MakeFigure();
};

// Injection listens on the figure's own object, rebuilds every view's skeleton (inactive views
// included) and shows Down.
TEST_F(DirectionalAnimatorTest, StartsFacingDownWithRebuiltSkeletons)
{
    auto* downSkeleton = View("Down").GetSceneObject().GetComponent<Engine::Animation::SkeletonComponent>();
    // Puts the skeleton into a state other than the expected one, so that finding "idle" after
    // injection proves it was rebuilt.
    downSkeleton->GetAnimationState()->SetAnimation(0, "walk", true);

    _bed.Inject(_figure);

    EXPECT_EQ(Shown(), "Down");
    EXPECT_NE(_figure.GetComponent<WorkerAnimatorEventListener>(), nullptr);
    EXPECT_EQ(downSkeleton->GetAnimationState()->GetCurrent(0)->GetAnimationName(), "idle");
    for (const char* name : WorkerFigureBed::ViewNames)
    {
        EXPECT_TRUE(
            View(name).GetSceneObject().GetComponent<Engine::Animation::SkeletonComponent>()->IsValid())
            << name;
    }
}

// Each case starts from a freshly injected figure and makes its calls in order.
TEST_F(DirectionalAnimatorTest, FacesTheWayOfTheVectorWithHysteresis)
{
    struct Case
    {
        const char* Name;
        // Each pair is a direction and the force flag; only the view after the last call is
        // compared.
        std::vector<std::pair<Vector2, bool>> Calls;
        const char* Shown;
    };
    // After {1, 0.5} the figure faces up and right. {1, -0.1} is too weak to turn it down, so
    // UpRight stays, while force takes the sign as it is and gives DownLeft mirrored, which is
    // down-right. A zero vector shows Down and also resets the remembered sides: {0, 1} then gives
    // UpRight, but UpRight mirrored on a fresh figure.
    const Case cases[] = {
        {"right after a zero vector", {{{0, 0}, false}, {{1, 0}, false}}, "DownLeft mirrored"},
        {"a weak turn down keeps up", {{{1, 0.5f}, false}, {{1, -0.1f}, false}}, "UpRight"},
        {"a forced turn down", {{{1, 0.5f}, false}, {{1, -0.1f}, true}}, "DownLeft mirrored"},
        {"a weak turn left keeps right", {{{1, 1}, false}, {{-0.1f, 1}, false}}, "UpRight"},
        {"a forced turn left", {{{1, 1}, false}, {{-0.1f, 1}, true}}, "UpRight mirrored"},
        {"a zero vector", {{{1, 0.5f}, false}, {{0, 0}, false}}, "Down"},
        {"up-left", {{{-1, 0.5f}, false}}, "UpRight mirrored"},
        {"down-left", {{{-1, -1}, false}}, "DownLeft"},
        {"straight up after a zero vector", {{{0, 0}, false}, {{0, 1}, false}}, "UpRight"},
        {"straight down after a zero vector", {{{0, 0}, false}, {{0, -1}, false}}, "Down"},
        // The remembered sides start at left and up: a component that is zero or weak keeps them.
        {"straight up at first", {{{0, 1}, false}}, "UpRight mirrored"},
        {"a weak first push right", {{{0.1f, -1}, false}}, "DownLeft"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Name);
        Engine::SceneObject& figure = _bed.MakeFigure();
        DirectionalAnimator& animator = _bed.Inject(figure);
        for (const auto& [vector, force] : test.Calls)
        {
            animator.SetDireciton(vector, force);
        }
        EXPECT_EQ(WorkerFigureBed::Shown(figure), test.Shown);
    }
}

TEST_F(DirectionalAnimatorTest, AComponentThatIsNotANumberIsRefused)
{
    DirectionalAnimator& animator = _bed.Inject(_figure);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so it could not be sorted to a side. Either component is
    // refused, forced or not, and the shown view stays.
    EXPECT_THROW(animator.SetDireciton(Vector2{nan, 1}, false), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(animator.SetDireciton(Vector2{1, nan}, true), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(Shown(), "Down");
}

// A view that becomes active is advanced by one frame at once; the direction already shown only
// gets its mirroring again.
TEST_F(DirectionalAnimatorTest, ShowingTheShownDirectionOnlyMirrorsAgain)
{
    // Added while the view is still hidden, so the count of 1 below comes from showing it.
    auto& counter = View("DownLeft").GetSceneObject().AddComponent<EnableCounter>();
    DirectionalAnimator& animator = _bed.Inject(_figure);

    animator.SetDireciton(EDirection::DownRight);
    EXPECT_EQ(Shown(), "DownLeft mirrored");
    EXPECT_EQ(counter.Enabled, 1);
    const float shownAt = View("DownLeft").GetCurrentAnimatorStateInfo(0).NormalizedTime;
    // Normalized time is the played share of the clip: one frame divided by a length of 1.
    EXPECT_FLOAT_EQ(shownAt, WorkerFigureBed::Frame / 1.0f);

    Engine::Transform& transform = View("DownLeft").GetSceneObject().GetTransform();
    // Overwrites the mirrored scale with a positive one of another size. The next call must
    // restore the sign and keep the size, giving -2 rather than -1.
    transform.SetLocalScale({2, 1, 1});
    animator.SetDireciton(EDirection::DownRight);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().X, -2.0f);
    EXPECT_EQ(counter.Enabled, 1);
    EXPECT_FLOAT_EQ(View("DownLeft").GetCurrentAnimatorStateInfo(0).NormalizedTime, shownAt);

    // Down-left and down-right use the same view, so only the sign of X changes and the view is
    // not switched on again.
    animator.SetDireciton(EDirection::DownLeft);
    EXPECT_EQ(Shown(), "DownLeft");
    EXPECT_FLOAT_EQ(transform.GetLocalScale().X, 2.0f);
    EXPECT_EQ(counter.Enabled, 1);
}

TEST_F(DirectionalAnimatorTest, PausesAndHidesEveryView)
{
    DirectionalAnimator& animator = _bed.Inject(_figure);
    animator.Pause(true);
    for (const char* name : WorkerFigureBed::ViewNames)
    {
        // Hidden views are paused as well, so a view shown later does not run on during a pause.
        EXPECT_EQ(View(name).GetSpeed(), 0.0f) << name;
    }
    animator.Pause(false);
    for (const char* name : WorkerFigureBed::ViewNames)
    {
        EXPECT_EQ(View(name).GetSpeed(), 1.0f) << name;
    }

    animator.HideAll();
    EXPECT_EQ(Shown(), "none");
    // With every view hidden there is none left to ask, and the answer is false.
    EXPECT_FALSE(animator.IsPlayingTag(""));
    // Hiding is not lasting: the next direction shows a view again.
    animator.SetDireciton(Vector2{-1, 1}, false);
    EXPECT_EQ(Shown(), "UpRight mirrored");
}

TEST_F(DirectionalAnimatorTest, ParametersReachEveryViewAndReadFromDownLeft)
{
    DirectionalAnimator& animator = _bed.Inject(_figure);
    animator.SetFloat("speed", 0.2f);
    animator.SetTrigger("play_animation");
    for (const char* name : WorkerFigureBed::ViewNames)
    {
        EXPECT_FLOAT_EQ(View(name).GetFloat("speed"), 0.2f) << name;
    }
    // Only this view now differs from the 0.2 written to all, so reading 0.7 shows that the value
    // comes from DownLeft although Down is the one shown.
    View("DownLeft").SetFloat("speed", 0.7f);
    EXPECT_FLOAT_EQ(animator.GetFloat("speed"), 0.7f);

    // The shown view (Down) plays the happy state, tagged as an idle animation.
    _bed.Step();
    // Unlike GetFloat, the tag is asked of the shown view, after a frame in which the trigger
    // takes effect.
    EXPECT_TRUE(animator.IsPlayingTag("idle_animation"));
}

// Every name of the table is heard once, as a hit; a call with a text argument is heard as that
// text.
TEST_F(DirectionalAnimatorTest, EveryHitNameOfAClipIsHeardAsOneHit)
{
    DirectionalAnimator& animator = _bed.Inject(_figure);
    EventJournal journal(animator);
    Engine::Animation::Animator& down = View("Down");
    for (std::string_view name : WorkerAnimatorEventListener::HitEventNames)
    {
        SCOPED_TRACE(std::string(name));
        // Cleared for each name, so an event heard twice or not at all shows up under its own
        // name.
        journal.Names.clear();
        down.SetController(WorkerFigureBed::Calling(std::string(name)));
        down.Advance(0.02f);
        // Comparing the whole list also catches a second report of the same call.
        EXPECT_EQ(journal.Names, std::vector<std::string>{"hit"});
    }
    journal.Names.clear();
    down.SetController(WorkerFigureBed::Calling("OnAnimatorEvent", "step"));
    down.Advance(0.02f);
    EXPECT_EQ(journal.Names, std::vector<std::string>{"step"});
}

// A view whose renderers are all disabled does no hits; hidden views (other objects) do not count.
TEST_F(DirectionalAnimatorTest, AHitFromAViewWithoutAnEnabledRendererIsDropped)
{
    DirectionalAnimator& animator = _bed.Inject(_figure);
    EventJournal journal(animator);
    Engine::Animation::Animator& down = View("Down");
    down.SetController(WorkerFigureBed::Calling("axe"));
    auto* renderer = down.GetSceneObject().GetComponent<Engine::Renderer>();

    renderer->SetEnabled(false);
    down.Advance(0.02f);
    EXPECT_TRUE(journal.Names.empty());

    renderer->SetEnabled(true);
    // The first advance already carried the clip past its call, so a longer one is needed to come
    // round to it again. The dropped hit is not made up for: only one is heard.
    down.Advance(1.0f);
    EXPECT_EQ(journal.Names, std::vector<std::string>{"hit"});
}

// A controller nested inside a view (a tool with its own clip) is heard through one listener
// only, whether its view was shown when the figure was injected or later.
TEST_F(DirectionalAnimatorTest, ANestedControllerIsHeardOnce)
{
    for (const char* viewName : {"Down", "UpRight"})
    {
        SCOPED_TRACE(viewName);
        Engine::SceneObject& figure = _bed.MakeFigure();
        Engine::SceneObject& tool =
            WorkerFigureBed::View(figure, viewName).GetSceneObject().CreateChild("Tool");
        // The tool needs an enabled renderer of its own, or its hit could be dropped as in the
        // test above.
        tool.AddComponent<Engine::MeshRenderer>();
        auto& toolAnimator = tool.AddComponent<Engine::Animation::Animator>();
        toolAnimator.SetController(WorkerFigureBed::Calling("axe"));
        DirectionalAnimator& animator = _bed.Inject(figure);
        // The std::string makes this a comparison of text instead of pointers. Down is already
        // shown by injection, whereas UpRight is switched on only here.
        animator.SetDireciton(viewName == std::string("Down") ? EDirection::Down : EDirection::UpRight);
        EventJournal journal(animator);

        toolAnimator.Advance(0.02f);

        EXPECT_EQ(journal.Names, std::vector<std::string>{"hit"});
        // Showing the view later must not add a second listener to the tool, which would report
        // each hit twice.
        EXPECT_EQ(tool.GetComponents<WorkerAnimatorEventListener>().size(), 1u);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
