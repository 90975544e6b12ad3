/*
 * Tests how the states of a level's objects are gathered into the save document and given back to
 * them. Fake objects register with the real scene service, announce changes through a subject, and
 * note each restore in a shared journal. A change made while saving is on leads to one save of the
 * registered objects on the next tick; restoring goes by priority and also reaches objects that
 * register later, until the level's token is cancelled. A frame of the runtime drives the scene
 * service's tick, so tests call Frame between an action and its expected effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Cancellation.h"
#include "game/common/GlobalContextService.h"
#include "game/common/TypeModule.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::ISceneSerializable;

// A level object whose state is one text; restores are recorded in a shared journal.
class FakeState final : public ISceneSerializable
{
public:
    // The journal is optional and not owned: it must outlive the object, or be null when restores
    // need no record.
    FakeState(std::string key, std::string value, std::vector<std::string>* journal = nullptr)
        : Value(std::move(value))
        , _key(std::move(key))
        , _journal(journal)
    {
    }

    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return Changed; }
    std::string Key() const override { return _key; }
    std::string Serialize() override
    {
        // Counted before the possible throw, so failed attempts are included.
        ++Serialized;
        if (FailSave)
        {
            throw std::runtime_error("cannot write " + _key);
        }
        return Value;
    }
    void Deserialize(const std::string& data) override
    {
        // The key is noted before the possible throw, so the journal lists attempted restores. A
        // failing one leaves Value as it was.
        if (_journal != nullptr)
        {
            _journal->push_back(_key);
        }
        if (FailRestore)
        {
            throw std::runtime_error("broken text of " + _key);
        }
        Value = data;
    }

    Engine::Subject<Engine::Unit> Changed;
    std::string Value;
    int Serialized = 0;
    bool FailRestore = false;
    bool FailSave = false;

private:
    std::string _key;
    std::vector<std::string>* _journal;
};

// Counts the writes of the save document.
class MemoryStorage final : public Core::Services::ISaveStorage
{
public:
    Engine::Task<bool> Set(std::string) override
    {
        ++Writes;
        return Engine::Task<bool>::FromResult(true);
    }
    Engine::Task<std::string> Get() override { return Engine::Task<std::string>::FromResult(""); }
    // Reports that nothing is stored, so each test begins with no earlier save.
    Engine::Task<bool> Has() override { return Engine::Task<bool>::FromResult(false); }
    Engine::Task<void> Backup(std::string) override { return Engine::CompletedTask(); }

    int Writes = 0;
};

std::shared_ptr<Engine::Data::TypeRegistry> MakeSaveRegistry()
{
    auto registry = std::make_shared<Engine::Data::TypeRegistry>(Common::TypeModuleName);
    RegisterGameTypes(*registry);
    Common::RegisterSaveTypes(*registry);
    return registry;
}

// Wires the real save service, context and scene service together over the counting storage. Tests
// act through Add, StoreTexts and Frame, and read the outcome from Stored, the journal and the
// log.
class SceneSerializationTest : public ::testing::Test
{
protected:
    SceneSerializationTest()
    {
        // The save service is initialized before any test touches its document, and a level is set
        // because texts are stored under the current location.
        save->Initialize();
        context->SetCoreLevel(Common::LevelReference::From("forest", 3, 4));
    }
    // Runs before the members are destroyed, so the service is disposed while the registrations
    // and the journal still exist.
    ~SceneSerializationTest() override { service->Dispose(); }

    std::shared_ptr<FakeState> Add(const std::string& key, std::int32_t priority = 0,
                                   std::string value = "new")
    {
        auto state = std::make_shared<FakeState>(key, std::move(value), &journal);
        // Registrations are kept in the order of the Add calls, so a test can dispose one by its
        // index.
        registrations.push_back(service->RegisterSerializable(state, priority));
        return state;
    }
    Common::SceneData& Scenes() { return save->GetSaveObjectSync().SceneData; }
    // Empty when the current level has no texts. Not for use at home, where GetSceneData throws.
    std::optional<Common::SceneData::Texts> Stored()
    {
        return Scenes().GetSceneData(context->GetCurrentLocation());
    }
    void StoreTexts(Common::SceneData::Texts texts)
    {
        Scenes().SetSceneData(context->GetCurrentLocation(), std::move(texts));
    }
    void Frame() { runtime.Step(0.016f); }

    // Declared first and so destroyed last, after the tick handler registered on its loop.
    Engine::Runtime runtime;
    Engine::ScopedLogCapture log;
    std::shared_ptr<Engine::Data::TypeRegistry> registry = MakeSaveRegistry();
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    std::shared_ptr<Services::GameSaveService> save =
        std::make_shared<Services::GameSaveService>(storage, registry);
    std::shared_ptr<Services::GlobalContextService> context =
        std::make_shared<Services::GlobalContextService>();
    std::shared_ptr<Services::SceneSerializationService> service =
        std::make_shared<Services::SceneSerializationService>(save, context);
    // Declared after the service its callback uses, so it is destroyed before that service is
    // released.
    Engine::Loop::HandlerRegistration tick =
        runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [this] { service->Tick(); });
    std::vector<std::string> journal;
    std::vector<Engine::DisposablePtr> registrations;
};

TEST_F(SceneSerializationTest, AChangeWhileSavingIsOffIsDroppedAndTheNextOneSavesEveryObjectOnce)
{
    const auto clock = Add("time-service");
    const auto goals = Add("goal-service");
    clock->Value = "12s";
    clock->Changed.OnNext({});
    Frame();
    EXPECT_FALSE(Stored().has_value());

    // Turning saving on does not save by itself, and the change made before it is not made up for:
    // the next frame still stores nothing.
    service->SetEnableSaving(true);
    Frame();
    EXPECT_FALSE(Stored().has_value());

    // Two changes within one frame lead to one save, so each object is serialized once. The second
    // Frame shows that no save is left pending.
    goals->Changed.OnNext({});
    clock->Changed.OnNext({});
    Frame();
    Frame();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(*Stored(), (Common::SceneData::Texts{{"time-service", "12s"}, {"goal-service", "new"}}));
    EXPECT_EQ(clock->Serialized, 1);
    EXPECT_EQ(goals->Serialized, 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Info, "Registered serializable states: 2"));
}

TEST_F(SceneSerializationTest, ASceneSaveReachesStorageAndAnObjectThatCannotBeSavedStopsNothing)
{
    // Added after the fixture's handler in the same phase, so a single frame first saves the scene
    // and then lets the save service write the document.
    const Engine::Loop::HandlerRegistration saveTick =
        runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [this] { save->Tick(); });
    service->SetEnableSaving(true);
    const auto clock = Add("time-service");
    const auto broken = Add("worker");
    Add("goal-service");
    broken->FailSave = true;
    clock->Changed.OnNext({});
    EXPECT_NO_THROW(Frame());
    ASSERT_TRUE(Stored().has_value());
    // The broken object has no entry, while the one registered after it is still saved.
    EXPECT_EQ(*Stored(), (Common::SceneData::Texts{{"time-service", "new"}, {"goal-service", "new"}}));
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "Can not save the state of 'worker': cannot write worker"),
              1);
    // The scene save marked the document for writing: the save service's tick after it wrote it.
    EXPECT_EQ(storage->Writes, 1);
}

TEST_F(SceneSerializationTest, AtHomeThereIsNoLevelToSaveOrRestore)
{
    const auto clock = Add("time-service");
    // Stored while the context is still at the level, since StoreTexts uses the current location;
    // it must come before SetHome.
    StoreTexts({{"time-service", "41s"}});
    context->SetHome();
    Engine::CancellationTokenSource level;
    EXPECT_NO_THROW(service->DeserializeScene(level.Token()));
    service->SetEnableSaving(true);
    // Registering after the restore call must not bring back a text at home either.
    Add("late");
    clock->Changed.OnNext({});
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(clock->Value, "new");
    EXPECT_EQ(clock->Serialized, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

TEST_F(SceneSerializationTest, ASaveReplacesTheLevelsTextsSoAnUnregisteredObjectLosesItsText)
{
    service->SetEnableSaving(true);
    const auto clock = Add("time-service");
    Add("worker");
    clock->Changed.OnNext({});
    Frame();
    ASSERT_EQ(Stored()->Size(), 2u);

    // Index 1 is the worker, the second object added.
    registrations[1]->Dispose();
    // A fresh change starts the next save. The new set of texts takes the place of the old one and
    // is not merged into it, so the worker's text goes.
    clock->Changed.OnNext({});
    Frame();
    EXPECT_EQ(*Stored(), (Common::SceneData::Texts{{"time-service", "new"}}));
}

TEST_F(SceneSerializationTest, DisposingARegistrationRemovesTheObjectUnderEveryPriority)
{
    service->SetEnableSaving(true);
    // Built without Add because the same object is registered twice, under two priorities.
    auto state = std::make_shared<FakeState>("tutorial-service", "new");
    const auto first = service->RegisterSerializable(state, 0);
    const auto second = service->RegisterSerializable(state, 100);
    const auto tasks = Add("task-service");
    // Disposing one registration takes the object out under both priorities, so its change below
    // starts no save.
    first->Dispose();
    state->Changed.OnNext({});
    Frame();
    EXPECT_FALSE(Stored().has_value());

    tasks->Changed.OnNext({});
    Frame();
    EXPECT_EQ(*Stored(), (Common::SceneData::Texts{{"task-service", "new"}}));
    // The save caused by the other object leaves this one out as well.
    EXPECT_EQ(state->Serialized, 0);
    // Nothing is left for this registration to remove, and disposing it must still go through.
    second->Dispose();
}

TEST_F(SceneSerializationTest, RestoreGoesByAscendingPriorityAndOneBrokenTextStopsNothing)
{
    // Added from the highest priority to the lowest, so the expected order cannot come from
    // registration order alone.
    Add("saved-actions", 10000);
    Add("tutorial", 100);
    const auto broken = Add("resources", 0);
    broken->FailRestore = true;
    const auto clock = Add("clock", 0);
    Add("no-text", 0);
    StoreTexts({{"saved-actions", "a"}, {"tutorial", "t"}, {"resources", "r"}, {"clock", "c"}});

    Engine::CancellationTokenSource level;
    service->DeserializeScene(level.Token());
    // Priority 0 comes first, and within it resources precedes clock as they were added. The
    // object without a stored text is not asked to restore at all.
    EXPECT_EQ(journal, (std::vector<std::string>{"resources", "clock", "tutorial", "saved-actions"}));
    EXPECT_EQ(clock->Value, "c");
    // The failed restore leaves the object with the state it started with.
    EXPECT_EQ(broken->Value, "new");
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "broken text of resources"));
}

TEST_F(SceneSerializationTest, ALateRegistrationIsRestoredOnTheNextTickBeforeThatTicksSave)
{
    StoreTexts({{"time-service", "41s"}, {"late-broken", "x"}, {"worker", "carrying"}});
    Engine::CancellationTokenSource level;
    // No object is registered yet. The call still matters: while its token is not cancelled,
    // objects that register later are restored from the stored texts.
    service->DeserializeScene(level.Token());
    service->SetEnableSaving(true);

    // Registered first but with the higher priority 5, so the journal below expects it after the
    // clock: late objects are restored by priority too.
    const auto broken = Add("late-broken", 5);
    broken->FailRestore = true;
    const auto clock = Add("time-service");
    // The change asks for a save in the same frame as the restore. If the save ran first, it would
    // store "new" over the 41s still waiting to be restored.
    clock->Changed.OnNext({});
    // Registering alone restores nothing; that waits for the tick.
    EXPECT_EQ(clock->Value, "new");
    Frame();
    EXPECT_EQ(clock->Value, "41s");
    EXPECT_EQ(Stored()->At("time-service"), "41s");
    // The queue is emptied although one object failed: nothing is restored twice.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"time-service", "late-broken"}));
}

TEST_F(SceneSerializationTest, WhenTheResumedLevelsScopeEndsALaterLevelIsNotRestoredFromOldTexts)
{
    Engine::CancellationTokenSource resumed;
    service->DeserializeScene(resumed.Token());
    // Ends the restoring of late objects, although none had registered so far.
    resumed.Cancel();

    // A later level in the same scene, whose texts an earlier run left behind.
    StoreTexts({{"time-service", "41s"}});
    const auto clock = Add("time-service");
    // The text matches the object's key and the location is the same, so the cancelled token is
    // what keeps the old state out.
    Frame();
    EXPECT_EQ(clock->Value, "new");
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace Quorvane::Testing
