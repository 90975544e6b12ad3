/*
 * Loads one window template carrying the game's common widgets and checks that the authored values
 * come out alike in the object built from it and in a copy of that object. The JSON is parsed with
 * the fixture's registered types and instantiated under the canvas, and that instance is then the
 * source of the clone. The same checks run on both roots, and references are compared with objects
 * found under the root being checked, so a clone still pointing into the instance fails. Some
 * fields are left out of the JSON on purpose of the checks, which pins their defaults.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentBuilder.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedText.h"
#include "game/ui/common/ButtonToggle.h"
#include "game/ui/common/ButtonView.h"
#include "game/ui/common/HideNonLocalizedImage.h"
#include "game/ui/common/LayoutAnimator.h"
#include "game/ui/common/MultiImageButton.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/common/UIAspectRatioLimiter.h"
#include "game/ui/common/UIBaseButton.h"
#include "game/ui/common/UIBlurController.h"
#include "game/ui/common/UIFader.h"
#include "game/ui/common/UIGenericTooltip.h"
#include "game/ui/common/ValueHolderInt.h"
#include "tests/game/ui/common/WidgetTestSupport.h"

namespace Quorvane::UI::Common
{
namespace
{

using WidgetTypesTest = Testing::WidgetFixture;

// Every widget as a window template authors it, read back from an instance and from its clone.
TEST_F(WidgetTypesTest, AuthoredWidgetFieldsSurviveLoadingAndCloning)
{
    // References are paths from the object that holds the component: "header" is a child of the
    // window, "." the object itself, and "../header" a sibling reached through the parent. The
    // "$type" names need not match the C++ namespace: ValueHolderInt and HideNonLocalizedImage are
    // authored under "UI." without "Common".
    const Engine::Content::Template window = ParseTemplate(R"json({
        "name": "window", "active": false,
        "components": [
            {"$type": "UI.Common.ScreenLayout"},
            {"$type": "UI.Common.LayoutAnimator", "Elements": [
                {"Element": "header", "HideDirection": "Left", "HideDistance": 120},
                {"Element": "music-btn"}]},
            {"$type": "UI.Common.UIAspectRatioLimiter", "MaxAspectRatio": 2},
            {"$type": "UI.Common.UIFader"},
            {"$type": "UI.Common.UIBlurController"}
        ],
        "children": [
            {"name": "header", "rect": {"sizeDelta": [300, 60]}, "components": [
                {"$type": "Engine.UI.Image"},
                {"$type": "UI.Common.MultiImageButton", "Interactable": false,
                 "TargetGraphics": [".", "caption"]},
                {"$type": "UI.Common.ButtonView"}
             ],
             "children": [{"name": "caption", "components": [
                {"$type": "Engine.UI.TextLabel"},
                {"$type": "Engine.Localization.LocalizedText", "Entry": {"Table": "Tutorial", "Key": "tip"}}]}]},
            {"name": "music-btn", "rect": {"sizeDelta": [96, 96]}, "components": [
                {"$type": "UI.Common.UIBaseButton"},
                {"$type": "UI.Common.ButtonToggle", "On": "on", "Off": "off", "State": true}
             ],
             "children": [{"name": "on"}, {"name": "off"}]},
            {"name": "tooltip", "components": [
                {"$type": "UI.Common.UIGenericTooltip", "Backdrop": "../header"},
                {"$type": "UI.ValueHolderInt", "Value": 3}]},
            {"name": "banner", "components": [
                {"$type": "Engine.UI.Image"},
                {"$type": "Engine.Localization.LocalizedSprite", "Entries": [{"LocaleCode": "de"}]},
                {"$type": "UI.HideNonLocalizedImage"}]}
        ]})json");
    Engine::SceneObject& instance = Engine::Content::Instantiate(window, &canvas.GetSceneObject());
    // Copies the live instance, not the template, so its values come from the built components and
    // no longer from the JSON.
    Engine::SceneObject& clone = Engine::Content::Instantiate(types, instance, &canvas.GetSceneObject());
    for (Engine::SceneObject* root : {&instance, &clone})
    {
        // Both roots go through the same lines, so a failure message needs this to tell which one
        // was wrong.
        SCOPED_TRACE(root == &clone ? "clone" : "instance");
        Engine::SceneObject& header = *root->FindChild("header");
        Engine::SceneObject& music = *root->FindChild("music-btn");
        // These widgets have no authored fields here, so their presence is all there is to
        // compare.
        ASSERT_NE(root->GetComponent<ScreenLayout>(), nullptr);
        ASSERT_NE(root->GetComponent<UIFader>(), nullptr);
        ASSERT_NE(root->GetComponent<UIBlurController>(), nullptr);
        ASSERT_NE(header.GetComponent<ButtonView>(), nullptr);
        ASSERT_NE(music.GetComponent<UIBaseButton>(), nullptr);
        ASSERT_NE(root->FindChild("banner")->GetComponent<HideNonLocalizedImage>(), nullptr);

        const auto& animator = *root->GetComponent<LayoutAnimator>();
        // A wrong size has to end the test here, because the lines below index the list.
        ASSERT_EQ(animator.Elements.size(), 2u);
        // The path names an object, while the field holds that object's RectTransform.
        EXPECT_EQ(animator.Elements[0].Element.Get(), header.GetComponent<Engine::RectTransform>());
        EXPECT_EQ(animator.Elements[0].HideDirection, LayoutAnimator::EHideDirection::Left);
        EXPECT_EQ(animator.Elements[0].HideDistance, 120.0f);
        // "music-btn" is authored without a direction or distance, so Up and 50 are the defaults.
        EXPECT_EQ(animator.Elements[1].HideDirection, LayoutAnimator::EHideDirection::Up);
        EXPECT_EQ(animator.Elements[1].HideDistance, 50.0f);
        EXPECT_EQ(root->GetComponent<UIAspectRatioLimiter>()->MaxAspectRatio, 2.0f);

        const auto& multi = *header.GetComponent<MultiImageButton>();
        EXPECT_FALSE(multi.GetInteractable());
        ASSERT_EQ(multi.TargetGraphics.size(), 2u);
        // The caption is authored with a TextLabel and looked up here as a Graphic, the type the
        // list refers to.
        EXPECT_EQ(multi.TargetGraphics[1].Get(),
                  header.FindChild("caption")->GetComponent<Engine::UI::Graphic>());
        EXPECT_EQ(
            header.FindChild("caption")->GetComponent<Engine::Localization::LocalizedText>()->GetEntry(),
            (Engine::Localization::LocalizedString{"Tutorial", "tip"}));

        const auto& toggle = *music.GetComponent<ButtonToggle>();
        // Unlike the animator's elements, these references hold the scene objects themselves.
        EXPECT_EQ(toggle.On.Get(), music.FindChild("on"));
        EXPECT_EQ(toggle.Off.Get(), music.FindChild("off"));
        EXPECT_TRUE(toggle.State);

        Engine::SceneObject& tooltip = *root->FindChild("tooltip");
        // Resolving "../header" inside the clone has to give the clone's header, not the
        // instance's.
        EXPECT_EQ(tooltip.GetComponent<UIGenericTooltip>()->Backdrop.Get(), &header);
        EXPECT_EQ(tooltip.GetComponent<ValueHolderInt>()->Value, 3);
        const auto& sprite =
            *root->FindChild("banner")->GetComponent<Engine::Localization::LocalizedSprite>();
        ASSERT_EQ(sprite.GetEntries().size(), 1u);
        // The entry names a locale and no sprite, and still has to be kept.
        EXPECT_EQ(sprite.GetEntries()[0].LocaleCode, "de");
    }
}

}  // namespace
}  // namespace Quorvane::UI::Common
