/*
 * Tests a level's resource stock as the container builds it: its opening amounts, its change
 * signals, its answers about missing types and its saved text. Each stock lives in its own child
 * scope of one root, and the fixture counts the signals of all of them in a single counter. Tests
 * compare the stock's text, so the order of its types is checked along with the counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "game/level/ResourceService.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EResourceType;
using Services::Resource;
using Services::Resources;
using Services::ResourceService;

// Level stocks in scopes under the game's root scope, each counting its change signals.
class ResourceServiceTest : public ::testing::Test
{
protected:
    ResourceServiceTest() : _root(_bed.BuildRoot().Resolver()) {}

    std::shared_ptr<ResourceService> MakeStock(const ResourceService::Settings& settings = {})
    {
        auto scope = _root->CreateChild([&](Engine::DI::ContainerBuilder& builder)
                                        { ResourceService::Install(builder, settings); });
        // The fixture holds the scope for the whole test, so a stock outlives this call along with
        // what its scope gave it.
        _scopes.push_back(scope);
        auto stock = scope->Resolve<ResourceService>();
        // Subscribed once the stock is resolved, so signals raised while it was being built would
        // not be counted.
        _subscriptions.Add(stock->OnChanged().Subscribe([this](const Engine::Unit&) { ++_changes; }));
        return stock;
    }

    GameBed _bed;
    std::shared_ptr<Engine::DI::IObjectResolver> _root;
    std::vector<std::shared_ptr<Engine::DI::IObjectResolver>> _scopes;
    Engine::CompositeDisposable _subscriptions;
    int _changes = 0;
};

TEST_F(ResourceServiceTest, OpensWithTheDisplayTypesThenTheStartAmounts)
{
    const auto fresh = MakeStock();
    EXPECT_EQ(fresh->Serialize(), R"({"_resources":{"Food":0,"Materials":0}})");
    EXPECT_EQ(fresh->GetUsedTypes(),
              (std::vector<EResourceType>{EResourceType::Food, EResourceType::Materials}));
    EXPECT_TRUE(fresh->ShouldAlwaysDisplayResource(EResourceType::Materials));
    EXPECT_FALSE(fresh->ShouldAlwaysDisplayResource(EResourceType::Water));

    // The display type opens at 0, then the start amounts are added in the order given. Water's 2
    // and 1 become one entry of 3, placed where Water first appeared, ahead of Food.
    const auto authored =
        MakeStock({{EResourceType::Materials},
                   {{2, EResourceType::Water}, {1, EResourceType::Food}, {1, EResourceType::Water}}});
    EXPECT_EQ(authored->Serialize(), R"({"_resources":{"Materials":0,"Water":3,"Food":1}})");
    EXPECT_EQ(_changes, 0);
}

TEST_F(ResourceServiceTest, SignalsEachPushAndPullOnce)
{
    const auto stock = MakeStock();
    const std::vector<Resource> delivery{
        {1, EResourceType::Food}, {2, EResourceType::Food}, {3, EResourceType::Materials}};
    // A push of several amounts signals once for the whole list, and Food's 1 and 2 add up to 3.
    stock->Push(delivery);
    EXPECT_EQ(_changes, 1);
    EXPECT_EQ(stock->GetCount(EResourceType::Food), 3);

    // Food goes from 3 to -2 and Materials from 3 to -1, with one signal for each call.
    stock->Push(Resource{-5, EResourceType::Food});
    stock->Pull(Resources{{EResourceType::Materials, 4}});
    EXPECT_EQ(_changes, 3);
    // Nothing clamps: the stock goes below 0.
    EXPECT_EQ(stock->GetResourcesCopy().ToString(), "Food=-2,Materials=-1");
}

TEST_F(ResourceServiceTest, NamesTheMissingTypesWithoutTouchingTheStock)
{
    const auto stock = MakeStock({{}, {{2, EResourceType::Food}}});
    // Food is short by one and Water is absent altogether; both are named. Having exactly the
    // required 2 is enough.
    EXPECT_EQ(stock->GetMissingTypes(Resources{{EResourceType::Food, 3}, {EResourceType::Water, 1}}),
              (std::vector<EResourceType>{EResourceType::Food, EResourceType::Water}));
    EXPECT_EQ(stock->GetMissingTypes(Resources{{EResourceType::Food, 2}}), std::vector<EResourceType>{});
    EXPECT_FALSE(stock->HasEnough(Resources{{EResourceType::Food, 3}, {EResourceType::Water, 1}}));
    EXPECT_EQ(stock->GetResourcesCopy().ToString(), "Food=2");
}

TEST_F(ResourceServiceTest, RestoresTheWholeStockFromItsText)
{
    const auto saved =
        MakeStock({{EResourceType::Pie}, {{4, EResourceType::Dust}, {-1, EResourceType::Food}}});
    const auto resumed = MakeStock();
    EXPECT_EQ(resumed->Key(), "resource-service");
    // Loading replaces the stock rather than merging into it: the Food and Materials that resumed
    // opened with are gone, and Food returns at -1. It signals once, while saving doesn't signal.
    resumed->Deserialize(saved->Serialize());
    EXPECT_EQ(resumed->Serialize(), saved->Serialize());
    EXPECT_EQ(resumed->GetResourcesCopy().ToString(), "Pie=0,Dust=4,Food=-1");
    EXPECT_EQ(_changes, 1);

    // An unreadable text leaves the stock as it was.
    Engine::ScopedLogCapture log;
    // The failed load must not signal either, so the counter stays at 1.
    EXPECT_THROW(resumed->Deserialize("{not json"), std::logic_error);
    EXPECT_EQ(resumed->GetResourcesCopy().ToString(), "Pie=0,Dust=4,Food=-1");
    EXPECT_EQ(_changes, 1);
}

}  // namespace
}  // namespace Quorvane::Testing
