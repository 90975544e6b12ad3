/*
 * Measures a save and a load of a large document through SaveService against a dump and a parse of
 * the same JSON by the library alone. MakeRegistry names the fields of the save types, Fill gives
 * them fixed content and MemoryStorage keeps the written text. In the first benchmark one
 * long-lived service writes and a new one reads in each iteration, both over the same storage and
 * registry. The second uses a service only once, before timing, to get the text its DOM is parsed
 * from.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/data/JsonCodec.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/TypeRegistry.h"
#include "framework/services/SaveService.h"

namespace
{

// A save document of the size a long-running player reaches: progress on 300 levels, 40 timed
// events and 200 inventory entries.
struct LevelProgress
{
    std::string Location;
    int LevelNumber = 0;
    int Stars = 0;
    bool Passed = false;
    double BestTime = 0.0;
};

struct EventProgress
{
    std::string EventId;
    std::int64_t StartTime = 0;
    int Points = 0;
    std::vector<int> ClaimedRewards;
};

struct BenchSave
{
    std::string PlayerName;
    int Coins = 0;
    std::vector<LevelProgress> Levels;
    std::vector<EventProgress> Events;
    Engine::Data::OrderedMap<std::string, int> Inventory;
};

// Returned as a shared pointer because the writer and every reader of a benchmark use the same
// registry, so its setup cost stays out of the timed loop.
std::shared_ptr<Engine::Data::TypeRegistry> MakeRegistry()
{
    auto registry = std::make_shared<Engine::Data::TypeRegistry>("Quorvane");
    registry->Register<LevelProgress>("Bench.LevelProgress")
        .Field("Location", &LevelProgress::Location)
        .Field("LevelNumber", &LevelProgress::LevelNumber)
        .Field("Stars", &LevelProgress::Stars)
        .Field("Passed", &LevelProgress::Passed)
        .Field("BestTime", &LevelProgress::BestTime);
    registry->Register<EventProgress>("Bench.EventProgress")
        .Field("EventId", &EventProgress::EventId)
        .Field("StartTime", &EventProgress::StartTime)
        .Field("Points", &EventProgress::Points)
        .Field("ClaimedRewards", &EventProgress::ClaimedRewards);
    registry->Register<BenchSave>("Bench.BenchSave")
        .Field("PlayerName", &BenchSave::PlayerName)
        .Field("Coins", &BenchSave::Coins)
        .Field("Levels", &BenchSave::Levels)
        .Field("Events", &BenchSave::Events)
        .Field("Inventory", &BenchSave::Inventory);
    return registry;
}

void Fill(BenchSave& save)
{
    save.PlayerName = "player";
    save.Coins = 125'000;
    for (int i = 0; i < 300; ++i)
    {
        // Ten locations of 30 levels each. For i = 65 this gives Location2, level 6, 1 star, not
        // passed (65 divides by 5) and a best time of 95.5.
        save.Levels.push_back({"Location" + std::to_string(i / 30), i % 30 + 1, i % 4, i % 5 != 0, 30.5 + i});
    }
    for (int i = 0; i < 40; ++i)
    {
        // Events start an hour apart. The LL makes the sum 64 bits wide like StartTime; the last
        // event, i = 39, starts at 1'700'140'400.
        save.Events.push_back({"event_" + std::to_string(i), 1'700'000'000 + 3600LL * i, 10 * i, {1, 2, 3}});
    }
    for (int i = 0; i < 200; ++i)
    {
        save.Inventory.Set("item_" + std::to_string(i), i * 3);
    }
}

// Holds the last written text in memory, so that only the encoding is measured.
class MemoryStorage final : public Quorvane::Core::Services::ISaveStorage
{
public:
    // Takes the text by value and moves it in, so storing it makes no further copy. The returned
    // task is already complete, as in the other methods, so no frame loop is needed to finish it.
    Engine::Task<bool> Set(std::string value) override
    {
        Text = std::move(value);
        return Engine::Task<bool>::FromResult(true);
    }
    // Hands out a copy, so a load can't disturb the stored text, and its cost is part of the timed
    // read.
    Engine::Task<std::string> Get() override { return Engine::Task<std::string>::FromResult(Text); }
    Engine::Task<bool> Has() override { return Engine::Task<bool>::FromResult(!Text.empty()); }
    Engine::Task<void> Backup(std::string /*text*/) override { return Engine::CompletedTask(); }

    std::string Text;
};

using BenchSaveService = Quorvane::Core::Services::SaveService<BenchSave>;

// One forced write of the whole document and one load of it by a new service, as at a level's end
// and at the next start.
void BM_SaveServiceWriteAndRead(benchmark::State& state)
{
    const auto registry = MakeRegistry();
    auto storage = std::make_shared<MemoryStorage>();
    auto writer = std::make_shared<BenchSaveService>(storage, registry);
    // The storage is still empty at this point and Has gives false, so the document's content
    // comes from Fill alone.
    writer->Initialize();
    Fill(writer->GetSaveObjectSync());

    for (auto _ : state)
    {
        // The document stays the same from one iteration to the next, so the write is forced
        // rather than left to depend on a change.
        writer->FlushImmediately(true);
        // A new service has no document in memory and must load it from the stored text. It is
        // made and destroyed within the timed part.
        auto reader = std::make_shared<BenchSaveService>(storage, registry);
        reader->Initialize();
        benchmark::DoNotOptimize(&reader->GetSaveObjectSync());
    }
    // Counts the text once per iteration, although each iteration both writes and reads it.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(storage->Text.size()));
}
BENCHMARK(BM_SaveServiceWriteAndRead);

// The same text's DOM, indented and parsed back by the JSON library alone.
void BM_PlainJsonDumpAndParse(benchmark::State& state)
{
    const auto registry = MakeRegistry();
    auto storage = std::make_shared<MemoryStorage>();
    auto writer = std::make_shared<BenchSaveService>(storage, registry);
    writer->Initialize();
    Fill(writer->GetSaveObjectSync());
    // Puts the text into the storage; without this write there would be nothing to parse on the
    // next line.
    writer->FlushImmediately(true);
    const Engine::Data::Json dom = Engine::Data::Json::parse(storage->Text);

    for (auto _ : state)
    {
        // The DOM is built before the loop, so converting to and from the save's structs is no
        // part of this baseline.
        const std::string text = dom.dump(2);
        Engine::Data::Json parsed = Engine::Data::Json::parse(text);
        benchmark::DoNotOptimize(&parsed);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(storage->Text.size()));
}
BENCHMARK(BM_PlainJsonDumpAndParse);

QUORVANE_BENCH_RATIO(SaveWriteAndRead, "BM_SaveServiceWriteAndRead", "BM_PlainJsonDumpAndParse", 3.0);

}  // namespace
