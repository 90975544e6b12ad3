/*
 * Checks the opening and closing animations of windows shown through a window manager, frame by
 * frame. Time moves only when a test steps the runtime, so the tasks from Show and HideAndDestroy
 * can be checked just before and just after they should complete. The tests read alpha, scale and
 * blur along the way, then check that a handle to a destroyed window reads none and that the
 * manager stops reporting it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "tests/framework/windows/WindowTestSupport.h"

namespace Quorvane::Core::UI::Tests
{
namespace
{

constexpr float Frame = 0.05f;

// The window must be alive and have a child with the body's name, because the result of the search
// is dereferenced directly.
Engine::SceneObject& BodyOf(const Engine::Ref<JournalWindow>& window)
{
    return *window->GetSceneObject().FindChild(UIWindowBase::BodyName);
}

float BodyAlpha(const Engine::Ref<JournalWindow>& window)
{
    return BodyOf(window).GetComponent<Engine::UI::CanvasGroup>()->GetAlpha();
}

class UIBaseWindowTest : public ::testing::Test
{
protected:
    Engine::Ref<JournalWindow> OpenFully()
    {
        auto showing = Manager.Show<JournalWindow>(std::make_shared<Journal>());
        Fixture.Runtime.Step(Frame, 11);
        // A fatal ASSERT can't be used here, since it returns without a value and this function
        // must return a handle.
        EXPECT_TRUE(showing.IsCompleted());
        return showing.GetResult();
    }

    WindowFixture Fixture;
    // Must stay below Fixture: members are built in declaration order, and this initializer takes
    // its template, container and scope from it.
    WindowManager Manager{{Fixture.MakeTemplate<JournalWindow>("dialog")}, Fixture.Container, *Fixture.Scope};
};

TEST_F(UIBaseWindowTest, ShowFadesTheBodyInPunchesBackToScaleOneAndBlursItsOwnMaterial)
{
    auto firstShowing = Manager.Show<JournalWindow>(std::make_shared<Journal>());
    auto secondShowing = Manager.Show<JournalWindow>(std::make_shared<Journal>());
    // Nine frames are 0.45 s, when the opening must still be running; two more make 0.55 s, when
    // it must be over.
    Fixture.Runtime.Step(Frame, 9);
    ASSERT_FALSE(firstShowing.IsCompleted());
    Fixture.Runtime.Step(Frame, 2);

    ASSERT_TRUE(firstShowing.IsCompleted());
    ASSERT_TRUE(secondShowing.IsCompleted());
    const Engine::Ref<JournalWindow> first = firstShowing.GetResult();
    const Engine::Ref<JournalWindow> second = secondShowing.GetResult();
    EXPECT_TRUE(first->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(BodyAlpha(first), 1.0f);
    const Engine::Vector3 scale = BodyOf(first).GetTransform().GetLocalScale();
    EXPECT_FLOAT_EQ(scale.X, 1.0f);
    EXPECT_FLOAT_EQ(scale.Y, 1.0f);
    // Each window blurs a material of its own; the template's shared one is left alone.
    ASSERT_NE(first->GetBlurMaterial(), nullptr);
    EXPECT_NE(first->GetBlurMaterial(), Fixture.SharedBlur);
    EXPECT_NE(first->GetBlurMaterial(), second->GetBlurMaterial());
    EXPECT_FLOAT_EQ(first->GetBlurMaterial()->GetFloat(UIWindowBase::BlurPowerProperty), 5.0f);
    EXPECT_FLOAT_EQ(second->GetBlurMaterial()->GetFloat(UIWindowBase::BlurPowerProperty), 5.0f);
    EXPECT_FLOAT_EQ(Fixture.SharedBlur->GetFloat(UIWindowBase::BlurPowerProperty), 0.0f);
}

TEST_F(UIBaseWindowTest, BlurIsFoundBelowTheRootByTheImagesOwnFlagsAndSkippedWithout)
{
    const struct
    {
        const char* Label;
        WindowFixture::EBackdrop Backdrop;
        bool Blurs;
    } cases[] = {
        {"active backdrop", WindowFixture::EBackdrop::Active, true},
        {"inactive backdrop", WindowFixture::EBackdrop::Inactive, false},
        {"no image", WindowFixture::EBackdrop::None, false},
    };
    // Each case builds a manager for its own template and closes its window before the next one. A
    // missing blur must not stop the rest of the opening, so the body's alpha is expected to reach
    // 1 in all three cases.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.Label);
        WindowManager manager({Fixture.MakeTemplate<JournalWindow>("dialog", entry.Backdrop)},
                              Fixture.Container, *Fixture.Scope);
        auto showing = manager.Show<JournalWindow>(std::make_shared<Journal>());
        Fixture.Runtime.Step(Frame, 11);
        ASSERT_TRUE(showing.IsCompleted());
        const Engine::Ref<JournalWindow> window = showing.GetResult();
        EXPECT_EQ(window->GetBlurMaterial() != nullptr, entry.Blurs);
        EXPECT_FLOAT_EQ(BodyAlpha(window), 1.0f);

        auto closing = window->HideAndDestroy();
        Fixture.Runtime.Step(Frame, 5);
        EXPECT_TRUE(closing.IsCompleted());
        EXPECT_FALSE(window);
    }
}

TEST_F(UIBaseWindowTest, HideAndDestroyFadesAndShrinksOverAFifthOfASecondThenDestroysOnce)
{
    const Engine::Ref<JournalWindow> window = OpenFully();
    // Held so the parts stay readable once the window is destroyed.
    const auto keptWindow = std::static_pointer_cast<JournalWindow>(window->shared_from_this());
    const auto keptBody = BodyOf(window).shared_from_this();
    // Closing fades the group on the window's root object, while the opening checks read the group
    // on the body.
    auto* rootGroup = window->GetSceneObject().GetComponent<Engine::UI::CanvasGroup>();
    const auto keptGroup = rootGroup->shared_from_this();
    const auto blur = window->GetBlurMaterial();

    auto closing = window->HideAndDestroy();
    EXPECT_TRUE(window->IsHiding());
    // A second call while the window is hiding returns a completed task, so only the task of the
    // first call can be used to wait for the closing.
    EXPECT_TRUE(window->HideAndDestroy().IsCompleted());
    auto waiting = window->WaitUntilDestroy();
    // Three frames are 0.15 s of the 0.2 s closing, so the alpha must lie strictly between its two
    // ends.
    Fixture.Runtime.Step(Frame, 3);
    EXPECT_TRUE(window);
    EXPECT_GT(rootGroup->GetAlpha(), 0.0f);
    EXPECT_LT(rootGroup->GetAlpha(), 1.0f);

    Fixture.Runtime.Step(Frame);
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_FALSE(window);
    EXPECT_FLOAT_EQ(rootGroup->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(keptBody->GetTransform().GetLocalScale().X, 0.5f);
    EXPECT_FLOAT_EQ(blur->GetFloat(UIWindowBase::BlurPowerProperty), 0.0f);
    // The closing task is done in the frame that destroys the window, but a waiter on the
    // destruction completes one frame later.
    EXPECT_FALSE(waiting.IsCompleted());

    Fixture.Runtime.Step(Frame);
    EXPECT_TRUE(waiting.IsCompleted());
    // Hiding again after the destruction is harmless to the caller: the kept object answers with a
    // completed task.
    EXPECT_TRUE(keptWindow->HideAndDestroy().IsCompleted());
    // Asked after the destruction: done at its first check.
    auto late = keptWindow->WaitUntilDestroy();
    EXPECT_FALSE(late.IsCompleted());
    Fixture.Runtime.Step(Frame);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_FALSE(Manager.IsShowAnything());
}

TEST_F(UIBaseWindowTest, AWindowDestroyedWhileOpeningStillCompletesShowWithAHandleThatReadsNone)
{
    const struct
    {
        const char* Label;
        void (*Close)(JournalWindow& window);
    } cases[] = {
        {"closed by its opener", [](JournalWindow& window) { window.HideAndDestroy().Forget(); }},
        {"destroyed with its scene", [](JournalWindow& window) { Engine::Destroy(window.GetSceneObject()); }},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.Label);
        auto showing = Manager.Show<JournalWindow>(std::make_shared<Journal>());
        // The manager already finds the window while its opening runs, which is the only way to
        // reach it before Show completes.
        Engine::Ref<JournalWindow> window = Manager.TryGetWindow<JournalWindow>();
        Fixture.Runtime.Step(Frame, 2);
        entry.Close(*window);
        // The two ways of closing need different numbers of frames, so the loop runs until the
        // handle reads none. The limit of 20 frames, or 1 s, keeps a window that never goes away
        // from hanging the test.
        for (int frame = 0; frame < 20 && window; ++frame)
        {
            Fixture.Runtime.Step(Frame);
        }
        ASSERT_FALSE(window);
        // The opening is killed when the destruction's hooks run, at the end of that frame.
        Fixture.Runtime.Step(Frame);
        ASSERT_TRUE(showing.IsCompleted());
        // An interrupted opening is not an error: reading the result gives an empty handle and
        // does not throw.
        EXPECT_FALSE(showing.GetResult());
        EXPECT_FALSE(Manager.IsShowAnything());
    }
}

}  // namespace
}  // namespace Quorvane::Core::UI::Tests
