#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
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
    ASSERT_NE(instance, shared);
    EXPECT_EQ(first.GetMaterial(), instance);
    EXPECT_EQ(first.GetSharedMaterial(), instance);
    EXPECT_TRUE(first.HasMaterialInstance());
    EXPECT_EQ(instance->GetName(), "hole (Instance)");
    EXPECT_EQ(instance->GetShaderName(), "Sprites/Extended");
    EXPECT_EQ(instance->GetFloat("_Width"), 2.0f);

    instance->SetFloat("_Width", 5.0f);
    instance->SetShaderName("Skeleton/Tint");
    EXPECT_EQ(shared->GetFloat("_Width"), 2.0f);
    EXPECT_EQ(shared->GetShaderName(), "Sprites/Extended");
    EXPECT_EQ(second.GetSharedMaterial(), shared);

    // Setting a material again ends the ownership; the next GetMaterial copies afresh.
    first.SetSharedMaterial(shared);
    EXPECT_FALSE(first.HasMaterialInstance());
    EXPECT_NE(first.GetMaterial(), instance);
    EXPECT_EQ(first.GetMaterial()->GetFloat("_Width"), 2.0f);

    EXPECT_EQ(MakeRenderer("bare").GetMaterial(), nullptr);
}

TEST(MaterialTest, PropertiesByNameAndIdAreTheSameSlot)
{
    Material material("Sprites/Hole");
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
    EXPECT_EQ(material.GetFloat("_Color"), 0.0f);

    Material copy(material);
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
    block.SetFloat("_Arc1", 0.9f);

    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat(PropertyToId("_Arc1")), 0.3f);
    EXPECT_EQ(read.GetVector("_SpriteData"), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(read.GetColor("_Black"), Color::White());
    EXPECT_EQ(read.GetColor("_Missing"), Color::Clear());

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
    EXPECT_EQ(renderer.GetBounds(), Bounds({10.0f, 5.0f, 1.0f}, Vector3::Zero()));

    renderer.SetSprite(sprite);
    // 2 x 1 units, pivot a quarter in from the left on the bottom edge.
    EXPECT_EQ(renderer.GetBounds(), Bounds({10.5f, 5.5f, 1.0f}, {2.0f, 1.0f, 0.0f}));
    renderer.SetFlipX(true);
    EXPECT_EQ(renderer.GetBounds(), Bounds({9.5f, 5.5f, 1.0f}, {2.0f, 1.0f, 0.0f}));
    transform.SetLocalScale({2.0f, 2.0f, 1.0f});
    transform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const Bounds rotated = renderer.GetBounds();
    EXPECT_NEAR(rotated.Center.X, 9.0f, 1e-4f);
    EXPECT_NEAR(rotated.Center.Y, 4.0f, 1e-4f);
    EXPECT_NEAR(rotated.Size().X, 2.0f, 1e-4f);
    EXPECT_NEAR(rotated.Size().Y, 4.0f, 1e-4f);

    settings.PixelsPerUnit = 0.0f;
    EXPECT_THROW(Sprite{settings}, ArgumentOutOfRangeException);
}

TEST_F(RenderDataTest, TrailRecordsWhileEmittingAndClearsAtOnce)
{
    TrailRenderer& trail = runtime.GetSceneManager().CreateObject("ball").AddComponent<TrailRenderer>();
    trail.SetTime(0.1f);
    Transform& transform = trail.GetTransform();
    for (int i = 0; i < 3; ++i)
    {
        transform.SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        runtime.Step(0.02f);
    }
    EXPECT_EQ(trail.GetPositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(2), Vector3(2.0f, 0.0f, 0.0f));

    trail.Clear();
    EXPECT_EQ(trail.GetPositionCount(), 0);
    runtime.Step(0.02f);  // not moved since the last point, but the trail was empty
    EXPECT_EQ(trail.GetPositionCount(), 1);

    trail.SetEmitting(false);
    transform.SetPosition({5.0f, 0.0f, 0.0f});
    runtime.Step(0.05f, 3);  // the old point ages out, no new ones
    EXPECT_EQ(trail.GetPositionCount(), 0);
}

}  // namespace
}  // namespace Engine
