#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/localization/IStringTableLoader.h"
#include "engine/localization/LocalizationSystem.h"

namespace Engine::Localization::Testing
{

// Answers with its locale files at once.
class StaticStringTableLoader final : public IStringTableLoader
{
public:
    explicit StaticStringTableLoader(std::vector<LocaleSource> files) : _files(std::move(files)) {}

    Task<std::vector<LocaleSource>> LoadLocaleSources(const CancellationToken&) override
    {
        return Task<std::vector<LocaleSource>>::FromResult(_files);
    }

private:
    std::vector<LocaleSource> _files;
};

// A localisation system over `files`, set on `runtime` for the components that look it up there,
// and cleared from it again when it goes. Initialised after one frame of `runtime`.
class RuntimeLocalization
{
public:
    RuntimeLocalization(Runtime& runtime, std::vector<LocaleSource> files)
        : _runtime(runtime)
        , _system(std::make_shared<StaticStringTableLoader>(std::move(files)))
    {
        _runtime.GetServices().Set<LocalizationSystem>(&_system);
    }
    ~RuntimeLocalization() { _runtime.GetServices().Set<LocalizationSystem>(nullptr); }
    RuntimeLocalization(const RuntimeLocalization&) = delete;
    RuntimeLocalization& operator=(const RuntimeLocalization&) = delete;

    // Starts the system and runs the frame it needs.
    void Initialize()
    {
        _system.Initialize().Forget();
        _runtime.Step(0.1f);
    }

    LocalizationSystem& System() { return _system; }

private:
    Runtime& _runtime;
    LocalizationSystem _system;
};

}  // namespace Engine::Localization::Testing
