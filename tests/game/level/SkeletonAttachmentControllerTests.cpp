#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/level/SkeletonAttachmentController.h"
#include "tests/game/level/WorkerFigureBed.h"

namespace Quorvane::Testing
{
namespace
{

using Engine::Animation::Attachment;
using Engine::Animation::SkeletonComponent;
using Engine::Animation::SkeletonData;
using Services::SkeletonAttachmentController;

std::shared_ptr<const Engine::Sprite> ItemSprite(const std::string& name)
{
    auto atlas = std::make_shared<Engine::Texture>(name + " atlas", 64, 32);
    return Engine::Sprite::Create(atlas, {8.6f, 4.0f, 20.9f, 10.2f}, {0.25f, 0.0f}, 50.0f);
}

// The skeletons of a shipped figure, rebuilt by its animator as in a worker, each drawn with a
// material of its own; `more` adds skeletons of other data beside them.
class SkeletonAttachmentControllerTest : public ::testing::Test
{
protected:
    SkeletonAttachmentControllerTest() { _bed.Inject(_figure); }

    std::vector<SkeletonComponent*> FigureSkeletons()
    {
        return Core::Extensions::SceneObjectExtensions::Q<SkeletonComponent>(_figure);
    }

    SkeletonAttachmentController MakeController(const std::vector<SkeletonComponent*>& skeletons)
    {
        std::vector<Engine::Ref<SkeletonComponent>> refs(skeletons.begin(), skeletons.end());
        for (SkeletonComponent* skeleton : skeletons)
        {
            if (auto* renderer = skeleton->GetSceneObject().GetComponent<Engine::Renderer>())
            {
                renderer->SetSharedMaterial(
                    std::make_shared<Engine::Material>("Skeleton", skeleton->GetName()));
            }
        }
        return SkeletonAttachmentController(std::move(refs));
    }

    // A skeleton beside the figure whose data has the slots `slots` and, in its default skin, an
    // attachment named after each slot of `attached`.
    SkeletonComponent& Beside(const std::string& name, const std::vector<std::string>& slots,
                              const std::vector<std::string>& attached)
    {
        auto data = std::make_shared<SkeletonData>();
        data->Name = name;
        data->Skins.emplace_back("default");
        for (const std::string& slot : slots)
        {
            data->Slots.push_back({slot, slot});
        }
        for (const std::string& slot : attached)
        {
            auto attachment = std::make_shared<Attachment>();
            attachment->Name = slot;
            data->Skins.front().SetAttachment(data->FindSlotIndex(slot), slot, std::move(attachment));
        }
        Engine::SceneObject& object = _figure.CreateChild(name);
        object.AddComponent<Engine::MeshRenderer>();
        auto& skeleton = object.AddComponent<Engine::Animation::SkeletonAnimation>();
        skeleton.SetSkeletonData(data);
        skeleton.Initialize(true);
        return skeleton;
    }

    static std::shared_ptr<const Attachment> Item(const SkeletonComponent& skeleton)
    {
        const auto* built = skeleton.GetSkeleton();
        const int slot = built->FindSlotIndex("item");
        return slot >= 0 ? built->GetSlotAttachment(slot) : nullptr;
    }

    WorkerFigureBed _bed;
    Engine::SceneObject& _figure = _bed.MakeFigure();
};

// Every view's skeleton wears an equipment skin copied from its own and shows the item, a copy of
// the sprite drawn with the skeleton's material, in the slot, also when the slot had been
// emptied: the slots return to their setup pose.
TEST_F(SkeletonAttachmentControllerTest, EquipsEverySkeletonOfTheFigure)
{
    const std::vector<SkeletonComponent*> skeletons = FigureSkeletons();
    ASSERT_EQ(skeletons.size(), 3u);
    SkeletonAttachmentController controller = MakeController(skeletons);
    skeletons[1]->GetSkeleton()->SetAttachment("item", "");
    const auto sprite = ItemSprite("axe");

    controller.Equip("item", "item", sprite);

    for (SkeletonComponent* skeleton : skeletons)
    {
        SCOPED_TRACE(skeleton->GetName());
        const auto* built = skeleton->GetSkeleton();
        ASSERT_NE(built->GetSkin(), nullptr);
        EXPECT_EQ(built->GetSkin()->GetName(), "Equip");
        const auto item = Item(*skeleton);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name, "item");
        ASSERT_NE(item->Sprite, nullptr);
        EXPECT_NE(item->Sprite, sprite);
        EXPECT_NE(item->Sprite->GetTexture(), sprite->GetTexture());
        EXPECT_EQ(item->Sprite->GetPixelSize(), (Engine::Vector2{20, 10}));
        EXPECT_EQ(item->Material,
                  skeleton->GetSceneObject().GetComponent<Engine::Renderer>()->GetSharedMaterial());
        // The body still shows what the view's own skin gave it.
        const auto body = built->GetSlotAttachment(built->FindSlotIndex("body"));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Name.rfind("body_", 0), 0u) << body->Name;
    }
}

