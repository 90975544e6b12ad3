/*
 * Checks a mixed set of panel pieces: fader, tooltip, sliding layout, aspect limiter, blur
 * backdrop, sprite loading and the hiding of images that have no localized sprite yet. They share
 * the widget fixture, whose canvas, input and runtime the tests drive by hand. Animated pieces
 * return tasks, so a test starts one, steps the runtime by chosen times and looks at both the task
 * and the objects. Sprites are made in memory, so no image file is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedText.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/assets/ManagedResourceHandle.h"
#include "game/ui/common/HideNonLocalizedImage.h"
#include "game/ui/common/ImageExtensions.h"
#include "game/ui/common/LayoutAnimator.h"
#include "game/ui/common/UIAspectRatioLimiter.h"
#include "game/ui/common/UIBlurController.h"
#include "game/ui/common/UIFader.h"
#include "game/ui/common/UIGenericTooltip.h"
#include "tests/engine/localization/LocalizationTestSupport.h"
#include "tests/game/ui/common/WidgetTestSupport.h"

namespace Quorvane::UI::Common
{
namespace
{

using Engine::Vector2;

// Nothing but the name is set, which is enough for tests that compare sprites by pointer.
std::shared_ptr<const Engine::Sprite> MakeSprite(const std::string& name)
{
    Engine::Sprite::Settings settings;
    settings.Name = name;
    return std::make_shared<const Engine::Sprite>(settings);
}

using PanelTest = Testing::WidgetFixture;

// A fader over a button: the button takes taps only while the fader lets them through.
TEST_F(PanelTest, FaderBlocksWhileShownAndLetsTapsThroughOnceFadedOut)
{
    MakeButton("behind-btn", {100, 100, 100, 50});
    // Covers the whole area and is made after the button, so it lies on top and would take the tap
    // if it blocked.
    auto& fader = MakeImage(canvas, "fader", {0, 0, 1000, 500}).GetSceneObject().AddComponent<UIFader>();
    fader.UIFaderConstruct();
    const auto& group = *fader.GetComponent<Engine::UI::CanvasGroup>();
    EXPECT_EQ(group.GetAlpha(), 0.0f);
    // The front of the list is what a tap would reach first.
    EXPECT_EQ(HitNames({150, 120}).front(), "behind-btn");

    Engine::Task<void> fadeIn = fader.FadeIn({});
    EXPECT_EQ(group.GetAlpha(), 0.0f);
    // Blocking starts with the call and not with the animation: the alpha is still 0, yet the
    // button can no longer be reached.
    EXPECT_EQ(HitNames({150, 120}).front(), "fader");
    runtime.Step(0.16f);
    EXPECT_EQ(fadeIn.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(group.GetAlpha(), 1.0f);
    EXPECT_TRUE(group.IsInteractable());

    Engine::Task<void> fadeOut = fader.FadeOut({});
    // In the other direction taps pass as soon as the fade-out begins, while the fader is still
    // fully visible.
    EXPECT_EQ(HitNames({150, 120}).front(), "behind-btn");
    EXPECT_FALSE(group.IsInteractable());
    runtime.Step(0.1f);
    EXPECT_GT(group.GetAlpha(), 0.0f);
    // Together with the 0.1 s above this makes 0.16 s, the time the fade-in was given.
    runtime.Step(0.06f);
    EXPECT_EQ(fadeOut.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_FALSE(group.GetBlocksRaycasts());
}

TEST_F(PanelTest, FadeOutStoppedByItsTokenStillEndsHidden)
{
    auto& fader = canvas.GetSceneObject().CreateChild("fader").AddComponent<UIFader>();
    fader.UIFaderConstruct();
    // Shown without an animation, so the fade-out starts from the visible state.
    fader.Toggle(true);
    Engine::CancellationTokenSource stop;
    Engine::Task<void> fadeOut = fader.FadeOut(stop.Token());
    // A fade-out is still visible after 0.1 s, as the fader test above shows, so the cancel lands
    // in the middle of it.
    runtime.Step(0.05f);
    stop.Cancel();
    runtime.Step(Frame);
    // Cancelling counts as a normal end: the task succeeds and the alpha jumps to 0, so a caller
    // that waits needs no special case for it.
    EXPECT_EQ(fadeOut.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(fader.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 0.0f);
}

TEST_F(PanelTest, TooltipShowsItsTextAndClosesWithItsBackdropOnATap)
{
    Engine::Localization::Testing::RuntimeLocalization localization(
        runtime, {{"en.json", R"json({"code": "en", "name": "English (en)",
                                      "tables": {"Strings": {"ui.tip": "Tap the tree"}}})json"}});
    localization.Initialize();
    Engine::SceneObject& backdrop = MakeButton("backdrop", {0, 0, 1000, 500}).GetSceneObject();
    Engine::SceneObject& tip =
        MakeRect(canvas.GetSceneObject(), "tooltip", {300, 300, 200, 100}).GetSceneObject();
    // The label is kept by reference and read once the tooltip is shown; the localized text added
    // beside it fills it in.
    auto& label = tip.CreateChild("tooltip-txt").AddComponent<Engine::UI::TextLabel>();
    tip.FindChild("tooltip-txt")->AddComponent<Engine::Localization::LocalizedText>();
    // As content makes it: authored while inactive, woken when first shown.
    tip.SetActive(false);
    auto& tooltip = tip.AddComponent<UIGenericTooltip>();
    tooltip.Backdrop = &backdrop;
    tooltip.Show({"", "ui.tip"});
    EXPECT_TRUE(backdrop.IsActiveSelf());
    EXPECT_TRUE(tip.IsActiveSelf());
    EXPECT_EQ(label.GetText(), "Tap the tree");

    // A point outside the tooltip, which starts at 300, so the tap lands on the backdrop's button.
    Tap({50, 50});
    EXPECT_FALSE(backdrop.IsActiveSelf());
    EXPECT_FALSE(tip.IsActiveSelf());
}

TEST_F(PanelTest, TooltipWithoutABackdropButtonClosesOnItsOwn)
{
    // A plain rectangle with no button, which leaves the tooltip's own button as the way to close
    // it.
    Engine::SceneObject& backdrop =
        MakeRect(canvas.GetSceneObject(), "backdrop", {0, 0, 1000, 500}).GetSceneObject();
    Engine::SceneObject& tip = MakeButton("tooltip", {300, 300, 200, 100}).GetSceneObject();
    tip.SetActive(false);
    auto& tooltip = tip.AddComponent<UIGenericTooltip>();
    tooltip.Backdrop = &backdrop;
    tooltip.Toggle(true);
    // On the backdrop but outside the tooltip, so nothing happens; the second tap falls inside it
    // and closes both.
    Tap({50, 50});
    EXPECT_TRUE(tip.IsActiveSelf());
    Tap({400, 350});
    EXPECT_FALSE(tip.IsActiveSelf());
    EXPECT_FALSE(backdrop.IsActiveSelf());
}

class LayoutAnimatorTest : public Testing::WidgetFixture
{
protected:
    LayoutAnimatorTest()
    {
        // Each entry names a rectangle, the side it leaves by and the distance: the top bar goes
        // up by 80 and the side bar left by 50.
        animator.Elements = {{&top, LayoutAnimator::EHideDirection::Up, 80.0f},
                             {&left, LayoutAnimator::EHideDirection::Left, 50.0f}};
        // Runs when both rectangles are already in place, as the positions they come back to are
        // the ones they have here.
        animator.Initialize();
    }

    Engine::RectTransform& top = MakeRect(canvas.GetSceneObject(), "top-bar", {0, 400, 1000, 100});
    Engine::RectTransform& left = MakeRect(canvas.GetSceneObject(), "side-bar", {0, 100, 100, 300});
    LayoutAnimator& animator = canvas.GetSceneObject().AddComponent<LayoutAnimator>();
};

TEST_F(LayoutAnimatorTest, HideSlidesEachElementOneAxisOffAndShowBringsItBack)
{
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Shown);
    Engine::Task<void> hide = animator.Hide();
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Hiding);
    // A second call during the slide returns a finished task at once; it neither restarts the
    // slide nor waits for it.
    EXPECT_TRUE(animator.Hide().IsCompleted());
    runtime.Step(0.2f);
    EXPECT_FALSE(hide.IsCompleted());
    // The two steps add up to 0.41 s, just enough to end the slide.
    runtime.Step(0.21f);
    EXPECT_EQ(hide.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Hidden);
    // Upwards adds to Y, so 400 + 80 = 480, and left takes from X, so 0 - 50 = -50. The other axis
    // stays as it was.
    EXPECT_EQ(top.GetAnchoredPosition(), Vector2(0, 480));
    EXPECT_EQ(left.GetAnchoredPosition(), Vector2(-50, 100));

    Engine::Task<void> show = animator.Show();
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Showing);
    runtime.Step(0.41f);
    EXPECT_EQ(show.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Shown);
    EXPECT_EQ(top.GetAnchoredPosition(), Vector2(0, 400));
    EXPECT_EQ(left.GetAnchoredPosition(), Vector2(0, 100));
    // Asking for the state it is already in is finished at once as well.
    EXPECT_TRUE(animator.Show().IsCompleted());
}

TEST_F(LayoutAnimatorTest, ANewSlideStopsTheRunningOneAndOwnsTheStatus)
{
    Engine::Task<void> hide = animator.Hide();
    runtime.Step(0.2f);
    const float midway = top.GetAnchoredPosition().Y;
    EXPECT_GT(midway, 400.0f);
    EXPECT_LT(midway, 480.0f);

    // Starts from wherever the bars are, somewhere between 400 and 480 for the top one.
    Engine::Task<void> show = animator.Show();
    runtime.Step(Frame);
    // The stopped hide ends as succeeded, so its status does not tell whether the bars got out. It
    // must not set Hidden on its way out, since the status belongs to the show by now.
    EXPECT_EQ(hide.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Showing);
    runtime.Step(0.41f);
    EXPECT_EQ(animator.GetStatus(), LayoutAnimator::Shown);
    EXPECT_EQ(top.GetAnchoredPosition(), Vector2(0, 400));

    // A value outside the enum makes the task fail without a frame being stepped. The error is
    // held in the task and thrown when the result is taken, not by Hide itself.
    animator.Elements[1].HideDirection = static_cast<LayoutAnimator::EHideDirection>(7);
    Engine::Task<void> broken = animator.Hide();
    EXPECT_EQ(broken.Status(), Engine::ETaskStatus::Faulted);
    EXPECT_THROW(broken.GetResult(), Engine::ArgumentOutOfRangeException);
}

TEST_F(PanelTest, AspectLimiterKeepsTheWidthWithinThirteenSixthsOfTheHeight)
{
    struct Case
    {
        Vector2 Parent;
        float Width;
    };
    // At a height of 1000 the limit is 13 / 6 * 1000 = 2166.67. A width of 3000 is cut to it,
    // while 1500 and 2166 are below it and stay.
    const Case cases[] = {{{3000, 1000}, 2166.6667f}, {{1500, 1000}, 1500.0f}, {{2166, 1000}, 2166.0f}};
    Engine::RectTransform& parent = MakeRect(canvas.GetSceneObject(), "safe-area", {0, 0, 3000, 1000});
    auto& box = parent.GetSceneObject().CreateChild("content").AddComponent<Engine::RectTransform>();
    // Stretched over the parent with no extra size, so without the limiter the box would be as
    // wide as its parent.
    box.SetAnchorMin({0, 0});
    box.SetAnchorMax({1, 1});
    box.SetSizeDelta({0, 0});
    auto& limiter = box.GetSceneObject().AddComponent<UIAspectRatioLimiter>();
    EXPECT_FLOAT_EQ(limiter.MaxAspectRatio, 13.0f / 6.0f);
    for (const Case& c : cases)
    {
        parent.SetSizeDelta(c.Parent);
        // The limiter reacts to the new parent size during the frame, so the box is measured after
        // it.
        runtime.Step(Frame);
        EXPECT_NEAR(box.GetRect().Width, c.Width, 0.01f) << c.Parent.X;
        EXPECT_FLOAT_EQ(box.GetRect().Height, 1000.0f);
    }

    // Nothing changes while the parent keeps its size, until forced.
    box.SetSizeWithCurrentAnchors(Engine::RectTransform::EAxis::Horizontal, 500.0f);
    runtime.Step(Frame);
    EXPECT_NEAR(box.GetRect().Width, 500.0f, 0.01f);
    limiter.ForceUpdate();
    // The parent still has the 2166 of the last case, which is under the limit, so the box gets
    // its full width back.
    EXPECT_NEAR(box.GetRect().Width, 2166.0f, 0.01f);
}

TEST_F(PanelTest, BlurBackdropStartsWithItsImageOff)
{
    Engine::SceneObject& blur = MakeRect(canvas.GetSceneObject(), "blur", {0, 0, 1000, 500}).GetSceneObject();
    auto& image = blur.CreateChild("blur-img").AddComponent<Engine::UI::Image>();
    blur.AddComponent<UIBlurController>();
    // Holds as soon as the component is added, before any frame.
    EXPECT_FALSE(image.IsEnabled());
}

TEST_F(PanelTest, ImageLoadHidesTheImageUntilTheSpriteArrivesAndHandsBackTheHandle)
{
    using Handle = ImageExtensions::SpriteHandle;
    auto& image = MakeImage(canvas, "icon", {0, 0, 50, 50});
    const auto sprite = MakeSprite("Icons/coin.png");
    // Lets the test decide when the load ends, so the image can be looked at while it is still
    // waiting.
    Engine::TaskCompletionSource<Handle> load;
    Engine::Task<Engine::DisposablePtr> shown =
        ImageExtensions::LoadFromAwaitableDisposableHandler(image, load.GetTask());
    EXPECT_FALSE(image.IsEnabled());
    const Handle handle = std::make_shared<Core::ManagedResourceHandle<Engine::Sprite>>(sprite);
    load.SetResult(handle);
    // The code waiting on the load gets a frame to go on after the result is set.
    runtime.Step(Frame);
    ASSERT_EQ(shown.Status(), Engine::ETaskStatus::Succeeded);
    // The caller gets the very handle that was loaded and can dispose of it when the sprite is no
    // longer needed.
    EXPECT_EQ(shown.GetResult(), handle);
    EXPECT_EQ(image.GetSprite(), sprite);
    EXPECT_TRUE(image.IsEnabled());

    Engine::TaskCompletionSource<Handle> failing;
    Engine::Task<Engine::DisposablePtr> failed =
        ImageExtensions::LoadFromAwaitableDisposableHandler(image, failing.GetTask());
    failing.SetException(std::make_exception_ptr(std::runtime_error("no such icon")));
    runtime.Step(Frame);
    EXPECT_EQ(failed.Status(), Engine::ETaskStatus::Faulted);
    // The image was showing a sprite before this load. It is switched off when loading starts and
    // a failure leaves it off, so the old icon does not come back.
    EXPECT_FALSE(image.IsEnabled());
}

TEST_F(PanelTest, NonLocalizedImageStaysInvisibleUntilItsSpriteArrivesThenTurnsOpaqueWhite)
{
    Engine::Localization::Testing::RuntimeLocalization localization(
        runtime, {{"en.json", R"json({"code": "en", "name": "English (en)", "tables": {}})json"}});
    const auto banner = MakeSprite("Banners/en.png");
    // Builds an image with both components in the order asked for. The object is inactive
    // meanwhile, so neither component wakes until the end and their order on the object decides
    // which goes first.
    const auto addBanner = [&](const std::string& name, bool spriteFirst) -> Engine::UI::Image&
    {
        auto& image = MakeImage(canvas, name, {0, 0, 200, 100});
        // Neither white nor opaque, so both of the colours checked later must have been set by the
        // hider.
        image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        Engine::SceneObject& object = image.GetSceneObject();
        object.SetActive(false);
        if (!spriteFirst)
        {
            object.AddComponent<HideNonLocalizedImage>();
        }
        object.AddComponent<Engine::Localization::LocalizedSprite>().SetEntries(
            {{"en", Engine::Content::AssetRef<Engine::Sprite>("Banners/en.png", banner)}});
        if (spriteFirst)
        {
            object.AddComponent<HideNonLocalizedImage>();
        }
        object.SetActive(true);
        return image;
    };

    Engine::UI::Image& waiting = addBanner("banner", false);
    // White with no alpha: the authored colour is replaced and not just made transparent.
    EXPECT_EQ(waiting.GetColor(), Engine::Color(1, 1, 1, 0));
    // Done after the first banner is active, so its sprite arrives late; the second banner below
    // finds the language already there.
    localization.Initialize();
    EXPECT_EQ(waiting.GetColor(), Engine::Color::White());
    EXPECT_EQ(waiting.GetSprite(), banner);

    // The localized sprite listed first places its sprite before the hider wakes.
    Engine::UI::Image& late = addBanner("late", true);
    EXPECT_EQ(late.GetSprite(), banner);
    EXPECT_EQ(late.GetColor(), Engine::Color::White());
}

}  // namespace
}  // namespace Quorvane::UI::Common
