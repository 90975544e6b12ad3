#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace Engine::DI
{

// A scope could not produce a requested type: nothing registers it, or its construction
// dependencies form a cycle. The message names the chain of types whose construction asked for it,
// e.g. "No registration for ISaveStorage (while resolving GameLoader -> SaveService)".
class ResolutionException : public InvalidOperationException
{
public:
    explicit ResolutionException(const std::string& message) : InvalidOperationException(message) {}
};

}  // namespace Engine::DI
