/*
 * Checks three small helpers that spare repeated work: a limiter that refuses a key too soon after
 * its last accepted call, a cache that asks its getter once per key, and a holder for a single
 * value computed on first use. The limiter reads the runtime's clock, so its test moves time with
 * Step. The caches are checked by recording how often their getters ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/CachedValue.h"
#include "framework/core/DynamicCache.h"
#include "framework/core/RateLimiter.h"

namespace Quorvane::Core
{
namespace
{

using ObjectRef = Engine::Ref<Engine::SceneObject>;

struct LimiterStep
{
    float AdvanceBy;  // seconds of real time before the call
    const char* Key;
    bool Accepted;
};

TEST(RateLimiterTest, AcceptsOncePerTimeoutPerKeyRefusingAtTheExactBoundary)
{
    Engine::Runtime runtime;
    // The first call is made away from time zero. Times here are multiples of a quarter second,
    // which floats hold exactly, so the boundary rows really meet the timeout and do not miss it
    // by rounding.
    runtime.Step(0.25f);
    RateLimiter<std::string> limiter;
    // Accepted calls set the stamp for their own key only. The last row falls at t 2.75, two
    // seconds after "target" was stamped at 0.75.
    const std::vector<LimiterStep> steps = {
        {0.0f, "path", true},    // t 0.25: first call
        {0.5f, "path", false},   // t 0.75: within the second
        {0.0f, "target", true},  // another key is limited on its own
        {0.5f, "path", false},   // t 1.25: exactly one second after the stamp, refused
        {0.25f, "path", true},   // t 1.5: beyond it; the refusals did not move the stamp
        {1.0f, "path", false},   // t 2.5: exactly one second after the new stamp
        {0.25f, "target", true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        // A row with no advance runs no frame, so its call shares the time of the row before.
        if (steps[i].AdvanceBy > 0.0f)
        {
            runtime.Step(steps[i].AdvanceBy);
        }
        EXPECT_EQ(limiter.TryPerform(steps[i].Key, 1.0), steps[i].Accepted) << "step " << i;
    }
}

// Both objects bear the same name and still count as separate keys. An empty reference identifies
// nothing and is refused with an exception.
TEST(RateLimiterTest, KeysSceneObjectsByIdentity)
{
    Engine::Runtime runtime;
    auto& scenes = runtime.GetSceneManager();
    const ObjectRef first = &scenes.CreateObject("marker");
    const ObjectRef second = &scenes.CreateObject("marker");
    RateLimiter<ObjectRef> limiter;

    EXPECT_TRUE(limiter.TryPerform(first, 1.0));
    EXPECT_FALSE(limiter.TryPerform(first, 1.0));
    EXPECT_TRUE(limiter.TryPerform(second, 1.0));
    EXPECT_THROW(limiter.TryPerform(ObjectRef(), 1.0), Engine::ArgumentNullException);
}

TEST(DynamicCacheTest, AsksTheGetterOncePerKeyUntilTheEntryIsCleared)
{
    Engine::Runtime runtime;
    auto& scenes = runtime.GetSceneManager();
    const ObjectRef tree = &scenes.CreateObject("tree");
    const ObjectRef rock = &scenes.CreateObject("rock");
    std::vector<std::string> asked;
    DynamicCache<ObjectRef, std::string> wayPoints(
        [&asked](const ObjectRef& object)
        {
            asked.push_back(object->GetName());
            return object->GetName() == "rock" ? std::string() : "wp-" + object->GetName();
        });

    EXPECT_EQ(wayPoints.Get(tree), "wp-tree");
    EXPECT_EQ(wayPoints.Get(tree), "wp-tree");
    EXPECT_EQ(wayPoints.Get(rock), "");
    EXPECT_EQ(wayPoints.Get(rock), "");  // an empty answer is kept too
    wayPoints.Clear(tree);
    wayPoints.Clear(tree);  // no entry: nothing happens
    EXPECT_EQ(wayPoints.Get(tree), "wp-tree");
    // Without a key every entry goes, so rock is asked for again.
    wayPoints.Clear();
    EXPECT_EQ(wayPoints.Get(rock), "");
    // The empty key is refused before the getter runs, which would otherwise dereference it; the
    // list of asked names below gains no entry. Clearing an empty key is merely ignored.
    EXPECT_THROW(wayPoints.Get(ObjectRef()), Engine::ArgumentNullException);
    EXPECT_NO_THROW(wayPoints.Clear(ObjectRef()));

    EXPECT_EQ(asked, (std::vector<std::string>{"tree", "rock", "tree", "rock"}));
}

// The first result is an empty string, and it still counts as a result: the second getter never
// runs.
TEST(CachedValueTest, KeepsTheFirstResultAndIgnoresLaterGetters)
{
    CachedValue<std::string> value;
    int calls = 0;

    EXPECT_EQ(value.GetCachedOrUseGetter(
                  [&]
                  {
                      ++calls;
                      return std::string();
                  }),
              "");
    EXPECT_EQ(value.GetCachedOrUseGetter(
                  [&]
                  {
                      ++calls;
                      return std::string("other");
                  }),
              "");

    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Quorvane::Core
