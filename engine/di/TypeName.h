#pragma once

#include <string>
#include <typeinfo>

namespace Engine::DI
{

// The readable name of a type for messages: the demangled name without its namespace
// qualification ("Engine::DI::LazyResolve<Game::TimeService>" reads "LazyResolve<Game::TimeService>").
// Computed on demand; meant for error paths, not for keys.
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName()
{
    return TypeName(typeid(T));
}

}  // namespace Engine::DI
