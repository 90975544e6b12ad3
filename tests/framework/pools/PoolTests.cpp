/*
 * Follows pooled items through creation, use, return and disposal by recording each callback as
 * text and comparing the sequence. Pool takes a free item if there is one and otherwise asks its
 * factory, calling OnSpawn on the way out and OnDespawn on the way back. ComponentPool also
 * switches the scene object on and off around those calls, and can make its items from a captured
 * template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/pools/ComponentPool.h"
#include "framework/pools/FactoryMethod.h"
#include "framework/pools/Pool.h"

namespace Quorvane::Core::Pools
{
namespace
{

using Calls = std::vector<std::string>;

// A reward icon flying to its counter; the spawn arguments are its sprite's name.
class RewardIcon final : public IPoolable<std::string>
{
public:
    RewardIcon(Calls& calls, std::string name) : _calls(calls), Name(std::move(name)) {}
    void OnSpawn(const std::string& sprite) override { _calls.push_back("Spawn:" + Name + ":" + sprite); }
    void OnDespawn() override { _calls.push_back("Despawn:" + Name); }
    void Dispose() override { _calls.push_back("Dispose:" + Name); }

private:
    // Owned by the fixture. The factory and the icons append to this one list, so it shows the
    // order across items.
    Calls& _calls;

public:
    const std::string Name;
};

class PoolTest : public testing::Test
{
protected:
    // The lambda runs when Spawn finds no free item, by which time Log and Created, declared
    // further down, exist.
    std::shared_ptr<FactoryMethod<RewardIcon, std::string>> Factory =
        std::make_shared<FactoryMethod<RewardIcon, std::string>>(
            [this]
            {
                // Names follow the creation count: 'A' + 0 is "A", the second item is "B", the
                // third "C".
                const std::string name(1, static_cast<char>('A' + Created++));
                Log.push_back("Create:" + name);
                return std::make_shared<RewardIcon>(Log, name);
            });
    Pool<RewardIcon, std::string> Icons{Factory};
    Calls Log;
    int Created = 0;
};

TEST_F(PoolTest, HandsOutTheItemReturnedLongestAgoAndCreatesOnlyWhenNoneIsFree)
{
    const auto a = Icons.Spawn("coin");
    const auto b = Icons.Spawn("coin");
    Icons.Despawn(a);
    Icons.Despawn(b);

    // A came back before B, so A leaves first and no third item is created.
    EXPECT_EQ(Icons.Spawn("star"), a);
    EXPECT_EQ(Icons.Spawn("gem"), b);
    EXPECT_EQ(Log, (Calls{"Create:A", "Spawn:A:coin", "Create:B", "Spawn:B:coin", "Despawn:A", "Despawn:B",
                          "Spawn:A:star", "Spawn:B:gem"}));
}

TEST_F(PoolTest, DisposeDropsOnlyTheFreeItems)
{
    const auto out = Icons.Spawn("coin");
    // Makes B, since A is still out, and frees it at once; B is then the one item Dispose can
    // drop.
    Icons.Despawn(Icons.Spawn("coin"));
    Log.clear();

    Icons.Dispose();
    // The pool still works after Dispose: A returns, goes out again for the first "star", and with
    // nothing free the second needs C.
    Icons.Despawn(out);
    EXPECT_EQ(Icons.Spawn("star"), out);
    Icons.Spawn("star");

    EXPECT_EQ(Log, (Calls{"Dispose:B", "Despawn:A", "Spawn:A:star", "Create:C", "Spawn:C:star"}));
}

TEST_F(PoolTest, DespawningAnItemTwiceIsAProgrammerError)
{
    const auto icon = Icons.Spawn("coin");
    Icons.Despawn(icon);

    // The statement runs in a child process, whose error output is searched for the text.
    EXPECT_DEATH(Icons.Despawn(icon), "despawned twice");
}

// A pooled marker view; records whether its object was active during each call.
class MarkerView final : public Engine::Component, public IPoolable<int>
{
public:
    void OnSpawn(const int& number) override { Calls.push_back("Spawn:" + std::to_string(number) + State()); }
    void OnDespawn() override { Calls.push_back("Despawn" + State()); }
    void Dispose() override {}

    std::string State() const { return GetSceneObject().IsActiveSelf() ? ":active" : ":inactive"; }
    std::vector<std::string> Calls;
};

TEST(ComponentPoolTest, ActivatesAfterOnSpawnAndDeactivatesAfterOnDespawn)
{
    Engine::Runtime runtime;
    auto factory = std::make_shared<FactoryMethod<MarkerView, int>>(
        []
        {
            Engine::SceneObject& object = Engine::Runtime::Current().GetSceneManager().CreateObject("marker");
            // Switched off before the pool gets it, so the state recorded in OnSpawn shows that
            // the pool has not activated the object yet.
            object.SetActive(false);
            auto& view = object.AddComponent<MarkerView>();
            // Shares ownership with the component's own pointer while giving the type MarkerView,
            // so no second owner count arises for the same object.
            return std::shared_ptr<MarkerView>(view.shared_from_this(), &view);
        });
    ComponentPool<MarkerView, int> markers(factory);

    const auto marker = markers.Spawn(1);
    EXPECT_TRUE(marker->GetSceneObject().IsActiveSelf());
    markers.Despawn(marker);

    EXPECT_FALSE(marker->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(marker->Calls, (std::vector<std::string>{"Spawn:1:inactive", "Despawn:active"}));
}

TEST(ComponentPoolTest, InstallMakesEachItemAsANewRootInstanceOfTheTemplate)
{
    Engine::Runtime runtime;
    Engine::Data::TypeRegistry registry{"Quorvane"};
    Engine::Content::ComponentTypes types(registry);
    types.Register<MarkerView>("Tests.MarkerView");
    Engine::SceneObject& original = runtime.GetSceneManager().CreateObject("marker");
    original.AddComponent<MarkerView>();
    // Captured while inactive, so instances made from the template also start inactive and OnSpawn
    // sees that in the last check.
    original.SetActive(false);
    const auto markerTemplate = std::make_shared<const Engine::Content::Template>(
        Engine::Content::ContentBuilder::Capture(types, original));
    Engine::DI::ContainerBuilder builder;
    ComponentPool<MarkerView, int>::Install(builder, markerTemplate);
    const auto scope = builder.Build();
    const auto markers = scope->Resolve<ComponentPool<MarkerView, int>>();

    const auto first = markers->Spawn(1);
    const auto second = markers->Spawn(2);

    for (const auto& marker : {first, second})
    {
        Engine::SceneObject& object = marker->GetSceneObject();
        EXPECT_NE(&object, &original);
        EXPECT_EQ(object.GetName(), "marker");
        EXPECT_EQ(object.GetParent(), nullptr);
        EXPECT_TRUE(object.IsActiveSelf());
    }
    EXPECT_NE(&first->GetSceneObject(), &second->GetSceneObject());
    // The second view holds just its own call: the instances do not share a list.
    EXPECT_EQ(second->Calls, (std::vector<std::string>{"Spawn:2:inactive"}));
}

}  // namespace
}  // namespace Quorvane::Core::Pools
