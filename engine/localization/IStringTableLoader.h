#pragma once

#include <string>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Engine::Localization
{

// The text of one locale file (see LocaleFile.h) and the name it is reported under.
struct LocaleSource
{
    std::string Name;
    std::string Json;
};

// Where the localisation system gets its locale files from: the game's content, or a fixture in
// tests. The system asks once, during its initialisation, on the main thread.
class IStringTableLoader
{
public:
    virtual ~IStringTableLoader() = default;

    // Every locale file, in the order the game offers its locales. The task may complete at once
    // or frames later; it should end cancelled once `token` is cancelled (the system is gone and
    // will not read the answer). A failed task counts as no files at all.
    virtual Task<std::vector<LocaleSource>> LoadLocaleSources(const CancellationToken& token) = 0;
};

}  // namespace Engine::Localization
