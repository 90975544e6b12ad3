/*
 * Checks how a window manager chooses a template, clones it under a container, injects it and
 * tracks the window until it is destroyed. Show does its set-up during the call, so the window can
 * be found before the first step, while the task completes only after the runtime has been stepped
 * through the opening. Failures during set-up are thrown by the call itself; one raised in the
 * animation is kept in the task until its result is read. With several windows of one type, the
 * first opened is the one found and hidden.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "tests/framework/windows/WindowTestSupport.h"

namespace Quorvane::Core::UI::Tests
{
namespace
{

// Eleven of these frames, 0.55 s, are enough for an opening to complete in the tests below.
constexpr float Frame = 0.05f;

TEST(WindowManagerTest, InjectsTheMarkedPartsBeforeTheWindowWithTheArgumentsAlreadySet)
{
    WindowFixture fixture;
    WindowManager manager({fixture.MakeTemplate<JournalWindow>("dialog")}, fixture.Container, *fixture.Scope);
    auto journal = std::make_shared<Journal>(Journal{"A", {}});

    auto showing = manager.Show<JournalWindow>(journal);

    const Engine::Ref<JournalWindow> window = manager.TryGetWindow<JournalWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Args, journal);
    // The A comes from the journal passed to Show. It is present even in the part's construct
    // entry, the earliest one, so the arguments must be set before injection begins.
    EXPECT_EQ(journal->Entries,
              (std::vector<std::string>{"part construct A", "part initialize A",
                                        "window construct hello blur A", "window initialize A"}));
    // Started at the call: the clone is the container's child and already active.
    EXPECT_EQ(window->GetSceneObject().GetParent(), &fixture.Container);
    EXPECT_TRUE(window->GetSceneObject().IsActiveSelf());
    fixture.Runtime.Step(Frame, 11);
    ASSERT_TRUE(showing.IsCompleted());
    EXPECT_EQ(showing.GetResult(), window);
}

TEST(WindowManagerTest, ChoosesTheTemplateByTypeByNameOrTakesTheOneGiven)
{
    WindowFixture fixture;
    WindowManager manager({fixture.MakeTemplate<CounterWindow>("counter"),
                           fixture.MakeTemplate<JournalWindow>("briefing-window"),
                           fixture.MakeTemplate<JournalWindow>("briefing-window-short")},
                          fixture.Container, *fixture.Scope);
    // Not in the manager's list: it can be opened only by passing the template itself to Show.
    const auto loaded = fixture.MakeTemplate<CounterWindow>("loaded");

    // The search by type skips the counter template and takes the first match in list order,
    // "briefing-window", although a second template has the same type.
    auto byType = manager.Show<JournalWindow>(std::make_shared<Journal>());
    auto byName = manager.Show<JournalWindow>("briefing-window-short", std::make_shared<Journal>());
    auto counter = manager.Show<CounterWindow>(7);
    auto given = manager.Show<CounterWindow>(3, *loaded);
    fixture.Runtime.Step(Frame, 11);

    std::vector<std::string> names;
    for (const Engine::SceneObject* child : fixture.Container.GetChildren())
    {
        names.push_back(child->GetName());
    }
    // The clones keep the names of their templates and are added to the container in the order of
    // the Show calls, so index 1 below is the window chosen by name.
    EXPECT_EQ(names,
              (std::vector<std::string>{"briefing-window", "briefing-window-short", "counter", "loaded"}));
    EXPECT_EQ(counter.GetResult()->Args, 7);
    EXPECT_EQ(given.GetResult()->Args, 3);
    EXPECT_EQ(&byName.GetResult()->GetSceneObject(), fixture.Container.GetChildren()[1]);
    EXPECT_EQ(manager.TryGetWindow<JournalWindow>(), byType.GetResult());
}

TEST(WindowManagerTest, AFailedOpenReachesTheOpenerAndLeavesNothingUnderTheContainer)
{
    WindowFixture fixture;
    const auto dialog = fixture.MakeTemplate<JournalWindow>("dialog");
    const auto bodiless =
        fixture.MakeTemplate<JournalWindow>("bodiless", WindowFixture::EBackdrop::None, false);
    WindowManager manager({dialog}, fixture.Container, *fixture.Scope);
    WindowManager unscoped({dialog}, fixture.Container, *Engine::DI::ContainerBuilder().Build());
    const struct
    {
        const char* Label;
        // Drops the returned task unread, so the expected exception has to leave during the call
        // to Show.
        std::function<void()> Open;
    } cases[] = {
        {"no template of the type", [&] { (void)manager.Show<CounterWindow>(1); }},
        {"no template of the name", [&] { (void)manager.Show<JournalWindow>("missing", nullptr); }},
        {"given template without the window", [&] { (void)manager.Show<CounterWindow>(1, *dialog); }},
        {"window without a body", [&] { (void)manager.Show<JournalWindow>(nullptr, *bodiless); }},
        {"dependency missing from the scope", [&] { (void)unscoped.Show<JournalWindow>(nullptr); }},
    };
    // Fixes the exception type for a missing template; the loop below accepts any standard
    // exception.
    EXPECT_THROW(manager.Show<CounterWindow>(1).Forget(), Engine::InvalidOperationException);
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.Label);
        EXPECT_THROW(entry.Open(), std::exception);
        EXPECT_FALSE(manager.IsShowAnything());
    }
}

TEST(WindowManagerTest, AWindowWhoseShowFailsMidAnimationIsDestroyedAndTheErrorReachesTheOpener)
{
    WindowFixture fixture;
    WindowManager manager({fixture.MakeTemplate<FailingDataWindow>("failing")}, fixture.Container,
                          *fixture.Scope);

    auto showing = manager.Show<FailingDataWindow>(2);
    const Engine::Ref<FailingDataWindow> window = manager.TryGetWindow<FailingDataWindow>();
    // A live window here shows that Show got past its set-up, so the error checked below comes
    // from the later steps.
    ASSERT_TRUE(window);
    fixture.Runtime.Step(Frame, 4);

    ASSERT_TRUE(showing.IsCompleted());
    // A failed task also counts as completed, and the error appears only when the result is read.
    EXPECT_THROW(showing.GetResult(), std::runtime_error);
    EXPECT_FALSE(window);
    EXPECT_FALSE(manager.IsShowAnything());
    // The handle and the manager give up the window at once, but the container is checked for
    // children one step later.
    fixture.Runtime.Step(Frame);
    EXPECT_EQ(fixture.Container.GetChildCount(), 0);
}

TEST(WindowManagerTest, ShowsAnythingUntilTheLastWindowIsDestroyedAndFindsTheFirstOpened)
{
    WindowFixture fixture;
    WindowManager manager({fixture.MakeTemplate<JournalWindow>("dialog")}, fixture.Container, *fixture.Scope);
    EXPECT_FALSE(manager.IsShowAnything());
    EXPECT_FALSE(manager.TryGetWindow<JournalWindow>());

    auto firstShowing = manager.Show<JournalWindow>(std::make_shared<Journal>());
    auto secondShowing = manager.Show<JournalWindow>(std::make_shared<Journal>());
    EXPECT_TRUE(manager.IsShowAnything());
    fixture.Runtime.Step(Frame, 11);
    const Engine::Ref<JournalWindow> first = firstShowing.GetResult();
    const Engine::Ref<JournalWindow> second = secondShowing.GetResult();

    // Hides by type and so picks the first opened window; the second stays open.
    auto closingFirst = manager.Hide<JournalWindow>();
    EXPECT_TRUE(first->IsHiding());
    fixture.Runtime.Step(Frame, 2);
    // After 0.1 s of closing the window is still tracked, so a search can return a window that is
    // already hiding. Three more frames pass the 0.2 s mark, and the search moves on to the
    // second.
    EXPECT_EQ(manager.TryGetWindow<JournalWindow>(), first);
    fixture.Runtime.Step(Frame, 3);
    ASSERT_TRUE(closingFirst.IsCompleted());
    EXPECT_EQ(manager.TryGetWindow<JournalWindow>(), second);

    // Closes the window without going through the manager, which must still notice: it reports a
    // window at 0.15 s and none at 0.25 s.
    auto closingSecond = second->HideAndDestroy();
    fixture.Runtime.Step(Frame, 3);
    EXPECT_TRUE(manager.IsShowAnything());
    fixture.Runtime.Step(Frame, 2);
    EXPECT_TRUE(closingSecond.IsCompleted());
    EXPECT_FALSE(manager.IsShowAnything());
    // With no window of the type left, Hide returns a completed task and does not throw.
    EXPECT_TRUE(manager.Hide<JournalWindow>().IsCompleted());
}

}  // namespace
}  // namespace Quorvane::Core::UI::Tests
