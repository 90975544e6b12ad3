#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Exceptions.h"
#include "engine/di/TypeName.h"

namespace Engine
{

// The engine-wide systems the application makes beside the runtime (the asset system, the
// localisation system, the preferences store, ...), reachable from components that content
// creates and no container injects: a localized label, the start-up screen. The runtime holds
// them by pointer; whoever sets a system owns it and clears it (Set with null) before it goes.
class EngineServices
{
public:
    template <class T>
    void Set(T* service)
    {
        if (service == nullptr)
        {
            _services.erase(typeid(T));
        }
        else
        {
            _services[typeid(T)] = service;
        }
    }

    template <class T>
    T* TryGet() const
    {
        const auto found = _services.find(typeid(T));
        return found == _services.end() ? nullptr : static_cast<T*>(found->second);
    }

    // Throws InvalidOperationException naming T when the application set none.
    template <class T>
    T& Get() const
    {
        T* service = TryGet<T>();
        if (service == nullptr)
        {
            throw InvalidOperationException("No " + DI::TypeName(typeid(T)) + " is set on the runtime");
        }
        return *service;
    }

private:
    std::unordered_map<std::type_index, void*> _services;
};

}  // namespace Engine
