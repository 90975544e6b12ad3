#pragma once

#include <string>

#include "engine/tasks/Task.h"

namespace Quorvane::Core::Services
{

// Where the save document's text lives. Every operation is asynchronous; an implementation may
// complete at once. The save service is its only caller, on the main thread.
class ISaveStorage
{
public:
    virtual ~ISaveStorage() = default;

    // Stores `value` in place of the stored text; completes with whether it was stored.
    virtual Engine::Task<bool> Set(std::string value) = 0;
    // The stored text (empty when none is stored).
    virtual Engine::Task<std::string> Get() = 0;
    // Whether a text is stored.
    virtual Engine::Task<bool> Has() = 0;
    // Keeps a stored text that could not be read, apart from the document, so that the fresh
    // document written after it does not destroy the player's progress for good. One copy: the
    // next unreadable text replaces it.
    virtual Engine::Task<void> Backup(std::string text) = 0;
};

}  // namespace Quorvane::Core::Services
