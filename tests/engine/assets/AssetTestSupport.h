#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace Engine::Assets::Testing
{

// Content files held in memory, for cases the real content folder must not contain.
class MemoryStorage final : public IContentStorage
{
public:
    explicit MemoryStorage(std::map<std::string, std::string> files) : Files(std::move(files)) {}

    std::vector<std::string> ListFiles() override
    {
        std::vector<std::string> keys;
        for (const auto& [key, text] : Files)
        {
            keys.push_back(key);
        }
        return keys;
    }
    std::optional<std::string> ReadFile(const std::string& key) override
    {
        ++Reads;
        const auto it = Files.find(key);
        return it == Files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::map<std::string, std::string> Files;
    int Reads = 0;
};

// The real content folder, counting what is asked of it.
class CountingFolder final : public IContentStorage
{
public:
    CountingFolder() : _folder(Content::Testing::ContentFolderPath()) {}

    std::vector<std::string> ListFiles() override
    {
        ++Listings;
        return _folder.ListFiles();
    }
    std::optional<std::string> ReadFile(const std::string& key) override
    {
        ++Reads;
        return _folder.ReadFile(key);
    }

    int Listings = 0;
    int Reads = 0;

private:
    ContentFolder _folder;
};

// A runtime with the sample types and an asset system over some storage, initialised.
class AssetSystemTest : public ::testing::Test
{
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    AssetSystemTest() { Content::Testing::RegisterSampleTypes(_types); }

    void Start(std::shared_ptr<IContentStorage> storage)
    {
        _assets = std::make_unique<AssetSystem>(_runtime, std::move(storage), _types);
        Task<void> initialized = _assets->Initialize();
        _runtime.Step(Frame);
        ASSERT_TRUE(initialized.IsCompleted());
        initialized.GetResult();
    }
    void StartWithContentFolder()
    {
        Start(std::make_shared<ContentFolder>(Content::Testing::ContentFolderPath()));
    }

    // Steps frames until `done` holds, at most `limit` of them; returns the frames it took.
    template <class Predicate>
    int StepUntil(Predicate done, int limit = 30)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            _runtime.Step(Frame);
            ++frames;
        }
        return frames;
    }

    SceneManager& Scenes() { return _runtime.GetSceneManager(); }

    Runtime _runtime;
    Data::TypeRegistry _registry{"Quorvane"};
    Content::ComponentTypes _types{_registry};
    std::unique_ptr<AssetSystem> _assets;
};

}  // namespace Engine::Assets::Testing
