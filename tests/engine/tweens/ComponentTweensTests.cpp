/*
 * Tweens properties of components and of a material on a stepped runtime, then compares the values
 * with hand-computed ones. The helper calls name no runtime; Step moves the tweens they start. The
 * component or material doubles as the tween's target, so the owner can complete or kill what runs
 * on it without holding a handle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/ComponentTweens.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Engine::Tweens
{
namespace
{

class ComponentTweenTest : public ::testing::Test
{
protected:
    Runtime runtime;
    // Initialised from runtime, so it has to stay declared after it.
    SceneObject& object = runtime.GetSceneManager().CreateObject("window");
};

TEST_F(ComponentTweenTest, CanvasGroupFadesWithTheDefaultEase)
{
    auto& group = object.AddComponent<UI::CanvasGroup>();
    group.SetAlpha(0.0f);
    Tween fade = DoFade(group, 1.0f, 0.5f);
    runtime.Step(0.25f);
    // Half of the duration has passed, and the default out-quad ease gives 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.75f);
    EXPECT_EQ(CompleteTweensOf(group), 1);
    EXPECT_EQ(group.GetAlpha(), 1.0f);
}

TEST_F(ComponentTweenTest, ImageAndSpriteColoursAndAlphasTween)
{
    auto& image = object.CreateChild("icon").AddComponent<UI::Image>();
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetColor(Color(1.0f, 0.0f, 0.0f, 0.0f));
    // The image's colour was not set here; the halfway value of 0.5 per channel with alpha 1
    // follows from a start of opaque white.
    DoColor(image, Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f).SetEase(EEase::Linear);
    // Fading moves alpha alone, so the red set above must survive.
    DoFade(sprite, 1.0f, 1.0f).SetEase(EEase::Linear);

    runtime.Step(0.5f);

    EXPECT_EQ(image.GetColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(sprite.GetColor(), Color(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST_F(ComponentTweenTest, MaterialFloatTweensByNameFromItsCurrentValue)
{
    auto material = std::make_shared<Material>("UI/Blur", "blur");
    material->SetFloat("_BlurPower", 1.0f);
    DoFloat(material, "_BlurPower", 5.0f, 1.0f).SetEase(EEase::Linear);
    runtime.Step(0.25f);
    // A quarter of the way from 1 to 5 is 1 + 4 * 0.25 = 2.
    EXPECT_FLOAT_EQ(material->GetFloat("_BlurPower"), 2.0f);
    // The tween is found by the material's raw address, although it was started through the shared
    // pointer.
    EXPECT_EQ(KillTweensOf(material.get()), 1);
    EXPECT_THROW(DoFloat(nullptr, "_BlurPower", 0.0f, 0.2f), ArgumentNullException);
}

TEST_F(ComponentTweenTest, VolumeTweenDiesWithItsSource)
{
    auto& source = object.AddComponent<Audio::AudioSource>();
    source.SetVolume(1.0f);
    Tween fade = DoVolume(source, 0.0f, 0.3f);
    runtime.Step(0.1f);
    EXPECT_LT(source.GetVolume(), 1.0f);

    Destroy(source);
    runtime.Step(0.1f);
    // Inactive but not complete is how a tween ends when its owner goes away before the duration
    // is over.
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fade.IsComplete());
}

}  // namespace
}  // namespace Engine::Tweens
