#pragma once

#include <memory>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "tests/support/TempFolder.h"

namespace Engine::Testing
{

// What every headless test bed stands on: a fresh temporary folder, a runtime stepped by frames of
// one fixed length, and a type registry with its component types. Nothing is shared between two
// of them. A bed derives from it and adds what its tests need; members go in reverse order, so
// what the bed adds goes before the registry, the runtime and the folder.
class HeadlessRuntime
{
public:
    // `moduleName` is the module of the registry's types; `frame` the time one Step advances.
    HeadlessRuntime(std::string_view moduleName, float frame) : Registry(moduleName), _frame(frame) {}
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    void Step(int frames = 1) { Runtime.Step(_frame, frames); }

    // Steps frames until `done` holds, at most `limit` of them; whether it holds.
    template <class Predicate>
    bool StepUntil(Predicate done, int limit = 120)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
        {
            Step();
        }
        return done();
    }

    // An asset system over `content` and the component types, initialised in one frame (the
    // failure of its initialisation is thrown here).
    std::shared_ptr<Assets::AssetSystem> StartAssets(std::shared_ptr<Assets::IContentStorage> content)
    {
        auto assets = std::make_shared<Assets::AssetSystem>(Runtime, std::move(content), Types);
        Task<void> initialized = assets->Initialize();
        Step();
        initialized.GetResult();
        return assets;
    }

    TempFolder Folder;
    Engine::Runtime Runtime;
    Data::TypeRegistry Registry;
    Content::ComponentTypes Types{Registry};

private:
    float _frame;
};

}  // namespace Engine::Testing
