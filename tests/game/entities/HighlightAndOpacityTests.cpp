/*
 * Checks how HighlightHandler flashes and OpacityHandler fades the renderers below a scene object,
 * without a window and in fixed frames. The tests build a small object tree, create a handler over
 * it, call Punch or SetAlpha and, for a flash, step frames before they look at the renderers.
 * Flash colours, and the fades of meshes, are read from a renderer's property block, while a
 * sprite's fade is read from its own colour. Shared materials are compared before and after, since
 * other objects draw with them too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tweens/TweenManager.h"
#include "game/common/TypeModule.h"
#include "game/entities/HighlightHandler.h"
#include "game/entities/OpacityHandler.h"
#include "tests/game/GameTestBed.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Entities::StateController::States
{
namespace
{

using Engine::Color;

// Level objects built in code over the runtime of the shipped content, whose shaders are known by
// name from the start. Frames are 0.05 s.
class HandlerBed : public ::testing::Test, public Engine::Testing::HeadlessRuntime
{
protected:
    // The frame length turns Step counts into time: 3 frames are 0.15 s, where a flash peaks, and
    // 9 frames are 0.45 s, where it has ended. Changing it shifts the expectations of the flash
    // tests.
    HandlerBed() : HeadlessRuntime(Common::TypeModuleName, 0.05f)
    {
        // The fixture holds on to the asset system so that it lives as long as the test.
        _assets = StartAssets(std::make_shared<Engine::Assets::ContentFolder>(Testing::ContentFolderPath()));
    }

    Engine::SceneObject& Object(const std::string& name, Engine::SceneObject* parent = nullptr)
    {
        return parent != nullptr ? parent->CreateChild(name) : Runtime.GetSceneManager().CreateObject(name);
    }
    // Adds the skeleton component and a mesh renderer to one object and sets no material, so a
    // test can see the handlers supply one.
    Engine::MeshRenderer& SkeletalMesh(Engine::SceneObject& object)
    {
        object.AddComponent<Engine::Animation::SkeletonAnimation>();
        return object.AddComponent<Engine::MeshRenderer>();
    }
    // A null property leaves the material without it, which is how the tests make a mesh that must
    // be left alone. Otherwise it starts black, so a later change to the shared material would be
    // visible.
    static std::shared_ptr<Engine::Material> MaterialWith(const std::string& shader, const char* property)
    {
        auto material = std::make_shared<Engine::Material>(shader);
        if (property != nullptr)
        {
            material->SetColor(property, Color::Black());
        }
        return material;
    }
    // The colour `property` of the renderer's property block; none when the block lacks it.
    static std::optional<Color> BlockColor(const Engine::Renderer& renderer, const char* property)
    {
        // The block is copied out of the renderer first. An empty result means that nothing was
        // written, which the tests must tell apart from a flash that has faded to black.
        Engine::MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block.HasProperty(property) ? std::optional<Color>(block.GetColor(property)) : std::nullopt;
    }

    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
};

TEST_F(HandlerBed, EachRendererThatCanFlashGetsAMaterialOfItsOwnAndOnlyThoseFlash)
{
    const std::shared_ptr<Engine::Material> glow = MaterialWith("Custom/Glow", "_Black");
    const std::shared_ptr<Engine::Material> unlit = MaterialWith("Unlit/Texture", nullptr);
    Engine::SceneObject& target = Object("Tree");
    Engine::SpriteRenderer& sprite = target.AddComponent<Engine::SpriteRenderer>();
    Engine::MeshRenderer& glowing = Object("Glow", &target).AddComponent<Engine::MeshRenderer>();
    glowing.SetSharedMaterial(glow);
    Engine::MeshRenderer& skeleton = SkeletalMesh(Object("Skeleton", &target));
    Engine::MeshRenderer& plain = Object("Plain", &target).AddComponent<Engine::MeshRenderer>();
    plain.SetSharedMaterial(unlit);
    Engine::SceneObject& hidden = Object("Hidden", &target);
    // The sprite below this inactive object is still expected to flash, so being inactive does not
    // exclude a renderer; the EditorModeOnly tag does.
    hidden.SetActive(false);
    Engine::SpriteRenderer& hiddenSprite = hidden.AddComponent<Engine::SpriteRenderer>();
    Engine::SceneObject& aid = Object("Aid", &target);
    aid.SetTag("EditorModeOnly");
    Engine::SpriteRenderer& aidSprite = aid.AddComponent<Engine::SpriteRenderer>();

    // Created after the whole tree stands, with renderers on the target itself and on its
    // children.
    HighlightHandler handler(target);
    EXPECT_EQ(handler.GetName(), "/Tree");
    handler.Punch();
    // Three frames bring the flash to its white peak, so the table can compare with exact white
    // instead of a value in between.
    Step(3);

    struct Case
    {
        const char* Name;
        Engine::Renderer& Renderer;
        const char* Shader;  // null: left as it was
        bool Flashes;
    };
    // The sprite starts with the default material and the skeleton with none, yet both end on a
    // shader that has _Black. The glowing mesh has the property already and keeps its shader. A
    // null Shader skips the material checks for the two renderers that must stay untouched.
    const Case cases[] = {
        {"sprite", sprite, "Sprites/Extended", true},
        {"material with _Black", glowing, "Custom/Glow", true},
        {"skeleton without a material", skeleton, "Skeleton/Tint", true},
        {"mesh without _Black", plain, nullptr, false},
        {"inactive sprite", hiddenSprite, "Sprites/Extended", true},
        {"EditorModeOnly sprite", aidSprite, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::shared_ptr<Engine::Material>& material = c.Renderer.GetSharedMaterial();
        if (c.Shader != nullptr)
        {
            // Ends the test here when no material was set, since the next lines dereference it.
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->GetShaderName(), c.Shader);
            EXPECT_TRUE(material->HasProperty("_Black"));
        }
        EXPECT_EQ(BlockColor(c.Renderer, "_Black"),
                  c.Flashes ? std::optional<Color>(Color::White()) : std::nullopt);
    }
    // What others share stays as it was.
    EXPECT_EQ(glow->GetShaderName(), "Custom/Glow");
    EXPECT_EQ(plain.GetSharedMaterial(), unlit);
    // Sprites without a material of their own share this one, so adding _Black or another shader
    // to it would reach sprites outside the target.
    EXPECT_EQ(aidSprite.GetSharedMaterial(), Runtime.GetShaders().GetDefaultSpriteMaterial());
    EXPECT_EQ(Runtime.GetShaders().GetDefaultSpriteMaterial()->GetShaderName(), "Sprites/Default");
    EXPECT_FALSE(Runtime.GetShaders().GetDefaultSpriteMaterial()->HasProperty("_Black"));

    // An object whose renderers all sit on EditorModeOnly objects starts no flash at all.
    Engine::SceneObject& helper = Object("Helper");
    helper.SetTag("EditorModeOnly");
    helper.AddComponent<Engine::SpriteRenderer>();
    // Twenty frames are 1 s, well past the 0.45 s of the first flash, so its tweens cannot end
    // between the two counts and hide a new one.
    Step(20);
    const std::size_t running = Runtime.GetTweenManager().RunningCount();
    HighlightHandler(helper).Punch();
    EXPECT_EQ(Runtime.GetTweenManager().RunningCount(), running);
}

TEST_F(HandlerBed, AFlashIsWhiteAfter150MillisecondsAndBlackAfter450)
{
    Engine::SceneObject& target = Object("Rubble");
    Engine::SpriteRenderer& sprite = target.AddComponent<Engine::SpriteRenderer>();
    HighlightHandler handler(target);
    // Counted before the flash so that the last check can tell whether the finished flash left a
    // wait behind.
    const std::size_t waits = Engine::PendingWaitCount();

    handler.Punch();
    Step(1);
    // At 0.05 s the colour is on its way up, strictly between black and white.
    const Color rising = *BlockColor(sprite, "_Black");
    EXPECT_GT(rising.R, 0.0f);
    EXPECT_LT(rising.R, 1.0f);
    Step(2);
    EXPECT_EQ(BlockColor(sprite, "_Black"), Color::White());
    // This reaches 0.3 s, halfway between the peak at 0.15 s and the end at 0.45 s.
    Step(3);
    const Color falling = *BlockColor(sprite, "_Black");
    EXPECT_GT(falling.R, 0.0f);
    EXPECT_LT(falling.R, 1.0f);
    // The fall goes towards opaque black: the colour channels sink while alpha stays at 1.
    EXPECT_EQ(falling.A, 1.0f);
    Step(3);
    EXPECT_EQ(BlockColor(sprite, "_Black"), Color::Black());
    // One more frame shows that the colour rests at black and does not start another round.
    Step(1);
    EXPECT_EQ(BlockColor(sprite, "_Black"), Color::Black());
    EXPECT_EQ(Engine::PendingWaitCount(), waits);
}

TEST_F(HandlerBed, DisposingStopsARunningFlashWhereItStands)
{
    Engine::SceneObject& target = Object("Rubble");
    Engine::SpriteRenderer& sprite = target.AddComponent<Engine::SpriteRenderer>();
    HighlightHandler handler(target);
    handler.Punch();
    // Stops at 0.1 s, before the peak, so a flash that kept running would change the colour.
    Step(2);
    const Color stopped = *BlockColor(sprite, "_Black");

    handler.Dispose();
    // A second Dispose has to be harmless.
    handler.Dispose();
    // Ten frames are 0.5 s, longer than a whole flash, so a tween still alive would have moved the
    // colour by now.
    Step(10);
    EXPECT_EQ(BlockColor(sprite, "_Black"), stopped);
    // After Dispose a new Punch is ignored: three frames later the colour is still the stopped one
    // and not white.
    handler.Punch();
    Step(3);
    EXPECT_EQ(BlockColor(sprite, "_Black"), stopped);
}

TEST_F(HandlerBed, SetAlphaKeepsASpriteTintWhitensASkeletonAndLeavesAPlainMeshAlone)
{
    const std::shared_ptr<Engine::Material> tinted = MaterialWith("Unlit/Tinted", "_Color");
    const std::shared_ptr<Engine::Material> unlit = MaterialWith("Unlit/Texture", nullptr);
    Engine::SceneObject& target = Object("Stump");
    Engine::SpriteRenderer& sprite = target.AddComponent<Engine::SpriteRenderer>();
    sprite.SetColor(Color(1.0f, 0.5f, 0.25f, 1.0f));
    Engine::MeshRenderer& skeleton = SkeletalMesh(Object("Skeleton", &target));
    Engine::MeshRenderer& coloured = Object("Coloured", &target).AddComponent<Engine::MeshRenderer>();
    coloured.SetSharedMaterial(tinted);
    Engine::MeshRenderer& plain = Object("Plain", &target).AddComponent<Engine::MeshRenderer>();
    plain.SetSharedMaterial(unlit);

    OpacityHandler handler(target);
    handler.SetAlpha(0.5f);

    // A sprite's tint lives in its own colour, so the fade replaces alpha and keeps 1, 0.5 and
    // 0.25.
    EXPECT_EQ(sprite.GetColor(), Color(1.0f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(BlockColor(skeleton, "_Color"), Color(1.0f, 1.0f, 1.0f, 0.5f));
    ASSERT_NE(skeleton.GetSharedMaterial(), nullptr);
    EXPECT_EQ(skeleton.GetSharedMaterial()->GetShaderName(), "Skeleton/Tint");
    // The material's _Color is black, but the block gets white with the new alpha: for a mesh the
    // fade does not take over the material's colour.
    EXPECT_EQ(BlockColor(coloured, "_Color"), Color(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_TRUE(coloured.HasMaterialInstance());
    // A mesh whose material lacks _Color gets neither a block nor a material of its own, so
    // SetAlpha has no visible effect on it.
    EXPECT_FALSE(plain.HasPropertyBlock());
    EXPECT_EQ(plain.GetSharedMaterial(), unlit);
    EXPECT_FALSE(unlit->HasProperty("_Color"));

    // A disposed handler changes nothing.
    handler.Dispose();
    handler.SetAlpha(0.1f);
    EXPECT_EQ(sprite.GetColor().A, 0.5f);
    EXPECT_EQ(BlockColor(skeleton, "_Color"), Color(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(HandlerBed, TwoObjectsSharingMaterialsFlashAndFadeIndependently)
{
    const std::shared_ptr<Engine::Material> sprites = MaterialWith("Custom/Glow", "_Black");
    const std::shared_ptr<Engine::Material> meshes = MaterialWith("Unlit/Tinted", "_Color");
    struct Built
    {
        Engine::SpriteRenderer* Sprite;
        Engine::MeshRenderer* Mesh;
        std::unique_ptr<HighlightHandler> Highlight;
        std::unique_ptr<OpacityHandler> Opacity;
    };
    std::vector<Built> objects;
    for (const char* name : {"Left", "Right"})
    {
        Engine::SceneObject& object = Object(name);
        // This reference is good for the current round only, because the next emplace_back may
        // move the elements.
        Built& built = objects.emplace_back();
        built.Sprite = &object.AddComponent<Engine::SpriteRenderer>();
        built.Sprite->SetSharedMaterial(sprites);
        built.Mesh = &Object("Mesh", &object).AddComponent<Engine::MeshRenderer>();
        built.Mesh->SetSharedMaterial(meshes);
        built.Highlight = std::make_unique<HighlightHandler>(object);
        built.Opacity = std::make_unique<OpacityHandler>(object);
    }
    // Taken after the vector has its final size, so both references stay valid to the end of the
    // test.
    Built& left = objects[0];
    Built& right = objects[1];
    // The materials differ before a Punch or SetAlpha, so the split happens when the handlers are
    // constructed.
    EXPECT_NE(left.Sprite->GetSharedMaterial(), right.Sprite->GetSharedMaterial());
    EXPECT_NE(left.Mesh->GetSharedMaterial(), right.Mesh->GetSharedMaterial());

    left.Highlight->Punch();
    left.Opacity->SetAlpha(0.25f);
    Step(3);
    EXPECT_EQ(BlockColor(*left.Sprite, "_Black"), Color::White());
    EXPECT_EQ(left.Sprite->GetColor().A, 0.25f);
    EXPECT_EQ(BlockColor(*left.Mesh, "_Color"), Color(1.0f, 1.0f, 1.0f, 0.25f));
    EXPECT_EQ(BlockColor(*right.Sprite, "_Black"), std::nullopt);
    EXPECT_EQ(right.Sprite->GetColor(), Color::White());
    EXPECT_EQ(BlockColor(*right.Mesh, "_Color"), std::nullopt);

    right.Highlight->Punch();
    Step(3);
    EXPECT_EQ(BlockColor(*right.Sprite, "_Black"), Color::White());
    // The left flash is now at 0.3 s and falling while the right one peaks at its own 0.15 s; a
    // shared colour would make them equal.
    EXPECT_NE(BlockColor(*left.Sprite, "_Black"), Color::White());
    EXPECT_EQ(right.Sprite->GetColor().A, 1.0f);
    // Flashes and fades live in each renderer's block; the shared materials never changed.
    EXPECT_EQ(sprites->GetColor("_Black"), Color::Black());
    EXPECT_EQ(meshes->GetColor("_Color"), Color::Black());
}

}  // namespace
}  // namespace Quorvane::Entities::StateController::States
