/*
 * Checks the button view that turns clicks into streams, and the value holder that feeds a
 * localized text. Taps go through the fixture's input at a point on the button, and the tests
 * count what reaches the plain click stream and the stream that passes one click per enable. The
 * extension functions find or add the view on a button, so tests mix calls through them with calls
 * on the view itself.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentBuilder.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/common/ButtonView.h"
#include "game/ui/common/ButtonViewExtension.h"
#include "game/ui/common/ValueHolderInt.h"
#include "tests/engine/localization/LocalizationTestSupport.h"
#include "tests/game/ui/common/WidgetTestSupport.h"

namespace Quorvane::UI::Common
{
namespace
{

// Counts its initializations and otherwise behaves as the base view, so a test can tell whether
// GetView ran Initialize a second time.
class CountingView final : public ButtonView
{
public:
    void Initialize() override
    {
        ++Initialized;
        ButtonView::Initialize();
    }
    int Initialized = 0;
};

class ButtonViewTest : public Testing::WidgetFixture
{
protected:
    Engine::UI::Button& okButton = MakeButton("ok-btn", {100, 100, 100, 50});
    // Inside the button, which spans 100 to 200 across and 100 to 150 up.
    static constexpr Engine::Vector2 OnOk{150, 120};
};

TEST_F(ButtonViewTest, OnlyTheFirstClickAfterEachEnablePasses)
{
    int handled = 0;
    int clicks = 0;
    auto once = ButtonViewExtension::OnClickOnce(okButton).Subscribe([&](Engine::Unit) { ++handled; });
    // Both streams come from the same button, so the plain one shows that the second tap did
    // arrive and was held back by the other.
    auto every = ButtonViewExtension::GetView(okButton).OnClick().Subscribe([&](Engine::Unit) { ++clicks; });

    Tap(OnOk);
    Tap(OnOk);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(clicks, 2);

    // The window closes and opens again.
    okButton.GetSceneObject().SetActive(false);
    okButton.GetSceneObject().SetActive(true);
    Tap(OnOk);
    Tap(OnOk);
    EXPECT_EQ(handled, 2);

    ButtonView& view = ButtonViewExtension::GetView(okButton);
    // Switching the view component off and on re-arms the stream just as switching its object
    // does. The five taps so far are all in the plain count, three of them in the other.
    view.SetEnabled(false);
    view.SetEnabled(true);
    Tap(OnOk);
    EXPECT_EQ(handled, 3);
    EXPECT_EQ(clicks, 5);
}

TEST_F(ButtonViewTest, GetViewReusesTheViewOnTheButtonWithoutInitialisingItAgain)
{
    // A derived view already on the button is found by its base type, so no second view is added.
    auto& authored = okButton.GetSceneObject().AddComponent<CountingView>();
    authored.Initialize();
    EXPECT_EQ(&ButtonViewExtension::GetView(okButton), &authored);
    EXPECT_EQ(&ButtonViewExtension::OnClickOnce(okButton), &authored.OnClickOnceAfterEnable());
    EXPECT_EQ(authored.Initialized, 1);
    EXPECT_EQ(okButton.GetSceneObject().GetComponents<ButtonView>().size(), 1u);

    int handled = 0;
    auto once = authored.OnClickOnceAfterEnable().Subscribe([&](Engine::Unit) { ++handled; });
    Tap(OnOk);
    EXPECT_EQ(handled, 1);
}

TEST_F(ButtonViewTest, AViewTakesTheFirstButtonBelowItAndNeedsOne)
{
    // The view sits on the button's parent and has no button on its own object.
    auto& view = okButton.GetSceneObject().GetParent()->AddComponent<ButtonView>();
    view.Initialize();
    int handled = 0;
    auto once = view.OnClickOnceAfterEnable().Subscribe([&](Engine::Unit) { ++handled; });
    Tap(OnOk);
    EXPECT_EQ(handled, 1);

    auto& bare = scenes.CreateObject("bare").AddComponent<ButtonView>();
    EXPECT_THROW(bare.Initialize(), Engine::InvalidOperationException);
}

// A progress text authored with the holder as its argument shows what code last wrote there.
TEST_F(ButtonViewTest, AValueHolderFeedsTheLocalizedTextThatNamesIt)
{
    Engine::Localization::Testing::RuntimeLocalization localization(
        runtime, {{"en.json", R"json({"code": "en", "name": "English (en)",
                                      "tables": {"Strings": {"ui.progress": "{0}%"}}})json"}});
    // The table has to be loaded before the text is made, as the label is checked right after
    // that.
    localization.Initialize();
    const Engine::Content::Template progress = ParseTemplate(R"({
        "name": "progress",
        "components": [
            {"$type": "UI.ValueHolderInt", "Value": 7},
            {"$type": "Engine.UI.TextLabel", "Text": "..."},
            {"$type": "Engine.Localization.LocalizedText",
             "Entry": {"Key": "ui.progress"}, "Arguments": ["."]}
        ]})");
    Engine::SceneObject& text = Engine::Content::Instantiate(progress, &canvas.GetSceneObject());
    auto& label = *text.GetComponent<Engine::UI::TextLabel>();
    EXPECT_EQ(label.GetText(), "7%");

    text.GetComponent<ValueHolderInt>()->Value = 45;
    // The text is rebuilt from the holder's current value, so the write has to come before the
    // refresh.
    text.GetComponent<Engine::Localization::LocalizedText>()->RefreshString();
    EXPECT_EQ(label.GetText(), "45%");
}

}  // namespace
}  // namespace Quorvane::UI::Common
