/*
 * Checks the data that renderers draw with: materials and their per-renderer copies, shaders and
 * the properties they declare, property blocks, sprite bounds and trail points. A recurring
 * question is who shares what, so many checks compare pointers, or change one object and read
 * another. The fixture owns a runtime, which supplies the scene and the shader library; only the
 * trail test has to step it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{
namespace
{

class RenderDataTest : public ::testing::Test
{
protected:
    // The scene owns the object and its component, so the reference is good only while the runtime
    // lives and the object is not destroyed.
    SpriteRenderer& MakeRenderer(const std::string& name)
    {
        return runtime.GetSceneManager().CreateObject(name).AddComponent<SpriteRenderer>();
    }

    Runtime runtime;
};

TEST_F(RenderDataTest, GetMaterialGivesTheRendererItsOwnCopyOnce)
{
    auto shared = std::make_shared<Material>("Sprites/Extended", "hole");
    shared->SetFloat("_Width", 2.0f);
    SpriteRenderer& first = MakeRenderer("first");
    SpriteRenderer& second = MakeRenderer("second");
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);

    const std::shared_ptr<Material> instance = first.GetMaterial();
    // Compares pointers: the first call must make a new object even though its contents are equal.
    ASSERT_NE(instance, shared);
    EXPECT_EQ(first.GetMaterial(), instance);
    // The copy also takes the shared material's place on this renderer, so later reads through
    // either getter give the copy.
    EXPECT_EQ(first.GetSharedMaterial(), instance);
    EXPECT_TRUE(first.HasMaterialInstance());
    EXPECT_EQ(instance->GetName(), "hole (Instance)");
    EXPECT_EQ(instance->GetShaderName(), "Sprites/Extended");
    EXPECT_EQ(instance->GetFloat("_Width"), 2.0f);

    instance->SetFloat("_Width", 5.0f);
    instance->SetShaderName("Skeleton/Tint");
    // Writing to the copy must not reach the original, which the second renderer still uses.
    EXPECT_EQ(shared->GetFloat("_Width"), 2.0f);
    EXPECT_EQ(shared->GetShaderName(), "Sprites/Extended");
    EXPECT_EQ(second.GetSharedMaterial(), shared);

    // Setting a material again ends the ownership; the next GetMaterial copies afresh.
    first.SetSharedMaterial(shared);
    EXPECT_FALSE(first.HasMaterialInstance());
    // The test still holds the old copy, so its address cannot be reused and the pointers can be
    // told apart.
    EXPECT_NE(first.GetMaterial(), instance);
    EXPECT_EQ(first.GetMaterial()->GetFloat("_Width"), 2.0f);

    MeshRenderer& mesh = runtime.GetSceneManager().CreateObject("mesh").AddComponent<MeshRenderer>();
    // A mesh renderer has no default material, and with nothing to copy the getter gives null.
    EXPECT_EQ(mesh.GetMaterial(), nullptr);
}

TEST_F(RenderDataTest, SpriteRenderersWithoutAMaterialShareTheDefaultSpriteMaterial)
{
    // A reference to the library's own pointer, not a copy of it, so it must not be used after the
    // runtime.
    const std::shared_ptr<Material>& fallback = runtime.GetShaders().GetDefaultSpriteMaterial();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetName(), "Sprites-Default");
    EXPECT_EQ(fallback->GetShaderName(), "Sprites/Default");
    EXPECT_EQ(fallback->GetColor("_Color"), Color::White());

    SpriteRenderer& first = MakeRenderer("first");
    SpriteRenderer& second = MakeRenderer("second");
    EXPECT_EQ(first.GetSharedMaterial(), fallback);
    EXPECT_EQ(second.GetSharedMaterial(), fallback);

    // An instance of the default, like any shared material; setting none puts the default back.
    const std::shared_ptr<Material> instance = first.GetMaterial();
    ASSERT_NE(instance, fallback);
    EXPECT_EQ(instance->GetName(), "Sprites-Default (Instance)");
    // Colouring the copy black must leave the default white, or each sprite without a material
    // would change with it.
    instance->SetColor("_Color", Color::Black());
    EXPECT_EQ(second.GetSharedMaterial()->GetColor("_Color"), Color::White());
    first.SetSharedMaterial(nullptr);
    EXPECT_EQ(first.GetSharedMaterial(), fallback);
    EXPECT_FALSE(first.HasMaterialInstance());

    // Each runtime has its own default.
    Runtime other;
    SpriteRenderer& elsewhere =
        other.GetSceneManager().CreateObject("elsewhere").AddComponent<SpriteRenderer>();
    // Compares pointers, as both defaults hold the same values.
    EXPECT_NE(elsewhere.GetSharedMaterial(), fallback);
    EXPECT_EQ(elsewhere.GetSharedMaterial(), other.GetShaders().GetDefaultSpriteMaterial());
}

TEST_F(RenderDataTest, ShadersAreFoundByNameAndGiveTheirPropertiesToAMaterial)
{
    ShaderLibrary& shaders = runtime.GetShaders();
    ASSERT_NE(shaders.Find("Sprites/Default"), nullptr);
    EXPECT_EQ(shaders.Find("Sprites/Extended"), nullptr);
    // Names are matched with their case.
    EXPECT_EQ(shaders.Find("sprites/default"), nullptr);

    ShaderProperties declared;
    declared.SetColor("_Black", Color::Black());
    declared.SetFloat("_Alpha", 1.0f);
    shaders.Define(std::make_shared<const Shader>("Sprites/Extended", declared));
    const std::shared_ptr<const Shader> extended = shaders.Find("Sprites/Extended");
    ASSERT_NE(extended, nullptr);

    // Switching keeps what the material holds and adds what it lacks.
    Material material("Sprites/Default", "tinted");
    // Set before the switch, to differ from the 1.0 that the shader declares: the material's 0.25
    // has to win.
    material.SetFloat("_Alpha", 0.25f);
    material.SetColor("_Color", Color(1.0f, 0.0f, 0.0f));
    material.SetShader(*extended);
    EXPECT_EQ(material.GetShaderName(), "Sprites/Extended");
    EXPECT_EQ(material.GetName(), "tinted");
    EXPECT_EQ(material.GetColor("_Black"), Color::Black());
    EXPECT_EQ(material.GetFloat("_Alpha"), 0.25f);
    // The new shader does not declare _Color, yet the value stays: switching removes nothing.
    EXPECT_EQ(material.GetColor("_Color"), Color(1.0f, 0.0f, 0.0f));

    const Material fresh(*extended);
    // Without a name of its own the material takes the shader's.
    EXPECT_EQ(fresh.GetName(), "Sprites/Extended");
    EXPECT_TRUE(fresh.HasProperty("_Black"));
    EXPECT_EQ(fresh.GetFloat("_Alpha"), 1.0f);

    // A later definition of the name replaces the shader, not what materials took from it.
    shaders.Define(std::make_shared<const Shader>("Sprites/Extended", ShaderProperties()));
    EXPECT_TRUE(shaders.Find("Sprites/Extended")->GetProperties().IsEmpty());
    // The material holds its own copies of the declared values, so an empty redefinition takes
    // nothing away from it.
    EXPECT_TRUE(material.HasProperty("_Black"));
    EXPECT_THROW(shaders.Define(nullptr), ArgumentNullException);
}

TEST(MaterialTest, PropertiesByNameAndIdAreTheSameSlot)
{
    Material material("Sprites/Hole");
    // An id and its name lead to the same value, so code may look the id up once and mix both
    // forms.
    const ShaderPropertyId hole = PropertyToId("_Hole1");
    material.SetVector(hole, {0.5f, 0.25f, 0.1f, 0.2f});
    material.SetColor("_Color", Color(1.0f, 0.0f, 0.0f, 0.5f));
    material.SetFloat("_Alpha", 0.75f);

    EXPECT_EQ(material.GetVector("_Hole1"), Vector4(0.5f, 0.25f, 0.1f, 0.2f));
    EXPECT_EQ(material.GetColor(PropertyToId("_Color")), Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_TRUE(material.HasProperty("_Alpha"));
    EXPECT_TRUE(material.HasFloat("_Alpha"));
    EXPECT_FALSE(material.HasFloat("_Color"));
    EXPECT_FALSE(material.HasProperty("_Black"));
    // Absent or of another type: the type's default.
    EXPECT_EQ(material.GetFloat("_Black"), 0.0f);
    // _Color exists but holds a colour. Asking for a float gives 0 and does not convert.
    EXPECT_EQ(material.GetFloat("_Color"), 0.0f);

    Material copy(material);
    // The copy has its own values, so the original keeps its 0.75.
    copy.SetFloat("_Alpha", 0.0f);
    EXPECT_EQ(material.GetFloat("_Alpha"), 0.75f);
    EXPECT_EQ(copy.GetVector(hole), material.GetVector(hole));
}

TEST_F(RenderDataTest, PropertyBlocksAreCopiedInAndOut)
{
    SpriteRenderer& renderer = MakeRenderer("gift");
    EXPECT_FALSE(renderer.HasPropertyBlock());

    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetFloat("_Arc1", 0.3f);
    block.SetVector(PropertyToId("_SpriteData"), {1.0f, 2.0f, 3.0f, 4.0f});
    block.SetColor("_Black", Color::White());
    // Nothing reaches the renderer until the block is set.
    EXPECT_FALSE(renderer.HasPropertyBlock());
    renderer.SetPropertyBlock(block);
    // Changed after the set on purpose: the renderer took a copy, so the read below must still
    // give 0.3.
    block.SetFloat("_Arc1", 0.9f);

    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat(PropertyToId("_Arc1")), 0.3f);
    EXPECT_EQ(read.GetVector("_SpriteData"), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(read.GetColor("_Black"), Color::White());
    // An absent colour reads as clear, not as white or black.
    EXPECT_EQ(read.GetColor("_Missing"), Color::Clear());

    // Setting an empty block is the way to remove one.
    renderer.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(renderer.HasPropertyBlock());
}

TEST_F(RenderDataTest, SpriteRendererBoundsFollowSpritePivotFlipAndTransform)
{
    Sprite::Settings settings;
    settings.Name = "gift";
    settings.TextureRect = {64.0f, 0.0f, 200.0f, 100.0f};
    settings.Pivot = {0.25f, 0.0f};
    settings.TextureSize = {512.0f, 256.0f};
    auto sprite = std::make_shared<const Sprite>(settings);
    EXPECT_EQ(sprite->GetPixelSize(), Vector2(200.0f, 100.0f));

    SpriteRenderer& renderer = MakeRenderer("gift");
    Transform& transform = renderer.GetTransform();
    transform.SetPosition({10.0f, 5.0f, 1.0f});
    // Without a sprite the bounds shrink to a point at the object's position.
    EXPECT_EQ(renderer.GetBounds(), Bounds({10.0f, 5.0f, 1.0f}, Vector3::Zero()));

    renderer.SetSprite(sprite);
    // 2 x 1 units, pivot a quarter in from the left on the bottom edge.
    EXPECT_EQ(renderer.GetBounds(), Bounds({10.5f, 5.5f, 1.0f}, {2.0f, 1.0f, 0.0f}));
    renderer.SetFlipX(true);
    // Flipping mirrors around the pivot, not the sprite's centre, so the centre moves from 10.5 to
    // 9.5.
    EXPECT_EQ(renderer.GetBounds(), Bounds({9.5f, 5.5f, 1.0f}, {2.0f, 1.0f, 0.0f}));
    transform.SetLocalScale({2.0f, 2.0f, 1.0f});
    transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const Bounds rotated = renderer.GetBounds();
    // Flipped and doubled, the centre is at (-1, 1) from the pivot. A quarter turn makes that (-1,
    // -1), which gives (9, 4), and the 4 x 2 size becomes 2 x 4.
    EXPECT_NEAR(rotated.Center.X, 9.0f, 1e-4f);
    EXPECT_NEAR(rotated.Center.Y, 4.0f, 1e-4f);
    EXPECT_NEAR(rotated.Size().X, 2.0f, 1e-4f);
    EXPECT_NEAR(rotated.Size().Y, 4.0f, 1e-4f);

    settings.PixelsPerUnit = 0.0f;
    // Pixels are divided by this value to get units, so zero is refused at construction.
    EXPECT_THROW(Sprite{settings}, ArgumentOutOfRangeException);
}

TEST_F(RenderDataTest, TrailRecordsWhileEmittingAndClearsAtOnce)
{
    TrailRenderer& trail = runtime.GetSceneManager().CreateObject("ball").AddComponent<TrailRenderer>();
    // Three steps of 0.02 come to 0.06, below this lifetime, so no point has aged out when they
    // are counted.
    trail.SetTime(0.1f);
    Transform& transform = trail.GetTransform();
    for (int i = 0; i < 3; ++i)
    {
        transform.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        runtime.Step(0.02f);
    }
    EXPECT_EQ(trail.GetPositionCount(), 3);
    // Points run from oldest to newest, so the last index is the latest position.
    EXPECT_EQ(trail.GetPosition(2), Vector3(2.0f, 0.0f, 0.0f));

    trail.Clear();
    // Clearing takes effect without a step.
    EXPECT_EQ(trail.GetPositionCount(), 0);
    runtime.Step(0.02f);  // not moved since the last point, but the trail was empty
    EXPECT_EQ(trail.GetPositionCount(), 1);

    trail.SetEmitting(false);
    transform.SetPosition({5.0f, 0.0f, 0.0f});
    // One step of 0.05 would not outlast the lifetime of 0.1; three come to 0.15. The object has
    // moved, so a trail still emitting would have added a point.
    runtime.Step(0.05f, 3);  // the old point ages out, no new ones
    EXPECT_EQ(trail.GetPositionCount(), 0);
}

}  // namespace
}  // namespace Engine
