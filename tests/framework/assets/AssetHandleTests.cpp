/*
 * Checks that an asset handle gives back the load it was made from exactly once, however it ends.
 * A real asset system runs over an in-memory storage with a single file, and its reference count
 * for that file shows how many loads are outstanding. Loads finish only when the runtime is
 * stepped, so the fixture steps after starting one. The last test leaves that step out to get a
 * load still in progress.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/core/Exceptions.h"
#include "engine/data/TypeRegistry.h"
#include "framework/assets/AssetHandle.h"
#include "framework/assets/ManagedResourceHandle.h"

namespace Quorvane::Core
{
namespace
{

using Engine::Assets::AssetOperation;
using Engine::Assets::TextAsset;

// One string table, held in memory.
class OneFileStorage final : public Engine::Assets::IContentStorage
{
public:
    std::vector<std::string> ListFiles() override { return {Address}; }
    std::optional<std::string> ReadFile(const std::string& key) override
    {
        // Any key but the one address reads as a file that does not exist.
        return key == Address ? std::optional<std::string>(R"({"greeting": "Hello"})") : std::nullopt;
    }
    static constexpr const char* Address = "Locale/en.strings";
};

class AssetHandleTest : public testing::Test
{
protected:
    AssetHandleTest()
    {
        auto initialized = Assets.Initialize();
        // Initialisation is asynchronous too and needs a step before its result is read.
        Runtime.Step(0.02f);
        initialized.GetResult();
    }

    AssetOperation<TextAsset> Load()
    {
        auto load = Assets.LoadAssetAsync<TextAsset>(OneFileStorage::Address);
        Runtime.Step(0.02f);
        return load;
    }
    int References() const { return Assets.ReferenceCount(OneFileStorage::Address); }

    Engine::Runtime Runtime;
    // Each member is built from those above it: the types need the registry, and the asset system
    // needs the runtime and the types. Destruction runs the other way round.
    Engine::Data::TypeRegistry Registry{"Quorvane"};
    Engine::Content::ComponentTypes Types{Registry};
    Engine::Assets::AssetSystem Assets{Runtime, std::make_shared<OneFileStorage>(), Types};
};

TEST_F(AssetHandleTest, ReleasesItsLoadOnceWhetherDisposedOrDestroyed)
{
    // Held for the whole test, so the count should return to 1 and not 0; one release too many
    // would show.
    const AssetOperation<TextAsset> keptLoad = Load();
    const AssetOperation<TextAsset> forgottenLoad = Load();
    {
        AssetHandle<TextAsset> forgotten(forgottenLoad);
    }
    // Released by the handle itself: a copy of the load outlives it.
    EXPECT_FALSE(forgottenLoad.IsValid());
    EXPECT_EQ(References(), 1);

    const AssetOperation<TextAsset> disposedLoad = Load();
    auto disposed = std::make_unique<AssetHandle<TextAsset>>(disposedLoad);
    const auto text = disposed->Object();
    disposed->Dispose();
    // A second release here would take away the reference of `keptLoad`.
    disposed->Dispose();
    EXPECT_FALSE(disposedLoad.IsValid());
    EXPECT_EQ(References(), 1);
    // Dispose gives up the load, but the handle still returns the same object.
    EXPECT_EQ(disposed->Object(), text);
    EXPECT_EQ(text->Text, R"({"greeting": "Hello"})");
    // The destructor runs on a handle already disposed and must not release again.
    disposed.reset();

    EXPECT_TRUE(keptLoad.IsValid());
    EXPECT_EQ(References(), 1);
}

TEST_F(AssetHandleTest, HandlesOfPlainObjectsReleaseNothing)
{
    const auto load = Load();
    // Made from the loaded object and not from the operation, so the handle has no load to give
    // back.
    AssetHandle<TextAsset> plain(load.Result());
    ManagedResourceHandle<TextAsset> managed(load.Result());

    plain.Dispose();
    managed.Dispose();

    EXPECT_FALSE(plain.Handle().IsValid());
    EXPECT_EQ(plain.Object(), load.Result());
    EXPECT_EQ(References(), 1);
}

TEST_F(AssetHandleTest, ALoadThatHasNotSucceededIsRefused)
{
    const auto running = Assets.LoadAssetAsync<TextAsset>(OneFileStorage::Address);

    // The runtime was not stepped, so the load is still running. The braces matter: with round
    // brackets the statement would declare a new variable called `running`.
    EXPECT_THROW(AssetHandle<TextAsset>{running}, Engine::InvalidOperationException);
}

}  // namespace
}  // namespace Quorvane::Core
