/*
 * Exercises the records inside the save document directly, without JSON or a save service: flags,
 * boosters, level and meta level progress, dialogues, schedules, queued rewards and scene texts.
 * Each test changes a record through its methods and then looks at both the answers and the public
 * containers behind them. That way it also catches entries that a lookup adds, fails to add or
 * adds twice. Several tests pin the map keys built from level references, which saves already on
 * disk depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "game/save/SaveObject.h"

namespace Quorvane::Common::Testing
{
namespace
{

using DataObjects::FromBalancy::BoosterType;
using DataObjects::FromBalancy::ItemType;

TEST(SaveRecordsTest, AOneTimeFlagIsTrueOnlyOnItsFirstTry)
{
    OneTimeFlags flags;
    EXPECT_TRUE(flags.Try("first_interaction"));
    EXPECT_FALSE(flags.Try("first_interaction"));
    EXPECT_TRUE(flags.Try("tumbla_first_open"));
    // Two names were tried, one of them twice; the repeated try adds no second entry.
    EXPECT_EQ(flags.Flags.Size(), 2u);
}

TEST(SaveRecordsTest, AskingForABoosterFinishTimeAddsItsEntryOnce)
{
    BoosterData boosters;
    // Unlike the lookups of level data, asking for an unknown booster changes the record: it
    // answers 0 and leaves an entry behind. The second question finds that entry, so the size
    // stays 1.
    EXPECT_EQ(boosters.GetBoosterFinishTime(BoosterType::Speed), 0);
    EXPECT_EQ(boosters.GetBoosterFinishTime(BoosterType::Speed), 0);
    ASSERT_EQ(boosters.Boosters.size(), 1u);
    EXPECT_EQ(boosters.Boosters[0].Type, BoosterType::Speed);

    boosters.SetBoosterTime(BoosterType::FreezeTime, 500);
    boosters.SetBoosterTime(BoosterType::Speed, 900);
    ASSERT_EQ(boosters.Boosters.size(), 2u);
    EXPECT_EQ(boosters.GetBoosterFinishTime(BoosterType::FreezeTime), 500);
    // Speed keeps index 0, where the first question put it, although FreezeTime was set earlier:
    // setting a time updates an existing entry in place.
    EXPECT_EQ(boosters.Boosters[0].FinishTime, 900);
}

TEST(LevelDataTest, WinsKeepTheBestStarsAndTheShortestTimeAndCountTheLevelOnce)
{
    Engine::ScopedLogCapture log;
    LevelData levels;
    const auto level = LevelReference::From("forest", 3, 7);
    // The first three members are the arguments of the win, the last two the record expected after
    // it.
    struct Win
    {
        int time;
        int stars;
        bool puzzle;
        int bestTime;
        int starCount;
    };
    // The first win records its time even though none was recorded (0) before it.
    const Win wins[] = {{90, 2, true, 90, 2}, {120, 3, false, 90, 3}, {60, 1, false, 60, 3}};
    // Counts along with the loop, since the record carries over from one win to the next.
    int winCount = 0;
    for (const Win& win : wins)
    {
        levels.LevelWon(level, win.time, win.stars, win.puzzle);
        const SaveLevelData record = levels.GetData(level);
        EXPECT_EQ(record.WinCount, ++winCount);
        EXPECT_EQ(record.BestTime, win.bestTime);
        EXPECT_EQ(record.StarCount, win.starCount);
        // The puzzle mark follows the latest win and does not accumulate: true after the first,
        // false after the second and third.
        EXPECT_EQ(record.IsPuzzleCollected, win.puzzle);
        // Three wins of one level count as one passed level.
        EXPECT_EQ(levels.PassedLevelCount, 1);
    }
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Info, "Set level won: forest/3 => 7"));
    // Another level of the same scene shares the record.
    EXPECT_EQ(levels.GetData(LevelReference::From("forest", 3, 8)).WinCount, 3);
    EXPECT_TRUE(levels.IsLevelPassed(LevelReference::From("forest", 3, 8)));
}

TEST(LevelDataTest, LookupsOfMissingEntriesAnswerNeutralValuesAndAddNothing)
{
    LevelData levels;
    const auto level = LevelReference::From("desert", 1, 0);
    // A copy is taken on purpose: setting its WinCount to 5 must not reach the record, so the
    // level still counts as neither played nor passed.
    SaveLevelData fresh = levels.GetData(level);
    EXPECT_EQ(fresh.WinCount, 0);
    fresh.WinCount = 5;
    EXPECT_FALSE(levels.IsLevelPlayed(level));
    EXPECT_FALSE(levels.IsLevelPassed(level));
    EXPECT_EQ(levels.GetLocationStatus("desert"), LocationStatus::Closed);
    EXPECT_TRUE(levels.Data.Empty());

    // A failure creates the record. The level is then played but not passed, and the passed count
    // stays 0.
    levels.LevelFail(level);
    EXPECT_TRUE(levels.IsLevelPlayed(level));
    EXPECT_FALSE(levels.IsLevelPassed(level));
    EXPECT_EQ(levels.GetData(level).FailCount, 1);
    EXPECT_EQ(levels.PassedLevelCount, 0);
}

TEST(LevelDataTest, ClearingProgressForgetsTheLevelAndRecountsPassedLevels)
{
    Engine::ScopedLogCapture log;
    LevelData levels;
    levels.LevelWon(LevelReference::From("forest", 1, 0), 30, 3, false);
    levels.LevelWon(LevelReference::From("forest", 2, 1), 40, 2, false);
    ASSERT_EQ(levels.PassedLevelCount, 2);

    // Clearing a level that has no record must leave the count and the other records alone.
    levels.ClearLevelProgress(LevelReference::From("forest", 9, 9));
    EXPECT_EQ(levels.PassedLevelCount, 2);
    EXPECT_EQ(levels.Data.Size(), 2u);

    levels.ClearLevelProgress(LevelReference::From("forest", 1, 0));
    EXPECT_EQ(levels.PassedLevelCount, 1);
    EXPECT_FALSE(levels.IsLevelPlayed(LevelReference::From("forest", 1, 0)));
}

TEST(MetaLevelDataTest, AWinCompletesTheMetaLevelAndCountsIt)
{
    Engine::ScopedLogCapture log;
    MetaLevelData levels;
    const auto level = MetaLevelReference::From(2, 5);
    // One failure and two wins leave a passed count of 1: the failure does not count, and the
    // second win does not count again.
    levels.LevelFail(level);
    levels.LevelWon(level);
    levels.LevelWon(level);
    EXPECT_EQ(levels.PassedLevelCount, 1);
    EXPECT_EQ(levels.GetData(level).WinCount, 2);
    EXPECT_EQ(levels.GetData(level).FailCount, 1);
    // The key holds the second number of the reference, 5, and not the first, 2.
    EXPECT_TRUE(levels.Data.Contains("META/5"));
}

TEST(DialogueDataTest, MarkingADialogueTwiceFailsAndChangesNothing)
{
    DialogueData dialogues;
    const MainLevelReference level{"forest", 3};
    EXPECT_FALSE(dialogues.IsViewedBeforeLevel(level));
    dialogues.SetViewedBeforeLevel(level);
    EXPECT_TRUE(dialogues.IsViewedBeforeLevel(level));
    // Dialogues before and after a level are kept apart, so viewing one leaves the other unviewed.
    EXPECT_FALSE(dialogues.IsViewedAfterLevel(level));
    // A second mark throws instead of being ignored, so callers have to ask IsViewedBeforeLevel
    // first. The size check below shows that the failed call added nothing.
    EXPECT_THROW(dialogues.SetViewedBeforeLevel(level), Engine::DuplicateKeyException);
    EXPECT_EQ(dialogues.BeforeLevelViewed.Size(), 1u);
    EXPECT_TRUE(dialogues.BeforeLevelViewed.Contains("forest_3"));
    dialogues.SetViewedAfterLevel(level);
    EXPECT_THROW(dialogues.SetViewedAfterLevel(level), Engine::DuplicateKeyException);
}

TEST(ScheduleDataTest, TimesNeverRecordedAreTheMinimumDateTime)
{
    EventsData events;
    OffersData offers;
    // Midnight on the first day of year 1 stands for a time that was never recorded.
    const auto minimum = Engine::Data::DateTime::FromUtc(1, 1, 1);
    EXPECT_EQ(offers.GetLastOfferShowTime("starter"), minimum);
    EXPECT_EQ(offers.GetLastOfferFromScheduleGroupTime("packs"), minimum);
    EXPECT_EQ(events.GetLastEventFromScheduleGroupTime("clicks"), minimum);
    EXPECT_EQ(minimum.ToIso8601(), "0001-01-01T00:00:00.0000000Z");
    // An unknown event answers with a null pointer, which callers must check before use.
    EXPECT_EQ(events.GetEventInfo("spring"), nullptr);
    EXPECT_FALSE(events.IsCompleted("spring"));

    const auto shown = Engine::Data::DateTime::FromUtc(2024, 5, 1, 9);
    offers.SetLastOfferShowTime("starter", shown);
    offers.MarkAsCompleted("starter");
    // Marking an offer twice is allowed, unlike marking a dialogue twice, and keeps a single
    // entry.
    offers.MarkAsCompleted("starter");
    EXPECT_EQ(offers.GetLastOfferShowTime("starter"), shown);
    EXPECT_TRUE(offers.IsCompleted("starter"));
    EXPECT_EQ(offers.CompletedOffers.Size(), 1u);
}

TEST(QueuedRewardDataTest, PacksGatherTheOldestSkinAndRemovalGoesByIdentity)
{
    QueuedRewardData queue;
    EXPECT_FALSE(queue.HasRewards());
    EXPECT_TRUE(queue.GetPack().empty());

    // The third number decides which rewards belong together: a and c share 1, while b has 2 and
    // stands between them.
    const auto a = std::make_shared<QueuedRewardItem>(QueuedRewardItem{ItemType::Coin, 10, 1});
    const auto b = std::make_shared<QueuedRewardItem>(QueuedRewardItem{ItemType::Star, 1, 2});
    const auto c = std::make_shared<QueuedRewardItem>(QueuedRewardItem{ItemType::Speed, 2, 1});
    queue.PushReward(a);
    queue.PushReward(b);
    queue.PushReward(c);
    using Items = std::vector<std::shared_ptr<QueuedRewardItem>>;
    // The pack takes its skin from the oldest entry, a, and gathers c past b, in queue order. The
    // vectors compare shared pointers, so the very same objects are expected.
    EXPECT_EQ(queue.GetPack(), (Items{a, c}));

    // Equal in value to b but another object, so removing it must take nothing from the queue.
    const auto lookalike = std::make_shared<QueuedRewardItem>(*b);
    queue.RemoveRewards({lookalike});
    EXPECT_EQ(queue.QueuedRewards, (Items{a, b, c}));

    queue.RemoveRewards(queue.GetPack());
    EXPECT_EQ(queue.QueuedRewards, (Items{b}));
    // With skin 1 gone, b is the oldest entry and its skin makes the next pack.
    EXPECT_EQ(queue.GetPack(), (Items{b}));
    EXPECT_TRUE(queue.HasRewards());
}

TEST(QueuedRewardDataTest, NullEntriesOfADamagedSaveAreNoRewards)
{
    QueuedRewardData queue;
    const auto a = std::make_shared<QueuedRewardItem>(QueuedRewardItem{ItemType::Coin, 10, 4});
    // The first entry is null, so the oldest skin has to come from the first real reward.
    queue.QueuedRewards = {nullptr, a, nullptr};
    EXPECT_EQ(queue.GetPack(), (std::vector<std::shared_ptr<QueuedRewardItem>>{a}));
    queue.RemoveRewards(queue.GetPack());
    EXPECT_FALSE(queue.HasRewards());
}

TEST(SceneDataTest, ClearingALevelForgetsItsTextsAndBoostersAndWhatToResume)
{
    const auto level = LevelReference::From("forest", 3, 4);
    const auto location = Services::GameLocation::Core(level);
    const auto other = Services::GameLocation::Core(LevelReference::From("forest", 5, 6));

    // With no texts stored for the level there is nothing to erase, but the level to resume must
    // still be reset.
    SceneData empty;
    empty.RecoverCoreLevel = level;
    empty.ClearSceneDataAndRecoverLevel(location);
    EXPECT_FALSE(empty.RecoverCoreLevel.IsValid());
    EXPECT_FALSE(empty.GetSceneData(location).has_value());

    SceneData scenes;
    scenes.RecoverCoreLevel = level;
    scenes.SetSceneData(location, {{"task-service", "[]"}});
    scenes.SetSceneData(other, {{"goal-service", "{}"}});
    scenes.SetSceneUsedBoosters(location, {BoosterType::Speed});
    // Asserted before clearing, so the empty answers afterwards are known to come from the
    // clearing.
    ASSERT_EQ(scenes.GetSceneData(location)->At("task-service"), "[]");
    ASSERT_EQ(scenes.GetSceneUsedBoosters(location), (std::vector<BoosterType>{BoosterType::Speed}));

    scenes.ClearSceneDataAndRecoverLevel(location);
    EXPECT_FALSE(scenes.GetSceneData(location).has_value());
    EXPECT_FALSE(scenes.GetSceneUsedBoosters(location).has_value());
    EXPECT_FALSE(scenes.RecoverCoreLevel.IsValid());
    // Another scene of the same location keeps its texts.
    EXPECT_TRUE(scenes.GetSceneData(other).has_value());

    // The home location has no scene texts, and asking for them throws instead of giving an empty
    // answer.
    EXPECT_THROW(scenes.GetSceneData(Services::GameLocation::OfHome()), Engine::NotImplementedException);
}

}  // namespace
}  // namespace Quorvane::Common::Testing
