/*
 * Checks that a target can be claimed by one source at a time and that a source gives back its
 * latest claim or its whole list. The fixture counts change notices, so the tests can also tell
 * which calls are silent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/ClaimService.h"

namespace Quorvane::Entities
{
namespace
{

class ClaimServiceTest : public ::testing::Test
{
protected:
    ClaimServiceTest()
    {
        _subscription = _claims->OnChanged.Subscribe([this](const Engine::Unit&) { ++_changes; });
    }

    Engine::SceneObject& Object(const char* name) { return _runtime.GetSceneManager().CreateObject(name); }

    Engine::Runtime _runtime;
    std::shared_ptr<ClaimService> _claims = std::make_shared<ClaimService>();
    // Keeps the subscription for as long as the fixture lives, so that _changes goes on counting.
    Engine::DisposablePtr _subscription;
    int _changes = 0;
};

TEST_F(ClaimServiceTest, ATargetHasOneHolderUntilItsHolderReleasesAll)
{
    Engine::SceneObject& a = Object("A");
    Engine::SceneObject& b = Object("B");
    Engine::SceneObject& t = Object("T");

    EXPECT_TRUE(_claims->TryPushClaim(a, t));
    EXPECT_FALSE(_claims->TryPushClaim(b, t));
    // The refused claim raised no notice.
    EXPECT_EQ(_changes, 1);

    EXPECT_TRUE(_claims->ReleaseAllBySource(a));
    EXPECT_EQ(_changes, 2);
    EXPECT_TRUE(_claims->TryPushClaim(b, t));
    EXPECT_EQ(_changes, 3);
    // A is forgotten: releasing it again finds nothing.
    EXPECT_FALSE(_claims->ReleaseAllBySource(a));
    EXPECT_FALSE(_claims->ReleaseLatestClaim(a));
}

TEST_F(ClaimServiceTest, ReclaimingMakesATargetTheLatestWithoutANotice)
{
    Engine::SceneObject& a = Object("A");
    Engine::SceneObject& t1 = Object("T1");
    Engine::SceneObject& t2 = Object("T2");
    Engine::SceneObject& b = Object("B");

    ASSERT_TRUE(_claims->TryPushClaim(a, t1));
    ASSERT_TRUE(_claims->TryPushClaim(a, t2));
    // Moves T1 behind T2 in A's list, so the next release of the latest claim frees T1. The count
    // stays at 2.
    EXPECT_TRUE(_claims->TryPushClaim(a, t1));
    EXPECT_EQ(_changes, 2);

    EXPECT_TRUE(_claims->ReleaseLatestClaim(a));
    EXPECT_TRUE(_claims->TryPushClaim(b, t1)) << "T1 was released first";
    EXPECT_FALSE(_claims->TryPushClaim(b, t2));
    EXPECT_TRUE(_claims->ReleaseLatestClaim(a));
    EXPECT_FALSE(_claims->ReleaseLatestClaim(a));
    // Two first claims, A's release of T1, B's claim of T1 and A's release of T2 make 5; the
    // refused claim and the release that found nothing add none.
    EXPECT_EQ(_changes, 5);
    // The emptied list is still the source's: releasing all of it succeeds and notifies.
    EXPECT_TRUE(_claims->ReleaseAllBySource(a));
    EXPECT_EQ(_changes, 6);
}

TEST_F(ClaimServiceTest, ANewObjectNeverInheritsTheClaimsOfADestroyedOne)
{
    Engine::SceneObject& t = Object("T");
    Engine::SceneObject* a = &Object("A");
    ASSERT_TRUE(_claims->TryPushClaim(*a, t));
    Engine::Destroy(*a);
    _runtime.Step(0.0f);

    Engine::SceneObject& next = Object("Next");
    EXPECT_FALSE(_claims->ReleaseLatestClaim(next));
    // The target stays taken after its holder is destroyed, so claims have to be released before a
    // source goes away.
    EXPECT_FALSE(_claims->TryPushClaim(next, t));
}

}  // namespace
}  // namespace Quorvane::Entities
