/*
 * Exercises the helpers around a UI document: a view that turns a button's clicks into a stream,
 * event streams on single elements, a scale tween, and a layout that finds, shows and hides
 * elements by name. The fixture loads one small screen into a document, sends clicks straight to
 * elements and advances time by stepping the runtime. Much of it is about lifetime: elements are
 * removed or reloaded while subscriptions, streams and tweens still refer to them. The fade tests
 * rely on a running fade being completed, not dropped, when its element is toggled again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/document/TextElements.h"
#include "engine/ui/document/UIDocument.h"
#include "engine/ui/document/UIEvents.h"
#include "game/ui/common/document/DocumentButtonView.h"
#include "game/ui/common/document/DocumentExtensions.h"
#include "game/ui/common/document/UILayout.h"

namespace Quorvane::UI::Common
{
namespace
{

using Engine::UI::Document::Button;
using Engine::UI::Document::ClickEvent;
using Engine::UI::Document::EDisplayStyle;
using Engine::UI::Document::Label;
using Engine::UI::Document::UIDocument;
using Engine::UI::Document::VisualElement;

// Two elements are named "play", a Button and a Label, so a lookup by name has to take the type
// into account. The button has a child label, which gives clicks something to rise from.
const char* const Screen = R"({
  "name": "screen",
  "children": [
    {"type": "Label", "name": "title", "classes": ["big"], "text": "Menu"},
    {"name": "panel", "classes": ["big", "box"], "children": [
      {"type": "Button", "name": "play", "text": "Play",
       "children": [{"type": "Label", "name": "play-caption", "text": "Play"}]},
      {"type": "Label", "name": "play", "text": "not a button"}
    ]}
  ]
})";

// A document on an object, loaded with the screen above.
class DocumentViewTest : public ::testing::Test
{
protected:
    DocumentViewTest() { _document.LoadFromJson(Screen); }

    VisualElement& Root() { return _document.GetRootVisualElement(); }
    // Sends the event to the element itself, without a pointer position or hit test; from there it
    // travels up to the ancestors.
    void Click(VisualElement& element)
    {
        ClickEvent click;
        element.SendEvent(click);
    }
    void Step(float seconds) { _runtime.Step(seconds); }

    // The order matters: the object is created by the runtime, and the document is added to the
    // object.
    Engine::Runtime _runtime;
    Engine::SceneObject& _object = _runtime.GetSceneManager().CreateObject("Menu");
    UIDocument& _document = _object.AddComponent<UIDocument>();
};

TEST_F(DocumentViewTest, AButtonViewPassesEachClickOfItsButtonToEverySubscriberUntilDisposed)
{
    auto& view = _object.AddComponent<DocumentButtonView>();
    view.SetButtonName("play");
    // Setting the name is not enough; the stream can't be taken before Initialize.
    EXPECT_THROW((void)view.OnClick(), Engine::InvalidOperationException);
    view.Initialize();

    int first = 0;
    int second = 0;
    auto firstSubscription = view.OnClick().Subscribe([&](const Engine::Unit&) { ++first; });
    auto secondSubscription = view.OnClick().Subscribe([&](const Engine::Unit&) { ++second; });
    // Points into the tree the fixture loaded. The reload further down releases that button, so
    // the reference must not be used after it.
    Button& play = *Root().Q<Button>("play");
    Click(play);
    // A click inside the button is a click on it; one beside it is not.
    Click(*Root().Q("play-caption"));
    Click(*Root().Q("title"));
    // The click on the button and the one on its caption make 2; the title lies outside the button
    // and adds nothing.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);

    firstSubscription->Dispose();
    Click(play);
    EXPECT_EQ(first, 2);
    // Disposing one subscription leaves the other connected, so only this counter moves from 2 to
    // 3.
    EXPECT_EQ(second, 3);

    // Disposing after the button was released does nothing.
    _document.LoadFromJson(Screen);
    secondSubscription->Dispose();

    // Initialize does not tie the view to one button for good. The name now leads to a Label, and
    // without a Button of that name subscribing fails.
    view.SetButtonName("title");
    EXPECT_THROW(view.OnClick().Subscribe([](const Engine::Unit&) {}), Engine::InvalidOperationException);
}

TEST_F(DocumentViewTest, AnElementsEventStreamRegistersOneCallbackPerSubscription)
{
    VisualElement& panel = *Root().Q("panel");
    // Taking the stream registers nothing yet; the callback is added to the panel by Subscribe and
    // removed by Dispose.
    const Engine::Observable<ClickEvent> clicks = DocumentExtensions::AsObservable<ClickEvent>(panel);
    std::vector<std::string> targets;
    // The target is the element the click was sent to, not the panel that listens, so a click from
    // below reports "play-caption".
    auto subscription =
        clicks.Subscribe([&](const ClickEvent& click) { targets.push_back(click.GetTarget()->GetName()); });
    Click(*Root().Q("play-caption"));
    Click(panel);
    Click(*Root().Q("title"));
    EXPECT_EQ(targets, (std::vector<std::string>{"play-caption", "panel"}));

    subscription->Dispose();
    Click(panel);
    EXPECT_EQ(targets.size(), 2u);

    // Releases the panel, which the stream does not keep alive: a later subscription throws. The
    // panel reference is not to be used after this line.
    Root().Remove(panel);
    EXPECT_THROW(clicks.Subscribe([](const ClickEvent&) {}), Engine::InvalidOperationException);
}

TEST_F(DocumentViewTest, TweenScaleWritesTheXAndYOfTheTweenedScale)
{
    VisualElement& panel = *Root().Q("panel");
    // Sets a known start, as the tween runs from the current scale to the target.
    panel.GetStyle().Scale = Engine::Vector2(1.0f, 1.0f);
    // The style's scale has two components, so the 7 given for Z has nowhere to go.
    Engine::Tweens::Tween tween =
        DocumentExtensions::TweenScale(panel, Engine::Vector3(2.0f, 3.0f, 7.0f), 1.0f);
    Step(0.5f);
    // Y covers 1 to 3 while X covers 1 to 2, so its distance is twice that of X at each moment: X
    // at 1.5 would mean Y at 2. Only bounds are checked for X, leaving the easing open.
    const Engine::Vector2 halfWay = panel.GetStyle().Scale;
    EXPECT_GT(halfWay.X, 1.0f);
    EXPECT_LT(halfWay.X, 2.0f);
    // Both axes move along the same curve.
    EXPECT_FLOAT_EQ(halfWay.Y - 1.0f, 2.0f * (halfWay.X - 1.0f));

    // Brings the total to 1.5 seconds, past the tween's one second, so the end values are met
    // exactly.
    Step(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(panel.GetStyle().Scale, Engine::Vector2(2.0f, 3.0f));

    // A released element is left alone by a tween still running over it.
    std::shared_ptr<VisualElement> held = panel.shared_from_this();
    // The held pointer keeps the element alive after its removal, long enough to start a tween on
    // it. Resetting that pointer then releases the element with the tween still running.
    Root().Remove(panel);
    Engine::Tweens::Tween orphan =
        DocumentExtensions::TweenScale(*held, Engine::Vector3(5.0f, 5.0f, 1.0f), 1.0f);
    held.reset();
    Step(2.0f);
    // The tween has to run out normally although there is nothing left to write to.
    EXPECT_FALSE(orphan.IsActive());
}

TEST_F(DocumentViewTest, ALayoutFindsItsElementsInItsOwnDocument)
{
    auto& layout = _object.AddComponent<UILayout>();
    EXPECT_EQ(&layout.GetDocument(), &_document);
    EXPECT_EQ(&layout.GetRootElement(), &Root());
    EXPECT_EQ(layout.GetElement("panel"), Root().Q("panel"));
    EXPECT_EQ(layout.GetElement<Label>("play"), Root().Q<Label>("play"));
    EXPECT_EQ(layout.GetElement<Button>("play"), Root().Q<Button>("play"));
    EXPECT_EQ(layout.GetElement("nothing"), nullptr);
    // Matches come in document order and from different depths: the title, then the panel.
    EXPECT_EQ(layout.GetElementsByClass("big"),
              (std::vector<VisualElement*>{Root().Q("title"), Root().Q("panel")}));

    auto& bare = _runtime.GetSceneManager().CreateObject("Bare").AddComponent<UILayout>();
    EXPECT_THROW(bare.GetRootElement(), Engine::InvalidOperationException);
    // GetElement answers an unknown name with null, while toggling one is an error.
    EXPECT_THROW(layout.ToggleElement("nothing", true), Engine::ArgumentException);
}

TEST_F(DocumentViewTest, ShowingAnElementThatIsFadingOutEndsTheFadeHiddenAndFadesInFromNothing)
{
    auto& layout = _object.AddComponent<UILayout>();
    VisualElement& panel = *Root().Q("panel");

    // The steps in this test place the length of a fade: still running after 0.25 seconds,
    // finished after 0.55.
    layout.ToggleElement("panel", false);
    Step(0.1f);
    Step(0.1f);
    EXPECT_LT(panel.GetStyle().Opacity, 1.0f);
    EXPECT_GT(panel.GetStyle().Opacity, 0.0f);
    // The element stays displayed while it fades; taking it out of the layout early would make it
    // vanish at once.
    EXPECT_EQ(panel.GetStyle().Display, EDisplayStyle::Flex);

    // The fade-out is ended for good, or it would hide the element again when its time is up.
    layout.ToggleElement("panel", true);
    EXPECT_EQ(panel.GetStyle().Display, EDisplayStyle::Flex);
    // The opacity was between 0 and 1 just before. Completing the old fade brings it to 0, and the
    // new one starts from there.
    EXPECT_EQ(panel.GetStyle().Opacity, 0.0f);

    Step(0.25f);
    EXPECT_GT(panel.GetStyle().Opacity, 0.0f);
    EXPECT_LT(panel.GetStyle().Opacity, 1.0f);
    // By now 0.75 seconds have passed since the fade-out began, so it would have hidden the
    // element if it were still running.
    Step(0.3f);
    EXPECT_EQ(panel.GetStyle().Opacity, 1.0f);
    EXPECT_EQ(panel.GetStyle().Display, EDisplayStyle::Flex);

    // A fade-out left to run ends with the element no longer displayed.
    layout.ToggleElement("panel", false);
    Step(0.3f);
    Step(0.3f);
    EXPECT_EQ(panel.GetStyle().Opacity, 0.0f);
    EXPECT_EQ(panel.GetStyle().Display, EDisplayStyle::None);
}

TEST_F(DocumentViewTest, TogglingAgainCompletesTheRunningFadeWithItsDisplayState)
{
    auto& layout = _object.AddComponent<UILayout>();
    VisualElement& title = *Root().Q("title");
    layout.ToggleElement("title", false);
    Step(0.2f);
    ASSERT_EQ(title.GetStyle().Display, EDisplayStyle::Flex);

    // The same request again finishes the running fade within the call: hidden and at opacity 0,
    // without a step in between.
    layout.ToggleElement("title", false);
    EXPECT_EQ(title.GetStyle().Display, EDisplayStyle::None);
    EXPECT_EQ(title.GetStyle().Opacity, 0.0f);

    // Fades of different elements run side by side.
    layout.ToggleElement("title", true);
    // Starting the panel's fade must not complete the title's, as only a fade of the same element
    // is ended early.
    layout.ToggleElement("panel", false);
    Step(0.6f);
    EXPECT_EQ(title.GetStyle().Display, EDisplayStyle::Flex);
    EXPECT_EQ(title.GetStyle().Opacity, 1.0f);
    EXPECT_EQ(Root().Q("panel")->GetStyle().Display, EDisplayStyle::None);
}

}  // namespace
}  // namespace Quorvane::UI::Common
