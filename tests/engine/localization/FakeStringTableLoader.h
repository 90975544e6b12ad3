/*
 * Provides a string table loader for tests that hands out fixed sources, either as an already
 * completed task or as a pending one that the test finishes itself.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/localization/IStringTableLoader.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace Engine::Localization::Testing
{

// Answers with its files at once, or, when held, once the test calls Answer.
class FakeLoader final : public IStringTableLoader
{
public:
    explicit FakeLoader(std::vector<LocaleSource> sources, bool hold = false)
        : _sources(std::move(sources))
        , _hold(hold)
    {
    }

    Task<std::vector<LocaleSource>> LoadLocaleSources(const CancellationToken&) override
    {
        ++Calls;
        return _hold ? _pending.GetTask() : Task<std::vector<LocaleSource>>::FromResult(_sources);
    }

    // Completes the pending task given out by a held load. Held loads share one completion source,
    // so a single answer serves them all.
    void Answer() { _pending.SetResult(_sources); }

    // Counts load requests, so a test can see that repeated initialisation does not load again.
    int Calls = 0;

private:
    std::vector<LocaleSource> _sources;
    bool _hold;
    TaskCompletionSource<std::vector<LocaleSource>> _pending;
};

}  // namespace Engine::Localization::Testing