// A skeleton whose data lacks the slot, or the slot's attachment in its skin, shows what it
// showed; the figure's skeletons beside it are still equipped.
TEST_F(SkeletonAttachmentControllerTest, ASkeletonWithoutTheSlotOrItsAttachmentIsLeftAsItIs)
{
    const std::vector<SkeletonComponent*> views = FigureSkeletons();
    std::vector<SkeletonComponent*> skeletons = views;
    SkeletonComponent& noSlot = Beside("no slot", {"body"}, {"body"});
    SkeletonComponent& noAttachment = Beside("no attachment", {"body", "item"}, {"body"});
    skeletons.insert(skeletons.begin() + 1, {&noSlot, &noAttachment});
    SkeletonAttachmentController controller = MakeController(skeletons);

    controller.Equip("item", "item", ItemSprite("axe"));

    EXPECT_EQ(noSlot.GetSkeleton()->GetSlotAttachment(0)->Name, "body");
    EXPECT_EQ(noAttachment.GetSkeleton()->GetSlotAttachment(0)->Name, "body");
    EXPECT_EQ(Item(noAttachment), nullptr);
    for (SkeletonComponent* skeleton : views)
    {
        ASSERT_NE(Item(*skeleton), nullptr) << skeleton->GetName();
        EXPECT_NE(Item(*skeleton)->Sprite, nullptr) << skeleton->GetName();
    }
}

// Each copy belongs to its slot alone: equipping another item releases the copies the slots
// showed, texture and all.
TEST_F(SkeletonAttachmentControllerTest, ALaterEquipReleasesTheCopiesItReplaces)
{
    SkeletonAttachmentController controller = MakeController(FigureSkeletons());
    const auto axe = ItemSprite("axe");
    controller.Equip("item", "item", axe);
    std::vector<std::weak_ptr<const Engine::Sprite>> copies;
    std::vector<std::weak_ptr<Engine::Texture>> textures;
    for (SkeletonComponent* skeleton : FigureSkeletons())
    {
        copies.push_back(Item(*skeleton)->Sprite);
        textures.push_back(Item(*skeleton)->Sprite->GetTexture());
    }

    controller.Equip("item", "item", ItemSprite("hammer"));

    for (std::size_t i = 0; i < copies.size(); ++i)
    {
        EXPECT_TRUE(copies[i].expired()) << i;
        EXPECT_TRUE(textures[i].expired()) << i;
    }
    for (SkeletonComponent* skeleton : FigureSkeletons())
    {
        EXPECT_EQ(Item(*skeleton)->Sprite->GetName(), "hammer atlas") << skeleton->GetName();
    }
    EXPECT_EQ(axe.use_count(), 1);
}

// The copy covers a whole texture of its own, the source rectangle in whole pixels, with the
// source's pivot and scale.
TEST_F(SkeletonAttachmentControllerTest, CopiesASpriteOntoATextureOfItsOwn)
{
    const auto source = ItemSprite("axe");
    const auto copy = SkeletonAttachmentController::CopySpriteViaRenderTexture(*source);

    ASSERT_NE(copy->GetTexture(), nullptr);
    EXPECT_NE(copy->GetTexture(), source->GetTexture());
    EXPECT_EQ(copy->GetTexture()->GetWidth(), 20);
    EXPECT_EQ(copy->GetTexture()->GetHeight(), 10);
    EXPECT_EQ(copy->GetTexture()->GetFormat(), Engine::ETextureFormat::RGBA32);
    EXPECT_EQ(copy->GetTextureRect(), (Engine::Rect{0, 0, 20, 10}));
    EXPECT_EQ(copy->GetPivot(), (Engine::Vector2{0.25f, 0.0f}));
    EXPECT_FLOAT_EQ(copy->GetPixelsPerUnit(), 50.0f);

    SkeletonAttachmentController controller = MakeController(FigureSkeletons());
    EXPECT_THROW(controller.Equip("item", "item", nullptr), Engine::ArgumentNullException);
}

}  // namespace
}  // namespace Quorvane::Testing
